// Fuzzes the index file: the checks at open, then insertion, removal and
// walks over whatever opened. Every input must either be refused with a
// DbfError or open as a tree that acts as the sorted list of its entries:
// each insertion, removal, step and search gives what that list gives, and
// the file read again afterwards holds the same entries. Nothing may crash,
// hang or step outside memory.
//
// The first input byte picks where the file comes from: patches to an index
// the engine built (bit 0 set; bit 1 picks a tree three pages deep, or one
// of short unique descending keys), else raw bytes; and with bit 3, a
// table's record count the entries must not pass. The bytes after the
// file are operations, two bytes each.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/ntx.h"
#include "platform/dbf/table.h"
#include "tests/fuzz/fuzz_files.h"

namespace {

using namespace tlr::dbf;

void check(bool promise) {
  if (!promise) std::abort();
}

struct Files {
  std::filesystem::path dir;
  std::string deepTree;     // 100-byte keys, three levels of pages
  std::string uniqueShort;  // 6-byte unique descending keys, two levels
};

std::string built(const std::filesystem::path& file, int keySize, bool unique, bool descending,
                  int entries) {
  NtxHeader h;
  h.keyText = "teamname";
  h.conditionText = descending ? "code > 0" : "";
  h.keySize = keySize;
  h.unique = unique;
  h.descending = descending;
  NtxBuilder b(h);
  for (int i = 1; i <= entries; ++i) {
    std::string key = std::to_string(1000 + (i * 37) % entries);
    key.resize(static_cast<std::size_t>(keySize), ' ');
    b.add(key, static_cast<std::uint32_t>(i));
  }
  b.write(file, false);
  std::string bytes = tlr::fuzz::slurp(file);
  std::error_code ec;
  std::filesystem::remove(file, ec);
  return bytes;
}

const Files& files() {
  static const Files f = [] {
    Files made;
    made.dir = tlr::fuzz::scratchFolder("tlr-fuzz-ntx-");  // every run writes a file
    made.deepTree = built(made.dir / "DEEP.NTX", 100, false, false, 120);
    made.uniqueShort = built(made.dir / "SHORT.NTX", 6, true, true, 150);
    return made;
  }();
  return f;
}

// The index's entries in its order, as a sorted list keeps them.
struct Order {
  std::size_t k;
  bool descending;
  int keys(const std::string& a, const std::string& b, std::size_t length) const {
    const int c = std::memcmp(a.data(), b.data(), std::min({length, a.size(), b.size()}));
    return descending ? -c : c;
  }
  bool operator()(const NtxEntry& a, const NtxEntry& b) const {
    const int c = keys(a.key, b.key, k);
    return c != 0 ? c < 0 : a.recordNumber < b.recordNumber;
  }
};
using Model = std::multiset<NtxEntry, Order>;

class Run {
 public:
  Run(std::unique_ptr<NtxFile> file, const std::filesystem::path& path)
      : file_(std::move(file)),
        path_(path),
        k_(static_cast<std::size_t>(file_->header().keySize)),
        model_(Order{k_, file_->header().descending}) {
    for (const NtxEntry& e : file_->entries()) model_.insert(e);
    check(file_->size() == model_.size());
  }

  void operate(std::uint8_t a, std::uint8_t b) {
    switch (a % 8) {
      case 0:
      case 1:
        insert(a, b);
        break;
      case 2:
      case 3:
        removePresent(b);
        break;
      case 4:
        removeAny(a, b);
        break;
      case 5:
        walk(a, b);
        break;
      case 6:
        search(a, b);
        break;
      default:
        holdOrReload(a);
        break;
    }
    check(file_->size() == model_.size());
  }

  // The tree holds the list, and so does the file once its writes are out.
  void finish() {
    checkEntries();
    file_->holdWrites(false);
    file_.reset();
    auto again = NtxFile::open(path_, true);
    std::vector<NtxEntry> read = again->entries();
    check(std::equal(read.begin(), read.end(), model_.begin(), model_.end()));
  }

 private:
  // A key made from one byte (outside the built files' keys), or the key
  // of an entry there.
  std::string keyFor(std::uint8_t a, std::uint8_t b) const {
    if ((a & 0x80) && !model_.empty()) return entryAt(b).key;
    std::string key(k_, ' ');
    key[0] = static_cast<char>('A' + b % 26);
    if (k_ > 1) key[1] = static_cast<char>('a' + b / 26);
    return key;
  }
  static std::uint32_t recordFor(std::uint8_t a) { return 1u + ((a >> 3) & 0x0Fu); }
  const NtxEntry& entryAt(std::uint8_t b) const {
    return *std::next(model_.begin(), static_cast<std::ptrdiff_t>(b % model_.size()));
  }
  bool hasKey(const std::string& key) const {
    auto it = model_.lower_bound(NtxEntry{key, 0});
    return it != model_.end() && it->key == key;
  }

  // A record has one key: one the index files already (under any key; the
  // file read again would be damaged) gives way to a record after the last.
  void insert(std::uint8_t a, std::uint8_t b) {
    const std::string key = keyFor(a, b);
    std::uint32_t record = recordFor(a);
    std::uint32_t highest = 0;
    bool filed = false;
    for (const NtxEntry& e : model_) {
      highest = std::max(highest, e.recordNumber);
      filed = filed || e.recordNumber == record;
    }
    if (filed) {
      if (highest == UINT32_MAX) return;
      record = highest + 1;
    }
    const bool added = !(file_->header().unique && hasKey(key));
    check(file_->insert(key, record) == added);
    if (added) model_.insert(NtxEntry{key, record});
  }

  void removePresent(std::uint8_t b) {
    if (model_.empty()) return;
    const NtxEntry e = entryAt(b);
    check(file_->remove(e.key, e.recordNumber));
    model_.erase(model_.find(e));
  }

  void removeAny(std::uint8_t a, std::uint8_t b) {
    const NtxEntry e{keyFor(a, b), recordFor(a)};
    auto it = model_.find(e);
    check(file_->remove(e.key, e.recordNumber) == (it != model_.end()));
    if (it != model_.end()) model_.erase(it);
  }

  // Steps from the kept entry (its place, whether or not still there), or
  // from an end, as far as `b` says.
  void walk(std::uint8_t a, std::uint8_t b) {
    const bool forward = (a & 0x80) == 0;
    if (!cursor_) {
      cursor_ = forward ? file_->first() : file_->last();
      check(cursor_.has_value() == !model_.empty());
      if (!cursor_) return;
      check(*cursor_ == (forward ? *model_.begin() : *model_.rbegin()));
    }
    for (int i = 0; i < b % 16; ++i) {
      std::optional<NtxEntry> expected;
      if (forward) {
        auto it = model_.upper_bound(*cursor_);
        if (it != model_.end()) expected = *it;
      } else {
        auto it = model_.lower_bound(*cursor_);
        if (it != model_.begin()) expected = *std::prev(it);
      }
      NtxEntry next = *cursor_;
      const bool stepped = file_->step(next, forward);
      check(stepped == expected.has_value());
      if (!stepped) return;
      check(next == *expected);
      cursor_ = next;
    }
  }

  // A prefix search and the records of a range from it, and a lookup.
  void search(std::uint8_t a, std::uint8_t b) {
    const std::string key = keyFor(a, b);
    const Order& order = model_.key_comp();
    const std::string from = key.substr(0, 1 + b % k_);
    auto low = std::find_if(model_.begin(), model_.end(), [&](const NtxEntry& e) {
      return order.keys(e.key, from, from.size()) >= 0;
    });
    std::optional<NtxEntry> found = file_->lowerBound(from);
    check(found.has_value() == (low != model_.end()));
    if (found) check(*found == *low);
    const std::string through = key.substr(0, 1 + a % k_);
    std::vector<std::uint32_t> expected;
    for (auto it = low; it != model_.end() && order.keys(it->key, through, through.size()) <= 0;
         ++it)
      expected.push_back(it->recordNumber);
    std::vector<std::uint32_t> records;
    file_->recordsInRange(from, through, records);
    check(records == expected);
    const NtxEntry probe{key, recordFor(a)};
    check(file_->contains(probe.key, probe.recordNumber) == (model_.count(probe) > 0));
  }

  // Held writes reach the file when the hold ends; a reload reads the file
  // afresh, dropping what is held (as a rolled-back journal unit does); the
  // entries built afresh over the open file leave the same list.
  void holdOrReload(std::uint8_t a) {
    if (a & 0x40) {
      rebuildOver();
      return;
    }
    if ((a & 0x80) == 0) {
      holding_ = !holding_;
      file_->holdWrites(holding_);
      return;
    }
    file_->reload();
    if (!holding_) checkEntries();
    model_.clear();
    for (const NtxEntry& e : file_->entries()) model_.insert(e);
  }

  void rebuildOver() {
    NtxBuilder builder(file_->header());
    for (const NtxEntry& e : model_) builder.add(e.key, e.recordNumber);
    try {
      builder.writeOver(*file_);
    } catch (const DbfError&) {
      // A header no new file may have (a key or text too long) is refused
      // before anything is written.
      checkEntries();
      return;
    }
    // A unique index is built with the first record of each key only.
    if (file_->header().unique) {
      for (auto it = model_.begin(); it != model_.end();) {
        const auto next = std::next(it);
        if (next != model_.end() && next->key == it->key)
          model_.erase(next);
        else
          it = next;
      }
    }
    checkEntries();
  }

  void checkEntries() const {
    std::vector<NtxEntry> now = file_->entries();
    check(std::equal(now.begin(), now.end(), model_.begin(), model_.end()));
  }

  std::unique_ptr<NtxFile> file_;
  std::filesystem::path path_;
  std::size_t k_;
  Model model_;
  std::optional<NtxEntry> cursor_;
  bool holding_ = false;
};

// Patches are (offset low, offset high, byte); with bit 2 of the first
// byte, a patch past the end cuts or grows the file to whole pages.
std::string_view patched(std::string& file, std::uint8_t mode, std::string_view input) {
  if (input.empty()) return input;
  const std::size_t patches = static_cast<std::uint8_t>(input[0]);
  input.remove_prefix(1);
  for (std::size_t i = 0; i < patches && input.size() >= 3; ++i, input.remove_prefix(3)) {
    const std::size_t offset = static_cast<std::uint8_t>(input[0]) |
                               (std::size_t(static_cast<std::uint8_t>(input[1])) << 8);
    if (offset < file.size())
      file[offset] = input[2];
    else if (mode & 4)
      file.resize(offset % (file.size() + 2 * NtxFile::kPageSize) / NtxFile::kPageSize *
                  NtxFile::kPageSize);
  }
  return input;
}

// Raw bytes: a two-byte length, then the file.
std::string_view raw(std::string& file, std::string_view input) {
  if (input.size() < 2) return {};
  const std::size_t length =
      static_cast<std::uint8_t>(input[0]) | (std::size_t(static_cast<std::uint8_t>(input[1])) << 8);
  input.remove_prefix(2);
  file.assign(input.substr(0, length));
  return input.substr(std::min(length, input.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Files& f = files();
  if (size < 1) return 0;
  const std::uint8_t mode = data[0];
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string file;
  if (mode & 1) {
    file = (mode & 2) ? f.deepTree : f.uniqueShort;
    input = patched(file, mode, input);
  } else {
    input = raw(file, input);
  }
  const auto path = f.dir / "FUZZ.NTX";
  tlr::fuzz::spill(path, file);
  // With bit 3, opened for a table of so many records: an entry past them,
  // or more entries than them, is damage.
  std::optional<std::uint32_t> tableRecords;
  if (mode & 8) tableRecords = 10u * (mode >> 4);
  std::function<std::uint32_t()> countRecords;
  if (tableRecords) countRecords = [&] { return *tableRecords; };
  std::unique_ptr<NtxFile> opened;
  try {
    opened = NtxFile::open(path, false, countRecords);
  } catch (const DbfError&) {
    // refused as damaged
  }
  if (opened) {
    // No record is named twice, whatever the numbers.
    std::vector<std::uint32_t> records;
    for (const NtxEntry& e : opened->entries()) records.push_back(e.recordNumber);
    std::sort(records.begin(), records.end());
    check(std::adjacent_find(records.begin(), records.end()) == records.end());
  }
  if (opened && tableRecords) {
    const std::vector<NtxEntry> entries = opened->entries();
    check(entries.size() <= *tableRecords);
    for (const NtxEntry& e : entries) check(e.recordNumber <= *tableRecords);
  }
  // Whatever opened takes every operation; an error from one (the file is
  // in memory and cannot fail to write) escapes as a finding.
  if (opened) {
    Run run(std::move(opened), path);
    for (; input.size() >= 2; input.remove_prefix(2))
      run.operate(static_cast<std::uint8_t>(input[0]), static_cast<std::uint8_t>(input[1]));
    run.finish();
  }
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return 0;
}
