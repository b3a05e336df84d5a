// The choice of team types for an analysis: up to eight picked one by one
// from the register, the picked ones listed in a box beside the list.
#pragma once

#include <string>
#include <vector>

#include "data/analysis_params.h"

namespace tlr::analysis {

// TEAMTYPEARRAY: every team type in name order, as two parallel lists.
struct TeamTypeList {
  std::vector<std::string> names;  // trimmed
  std::vector<std::string> codes;  // digits
};
TeamTypeList teamTypeArray();

// The most team types one search can name.
inline constexpr std::size_t kMostTeamTypes = 8;

// SELECTTEAMTYPES: the user picks team types until Esc, Quit, or a pick once
// eight are chosen, and confirms them. Slot 5 gets the chosen names in the
// order chosen, each but the last followed by " &"; the codes come back in
// the same order for the record filter. "Abort (select all Team-Types)"
// gives slot 5 {"All"} and no codes. The screen is restored.
std::vector<int> selectTeamTypes(AnalysisParams& params);

// The codes of the team types the last choice of this request settled on,
// in the order chosen: the player selection's columns. Empty after "Abort
// (select all Team-Types)" and once forgotten.
const std::vector<int>& chosenTeamTypeCodes();
// A new request starts with no team types chosen.
void forgetChosenTeamTypes();

// SHOWTEAMTYPESSEL: the "SELECTED TEAM-TYPES" box with the names chosen.
void showTeamTypesSel(const std::vector<std::string>& chosen);

}  // namespace tlr::analysis
