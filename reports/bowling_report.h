// The printed bowling averages: nine ranked reports of the averages table
// AVE (averages, wickets taken, best bowling, workload, modes of dismissal,
// which batters were dismissed, economy rate, strike rate, dot balls), each
// optionally followed by the players who missed the bowling qualification
// ("ALSO BOWLED").
#pragma once

namespace tlr::reports {

// PRINTBOWLING: one bowling report of AVE as the report entry left it, into
// the open print run. With `note`, a report whose overs include
// hundred-ball matches ends with the warning that their overs are
// artificial.
void printBowling(int mode, bool nonQualifiers, bool landscape, bool note);

// Registers the job "BOWL" with the report entry: the report of the style
// chosen on the bowling screen, then, when asked for and a bowling
// threshold is set, its non-qualifiers.
void registerBowlingReport();

}  // namespace tlr::reports
