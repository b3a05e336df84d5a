#include "screens/card_operations.h"

#include <string>
#include <vector>

#include "data/request_params.h"
#include "kit/operations.h"
#include "screens/player_card.h"
#include "screens/seasonal_browse.h"
#include "screens/team_summary.h"

namespace tlr::screens {

namespace {

using xbase::Value;

// A screen that needs the request's parameter array; a call outside a
// request gets an empty one.
template <void (*Screen)(AnalysisParams&)>
Value withCriteria(const std::vector<Value>&) {
  AnalysisParams* given = requestParams();
  AnalysisParams none;
  Screen(given != nullptr ? *given : none);
  return Value();
}

}  // namespace

void registerCardAndTeamScreens() {
  xbase::OperationRegistry& registry = kit::operations();
  // DISPLAYPLAYER( mode ): the register browse calls it without a request;
  // its card then prints with the register's criteria. An analysis list
  // hands on the screen of its criteria for the card's criteria page.
  registry.add("DISPLAYPLAYER", [](const std::vector<Value>& args) {
    const std::string mode = !args.empty() && args[0].isText() ? args[0].asText() : "ALL";
    AnalysisParams* given = requestParams();
    AnalysisParams registerCriteria = given != nullptr ? AnalysisParams{} : registerCardCriteria();
    displayPlayer(mode, requestScreen(), given != nullptr ? *given : registerCriteria);
    return Value();
  });
  registry.add("SHOWDISMISSALS", withCriteria<showDismissals>);
  registry.add("SHOWRUNSANALYSIS", withCriteria<showRunsAnalysis>);
  registry.add("SHOWPERFORMANCE", withCriteria<showPerformance>);
  registry.add("SHOWOVERVIEW", withCriteria<showOverview>);
  registry.add("SHOWTURNOUT", withCriteria<showTurnout>);
  registry.add("STATSBROWSE", withCriteria<statsBrowse>);
}

}  // namespace tlr::screens
