// The suggested qualification thresholds: for each kind, the figure that
// keeps roughly the better part of the players who could qualify, read
// from the AVE row that far down the ranking of that figure.
#pragma once

#include <string_view>

namespace tlr::analysis {

// How many rows of a ranking of n candidates are skipped before the row
// whose figure decides: 48 above 100 candidates, else n x 0.4 (above 75),
// 0.45 (above 50), 0.5 (above 30), 0.6 (above 20) or 0.7, whole rows.
int suggestionCutOff(int candidates);

// SUGGESTINCLUSION: the suggested threshold of "PLAY", "BAT", "BOWL" or
// "KEEP" over the AVE rows of real players (codes above 0), with the
// control record's batting and bowling kinds. AVE keeps its order; its
// filter is cleared.
int suggestInclusion(std::string_view kind);

}  // namespace tlr::analysis
