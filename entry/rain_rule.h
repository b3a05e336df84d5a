// The result of a match cut short and decided by the rain rule, marked
// " (DLS method)", and the runs margin the user confirms for it (the revised
// target can make the margin of the actual totals wrong).
#pragma once

#include <string>

#include "entry/match_fields.h"
#include "entry/result_asker.h"
#include "kit/network.h"

namespace tlr::entry {

// GETADJRUNSMARGIN: the margin the user confirms, starting from the one of
// the actual totals. Asked again until a value is entered and, when it
// differs from `margin`, confirmed.
int getAdjRunsMargin(int margin, ResultAsker& asker);

// GETDLSRESULT during entry: asks which innings won; a runs margin shown is
// the one confirmed with getAdjRunsMargin(|margin|).
std::string getDlsResult(int inningsPerSide, int margin, const MatchFields& match,
                         const SideCounts& players, ResultAsker& asker);

// GETDLSRESULT without questions, to rebuild a stored result: the stored
// RESULT tells which innings won, the margin is that of the totals.
std::string getDlsResult(const MatchFields& match, const SideCounts& players);

// The question-free form over the selected FIXTURES row, its players counted
// from its INDIV rows.
std::string getDlsResult(dbf::Workspace& tables = workspace());

}  // namespace tlr::entry
