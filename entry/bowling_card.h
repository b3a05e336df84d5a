// The bowling card: the fielding side's overs (balls in a hundred-ball
// match), maidens, runs, no-balls, wides and dots for one innings, typed
// in place on a browse of the bowlers. Wickets are not typed; they are
// counted from the batting card each time the card opens. The card will not
// finish while the batting and bowling runs differ.
#pragma once

#include <string_view>

#include "entry/innings_status.h"

namespace tlr::entry {

// BOWLANALYSIS for the innings batted on `battingAlias`: the card of the
// other side's sheet of the pair. Sets status.next to kAbandon (Esc
// confirmed), kBattingCard ("Edit Batting Analysis") or kFallOfWickets
// (finished, with status.overs the innings' overs, or its balls in a
// hundred-ball match); Esc at the runs-variance box leaves it as it was so
// that the card opens afresh. The driver positions TEAMTYPE and OPPONENT on
// the match first.
void bowlAnalysis(std::string_view battingAlias, InningsStatus& status);

}  // namespace tlr::entry
