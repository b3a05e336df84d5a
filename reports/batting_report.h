// The printed batting averages: seven ranked reports of the averages table
// AVE (averages, aggregate runs, best individual score, modes of dismissal,
// score ranges, strike rate, dots chewed), each optionally followed by the
// block of players who missed the batting qualification ("ALSO BATTED").
#pragma once

namespace tlr::reports {

// PRINTBATTING: one batting report of AVE as the report entry left it
// (ordered for the mode, filtered to the qualifiers or, with
// `nonQualifiers`, to the players who missed the qualification), into the
// open print run. Mode 3 has a landscape form.
void printBatting(int mode, bool nonQualifiers, bool landscape);

// Registers the job "BAT" with the report entry: the report of the style
// chosen on the batting screen, then, when asked for and a batting
// threshold is set, its non-qualifiers.
void registerBattingReport();

}  // namespace tlr::reports
