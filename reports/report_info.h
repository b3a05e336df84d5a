// The order line of the player lists: "Ordered by: " with the order and its
// qualification part, counted in the current table.
#pragma once

#include <string>
#include <string_view>

namespace tlr::reports {

// REPORTINFO: "Ordered by: " + `orderText` + "  -  Qualification: " and
// "Top 50 Only" (the population word's eighth character "1"), "All (n) "
// and the word's first seven characters (eighth character "2"), "Recent (n)
// <word> Only" while the player register is in its current-players order,
// else "All (n) <word>". n counts the rows of the selected table in its
// order: those with stumpings or innings kept for "Stumpings Taken", those
// with a code and innings above 0 for a word beginning "BATTERS" in any
// case, else those with a code above 0. The table's record is put back.
std::string reportInfo(std::string_view orderText, std::string_view population);

}  // namespace tlr::reports
