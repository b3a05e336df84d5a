/*
 * Keeps a file's changes in memory as whole pages laid over the disk's bytes, and later writes
 * them out in order. While a HeldFile is registered, file_io sends that descriptor's reads, writes
 * and truncations here. Three things decide what a byte reads as: a held page first, then the disk
 * below keptBelow_, and zero beyond that up to size_. To commit, the file must be forgotten with
 * forgetHeldFile before writeHeldChanges runs, since that function writes through file_io.
 */
#include "platform/dbf/held_writes.h"

#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/dbf/file_io.h"
#include "platform/dbf/table.h"

namespace tlr::dbf {

namespace {

// Few files are held at once (a save holds about thirty), and none outside
// a unit, when the check below is a test of an empty vector.
std::vector<HeldFile*>& heldFiles() {
  static std::vector<HeldFile*> files;
  return files;
}

}  // namespace

HeldFile* heldFileFor(int fd) {
  for (HeldFile* file : heldFiles())
    if (file->fd() == fd) return file;
  return nullptr;
}

// Only the pointer is kept, so the file must be forgotten before it is destroyed.
void registerHeldFile(HeldFile* file) {
  assert(heldFileFor(file->fd()) == nullptr && "a file is held by one unit only");
  heldFiles().push_back(file);
}

void forgetHeldFile(const HeldFile* file) {
  auto& files = heldFiles();
  files.erase(std::remove(files.begin(), files.end(), file), files.end());
}

HeldFile::HeldFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {
  // Taken from the disk, because this object is not registered yet; a failure throws before there
  // is anything to undo.
  originalSize_ = fileSize(fd_, path_);
  keptBelow_ = originalSize_;
  size_ = originalSize_;
}

// Loads the page on first use, so a write to part of it keeps the neighbouring bytes. What lies
// past keptBelow_ stays zero.
std::string& HeldFile::page(std::uint64_t number) {
  auto it = pages_.find(number);
  if (it != pages_.end()) return it->second;
  std::string bytes(kPageSize, '\0');
  const std::uint64_t start = number * kPageSize;
  if (start < keptBelow_) {
    const auto length = static_cast<std::size_t>(std::min(kPageSize, keptBelow_ - start));
    // Not through readUpTo: this descriptor is held, and the disk is wanted.
    std::size_t done = 0;
    while (done < length) {
      const ssize_t n =
          ::pread(fd_, bytes.data() + done, length - done, static_cast<off_t>(start + done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw DbfError(path_, systemReason(errno));
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
  }
  return pages_.emplace(number, std::move(bytes)).first->second;
}

std::size_t HeldFile::read(std::uint64_t offset, char* out, std::size_t length) const {
  if (offset >= size_) return 0;
  // Clipping to the size comes after the check above, so the subtraction cannot wrap.
  length = static_cast<std::size_t>(std::min<std::uint64_t>(length, size_ - offset));
  std::size_t done = 0;
  while (done < length) {
    const std::uint64_t at = offset + done;
    const std::uint64_t number = at / kPageSize;
    // Finds the page itself or the next held one, which bounds how far the disk may be read. If
    // only page 2 is held, reading pages 0 to 2 takes 0 and 1 from disk in one pass and page 2
    // from memory in the next.
    const auto held = pages_.lower_bound(number);
    if (held != pages_.end() && held->first == number) {
      const std::size_t within = static_cast<std::size_t>(at - number * kPageSize);
      const std::size_t n = std::min<std::size_t>(length - done, kPageSize - within);
      std::memcpy(out + done, held->second.data() + within, n);
      done += n;
      continue;
    }
    // Up to the next held page (or the end) the disk's bytes count, as far
    // as they were kept; past that the file reads zero.
    std::uint64_t until = offset + length;
    if (held != pages_.end()) until = std::min(until, held->first * kPageSize);
    std::size_t n = static_cast<std::size_t>(until - at);
    std::size_t fromDisk = 0;
    if (at < keptBelow_) {
      const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(n, keptBelow_ - at));
      while (fromDisk < wanted) {
        const ssize_t got = ::pread(fd_, out + done + fromDisk, wanted - fromDisk,
                                    static_cast<off_t>(at + fromDisk));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw DbfError(path_, systemReason(errno));
        if (got == 0) break;
        fromDisk += static_cast<std::size_t>(got);
      }
    }
    // Covers the part past keptBelow_ and also a disk file that ended earlier than expected.
    std::memset(out + done + fromDisk, 0, n - fromDisk);
    done += n;
  }
  return done;
}

void HeldFile::write(std::uint64_t offset, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::uint64_t at = offset + done;
    const std::uint64_t number = at / kPageSize;
    const std::size_t within = static_cast<std::size_t>(at - number * kPageSize);
    // Split at page edges: if pages were 100 bytes, 50 bytes at offset 80 would go as 20 into page
    // 0 and 30 into page 1.
    const std::size_t n = std::min<std::size_t>(bytes.size() - done, kPageSize - within);
    std::memcpy(page(number).data() + within, bytes.data() + done, n);
    done += n;
  }
  size_ = std::max<std::uint64_t>(size_, offset + bytes.size());
  assert(keptBelow_ <= originalSize_ && "the disk's bytes count only as far as the file had them");
}

void HeldFile::truncate(std::uint64_t size) {
  // Rounded up, so the page holding the new end survives: with pages of 100 bytes, size 250 gives
  // 3 and pages 0 to 2 stay.
  const std::uint64_t firstGone = (size + kPageSize - 1) / kPageSize;
  pages_.erase(pages_.lower_bound(firstGone), pages_.end());
  if (size % kPageSize != 0) {
    // The page the new end falls in keeps its head; its tail reads zero.
    std::string& last = page(size / kPageSize);
    std::fill(last.begin() + static_cast<std::ptrdiff_t>(size % kPageSize), last.end(), '\0');
  }
  // This only ever falls. If the file is cut and then grows again, the removed range must read
  // zero, not the old bytes still on disk.
  keptBelow_ = std::min(keptBelow_, size);
  size_ = size;
}

void writeHeldChanges(const HeldFile& file) {
  if (!file.changed()) return;
  assert(heldFileFor(file.fd()) == nullptr && "the file is let go of before it is written");
  // The old tail is cut off first; otherwise, where the file grew again without a held page, its
  // former bytes would reappear.
  if (file.keptBelow() < file.originalSize()) truncateTo(file.fd(), file.keptBelow(), file.path());
  std::uint64_t diskSize = file.keptBelow();
  // A run is written when the next page does not follow it, and at 1 MB.
  constexpr std::size_t kLongestRun = 1024 * 1024;
  std::string run;
  std::uint64_t runStart = 0;
  const auto writeRun = [&] {
    if (run.empty()) return;
    writeAt(file.fd(), runStart, run, file.path());
    diskSize = std::max<std::uint64_t>(diskSize, runStart + run.size());
    run.clear();
  };
  // Pages come in ascending order, so neighbours join into one write. The length is tested before
  // appending, so a run may pass the limit by part of a page.
  for (const auto& [page, bytes] : file.pages()) {
    const std::uint64_t offset = page * HeldFile::kPageSize;
    if (offset >= file.size()) break;
    if (run.empty() || runStart + run.size() != offset || run.size() >= kLongestRun) {
      writeRun();
      runStart = offset;
    }
    // The last page is clipped to the file's size, so its zero padding does not lengthen the file.
    run.append(bytes, 0,
               static_cast<std::size_t>(std::min(HeldFile::kPageSize, file.size() - offset)));
  }
  writeRun();
  // Needed when the file was extended by truncate alone: no page reaches the new end, so the size
  // is set here. The disk can only be shorter at this point, as keptBelow never exceeds the size.
  if (diskSize != file.size()) truncateTo(file.fd(), file.size(), file.path());
}

}  // namespace tlr::dbf
