// The bowlers' wickets of one innings, counted from the batting card rather
// than typed, and the runs the batting and bowling cards must agree on.
#pragma once

#include <string>
#include <string_view>

#include "kit/network.h"

namespace tlr::entry {

// The runs both cards must agree on: what the batting card charges to the
// bowlers, and what the bowlers' rows add up to.
struct RunsPair {
  double batting = 0;
  double bowling = 0;
  // Batting less bowling in whole runs; positive when the bowlers are short.
  long long difference() const;
};

// Wides and no-balls have been charged to bowlers since 1985; before that
// they were not, so they stay out of the batting runs of older matches.
inline constexpr int kBowlerExtrasFromYear = 1985;
// Whether the match in MATCH is dated from 1985 on.
bool bowlerExtrasCharged(dbf::Workspace& tables = workspace());

// WICKETCOUNT: goes through the batting sheet `battingAlias` and writes
// every bowling-sheet row's WICKETS from what its player was credited with.
// Run-outs credited to no bowler land on the "Byes" row and the other
// wickets credited to no bowler on the "Leg Byes" row, so that all the
// innings' wickets are on the bowling sheet. Returns the runs pair. The
// selected area, and the batting sheet's order and record, are given back.
RunsPair wicketCount(std::string_view battingAlias);

// RUNSVARIANCE: "RUNS VARIANCE: " and how the two sides stand.
std::string runsVariance(const RunsPair& runs);

}  // namespace tlr::entry
