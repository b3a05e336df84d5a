// Calls from the match store to operations other parts of the program
// provide (the single-match MVP screens, the partnership chart, the print
// jobs): through the program's operation registry, by name, so that the
// store does not depend on them. A name nothing answers is told as a
// coding error.
#pragma once

#include <string_view>
#include <vector>

#include "data/analysis_params.h"
#include "platform/xbase/value.h"

namespace tlr::store {

void callNamed(std::string_view name, const std::vector<xbase::Value>& args = {});
// The same with `params` as the analysis parameter array of the call
// (data/request_params.h): what the called screen reads and prints with.
void callNamed(std::string_view name, AnalysisParams& params,
               const std::vector<xbase::Value>& args = {});

}  // namespace tlr::store
