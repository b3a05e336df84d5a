// The scorecard entry operations that menu actions call by name.
#pragma once

namespace tlr::entry {

// Adds EnterAnalysis to the program's operation registry: "Add New Match"
// and "Import Match" enter a match.
void registerEntryOperations();

}  // namespace tlr::entry
