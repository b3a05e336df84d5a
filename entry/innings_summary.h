// The one-line summary of an innings that the user confirms at its end and
// that the match outline repeats: side and innings, runs and wickets in the
// club's score style, a declaration, a forfeit, the overs or balls, and the
// league points after a side's last innings.
#pragma once

#include <string>
#include <string_view>

#include "entry/match_fields.h"
#include "kit/network.h"

namespace tlr::entry {

// The innings figures a summary is asked for.
struct InningsFigures {
  bool allOut = false;
  int wickets = 0;
  int runs = 0;
  double overs = 0;         // overs notation, or balls in a hundred-ball match
  std::string_view alias;   // the batting sheet; only "CLUB" or "OPPS" at its start matters
  int innings = 1;          // 1 to 4 in batting order
  bool abandoned = false;   // the match was abandoned (in entry: no second innings)
  bool showPoints = true;   // entry passes false
  bool elevenBats = false;  // only 11 were permitted to bat
};

// Everything else a summary reads.
struct SummaryContext {
  MatchFields match;
  bool onlyInnings = false;  // one innings a side: no second pair
  TeamTypeFacts teamType;
  SideNames names;
  bool australianScore = false;  // wickets before runs
};

// The summary as two lines joined by ";", e.g.
// "Anytown CC 1st innings:;250 for 7 (dec) in 62.3 overs".
std::string inningsSummary(const InningsFigures& figures, const SummaryContext& context);

// INNINGSSUMMARY over the open tables: the selected FIXTURES row when
// FIXTURES is the selected table (one innings a side when its third and
// fourth innings have no overs), otherwise the match in work in MATCH (one
// innings a side when CLUB2 is not open). Positions TEAMTYPE and OPPONENT
// on the match's team type and opponent.
std::string inningsSummary(bool allOut, int wickets, int runs, double overs, std::string_view alias,
                           int innings, bool abandoned, bool showPoints = true,
                           bool elevenBats = false, dbf::Workspace& tables = workspace());

// The context inningsSummary() reads from the open tables.
SummaryContext summaryContext(dbf::Workspace& tables = workspace());

}  // namespace tlr::entry
