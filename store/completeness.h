// The completeness check of a match: which data a scorecard lacks, the
// question whether to record it as complete anyway, and the flags the
// statistics rely on (COMPLETE, INCOMPDATA, BATBALLS, BATDOTS, BOWLDOTS).
#pragma once

#include <string>
#include <string_view>

namespace tlr::store {

// CHECKCOMPLETE. `mode` is a save mode ("NEW", "IMPORT", "EDIT") or "CHECK"
// (the cumulative validation: never asks, keeps a record already
// complete). The current table holds the match record, and is current again
// on return.
void checkComplete(std::string_view mode);

// CHECKMISSING: the item text of one source, a club team sheet ("club1",
// "club2") or, in the "CHECK" pass, an innings number as text ("1" to "4").
std::string checkMissing(std::string_view source, bool fieldingChecks = true,
                         bool battingChecks = true);

// SHOULDBEWIDES: the opponents' batting rows of the source's innings record
// no wides and no no-balls.
bool shouldBeWides(std::string_view source);

}  // namespace tlr::store
