// The cumulative validation: every figure the program keeps up to date
// match by match is rebuilt from the stored matches and repaired where it
// differs: the players' figures and narratives in the register, the match
// summary of the control record, and the team types' and opponents' first
// and last matches, results and home and away counts.
#pragma once

#include <string_view>

namespace tlr::stats {

// SumCheck: mode "MENU" (the menu row: tells what it corrected and can
// list it), "DATE" (after a change of the date style: the narratives take
// the new style) or "UPGRADE" (inside a version upgrade). Gives the number
// of corrections, or -1 when the validation did not run to its end: the
// rebuild could not run or the user stopped it (nothing was corrected
// then), or the team counts' work tables could not be made (told).
int sumCheck(std::string_view mode);

// BLANKCUMULATERECORD: empties the figures and narratives of the current
// register row. True when it had any figure; a row already empty is left
// as it is and gives false.
bool blankCumulateRecord();

}  // namespace tlr::stats
