#include "store/store_operations.h"

#include <string>
#include <vector>

#include "kit/operations.h"
#include "store/fixture_list.h"

namespace tlr::store {

void registerStoreOperations() {
  // SelectFixture( mode ): a menu action lists the stored matches; the
  // appearances analysis calls the list itself, with its criteria.
  kit::operations().add("SelectFixture", [](const std::vector<xbase::Value>& args) {
    const std::string mode = !args.empty() && args[0].isText() ? args[0].asText() : "";
    selectFixture(mode);
    return xbase::Value();
  });
}

}  // namespace tlr::store
