/*
 * Registers a handler under the name SumCheck that passes its first argument to sumCheck as the
 * mode, or MENU when that is absent or not text.
 */
#include "stats/stats_operations.h"

#include <string>
#include <vector>

#include "kit/operations.h"
#include "stats/sum_check.h"

namespace tlr::stats {

void registerStatsOperations() {
  kit::operations().add("SumCheck", [](const std::vector<xbase::Value>& args) {
    const std::string mode =
        !args.empty() && args[0].isText() ? args[0].asText() : std::string("MENU");
    const int corrections = sumCheck(mode);
    return mode == "UPGRADE" ? xbase::Value::number(corrections) : xbase::Value();
  });
}

}  // namespace tlr::stats
