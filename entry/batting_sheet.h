// What the batting card and its checks share while one innings' batting is
// typed: the batting sheet on its current row, the fielding side's lists, the
// facts of the match that change what may be entered, and the innings status
// kept in step with every change.
#pragma once

#include <string>
#include <string_view>

#include "entry/innings_status.h"
#include "entry/player_lists.h"
#include "platform/dbf/workarea.h"

namespace tlr::entry {

// The card's columns, in screen order.
enum BattingColumn : int {
  kColMarks = 1,   // captain and keeper marks, batting position
  kColName = 2,    // the batter
  kColHowOut = 3,  // the dismissal text
  kColBowler = 4,
  kColRuns = 5,
  kColBalls = 6,
  kColDots = 7,
  kColFours = 8,
  kColSixes = 9,
};

struct BattingSheet {
  dbf::WorkArea* sheet = nullptr;  // the batting sheet in order 1 (every row, extras last)
  bool club = false;               // a club sheet: fielder and bowler are opposition names
  bool secondSheet = false;        // CLUB2 or OPPS2
  bool superOver = false;          // the match's second sheets are a super over
  bool elevenToBat = false;        // only 11 of the listed players could bat
  InningsStatus* status = nullptr;
  PlayerList fielders;  // the fielding side's players with "Sub" and "Unsure"
  BowlerList bowlers;   // the fielding side's bowlers

  // The sheet's alias; the status; fields of the current row.
  std::string alias() const { return sheet->alias(); }
  InningsStatus& innings() const { return *status; }
  int position() const;  // BATORDER
  bool playerRow() const;
  std::string howOut() const;  // trimmed
  int number(std::string_view field) const;
  std::string text(std::string_view field) const;  // trimmed
  void set(std::string_view field, int value) const;
  void set(std::string_view field, std::string_view value) const;
};

// Opens the facts of a batting sheet: the sheet put in order 1, the
// fielding side's lists, the match facts. The sheet must be open.
BattingSheet openBattingSheet(std::string_view alias, InningsStatus& status);

// Whether a stored dismissal counts as a wicket: anything but empty, "Not
// Out", "Retired (not out)", "Absent" and "Did Not Bat" (an import's
// unidentified dismissal counts).
bool countsAsWicket(std::string_view howOut);

// Rebuilds the status from the sheet (every row): not-out positions, the
// last batter (a "Not Out" row counts as batted), players, total, wickets,
// retired and absent batters; overs set to 0, the next step kept.
void rebuildBatStatus(dbf::WorkArea& sheet, InningsStatus& status);

}  // namespace tlr::entry
