// The lists of the team-type and opponent registers, printed from the
// record browser: one line per team type with its results, venues and
// match format, and the opponents' results, address list or address labels.
#pragma once

namespace tlr::reports {

// PRINTTEAMTYPES: TEAMTYPE (the selected table) in its order from its first
// row, one line per team type with matches played, results and venues with
// their shares of the matches played, balls per over, draw possible and the
// match duration, then a totals line.
void printTeamTypes();

// What PRINTOPPONENTS prints.
enum class OpponentsChoice { Results = 1, AddressList = 2, Labels = 3 };

// PRINTOPPONENTS: OPPONENT (the selected table) in its order and filter:
// the results with a totals line, the address list, or the address labels
// of the opponents marked for labels (`labelsAcross` 1 to 3, A4 sheets or
// continuous stationery). The labels replace the table's filter while they
// print and put it back however the run ends.
void printOpponents(OpponentsChoice choice, int labelsAcross = 1, bool continuous = false);

}  // namespace tlr::reports
