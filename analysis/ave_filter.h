// The filters that show a ranked list of AVE with or without the
// qualification thresholds (or only the players who miss them), restricted
// to the season chosen in the statistics menu, and the season filter of the
// match table TEAMRES.
//
// The texts name the thresholds as control-record fields
// ("compinns >= control->batcrit"), so that a filter read back tells that
// it applies them; the only outside text in them, a season label, enters as
// a quoted literal.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "analysis/threshold_texts.h"

namespace tlr::analysis {

// The filter of a kind ("BAT", "BOWL", "WKEEPER", "MVP" by the ranking
// order on show, "APPEAR", "CATCH") before the season restriction; nothing
// for another kind.
std::optional<std::string> aveFilterText(std::string_view kind, bool inverse, bool apply,
                                         const Thresholds& thresholds, int order);

// SetAveFilter: sets that filter on AVE, restricted to the chosen season
// (the current TEAMRECS row, when TEAMRECS holds several and it is not "ALL
// SEASONS"), selects AVE and gives the number of rows the current order
// shows through it. "RESULTS" filters TEAMRES to the chosen season instead
// (and selects it). Another kind is a faulty call: "CODING ERROR?" is shown
// and the filter keeps the rows of codes 0 and above.
int setAveFilter(std::string_view kind, bool inverse = false, bool apply = false);

}  // namespace tlr::analysis
