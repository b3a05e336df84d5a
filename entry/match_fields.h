// The facts of one match that the innings summary and the result rules work
// from, as plain values: the match record's figures (the match work table
// MATCH during entry, a stored FIXTURES row otherwise), its team type's
// rules, the names of the two sides and how many players each side listed.
// The rules themselves are pure functions over these values; the loaders
// here are the only place that reads the tables for them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/dbf/workarea.h"
#include "platform/xbase/date.h"

namespace tlr::entry {

// One match record. Innings are numbered in batting order (index 0 is the
// first innings), not by side.
struct MatchFields {
  std::array<double, 4> totals{};
  std::array<double, 4> wickets{};
  std::array<double, 4> overs{};  // overs notation, or balls in a hundred-ball match
  std::array<bool, 4> allOut{};
  bool batFirst = false;    // the club batted first
  bool followOn = false;    // two innings: the follow-on was enforced; super over: the side
                            // batting second in the main match batted first in it
  bool no4thInns = false;   // the fourth innings (or the second of a one-innings match)
                            // never took place
  bool superOver = false;   // one innings a side plus a super over
  bool elevenBats = false;  // only 11 of the listed players could bat
  double duration = 0;      // overs, days, or 100 for a hundred-ball match
  int opponent = 0;         // OPPS
  int teamType = 0;         // TEAMTYPE
  xbase::Date matchDate{};
  double startTime = 0;
  double clubPoints = 0;
  double oppsPoints = 0;
  std::string result{};  // trimmed

  double total(int innings) const { return totals[innings - 1]; }
};

// The team type's rules that the summary and the result rules use.
struct TeamTypeFacts {
  std::string name;     // trimmed
  char period = 'O';    // 'O' limited overs, 'D' days, 'B' hundred balls
  bool draw = false;    // a match of this type can be drawn
  bool points = false;  // the type awards league points
};

// The names the texts use, trimmed.
struct SideNames {
  std::string club{};
  std::string opponent{};
};

// Players each side listed for its first innings pair (rows with a code
// above 0).
struct SideCounts {
  int club = 0;
  int opps = 0;
};

// Reads a match record (MATCH or FIXTURES, the same layout).
MatchFields readMatchFields(const dbf::WorkArea& match);

// Positions TEAMTYPE on the match's team type and reads it (its active order
// is put back; the record stays on the team type so that a change can be
// written to it). Defaults when the table is not open or the type is gone.
TeamTypeFacts matchTeamType(const MatchFields& match, dbf::Workspace& tables);

// The club's name from CONTROL and the opponent's from OPPONENT, positioned
// on the match's opponent first.
SideNames matchSideNames(const MatchFields& match, dbf::Workspace& tables);

// Players listed on the first sheets CLUB1 and OPPS1 (the match in work).
// The sheets keep their order and record.
SideCounts sheetPlayerCounts(dbf::Workspace& tables);

// Players of each side in the stored INDIV rows of the match's first innings
// pair (no sheets open: the upgrade). INDIV and FIXTURES keep their
// records.
SideCounts storedPlayerCounts(const MatchFields& match, dbf::Workspace& tables);

// A trimmed text field.
std::string trimmedField(const dbf::WorkArea& area, std::string_view name);

}  // namespace tlr::entry
