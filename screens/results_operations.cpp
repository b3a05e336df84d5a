#include "screens/results_operations.h"

#include <functional>
#include <string>
#include <vector>

#include "data/request_params.h"
#include "kit/operations.h"
#include "screens/match_browse.h"
#include "screens/partnership_chart.h"
#include "screens/record_screens.h"
#include "screens/player_seasons_browse.h"

namespace tlr::screens {
namespace {

using xbase::Value;

// An operation of the request's array, run with an empty one outside a
// request.
xbase::Operation withParams(void (*screen)(AnalysisParams&)) {
  return [screen](const std::vector<Value>&) {
    AnalysisParams* params = requestParams();
    AnalysisParams standIn;
    screen(params != nullptr ? *params : standIn);
    return Value();
  };
}

}  // namespace

void registerResultScreens() {
  xbase::OperationRegistry& registry = kit::operations();
  registry.add("RESULTSBROWSE", withParams(resultsBrowse));
  registry.add("RUNRANGEBROWSE", withParams(runRangeBrowse));
  registry.add("SHOWDOBMISSING", [](const std::vector<Value>&) {
    showDobMissing();
    return Value();
  });
  registry.add("SHOWRECORDS", withParams(showRecords));
  registry.add("SHOWPARTNERSHIPS", withParams(showPartnerships));
  // The criteria screen is for the player card's criteria page, which the
  // seasonal card does not show.
  registry.add("SEASONALBROWSE", withParams(seasonalBrowse));
  registerPartnershipChart();
}

}  // namespace tlr::screens
