// A bowler's figures of an imported match, counted from the deliveries he
// bowled in the two innings of his sheet's pair.
#pragma once

#include <string_view>

namespace tlr::csvimport {

// IMPORTBOWLERDATA: WIDES, NOBALLS, RUNS and DOTBALLSBO, and OVERS and
// MAIDENS (or HUNDBALLS in a match counted in balls) of the sheet's current
// row, from the deliveries whose bowler is the name (the export's, compared
// trimmed). An over is the run of his deliveries sharing an Over number; it
// is complete with the team type's balls per over (or five legal balls
// followed by his next over starting at ball 1), a maiden when complete with
// nothing charged to him, and an unfinished one counts its legal balls as
// tenths (3 balls: .3).
void importBowlerData(std::string_view alias, std::string_view name);

}  // namespace tlr::csvimport
