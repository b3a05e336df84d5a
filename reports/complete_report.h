// The complete averages report (job "ALL"): every batting and bowling
// report, the partnerships, the MVP rankings, the team summaries and lists,
// appearances, fielding, keeping, ages, records and the seasonal
// comparisons, one after the other in one print run.
#pragma once

#include "output/print_entry.h"

namespace tlr::reports {

// Prints the complete report into the open run (after the criteria page).
// The qualification the user chose for the averages only is switched off
// for the batting and bowling reports after the averages; AVE's order,
// filter and record, and TEAMRES's filter, are put back however the run
// ends.
void printCompleteReport(const output::PrintRequest& request);

}  // namespace tlr::reports
