/*
 * Builds the report of a fatal error and appends it to the log. gatherErrorLogFacts() takes the
 * state of the system, errorDetails() turns the error record and the memory figures into labelled
 * texts, and errorReportLines() sets both beside the trace in the encoding of the chosen copy.
 * appendErrorReport() then writes the finished lines. The only state kept between calls is the
 * alias provider; the rest is passed along as values.
 */
#include "kit/error_log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <ctime>

#include "kit/date_text.h"
#include "kit/dos_error.h"
#include "kit/file_system_text.h"
#include "platform/os/disk_space.h"
#include "platform/os/files.h"
#include "platform/os/own_file.h"
#include "platform/os/system_info.h"
#include "platform/term/cp437.h"
#include "platform/xbase/date.h"

namespace tlr::kit {
namespace {

// The provider is called when an error is gathered, perhaps long after it was set, so whatever it
// captures must live that long.
std::function<std::string()>& aliasProvider() {
  static std::function<std::string()> provider;
  return provider;
}

// Cuts as well as pads, so the result is exactly the given number of bytes: "PATH" at width 9
// gains five blanks, and a longer text loses its end.
std::string padRight(std::string_view text, std::size_t width) {
  std::string padded(text.substr(0, std::min(text.size(), width)));
  padded.resize(width, ' ');
  return padded;
}

// Both answers are three characters long.
std::string yesNo(bool flag) {
  return flag ? "Yes" : "No ";
}

std::string repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

std::string timeNow() {
  const std::tm local = xbase::localTimeNow();
  // HH:MM:SS takes eight characters and the closing zero, so 16 is ample.
  std::array<char, 16> text{};
  std::strftime(text.data(), text.size(), "%H:%M:%S", &local);
  return text.data();
}

}  // namespace

const std::vector<std::string>& loggedEnvironmentNames() {
  static const std::vector<std::string> names = {"PATH", "COMSPEC", "LANG", "TEMP", "TMP"};
  return names;
}

// Matches hints anywhere in the name and in either case, so it errs towards hiding: "Monkey_Dir"
// counts as secret because it contains KEY.
bool looksLikeSecretName(std::string_view name) {
  if (os::nameSuggestsSecret(name)) return true;
  std::string upper(name);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  static constexpr std::array<std::string_view, 9> kHints = {
      "TOKEN", "PASSWORD", "PASSWD", "PASS", "SECRET", "KEY", "CREDENTIAL", "AUTH", "PRIVATE"};
  return std::any_of(kHints.begin(), kHints.end(),
                     [&](std::string_view hint) { return upper.find(hint) != std::string::npos; });
}

void setCurrentAliasProvider(std::function<std::string()> provider) {
  aliasProvider() = std::move(provider);
}

ErrorLogFacts gatherErrorLogFacts() {
  ErrorLogFacts facts;
  facts.date = xbase::dtoc(xbase::Date::today());
  facts.time = timeNow();
  facts.operatingSystem = os::operatingSystem();
  facts.compiler = os::compilerVersion();
  if (aliasProvider()) facts.currentAlias = aliasProvider()();
  // If the space cannot be found out, the figure stays 0 and the report still goes ahead.
  if (const auto space = os::diskSpace(os::currentFolder())) {
    facts.freeDiskBytes = space->freeBytes;
  }
  facts.location = os::programFile().parent_path().string();
  for (const std::string& name : loggedEnvironmentNames()) {
    // A second guard on the fixed list: a name added there that suggests a secret is left out of
    // the report altogether, not shown as unset.
    if (looksLikeSecretName(name)) continue;
    facts.environment.emplace_back(name, os::environmentValue(name));
  }
  if (const auto memory = os::memoryFigures()) {
    // Filled by position, so the order must match the fields of MemoryFigures: available, free,
    // total, swap.
    facts.memory = {memory->availableKb, memory->freeKb, memory->totalKb, memory->swapFreeKb};
  }
  return facts;
}

std::vector<std::string> errorDetails(const ErrorRecord& record, const MemoryFigures& memory) {
  std::string args;
  for (const xbase::Value& arg : record.args) args += xtos(arg) + ", ";
  if (args.empty()) {
    args = "<none>";
  } else {
    // Drops the final comma and blank, then cuts to 35 characters: values 5 and 12 give "5, 12, "
    // and so "5, 12".
    args.resize(args.size() - 2);
    args = args.substr(0, 35);
  }
  // Zero means that no system error was involved and is not looked up. Otherwise the number comes
  // before its text, of which at most 35 characters are kept.
  const std::string osCode = record.osCode == 0
                                 ? "0: n/a"
                                 : std::to_string(record.osCode) + ": " +
                                       std::string(dosErrText(record.osCode).substr(0, 35));
  // Each label is padded to 18 characters so that the values line up; a new entry must keep that
  // width.
  return {
      "arg count         " + std::to_string(record.args.size()),
      "args              " + args,
      "canDefault        " + yesNo(record.canDefault),
      "canRetry          " + yesNo(record.canRetry),
      "canSubstitute     " + yesNo(record.canSubstitute),
      // The message is the system's: it names files as the file system does.
      "description       " + fileSystemText(record.description),
      "filename          " + record.fileName,
      "genCode           " + std::to_string(record.genCode),
      "operation         " + record.operation,
      "osCode            " + osCode,
      "severity          " + std::to_string(record.severity),
      "subCode           " + std::to_string(record.subCode),
      "subSystem         " + record.subSystem,
      "tries             " + std::to_string(record.tries),
      "----------------- ",
      "Free memory   (0) " + std::to_string(memory.available),
      "Largest block (1) " + std::to_string(memory.free),
      "Run Area      (2) " + std::to_string(memory.total),
      "VM            (3) " + std::to_string(memory.swapFree),
  };
}

// The two copies share their layout and differ in encoding, in the PROBLEM and FIX section and in
// the form feed. Each text must go through the converter for its source, or characters outside
// ASCII come out wrong in one of the copies.
std::vector<std::string> errorReportLines(std::string_view applicationName,
                                          const std::vector<std::string>& trace,
                                          const std::vector<std::string>& details,
                                          const ErrorLogFacts& facts, ReportCopy copy) {
  // Each copy is in the encoding of where it goes: the log file is text for
  // people to read on this system (UTF-8), the printed copy goes to the print
  // device as screen text (code page 437). The program's own texts (the
  // details, the trace, names read from the tables) are screen text; the
  // system's (operating system, compiler, folders, environment) are UTF-8.
  const bool logFile = copy == ReportCopy::LogFile;
  auto programText = [logFile](std::string_view cp437) {
    return logFile ? term::cp437ToUtf8(cp437) : std::string(cp437);
  };
  auto systemText = [logFile](std::string_view utf8) {
    return logFile ? std::string(utf8) : fileSystemText(utf8);
  };
  std::vector<std::string> lines;
  lines.push_back(std::string(70, '='));
  lines.push_back("ErrorSaver:  This run-time error logged on " + facts.date + " at " + facts.time);
  lines.push_back("Application          = " + programText(applicationName));
  lines.push_back("Operating system     = " + systemText(facts.operatingSystem));
  lines.push_back("Compiler & Version   = " + systemText(facts.compiler));
  lines.push_back("Network User ID      = Not available");
  lines.push_back("Avail. File Handles  = Not available");
  lines.push_back("Current DBF Alias    = " + (facts.currentAlias.empty()
                                                   ? std::string("<none>")
                                                   : programText(facts.currentAlias)));
  lines.push_back("Available diskspace  = " + groupThousands(std::to_string(facts.freeDiskBytes)));
  lines.push_back("Current location     = " + systemText(facts.location));
  for (const auto& [name, value] : facts.environment) {
    lines.push_back("(envrmt)    " + padRight(name, 9) + "= " +
                    (value ? systemText(*value) : std::string("<none>")));
  }
  lines.push_back("Linker Version       = 7.00");
  lines.push_back("Free Dynamic Memory  = " +
                  groupThousands(std::to_string(facts.memory.available / 100)) + "kb");
  lines.push_back("Execution Mode       = Protected");
  lines.push_back("DOS Extender Host    = ");
  lines.push_back(std::string(74, '-'));
  lines.push_back("Traceback: Proc (Line)     Error Information");
  lines.push_back("~~~~~~~~~~~~~~~~~~~~~~~~   ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~");
  // Trace and details run side by side and may differ in length: 3 trace entries beside 19 details
  // give 19 rows, with the left part blank from the fourth on.
  const std::size_t rows = std::max(trace.size(), details.size());
  for (std::size_t i = 0; i < rows; ++i) {
    std::string row = i < trace.size() ? " " + padRight(trace[i], 22) : std::string(24, ' ');
    row += "   ";
    if (i < details.size()) row += details[i];
    // Converted only after padding and cutting. In code page 437 a character is one byte, so
    // widths count columns; in UTF-8 a cut could split a character and the padding would fall
    // short.
    lines.push_back(programText(row));
  }
  if (copy == ReportCopy::LogFile) {
    for (const char* line : {"", "   PROBLEM :-", "", "", "   FIX :-", ""}) lines.push_back(line);
  }
  lines.push_back("");
  // Thirteen pieces of six characters make a closing line of 78.
  lines.push_back(repeated("- END ", 13));
  if (copy == ReportCopy::LogFile) lines.push_back("\f");
  return lines;
}

bool appendErrorReport(const std::filesystem::path& logFile,
                       const std::vector<std::string>& lines) {
  std::string text;
  // The break goes before each line, not after it, so a report starts on a fresh line even if the
  // log's last text has no line end.
  for (const std::string& line : lines) text += "\r\n" + line;
  // An existing log is appended to whatever the case of its name; a link
  // under the name is not followed, a new log is begun in its place.
  const std::filesystem::path existing = os::findExisting(logFile);
  // An empty path means that no such log was found, so the name is used as given.
  const std::filesystem::path target = existing.empty() ? logFile : existing;
  return os::writeOwnFile(target, text, false, nullptr, os::OwnFileWrite::Append) == 0;
}

}  // namespace tlr::kit
