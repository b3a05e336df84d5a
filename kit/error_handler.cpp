/*
 * Decides how a run-time error ends: with a neutral result, a retry, an abandoned operation or the
 * end of the program. handleRuntimeError() picks the case by general code and by the record's
 * canDefault and canRetry flags; what it does not settle falls through to fatal(), which writes
 * the log before it tells the user. Names, hooks and the network flag live in one state object
 * that has no lock.
 */
#include "kit/error_handler.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

#include "kit/error_log.h"
#include "kit/file_system_text.h"

namespace tlr::kit {
namespace {

// The defaults let an error be reported even before errorSys() or setErrorHandlerHooks() has run.
struct HandlerState {
  std::string applicationName = "APPLICATION";
  std::filesystem::path logFile = "ERROR.LOG";
  ErrorHandlerHooks hooks;
  bool networkError = false;
};

// Built on the first call, so it can be used from any start-up code whatever the order of static
// initialisation.
HandlerState& state() {
  static HandlerState instance;
  return instance;
}

// Until the screen kit installs its hooks the user is told on stderr, so
// that nothing is lost before the first screen.
void stderrAlert(std::string_view message, const std::vector<std::string>& buttons) {
  std::string text(message);
  // A semicolon in a message stands for a line break, so "A;;B" prints A, an empty line and B.
  std::replace(text.begin(), text.end(), ';', '\n');
  std::fprintf(stderr, "%s\n", text.c_str());
  for (const std::string& button : buttons) std::fprintf(stderr, "[%s] ", button.c_str());
  if (!buttons.empty()) std::fprintf(stderr, "\n");
}

void tone(int hertz, double ticks) {
  if (state().hooks.tone) state().hooks.tone(hertz, ticks);
}

void plainAlert(std::string_view message, const std::vector<std::string>& buttons) {
  if (state().hooks.plainAlert) {
    state().hooks.plainAlert(message, buttons);
  } else {
    stderrAlert(message, buttons);
  }
}

// Without a hook there is nothing to wait with, so the answer is false and the print request is
// abandoned instead of being retried endlessly.
bool printerReady() {
  if (state().hooks.printerReady) return state().hooks.printerReady();
  std::fprintf(stderr, "ERROR:  Printer not responding!\n");
  return false;
}

// The facts and details are gathered once and used for both the log and the details screen, so the
// two show the same figures.
ErrorOutcome fatal(const RuntimeError& error) {
  const HandlerState& s = state();
  const ErrorLogFacts facts = gatherErrorLogFacts();
  const std::vector<std::string> details = errorDetails(error.record(), facts.memory);
  const std::vector<std::string>& trace = error.trace();
  // Written before any hook runs, so trouble on the screen cannot cost the report; the result also
  // chooses the wording of the notice.
  const bool logWritten = appendErrorReport(
      s.logFile, errorReportLines(s.applicationName, trace, details, facts, ReportCopy::LogFile));
  if (!logWritten) {
    std::fprintf(stderr, "The error report could not be written to %s\n", s.logFile.c_str());
  }
  tone(400, 2);
  tone(200, 6);
  plainAlert(fatalNoticeText(s.applicationName, logWritten), {"Quit"});
  if (s.hooks.detailsScreen) {
    // The lines are built again because the printed copy differs from the log's in encoding and in
    // its closing section.
    s.hooks.detailsScreen(
        details, trace,
        errorReportLines(s.applicationName, trace, details, facts, ReportCopy::Printed));
  }
  return ErrorOutcome::Quit;
}

}  // namespace

// Touches only the name and the log path, so it may run before or after the hooks are installed.
void errorSys(std::string applicationName, std::filesystem::path logFile) {
  state().applicationName = std::move(applicationName);
  state().logFile = std::move(logFile);
}

const std::string& errorApplicationName() {
  return state().applicationName;
}

// The whole set is replaced, not merged: a hook left empty here is gone even if an earlier set had
// it.
void setErrorHandlerHooks(ErrorHandlerHooks hooks) {
  state().hooks = std::move(hooks);
}

bool networkError() {
  return state().networkError;
}
void setNetworkError(bool flag) {
  state().networkError = flag;
}

ErrorOutcome handleRuntimeError(const RuntimeError& error) {
  const ErrorRecord& record = error.record();
  switch (record.genCode) {
    case kGenZeroDivision:
      return ErrorOutcome::UseDefault;
    case kGenOpen:
      // Only code 32, a sharing violation, with a default allowed is quiet. Any other failed open,
      // or one without a default, is fatal. The flag is only ever raised in this function, so a
      // caller must lower it before an attempt it wants to judge.
      if (record.osCode == 32 && record.canDefault) {
        setNetworkError(true);
        return ErrorOutcome::UseDefault;
      }
      break;
    case kGenAppendLock:
      if (record.canDefault) {
        setNetworkError(true);
        return ErrorOutcome::UseDefault;
      }
      break;
    case kGenPrint:
      if (record.canRetry) {
        // The wait comes first; the user is told the job failed only once it has been given up.
        if (printerReady()) return ErrorOutcome::Retry;
        printJobNotCompleted();
        return ErrorOutcome::Abandon;
      }
      break;
    case kGenCorruption:
      // Told as a damaged file found at open is (the description names the
      // file and the reason); the read changed nothing, so the program goes
      // on without what asked for it.
      tone(100, 4);
      plainAlert("ERROR:  " + fileSystemText(record.description), {});
      return ErrorOutcome::Abandon;
    default:
      break;
  }
  return fatal(error);
}

void printJobNotCompleted() {
  tone(300, 3);
  plainAlert("WARNING:  Print job not completed!;Print request aborted.", {"Cancel"});
}

std::string fatalNoticeText(std::string_view applicationName, bool logWritten) {
  std::string upper(applicationName);
  // The cast to unsigned char matters, since toupper() is undefined for negative values, which a
  // plain char above 127 can be.
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const std::string notice = "WARNING:;;A SYSTEM ERROR HAS OCCURED;;IN THE " + upper +
                             " APPLICATION.;;PLEASE CONTACT CUSTOMER SUPPORT;(see manual for "
                             "details).;;";
  return notice +
         (logWritten ? "WITH \"ERROR.LOG\" FILE CONTENTS!" : "\"ERROR.LOG\" COULD NOT BE WRITTEN.");
}

double divide(double dividend, double divisor) {
  return divisor == 0 ? 0.0 : dividend / divisor;
}

// The result takes the sign of the dividend, as fmod() does: modulo(-7, 3) is -1, not 2.
double modulo(double dividend, double divisor) {
  return divisor == 0 ? 0.0 : std::fmod(dividend, divisor);
}

}  // namespace tlr::kit
