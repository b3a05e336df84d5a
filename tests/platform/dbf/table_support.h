// Shared by the table engine's tests: a temporary folder per test, running
// another program with an argument list, and the field lists of two of the
// program's tables (the widest and the busiest).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dbf/table.h"
#include "tests/support/deadline.h"

namespace tlr::dbf::table_test {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the real name over the six X's, so the pattern has to be a writable string
    // that ends with the X's. After the call `pattern` is the folder's path.
    std::string pattern = (std::filesystem::temp_directory_path() / "tlr-dbf-XXXXXX").string();
    // A throw here leaves nothing to remove, and the destructor does not run for an object whose
    // constructor threw.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    // The overload taking an error code does not throw on a failed removal, which would end the
    // program if it escaped a destructor. A folder that cannot be removed simply stays.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // One object owns the folder: a copy would remove it while the other still used it. With copying
  // deleted there is no move either, so pass it by reference.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string readFile(const std::filesystem::path& path) {
  // Binary mode keeps each byte as it is on the disk. A file that cannot be opened gives an empty
  // string, not an error.
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  // Truncating writes into the file already there instead of putting a new one in its place, so
  // its inode stays and whoever has it open sees the new bytes.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

struct RunResult {
  // Stays -1 for a program ended by a signal, the timeout's kill included. 127 is what the child
  // returns when the program could not be started.
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs a program with an argument list (never a shell) and collects its
// output; a program that runs past `timeout` is killed.
inline RunResult runProgram(const std::vector<std::string>& argv,
                            std::chrono::seconds timeout = test::kHangDeadline) {
  int pipeFds[2];
  // Close-on-exec shuts both pipe ends in the started program. The copies dup2 makes as 1 and 2 do
  // not carry the flag, so they alone stay open there.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], 1);
    ::dup2(pipeFds[1], 2);
    // The pointers lead into `argv`, which the child has as its own copy after the fork. execv
    // wants a null pointer at the end and does no search of PATH, so the first argument must be
    // present and be the program's path.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  // The parent has closed its own write end by now. While it held one, the read below would never
  // report the end of the output.
  RunResult result;
  // Fixed once, so a program that keeps writing does not push its own deadline back.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  char buffer[4096];
  while (true) {
    // The cast drops fractions: 0.6 ms left becomes 0 and counts as run out.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      ::kill(pid, SIGKILL);
      // Leaves only the loop: the killed program is still waited for below, and the output read so
      // far is kept.
      break;
    }
    pollfd p{pipeFds[0], POLLIN, 0};
    // A result of 0 is a timeout and a negative one an error such as an interrupting signal. Both
    // go round again, where the time left is worked out afresh.
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    // Zero means every write end is closed; a negative count is a failed read. Either ends the
    // collecting.
    if (n <= 0) break;
    result.output.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Runs a Python script with Debian's interpreter, which has the dbf and
// dbfread modules; the arguments follow the script as sys.argv[1:].
inline RunResult runPython(const std::string& script, const std::vector<std::string>& args = {}) {
  // The script is one argument and passes through no shell, so its quotes and line breaks need no
  // escaping.
  std::vector<std::string> argv = {"/usr/bin/python3", "-c", script};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProgram(argv);
}

inline std::unique_ptr<Table> openTable(const std::filesystem::path& path,
                                        Sharing sharing = Sharing::Exclusive,
                                        Access access = Access::ReadWrite) {
  OpenOutcome outcome = Table::open(path, sharing, access);
  if (outcome.status != OpenStatus::Opened)
    throw std::runtime_error("cannot open " + path.string() + ": " + outcome.message);
  // The move is needed: `table` is a member of a local, which a return does not move by itself,
  // and a unique_ptr cannot be copied.
  return std::move(outcome.table);
}

// The innings rows table: 52 fields.
inline std::vector<FieldDef> indivFields() {
  // Each entry gives name, type, width and decimals. The width counts the decimal point too: OVERS
  // at 4, 1 holds at most 99.9. Names stop at the ten characters a DBF header has room for, hence
  // DOTBALLSFA.
  return {
      {"MATCHDATE", 'D', 8, 0},  {"TEAMTYPE", 'N', 3, 0},   {"INNINGS", 'N', 1, 0},
      {"CLUBPLAYER", 'L', 1, 0}, {"CODE", 'N', 4, 0},       {"NAME", 'C', 25, 0},
      {"CAPTAIN", 'C', 1, 0},    {"WKEEPER", 'C', 1, 0},    {"CATCHES", 'N', 2, 0},
      {"STUMPINGS", 'N', 2, 0},  {"BATORDER", 'N', 2, 0},   {"HOWOUT", 'C', 21, 0},
      {"FIELDER", 'C', 30, 0},   {"BOWLER", 'C', 30, 0},    {"SCORE", 'N', 3, 0},
      {"FOURS", 'N', 2, 0},      {"SIXES", 'N', 2, 0},      {"BOWLORDER", 'N', 2, 0},
      {"WIDES", 'N', 2, 0},      {"NOBALLS", 'N', 2, 0},    {"OVERS", 'N', 4, 1},
      {"MAIDENS", 'N', 2, 0},    {"RUNS", 'N', 3, 0},       {"WICKETS", 'N', 2, 0},
      {"AVERAGE", 'N', 6, 2},    {"ECONOMY", 'N', 5, 2},    {"STRIKERATE", 'N', 5, 1},
      {"CAUGHT", 'N', 2, 0},     {"BOWLED", 'N', 2, 0},     {"LBW", 'N', 2, 0},
      {"STUMPED", 'N', 2, 0},    {"HITWKT", 'N', 2, 0},     {"BATOUT", 'N', 2, 0},
      {"STAND", 'N', 3, 0},      {"TIME", 'N', 5, 2},       {"FOWTYPE", 'C', 1, 0},
      {"PARTNERA", 'C', 14, 0},  {"PARTNERB", 'C', 14, 0},  {"BALLSFACED", 'N', 3, 0},
      {"DOTBALLSFA", 'N', 3, 0}, {"DOTBALLSBO", 'N', 3, 0}, {"STARTTIME", 'N', 5, 2},
      {"FLDRUNOUTS", 'N', 2, 0}, {"MVBAT", 'N', 7, 2},      {"MVBOWL", 'N', 7, 2},
      {"MVFIELD", 'N', 7, 2},    {"HUNDBALLS", 'N', 3, 0},  {"MVPCBAT", 'N', 4, 0},
      {"MVPCBOWL", 'N', 4, 0},   {"MVPCFIELD", 'N', 4, 0},  {"MVPCCAPT", 'N', 3, 0},
      {"MVPCWIN", 'N', 3, 0},
  };
}

// The player register: 86 fields, three of them memos.
inline std::vector<FieldDef> cumulateFields() {
  // Names shared with the innings rows can differ in width: CATCHES is 3 wide here and 2 there,
  // INNINGS 4 and 1. A memo field's ten characters hold a block number in the memo file, not the
  // text.
  return {
      {"CODE", 'N', 4, 0},        {"FIRSTNAME", 'C', 10, 0}, {"INITIALS", 'C', 8, 0},
      {"SURNAME", 'C', 20, 0},    {"NAMEIMPORT", 'L', 1, 0}, {"DOB", 'D', 8, 0},
      {"ADDRESS1", 'C', 25, 0},   {"ADDRESS2", 'C', 25, 0},  {"TOWN", 'C', 25, 0},
      {"COUNTY", 'C', 12, 0},     {"POSTCODE", 'C', 8, 0},   {"HOMETEL", 'C', 20, 0},
      {"WORKTEL", 'C', 20, 0},    {"MOBILETEL", 'C', 20, 0}, {"EMAIL", 'C', 50, 0},
      {"TELLIST", 'L', 1, 0},     {"POSTLIST", 'L', 1, 0},   {"CURRENT", 'L', 1, 0},
      {"MEMBER", 'L', 1, 0},      {"LASTPLAYED", 'D', 8, 0}, {"DEBUT", 'D', 8, 0},
      {"DEBUTDATA", 'M', 10, 0},  {"PLAYED", 'N', 4, 0},     {"CATCHES", 'N', 3, 0},
      {"STUMPINGS", 'N', 3, 0},   {"INNINGS", 'N', 4, 0},    {"NOTOUTS", 'N', 4, 0},
      {"BATRUNS", 'N', 5, 0},     {"BESTSCORE", 'N', 3, 0},  {"BESTNO", 'L', 1, 0},
      {"BESTBATDT", 'D', 8, 0},   {"BSDETAILS", 'M', 10, 0}, {"BATAVE", 'N', 6, 2},
      {"DUCKS", 'N', 3, 0},       {"FIFTIES", 'N', 3, 0},    {"HUNDREDS", 'N', 3, 0},
      {"BATCAUGHT", 'N', 3, 0},   {"BATBOWLED", 'N', 3, 0},  {"BATLBW", 'N', 3, 0},
      {"RUNOUT", 'N', 3, 0},      {"BATSTUMPED", 'N', 3, 0}, {"BATHITWKT", 'N', 3, 0},
      {"BATOTHER", 'N', 3, 0},    {"COMPINNS", 'N', 4, 0},   {"FOURS", 'N', 4, 0},
      {"SIXES", 'N', 4, 0},       {"MATCHESBLD", 'N', 4, 0}, {"WIDES", 'N', 3, 0},
      {"NOBALLS", 'N', 3, 0},     {"OVERS", 'N', 7, 1},      {"BALLS", 'N', 6, 0},
      {"MAIDENS", 'N', 4, 0},     {"BOWLRUNS", 'N', 5, 0},   {"BOWLWKTS", 'N', 4, 0},
      {"BOWLAVE", 'N', 6, 2},     {"RUNSOVER", 'N', 5, 2},   {"STRIKERATE", 'N', 5, 1},
      {"BOWLCAUGHT", 'N', 3, 0},  {"BOWLBOWLED", 'N', 3, 0}, {"BOWLLBW", 'N', 3, 0},
      {"BOWLSTUMPE", 'N', 3, 0},  {"BOWLHITWKT", 'N', 3, 0}, {"FIVEWKTS", 'N', 3, 0},
      {"TENWKTS", 'N', 3, 0},     {"BESTBWKTS", 'N', 2, 0},  {"BESTBRUNS", 'N', 3, 0},
      {"BESTBOWLDT", 'D', 8, 0},  {"BESTBOWL", 'M', 10, 0},  {"DIDNOTBAT", 'N', 3, 0},
      {"CAPTAINED", 'N', 3, 0},   {"KEPTWKT", 'N', 3, 0},    {"LASTDUCK", 'D', 8, 0},
      {"NODUCKINNS", 'N', 4, 0},  {"NODUCKPE", 'C', 26, 0},  {"BESTDUCKRU", 'N', 4, 0},
      {"BESTDUCKPE", 'C', 26, 0}, {"DEBUTAGE", 'N', 5, 0},   {"LASTPLDAGE", 'N', 5, 0},
      {"BALLSFACED", 'N', 5, 0},  {"DOTBALLSFA", 'N', 5, 0}, {"DOTBALLSBO", 'N', 5, 0},
      {"FLDRUNOUTS", 'N', 3, 0},  {"HUNDBALLS", 'N', 5, 0},  {"MISBATBALL", 'N', 4, 0},
      {"MISBATDOTS", 'N', 4, 0},  {"MISBOWLDOT", 'N', 4, 0},
  };
}

}  // namespace tlr::dbf::table_test
