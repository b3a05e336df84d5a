// The analysis parameter array that travels beside the arguments of an
// operation called by name. A request (an analysis, a screen's F7, the card
// view) calls the registered operation through callForRequest(); the called
// operation reads and writes the array through requestParams() while the
// call lasts, so the registry's calls keep their plain argument lists.
//
//   callForRequest("FIELDBROWSE", params, {Value::text("MVP")});
//   // inside the registered FIELDBROWSE:
//   AnalysisParams& params = *requestParams();
//
// A caller may hand on the saved screen of the request's criteria as well
// (the analysis lists do, for the player card's criteria page); the called
// operation finds it through requestScreen().
#pragma once

#include <string_view>
#include <vector>

#include "data/analysis_params.h"
#include "kit/screen_frame.h"
#include "platform/xbase/value.h"

namespace tlr {

// The parameter array of the call under way; nullptr outside one.
AnalysisParams* requestParams();

// Calls the registered operation `name` with `args` while `params` (and
// the criteria screen, when one is given) is the request's; nil when
// nothing has that name.
xbase::Value callForRequest(std::string_view name, AnalysisParams& params,
                            const std::vector<xbase::Value>& args = {},
                            const kit::ScreenImage* criteriaScreen = nullptr);

// The criteria screen handed on with the call under way; nullptr when the
// caller handed none.
const kit::ScreenImage* requestScreen();

}  // namespace tlr
