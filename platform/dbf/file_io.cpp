/*
 * Carries the engine's positioned reads, writes, size changes and syncs to the operating system,
 * or to memory while a file is held. Apart from opening, each operation asks heldFileFor whether
 * the descriptor has a HeldFile; if so, that copy answers and the disk is left alone. Otherwise
 * system calls do the work, with reads and writes repeated until the range is done, and their
 * failures become a DbfError. Opening differs: it hands back -1 and leaves errno to the caller.
 */
#include "platform/dbf/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dbf/engine_hook.h"
#include "platform/dbf/held_writes.h"
#include "platform/dbf/table.h"

namespace tlr::dbf {

namespace {
// Null while no hook is installed, and writeAt then asks nobody. The pointer is borrowed: nothing
// here deletes it.
EngineHook* installedHook = nullptr;
}  // namespace

void setEngineHook(EngineHook* hook) {
  installedHook = hook;
}
EngineHook* engineHook() {
  return installedHook;
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) reset(other.release());
  return *this;
}

// Gives up ownership without closing: the caller must close the returned descriptor, and the
// destructor then finds -1 and does nothing.
int UniqueFd::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void UniqueFd::reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

int openFile(const std::filesystem::path& path, int flags, int mode) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

std::string systemReason(int error) {
  return std::strerror(error);
}

std::uint64_t fileSize(int fd, const std::filesystem::path& file) {
  if (const HeldFile* held = heldFileFor(fd)) return held->size();
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw DbfError(file, systemReason(errno));
  return static_cast<std::uint64_t>(st.st_size);
}

std::size_t readUpTo(int fd, std::uint64_t offset, char* out, std::size_t length,
                     const std::filesystem::path& file) {
  if (const HeldFile* held = heldFileFor(fd)) return held->read(offset, out, length);
  std::size_t done = 0;
  // pread may deliver less than asked, so each pass continues from `done`: with 100 bytes wanted
  // and 60 delivered, the next call asks for 40 at offset + 60.
  while (done < length) {
    const ssize_t n = ::pread(fd, out + done, length - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw DbfError(file, systemReason(errno));
    }
    // Zero bytes mean the end of the file, which is no error here; readExactlyAt turns the
    // shortage into one.
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::string readAt(int fd, std::uint64_t offset, std::size_t length,
                   const std::filesystem::path& file) {
  std::string out(length, '\0');
  out.resize(readUpTo(fd, offset, out.data(), length, file));
  return out;
}

void readExactlyAt(int fd, std::uint64_t offset, char* out, std::size_t length,
                   const std::filesystem::path& file, std::string_view what) {
  if (readUpTo(fd, offset, out, length, file) < length)
    throw DbfError(file, "the file is cut short in " + std::string(what));
}

void writeAt(int fd, std::uint64_t offset, std::string_view bytes,
             const std::filesystem::path& file) {
  // Asked before the held check, so a write bound for memory can be refused too; the hook is asked
  // again when writeHeldChanges sends the bytes to disk.
  if (installedHook != nullptr && !installedHook->allowWrite(file))
    throw DbfError(file, "cannot write: " + systemReason(ENOSPC));
  if (HeldFile* held = heldFileFor(fd)) {
    held->write(offset, bytes);
    return;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      throw DbfError(file, "cannot write: " + systemReason(errno));
    }
    done += static_cast<std::size_t>(n);
  }
}

void truncateTo(int fd, std::uint64_t size, const std::filesystem::path& file) {
  if (HeldFile* held = heldFileFor(fd)) {
    held->truncate(size);
    return;
  }
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0)
    throw DbfError(file, "cannot change the file's size: " + systemReason(errno));
}

void syncData(int fd, const std::filesystem::path& file) {
  // A held file reaches the disk, synced, when its unit commits.
  if (heldFileFor(fd) != nullptr) return;
  if (::fdatasync(fd) != 0) throw DbfError(file, "cannot flush to disk: " + systemReason(errno));
}

}  // namespace tlr::dbf
