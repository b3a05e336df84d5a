// The seasonal statistics of one player, printed from the seasonal
// analysis table on show.
#pragma once

#include "data/analysis_params.h"

namespace tlr::reports {

// PRINTINDSEASON: the player whose code is in slot 11 of the selection
// texts, from the selected table (one row per player and season in the
// averages layout, the season label in POSTCODE, in an order whose key
// begins with STR( code )): batting, batting wickets, bowling, bowling
// wickets and fielding, a row per season and, with more than one season,
// a rule and a totals row. The player's name is read from the table's row
// on entry. Leaves the table after the player's last row.
void printIndSeason(const AnalysisParams& criteria);

}  // namespace tlr::reports
