// The player analyses' extractions registered by name, as the analysis
// entry calls them (callForRequest): "PLAYERFORM", "PLAYERSELECTION" and
// "PLAYERRETENTION", each with (job code, record filter text, whole-history
// flag, start date, end date) beside the request's parameter array; the
// retention's start is its baseline season's first day. Each answers the
// success flag.
#pragma once

namespace tlr::analysis {

void registerPlayerAnalyses();

}  // namespace tlr::analysis
