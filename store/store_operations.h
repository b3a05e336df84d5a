// The match store's operations that menu actions call by name.
#pragma once

namespace tlr::store {

// Adds MergePlayer (the maintenance menu's merge of two register rows of
// one player) to the program's operation registry.
void registerStoreOperations();

}  // namespace tlr::store
