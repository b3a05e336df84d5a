// One dBase III table (.DBF) with its memo file (.DBT), open in this process.
//
// The table is the storage layer only: record numbers, fields, the deleted
// flag, memos, locks. Orders, filters and relations live in the work area
// (workarea.h) that wraps a table.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/file_io.h"
#include "platform/xbase/expr.h"
#include "platform/xbase/value.h"

namespace tlr::dbf {

using xbase::Value;

// A field as declared in the header: type 'C', 'N', 'D', 'L' or 'M'.
struct FieldDef {
  std::string name;  // upper case, at most 10 characters
  char type = 'C';
  int width = 1;     // D is always 8, L 1, M 10
  int decimals = 0;  // N only

  bool operator==(const FieldDef&) const = default;
};

// A damaged or unreadable table, memo or index file; the message names the file.
class DbfError : public std::runtime_error {
 public:
  DbfError(const std::filesystem::path& file, const std::string& reason);
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path file_;
};

// A file whose contents contradict themselves, found while it was read (a
// memo pointer past the end of its memo file). The read changed nothing,
// so what asked for it can be given up and the program can go on.
class DamagedFile : public DbfError {
 public:
  using DbfError::DbfError;
};

// A lock another process holds kept an operation from running (appending
// to a shared table while another process holds the file lock).
class LockRefused : public DbfError {
 public:
  using DbfError::DbfError;
};

enum class Sharing { Shared, Exclusive };
enum class Access { ReadWrite, ReadOnly };

// Why an open did not give a table. Sharing refusals are ordinary outcomes
// that the caller reports (the kit turns them into its "Try again"/"Abort"
// box); damaged files carry their message.
enum class OpenStatus { Opened, NotFound, RefusedExclusive, RefusedShared, Damaged, OsError };

class Table;

struct OpenOutcome {
  std::unique_ptr<Table> table;  // set only when status == Opened
  OpenStatus status = OpenStatus::OsError;
  std::string message;  // for every status but Opened: what went wrong, naming the file
};

class Table : public xbase::FieldSource {
 public:
  ~Table() override;
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // Creates (or replaces) a table and, when it has memo fields, its .DBT.
  // The file is written with the name as given; an existing file of the same
  // name in another case is replaced.
  static void create(const std::filesystem::path& path, const std::vector<FieldDef>& fields);

  // Opens a table. `path` is matched case-insensitively in its folder
  // ("indiv.dbf" finds "INDIV.DBF"). Exclusive refuses while any other
  // process holds the table; shared refuses while one holds it exclusively.
  static OpenOutcome open(const std::filesystem::path& path, Sharing sharing,
                          Access access = Access::ReadWrite);

  const std::filesystem::path& path() const;
  const std::vector<FieldDef>& fields() const;
  // Where field `index` (a valid number) starts in a record's raw bytes:
  // the deleted flag is byte 0.
  std::size_t fieldOffset(int index) const;
  bool isExclusive() const;
  bool isReadOnly() const;

  // Records, deleted ones included, numbered from 1.
  std::uint32_t recordCount() const;
  // Positions on a record; 0 or a number past the last positions on the
  // empty row after the last record, whose fields read blank or zero.
  //
  // Stepping to the next or previous record reads a window of records
  // ahead in one read, so that walks in record order (index builds, natural
  // order skips) cost one system call per window, not per record; a small
  // table (table_readahead.h) is kept whole as its records are read, in
  // whatever order. What is read ahead is used only while nobody else can
  // change the records: with the table open exclusively, or while this
  // table holds the file lock. A shared table without the file lock reads
  // every record afresh, since another process may have changed it. This
  // table's own writes are copied into what is held; appending to a
  // shared table, pack, zap and unlockAll() empty it.
  void goTo(std::uint32_t recordNumber);
  std::uint32_t recordNumber() const override;
  bool atPhantom() const;  // on the empty row after the last record
  bool isDeleted() const override;

  // Field access; names case-insensitive. Reads on the empty row give the
  // field's blank value. Writes pad or cut texts to the field width and round
  // numbers to its decimals (asterisks are never stored: an overflowing
  // number is stored as the largest that fits, sign kept).
  int fieldIndex(std::string_view name) const override;
  Value fieldValue(int index) const override;
  bool appendFieldText(int index, std::string& out) const override;
  Value get(std::string_view name) const;
  void set(int index, const Value& value);
  void set(std::string_view name, const Value& value);
  // A field's value as a number, as fieldValue(index).asNumber() gives it,
  // and a number stored in a field, as set(index, Value::number(value))
  // stores it, without making a Value: walks that add up figures read and
  // write numbers by the million.
  double number(int index) const;
  void setNumber(int index, double value);

  // The current record's raw bytes (deleted flag first), as stored.
  std::string_view rawRecord() const;
  // The raw bytes of record `number` as going to it would read them, the
  // table staying where it stands (a pending change to its record is
  // written first, as a move writes it): for a walk that reads records it
  // need not stand on. Empty for 0 or a number past the last. The bytes
  // hold until the table is next used.
  std::string_view recordBytes(std::uint32_t number);
  // A field's value in a record given as raw bytes (see RecordView); nil
  // for a field number out of range or bytes shorter than a record.
  Value fieldValueIn(std::string_view recordBytes, int index) const;

  // Appends a blank record and positions on it. In a shared table the new
  // record is locked for this table; while another process holds the file
  // lock the append is refused with LockRefused.
  void appendBlank();
  void deleteRecord();
  void recall();
  // Removes deleted records (and compacts the memo file); renumbers records.
  // Pack and zap need the table open exclusively (DbfError otherwise).
  void pack();
  // Removes every record.
  void zap();
  // Writes every pending change and the header to disk.
  void commit();
  // Writes them to the file as commit() does, without waiting for the disk
  // to hold them: for a work table, which nothing needs back after a crash.
  void flush();
  // Holds back the memo file's header while many memos are appended (see
  // MemoFile::holdHeader); commit, flush, close and the end of the hold
  // write it. For a work table: a crash meanwhile leaves the header behind
  // the memos.
  void holdMemoHeader(bool hold);
  // Holds back the records appended to an exclusive table, to be written
  // together: a work table filled row by row. They are written, with the
  // end-of-file byte, before the file is read or written anywhere else, and
  // by commit, flush, close and the end of the hold. A table opened shared
  // or held by a journal unit writes each record at once as ever.
  void holdAppends(bool hold);
  // Holds back every write to the table's own files (its records, header
  // and memos; not its indexes) in memory, for a work table filled and read
  // again and again by one walk, which nothing needs back after a crash.
  // Reads see the writes held. Commit and flush write nothing meanwhile;
  // the end of the hold writes each run of changed bytes at once, and a
  // failure is heard there. Close, pack, zap and a journal unit taking the
  // table end the hold first. A table opened shared, read-only or already
  // held by a journal unit writes as ever.
  void holdWrites(bool hold);

  // Locks between processes. A lock held by another process is refused
  // (false), never waited on. Released on unlock and on close. While a
  // shared table holds the file lock nobody else can append, so its record
  // count is read when the lock is taken and not again until it is let go.
  bool lockRecord(std::uint32_t recordNumber);
  void unlockRecord(std::uint32_t recordNumber);
  bool lockFile();
  void unlockAll();
  bool isRecordLocked(std::uint32_t recordNumber) const;
  bool holdsFileLock() const;
  bool holdsAnyLock() const;  // the file lock or a record's

  // Changes are made in a record buffer and written when the table moves to
  // another record, appends, commits, closes, or when flushRecord() is
  // called. The observer (the work area, which keeps the indexes current)
  // hears of every written record and of pack and zap.
  struct Observer {
    virtual ~Observer() = default;
    // `before` holds the record's bytes as they were on disk; it is empty
    // when the record was appended.
    virtual void recordWritten(Table& table, std::uint32_t recordNumber,
                               std::string_view before) = 0;
    virtual void tableRebuilt(Table& table) = 0;  // after pack or zap
  };
  // A table destroyed with a pending change writes it and tells the
  // observer, so an observer that goes first calls flushRecord() or
  // setObserver(nullptr) before it does.
  void setObserver(Observer* observer);
  void flushRecord();
  // Whether the record it stands on was appended and is not written yet:
  // the observer hears of it, and the indexes file it, only then.
  bool appendPending() const;

  // The table file and its memo file, for a journal unit (journal.h).
  std::vector<OpenFile> openFiles() const;
  // Reads the record count and the current record afresh from the file,
  // dropping changes not yet written: a journal unit was rolled back under
  // the table. Stays on the same record number (the empty row when that
  // record is gone).
  void reload();

  // Creates `path` with this table's fields followed by `extra`.
  void createWithStructure(const std::filesystem::path& path,
                           const std::vector<FieldDef>& extra = {}) const;

 private:
  friend void copyRecordByPosition(const Table& from, Table& to);
  struct Impl;
  explicit Table(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// The fields of a record given as raw bytes (as rawRecord() returns them),
// so that a key can be evaluated over a record as it was before a change.
class RecordView : public xbase::FieldSource {
 public:
  // A record of the table finds its fields where the table does, so it
  // shares the table's layout id: compiled keys and conditions keep the
  // field positions they found for either.
  RecordView(const Table& table, std::string_view bytes)
      : FieldSource(table), table_(table), bytes_(bytes) {}
  int fieldIndex(std::string_view name) const override;
  Value fieldValue(int index) const override;
  bool isDeleted() const override;

 private:
  const Table& table_;
  std::string_view bytes_;
};

// Copies the current record of `from` into the current record of `to`, field
// by field by position (the n-th field into the n-th field, as far as both
// have fields), converting between field types where the xBase copy does.
void copyRecordByPosition(const Table& from, Table& to);

// Appends every record of `from` that is not deleted to `to`, each field
// into the field of the same name (letters' case ignored); fields only one
// side has are left out or start blank. Memo texts are copied into `to`'s
// memo file. Returns the number of records appended.
std::uint32_t appendByFieldName(Table& from, Table& to);

// Appends one record per line of a comma-delimited text with double-quoted
// texts. Numbers are read into their field's width and decimals, texts cut to
// their width, a short line leaves the remaining fields blank. A malformed
// line throws DbfError naming the file and the line number.
void appendFromDelimited(Table& table, const std::filesystem::path& textFile);

}  // namespace tlr::dbf
