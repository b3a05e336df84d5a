// Choosing which players of a side bowled, and in which order, before the
// cards are entered; and the record that a later innings never took place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tlr::entry {

// ENTERBOWLNAMES for the sheet whose players bowl; `innings` is 1 or 2 for
// the sides' first sheets and 3 for a side's second sheet. True when the
// bowlers were accepted (or the innings recorded as not played, MATCH's
// NO4THINNS), false when the user abandoned.
bool enterBowlNames(std::string_view alias, int innings);

// SHOWBOWLERS: the box of the bowlers chosen so far, numbered.
void showBowlers(const std::vector<std::string>& names);

}  // namespace tlr::entry
