// The one table browser of the program: the maintenance of the player,
// opponent and team-type registers (list, add, edit, delete, search,
// re-order, print), the pickers that return the code of one register
// record (team-sheet players, a match's opponent and team type, the two
// players of a merge), and the read-only lists of analysis results (the
// players of an averages extraction, the membership check).
//
//   const int code = variBrowse("OPPONENTS", {.pick = true, .appendRow = true});
//   variBrowse("PLAYERS");  // the register maintenance of the main menu
//   variBrowse("CUMULATIVE", {.criteria = &params});  // after an extraction
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/analysis_params.h"

namespace tlr::registers {

struct BrowseOptions {
  // A picker returns the chosen record's CODE; otherwise the register is
  // maintained (or a list shown) and 0 is returned.
  bool pick = false;
  // The cursor may step onto an empty row after the last record (always so
  // for the opponents).
  bool appendRow = false;
  // MERGE: which of the two players is being picked (1 or 2) and the
  // surname the list starts at.
  int mergePick = 1;
  std::string mergeSurname{};
  // MERGE: the code of a player left out of the list (the first pick, while
  // the second is made); 0 for none.
  int mergeExcluded = 0;
  // The players picker of the appearance analysis (its own heading and
  // legend) rather than that of a team sheet.
  bool appearanceAnalysis = false;
  // The analysis lists' parameter array, handed on to their own actions
  // (the card, the seasonal browse, the print); none for the membership
  // check.
  AnalysisParams* criteria = nullptr;
};

// Browses the register (or list) the mode names: "PLAYERS", "OPPONENTS",
// "TEAMTYPE", "MERGE", or one of the analysis lists "CUMULATIVE",
// "SEASONAL", "MEMBERSHIP", "PLAYRET", "PLAYSEL", "FORM" (never pickers;
// the list's table must be open: AVE, MEMBER or TEAMRECS). A picker returns the chosen CODE, 0 on
// Esc (and on F10 in the players picker, which leaves Ctrl+W as the last key: the end of a team
// sheet). The table is left on the highlighted record, back in its code order and without a filter;
// the table selected on entry is selected again and the screen restored.
int variBrowse(std::string_view mode, const BrowseOptions& options = {});

// The names of the twelve display orders of the player register (orders 2
// to 13); without any date of birth the last three are marked "**".
std::vector<std::string> playerDisplayOptions(bool anyDateOfBirth);

}  // namespace tlr::registers
