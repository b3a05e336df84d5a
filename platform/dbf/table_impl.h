// The state behind a Table, shared by the files that implement its
// operation families (opening and records, creation, pack and zap, copies).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/file_io.h"
#include "platform/dbf/folded_name.h"
#include "platform/dbf/header.h"
#include "platform/dbf/held_writes.h"
#include "platform/dbf/locks.h"
#include "platform/dbf/memo.h"
#include "platform/dbf/table.h"
#include "platform/dbf/table_readahead.h"

namespace tlr::dbf {

// Field numbers by name, found by a name in any (ASCII) case. The
// application reads and writes fields by name, and every such access passes
// here, so the lookup makes no copy of the name and hashes no string: a name
// is folded to upper case into 16 bytes (15 bytes of name and its length;
// a field name has at most 10) and looked up in a small open-addressed table
// of those.
class FieldNumbers {
 public:
  // The first field of a name keeps it, as a second one cannot be read by
  // name anyway.
  void add(std::string_view name, int number) {
    const std::optional<Folded> folded = FoldedName::of(name);
    if (!folded) return;
    if (2 * (count_ + 1) > slots_.size()) grow();
    if (place(*folded, number)) ++count_;
  }

  // -1 when no field has the name.
  int find(std::string_view name) const {
    if (slots_.empty()) return -1;
    const std::optional<Folded> folded = FoldedName::of(name);
    if (!folded) return -1;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = folded->hash() & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.number < 0) return -1;
      if (slot.name == *folded) return slot.number;
    }
  }

 private:
  using Folded = FoldedName;
  struct Slot {
    Folded name;
    int number = -1;  // -1: empty
  };

  bool place(const Folded& name, int number) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = name.hash() & mask;; i = (i + 1) & mask) {
      if (slots_[i].number < 0) {
        slots_[i] = {name, number};
        return true;
      }
      if (slots_[i].name == name) return false;
    }
  }

  void grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(std::max<std::size_t>(16, old.size() * 2), Slot{});
    for (const Slot& slot : old) {
      if (slot.number >= 0) place(slot.name, slot.number);
    }
  }

  std::vector<Slot> slots_;  // a power of two, at most half full
  std::size_t count_ = 0;
};

struct Table::Impl {
  std::filesystem::path path;
  UniqueFd fd;
  std::unique_ptr<MemoFile> memo;
  Sharing sharing = Sharing::Exclusive;
  Access access = Access::ReadWrite;
  TableLayout layout;
  FieldNumbers fieldByName;
  std::unique_ptr<RecordLocks> locks;
  Observer* observer = nullptr;

  // The current record: its number, its bytes with pending changes, and
  // its bytes as they are on disk (for the observer; copied only when the
  // first change is made, so that reading costs no copy).
  std::uint32_t recordNumber = 1;
  bool phantom = true;
  std::string buffer;
  std::string onDisk;
  bool dirty = false;
  bool appended = false;       // the buffer is a new record the observer has not heard of
  bool headerChanged = false;  // the header's date and count need writing

  // Records read ahead for walks in record order (table_readahead.h).
  RecordWindow window;

  // Appended records held back (Table::holdAppends): the records from
  // heldFirst on, as they are to be written; heldFirst 0 for none.
  static constexpr std::size_t kHeldAppendsBytes = 64 * 1024;
  bool holdingAppends = false;
  mutable std::uint32_t heldFirst = 0;
  mutable std::string heldRecords;

  // The table's files held back whole (Table::holdWrites).
  std::vector<std::unique_ptr<HeldFile>> writesHeld;

  std::string blankRecord() const { return std::string(layout.recordLength, ' '); }
  bool shared() const { return sharing == Sharing::Shared; }
  void requireWritable() const;
  void requireExclusive(const char* operation) const;
  // Pack and zap replace files, which a journal unit cannot hold back.
  void requireNotHeld(const char* operation) const;
  // In a shared table other processes append: the count is read again,
  // except while this table holds the file lock, under which nobody else
  // can append (the count is read when the lock is taken).
  void refreshCount();
  void readCount();
  // Whether nobody else can change the records now, so that records read
  // ahead stay true: the table is open exclusively, or this table holds the
  // file lock. A shared table's writers lock the record or the file before
  // they write, and an append takes the append lock, which the file lock
  // refuses; a process that wrote without locking would not be seen here
  // until the lock is let go. Without either, every record is read afresh
  // from the file, as another process may have changed it since.
  bool recordsStable() const { return !shared() || locks->holdsFile(); }
  void positionOnPhantom();
  // Reads a record into the buffer: from the blocks read ahead when they
  // may be used and `readAhead` allows, else from the file alone.
  void load(std::uint32_t recordNumber, bool readAhead = true);
  // Before the first change to a record as read: keeps its bytes on disk.
  void beginChange() {
    if (!dirty && !appended) onDisk = buffer;
    dirty = true;
  }
  // Writes the header's date and count when records were written.
  void writeUpdateStamp();
  // Takes the current record into the records held back, when it can be
  // held: the table holds its appends, and it is the last record, appended
  // after them or one of them. False when it must be written now.
  bool holdRecord();
  // Writes the records held back, if any, with the end-of-file byte after
  // them: before anything else reads or writes the file.
  void writeHeldAppends() const;
  // Ends Table::holdWrites: writes what the files held, if anything.
  void writeHeldFiles();
  const FieldDef& field(int index) const { return layout.fields[static_cast<std::size_t>(index)]; }
  std::string_view fieldBytes(std::string_view record, int index) const {
    return record.substr(static_cast<std::size_t>(layout.offsets[static_cast<std::size_t>(index)]),
                         static_cast<std::size_t>(field(index).width));
  }
  Value decode(std::string_view record, int index) const;
};

// The memo file that goes with a table file: the same name with ".DBT"
// (".dbt" when the table's extension is in small letters).
std::filesystem::path memoPathFor(const std::filesystem::path& tablePath);

}  // namespace tlr::dbf
