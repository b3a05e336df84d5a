// The match outline: the toss line, one summary line for each innings
// played and the result, as the last question of match entry and the match
// card view's overview show it.
#pragma once

#include <string>
#include <string_view>

namespace tlr::store {

// Which side batted an innings (1 to 4, in batting order) of a match
// record: the team sheet of that innings, "CLUB1", "OPPS1", "CLUB2" or
// "OPPS2", from who batted first and whether the third and fourth innings
// changed places.
std::string_view inningsSheet(int innings, bool clubBattedFirst, bool followOn);

// DISPLAYOUTLINE: draws the standard frame headed "MATCH SUMMARY" and gives
// the outline with ";" line breaks. `mode` "OVERVIEW" reads the current
// FIXTURES record, any other mode the match in work (MATCH). With
// `showPoints` each side's last innings carries its league points. The
// selected table is given back.
std::string displayOutline(std::string_view mode, bool showPoints = false);

}  // namespace tlr::store
