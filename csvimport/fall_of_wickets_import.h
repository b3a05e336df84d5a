// The fall of wickets of an imported match: for the k-th wicket of an
// innings, on the batting sheet's row at position k, the outgoing batter,
// the partnership it ended, the two batters who made it and the time;
// after the last wicket the partnership unbroken at the end.
#pragma once

#include <string>
#include <vector>

namespace tlr::csvimport {

// IMPORTFOW over the innings of the sequence. A retirement not out is no
// wicket: the partnership it broke is marked "R" in the row the next wicket
// lands in. The unbroken partnership at the end is marked "U"; an innings
// without a wicket only keeps its last time in the first row.
void importFow(const std::vector<std::string>& sequence);

}  // namespace tlr::csvimport
