// The scorecard work tables: the one-record match table MATCH (the layout
// of FIXTURES) and the four team sheets CLUB1, OPPS1, CLUB2, OPPS2 (the
// layout of INDIV plus a rank position, the import name and a duplicate-name
// flag). A match is only ever typed, imported, edited, viewed or deleted in
// these tables; saving copies them into the permanent ones.
//
// The tables have fixed names in the working folder and are held
// exclusively, so only one match can be in work per data folder. Their
// indexes are built anew at every opening and never reused.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/table.h"

namespace tlr::entry {

// Aliases, each equal to its table's name in capitals.
inline constexpr std::string_view kMatchAlias = "MATCH";
inline constexpr std::string_view kClub1 = "CLUB1";
inline constexpr std::string_view kOpps1 = "OPPS1";
inline constexpr std::string_view kClub2 = "CLUB2";
inline constexpr std::string_view kOpps2 = "OPPS2";

// The order numbers every screen selects a sheet by. Club sheets have all
// five, opposition sheets the first three.
enum SheetOrder : int {
  kOrderCard = 1,     // "batorder": every row, the extras rows last
  kOrderBowlers = 2,  // "bowlorder" for bowlorder > 0
  kOrderBatters = 3,  // "batorder" for batorder < 90: players only
  kOrderMvp = 4,      // club players by MVP points, highest first
  kOrderMvpPc = 5,    // club players by the second point method, highest first
};

// Player rows have batting positions 1 to kMaxPlayers; positions from
// kExtrasFromPosition on are the extras rows.
inline constexpr int kMaxPlayers = 22;
inline constexpr int kExtrasFromPosition = 90;

// The extras rows that close every sheet, in their fixed order. A match
// dated before penalty runs existed has no "Penalty Runs" row.
struct ExtrasRow {
  std::string_view name;
  int code;
  int batOrder;
};
inline constexpr std::array<ExtrasRow, 5> kExtrasRows{{
    {"Penalty Runs", -7, 95},
    {"Byes", -1, 96},
    {"Leg Byes", -2, 97},
    {"Wides", -3, 98},
    {"No Balls", -4, 99},
}};
inline constexpr int kPenaltyRunsPosition = 95;
inline constexpr int kByesPosition = 96;

// The team-sheet layout: the fields of INDIV in their order, then
// POSITION N 3, IMPORTNAME C 30, DUPNAME L 1.
std::vector<dbf::FieldDef> teamSheetStructure();

// Creates the work tables and opens them (`openEntryFiles`). In "NEW" mode
// each sheet starts with 11 empty player rows and the five extras rows;
// other modes ("EDIT", "VIEW", "DEL", "SELECT") get empty sheets for the
// caller to fill. inningsPerSide 2 (two innings, or one plus a super over)
// adds CLUB2 and OPPS2. Returns the aliases opened, in opening order; empty
// when a table could not be made or opened (the user has been told; what was
// made of them is erased).
std::vector<std::string> createEntryFiles(int inningsPerSide, std::string_view mode);

// Runs a step that writes work files (the scorecard's, or the statistics'
// the validation builds). When one of their writes fails (a full disk), the
// user is told "ERROR:  <file>: <reason>" and false comes back: the caller
// gives up its road, and the permanent tables are as they were. A failed
// write of a permanent table is not the step's to settle and goes on up.
bool writeWorkTables(const std::function<void()>& step);

// Opens existing work files with fresh indexes and the relations to
// CUMULATE. Mode "CLUB" opens only CLUB2, "OPPS" only OPPS2 (reopening a
// side's second sheet after it was rebuilt); other modes open MATCH (with
// one blank record appended), CLUB1, OPPS1 and, with 2 innings a side, CLUB2
// and OPPS2. On a failed opening the tables this call opened are closed and
// an empty list returned.
std::vector<std::string> openEntryFiles(int inningsPerSide, std::string_view mode);

// Closes every work table of a match's entry that is open and erases the
// work files of the mode: what an entry given up leaves.
void closeAndEraseWorkFiles(std::string_view mode);

// Erases the work files of the mode ("IMPORT" also closes and erases the
// import table; "EDIT" and "DEL" also the "a" backup copies). The caller
// closes the work tables first. Missing files are no error.
void deleteTempFiles(std::string_view mode);

// Ends the form being read as if confirmed: puts Ctrl+W in the type-ahead.
// Bound to F10 by the names screen and the fall-of-wickets grid.
void f10ReadExit();

// Sheet facts from the alias ("CLUB1", "opps2" ...; case-insensitive).
bool isClubSheet(std::string_view alias);
int sheetPair(std::string_view alias);               // 1 or 2
std::string otherSideSheet(std::string_view alias);  // CLUB1 <-> OPPS1, CLUB2 <-> OPPS2

}  // namespace tlr::entry
