// One delivery of the import work table as the team-sheet and scorecard
// import reads it, and the small sheet moves every pass of that import
// makes: a row by batting position, a row by import name, a figure added.
//
// Names from the export are trimmed as they are read and are only ever
// compared here in code: they come from an outside file, so none of them is
// put into a filter or any other expression text.
#pragma once

#include <string>
#include <string_view>

#include "platform/dbf/workarea.h"

namespace tlr::csvimport {

// The columns of a delivery the import reads; texts trimmed.
struct Delivery {
  int innings = 0;
  int over = 0;
  int actualBall = 0;
  bool legalBall = false;  // LegalBall "Yes"
  std::string batter;
  std::string nonStriker;
  int battingPos = 0;
  std::string bowler;
  int runs = 0;
  int extraRuns = 0;
  int bowlerExtr = 0;
  std::string extra;
  std::string penalty;
  int penaltyRun = 0;
  std::string runsAward;
  std::string batTeam;
  std::string wicket;
  std::string dismissBat;
  std::string fielder1;
  std::string field1Pos;
  int teamRuns = 0;
  int teamWkts = 0;
  std::string timeStamp;
};

// The delivery the import table stands on.
Delivery readDelivery(const dbf::WorkArea& import);

// The time of a delivery as a sheet's TIME holds it, hours + minutes / 100,
// from the hour at characters 10-11 and the minutes at 13-14 of its
// TimeStamp ("10/06/23 14:35:10" gives 14.35).
double timeOfDay(std::string_view timeStamp);

// The open work area of that alias, or nullptr.
dbf::WorkArea* area(std::string_view alias);

// Puts the sheet, in batting order (order 1), on the row with that batting
// position; false (and the sheet at its end) when there is none.
bool goToBatOrder(dbf::WorkArea& sheet, int position);

// Puts the sheet, in batting order, on the first row from the top whose
// trimmed IMPORTNAME is the name; false when none is. An empty name is
// never found: it would be any row the import did not name.
bool goToImportName(dbf::WorkArea& sheet, std::string_view name);

// A field's trimmed text; a field's number as a whole number.
std::string textOf(const dbf::WorkArea& area, std::string_view field);
int numberOf(const dbf::WorkArea& area, std::string_view field);

// Adds to a numeric field of the current row.
void addTo(dbf::WorkArea& area, std::string_view field, double amount);

}  // namespace tlr::csvimport
