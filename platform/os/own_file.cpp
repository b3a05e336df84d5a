/*
 * Opens, writes and removes files after checking that a name stands for a regular file with a
 * single link. openOwnFile looks at the name, then either opens it or unlinks it and goes round
 * again, so that creation starts from a free name. writeOwnFile builds on it and closes the
 * descriptor itself, while the two opening functions leave that to their caller.
 */
#include "platform/os/own_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tlr::os {

namespace {

// O_NOFOLLOW makes a link in the last component fail with ELOOP, which callers rely on; links
// among the folders before it are still followed.
int openNoIntr(const std::filesystem::path& path, int flags, int mode) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOFOLLOW, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

OwnFileOpening failed(int error, std::string reason) {
  OwnFileOpening result;
  result.error = error;
  result.reason = std::move(reason);
  return result;
}

OwnFileOpening opened(int fd) {
  OwnFileOpening result;
  result.fd = fd;
  return result;
}

// A file of the program's own: a regular file with no other name.
bool isOwnFile(const struct stat& info) {
  return S_ISREG(info.st_mode) && info.st_nlink == 1;
}

}  // namespace

OwnFileOpening openOwnFile(const std::filesystem::path& path, OwnFileWrite how, int access,
                           int mode) {
  // Another process may put something under the name between the look and
  // the open; O_EXCL and O_NOFOLLOW make that a failure, and a second look
  // tells what it was.
  for (int attempt = 0; attempt < 3; ++attempt) {
    struct stat info {};
    // Replacing an existing file takes two passes: the first unlinks it, the second gets ENOENT
    // here and creates the new one. The third pass leaves room for one interference by another
    // process.
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno != ENOENT)
        return failed(errno, std::string("cannot be created: ") + std::strerror(errno));
      const int fd = openNoIntr(path, access | O_CREAT | O_EXCL, mode);
      if (fd >= 0) return opened(fd);
      if (errno == EEXIST) continue;
      return failed(errno, std::string("cannot be created: ") + std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode)) return failed(EISDIR, "is a folder, not a file");
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
      return failed(EEXIST, "is not a regular file");
    if (how == OwnFileWrite::Append && isOwnFile(info)) {
      const int fd = openNoIntr(path, access | O_APPEND, mode);
      if (fd < 0) {
        if (errno == ELOOP || errno == ENOENT) continue;
        return failed(errno, std::string("cannot be opened: ") + std::strerror(errno));
      }
      // The name may have changed hands since lstat, so the descriptor itself is examined: same
      // inode and device, still one link.
      struct stat openedInfo {};
      if (::fstat(fd, &openedInfo) == 0 && isOwnFile(openedInfo) &&
          openedInfo.st_ino == info.st_ino && openedInfo.st_dev == info.st_dev)
        return opened(fd);
      ::close(fd);
      continue;
    }
    // A link, a file with other names, or a file to be made anew: only this
    // name goes, whatever it led to stays as it was.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
      return failed(errno, std::string("cannot be replaced: ") + std::strerror(errno));
  }
  return failed(EEXIST, "keeps changing under the program");
}

int openOwnFileToRead(const std::filesystem::path& path) {
  const int fd = openNoIntr(path, O_RDONLY | O_NONBLOCK, 0);
  if (fd < 0) return -1;
  struct stat info {};
  int error = 0;
  if (::fstat(fd, &info) != 0)
    error = errno;
  else if (S_ISDIR(info.st_mode))
    error = EISDIR;
  else if (!S_ISREG(info.st_mode))
    error = EINVAL;
  else if (!isOwnFile(info))
    error = EMLINK;
  if (error == 0) return fd;
  ::close(fd);
  // close may overwrite errno, so the error found above is set after it.
  errno = error;
  return -1;
}

bool removeIfNotOwnFile(const std::filesystem::path& path) {
  // lstat describes the link itself, so a link to an ordinary file is still recognised as a link.
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return false;
  if (!S_ISLNK(info.st_mode) && !(S_ISREG(info.st_mode) && !isOwnFile(info))) return false;
  ::unlink(path.c_str());
  return true;
}

int writeOwnFile(const std::filesystem::path& path, const std::string& bytes, bool durable,
                 std::string* reason, OwnFileWrite how) {
  OwnFileOpening file = openOwnFile(path, how, O_WRONLY);
  if (!file) {
    if (reason) *reason = file.reason;
    return file.error;
  }
  int error = 0;
  std::size_t done = 0;
  while (error == 0 && done < bytes.size()) {
    // write may take fewer bytes than asked: if 4,096 of 10,000 go out first, the next call starts
    // at offset 4,096 with 5,904 left.
    const ssize_t n = ::write(file.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0)
      error = errno;
    else
      done += static_cast<std::size_t>(n);
  }
  if (error == 0 && durable && ::fsync(file.fd) != 0) error = errno;
  // close can report a late write error; it counts only when nothing failed earlier, so the first
  // error is the one returned.
  if (::close(file.fd) != 0 && error == 0) error = errno;
  if (error != 0 && reason) *reason = std::string("cannot be written: ") + std::strerror(error);
  return error;
}

}  // namespace tlr::os
