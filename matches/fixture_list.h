// The list of recorded matches: the stored matches (or one player's
// appearances) in a scrolling list, sought by date or opponent, sorted,
// filtered by team type, with the incomplete ones in red; a match is opened
// from it to be edited (through the match entry driver), viewed (the match
// card view) or deleted.
#pragma once

#include <string>
#include <string_view>

#include "data/analysis_params.h"

namespace tlr::matches {

// SelectFixture: `mode` "EDIT" and "VIEW" list FIXTURES; "SELECT" lists the
// appearances table AVE that the appearances analysis built, whose `params`
// are printed with F7 and whose player the register (CUMULATE) stands on.
void selectFixture(std::string_view mode, const AnalysisParams* params = nullptr);

// SEARCHFIXTURE: in the listed table's first order asks for a date, in its
// third for an opponent's name, and moves the table to the match found, or
// to the nearest one after it with a warning. Any other order: nothing.
void searchFixture();

// FILTERTEAMTYPE: offers "All" and every team type, filters the table
// under `alias` to the chosen one (Esc and "All" take the filter off), and
// gives the name chosen (empty when there is only one team type to choose
// from) and the records now visible. The table stays on its record, or on
// the nearest one the filter lets through.
struct TeamTypeFilter {
  std::string name;
  int count = 0;
};
TeamTypeFilter filterTeamType(std::string_view alias);

}  // namespace tlr::matches
