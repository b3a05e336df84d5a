// The extras of one imported delivery on the extras rows of the sides'
// sheets: penalty runs to the side they were awarded to, byes, leg byes,
// wides and no-balls to the batting side.
#pragma once

#include <string_view>

#include "csvimport/delivery.h"

namespace tlr::csvimport {

// IMPORTADDEXTRAS for the delivery, `alias` being the batting side's sheet:
// PenaltyRun to the "Penalty Runs" row of the side RunsAward names (the
// batting side, else the other sheet of the pair); for each kind of Extra
// ("No Ball,Bye" is two) BowlerExtr to "Wides" or "No Balls", ExtraRuns less
// BowlerExtr to "Byes" or "Leg Byes". A row the sheet lacks (no "Penalty
// Runs" before penalty runs existed) takes nothing. The sheet keeps its row.
void importAddExtras(std::string_view alias, const Delivery& delivery);

}  // namespace tlr::csvimport
