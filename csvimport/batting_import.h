// The batting cards of an imported match: each batter's runs, balls, dots,
// boundaries and dismissal with the fielder and bowler credited, the
// extras, and who was not out or did not bat.
#pragma once

#include <string>
#include <vector>

namespace tlr::csvimport {

// The batting cards of every innings of the sequence (the batting sheets in
// the order the innings were played), from the deliveries in batting
// position order. A batting position the sheet has no row for (its player
// was taken off the names screen) is told as a coding error; its runs,
// balls and dismissals are left out, its extras counted. After an innings'
// last delivery the two batters of that delivery still without a
// dismissal are "Not Out" and every other player without one "Did Not Bat".
void importBattingCards(const std::vector<std::string>& sequence);

// IMPORTCHECKNO: the non-striker of each innings' last delivery, left "Did
// Not Bat" without a ball faced (he never faced one), is "Not Out".
void importCheckNo(const std::vector<std::string>& sequence);

}  // namespace tlr::csvimport
