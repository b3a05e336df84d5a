// The printing kit's start at program start: its status is kept with the
// page settings, and a kit that cannot print is reported.
#pragma once

#include <string>

namespace tlr {

// The problem text the start-up shows for a kit status other than 0: the
// default printer's name for status 1, the missing library for 2, the number
// for any other.
std::string printKitProblem(int status, const std::string& defaultPrinter);

// Starts the kit, keeps its status in the page settings, sets its unit to
// grid cells when it is usable, and otherwise tells the user that only
// printing to a file is left. Returns the status.
int startPrintingKit();

}  // namespace tlr
