// Sharing between processes. The open mode is a flock() on the table file:
// shared opens take a shared lock, exclusive opens an exclusive one, never
// waiting. Record and whole-file locks are open-file-description fcntl()
// byte-range locks far past the data, so that they belong to this one open
// table: closing some other descriptor of the same file in this process
// (an index helper, a second open of the table) cannot drop them, and two
// opens in one process exclude each other just as two processes do.
#pragma once

#include <cstdint>
#include <filesystem>
#include <set>

#include "platform/dbf/table.h"

namespace tlr::dbf {

// Takes the open-mode lock on `fd`; false when another open holds it in a
// conflicting mode.
bool takeOpenModeLock(int fd, Sharing sharing, const std::filesystem::path& file);

class RecordLocks {
 public:
  // On a table opened read-only the locks are read locks (the descriptor
  // cannot carry write locks); they still refuse another's file lock.
  RecordLocks(int fd, bool readOnly, const std::filesystem::path& file)
      : fd_(fd), readOnly_(readOnly), file_(file) {}

  bool lockRecord(std::uint32_t recordNumber);
  void unlockRecord(std::uint32_t recordNumber);
  bool lockFile();
  void unlockAll();
  bool holdsRecord(std::uint32_t recordNumber) const;
  bool holdsFile() const { return fileLocked_; }
  bool holdsAny() const { return fileLocked_ || !records_.empty(); }

  // Appending in a shared table: serialises the header's record count
  // between processes. Refused (false) while another holds the file lock,
  // after a short bounded retry.
  bool lockForAppend();
  void unlockForAppend();

 private:
  bool setLock(short type, std::uint64_t start, std::uint64_t length);

  int fd_;
  bool readOnly_;
  std::filesystem::path file_;
  bool fileLocked_ = false;
  std::set<std::uint32_t> records_;
};

}  // namespace tlr::dbf
