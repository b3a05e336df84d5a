// STATSBROWSE: the seasonal comparison table (screens/seasonal_table.h) in
// a browse, the statistic labels standing while the season columns pan.
#pragma once

#include "data/analysis_params.h"

namespace tlr::screens {

// Runs until Esc; F7 prints "TEAM SEASON" with `criteria`. The colour and
// the TEAMRECS record it found are given back.
void statsBrowse(AnalysisParams& criteria);

}  // namespace tlr::screens
