// What happens to a team sheet once its names are confirmed: empty rows
// dropped and the captain and keeper marked, the side's second sheet built
// from the first (its batting order then set on the names screen), and a
// side that never batted marked "Did Not Bat".
#pragma once

#include <string_view>

namespace tlr::entry {

// PREPARETEAM: drops the rows left without a player, clears the marks
// being chosen again (the captain's with `start` 1, the keeper's with
// `keeperToo`), has them chosen, and for a first sheet being entered
// (`screen` "NEW" or "IMPORT") in a match with second sheets builds the
// second sheet. False only when the second sheet could not be reopened.
bool prepareTeam(std::string_view alias, std::string_view screen, int start, bool keeperToo);

// SELECTCAPTAIN: the captain (with `start` 1) and, with `keeperToo`, the
// wicket-keeper picked from the sheet's players or "Not known".
void selectCaptain(std::string_view alias, int start, bool keeperToo);

// PREPARE2NDINNS for the first sheet `firstAlias` ("CLUB1" builds "CLUB2",
// "OPPS1" builds "OPPS2"), then the second sheet's batting order on the
// names screen. A second sheet that already holds players (the match is
// being entered again) keeps its rows and figures and only follows the
// first sheet's players; otherwise it becomes a copy of the first, in an
// import with the batting order of the import's later innings. False when
// the rebuilt sheet could not be reopened.
bool prepare2ndInns(std::string_view firstAlias);

// SETTODNB: every player of the sheet, from the top while rows carry a
// player, is marked "Did Not Bat".
void setToDnb(std::string_view alias);

}  // namespace tlr::entry
