// The averages extraction: the stored matches of a period turned into the
// analysis work tables. AVE gets one row per player (per player and season
// in the seasonal jobs) with the figures of the selected rows, the reserved
// rows "Sub" and "Unknown" and the club's extras rows; TEAMRES one row per
// selected match; TEAMRECS the club's team figures per season label.
//
// Jobs: "CI" players cumulative, "SI" players by season, "T" team
// cumulative, "ST" team by season, "E" team over all matches by season,
// "V" the cumulative validation. The seasonal jobs are "SI", "ST" and "E";
// the team figures (totals, turnout, records) are kept for "T", "ST", "E"
// and "V".
#pragma once

#include <string_view>

#include "platform/xbase/date.h"
#include "data/analysis_params.h"

namespace tlr::stats {

// AVEEXTRACT: walks INDIV in match-key order from `start` (the top for an
// empty date) to `end` and takes the rows for which `filter` (a condition
// over the INDIV row and its FIXTURES row) is true. `wholeHistory` only
// chooses the gauge's total: every stored match, or those of the period.
// Reads and writes the parameter elements 1 and 3 to 6; element 1 (also
// the result) is true once the walk completed, false when the tables could
// not be set up or the user aborted with Esc. A repeated request of the
// same job empties and reuses the open tables.
bool aveExtract(std::string_view job, std::string_view filter, AnalysisParams& params,
                bool wholeHistory, xbase::Date start, xbase::Date end);

}  // namespace tlr::stats
