// The calls an analysis request makes by name (through callForRequest() of
// data/request_params.h): the extractions of the jobs built elsewhere
// (form, selection, retention), the matches list of
// the appearances, the statistics screens of the team menu and the print
// entry. Each is in the program's operation registry; until its own part of
// the program registers it, a stand-in answers "SORRY:  This function is
// not available yet.".
#pragma once

#include "data/request_params.h"

namespace tlr::analysis {

// Registers the stand-in of every operation above that is not registered
// yet.
void registerRequestStandIns();

}  // namespace tlr::analysis
