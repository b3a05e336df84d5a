// The work tables of the two squad analyses, in one place for the analyses
// that fill them and for the lists and reports that read them.
//
// Player selection:
// - AVE in its selection layout ("ave.dbf"), one row per player: names,
//   date of birth, junior flag ("T"/"F") and age group ("ADU" or "U" and
//   two characters of age), appearances in TOTAL and per chosen team type
//   in TT1 to TT8; orders 1 code, 2 most appearances first, 3 name,
//   4 juniors apart ("F" before "T") then name; INDIV related to it by code;
// - AGE ("age.dbf", order "age1.ntx" on age group and column): the players
//   used per age group, TEAM 0 for all chosen team types together, else the
//   chosen team type's column number.
//
// Player retention:
// - AVE in its retention layout, one row per player with his appearances
//   (Y1PLD to Y6PLD) and junior flag (Y1JNR to Y6JNR) in the baseline
//   season (1) and the five analysed ones; orders 1 code, 2 name, both for
//   real players only; INDIV related to it by code;
// - TEAMRECS in its retention layout ("teamrecs.dbf" and its memo file, no
//   order): the ten category rows, kRetentionRows, with a count (YEAR1 to
//   YEAR5) and the names counted (MEMO1 to MEMO5) per analysed season.
//
//   if (!analysis::createSelectionTables()) return false;
//   workspace().find("AVE")->setOrder(analysis::kSelectionNameOrder);
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/dbf/workarea.h"

namespace tlr::analysis {

inline constexpr std::string_view kSquadFile = "ave.dbf";
inline constexpr std::string_view kAgeFile = "age.dbf";
inline constexpr std::string_view kRetentionRowsFile = "teamrecs.dbf";

// The most team-type columns of a selection.
inline constexpr int kSelectionColumns = 8;

// The orders of AVE in its selection layout.
inline constexpr int kSelectionCodeOrder = 1;
inline constexpr int kSelectionTotalOrder = 2;
inline constexpr int kSelectionNameOrder = 3;
inline constexpr int kSelectionJuniorOrder = 4;

// The orders of AVE in its retention layout.
inline constexpr int kRetentionCodeOrder = 1;
inline constexpr int kRetentionNameOrder = 2;

// The seasons of a retention: the baseline and the five analysed.
inline constexpr int kRetentionSeasons = 6;

// The category rows of TEAMRECS in their order (record 1 to 10).
inline constexpr std::array<std::string_view, 10> kRetentionRows = {
    "SENIOR SELECTIONS", "JUNIOR SELECTIONS", "SENIOR PLAYERS", "JUNIOR PLAYERS",
    "RETURNING PLAYERS", "JUNIOR TO SENIOR",  "NEW SENIORS",    "NEW JUNIORS",
    "LOST SENIORS",      "LOST JUNIORS"};

std::vector<dbf::FieldDef> selectionStructure();
std::vector<dbf::IndexDef> selectionIndexes();
std::vector<dbf::FieldDef> ageStructure();
dbf::IndexDef ageIndex();

std::vector<dbf::FieldDef> retentionStructure();
std::vector<dbf::IndexDef> retentionIndexes();
std::vector<dbf::FieldDef> retentionRowsStructure();

// AVE (selection layout) and AGE, or AVE (retention layout) and TEAMRECS
// (retention rows), opened exclusively: emptied when a repeated request
// finds them open in these layouts, else made afresh with their orders and
// INDIV's relation to AVE. False when one could not be set up (what went
// wrong has been told).
bool createSelectionTables();
bool createRetentionTables();

}  // namespace tlr::analysis
