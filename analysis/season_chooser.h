// The season chooser beside the statistics menu of a request over several
// seasons: a browse of the TEAMRECS rows whose current row is the season
// every statistics screen shows.
#pragma once

#include "platform/ui/list_chooser.h"

namespace tlr::analysis {

// The key the statistics menu sends each time it is shown, so that the
// chooser is drawn beside it.
inline constexpr int kDrawChooserKey = 255;

// SELECTSEASON: the menu's pick-list action, told of every key event of the
// menu. With one TEAMRECS row it does nothing. kDrawChooserKey draws the
// chooser with its frame's left edge at `left`; Tab enters it: Up and Down
// move the current season (a 125 Hz tone at either end, with the keyboard
// cleared), Tab or Esc go back to the menu, F1 shows help on "SELECT
// SEASON". The season it is left on stays current.
void selectSeason(const ui::ChooserState& state, int left);

}  // namespace tlr::analysis
