// The player performance lists: one line per player of the selected table
// (the sorted copy TEMP) in its order, under the order line the sort menu
// returned, with a rule and a totals line. Each leaves the table at its end.
#pragma once

#include <string_view>

namespace tlr::reports {

// PRINTPLAYA: "BATTING PERFORMANCES"; in the best-score order each
// player's best-score text instead of the figures, and no totals.
void printPlayA(std::string_view orderLine);

// PRINTPLAYB: "BOWLING PERFORMANCES", runs and wickets in the score style
// of the control record; in the best-bowling order each player's
// best-bowling text, and no totals.
void printPlayB(std::string_view orderLine);

// PRINTPLAYF: captaincy, wicket-keeping, run outs, catches or general
// fielding, as the order line says.
void printPlayF(std::string_view orderLine);

}  // namespace tlr::reports
