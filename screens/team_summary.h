// The team summary screens of the statistics menu: for the season the team
// records stand on, the dismissals, runs, results by venue and innings
// order, the for-and-against overview with the net run rate, and the
// turnout. Each draws its box over the menu's screen, answers F1 with its
// help topic, F7 with its print job and Esc by returning; TEAMRECS stays
// selected on its row.
#pragma once

#include "data/analysis_params.h"

namespace tlr::screens {

void showDismissals(AnalysisParams& criteria);
void showRunsAnalysis(AnalysisParams& criteria);
void showPerformance(AnalysisParams& criteria);
void showOverview(AnalysisParams& criteria);
void showTurnout(AnalysisParams& criteria);

}  // namespace tlr::screens
