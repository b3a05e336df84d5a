// The printed player statistics sheet: one page of everything held for one
// player's cumulative or seasonal totals, read from the selected row of the
// player-totals table on show (the player register, or the averages work
// table after an analysis, whose fields carry the same names).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "data/analysis_params.h"

namespace tlr::reports {

// PRINTINDIV: the sheet of the selected table's current row, with the
// selection criteria of `criteria`, into the open print run. Moves no
// record pointer.
void printIndiv(const AnalysisParams& criteria);

// The two duck-free run texts of the selected player row: the current run
// and the best one. The statistics card composes them (DUCKRUNINFO) and
// hands its composer in when the sheet's printer is registered; until then
// the sheet prints the labels only.
using DuckRunTexts = std::array<std::string, 2>;
using DuckRunSource = std::function<DuckRunTexts()>;
void setDuckRunSource(DuckRunSource source);

}  // namespace tlr::reports
