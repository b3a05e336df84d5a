#include "matches/matches_operations.h"

#include <string>
#include <vector>

#include "kit/operations.h"
#include "matches/fixture_list.h"
#include "matches/match_entry.h"

namespace tlr::matches {

void registerMatchesOperations() {
  // EnterAnalysis( job ): a menu action hands over no work tables.
  kit::operations().add("EnterAnalysis", [](const std::vector<xbase::Value>& args) {
    const std::string job = !args.empty() && args[0].isText() ? args[0].asText() : "";
    enterAnalysis(job);
    return xbase::Value();
  });
  // SelectFixture( mode ): a menu action lists the stored matches.
  kit::operations().add("SelectFixture", [](const std::vector<xbase::Value>& args) {
    const std::string mode = !args.empty() && args[0].isText() ? args[0].asText() : "";
    selectFixture(mode);
    return xbase::Value();
  });
}

}  // namespace tlr::matches
