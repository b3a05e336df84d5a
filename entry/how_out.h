// How the current batter was out, and who bowled him: the two picks of the
// batting card's dismissal and bowler columns. Each keeps the innings status
// in step with what it writes to the row.
#pragma once

#include "entry/batting_sheet.h"

namespace tlr::entry {

// HOWOUTBAT: offers the dismissals (and "Clear Entry" on the last batter so
// far), refuses a choice that would leave the card impossible, then picks
// the fielder and the bowler the dismissal needs. Returns the batting
// position the card should move to (the new last batter after "Clear
// Entry"), or 0 to stay on the row.
int howOutBat(BattingSheet& card);

// WHICHBOWLER: picks the bowler of the current batter's dismissal, or says
// why this dismissal has none.
void whichBowler(BattingSheet& card);

}  // namespace tlr::entry
