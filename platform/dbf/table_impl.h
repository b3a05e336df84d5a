// The state behind a Table, shared by the files that implement its
// operation families (opening and records, creation, pack and zap, copies).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/dbf/file_io.h"
#include "platform/dbf/header.h"
#include "platform/dbf/locks.h"
#include "platform/dbf/memo.h"
#include "platform/dbf/table.h"
#include "platform/dbf/table_readahead.h"

namespace tlr::dbf {

struct Table::Impl {
  std::filesystem::path path;
  UniqueFd fd;
  std::unique_ptr<MemoFile> memo;
  Sharing sharing = Sharing::Exclusive;
  Access access = Access::ReadWrite;
  TableLayout layout;
  // Field positions by upper-case name, found by a name in any case
  // without making an upper-case copy of it: the application reads fields
  // by name, and every read passes here.
  struct CaseBlindHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      std::size_t hash = 14695981039346656037ull;
      for (const unsigned char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c)) *
               1099511628211ull;
      }
      return hash;
    }
  };
  struct CaseBlindEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
      if (a.size() != b.size()) return false;
      for (std::size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if ((x >= 'a' && x <= 'z' ? x - 32 : x) != (y >= 'a' && y <= 'z' ? y - 32 : y)) {
          return false;
        }
      }
      return true;
    }
  };
  std::unordered_map<std::string, int, CaseBlindHash, CaseBlindEqual> fieldByName;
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
  void load(std::uint32_t recordNumber);
  // Before the first change to a record as read: keeps its bytes on disk.
  void beginChange() {
    if (!dirty && !appended) onDisk = buffer;
    dirty = true;
  }
  // Writes the header's date and count when records were written.
  void writeUpdateStamp();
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
