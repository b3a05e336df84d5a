// The match entry driver: the one road by which a scorecard gets into the
// system. A new match is typed from the first question to the result; an
// imported match is rebuilt from the ball-by-ball file in the Downloads
// folder and checked on the same screens; an edited match (loaded into the
// work tables by the list of recorded matches) is taken through the same
// screens again. The driver owns the
// innings status the three card screens pass between them, writes each
// confirmed innings and the result on MATCH, and hands the match to the
// store's save when the user says the result is correct.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tlr::matches {

// EnterAnalysis: `job` "NEW" or "IMPORT" (the work tables, and for an
// import the import table, are made and erased again at the end) or "EDIT"
// (the work tables are those of `openedAliases`, which the caller opened
// and erases). Any other job is a coding error that is shown. The players an
// import added to the register are listed once its match is stored.
void enterAnalysis(std::string_view job, const std::vector<std::string>& openedAliases = {});

// The notice that a match was abandoned, by job: the error tone, then
// "New match entry aborted!", "Match edit aborted!" or "Import match
// aborted!" in white on red for 2 seconds (a key ends it sooner).
void abandonedNotice(std::string_view job);

// What stores a confirmed match: true only when the match was stored. The
// driver calls the store's save through this, so that a test can put a
// recording one in its place; an empty function puts the program's own
// back.
using MatchSave = std::function<bool(std::string_view mode)>;
void setMatchSave(MatchSave save);

}  // namespace tlr::matches
