// Innings helpers over the scorecard tables: the byes of the paired
// innings, the innings label of a team sheet and whether a match records
// penalty runs.
//
// Namespace tlr.
#pragma once

#include <string>
#include <string_view>

#include "kit/network.h"
#include "platform/xbase/date.h"

namespace tlr {

// The other side's innings of the same pair: 1 <-> 2, 3 <-> 4; 0 otherwise.
int pairedInnings(int innings);

// The byes conceded by the club's wicket-keeper while the opponents batted
// in the innings paired with the club's innings `innings` (1 to 4) of the
// match `matchKey` (its 16-character key in INDIV's match-key order); 0
// when that row is absent. The selected table is put back on its record;
// INDIV is left where the search ended.
double findByes(std::string_view matchKey, int innings, dbf::Workspace& tables = workspace());

// The innings label of a team sheet ("club1", "opps2" ...) used in headings:
// "PRIMARY", "1st", "Only", "SUPER OVER" or "2nd".
std::string whichInnings(std::string_view alias, dbf::Workspace& tables = workspace());

// Penalty runs are recorded from 1 October 2000 on.
inline constexpr int kPenaltyRunsYear = 2000;
inline constexpr int kPenaltyRunsMonth = 10;
inline constexpr int kPenaltyRunsDay = 1;
bool penaltyRunsRecorded(xbase::Date matchDate);

// True when the match in the match work table `MATCH` is dated on or after
// 1 October 2000.
bool doPenaltyRuns(dbf::Workspace& tables = workspace());

}  // namespace tlr
