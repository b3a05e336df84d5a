// The control-record fields the print layer reads: the printer type and the
// club name that heads every page. Read through the work area CONTROL;
// while no control table is open (a fresh data folder, a test of the page
// grid) the installed values stand in.
#pragma once

#include <string>

namespace tlr::kit {

// CONTROL->PRINTER: 1 laser / inkjet, 2 dot matrix; 1 when not open or
// outside 1 to 2.
int controlPrinterType();

// CONTROL->CLUBNAME trimmed and in capitals; empty when not open.
std::string controlClubName();

}  // namespace tlr::kit
