// The printers of the match card (job "CARD") and the player statistics
// sheet (job "INDIV"), registered with the print entry by job name.
#pragma once

namespace tlr::reports {

// Registers both printers.
void registerCardAndSheetPrinters();

}  // namespace tlr::reports
