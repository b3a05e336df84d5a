#include "entry/entry_operations.h"

#include <string>
#include <vector>

#include "entry/match_entry.h"
#include "kit/operations.h"

namespace tlr::entry {

void registerEntryOperations() {
  // EnterAnalysis( job ): a menu action hands over no work tables.
  kit::operations().add("EnterAnalysis", [](const std::vector<xbase::Value>& args) {
    const std::string job = !args.empty() && args[0].isText() ? args[0].asText() : "";
    enterAnalysis(job);
    return xbase::Value();
  });
}

}  // namespace tlr::entry
