// The pages of the player card (screens/player_card.h): each draws into the
// card's box (rows top to bottom, columns 0 to 79) from the player's row.
#pragma once

#include "platform/dbf/workarea.h"

namespace tlr::screens {

// SHOWGENERAL: appearances, fielding, duck-free runs, the last match and the
// debut, best batting and best bowling narratives.
void showGeneral(const dbf::WorkArea& row, int top);

// SHOWBATTING (columns 1 to 39), with the warning of incomplete data in
// the bottom border, and SHOWBOWLING (41 to 79).
void showBatting(const dbf::WorkArea& row, int top, int bottom);
void showBowling(const dbf::WorkArea& row, int top);

// Whether any innings of the row lacked balls faced, batting or bowling dot
// balls: its figures are then shown in red with a warning.
bool hasIncompleteData(const dbf::WorkArea& row);

}  // namespace tlr::screens
