// The fall-of-wickets grid: for each wicket of an innings the score at
// which it fell, the outgoing batter, the partnership and, when they were
// recorded, the time; after the last wicket the partnership still unbroken
// at the end. Shown at the bottom of the screen after the bowling card.
#pragma once

#include <string_view>

#include "entry/innings_status.h"

namespace tlr::entry {

// FALLOFWKTS: runs the grid for the batting sheet `alias` of the innings of
// `status` (whose retired list it keeps in step) and writes the figures
// back to the sheet. `mode` is the match job; in "IMPORT" the cells stop at
// the first wicket the import gave no kind, and Esc keeps the figures.
// Always returns kInningsFinished.
NextStep fallOfWkts(std::string_view alias, InningsStatus& status, std::string_view mode);

}  // namespace tlr::entry
