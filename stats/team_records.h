// The team records of an analysis: after the extraction of a team job, and
// whenever the qualification thresholds change, the season rows of
// TEAMRECS get the individual record holders among the season's AVE rows,
// the age summaries from TEAMRES, an "ALL SEASONS" row when there is more
// than one season, and each row's summary text ALL.
#pragma once

#include <string_view>

namespace tlr::stats {

inline constexpr std::string_view kAllSeasons = "ALL SEASONS";

// TEAMRECORDSDATA: runs the criteria box (editing when `editing`) and,
// unless the editing ended with Esc, the records, ages, "ALL SEASONS" row
// (jobs "ST" and "E") and summary texts. A season where no player meets the
// batting or the bowling threshold is told, with the choice to set the
// thresholds again. TEAMRECS is left on the row it was on.
void teamRecordsData(bool editing, std::string_view job);

}  // namespace tlr::stats
