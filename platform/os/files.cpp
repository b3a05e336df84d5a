#include "platform/os/files.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/os/name_case.h"
#include "platform/os/own_file.h"
#include "platform/os/wildcard.h"

namespace tlr::os {
namespace {

// Where a file of this name goes: the existing file of that name whatever
// its case, else the name as given inside its (case-resolved) folder.
std::filesystem::path targetPath(const std::filesystem::path& to) {
  if (auto existing = resolveNameCase(to)) return *existing;
  if (!to.has_parent_path()) return to;
  const auto folder = resolveNameCase(to.parent_path()).value_or(to.parent_path());
  return folder / to.filename();
}

// Copies what `in` holds from its start onto the end of `out`; 0 or the
// error number.
int copyBytes(int in, int out) {
  struct stat info {};
  if (::fstat(in, &info) != 0) return errno;
  for (off_t left = info.st_size; left > 0;) {
    const ssize_t n = ::sendfile(out, in, nullptr, static_cast<std::size_t>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;  // the file grew shorter: what it holds is copied
    left -= n;
  }
  return 0;
}

void keepFirstError(FileOpResult& result, int error) {
  if (error != 0 && result.error == 0) result.error = error;
}

// "name.ext" -> {"name", "ext"}; a name without a dot has an empty extension.
std::pair<std::string_view, std::string_view> splitExtension(std::string_view name) {
  const auto dot = name.rfind('.');
  if (dot == name.npos) return {name, {}};
  return {name.substr(0, dot), name.substr(dot + 1)};
}

std::string applyPartTemplate(std::string_view source, std::string_view pattern) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '*') {
      if (i < source.size()) out.append(source.substr(i));
      break;
    }
    if (pattern[i] == '?') {
      if (i < source.size()) out.push_back(source[i]);
    } else {
      out.push_back(pattern[i]);
    }
  }
  return out;
}

}  // namespace

bool fileExists(const std::filesystem::path& pathOrPattern) {
  const auto split = splitPattern(pathOrPattern);
  return !listMatching(split.folder, split.pattern).empty();
}

bool folderExists(const std::filesystem::path& folder) {
  std::error_code ec;
  const auto found = resolveNameCase(folder);
  return found && std::filesystem::is_directory(*found, ec);
}

std::filesystem::path findExisting(const std::filesystem::path& path) {
  return resolveNameCase(path).value_or(std::filesystem::path());
}

int eraseFile(const std::filesystem::path& file) {
  const auto found = findExisting(file);
  if (found.empty()) return ENOENT;
  return ::unlink(found.c_str()) == 0 ? 0 : errno;
}

FileOpResult eraseByWildcard(const std::filesystem::path& pattern) {
  FileOpResult result;
  const auto split = splitPattern(pattern);
  for (const auto& file : listMatching(split.folder, split.pattern)) {
    if (::unlink(file.c_str()) == 0)
      ++result.files;
    else
      keepFirstError(result, errno);
  }
  return result;
}

int renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  const auto source = findExisting(from);
  if (source.empty()) return ENOENT;
  std::error_code ec;
  if (const auto existing = resolveNameCase(to);
      existing && !std::filesystem::equivalent(source, *existing, ec))
    return EEXIST;
  // The new name as given (a case-only rename must keep its new spelling),
  // inside its folder as spelt on disk.
  std::filesystem::path target = to;
  if (to.has_parent_path())
    target = resolveNameCase(to.parent_path()).value_or(to.parent_path()) / to.filename();
  if (source == target) return 0;
  // RENAME_NOREPLACE closes the gap between the check above and the rename.
  if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  // A file system without RENAME_NOREPLACE, or one that ignores case and so
  // sees the new spelling of the same file as taken.
  if (errno == EINVAL || (errno == EEXIST && std::filesystem::equivalent(source, target, ec)))
    return ::rename(source.c_str(), target.c_str()) == 0 ? 0 : errno;
  return errno;
}

std::string renamedByTemplate(std::string_view name, std::string_view nameTemplate) {
  const auto [base, ext] = splitExtension(name);
  const auto [baseTemplate, extTemplate] = splitExtension(nameTemplate);
  std::string renamed = applyPartTemplate(base, baseTemplate);
  const std::string newExt = applyPartTemplate(ext, extTemplate);
  if (!newExt.empty()) renamed += "." + newExt;
  return renamed;
}

FileOpResult renameByWildcard(const std::filesystem::path& fromPattern,
                              std::string_view toTemplate) {
  FileOpResult result;
  const auto split = splitPattern(fromPattern);
  for (const auto& file : listMatching(split.folder, split.pattern)) {
    const std::string newName = renamedByTemplate(file.filename().string(), toTemplate);
    const int error = renameFile(file, file.parent_path() / newName);
    if (error == 0)
      ++result.files;
    else
      keepFirstError(result, error);
  }
  return result;
}

int copyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  const auto source = findExisting(from);
  if (source.empty()) return ENOENT;
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  struct stat info {};
  int error = ::fstat(in, &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : EISDIR;
  // The copy is a file of its own: a link or a second name under the target
  // name goes, what it led to stays as it was.
  const OwnFileOpening out = error != 0 ? OwnFileOpening{}
                                        : openOwnFile(targetPath(to), OwnFileWrite::Replace,
                                                      O_WRONLY, info.st_mode & 07777);
  if (error == 0 && !out) error = out.error;
  if (error == 0) error = copyBytes(in, out.fd);
  ::close(in);
  if (out && ::close(out.fd) != 0 && error == 0) error = errno;
  return error;
}

FileOpResult copyByWildcard(const std::filesystem::path& pattern,
                            const std::filesystem::path& toFolder) {
  FileOpResult result;
  const auto split = splitPattern(pattern);
  const auto folder = findExisting(toFolder);
  if (folder.empty() || !std::filesystem::is_directory(folder)) {
    result.error = ENOENT;
    return result;
  }
  for (const auto& file : listMatching(split.folder, split.pattern)) {
    const int error = copyFile(file, folder / file.filename());
    if (error == 0)
      ++result.files;
    else
      keepFirstError(result, error);
  }
  return result;
}

int concatenateFiles(const std::vector<std::filesystem::path>& sources,
                     const std::filesystem::path& target) {
  const auto finalPath = targetPath(target);
  // Written under a new name of its own and renamed into place: the rename
  // replaces whatever stands under the name itself, never what a link there
  // leads to.
  std::string scratch = finalPath.string() + ".XXXXXX";
  const int fd = ::mkstemp(scratch.data());
  if (fd < 0) return errno;
  ::fchmod(fd, 0644);  // mkstemp's 0600 would hide the log from other users
  int error = 0;
  for (const auto& source : sources) {
    const auto found = findExisting(source);
    if (found.empty()) {
      error = ENOENT;
      break;
    }
    const int in = openOwnFileToRead(found);
    if (in < 0) {
      error = errno;
      break;
    }
    error = copyBytes(in, fd);
    ::close(in);
    if (error != 0) break;
  }
  if (::close(fd) != 0 && error == 0) error = errno;
  if (!error && ::rename(scratch.c_str(), finalPath.c_str()) != 0) error = errno;
  if (error) ::unlink(scratch.c_str());
  return error;
}

int makeFolder(const std::filesystem::path& folder) {
  if (!findExisting(folder).empty()) return EEXIST;
  return ::mkdir(targetPath(folder).c_str(), 0777) == 0 ? 0 : errno;
}

int removeFolder(const std::filesystem::path& folder) {
  const auto found = findExisting(folder);
  if (found.empty()) return ENOENT;
  return ::rmdir(found.c_str()) == 0 ? 0 : errno;
}

}  // namespace tlr::os
