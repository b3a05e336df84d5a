/*
 * Finds the machine's CUPS queues by running lpstat and parsing its text, and separately builds
 * file names for printed PDFs. The program runs once for the list and once for the default, and
 * each output goes to its own line parser. A failed run is passed on as empty text, which parses
 * to no queues or no default.
 */
#include "platform/print/printers.h"

#include <sstream>

#include "platform/os/run_program.h"

namespace tlr::print {
namespace {

std::string trim(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == text.npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

std::string runLpstat(const std::string& lpstat, const std::string& option,
                      std::chrono::milliseconds timeout) {
  os::RunOptions options;
  options.output = os::RunOptions::Output::Capture;
  options.timeout = timeout;
  options.extraEnvironment = {"LC_ALL=C"};  // the texts parsed below are the untranslated ones
  const auto result = os::runProgram(lpstat, {option}, options);
  // Output is dropped whole on a timeout or a non-zero exit, so a half-written list is not parsed.
  if (!result.started || result.timedOut || result.exitCode != 0) return {};
  return result.output;
}

}  // namespace

std::vector<std::string> parseQueueList(std::string_view lpstatOutput) {
  std::vector<std::string> queues;
  std::istringstream lines{std::string(lpstatOutput)};
  std::string line;
  while (std::getline(lines, line)) {
    std::string name = trim(line);
    // A line with a blank inside, such as a message, is not taken as a queue; order and duplicates
    // are kept.
    if (!name.empty() && name.find_first_of(" \t") == name.npos) queues.push_back(name);
  }
  return queues;
}

std::string parseDefaultQueue(std::string_view lpstatOutput) {
  static constexpr std::string_view kLead = "system default destination:";
  std::istringstream lines{std::string(lpstatOutput)};
  std::string line;
  while (std::getline(lines, line)) {
    const std::string text = trim(line);
    // The first line with the lead wins: "system default destination: office" gives "office".
    if (text.compare(0, kLead.size(), kLead) == 0) return trim(text.substr(kLead.size()));
  }
  return {};
}

CupsQueues readCupsQueues(const std::string& lpstatProgram, std::chrono::milliseconds timeout) {
  CupsQueues found;
  // The timeout applies to each run, so both together can take about twice as long.
  found.queues = parseQueueList(runLpstat(lpstatProgram, "-e", timeout));
  found.defaultQueue = parseDefaultQueue(runLpstat(lpstatProgram, "-d", timeout));
  return found;
}

std::string pdfFileName(std::string_view nameUtf8, std::time_t when, int attempt) {
  // Letters, digits, '-' and '.' stay, and blanks between words; anything
  // else ('/', shell and non-ASCII characters) becomes a blank, and an
  // apostrophe goes, so the name works on every disk and in every tool the
  // user may hand it to.
  std::string base;
  // A run of replaced characters shrinks to one blank: "A & B/C" becomes "A B C", and "Bob's"
  // becomes "Bobs".
  for (unsigned char c : nameUtf8) {
    if (c == '\'') continue;
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '.';
    if (keep) {
      base.push_back(static_cast<char>(c));
    } else if (!base.empty() && base.back() != ' ') {
      base.push_back(' ');
    }
  }
  while (!base.empty() && (base.front() == '.' || base.front() == ' ')) base.erase(0, 1);
  while (!base.empty() && (base.back() == '.' || base.back() == ' ')) base.pop_back();
  if (base.empty()) base = "Document";
  // Only ASCII bytes remain, so the cut cannot split a character.
  if (base.size() > 100) base.resize(100);

  std::tm local{};
  ::localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H-%M", &local);
  std::string name = base + " " + stamp;
  // The disk is not looked at here; a caller that finds the name taken within the same minute must
  // raise the attempt itself.
  if (attempt > 1) name += " (" + std::to_string(attempt) + ")";
  return name + ".pdf";
}

}  // namespace tlr::print
