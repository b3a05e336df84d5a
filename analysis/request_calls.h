// The calls an analysis request makes by name: the extractions of the jobs
// built elsewhere (captaincy, appearances, form, selection, retention), the
// matches list of the appearances, the statistics screens of the team
// menu and the print entry. Each is in the program's operation registry;
// until its own part of the program registers it, a stand-in answers
// "SORRY:  This function is not available yet.".
//
// The request's analysis parameter array travels beside the arguments: the
// called operation reads and writes it through requestParams() while the
// call lasts.
//
//   callForRequest("FIELDBROWSE", params, {Value::text("MVP")});
//   // inside the registered FIELDBROWSE:
//   stats::AnalysisParams& params = *analysis::requestParams();
#pragma once

#include <string_view>
#include <vector>

#include "platform/xbase/value.h"
#include "stats/analysis_params.h"

namespace tlr::analysis {

// The parameter array of the call under way; nullptr outside one.
stats::AnalysisParams* requestParams();

// Calls the registered operation `name` with `args` while `params` is the
// request's array; nil when nothing has that name.
xbase::Value callForRequest(std::string_view name, stats::AnalysisParams& params,
                            const std::vector<xbase::Value>& args = {});

// Registers the stand-in of every operation above that is not registered
// yet.
void registerRequestStandIns();

}  // namespace tlr::analysis
