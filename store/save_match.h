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
#include <string_view>

#include "kit/write_unit.h"
#include "platform/xbase/date.h"

namespace tlr::store {

// The save's journal in the data folder; present only while a save
// commits, or after a save was interrupted.
inline constexpr std::string_view kSaveJournal = kit::kUnitJournal;

// SAVEMATCHDATA. `mode` is "NEW", "IMPORT", "EDIT" or "DEL". True only when
// the match is stored (deleted, for "DEL"). False when the match's
// opponent or team type is not in the registers (nothing is written), or
// when the save failed and was undone (the user has been told why); the
// work tables are kept either way.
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

// At start-up, before the permanent tables open: undoes a save that was
// interrupted while it wrote the tables, and tells the user. True when
// there was one to undo. `controlFile` is the control table's file: while
// another run holds it, that run's save may still be going on, and nothing
// is touched.
bool undoInterruptedSave(const std::filesystem::path& controlFile);

}  // namespace tlr::store
