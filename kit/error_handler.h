// The one handler of run-time errors. Four kinds are settled because the
// rest of the program relies on them: a division or modulus by zero gives
// 0, a refused shared open and a refused append lock fail quietly with the
// network-error flag set, and a printer that does not respond is waited for
// (retry) or the print request is abandoned. A file found damaged while it
// was read is shown, naming the file and the reason, and what was being
// done is given up. Every other error is fatal: its report is appended to
// the error log, the user is told and the program ends.
//
// What the user sees (tones, boxes, the details screen) goes through hooks
// that the screen kit installs; until then they write to stderr.
//
// Namespace tlr::kit.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/runtime_error.h"

namespace tlr::kit {

// What the recovery point does with the error.
enum class ErrorOutcome {
  UseDefault,  // carry on with the neutral result (0, or false for a refused open)
  Retry,       // the printer is ready again: repeat the write
  Abandon,     // unwind the print request (the print run ends as aborted), or
               // the operation that read a damaged file (the menu comes back)
  Quit,        // fatal: the report is written and the user told; end the program
};

// Everything the error receives from the screen.
struct ErrorHandlerHooks {
  // A tone of `hertz` for `ticks` clock ticks (1/18.2 s).
  std::function<void(int hertz, double ticks)> tone;
  // The printer wait: shows "ERROR:  Printer not responding!" and waits for
  // the printer or Esc; true when the printer is ready.
  std::function<bool()> printerReady;
  // The console's own plain alert box with its buttons (no help, no colour
  // string).
  std::function<void(std::string_view message, const std::vector<std::string>& buttons)> plainAlert;
  // After the fatal notice: restore the screen of the error, wait up to 3
  // seconds for Ctrl+Backspace and show the details screen. `printedReport`
  // is the report for its "Print Error Details" option.
  std::function<void(const std::vector<std::string>& details, const std::vector<std::string>& trace,
                     const std::vector<std::string>& printedReport)>
      detailsScreen;
};

// Installs the handler: the application name shown in the report and the
// notice, and the log file (relative to the working folder).
void errorSys(std::string applicationName = "APPLICATION",
              std::filesystem::path logFile = "ERROR.LOG");
// The application name installed by errorSys() (the details screen shows it).
const std::string& errorApplicationName();
// Replaces the hooks; a missing hook falls back to the stderr default.
void setErrorHandlerHooks(ErrorHandlerHooks hooks);

// The network-error flag, set by a quietly failed open or append lock and
// read by their caller.
bool networkError();
void setNetworkError(bool flag);

// Settles one error (the single recovery point calls this). A fatal error
// writes its report before Quit is returned.
ErrorOutcome handleRuntimeError(const RuntimeError& error);

// Tells the user that the printer did not take the print job: the tone and
// the plain alert of an abandoned print request.
void printJobNotCompleted();

// The fatal notice's text for an application name; without a written log
// it cannot ask for the log's contents, and says that it is missing.
std::string fatalNoticeText(std::string_view applicationName, bool logWritten = true);

// Division and modulus with the program's rule that a zero divisor gives 0:
// averages, keys and filters rely on it.
double divide(double dividend, double divisor);
double modulo(double dividend, double divisor);

}  // namespace tlr::kit
