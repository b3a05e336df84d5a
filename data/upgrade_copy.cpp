#include "data/upgrade_copy.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/file_names.h"
#include "data/pack_aside.h"
#include "kit/network.h"
#include "platform/dbf/recovery_files.h"
#include "platform/os/crc32.h"
#include "platform/os/files.h"
#include "platform/os/wildcard.h"

namespace tlr {

namespace {

namespace fs = std::filesystem;

// The files the copy holds: the data files, their indexes (so that indexes
// put back match their tables), the program and the PDF files.
constexpr std::string_view kCopiedPatterns[] = {"*.DB?", "*.NTX", "*.EXE", "*.PDF"};

// The list's first line, so that a file of that name written by anything
// else is not taken for one, and its last, so that one cut short is not.
constexpr std::string_view kListHeading = "TLR UPGRADE COPY";
constexpr std::string_view kListEnd = "END";

// A file's size and CRC-32 (the polynomial of zlib and PNG).
struct FileSum {
  std::uintmax_t size = 0;
  std::uint32_t crc = 0;
  friend bool operator==(const FileSum&, const FileSum&) = default;
};

std::optional<FileSum> sumOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  FileSum sum;
  os::Crc32 crc;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    crc.add(std::string_view(buffer, static_cast<std::size_t>(in.gcount())));
    sum.size += static_cast<std::uintmax_t>(in.gcount());
  }
  if (in.bad()) return std::nullopt;
  sum.crc = crc.value();
  return sum;
}

std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool sameBytes(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
  return fileBytes(a) == fileBytes(b);
}

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string failure(const fs::path& file, std::string_view what, int error) {
  return file.string() + ": " + std::string(what) + ": " + std::strerror(error);
}

// The tables and memo files of the data under one naming scheme: the start
// refuses a data folder that lacks one of them (a missing index it only
// builds again), so a copy without one of them is no whole copy of the data.
std::vector<std::string_view> tablesAndMemos(bool numbered) {
  std::vector<std::string_view> names;
  for (const DataFileName& pair : kDataFileNames) {
    if (!upper(std::string(pair.numbered)).ends_with(".NTX"))
      names.push_back(numbered ? pair.numbered : pair.legacy);
  }
  return names;
}

// Whether data holding these control tables go by the numbered names: the
// legacy ones only when the legacy control table alone is there.
bool numberedNames(bool numberedControl, bool legacyControl) {
  return numberedControl || !legacyControl;
}

// Why `path` may not be written over, renamed or erased as a file: empty
// when it is a regular file or there is none.
std::string notAPlainFile(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(path, ec);
  if (status.type() == fs::file_type::not_found || fs::is_regular_file(status)) return {};
  return path.string() + (fs::is_symlink(status) ? ": is a link" : ": is not a file");
}

std::string copyFolderInTheWay(const fs::path& folder, std::string_view why) {
  const std::string name = folder.filename().string();
  return "A folder named " + name + " is in the way of the upgrade!;" +
         (fs::current_path() / name).string() + ";" + std::string(why) +
         ";It is not the whole copy an upgrade of TLR made, so it was left as it is.";
}

[[noreturn]] void inTheWay(const fs::path& folder, std::string_view why) {
  throw CopyFolderInTheWay(copyFolderInTheWay(folder, why));
}

// The list of a copy: each listed file's name with its size and checksum.
// One line a file, "<size> <crc as 8 hex digits> <name>", between the
// heading and "END".
using CopyList = std::map<std::string, FileSum>;

std::string listText(const CopyList& list) {
  std::string text = std::string(kListHeading) + "\n";
  for (const auto& [name, sum] : list) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08X", static_cast<unsigned>(sum.crc));
    text += std::to_string(sum.size) + " " + crc + " " + name + "\n";
  }
  return text + std::string(kListEnd) + "\n";
}

// Writes `text` as the whole of a new file: 0 or the error number.
int writeWhole(const fs::path& file, std::string_view text) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int error = 0;
  while (error == 0 && !text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0 && errno != EINTR) error = errno;
    if (written > 0) text.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

// A name the list may hold: a file of the folder itself, never the list.
bool listableName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name != kUpgradeCopyList &&
         name.find_first_of("/\n\r") == std::string_view::npos;
}

std::optional<CopyList> readList(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string line;
  if (!std::getline(in, line) || line != kListHeading) return std::nullopt;
  CopyList list;
  while (std::getline(in, line)) {
    if (line == kListEnd) {
      if (in.peek() != std::char_traits<char>::eof()) return std::nullopt;
      return list;
    }
    const std::size_t sizeEnd = line.find(' ');
    if (sizeEnd == std::string::npos || sizeEnd == 0 || line.size() < sizeEnd + 11 ||
        line[sizeEnd + 9] != ' ')
      return std::nullopt;
    const std::string size = line.substr(0, sizeEnd);
    const std::string crc = line.substr(sizeEnd + 1, 8);
    const std::string name = line.substr(sizeEnd + 10);
    if (size.size() > 19 || size.find_first_not_of("0123456789") != std::string::npos ||
        crc.find_first_not_of("0123456789ABCDEF") != std::string::npos || !listableName(name) ||
        list.contains(name))
      return std::nullopt;
    list[name] =
        FileSum{std::stoull(size), static_cast<std::uint32_t>(std::stoul(crc, nullptr, 16))};
  }
  return std::nullopt;  // cut short
}

// The entries of a folder, none followed; the first that is a link or not
// a file is named in `problem`.
std::vector<fs::path> plainEntries(const fs::path& folder, std::string& problem) {
  std::vector<fs::path> entries;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (problem.empty()) problem = notAPlainFile(it->path());
    entries.push_back(it->path());
  }
  if (ec && problem.empty()) problem = failure(folder, "cannot be read", ec.value());
  return entries;
}

// The folder itself, never followed: empty when it is a folder.
std::string notAFolder(const fs::path& folder) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(folder, ec);
  if (fs::is_symlink(status)) return folder.string() + ": is a link";
  if (!fs::is_directory(status)) return folder.string() + ": is not a folder";
  return {};
}

// Why the list in `folder` does not account for its `entries`: empty when
// the list is there, whole, and names every other entry; `list` then holds
// what it lists.
std::string listProblem(const fs::path& folder, const std::vector<fs::path>& entries,
                        CopyList& list) {
  const fs::path listFile = folder / kUpgradeCopyList;
  if (!fs::exists(fs::symlink_status(listFile)))
    return folder.string() + ": holds no list of the copied files";
  std::optional<CopyList> read = readList(listFile);
  if (!read) return listFile.string() + ": damaged";
  for (const fs::path& entry : entries) {
    const std::string name = entry.filename().string();
    if (name != kUpgradeCopyList && !read->contains(name))
      return entry.string() + ": not in the list of the copied files";
  }
  list = std::move(*read);
  return {};
}

// Why files of these names in `folder` cannot all be copied or put back
// under their names: two of them are one name in different letter cases,
// and the program opens one file under it. Empty when each name is one.
std::string spelledTwice(const fs::path& folder, const std::vector<std::string>& names) {
  std::map<std::string, std::string> byUpper;
  for (const std::string& name : names) {
    const auto [seen, isNew] = byUpper.emplace(upper(name), name);
    if (!isNew)
      return dbf::spelledTwiceText((folder / seen->second).string(), (folder / name).string());
  }
  return {};
}

// Why `folder` is not the upgrade's whole copy: empty when it is, and then
// `list` holds what it lists.
std::string copyProblem(const fs::path& folder, CopyList& list) {
  if (std::string problem = notAFolder(folder); !problem.empty()) return problem;
  std::string problem;
  const std::vector<fs::path> entries = plainEntries(folder, problem);
  if (!problem.empty()) return problem;
  CopyList listed;
  if (problem = listProblem(folder, entries, listed); !problem.empty()) return problem;
  for (const auto& [name, sum] : listed) {
    const fs::path file = folder / name;
    if (!fs::exists(fs::symlink_status(file)))
      return file.string() + ": in the list of the copied files but missing";
    if (sumOf(file) != sum) return file.string() + ": differs from the list of the copied files";
  }
  // The program never copies one name twice (it refuses data that hold
  // one in two letter cases): put back, both would go over one file.
  std::vector<std::string> listedNames;
  for (const auto& [name, sum] : listed) listedNames.push_back(name);
  if (std::string twice = spelledTwice(folder, listedNames); !twice.empty()) return twice;
  std::set<std::string> names;
  for (const auto& [name, sum] : listed) names.insert(upper(name));
  for (std::string_view name :
       tablesAndMemos(numberedNames(names.contains("TLR010.DBF"), names.contains("CONTROL.DBF")))) {
    if (!names.contains(upper(std::string(name))))
      return folder.string() + ": holds no copy of the data file " + std::string(name);
  }
  list = std::move(listed);
  return {};
}

// Erases every file of a folder and the folder, a link refused before
// anything is erased. Empty when it is gone; otherwise the file or folder
// that stayed and why.
std::string removeWholeFolder(const fs::path& folder) {
  if (std::string problem = notAFolder(folder); !problem.empty()) return problem;
  std::string unread;
  const std::vector<fs::path> entries = plainEntries(folder, unread);
  for (const fs::path& entry : entries) {
    if (fs::is_symlink(fs::symlink_status(entry))) return entry.string() + ": is a link";
  }
  // A folder inside stays, and so does the folder: it cannot be removed.
  for (const fs::path& file : entries) {
    if (!fs::is_regular_file(fs::symlink_status(file))) continue;
    if (::unlink(file.c_str()) != 0 && errno != ENOENT)
      return failure(file, "cannot be erased", errno);
  }
  if (::rmdir(folder.c_str()) != 0) return failure(folder, "cannot be removed", errno);
  return {};
}

}  // namespace

std::string dataFileNotFound() {
  for (std::string_view name :
       tablesAndMemos(numberedNames(dataFileExists("TLR010.DBF"), dataFileExists("CONTROL.DBF")))) {
    if (!dataFileExists(name)) return "File \"" + std::string(name) + "\" not found!";
  }
  return {};
}

std::string makeUpgradeCopy() {
  // A copy without every table and memo file could never be put back.
  if (std::string missing = dataFileNotFound(); !missing.empty()) return missing;
  const fs::path work(kUpgradeCopyWorkFolder);
  // A work folder a stop left behind goes first; a plain file of its name
  // stays, and the folder then cannot be made.
  if (const fs::path left = os::findExisting(work);
      !left.empty() && !fs::is_regular_file(fs::symlink_status(left))) {
    if (std::string notRemoved = removeWholeFolder(left); !notRemoved.empty()) return notRemoved;
  }
  std::vector<fs::path> sources;
  std::vector<std::string> sourceNames;
  for (std::string_view pattern : kCopiedPatterns) {
    for (const fs::path& file : os::listMatching({}, pattern)) {
      sources.push_back(file);
      sourceNames.push_back(file.filename().string());
    }
  }
  // Two files of one name would be one file in the copy.
  if (std::string twice = spelledTwice({}, sourceNames); !twice.empty()) return twice;
  if (const int error = os::makeFolder(work); error != 0)
    return failure(work, "cannot be made", error);
  std::string failed;
  CopyList list;
  try {
    for (const fs::path& source : sources) {
      const fs::path copy = work / source.filename();
      if (!listableName(source.filename().string())) {
        failed = source.string() + ": cannot be listed in the copy";
      } else if (const int error = os::copyFile(source, copy); error != 0) {
        failed = failure(copy, "cannot be written", error);
      } else if (!sameBytes(source, copy)) {
        failed = copy.string() + ": differs from " + source.filename().string();
      } else if (const std::optional<FileSum> sum = sumOf(copy); !sum) {
        failed = failure(copy, "cannot be read", EIO);
      } else {
        syncPath(copy);
        list[source.filename().string()] = *sum;
      }
      if (!failed.empty()) break;
    }
    // The list comes last: until it is written whole, the copy is no copy.
    if (failed.empty()) {
      const fs::path listFile = work / kUpgradeCopyList;
      if (const int error = writeWhole(listFile, listText(list)); error != 0) {
        failed = failure(listFile, "cannot be written", error);
      } else {
        syncPath(listFile);
        syncPath(work);
        if (const int renameError = os::renameFile(work, fs::path(kUpgradeCopyFolder));
            renameError != 0)
          failed = failure(work, "cannot be renamed", renameError);
        else
          syncPath(".");
      }
    }
  } catch (const std::exception& error) {
    failed = error.what();
  }
  if (!failed.empty()) {
    // What stays of the work folder goes at the next upgrade's copy.
    removeWholeFolder(work);
    return failed;
  }
  return {};
}

bool upgradeCopyFound() {
  const fs::path copy = os::findExisting(fs::path(kUpgradeCopyFolder));
  if (copy.empty()) return false;
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(copy, ec)) && fs::is_empty(copy, ec)) {
    if (::rmdir(copy.c_str()) != 0)
      throw std::runtime_error(failure(copy, "cannot be removed", errno));
    return false;
  }
  CopyList list;
  if (const std::string problem = copyProblem(copy, list); !problem.empty())
    inTheWay(copy, problem);
  return true;
}

std::string restoreUpgradeCopy() {
  workspace().closeAll();
  const fs::path copyFolder = os::findExisting(fs::path(kUpgradeCopyFolder));
  if (copyFolder.empty()) return std::string(kUpgradeCopyFolder) + ": " + std::strerror(ENOENT);
  CopyList list;
  if (std::string problem = copyProblem(copyFolder, list); !problem.empty()) return problem;
  // Every file it would write over or erase is a plain file of the data
  // folder before anything is changed.
  std::set<std::string> copied;
  std::vector<fs::path> targets;
  for (const auto& [name, sum] : list) {
    copied.insert(upper(name));
    const fs::path found = os::findExisting(name);
    const fs::path target = found.empty() ? fs::path(name) : found;
    for (const fs::path& path : {target, fs::path(target.string() + ".UPG")}) {
      if (std::string problem = notAPlainFile(path); !problem.empty()) return problem;
    }
    targets.push_back(target);
  }
  // Only a file the upgrade made goes: one of this version's files, by the
  // numbered name the upgrade gives it, that the copy holds under neither
  // name, so the older data had none. Any other file the copy does not hold
  // (a table under the other scheme's name) is not the upgrade's: it stays.
  std::vector<fs::path> erased;
  for (const DataFileName& pair : kDataFileNames) {
    if (copied.contains(upper(std::string(pair.numbered))) ||
        copied.contains(upper(std::string(pair.legacy))))
      continue;
    if (const fs::path existing = os::findExisting(pair.numbered); !existing.empty()) {
      if (std::string problem = notAPlainFile(existing); !problem.empty()) return problem;
      erased.push_back(existing);
    }
  }

  // Every file is tried, so that the data come as near the copy as they can;
  // the first failure is told.
  std::string failed;
  const auto keep = [&failed](std::string why) {
    if (failed.empty()) failed = std::move(why);
  };
  std::size_t next = 0;
  for (const auto& [name, sum] : list) {
    const fs::path copy = copyFolder / name;
    const fs::path& target = targets[next++];
    if (fs::exists(fs::symlink_status(target)) && sameBytes(copy, target)) continue;
    const fs::path beside = target.string() + ".UPG";
    if (const int error = os::copyFile(copy, beside); error != 0) {
      keep(failure(beside, "cannot be written", error));
    } else if (!sameBytes(copy, beside)) {
      keep(beside.string() + ": differs from " + copy.string());
    } else if (::rename(beside.c_str(), target.c_str()) != 0) {
      keep(failure(target, "cannot be put back", errno));
    } else {
      continue;
    }
    os::eraseFile(beside);
  }
  for (const fs::path& file : erased) {
    if (const int error = os::eraseFile(file); error != 0 && error != ENOENT)
      keep(failure(file, "cannot be erased", error));
  }
  if (!failed.empty()) return failed;
  try {
    syncPath(".");
    retireUpgradeCopy();
  } catch (const std::exception& error) {
    return error.what();
  }
  return {};
}

void retireUpgradeCopy() {
  const fs::path copy = os::findExisting(fs::path(kUpgradeCopyFolder));
  if (copy.empty()) return;
  CopyList list;
  if (const std::string problem = copyProblem(copy, list); !problem.empty())
    inTheWay(copy, problem);
  eraseRetiredUpgradeCopy();
  const fs::path retired(kUpgradeCopyRetired);
  if (::rename(copy.c_str(), retired.c_str()) != 0)
    throw std::runtime_error(failure(copy, "cannot be renamed", errno));
  // Out of use now: what cannot be erased yet goes at the next start.
  try {
    eraseRetiredUpgradeCopy();
  } catch (const std::exception&) {
  }
}

void eraseRetiredUpgradeCopy() {
  const fs::path retired = os::findExisting(fs::path(kUpgradeCopyRetired));
  if (retired.empty()) return;
  if (const std::string problem = notAFolder(retired); !problem.empty()) inTheWay(retired, problem);
  std::string problem;
  const std::vector<fs::path> entries = plainEntries(retired, problem);
  if (!problem.empty()) inTheWay(retired, problem);
  // The listed files go first and the list last, so what a stop leaves is
  // still known by its list, or is an empty folder.
  const fs::path listFile = retired / kUpgradeCopyList;
  if (!entries.empty()) {
    CopyList list;
    if (problem = listProblem(retired, entries, list); !problem.empty()) inTheWay(retired, problem);
    for (const fs::path& entry : entries) {
      if (entry.filename() != kUpgradeCopyList && ::unlink(entry.c_str()) != 0)
        throw std::runtime_error(failure(entry, "cannot be erased", errno));
    }
    syncPath(retired);
    if (::unlink(listFile.c_str()) != 0)
      throw std::runtime_error(failure(listFile, "cannot be erased", errno));
  }
  if (::rmdir(retired.c_str()) != 0)
    throw std::runtime_error(failure(retired, "cannot be removed", errno));
}

}  // namespace tlr
