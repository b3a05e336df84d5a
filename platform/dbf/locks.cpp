#include "platform/dbf/locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "platform/dbf/engine_hook.h"
#include "platform/dbf/file_io.h"

namespace tlr::dbf {

namespace {

// Lock bytes live past any real table: byte kLockBase is the append lock,
// kLockBase + n the lock of record n; the file lock covers them all.
constexpr std::uint64_t kLockBase = 1'000'000'000;
constexpr std::uint64_t kLockSpan = 0x100000000ull;  // every record number, and then some
constexpr int kAppendAttempts = 50;
constexpr auto kAppendRetryPause = std::chrono::milliseconds(10);

}  // namespace

bool takeOpenModeLock(int fd, Sharing sharing, const std::filesystem::path& file) {
  const int operation = (sharing == Sharing::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
  while (::flock(fd, operation) != 0) {
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return false;
    throw DbfError(file, "cannot lock the file: " + systemReason(errno));
  }
  return true;
}

bool RecordLocks::setLock(short type, std::uint64_t start, std::uint64_t length) {
  if (type != F_UNLCK && engineHook() != nullptr && !engineHook()->allowLock(file_)) return false;
  struct flock lock {};
  lock.l_type = (type == F_WRLCK && readOnly_) ? F_RDLCK : type;
  lock.l_whence = SEEK_SET;
  lock.l_start = static_cast<off_t>(start);
  lock.l_len = static_cast<off_t>(length);
  while (::fcntl(fd_, F_OFD_SETLK, &lock) != 0) {
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EACCES) return false;
    throw DbfError(file_, "cannot lock: " + systemReason(errno));
  }
  return true;
}

bool RecordLocks::lockRecord(std::uint32_t recordNumber) {
  if (fileLocked_ || records_.count(recordNumber)) {
    records_.insert(recordNumber);
    return true;
  }
  if (!setLock(F_WRLCK, kLockBase + recordNumber, 1)) return false;
  records_.insert(recordNumber);
  return true;
}

void RecordLocks::unlockRecord(std::uint32_t recordNumber) {
  if (!records_.erase(recordNumber)) return;
  // Under a file lock the record's byte is part of the file lock's range.
  if (!fileLocked_) setLock(F_UNLCK, kLockBase + recordNumber, 1);
}

bool RecordLocks::lockFile() {
  if (fileLocked_) return true;
  // Taking the whole range converts this table's own record locks in place.
  if (!setLock(F_WRLCK, kLockBase, kLockSpan)) return false;
  fileLocked_ = true;
  return true;
}

void RecordLocks::unlockAll() {
  if (!fileLocked_ && records_.empty()) return;
  setLock(F_UNLCK, kLockBase, kLockSpan);
  fileLocked_ = false;
  records_.clear();
}

bool RecordLocks::holdsRecord(std::uint32_t recordNumber) const {
  return fileLocked_ || records_.count(recordNumber) > 0;
}

bool RecordLocks::lockForAppend() {
  if (fileLocked_) return true;
  for (int attempt = 0; attempt < kAppendAttempts; ++attempt) {
    if (setLock(F_WRLCK, kLockBase, 1)) return true;
    std::this_thread::sleep_for(kAppendRetryPause);
  }
  return false;
}

void RecordLocks::unlockForAppend() {
  if (!fileLocked_) setLock(F_UNLCK, kLockBase, 1);
}

}  // namespace tlr::dbf
