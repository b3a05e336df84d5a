// The report printers of the program, registered by job name with the print
// entry (output/print_entry.h) when the program starts.
#pragma once

namespace tlr::reports {

// Registers every report printer and every job's own print questions.
void registerReportPrinters();

}  // namespace tlr::reports
