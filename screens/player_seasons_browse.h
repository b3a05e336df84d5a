// SEASONALBROWSE: one player's season-by-season figures after an
// individual analysis by season, one row per season of AVE with his
// batting, bowling and fielding in 47 columns, the season and games played
// standing still while the others move sideways. F2 shows his card for the
// season of the current row, F7 prints his seasons.
//
// The caller (the seasonal player list) has filtered AVE to the player and
// put it in code and season order; it puts the filter and order back.
#pragma once

#include <span>

#include "data/analysis_params.h"
#include "screens/make_browse.h"

namespace tlr::screens {

// The 47 columns, in order.
std::span<const StatsColumn> seasonalColumns();

// The whole screen, keys read until Esc. The colour is given back.
void seasonalBrowse(AnalysisParams& params);

}  // namespace tlr::screens
