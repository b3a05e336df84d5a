// A rollback journal over a set of open tables: the writes of one unit of
// work reach the files all together or not at all, across a failure of any
// write and across a crash of the process or the machine.
//
//   dbf::Journal unit("TLRSAVE.JNL", {fixtures, indiv, players});
//   ... change the tables through their work areas ...
//   unit.commit();  // a throw before it: the destructor rolls back
//
// While the unit is open the areas' files (tables, memo files, indexes) are
// locked and their writes are held in memory (held_writes.h); everything
// that reads them sees the held writes. The commit then
//   1. writes every pending record and header into the held pages,
//   2. writes the journal: the old contents of every page about to change
//      and each file's old size, and syncs it (and its folder),
//   3. writes the held pages into the files and syncs them,
//   4. removes the journal and syncs the folder.
// A failure in 1 or 2 leaves the files untouched; in 3 the journal's old
// contents are written back at once. Either way the areas are read afresh
// from their files and the error is thrown again, so the caller sees the
// tables exactly as they were before the unit. A crash in 3 leaves the
// journal behind; undoJournal() at the next start writes the old contents
// back before any table is opened.
//
// The journal file, one writer, in little-endian byte order:
//
//   header   "TLRJNL01" (8 bytes)
//   record   type (1) | payload length (4) | CRC-32 of type and payload (4)
//            | payload
//   'F'  a file of the unit: file number (2) | old size (8) | its name in the
//        journal's folder (the rest): a bare .DBF, .DBT or .NTX name
//   'P'  old contents: file number (2) | offset (8) | the bytes (the rest)
//   'E'  the end: how many records come before it (4)
//
// Recovery: a journal that reads through to a valid end record was complete
// and synced before any file changed, so every 'P' is written back, every
// file is cut to its old size and synced, and the journal is removed. A
// journal without a valid end was cut short while it was being written,
// before any file changed: it is removed and nothing else is done. A
// journal naming any other file (a path, a "..", another kind of file) was
// not written by a unit: it is refused whole, kept, and nothing is written.
// So is a journal that is itself a link, or one whose file is a link (which
// could lead anywhere) or anything else but a regular file.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "platform/dbf/table.h"

namespace tlr::dbf {

class WorkArea;

// Thrown by Journal::commit() when the unit's files could be neither
// finished nor put back as they were: the journal stays on disk and
// undoJournal() at the next start puts the files back. Until then nothing
// may use them: the caller ends the program.
class JournalLeftBehind : public DbfError {
 public:
  using DbfError::DbfError;
};

class Journal {
 public:
  // Opens a unit over the areas: takes each table's file lock (LockRefused,
  // with nothing held, when one is refused) and holds their writes from
  // here on. The areas must stay open until the unit ends, and their files
  // must lie in the journal's folder (DbfError, with nothing held,
  // otherwise).
  Journal(std::filesystem::path journalFile, const std::vector<WorkArea*>& areas);
  // Rolls back a unit that was not committed.
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // Makes the unit's changes durable, or throws with every file as it was
  // before the unit (see above); JournalLeftBehind when the files could not
  // be put back and wait for undoJournal(). The unit is over either way.
  void commit();
  // Drops the unit's changes; the areas are read afresh from their files.
  void rollback();
  bool open() const { return open_; }

 private:
  struct Held;
  void endHolding();
  void reloadAreas();
  void unlockAreas();

  std::filesystem::path journalFile_;
  std::vector<WorkArea*> areas_;
  std::vector<std::unique_ptr<Held>> held_;
  bool open_ = false;
};

enum class JournalRecovery { NoJournal, Undone, Discarded, InUse };

// Undoes what a journal left by an interrupted commit describes; call it
// before the journal's tables are opened. Throws DbfError naming the file
// when a table cannot be restored, or naming the journal and the name when
// it names a file no unit journals or one recovery may not write (the
// journal is kept either way).
JournalRecovery undoJournal(const std::filesystem::path& journalFile);

// The same, but only while no other open of `guardFile` (a table every
// program using the tables keeps open, exclusively or shared) exists, and
// holding it exclusively meanwhile: a journal of a commit still going on in
// another process is never touched (InUse). The guard's contents are not
// read, so it may itself be half written.
JournalRecovery undoJournalWhenAlone(const std::filesystem::path& journalFile,
                                     const std::filesystem::path& guardFile);

}  // namespace tlr::dbf
