// Building a new index file from its entries at once (NtxBuilder): the
// entries sorted into index order and written as a full tree, bottom-up,
// beside the target and renamed into its name, or over an open file. Not
// the open file's search, insertion and removal (ntx.cpp).
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/dbf/file_io.h"
#include "platform/dbf/ntx.h"
#include "platform/dbf/ntx_internal.h"
#include "platform/dbf/ntx_temporary.h"
#include "platform/dbf/table.h"
#include "platform/os/own_file.h"

namespace tlr::dbf {

using namespace ntx_internal;

namespace {

void checkHeaderForWriting(const NtxHeader& h, const std::filesystem::path& file) {
  if (h.keySize < 1 || h.keySize > NtxFile::kMaxKeySize)
    throw DbfError(file, "index key of " + std::to_string(h.keySize) +
                             " bytes; keys must be 1 to " + std::to_string(NtxFile::kMaxKeySize) +
                             " bytes");
  if (h.keyText.size() >= kTextAreaSize || h.conditionText.size() >= kTextAreaSize)
    throw DbfError(file, "index key or condition text longer than 255 characters");
}

// One entry of a build while it is sorted.
struct SortItem {
  std::uint64_t prefix;  // the key's first bytes, most significant first
  std::uint32_t record;
  std::uint32_t entry;
};

// Stable sort by prefix, a byte at a time from the lowest; a byte that every
// item has alike is skipped.
void radixSortByPrefix(std::vector<SortItem>& items) {
  if (items.empty()) return;
  std::vector<SortItem> spare(items.size());
  for (int shift = 0; shift < 64; shift += 8) {
    std::size_t counts[256] = {};
    for (const SortItem& item : items) ++counts[(item.prefix >> shift) & 0xFF];
    if (counts[(items.front().prefix >> shift) & 0xFF] == items.size()) continue;
    std::size_t next = 0;
    for (std::size_t& count : counts) next += std::exchange(count, next);
    for (const SortItem& item : items) spare[counts[(item.prefix >> shift) & 0xFF]++] = item;
    items.swap(spare);
  }
}

// The entries of a build in index order: by key (reversed for a descending
// index), then by record number; for a unique index only the first entry of
// each key. The leading bytes every key shares order nothing and are passed
// over; the eight key bytes after them, taken as one number held beside
// each entry, are sorted by radix; only runs of entries that share them are
// then compared further, by the rest of the key and the record number.
std::vector<std::uint32_t> sortedEntries(const std::string& keys,
                                         const std::vector<std::uint32_t>& records, std::size_t k,
                                         bool descending, bool unique) {
  const char* base = keys.data();
  std::size_t shared = records.empty() ? 0 : k;
  for (std::size_t i = 1; i < records.size() && shared > 0; ++i) {
    const char* key = base + i * k;
    std::size_t same = 0;
    while (same < shared && key[same] == base[same]) ++same;
    shared = same;
  }
  const std::size_t prefixBytes = std::min<std::size_t>(8, k - shared);
  std::vector<SortItem> items(records.size());
  for (std::uint32_t i = 0; i < records.size(); ++i) {
    const auto* key = reinterpret_cast<const unsigned char*>(base) + i * k + shared;
    std::uint64_t prefix = 0;
    for (std::size_t b = 0; b < 8; ++b) prefix = (prefix << 8) | (b < prefixBytes ? key[b] : 0);
    items[i] = {descending ? ~prefix : prefix, records[i], i};
  }
  radixSortByPrefix(items);
  const std::size_t restStart = shared + prefixBytes;
  const std::size_t restSize = k - restStart;
  const auto byRestThenRecord = [&](const SortItem& a, const SortItem& b) {
    if (restSize > 0) {
      int c = std::memcmp(base + a.entry * k + restStart, base + b.entry * k + restStart, restSize);
      if (descending) c = -c;
      if (c != 0) return c < 0;
    }
    return a.record < b.record;
  };
  for (auto run = items.begin(); run != items.end();) {
    const auto end = std::find_if(run + 1, items.end(),
                                  [&](const SortItem& item) { return item.prefix != run->prefix; });
    if (end - run > 1) std::sort(run, end, byRestThenRecord);
    run = end;
  }
  std::vector<std::uint32_t> order;
  order.reserve(items.size());
  for (const SortItem& item : items) {
    if (unique && !order.empty() &&
        std::memcmp(base + order.back() * k, base + item.entry * k, k) == 0)
      continue;
    order.push_back(item.entry);
  }
  return order;
}

// The pages of a new file, numbered from 1 in the order they are made and
// written out in chunks (page 0, the header, is written by the caller); kept
// too, after the place of the header, when asked. Without a descriptor
// (-1) they are only kept.
class PageWriter {
 public:
  static constexpr std::size_t kChunkBytes = 256 * 1024;

  PageWriter(int fd, const std::filesystem::path& file, std::string* kept)
      : fd_(fd), file_(file), kept_(kept) {
    chunk_.reserve(kChunkBytes);
  }

  // A zeroed page to fill in; `number` is set to its page number.
  char* newPage(std::uint32_t& number) {
    if (chunk_.size() >= kChunkBytes) flush();
    const std::size_t base = chunk_.size();
    chunk_.resize(base + kPageSize, '\0');
    number = next_++;
    return chunk_.data() + base;
  }

  void flush() {
    if (chunk_.empty()) return;
    if (fd_ >= 0)
      writeAll(fd_, chunk_.data(), chunk_.size(), static_cast<off_t>(chunkFirst_) * kPageSize,
               file_);
    if (kept_ != nullptr) kept_->append(chunk_);
    chunkFirst_ = next_;
    chunk_.clear();
  }

 private:
  int fd_;
  const std::filesystem::path& file_;
  std::string* kept_;
  std::string chunk_;
  std::uint32_t next_ = 1;
  std::uint32_t chunkFirst_ = 1;
};

// Fills the tree bottom-up through `out`, page after page from page 1: each
// level is a run of entries cut into pages with one entry between
// neighbouring pages; those separators are the next level up, until one
// page (the root) holds a level. Returns the root's page number.
std::uint32_t layTree(const NtxHeader& header, const std::string& keyBytes,
                      const std::vector<std::uint32_t>& recordNumbers, PageWriter& out) {
  const std::size_t k = static_cast<std::size_t>(header.keySize);
  const char* keys = keyBytes.data();
  const int maxItems = maxItemsFor(header.keySize);
  const int itemsStart = firstItemOffset(maxItems);
  const std::size_t itemSize = k + 8;
  const std::size_t capacity = static_cast<std::size_t>(maxItems);

  // `children` is empty for a leaf, else items.size() + 1 page numbers.
  auto emitPage = [&](std::span<const std::uint32_t> items,
                      std::span<const std::uint32_t> children) {
    std::uint32_t pageNumber = 0;
    char* p = out.newPage(pageNumber);
    put16(p, static_cast<std::uint32_t>(items.size()));
    for (int i = 0; i <= maxItems; ++i)
      put16(p + 2 + 2 * i, static_cast<std::uint32_t>(itemsStart + i * itemSize));
    for (std::size_t i = 0; i <= items.size(); ++i) {
      char* slot = p + itemsStart + i * itemSize;
      std::uint32_t child = children.empty() ? 0 : children[i];
      put32(slot, child * kPageSize);
      if (i < items.size()) {
        put32(slot + 4, recordNumbers[items[i]]);
        std::memcpy(slot + 8, keys + items[i] * k, k);
      }
    }
    return pageNumber;
  };

  // Entry indexes of this level, and the pages of the level below.
  std::vector<std::uint32_t> level =
      sortedEntries(keyBytes, recordNumbers, k, header.descending, header.unique);
  std::vector<std::uint32_t> childPages;
  std::uint32_t root = 0;
  while (true) {
    std::size_t n = level.size();
    if (n <= capacity) {
      root = emitPage(level, childPages);
      break;
    }
    std::size_t pages = (n + 1 + capacity) / (capacity + 1);  // ceil((n+1)/(m+1))
    std::size_t itemsOnPages = n - (pages - 1);
    std::vector<std::uint32_t> separators;
    std::vector<std::uint32_t> madePages;
    separators.reserve(pages - 1);
    madePages.reserve(pages);
    std::size_t pos = 0;
    std::size_t childPos = 0;
    const std::span<const std::uint32_t> levelSpan(level);
    const std::span<const std::uint32_t> childSpan(childPages);
    for (std::size_t pg = 0; pg < pages; ++pg) {
      std::size_t take = itemsOnPages / pages + (pg < itemsOnPages % pages ? 1 : 0);
      std::span<const std::uint32_t> children;
      if (!childPages.empty()) {
        children = childSpan.subspan(childPos, take + 1);
        childPos += take + 1;
      }
      madePages.push_back(emitPage(levelSpan.subspan(pos, take), children));
      pos += take;
      if (pg + 1 < pages) separators.push_back(level[pos++]);
    }
    level = std::move(separators);
    childPages = std::move(madePages);
  }
  out.flush();
  return root;
}

}  // namespace

// ---------------------------------------------------------------- builder

NtxBuilder::NtxBuilder(NtxHeader header) : header_(std::move(header)) {}

void NtxBuilder::reserve(std::size_t entries) {
  keys_.reserve(entries * static_cast<std::size_t>(header_.keySize));
  recordNumbers_.reserve(entries);
}

void NtxBuilder::add(std::string_view key, std::uint32_t recordNumber) {
  std::size_t k = static_cast<std::size_t>(header_.keySize);
  keys_.append(key.substr(0, k));
  if (key.size() < k) keys_.append(k - key.size(), ' ');
  recordNumbers_.push_back(recordNumber);
}

void NtxBuilder::write(const std::filesystem::path& file, bool durable) {
  writeFile(file, durable, nullptr);
}

std::unique_ptr<NtxFile> NtxBuilder::writeAndOpen(const std::filesystem::path& file, bool durable) {
  std::unique_ptr<NtxFile> opened;
  writeFile(file, durable, &opened);
  return opened;
}

void NtxBuilder::writeOver(NtxFile& file) {
  checkHeaderForWriting(header_, file.path());
  std::string bytes(kPageSize, '\0');
  PageWriter out(-1, file.path(), &bytes);
  const std::uint32_t root = layTree(header_, keys_, recordNumbers_, out);
  headerBytes(header_, root, 1, maxItemsFor(header_.keySize), bytes.data());
  file.replaceWith(bytes);
}

void NtxBuilder::writeFile(const std::filesystem::path& file, bool durable,
                           std::unique_ptr<NtxFile>* opened) {
  checkHeaderForWriting(header_, file);

  // Written beside the target and renamed into its name, so an interrupted build
  // never leaves half an index under the real name.
  const std::filesystem::path temp = indexBuildTemporary(file, ::getpid());
  const os::OwnFileOpening made =
      os::openOwnFile(temp, os::OwnFileWrite::Replace, opened ? O_RDWR : O_WRONLY, 0644);
  if (!made)
    throw DbfError(
        made.refused() ? temp : file,
        "cannot create the index: " + (made.refused() ? made.reason : systemReason(made.error)));
  const int fd = made.fd;
  // The whole file, when it is to be opened: the header's place, then the pages.
  std::string kept;
  if (opened) kept.assign(kPageSize, '\0');
  try {
    PageWriter out(fd, file, opened ? &kept : nullptr);
    const std::uint32_t root = layTree(header_, keys_, recordNumbers_, out);
    char header[kPageSize];
    headerBytes(header_, root, 1, maxItemsFor(header_.keySize), header);
    writeAll(fd, header, kPageSize, 0, file);
    if (opened) std::memcpy(kept.data(), header, kPageSize);
    // The new file is on the disk before its name replaces the old one.
    if (durable) syncData(fd, file);
  } catch (...) {
    ::close(fd);
    std::filesystem::remove(temp);
    throw;
  }
  if (!opened) ::close(fd);
  // An index that is not waited for is put under a free name: renamed over
  // an old file, the file system would start writing the new one out at
  // once (it guards replacements made that way against a crash). Without
  // the old file under its name the new one is still whole or absent.
  std::error_code ec;
  if (!durable && ::unlink(file.c_str()) != 0 && errno != ENOENT)
    ec = std::error_code(errno, std::generic_category());
  if (!ec) std::filesystem::rename(temp, file, ec);
  if (ec) {
    if (opened) ::close(fd);
    std::filesystem::remove(temp);
    throw DbfError(file, "cannot replace the index: " + ec.message());
  }
  // And the rename is on the disk too; a folder that cannot be synced is no
  // reason to fail.
  if (durable) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
      ::fsync(folderFd);
      ::close(folderFd);
    }
  }
  if (opened) *opened = NtxFile::openWritten(file, fd, kept);
}

}  // namespace tlr::dbf
