// The scorecard entry operations that menu actions call by name.
#pragma once

namespace tlr::entry {

// Adds EnterAnalysis to the program's operation registry, replacing the
// stand-in registered before: "Add New Match" enters a new match; "Import
// Match" still says that it is not available.
void registerEntryOperations();

}  // namespace tlr::entry
