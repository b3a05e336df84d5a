#include "platform/dbf/recovery_files.h"

#include <sys/stat.h>

#include <cctype>

namespace tlr::dbf {

bool isBareDataFileName(std::string_view name) {
  if (name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) return false;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string kind(name.substr(dot));
  for (char& c : kind) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return kind == ".DBF" || kind == ".DBT" || kind == ".NTX";
}

std::string quotedName(std::string_view name) {
  constexpr std::size_t kLongest = 60;
  const std::string shown =
      name.size() <= kLongest ? std::string(name) : std::string(name.substr(0, kLongest)) + "...";
  return "\"" + shown + "\"";
}

EntryKind entryKind(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return EntryKind::Missing;
  if (S_ISREG(info.st_mode)) return EntryKind::RegularFile;
  if (S_ISDIR(info.st_mode)) return EntryKind::Folder;
  if (S_ISLNK(info.st_mode)) return EntryKind::Link;
  return EntryKind::Other;
}

std::string unexpectedEntryText(EntryKind kind, bool folder) {
  const std::string expected = folder ? "folder" : "file";
  switch (kind) {
    case EntryKind::Missing:
      return "is missing";
    case EntryKind::Link:
      return "is a link, not a " + expected;
    case EntryKind::Folder:
      return "is a folder, not a file";
    case EntryKind::RegularFile:
      return "is a file, not a folder";
    case EntryKind::Other:
      break;
  }
  return folder ? "is not a folder" : "is not a regular file";
}

}  // namespace tlr::dbf
