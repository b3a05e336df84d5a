/*
 * Puts the settings screens into the program's operation registry, each wrapped to take a list of
 * values and to answer nil.
 */
#include "shell/settings_operations.h"

#include <string>
#include <vector>

#include "kit/operations.h"
#include "shell/settings_club.h"
#include "shell/settings_date.h"
#include "shell/settings_junior.h"
#include "shell/settings_score.h"
#include "shell/settings_season.h"

namespace tlr {

namespace {

using xbase::Value;

// Wraps a setting that takes no argument and gives no answer.
xbase::Operation plainSetting(void (*setting)()) {
  // The function pointer is captured by value, so the operation stays usable after plainSetting()
  // has returned.
  return [setting](const std::vector<Value>&) {
    setting();
    return Value();
  };
}

}  // namespace

void registerSettingsOperations() {
  xbase::OperationRegistry& registry = kit::operations();
  registry.add("SetDateFormat", [](const std::vector<Value>& args) {
    // A missing or non-text argument becomes an empty mode, which applies the stored style without
    // asking.
    setDateFormat(!args.empty() && args[0].isText() ? args[0].asText() : std::string());
    return Value();
  });
  registry.add("SETSCOREFORMAT", plainSetting(setScoreFormat));
  registry.add("SETJUNIORAGE", plainSetting(setJuniorAge));
  registry.add("SetSplitYear", plainSetting(setSplitYear));
  registry.add("SETCLUBNAME", plainSetting(setClubName));
}

}  // namespace tlr
