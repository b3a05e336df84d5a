// The 28-day form report, printed from the form list and the recent form
// screen: for each player of the form analysis, or one, every innings of
// the period with the match, the batting line with its shares of the
// team's figures, and the bowling or the wicket-keeping line.
#pragma once

#include <string>

#include "data/analysis_params.h"

namespace tlr::reports {

// PRINTPFORM: AVE (form layout) from its first row, or only its current
// player when selection slot 11 of `criteria` is true; each player's club
// rows of TEAMRECS (form rows) from the last to the first. A one-player
// report ends with the player's totals. The period is selection slots 2
// and 3. TEAMRECS's filter is cleared and AVE selected on its record again
// however the run ends.
void printPForm(const AnalysisParams& criteria);

// A share as the picture "99%" prints it, rounded; one that reaches 100
// (a bowler with all the team's wickets) is "100%", a cell longer, where
// the picture would print asterisks.
std::string shareText(double percent);

// The keeper's words of a row or of the totals: "W/K: ", then the byes
// ("no byes ", " 1 bye  ", " 5 byes "), the catches (" 1 catch   ",
// " 2 catches ", "no catches ") and the stumpings (" 1 stumping",
// " 2 stumpings", "no stumpings").
std::string keeperWords(double byes, double catches, double stumpings);

}  // namespace tlr::reports
