// The squad reports of the retention and selection analyses, printed from
// their lists in the record browser: the retention of players over five
// seasons, and the players' appearances by team type in one season.
#pragma once

#include "data/analysis_params.h"

namespace tlr::reports {

// PRINTRETENTION: the ten category rows of TEAMRECS (retention layout) by
// record number: counts per season with the change from
// the season before, then their shares of the season's selections or
// players (the lost players' of the season before's players); with
// `namesToo` the players' names under the categories that name them; then
// the explanation notes and the date footer. Season labels are selection
// slots 7 to 11 of `criteria`, the team types slot 5.
void printRetention(const AnalysisParams& criteria, bool namesToo);

// PRINTPLAYSEL: AVE (selection layout) from its first
// row in its order: the key to the team-type columns, a line per player
// with his appearances in total and per team type, then the totals of
// appearances, junior appearances, players used per age group (table AGE)
// and players used, and the juniors' share. The season is selection slot
// 8 of `criteria`, the team types slot 5. AVE stays selected.
void printPlaySel(const AnalysisParams& criteria);

}  // namespace tlr::reports
