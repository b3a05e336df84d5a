// The batting card: the screen on which one innings' batting is typed or
// corrected, row by row (how out, bowler, runs, balls, dots, fours, sixes)
// with the extras rows under the batters, each cell checked as it is typed
// and the whole card checked on F10.
#pragma once

#include <string_view>

#include "entry/innings_status.h"

namespace tlr::entry {

// BATANALYSIS: runs the card of the batting sheet `alias` ("CLUB1" ...).
// The status is rebuilt from the sheet and kept in step while the card is
// open; on return its next step says what follows: kAbandon (the user
// aborted), kBowlingCard, or kInningsFinished for a forfeited second
// innings (overs then 0).
void batAnalysis(std::string_view alias, InningsStatus& status);

}  // namespace tlr::entry
