// The match store's operations that menu actions call by name.
#pragma once

namespace tlr::store {

// Adds SelectFixture to the program's operation registry, replacing the
// stand-in registered before: "Edit Match" and "View Match" open the list
// of recorded matches.
void registerStoreOperations();

}  // namespace tlr::store
