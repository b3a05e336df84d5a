// The printed rankings of the averages table AVE by fielding: dismissals
// by fielders, appearances and wicket-keeping, each optionally followed by
// the players who missed the qualification ("ALSO PLAYED", "ALSO
// APPEARED", "ALSO KEPT WICKET") in a second call, after the caller has
// switched AVE's filter to them.
//
// Each report puts AVE's order, filter and record back as it found them,
// also when the run is aborted.
#pragma once

namespace tlr::reports {

// PRINTFIELDING: AVE in its fielding order (total dismissals, stumpings,
// run-outs, then name); the players with the same figures share a line,
// their names joined and wrapped. With `note` the line explaining the
// keeper's catches in brackets follows.
void printFielding(bool nonQualifiers, bool note = true);

// PRINTAPPEARANCES: AVE by appearances, most first, one line per number of
// appearances with the names of all who made them.
void printAppearances(bool nonQualifiers);

// PRINTWKEEPER: the keepers of AVE in its order of byes per dismissal or
// byes per 100 balls (the first unless AVE is in the second).
void printWkeeper(bool nonQualifiers);

}  // namespace tlr::reports
