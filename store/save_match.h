// Saving, editing and deleting a match: the match in the scorecard work
// tables goes into FIXTURES and INDIV, and every figure derived from the
// stored matches follows it (the control record's match summary, the team
// type's and opponent's counters, the players' totals, narratives, MVP
// points and duck records). Removal undoes exactly what a save added.
//
// Everything a save writes after the completeness question is one unit of
// a rollback journal (platform/dbf/journal.h) over the six permanent tables
// it changes: it is stored whole, or the tables are left as they were.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "kit/write_unit.h"
#include "platform/xbase/date.h"

namespace tlr::dbf {
class Journal;
}

namespace tlr::store {

// The save's journal in the data folder; present only while a save
// commits, or after a save was interrupted.
inline constexpr std::string_view kSaveJournal = kit::kUnitJournal;

// What the save shows for a match without a valid date.
inline constexpr std::string_view kUndatedMatchNotice =
    "ERROR:  The match has no valid date and cannot be saved!;Enter the date it was played on "
    "the match details form.";

// The writes of a match entry to the tables a save changes, held from the
// entry's start to its save as one unit of the save's journal: an import
// adds the players it does not find to the register (and the user may add
// an opponent) before the match is saved. The save stores them with the
// match, as one unit; an entry that ends without a save drops them, and a
// crash before the save never wrote them. One at a time.
class MatchEntryUnit {
 public:
  // Opens the unit; throws dbf::LockRefused, holding nothing, when another
  // user holds one of the tables.
  MatchEntryUnit();
  // Drops whatever no save committed: the tables are as they were.
  ~MatchEntryUnit();
  MatchEntryUnit(const MatchEntryUnit&) = delete;
  MatchEntryUnit& operator=(const MatchEntryUnit&) = delete;

  // False once a save committed the unit, or a failed save dropped it with
  // its own writes.
  bool open() const;

 private:
  std::unique_ptr<dbf::Journal> unit_;
};

// SAVEMATCHDATA. `mode` is "NEW", "IMPORT", "EDIT" or "DEL". True only when
// the match is stored (deleted, for "DEL"). False when the match's
// opponent or team type is not in the registers, or it has no date
// (nothing is written), or when the save failed and was undone (the user
// has been told why); the work tables are kept either way. With a
// MatchEntryUnit open the save writes into it and commits it; a failed
// save drops it.
bool saveMatchData(std::string_view mode);

// REMOVEOLDDETAILS ("EDIT" or "DEL"), with FIXTURES on the stored match:
// takes the stored version out of every counter and total, deletes its
// INDIV rows (and, for "DEL", its fixture record), and gives the fixture's
// record number.
std::uint32_t removeOldDetails(std::string_view mode);

// FILLCUMULATE: adds every row of the selected club sheet to its player's
// totals, each after its fielding and bowling dismissals are recounted
// (GETWICKETDETAILS, wicket_details.h).
void fillCumulate(std::uint32_t fixtureRecord);

// EMPTYCUMULATE: removes every row of the selected backup copy of a stored
// club sheet from its player's totals.
void emptyCumulate(xbase::Date matchDate, std::uint32_t fixtureRecord, double startTime);

// UPDATEGAUGE of the save: one more club row added or removed.
void advanceSaveGauge();

// At start-up, before the permanent tables open: undoes a unit of writes
// (a match save, a register change, a merge, the validation) that was
// interrupted while it wrote the tables, and tells the user which it was.
// True when there was one to undo. `controlFile` is the control table's file: while
// another run holds it, that run's save may still be going on, and nothing
// is touched.
bool undoInterruptedSave(const std::filesystem::path& controlFile);

}  // namespace tlr::store
