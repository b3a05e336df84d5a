// One player's appearances, printed from the recorded matches list over the
// appearances work table: a line per innings pair with the match and the
// player's batting, bowling and fielding texts.
#pragma once

#include "data/analysis_params.h"

namespace tlr::reports {

// PRINTINDLIST: AVE in its appearances layout (related
// to OPPONENT and TEAMTYPE) from its first row in its order, for the
// player on the current row of CUMULATE: the title, the order, the
// selection criteria of `criteria` and the player's name on the first
// page; the column headings on every page; a match's second innings pair
// as a ditto line. The table is put back on its record.
void printIndList(const AnalysisParams& criteria);

}  // namespace tlr::reports
