/*
 * Puts the analysis operations into the program's registry and installs the two analysis rules.
 * Averages takes its job code from the first argument, and a missing or non-text argument becomes
 * an empty code.
 */
#include "analysis/analysis_operations.h"

#include <string>
#include <vector>

#include "analysis/appear_extract.h"
#include "analysis/averages.h"
#include "analysis/captain.h"
#include "analysis/inclusion.h"
#include "analysis/player_analyses.h"
#include "analysis/season_dates.h"
#include "kit/operations.h"

namespace tlr::analysis {

void registerAnalysisOperations() {
  kit::operations().add("Averages", [](const std::vector<xbase::Value>& args) {
    averages(!args.empty() && args[0].isText() ? args[0].asText() : std::string());
    return xbase::Value();
  });
  registerCaptain();
  registerAppearExtract();
  registerPlayerAnalyses();
  installSeasonDates();
  installQualificationCriteria();
}

}  // namespace tlr::analysis
