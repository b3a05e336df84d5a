// The Matches menu's operations that menu actions call by name.
#pragma once

namespace tlr::matches {

// Adds EnterAnalysis ("Add New Match" and "Import Match" enter a match) and
// SelectFixture ("Edit Match" and "View Match" open the list of recorded
// matches; the appearances analysis calls the list itself, with its
// criteria) to the program's operation registry.
void registerMatchesOperations();

}  // namespace tlr::matches
