// What the user sees of a run-time error: the double-framed message window
// with an optional list of choices, the printer wait, the plain alert of
// the fatal path and the details screen that Ctrl+Backspace opens after it.
// installErrorScreens() hands them to the error handler (error_handler.h).
//
// Texts are code page 437 bytes.
//
// Namespace tlr::kit.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tlr::kit {

// A window with a double-line frame over rows top to top + height and
// columns left to left + width, cleared in `colour` (the current colour when
// empty), holding `lines` from row top + 1, column left + 2. With choices,
// a rule "╟──…──╢" follows the text and the choices form a list chooser in
// `choiceColour` below it; the chosen number is returned, 0 for Esc.
// Without choices nothing is awaited and the result is 0. Width, when not
// given, is the longest line or choice + 3; height the lines + 1, or the
// lines + choices + 2 with choices; both are cut to the screen. The window
// stays on the screen.
int errMessage(int top, int left, std::optional<int> height, std::optional<int> width,
               const std::vector<std::string>& lines, std::string_view colour = {},
               const std::vector<std::string>& choices = {}, std::string_view choiceColour = {});

// Whether the printer reports ready; polled while the printer wait shows.
using PrinterReadyCheck = std::function<bool()>;
// Installs the check printerReady() uses when given none; an empty check
// (the default) means "not ready".
void setPrinterReadyCheck(PrinterReadyCheck check);

// The printer wait: "ERROR:  Printer not responding!" in a box until the
// printer reports ready or Esc is pressed; the screen is put back. With
// `redirect`, the print device is switched off while the box shows and back
// on when the printer is ready. True when the printer is ready.
bool printerReady(bool redirect = true, const PrinterReadyCheck& check = {});

// Where "Print Error Details" sends the printed report. By default the
// lines go to the print device (kit/print_device.h) from the line after its
// current position; a device without a file writes nothing.
using ErrorReportPrinter = std::function<void(const std::vector<std::string>& lines)>;
void setErrorReportPrinter(ErrorReportPrinter printer);
void printErrorReport(const std::vector<std::string>& lines);

// The plain alert box of the error handler.
void errorAlert(std::string_view message, const std::vector<std::string>& buttons);

// After the fatal notice: waits up to 3 seconds for Ctrl+Backspace, which
// opens the details screen (details, scrolling call trace and the
// "Select..." menu); any other key, or none, returns at once. The screen
// as it was when called is the screen of the error; it is put back.
void errorDetailsScreen(const std::vector<std::string>& details,
                        const std::vector<std::string>& trace,
                        const std::vector<std::string>& printedReport);

// Installs the screens above, and tones on the console, as the error
// handler's hooks.
void installErrorScreens();

}  // namespace tlr::kit
