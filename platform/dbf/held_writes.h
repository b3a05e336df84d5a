// Writes held back in memory while a journal unit (journal.h) is open over
// a file. The file on disk keeps its old contents until the unit commits;
// every read of the file through file_io.h sees the held writes laid over
// it, so the tables, memos and indexes work on as if the writes were made.
//
// This is the page cache of a rollback journal: dropping the held pages is
// the whole of rolling back a unit that never reached its commit, and the
// commit knows exactly which pages change, so it journals just those.
//
// Internal to the table engine. One process holds at most one unit at a
// time (the program is single-threaded).
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace tlr::dbf {

class HeldFile {
 public:
  // Held pages are this size and aligned to it: a memo block, half an index
  // page.
  static constexpr std::uint64_t kPageSize = 512;

  // Starts holding the writes to the open descriptor `fd`; reads its size.
  HeldFile(int fd, std::filesystem::path path);

  int fd() const { return fd_; }
  const std::filesystem::path& path() const { return path_; }

  // The file as the unit sees it.
  std::size_t read(std::uint64_t offset, char* out, std::size_t length) const;
  void write(std::uint64_t offset, std::string_view bytes);
  std::uint64_t size() const { return size_; }
  void truncate(std::uint64_t size);

  // What the commit needs. The disk holds the old contents throughout.
  std::uint64_t originalSize() const { return originalSize_; }
  // Below this offset the disk's bytes still count wherever no page is
  // held; from it on the file was cut (and reads zero where not held).
  std::uint64_t keptBelow() const { return keptBelow_; }
  // Page number -> the page's bytes as the unit sees them.
  const std::map<std::uint64_t, std::string>& pages() const { return pages_; }
  bool changed() const { return !pages_.empty() || size_ != originalSize_; }

 private:
  std::string& page(std::uint64_t number);

  int fd_;
  std::filesystem::path path_;
  std::uint64_t originalSize_ = 0;
  std::uint64_t keptBelow_ = 0;
  std::uint64_t size_ = 0;
  std::map<std::uint64_t, std::string> pages_;
};

// Writes what `file` holds to the disk under it, each run of neighbouring
// pages with one write, and gives the file the size it has there. The file
// must be let go of (forgetHeldFile) first, so that the writes reach the
// disk; the first failure throws DbfError naming the file.
void writeHeldChanges(const HeldFile& file);

// The held file of a descriptor; nullptr when its writes go straight to disk.
HeldFile* heldFileFor(int fd);
// Registers and forgets held files (the journal unit does).
void registerHeldFile(HeldFile* file);
void forgetHeldFile(const HeldFile* file);

}  // namespace tlr::dbf
