// The team sheets and scorecards of an imported match rebuilt from the
// deliveries of the import work table: who batted for each side in each
// innings and where, who bowled and in which order, who fielded and kept
// wicket; club players matched to the register (or added to it); each
// first sheet confirmed by the user on the names screen; then the batting
// and bowling figures, the extras, the not-outs and the fall of wickets.
#pragma once

#include <string>
#include <vector>

namespace tlr::csvimport {

// IMPORTPLAYERDATA over the innings sequence (the batting sheets in the
// order the innings were played, two or four). Expects IMPORT, MATCH (with
// the confirmed details) and the sheets open. True when the user abandoned
// the import on a names screen (the later passes do not run; players added
// to the register so far stay), false when every sheet and card was built.
// The players added to the register are then in importAddedPlayers().
bool importPlayerData(const std::vector<std::string>& sequence);

}  // namespace tlr::csvimport
