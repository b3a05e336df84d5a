// The part of the cumulative validation that rebuilds, from the stored
// matches, what the team-type and opponent registers count: first and last
// match, results, home and away matches.
#pragma once

#include "stats/validation_pass.h"

namespace tlr::stats {

// Rebuilds the counts in the work tables TEMPTT and TEMPOP (erased again
// afterwards) and corrects every TEAMTYPE and OPPONENT row that differs.
// On the way each stored draw with a short result text gets its margin
// ("Drawn  (50 runs 75.0%)") and each match's completeness flags are
// refreshed. False when a work table could not be opened (told); a work
// table that cannot be written throws, and the copies are erased either way.
bool checkTeamCounts(Corrections& corrections, ValidationGauge& gauge);

// The result text of a draw: "Drawn  (" + margin + " run(s) " + the second
// side's runs as a percentage of the first's + "%)". With a follow-on the
// 1st and 4th innings stand against the 2nd and 3rd.
std::string drawText(double total1st, double total2nd, double total3rd, double total4th,
                     bool followOn);

}  // namespace tlr::stats
