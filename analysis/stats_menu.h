// The statistics menu of a team request ("T", "ST", "E"): the screens and
// print runs of the selection, the qualification thresholds with their
// suggestion, and beside the menu, with several seasons, the season every
// screen shows.
#pragma once

#include <string_view>

#include "data/analysis_params.h"

namespace tlr::analysis {

// DISPLAYAVEOPT: runs the menu until Quit or Esc and restores the screen
// it found (the request's, with its criteria box).
void displayAveOpt(AnalysisParams& params, std::string_view job);

// The players of the selection and those of them without a date of birth,
// as item 11 counts them: the AVE rows of codes 0 and above, and those of
// codes above 0 with an empty DOB.
struct BirthDates {
  int players = 0;
  int missing = 0;
};
BirthDates countBirthDates();

}  // namespace tlr::analysis
