/*
 * Starts the printing kit and reports the outcome. A usable kit gets its unit set and nothing is
 * shown. For any other status the default printer's name is looked up, worked into the problem
 * text and shown in one alert. The status goes back to the caller either way.
 */
#include "shell/print_start.h"

#include <vector>

#include "kit/dialogs.h"
#include "kit/page_settings.h"

namespace tlr {

std::string printKitProblem(int status, const std::string& defaultPrinter) {
  switch (status) {
    case 1:
      return "There is a problem with the default printer \"" + defaultPrinter +
             "\";Maybe the application is running on a laptop remotely or the printer is "
             "currently disconnected?";
    case 2:
      return "The \"PSCRIPT.DLL\" file could not be loaded/found.;Copy \"PSCRIPT.DLL\" to the "
             "application working directory, close application and restart.";
    default:
      return "PSInit() has returned error \"" + std::to_string(status) +
             "\" which is undocumented :-(";
  }
}

int startPrintingKit() {
  print::PrintKit& kit = kit::printKit();
  const int status = kit::startPrintKit();
  if (status == print::kInitUsable) {
    kit.psSetUnit(print::kUnitGrid);
    return status;
  }
  // The printer the kit names as its default, when its list has one there
  // (an unusable kit lists none).
  std::string printer;
  const std::vector<std::string> printers = kit.psGetPrinters();
  const int byDefault = kit.psGetDefaultPrinter();
  // The default printer's number counts from 1, so 2 picks printers[1]. A 0 or a number past the
  // list leaves the name empty instead of reading outside the vector.
  if (byDefault >= 1 && byDefault <= static_cast<int>(printers.size()))
    printer = printers[static_cast<std::size_t>(byDefault - 1)];
  kit::errorBeep();
  kit::alertBox("PRINTING INITIALISATION ERROR;" + printKitProblem(status, printer) +
                ";Only Print To File will be available.");
  return status;
}

}  // namespace tlr
