/*
 * Tests names and directory entries for recovery and words its refusals. The name test reads text
 * alone, while entryKind() asks the file system, so neither replaces the other. The message
 * functions touch no file.
 */
#include "platform/dbf/recovery_files.h"

#include <sys/stat.h>

#include <cctype>
#include <vector>

namespace tlr::dbf {

bool isBareDataFileName(std::string_view name) {
  // The length 2 is given because the NUL would otherwise end the literal and go unsearched.
  if (name.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) return false;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string kind(name.substr(dot));
  for (char& c : kind) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return kind == ".DBF" || kind == ".DBT" || kind == ".NTX";
}

std::string quotedName(std::string_view name) {
  // A control byte (a NUL above all, which would end the message there) is
  // shown as its code, so that the name is seen as it stands.
  constexpr std::size_t kLongest = 60;
  constexpr char kHex[] = "0123456789ABCDEF";
  // Kept as pieces so that the cut never falls inside a code such as \x0D.
  std::vector<std::string> shown;
  std::size_t length = 0;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    shown.push_back(byte < 0x20 || byte == 0x7F
                        ? std::string{'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]}
                        : std::string(1, c));
    length += shown.back().size();
  }
  std::string quoted = "\"";
  if (length <= kLongest) {
    for (const std::string& piece : shown) quoted += piece;
  } else {
    for (const std::string& piece : shown) {
      // The - 1 leaves out the opening quote: of 61 plain characters, 60 are shown before the
      // dots.
      if (quoted.size() - 1 + piece.size() > kLongest) break;
      quoted += piece;
    }
    quoted += "...";
  }
  return quoted + "\"";
}

std::string spelledTwiceText(std::string_view first, std::string_view second) {
  return quotedName(first) + " and " + quotedName(second) +
         " are one name in different letter cases";
}

EntryKind entryKind(const std::filesystem::path& path) {
  struct stat info {};
  // Every lstat failure counts as Missing, a folder that may not be searched included, not only an
  // absent name.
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
      // This text and the next ignore `folder`, so they hold only for a kind other than the
      // expected one.
      return "is a folder, not a file";
    case EntryKind::RegularFile:
      return "is a file, not a folder";
    case EntryKind::Other:
      break;
  }
  return folder ? "is not a folder" : "is not a regular file";
}

}  // namespace tlr::dbf
