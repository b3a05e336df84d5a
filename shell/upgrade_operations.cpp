/*
 * Connects the data upgrade to the rest of the program and registers two named operations with the
 * kit. upgradeHooks() packs the rain rule, the MVP points and the validation into callbacks that
 * upgradeApp() receives. Both operations save the screen first and put it back last, except that a
 * failed upgrade ends the program instead.
 */
#include "shell/upgrade_operations.h"

#include <string>
#include <vector>

#include "entry/rain_rule.h"
#include "kit/operations.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/title.h"
#include "shell/app_exit.h"
#include "stats/sum_check.h"
#include "store/mvp_points.h"
#include "store/stored_match.h"

namespace tlr {

namespace {

using xbase::Value;

}  // namespace

UpgradeHooks upgradeHooks() {
  UpgradeHooks hooks;
  hooks.rainResult = [] { return entry::getDlsResult(); };
  hooks.mvpForCurrentRow = [] {
    // The match key is read from the row INDIV stands on, so that row decides which match gets its
    // points; without an INDIV area nothing is done.
    if (dbf::WorkArea* indiv = workspace().find("INDIV")) store::mvpCalc(store::matchKey(*indiv));
  };
  hooks.validate = [] { return stats::sumCheck("UPGRADE"); };
  return hooks;
}

void checkForAppUpdate() {
  const kit::ScreenImage screen = kit::screenSave();
  {
    kit::HelpTopicBound help("CHECK FOR UPDATES");
    kit::resetScreen(titleText());
    kit::centreTop("Checking for \"TLR\" Updates | Current Software Version is 4.30");
  }
  kit::screenRest(screen);
}

void registerUpgradeOperations() {
  xbase::OperationRegistry& registry = kit::operations();
  registry.add("UPGRADEAPP", [](const std::vector<Value>& args) -> Value {
    // A missing or non-text first argument gives an empty mode, not an error.
    const std::string mode = !args.empty() && args[0].isText() ? args[0].asText() : std::string();
    const kit::ScreenImage screen = kit::screenSave();
    if (upgradeApp(mode, upgradeHooks()) == UpgradeOutcome::Failed) {
      // The user has been told; the data are as they were before, or the
      // next start finishes the upgrade. Either way this run cannot go on.
      appEnd(1);
    }
    kit::screenRest(screen);
    return Value();
  });
  registry.add("CHECKFORAPPUPDATE", [](const std::vector<Value>&) {
    checkForAppUpdate();
    return Value();
  });
}

}  // namespace tlr
