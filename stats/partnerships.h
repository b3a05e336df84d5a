// The record partnership of every wicket in a season row of TEAMRECS: the
// best stand (PART1 ... PART15) with the text of each stand of that size
// (PART1DET ... PART15DET, "<None>" until there is one), the season rows'
// records carried into "ALL SEASONS", and the summary text PARTNERALL.
//
// Each club batter's INDIV row carries the fall of the wicket whose number
// is his batting position: the stand, its kind ("N" completed, "U"
// unbroken, "R" and "B" not counted) and the two partners.
#pragma once

#include <string>
#include <string_view>

namespace tlr::stats {

inline constexpr int kRecordedWickets = 15;
// Wickets listed in the summary even without a stand.
inline constexpr int kAlwaysListedWickets = 10;
inline constexpr std::string_view kNoStand = "<None>";

// PARTNERSHIPS: the current club player's INDIV row into the current
// TEAMRECS row. The match's FIXTURES row (and with it OPPONENT) is current.
void partnerships();

// MAKEPARTNERSHIPMEMO: PARTNERALL of the current TEAMRECS row.
void makePartnershipMemo();

// The best stand of each wicket over the season rows (every row but "ALL
// SEASONS", in season order) into the current row, the "ALL SEASONS" row,
// and its summary.
void carryPartnerships();

}  // namespace tlr::stats
