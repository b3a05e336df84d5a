// The player statistics card (DISPLAYPLAYER): one player's totals on a
// full-screen card of two pages, general information and the batting and
// bowling analysis side by side; from the register's card the scorecard of
// a special match (SELECTSPECIALMATCH).
#pragma once

#include <string_view>

#include "data/analysis_params.h"
#include "kit/screen_frame.h"

namespace tlr::screens {

// DISPLAYPLAYER: the card of the current record of the selected table (the
// register CUMULATE in mode "ALL", an averages row of AVE in "AVE" and
// "SEASONAL"). In mode "AVE" F2 shows `criteriaScreen` (the screen found at
// the start when there is none) until a key; F7 prints "INDIV" with
// `criteria`. Gives back the screen, colour and selected table it found.
void displayPlayer(std::string_view mode, const kit::ScreenImage* criteriaScreen,
                   AnalysisParams& criteria);

// The criteria a card opened from the register prints with: nothing
// searched, the period from the oldest to the newest stored match, every
// opponent, team type and venue.
AnalysisParams registerCardCriteria();

// SELECTSPECIALMATCH: offers the current register player's debut, last
// match, best batting and best bowling and opens the chosen match's card
// after its overview. CUMULATE is selected afterwards, with its order and
// record as they were.
void selectSpecialMatch();

// The date a narrative names: the short date ("09-Mar-2026") that ends one
// character before the end of the trimmed text, or else the one after the
// opening "On " the stored narratives begin with. The empty date when the
// text names none.
xbase::Date narrativeDate(std::string_view narrative);

}  // namespace tlr::screens
