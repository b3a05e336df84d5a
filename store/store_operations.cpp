/*
 * Makes the player merge callable by name; the registered operation ignores its arguments and
 * returns a default value.
 */
#include "store/store_operations.h"

#include <vector>

#include "kit/operations.h"
#include "store/merge_player.h"

namespace tlr::store {

void registerStoreOperations() {
  kit::operations().add("MergePlayer", [](const std::vector<xbase::Value>&) {
    mergePlayer();
    return xbase::Value();
  });
}

}  // namespace tlr::store
