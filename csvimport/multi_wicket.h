// A ball on which the export dismisses several batters at once (a
// retirement, an absence or a timed out beside a wicket): the user sets each
// batter's dismissal from the scorecard the scoring app prints.
#pragma once

#include <string_view>

#include "platform/dbf/workarea.h"

namespace tlr::csvimport {

// IMPORTMULTIWICKETBALL: `names` and `kinds` as the export gives them,
// separated by commas; a kind the import does not know is warned about.
// Each named batter still without a dismissal has his chosen on screen
// (IMPORTSELECTHOWOUT). True with the sheet on the first batter so
// handled; false when none was.
bool importMultiWicketBall(dbf::WorkArea& sheet, std::string_view names, std::string_view kinds);

// IMPORTSELECTHOWOUT: the dismissal of the batter on the sheet's current
// row (the name as the export gives it), with the bowler and the fielder it
// credits, picked from the fielding side's lists under the "HOW-OUT
// VALIDATION" heading. The screen and the register's order are given back.
void importSelectHowOut(std::string_view name, dbf::WorkArea& sheet);

}  // namespace tlr::csvimport
