// An open index file (NtxFile): its pages read and checked, searched,
// stepped through, and changed by insertion and removal with their splits
// and merges, written back page by page. Not the building of a whole new
// file from its entries (ntx_build.cpp).
#include "platform/dbf/ntx.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <span>
#include <utility>

#include "platform/dbf/file_io.h"
#include "platform/dbf/ntx_internal.h"
#include "platform/dbf/ntx_records_seen.h"
#include "platform/dbf/table.h"

namespace tlr::dbf {

using namespace ntx_internal;

namespace {

constexpr std::uint16_t kOldSignature = 3;
// A tree this deep cannot come from a file of 2^32 bytes; deeper means a loop.
constexpr int kMaxDepth = 40;

std::string textAt(const char* p) {
  std::size_t n = 0;
  while (n < kTextAreaSize && p[n] != '\0') ++n;
  std::string s(p, n);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// One page in memory: items in order with the child page to the left of
// each, and the last child after them. Leaves have only zero children.
// Every page has at least one key but the root of an empty index, which is
// a leaf: so every branch has two children or more, and a child always has
// a neighbour to borrow from or merge with.
struct Page {
  std::vector<std::uint32_t> children;  // count + 1 page numbers, 0 = none
  std::vector<std::uint32_t> records;   // count
  std::string keys;                     // count * keySize

  std::size_t count() const { return records.size(); }
  bool leaf() const { return children.front() == 0; }
  bool listsAgree(std::size_t keySize) const {
    return children.size() == records.size() + 1 && keys.size() == records.size() * keySize;
  }
};

}  // namespace

// ---------------------------------------------------------------- open file

struct NtxFile::Impl {
  std::filesystem::path path;
  NtxHeader header;
  int fd = -1;
  bool readOnly = false;
  std::size_t k = 0;
  int maxItems = 0;
  std::size_t minItems = 0;
  std::uint32_t root = 0;
  std::uint16_t version = 0;
  std::size_t entryCount = 0;
  std::vector<std::unique_ptr<Page>> pages;  // by page number; [0] is the header
  std::vector<std::uint32_t> freePages;
  std::set<std::uint32_t> dirty;
  bool headerDirty = false;
  // While writes are held: each page's bytes as last written, and whether
  // the header waits to be written with the version it has reached.
  bool holding = false;
  std::map<std::uint32_t, std::array<char, kPageSize>> heldPages;
  bool headerHeld = false;
  // Changes with every insertion, removal and reload; see NtxFile::stamp().
  std::uint64_t stamp = nextStamp();

  // The leaf slot of the entry a search last found, while the tree is as it
  // was then: a walk asks for the entry after the one it was given, which
  // is most often the next slot of the same leaf.
  struct Slot {
    std::uint64_t stamp = 0;
    std::uint32_t page = 0;
    std::size_t index = 0;
  };
  mutable Slot lastFound;

  static std::uint64_t nextStamp() {
    static std::uint64_t last = 0;
    return ++last;
  }

  ~Impl() {
    if (fd >= 0) {
      try {
        writeHeld();
      } catch (const DbfError&) {
        // Closing cannot report it; the index is one rebuilt for each use.
      }
      ::close(fd);
    }
  }

  [[noreturn]] void damaged(const std::string& why) const {
    throw DbfError(path, "damaged index: " + why);
  }

  Page& page(std::uint32_t n) const {
    assert(n < pages.size() && pages[n] && "a page number the tree holds is a page in use");
    return *pages[n];
  }
  const char* keyAt(const Page& p, std::size_t i) const { return p.keys.data() + i * k; }

  int compareKeys(const char* a, const char* b) const {
    int c = std::memcmp(a, b, k);
    return header.descending ? -c : c;
  }
  int compare(const char* ka, std::uint32_t ra, const char* kb, std::uint32_t rb) const {
    int c = compareKeys(ka, kb);
    if (c != 0) return c;
    return ra < rb ? -1 : (ra > rb ? 1 : 0);
  }

  // --- reading and checking

  // `tableRecords`: see parse().
  void load(const std::function<std::uint32_t()>& tableRecords = {}) {
    const std::uint64_t end = fileSize(fd, path);
    if (end < 2 * kPageSize || end % kPageSize != 0)
      damaged("the file size is not a whole number of pages");
    std::string bytes(static_cast<std::size_t>(end), '\0');
    if (readUpTo(fd, 0, bytes.data(), bytes.size(), path) < bytes.size())
      throw DbfError(path, "cannot read the index: the file is cut short");
    parse(bytes, tableRecords);
  }

  // The file's bytes, whole pages, read into the tree and checked. Given
  // `tableRecords`, the count of the table's records it gives once every
  // entry is walked is checked against them: an entry naming a record past
  // it, or more entries than records, is damage. So is a record named by
  // two entries, with or without it.
  void parse(std::string_view bytes, const std::function<std::uint32_t()>& tableRecords = {}) {
    const std::uint64_t end = bytes.size();
    if (end < 2 * kPageSize || end % kPageSize != 0)
      damaged("the file size is not a whole number of pages");
    const char* h = bytes.data();
    std::uint16_t signature = get16(h + kSignatureOffset);
    if (signature != kSignature && signature != kOldSignature) damaged("unknown signature");
    version = get16(h + kVersionOffset);
    std::uint32_t rootOffset = get32(h + kRootOffset);
    int itemSize = get16(h + kItemSizeOffset);
    header.keySize = get16(h + kKeySizeOffset);
    header.decimals = get16(h + kDecimalsOffset);
    maxItems = get16(h + kMaxItemsOffset);
    header.keyText = textAt(h + kKeyTextOffset);
    header.unique = h[kUniqueOffset] != 0;
    header.descending = h[kDescendingOffset] != 0;
    header.conditionText = textAt(h + kConditionOffset);
    if (header.keySize < 1 || header.keySize > 256 || itemSize != header.keySize + 8)
      damaged("bad key size");
    if (maxItems < 2 || 2 + (maxItems + 1) * (header.keySize + 10) > kPageSize)
      damaged("bad page capacity");
    k = static_cast<std::size_t>(header.keySize);
    minItems = static_cast<std::size_t>(maxItems / 2);
    std::uint32_t pageCount = static_cast<std::uint32_t>(end / kPageSize);
    if (rootOffset % kPageSize != 0 || rootOffset == 0 || rootOffset / kPageSize >= pageCount)
      damaged("bad root page");
    root = rootOffset / kPageSize;
    pages.resize(pageCount);

    int leafDepth = -1;
    // The previous entry's key where its page holds it: a page read stays
    // where it is for the rest of the walk.
    const char* lastKey = nullptr;
    std::uint32_t lastRecord = 0;
    bool haveLast = false;
    std::uint32_t highestRecord = 0;
    RecordsSeen seen(end,
                     static_cast<std::uint64_t>(pageCount) * static_cast<std::uint64_t>(maxItems));
    // In-order walk: checks each page once, equal leaf depth, and that the
    // entries come in order, each once (a step from an entry goes to the
    // next one after it), so that a search can trust every page.
    auto checkOrder = [&](const char* key, std::uint32_t record) {
      if (record == 0) damaged("an entry without a record number");
      highestRecord = std::max(highestRecord, record);
      seen.add(record);
      const int order = haveLast ? compare(lastKey, lastRecord, key, record) : -1;
      if (order > 0) damaged("keys out of order");
      if (order == 0) damaged("an entry twice");
      lastKey = key;
      lastRecord = record;
      haveLast = true;
      ++entryCount;
    };
    std::function<void(std::uint32_t, int)> walk = [&](std::uint32_t n, int depth) {
      if (depth > kMaxDepth) damaged("the tree is too deep");
      if (n == 0 || n >= pageCount) damaged("a page pointer outside the file");
      if (pages[n]) damaged("a page reached twice");
      const char* p = bytes.data() + static_cast<std::size_t>(n) * kPageSize;
      auto page = std::make_unique<Page>();
      std::size_t count = get16(p);
      if (count > static_cast<std::size_t>(maxItems)) damaged("too many items on a page");
      page->records.reserve(count);
      page->children.reserve(count + 1);
      page->keys.reserve(count * k);
      for (std::size_t i = 0; i <= count; ++i) {
        std::size_t slot = get16(p + 2 + 2 * i);
        if (slot < 2 || slot + k + 8 > kPageSize) damaged("an item outside its page");
        std::uint32_t childOffset = get32(p + slot);
        if (childOffset % kPageSize != 0) damaged("a misaligned page pointer");
        page->children.push_back(childOffset / kPageSize);
        if (i < count) {
          page->records.push_back(get32(p + slot + 4));
          page->keys.append(p + slot + 8, k);
        }
      }
      bool leaf = page->children.front() == 0;
      for (std::uint32_t c : page->children)
        if ((c == 0) != leaf) damaged("a page mixing leaf and branch items");
      // A branch without a key has a single child and nothing to refill it
      // from; only an empty index's root, a leaf, may be empty.
      if (count == 0 && (n != root || !leaf)) damaged("an empty page");
      Page* raw = page.get();
      pages[n] = std::move(page);
      if (leaf) {
        if (leafDepth < 0) leafDepth = depth;
        if (leafDepth != depth) damaged("leaves at different depths");
        for (std::size_t i = 0; i < count; ++i) checkOrder(keyAt(*raw, i), raw->records[i]);
        return;
      }
      for (std::size_t i = 0; i <= count; ++i) {
        walk(raw->children[i], depth + 1);
        if (i < count) checkOrder(keyAt(*raw, i), raw->records[i]);
      }
    };
    walk(root, 0);
    if (tableRecords) {
      const std::uint32_t records = tableRecords();
      if (highestRecord > records) damaged("a record number past the end of the table");
      if (entryCount > records) damaged("more entries than the table has records");
    }
    if (seen.anyTwice()) damaged("a record with two entries");
    for (std::uint32_t n = 1; n < pageCount; ++n)
      if (!pages[n]) freePages.push_back(n);
  }

  // --- writing

  void touch(std::uint32_t n) { dirty.insert(n); }

  std::uint32_t allocate() {
    std::uint32_t n;
    if (!freePages.empty()) {
      n = freePages.back();
      freePages.pop_back();
    } else {
      n = static_cast<std::uint32_t>(pages.size());
      pages.emplace_back();
    }
    pages[n] = std::make_unique<Page>();
    touch(n);
    return n;
  }

  void release(std::uint32_t n) {
    pages[n].reset();
    freePages.push_back(n);
    dirty.erase(n);
  }

  void pageBytes(const Page& pg, char* p) const {
    // The page's items fill at most the capacity the open check allowed,
    // which fits the buffer.
    assert(pg.count() <= static_cast<std::size_t>(maxItems) && pg.listsAgree(k));
    std::memset(p, 0, kPageSize);
    int itemsStart = firstItemOffset(maxItems);
    std::size_t itemSize = k + 8;
    put16(p, static_cast<std::uint32_t>(pg.count()));
    for (int i = 0; i <= maxItems; ++i)
      put16(p + 2 + 2 * i, static_cast<std::uint32_t>(itemsStart + i * itemSize));
    for (std::size_t i = 0; i <= pg.count(); ++i) {
      char* slot = p + itemsStart + i * itemSize;
      put32(slot, pg.children[i] * kPageSize);
      if (i < pg.count()) {
        put32(slot + 4, pg.records[i]);
        std::memcpy(slot + 8, keyAt(pg, i), k);
      }
    }
  }

  void flush() {
    stamp = nextStamp();
    if (dirty.empty() && !headerDirty) return;
    if (readOnly) throw DbfError(path, "the index is open read-only");
    if (holding) {
      for (std::uint32_t n : dirty) pageBytes(page(n), heldPages[n].data());
      dirty.clear();
      ++version;
      headerDirty = false;
      headerHeld = true;
      return;
    }
    char buffer[kPageSize];
    for (std::uint32_t n : dirty) {
      pageBytes(page(n), buffer);
      writeAll(fd, buffer, kPageSize, static_cast<off_t>(n) * kPageSize, path);
    }
    dirty.clear();
    ++version;
    headerBytes(header, root, version, maxItems, buffer);
    writeAll(fd, buffer, kPageSize, 0, path);
    headerDirty = false;
  }

  // The held pages, each as last written, and the header last.
  void writeHeld() {
    if (!headerHeld) return;
    for (const auto& [n, bytes] : heldPages) {
      writeAll(fd, bytes.data(), kPageSize, static_cast<off_t>(n) * kPageSize, path);
    }
    heldPages.clear();
    char buffer[kPageSize];
    headerBytes(header, root, version, maxItems, buffer);
    writeAll(fd, buffer, kPageSize, 0, path);
    headerHeld = false;
  }

  // --- searching

  NtxEntry entryAt(std::uint32_t n, std::size_t i) const {
    const Page& pg = page(n);
    return NtxEntry{std::string(keyAt(pg, i), k), pg.records[i]};
  }

  // A key as the index compares it: cut or padded with blanks to the key
  // size, in `padded` when it is not that size already (a key taken from
  // the index is used as it is).
  const char* sized(std::string_view key, std::string& padded) const {
    if (key.size() == k) return key.data();
    padded.assign(key.substr(0, k));
    padded.resize(k, ' ');
    return padded.data();
  }

  NtxEntry found(std::uint32_t n, std::size_t i) const {
    lastFound = {stamp, n, i};
    return entryAt(n, i);
  }

  // The neighbour of the entry (key, record) in the same leaf, when that
  // entry is the one last found and its leaf holds the neighbour: one step
  // instead of a search from the root. `step` is +1 or -1.
  std::optional<NtxEntry> leafNeighbour(const char* key, std::uint32_t record, int step) const {
    if (lastFound.stamp != stamp) return std::nullopt;
    const Page& pg = page(lastFound.page);
    const std::size_t i = lastFound.index;
    if (!pg.leaf() || i >= pg.count() || pg.records[i] != record ||
        std::memcmp(keyAt(pg, i), key, k) != 0) {
      return std::nullopt;
    }
    if (step > 0 ? i + 1 >= pg.count() : i == 0) return std::nullopt;
    return found(lastFound.page, step > 0 ? i + 1 : i - 1);
  }

  // The first entry for which `isAtOrAfter` holds, given that it holds for
  // every entry after one for which it holds.
  template <class Pred>
  std::optional<NtxEntry> findFirst(Pred isAtOrAfter) const {
    std::optional<std::pair<std::uint32_t, std::size_t>> best;
    std::uint32_t n = root;
    while (n != 0) {
      const Page& pg = page(n);
      std::size_t lo = 0, hi = pg.count();
      while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (isAtOrAfter(keyAt(pg, mid), pg.records[mid]))
          hi = mid;
        else
          lo = mid + 1;
      }
      if (lo < pg.count()) best = {n, lo};
      n = pg.children[lo];
    }
    if (!best) return std::nullopt;
    return found(best->first, best->second);
  }

  // The last entry for which `isBefore` holds, given that it holds for every
  // entry before one for which it holds.
  template <class Pred>
  std::optional<NtxEntry> findLast(Pred isBefore) const {
    std::optional<std::pair<std::uint32_t, std::size_t>> best;
    std::uint32_t n = root;
    while (n != 0) {
      const Page& pg = page(n);
      std::size_t lo = 0, hi = pg.count();
      while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (isBefore(keyAt(pg, mid), pg.records[mid]))
          lo = mid + 1;
        else
          hi = mid;
      }
      if (lo > 0) best = {n, lo - 1};
      n = pg.children[lo];
    }
    if (!best) return std::nullopt;
    return found(best->first, best->second);
  }

  // --- insertion

  void insertItem(Page& pg, std::size_t i, const char* key, std::uint32_t record,
                  std::uint32_t rightChild) {
    pg.keys.insert(i * k, key, k);
    pg.records.insert(pg.records.begin() + static_cast<std::ptrdiff_t>(i), record);
    pg.children.insert(pg.children.begin() + static_cast<std::ptrdiff_t>(i) + 1, rightChild);
  }

  void eraseItem(Page& pg, std::size_t i, std::size_t childIndex) {
    pg.keys.erase(i * k, k);
    pg.records.erase(pg.records.begin() + static_cast<std::ptrdiff_t>(i));
    pg.children.erase(pg.children.begin() + static_cast<std::ptrdiff_t>(childIndex));
  }

  struct Split {
    std::string key;
    std::uint32_t record;
    std::uint32_t right;
  };

  std::optional<Split> insertInto(std::uint32_t n, const char* key, std::uint32_t record) {
    std::size_t i;
    {
      const Page& pg = page(n);
      std::size_t lo = 0, hi = pg.count();
      while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (compare(keyAt(pg, mid), pg.records[mid], key, record) > 0)
          hi = mid;
        else
          lo = mid + 1;
      }
      i = lo;
    }
    if (page(n).leaf()) {
      insertItem(page(n), i, key, record, 0);
    } else {
      std::optional<Split> below = insertInto(page(n).children[i], key, record);
      if (!below) return std::nullopt;
      insertItem(page(n), i, below->key.data(), below->record, below->right);
    }
    touch(n);
    Page& pg = page(n);
    assert(pg.count() <= static_cast<std::size_t>(maxItems) + 1 && pg.listsAgree(k));
    if (pg.count() <= static_cast<std::size_t>(maxItems)) return std::nullopt;

    // Full: the middle item goes up, the upper half to a new page.
    std::size_t mid = pg.count() / 2;
    std::uint32_t rightNumber = allocate();
    Page& left = page(n);
    Page& right = page(rightNumber);
    Split up{std::string(keyAt(left, mid), k), left.records[mid], rightNumber};
    right.keys.assign(left.keys, (mid + 1) * k, std::string::npos);
    right.records.assign(left.records.begin() + static_cast<std::ptrdiff_t>(mid) + 1,
                         left.records.end());
    right.children.assign(left.children.begin() + static_cast<std::ptrdiff_t>(mid) + 1,
                          left.children.end());
    left.keys.resize(mid * k);
    left.records.resize(mid);
    left.children.resize(mid + 1);
    assert(left.count() >= 1 && right.count() >= 1 && left.listsAgree(k) && right.listsAgree(k));
    return up;
  }

  // --- removal

  // Brings child `i` of page `n` back to at least the minimum item count by
  // borrowing from a neighbour or merging with one.
  void refill(std::uint32_t n, std::size_t i) {
    Page& parent = page(n);
    assert(parent.count() >= 1 && i <= parent.count() &&
           "a branch has a key, so its child has a neighbour");
    std::uint32_t childNumber = parent.children[i];
    Page& child = page(childNumber);
    if (child.count() >= minItems) return;
    touch(n);
    touch(childNumber);
    if (i > 0) {
      std::uint32_t leftNumber = parent.children[i - 1];
      Page& left = page(leftNumber);
      if (left.count() > minItems) {
        // Rotate right: the separator comes down in front, the left page's
        // last item goes up in its place.
        std::size_t last = left.count() - 1;
        child.keys.insert(0, keyAt(parent, i - 1), k);
        child.records.insert(child.records.begin(), parent.records[i - 1]);
        child.children.insert(child.children.begin(), left.children.back());
        std::memcpy(parent.keys.data() + (i - 1) * k, keyAt(left, last), k);
        parent.records[i - 1] = left.records[last];
        left.keys.resize(last * k);
        left.records.pop_back();
        left.children.pop_back();
        touch(leftNumber);
        return;
      }
    }
    if (i < parent.count()) {
      std::uint32_t rightNumber = parent.children[i + 1];
      Page& right = page(rightNumber);
      if (right.count() > minItems) {
        child.keys.append(keyAt(parent, i), k);
        child.records.push_back(parent.records[i]);
        child.children.push_back(right.children.front());
        std::memcpy(parent.keys.data() + i * k, keyAt(right, 0), k);
        parent.records[i] = right.records.front();
        eraseItem(right, 0, 0);
        touch(rightNumber);
        return;
      }
    }
    // Merge with a neighbour: left page + separator + right page.
    std::size_t sep = i > 0 ? i - 1 : i;
    std::uint32_t leftNumber = parent.children[sep];
    std::uint32_t rightNumber = parent.children[sep + 1];
    Page& left = page(leftNumber);
    Page& right = page(rightNumber);
    left.keys.append(keyAt(parent, sep), k);
    left.records.push_back(parent.records[sep]);
    left.keys.append(right.keys);
    left.records.insert(left.records.end(), right.records.begin(), right.records.end());
    left.children.insert(left.children.end(), right.children.begin(), right.children.end());
    eraseItem(parent, sep, sep + 1);
    // Merged only when the neighbour could not lend: the child's fewer than
    // minItems, the neighbour's at most minItems and the separator fit a page.
    assert(left.count() <= static_cast<std::size_t>(maxItems) && left.listsAgree(k));
    touch(leftNumber);
    release(rightNumber);
  }

  bool removeFrom(std::uint32_t n, const char* key, std::uint32_t record) {
    const Page& pg = page(n);
    std::size_t lo = 0, hi = pg.count();
    while (lo < hi) {
      std::size_t mid = (lo + hi) / 2;
      if (compare(keyAt(pg, mid), pg.records[mid], key, record) >= 0)
        hi = mid;
      else
        lo = mid + 1;
    }
    std::size_t i = lo;
    bool here = i < pg.count() && compare(keyAt(pg, i), pg.records[i], key, record) == 0;
    if (pg.leaf()) {
      if (!here) return false;
      eraseItem(page(n), i, i + 1);
      touch(n);
      return true;
    }
    if (here) {
      // Replace it by its predecessor, the last entry of the left subtree,
      // and remove that one from its leaf.
      std::uint32_t m = pg.children[i];
      while (!page(m).leaf()) m = page(m).children.back();
      const Page& leaf = page(m);
      assert(leaf.count() >= 1 && "a leaf below a branch has keys");
      std::string predKey(keyAt(leaf, leaf.count() - 1), k);
      std::uint32_t predRecord = leaf.records.back();
      Page& mutablePage = page(n);
      std::memcpy(mutablePage.keys.data() + i * k, predKey.data(), k);
      mutablePage.records[i] = predRecord;
      touch(n);
      removeFrom(mutablePage.children[i], predKey.data(), predRecord);
      refill(n, i);
      return true;
    }
    if (!removeFrom(pg.children[i], key, record)) return false;
    refill(n, i);
    return true;
  }
};

NtxFile::NtxFile(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NtxFile::~NtxFile() = default;

std::unique_ptr<NtxFile> NtxFile::open(const std::filesystem::path& file, bool readOnly,
                                       const std::function<std::uint32_t()>& tableRecords) {
  auto impl = std::make_unique<Impl>();
  impl->path = file;
  impl->readOnly = readOnly;
  impl->fd = ::open(file.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (impl->fd < 0) throw DbfError(file, "cannot open the index: " + errnoText());
  impl->load(tableRecords);
  return std::unique_ptr<NtxFile>(new NtxFile(std::move(impl)));
}

std::unique_ptr<NtxFile> NtxFile::openWritten(const std::filesystem::path& file, int fd,
                                              std::string_view bytes) {
  auto impl = std::make_unique<Impl>();
  impl->path = file;
  impl->fd = fd;
  impl->parse(bytes);
  return std::unique_ptr<NtxFile>(new NtxFile(std::move(impl)));
}

void NtxFile::replaceWith(std::string& bytes) {
  Impl& d = *impl_;
  if (d.readOnly) throw DbfError(d.path, "the index is open read-only");
  put16(bytes.data() + kVersionOffset, static_cast<std::uint16_t>(d.version + 1));
  // What waits to be written belongs to the tree being replaced.
  d.heldPages.clear();
  d.headerHeld = false;
  d.dirty.clear();
  d.headerDirty = false;
  // The pages, then the size, then the header last, as a change writes them.
  writeAll(d.fd, bytes.data() + kPageSize, bytes.size() - kPageSize, kPageSize, d.path);
  truncateTo(d.fd, bytes.size(), d.path);
  writeAll(d.fd, bytes.data(), kPageSize, 0, d.path);
  d.pages.clear();
  d.freePages.clear();
  d.entryCount = 0;
  d.parse(bytes);
  // A tree of its own: an entry found before is no longer where it was.
  d.stamp = Impl::nextStamp();
}

const std::filesystem::path& NtxFile::path() const {
  return impl_->path;
}
OpenFile NtxFile::openFile() const {
  // Whoever asks for the file reads it: it gets what is held too.
  impl_->writeHeld();
  return OpenFile{impl_->fd, impl_->path};
}

void NtxFile::holdWrites(bool hold) {
  impl_->holding = hold;
  if (!hold) impl_->writeHeld();
}

void NtxFile::reload() {
  Impl& d = *impl_;
  d.heldPages.clear();
  d.headerHeld = false;
  d.pages.clear();
  d.freePages.clear();
  d.dirty.clear();
  d.headerDirty = false;
  d.entryCount = 0;
  d.load();
  // The tree is the file's now: an entry found before is no longer where
  // it was (its leaf may be a free page of the file).
  d.stamp = Impl::nextStamp();
}

const NtxHeader& NtxFile::header() const {
  return impl_->header;
}
std::size_t NtxFile::size() const {
  return impl_->entryCount;
}
std::uint64_t NtxFile::stamp() const {
  return impl_->stamp;
}

bool NtxFile::insert(std::string_view key, std::uint32_t recordNumber) {
  Impl& d = *impl_;
  std::string padded(key.substr(0, d.k));
  padded.resize(d.k, ' ');
  if (d.header.unique && lowerBound(padded) && keyMatches(lowerBound(padded)->key, padded))
    return false;
  std::optional<Impl::Split> up = d.insertInto(d.root, padded.data(), recordNumber);
  if (up) {
    std::uint32_t oldRoot = d.root;
    std::uint32_t newRoot = d.allocate();
    Page& r = d.page(newRoot);
    r.children = {oldRoot, up->right};
    r.records = {up->record};
    r.keys = up->key;
    d.root = newRoot;
    d.headerDirty = true;
  }
  ++d.entryCount;
  d.flush();
  return true;
}

bool NtxFile::remove(std::string_view key, std::uint32_t recordNumber) {
  Impl& d = *impl_;
  std::string padded(key.substr(0, d.k));
  padded.resize(d.k, ' ');
  if (!d.removeFrom(d.root, padded.data(), recordNumber)) return false;
  Page& r = d.page(d.root);
  if (r.count() == 0 && !r.leaf()) {
    std::uint32_t oldRoot = d.root;
    d.root = r.children.front();
    d.release(oldRoot);
    d.headerDirty = true;
  }
  --d.entryCount;
  d.flush();
  return true;
}

bool NtxFile::contains(std::string_view key, std::uint32_t recordNumber) const {
  std::optional<NtxEntry> e = after(key, recordNumber == 0 ? 0 : recordNumber - 1);
  if (!e || e->recordNumber != recordNumber) return false;
  std::string padded(key.substr(0, impl_->k));
  padded.resize(impl_->k, ' ');
  return e->key == padded;
}

std::optional<NtxEntry> NtxFile::first() const {
  return impl_->findFirst([](const char*, std::uint32_t) { return true; });
}

std::optional<NtxEntry> NtxFile::last() const {
  return impl_->findLast([](const char*, std::uint32_t) { return true; });
}

std::optional<NtxEntry> NtxFile::after(std::string_view key, std::uint32_t recordNumber) const {
  const Impl& d = *impl_;
  std::string padded;
  const char* sized = d.sized(key, padded);
  if (auto next = d.leafNeighbour(sized, recordNumber, +1)) return next;
  return d.findFirst(
      [&](const char* k, std::uint32_t r) { return d.compare(k, r, sized, recordNumber) > 0; });
}

std::optional<NtxEntry> NtxFile::before(std::string_view key, std::uint32_t recordNumber) const {
  const Impl& d = *impl_;
  std::string padded;
  const char* sized = d.sized(key, padded);
  if (auto previous = d.leafNeighbour(sized, recordNumber, -1)) return previous;
  return d.findLast(
      [&](const char* k, std::uint32_t r) { return d.compare(k, r, sized, recordNumber) < 0; });
}

bool NtxFile::step(NtxEntry& entry, bool forward) const {
  const Impl& d = *impl_;
  if (entry.key.size() == d.k && d.lastFound.stamp == d.stamp) {
    const Page& pg = d.page(d.lastFound.page);
    const std::size_t i = d.lastFound.index;
    if (pg.leaf() && i < pg.count() && pg.records[i] == entry.recordNumber &&
        std::memcmp(d.keyAt(pg, i), entry.key.data(), d.k) == 0 &&
        (forward ? i + 1 < pg.count() : i > 0)) {
      const std::size_t next = forward ? i + 1 : i - 1;
      d.lastFound = {d.stamp, d.lastFound.page, next};
      entry.key.assign(d.keyAt(pg, next), d.k);
      entry.recordNumber = pg.records[next];
      return true;
    }
  }
  std::optional<NtxEntry> next =
      forward ? after(entry.key, entry.recordNumber) : before(entry.key, entry.recordNumber);
  if (!next) return false;
  entry = std::move(*next);
  return true;
}

std::optional<NtxEntry> NtxFile::lowerBound(std::string_view prefix) const {
  const Impl& d = *impl_;
  std::string_view p = prefix.substr(0, d.k);
  return d.findFirst([&](const char* k, std::uint32_t) {
    int c = std::memcmp(k, p.data(), p.size());
    return (d.header.descending ? -c : c) >= 0;
  });
}

bool NtxFile::keyMatches(std::string_view key, std::string_view prefix) const {
  std::string_view p = prefix.substr(0, impl_->k);
  return key.size() >= p.size() && key.substr(0, p.size()) == p;
}

void NtxFile::recordsInRange(std::string_view from, std::string_view through,
                             std::vector<std::uint32_t>& records) const {
  const Impl& d = *impl_;
  const std::string_view low = from.substr(0, d.k);
  const std::size_t highLength = std::min(through.size(), d.k);
  const auto sign = [&](int c) { return d.header.descending ? -c : c; };
  // The pages from the root down to the first entry, each with the item
  // that comes next in it once the child before that item is done.
  struct Place {
    std::uint32_t page;
    std::size_t item;
  };
  std::vector<Place> path;
  for (std::uint32_t n = d.root; n != 0;) {
    const Page& pg = d.page(n);
    std::size_t lo = 0;
    std::size_t hi = pg.count();
    while (lo < hi) {
      const std::size_t mid = (lo + hi) / 2;
      if (sign(std::memcmp(d.keyAt(pg, mid), low.data(), low.size())) >= 0)
        hi = mid;
      else
        lo = mid + 1;
    }
    path.push_back({n, lo});
    n = pg.children[lo];
  }
  while (!path.empty()) {
    const Place place = path.back();
    const Page& pg = d.page(place.page);
    if (place.item >= pg.count()) {
      path.pop_back();
      continue;
    }
    const auto beyond = [&](std::size_t item) {
      return sign(std::memcmp(d.keyAt(pg, item), through.data(), highLength)) > 0;
    };
    if (pg.leaf()) {
      // A leaf's entries are in order: when its last is not beyond the
      // range none is, and they are taken at once.
      std::size_t end = pg.count();
      const bool endsBeyond = beyond(end - 1);
      if (endsBeyond) {
        for (end = place.item; end < pg.count() && !beyond(end);) ++end;
      }
      records.insert(records.end(), pg.records.begin() + static_cast<std::ptrdiff_t>(place.item),
                     pg.records.begin() + static_cast<std::ptrdiff_t>(end));
      if (endsBeyond) return;
      path.pop_back();
      continue;
    }
    if (beyond(place.item)) return;
    records.push_back(pg.records[place.item]);
    path.back().item = place.item + 1;
    // The entries under the child after the item come before the next item.
    for (std::uint32_t n = pg.children[place.item + 1]; n != 0; n = d.page(n).children.front())
      path.push_back({n, 0});
  }
}

std::vector<NtxEntry> NtxFile::entries() const {
  std::vector<NtxEntry> out;
  out.reserve(impl_->entryCount);
  std::function<void(std::uint32_t)> walk = [&](std::uint32_t n) {
    const Page& pg = impl_->page(n);
    for (std::size_t i = 0; i <= pg.count(); ++i) {
      if (!pg.leaf()) walk(pg.children[i]);
      if (i < pg.count()) out.push_back(impl_->entryAt(n, i));
    }
  };
  walk(impl_->root);
  return out;
}

}  // namespace tlr::dbf
