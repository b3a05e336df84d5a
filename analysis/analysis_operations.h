// The analysis requests' operations that menu actions call by name, and
// what they lend the rest of the program: the season rule of the criteria
// checks and the criteria box of the team records.
#pragma once

namespace tlr::analysis {

// Adds Averages to the program's operation registry, replacing the stand-in
// registered before, the stand-ins of the operations a request calls that
// are not built yet, and installs the season dates and the qualification
// criteria.
void registerAnalysisOperations();

}  // namespace tlr::analysis
