// The state behind a Table, shared by the files that implement its
// operation families (opening and records, creation, pack and zap, copies).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/dbf/file_io.h"
#include "platform/dbf/header.h"
#include "platform/dbf/locks.h"
#include "platform/dbf/memo.h"
#include "platform/dbf/table.h"

namespace tlr::dbf {

struct Table::Impl {
  std::filesystem::path path;
  UniqueFd fd;
  std::unique_ptr<MemoFile> memo;
  Sharing sharing = Sharing::Exclusive;
  Access access = Access::ReadWrite;
  TableLayout layout;
  std::unordered_map<std::string, int> fieldByName;  // upper-case names
  std::unique_ptr<RecordLocks> locks;
  Observer* observer = nullptr;

  // The current record: its number, its bytes with pending changes, and
  // its bytes as they are on disk (for the observer).
  std::uint32_t recordNumber = 1;
  bool phantom = true;
  std::string buffer;
  std::string onDisk;
  bool dirty = false;
  bool appended = false;       // the buffer is a new record the observer has not heard of
  bool headerChanged = false;  // the header's date and count need writing

  std::string blankRecord() const { return std::string(layout.recordLength, ' '); }
  bool shared() const { return sharing == Sharing::Shared; }
  void requireWritable() const;
  void requireExclusive(const char* operation) const;
  // In a shared table other processes append: the count is read again.
  void refreshCount();
  void positionOnPhantom();
  void load(std::uint32_t recordNumber);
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
