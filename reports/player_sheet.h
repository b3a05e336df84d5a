// The printed player statistics sheet: one page of everything held for one
// player's cumulative or seasonal totals, read from the selected row of the
// player-totals table on show (the player register, or the averages work
// table after an analysis, whose fields carry the same names).
#pragma once

#include "data/analysis_params.h"

namespace tlr::reports {

// PRINTINDIV: the sheet of the selected table's current row, with the
// selection criteria of `criteria`, into the open print run. Moves no
// record pointer.
void printIndiv(const AnalysisParams& criteria);

}  // namespace tlr::reports
