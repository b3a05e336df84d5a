// The two squad analyses of one or more seasons' club players: selection
// (appearances per chosen team type in one season, juniors and their age
// groups, players used per age group) and retention (seniors and juniors
// who played, were new, came back, moved up or were lost, season by season
// over a baseline season and the five after it). Their tables:
// analysis/squad_tables.h.
#pragma once

#include <string_view>

#include "data/analysis_params.h"
#include "platform/xbase/date.h"

namespace tlr::analysis {

// PLAYERSELECTION: the INDIV rows from `start` to `end` for which `filter`
// is true, counted per player into AVE (selection layout) with a column per
// team type chosen for the request (chosenTeamTypeCodes(), in the order
// chosen), and the players used per age group and column into AGE. Without
// chosen team types ("Abort (select all Team-Types)", or a single team type
// in the register) each appearance counts once, in TOTAL only. Slot 8 gets
// the season's label. True (element 1) when any player was found; false
// when the tables could not be set up or the user aborted with Esc. AVE is
// left in its most-appearances order at its top.
bool playerSelection(std::string_view job, std::string_view filter, AnalysisParams& params,
                     bool wholeHistory, xbase::Date start, xbase::Date end);

// PLAYERRETENTION: the INDIV rows from the baseline season's first day
// `baseline` to `end` for which `filter` is true, counted per player and
// season into AVE (retention layout); the ten category rows of TEAMRECS
// then count and name, for each analysed season against the one before it,
// the players of each category. Slots 7 to 11 get the analysed seasons'
// labels, "n/a" for one the matches do not reach. True (element 1) when any
// player was found; false when the tables could not be set up or the user
// aborted with Esc. AVE is left in name order.
bool playerRetention(std::string_view job, std::string_view filter, AnalysisParams& params,
                     bool wholeHistory, xbase::Date baseline, xbase::Date end);

}  // namespace tlr::analysis
