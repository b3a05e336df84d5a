#include "platform/dbf/memo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dbf/held_writes.h"
#include "platform/dbf/table.h"

namespace tlr::dbf {

namespace {

constexpr char kMemoEnd[] = "\x1A\x1A";
constexpr std::size_t kReadChunk = 8 * kMemoBlockSize;
// Block allocation by several processes is serialised by a lock on this
// byte of the memo file (far past any real data).
constexpr off_t kAllocationLockByte = 0x7FFFFFFF;
// How many bytes of appended memos are held back before they are written.
constexpr std::size_t kHeldBlocksBytes = 64 * 1024;

std::string headerBlock(std::uint32_t nextFree) {
  std::string header(kMemoBlockSize, '\0');
  writeLe32(header.data(), nextFree);
  header[16] = 0x03;  // dBase III memo file
  return header;
}

class AllocationLock {
 public:
  AllocationLock(int fd, bool active, const std::filesystem::path& path)
      : fd_(fd), active_(active) {
    if (!active_) return;
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kAllocationLockByte;
    lock.l_len = 1;
    // Held only while a few bytes are written, so waiting is bounded.
    while (::fcntl(fd_, F_OFD_SETLKW, &lock) != 0) {
      if (errno != EINTR) throw DbfError(path, "cannot lock the memo file: " + systemReason(errno));
    }
  }
  ~AllocationLock() {
    if (!active_) return;
    struct flock lock {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kAllocationLockByte;
    lock.l_len = 1;
    ::fcntl(fd_, F_OFD_SETLK, &lock);
  }
  AllocationLock(const AllocationLock&) = delete;
  AllocationLock& operator=(const AllocationLock&) = delete;

 private:
  int fd_;
  bool active_;
};

}  // namespace

std::string memoBlocks(std::string_view text) {
  std::string bytes(text);
  bytes += kMemoEnd;
  bytes.resize((bytes.size() + kMemoBlockSize - 1) / kMemoBlockSize * kMemoBlockSize, '\0');
  return bytes;
}

MemoFile::MemoFile(const std::filesystem::path& path, bool readOnly, bool shared)
    : path_(path), readOnly_(readOnly), shared_(shared) {
  fd_.reset(openFile(path, readOnly ? O_RDONLY : O_RDWR));
  if (!fd_) throw DbfError(path, "cannot open the memo file: " + systemReason(errno));
  if (fileSize(fd_.get(), path_) < kMemoBlockSize)
    throw DbfError(path_, "the memo file's header is short");
}

MemoFile::~MemoFile() {
  try {
    writeHeldHeader();
  } catch (...) {
    // A close cannot report; sync() is where a caller hears of write errors.
  }
}

void MemoFile::holdHeader(bool hold) {
  holdHeader_ = hold;
  if (!hold) writeHeldHeader();
}

void MemoFile::writeHeldBlocks() const {
  if (heldBlock_ == 0) return;
  writeAt(fd_.get(), std::uint64_t(heldBlock_) * kMemoBlockSize, heldBlocks_, path_);
  heldBlock_ = 0;
  heldBlocks_.clear();
}

bool MemoFile::holdBlocks(std::uint32_t block, const std::string& bytes) {
  if (!holdHeader_ || shared_ || heldFileFor(fd_.get()) != nullptr) return false;
  if (heldBlock_ == 0) {
    // Only blocks past the end of the file start a run held back.
    if (std::uint64_t(block) * kMemoBlockSize < size()) return false;
    heldBlock_ = block;
    heldBlocks_ = bytes;
    return true;
  }
  const std::uint64_t end = heldBlock_ + heldBlocks_.size() / kMemoBlockSize;
  if (block == end) {
    heldBlocks_ += bytes;
    // Written a stretch at a time: the buffer is used again, not grown.
    if (heldBlocks_.size() >= kHeldBlocksBytes) writeHeldBlocks();
    return true;
  }
  if (block >= heldBlock_ && block + bytes.size() / kMemoBlockSize <= end) {
    heldBlocks_.replace(std::size_t(block - heldBlock_) * kMemoBlockSize, bytes.size(), bytes);
    return true;
  }
  return false;
}

void MemoFile::writeHeldHeader() {
  writeHeldBlocks();
  if (!headerHeld_ || !knownNextFree_) return;
  std::string header(4, '\0');
  writeLe32(header.data(), *knownNextFree_);
  writeAt(fd_.get(), 0, header, path_);
  headerHeld_ = false;
}

void MemoFile::initialise(int fd, const std::filesystem::path& path) {
  truncateTo(fd, 0, path);
  writeAt(fd, 0, headerBlock(1), path);
}

std::string MemoFile::read(std::uint32_t block) const {
  std::uint64_t extent = 0;
  return readWithExtent(block, extent);
}

std::uint64_t MemoFile::size() const {
  if (knownSize_) return *knownSize_;
  const std::uint64_t size = fileSize(fd_.get(), path_);
  if (!shared_ && !readOnly_) knownSize_ = size;
  return size;
}

void MemoFile::forget() {
  writeHeldBlocks();
  headerHeld_ = false;
  knownSize_.reset();
  knownNextFree_.reset();
  knownBlocks_.clear();
}

std::string MemoFile::readWithExtent(std::uint32_t block, std::uint64_t& extent) const {
  if (heldBlock_ != 0) writeHeldBlocks();
  extent = 0;
  if (block == 0) return {};
  const std::uint64_t size = this->size();
  const std::uint64_t start = std::uint64_t(block) * kMemoBlockSize;
  if (start >= size)
    throw DamagedFile(
        path_, "the memo pointer " + std::to_string(block) + " is past the end of the memo file");
  std::string text;
  while (start + text.size() < size) {
    const std::size_t searchFrom = text.empty() ? 0 : text.size() - 1;
    const std::uint64_t offset = start + text.size();
    const std::string chunk =
        readAt(fd_.get(), offset,
               static_cast<std::size_t>(std::min<std::uint64_t>(kReadChunk, size - offset)), path_);
    if (chunk.empty()) break;
    text += chunk;
    const auto end = text.find(kMemoEnd, searchFrom);
    if (end != std::string::npos) {
      text.resize(end);
      extent = end + 2;
      return text;
    }
  }
  // No double terminator before the end of the file: a single one ends the
  // text (older writers), else it runs to the end of the file.
  extent = text.size();
  const auto end = text.find('\x1A');
  if (end != std::string::npos) {
    text.resize(end);
    extent = end + 1;
  }
  while (!text.empty() && text.back() == '\0') text.pop_back();
  return text;
}

std::uint32_t MemoFile::blocksUsedBy(std::uint32_t block) const {
  if (const auto known = knownBlocks_.find(block); known != knownBlocks_.end()) {
    return known->second;
  }
  std::uint64_t extent = 0;
  readWithExtent(block, extent);
  const auto blocks = static_cast<std::uint32_t>((extent + kMemoBlockSize - 1) / kMemoBlockSize);
  if (!shared_) knownBlocks_[block] = blocks;
  return blocks;
}

std::uint32_t MemoFile::allocate(std::uint32_t blocks) {
  AllocationLock lock(fd_.get(), shared_, path_);
  std::uint32_t next = 0;
  if (knownNextFree_) {
    next = *knownNextFree_;
  } else {
    std::string header = readAt(fd_.get(), 0, 4, path_);
    if (header.size() < 4) throw DbfError(path_, "the memo file's header is short");
    next = readLe32(header.data());
  }
  // Never hand out a block that already holds data, whatever the header says.
  const std::uint64_t size = this->size();
  const std::uint64_t firstUnused = (size + kMemoBlockSize - 1) / kMemoBlockSize;
  if (next < firstUnused) next = static_cast<std::uint32_t>(firstUnused);
  if (next == 0) next = 1;
  if (std::uint64_t(next) + blocks > 0xFFFFFFFFull) throw DbfError(path_, "the memo file is full");
  std::string newHeader(4, '\0');
  writeLe32(newHeader.data(), next + blocks);
  // In a shared file the blocks are reserved by extending the file before
  // the header names the new end, so another process never takes the same
  // blocks. An exclusive file is extended by the text written into them
  // next, to the same size.
  if (shared_) truncateTo(fd_.get(), (std::uint64_t(next) + blocks) * kMemoBlockSize, path_);
  if (holdHeader_ && !shared_) {
    headerHeld_ = true;
  } else {
    writeAt(fd_.get(), 0, newHeader, path_);
  }
  if (!shared_) knownNextFree_ = next + blocks;
  return next;
}

std::uint32_t MemoFile::write(std::string_view text, std::uint32_t oldBlock) {
  if (readOnly_) throw DbfError(path_, "the memo file is open read-only");
  if (text.empty()) return 0;
  try {
    return writeText(text, oldBlock);
  } catch (...) {
    // A write that failed part of the way leaves the file as it may be; a
    // header held back still names the blocks taken, as it would have at
    // once.
    try {
      writeHeldHeader();
    } catch (...) {
    }
    forget();
    throw;
  }
}

std::uint32_t MemoFile::writeText(std::string_view text, std::uint32_t oldBlock) {
  const std::string bytes = memoBlocks(text);
  const auto needed = static_cast<std::uint32_t>(bytes.size() / kMemoBlockSize);
  std::uint32_t block = 0;
  if (oldBlock != 0 && std::uint64_t(oldBlock) * kMemoBlockSize < size() &&
      blocksUsedBy(oldBlock) >= needed) {
    block = oldBlock;
  } else {
    block = allocate(needed);
  }
  const std::uint64_t offset = std::uint64_t(block) * kMemoBlockSize;
  if (!holdBlocks(block, bytes)) {
    writeHeldBlocks();
    writeAt(fd_.get(), offset, bytes, path_);
  }
  if (!shared_) {
    if (knownSize_) knownSize_ = std::max(*knownSize_, offset + bytes.size());
    // The blocks this text takes, as reading it finds its end (the first
    // pair of 0x1A: in the text, or the pair written after it, which a last
    // 0x1A of the text begins); any text that began inside them is gone.
    std::size_t end = text.find(kMemoEnd);
    if (end == std::string_view::npos) {
      end = !text.empty() && text.back() == kMemoEnd[0] ? text.size() - 1 : text.size();
    }
    const std::uint64_t extent = end + 2;
    for (std::uint32_t inside = 1; inside < needed; ++inside) knownBlocks_.erase(block + inside);
    knownBlocks_[block] =
        static_cast<std::uint32_t>((extent + kMemoBlockSize - 1) / kMemoBlockSize);
  }
  return block;
}

void MemoFile::reset() {
  if (readOnly_) throw DbfError(path_, "the memo file is open read-only");
  heldBlock_ = 0;  // memos held back go with the rest
  heldBlocks_.clear();
  forget();
  initialise(fd_.get(), path_);
}

void MemoFile::sync() {
  if (readOnly_) return;
  writeHeldHeader();
  syncData(fd_.get(), path_);
}

void MemoFile::replaceWith(const std::filesystem::path& replacement) {
  writeHeldBlocks();
  if (::rename(replacement.c_str(), path_.c_str()) != 0)
    throw DbfError(path_, "cannot replace the memo file: " + systemReason(errno));
  UniqueFd fd(openFile(path_, readOnly_ ? O_RDONLY : O_RDWR));
  if (!fd) throw DbfError(path_, "cannot open the memo file: " + systemReason(errno));
  fd_ = std::move(fd);
  forget();
}

MemoFile::Builder::Builder(int fd, const std::filesystem::path& path) : fd_(fd), path_(path) {
  initialise(fd_, path_);
}

std::uint32_t MemoFile::Builder::add(std::string_view text) {
  if (text.empty()) return 0;
  const std::string bytes = memoBlocks(text);
  const std::uint32_t block = nextBlock_;
  writeAt(fd_, std::uint64_t(block) * kMemoBlockSize, bytes, path_);
  nextBlock_ += static_cast<std::uint32_t>(bytes.size() / kMemoBlockSize);
  return block;
}

void MemoFile::Builder::finish() {
  writeAt(fd_, 0, headerBlock(nextBlock_), path_);
}

}  // namespace tlr::dbf
