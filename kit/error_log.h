// The report of a fatal run-time error: the 19 detail texts, the facts of
// the system at the time, and the report appended to "ERROR.LOG" (or
// printed from the details screen).
//
// Namespace tlr::kit.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/runtime_error.h"

namespace tlr::kit {

// The four memory figures of the report, in kilobytes: available memory,
// free memory, total memory and free swap.
struct MemoryFigures {
  std::uint64_t available = 0;
  std::uint64_t free = 0;
  std::uint64_t total = 0;
  std::uint64_t swapFree = 0;
};

// What the report says about the system, gathered when the error is logged.
struct ErrorLogFacts {
  std::string date;  // in the current date style
  std::string time;  // HH:MM:SS
  std::string operatingSystem;
  std::string compiler;
  std::string currentAlias;  // empty when no table is selected
  std::uint64_t freeDiskBytes = 0;
  std::string location;  // the program's folder
  // Environment variables in report order with their values (none when unset).
  std::vector<std::pair<std::string, std::optional<std::string>>> environment;
  MemoryFigures memory;
};

// The environment variables the report shows, in order. None of them may be
// one whose value could be a secret; the report would put it in the clear.
const std::vector<std::string>& loggedEnvironmentNames();
// True for a variable name that suggests a secret (KEY, TOKEN, PASSWORD ...).
bool looksLikeSecretName(std::string_view name);

// The table layer tells the log which alias is selected; without it the
// report says "<none>".
void setCurrentAliasProvider(std::function<std::string()> provider);

// Facts of the running system now.
ErrorLogFacts gatherErrorLogFacts();

// The 19 detail texts of an error record.
std::vector<std::string> errorDetails(const ErrorRecord& record, const MemoryFigures& memory);

// The report's lines. For the log file the reader's PROBLEM/FIX section and
// the closing form feed are included; a printed copy leaves them out. The
// log file's lines are UTF-8, the printed copy's screen text (code page 437)
// for the print device; the trace and details come in as screen text, the
// facts as the system gave them (UTF-8).
enum class ReportCopy { LogFile, Printed };
std::vector<std::string> errorReportLines(std::string_view applicationName,
                                          const std::vector<std::string>& trace,
                                          const std::vector<std::string>& details,
                                          const ErrorLogFacts& facts, ReportCopy copy);

// Appends one report to the log (made when missing, never truncated): a line
// break, then the lines separated by CR LF. False when it cannot be written.
bool appendErrorReport(const std::filesystem::path& logFile, const std::vector<std::string>& lines);

}  // namespace tlr::kit
