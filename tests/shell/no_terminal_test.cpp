// The real program started where it has no terminal to draw on or read keys
// from (a script, cron, a pipe): whatever the command-line word, it says so
// in one line on standard error and ends at once with a non-zero status,
// leaving its folder and the home folder as it found them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/shell/end_to_end_fixture.h"

namespace tlr::e2e {
namespace {

constexpr const char* kNoTerminal =
    "tlr needs an 80 x 30 terminal: its input or output is not a terminal\n";

// A pseudo-terminal for the side of the program that is to have one; the
// other end is never read, as no one sits at it.
class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const char* name = ptsname(master_);
    if (name != nullptr) side_ = open(name, O_RDWR | O_NOCTTY);
  }
  ~PseudoTerminal() {
    if (side_ >= 0) close(side_);
    if (master_ >= 0) close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  int side() const { return side_; }

 private:
  int master_ = -1;
  int side_ = -1;
};

enum class Side { None, Terminal };

struct Start {
  const char* what;
  Side input;   // None: /dev/null
  Side output;  // None: a pipe
  std::optional<std::string> word;
  bool club;  // started in a club's folder rather than an empty one
};

TEST(NoTerminal, SaysItNeedsATerminalAndEndsAtOnceChangingNothing) {
  const fs::path program = fs::absolute(fs::path(buildDir()) / "tlr");
  if (!fs::exists(program)) GTEST_SKIP() << "the program is not built: " << program;
  const std::vector<Start> starts = {
      {"input from /dev/null, output to a pipe", Side::None, Side::None, std::nullopt, false},
      {"input from a terminal, output to a pipe", Side::Terminal, Side::None, std::nullopt, false},
      {"input from /dev/null, output to a terminal", Side::None, Side::Terminal, std::nullopt,
       false},
      {"the re-index word in a club's folder", Side::None, Side::None, "X", true},
  };
  for (const Start& start : starts) {
    SCOPED_TRACE(start.what);
    test::TempDir temp;
    const fs::path folder = fs::path(temp.path()) / "club";
    const fs::path home = fs::path(temp.path()) / "home";
    fs::create_directories(folder);
    fs::create_directories(home);
    if (start.club) {
      ASSERT_EQ(
          test::runProgram({buildDir() + "/tools/crash_road", "prepare", folder.string()}).exitCode,
          0);
    }
    const auto folderBefore = folderFiles(folder);
    PseudoTerminal terminal;
    ASSERT_GE(terminal.side(), 0);

    test::DetachedStart detached;
    // A terminal type the program knows, as a script's environment may
    // well have.
    detached.argv = {"env", "TERM=xterm", "HOME=" + home.string(), program.string()};
    if (start.word) detached.argv.push_back(*start.word);
    detached.folder = folder.string();
    if (start.input == Side::Terminal) detached.input = terminal.side();
    if (start.output == Side::Terminal) detached.output = terminal.side();
    const test::DetachedResult run = test::runDetached(detached);

    EXPECT_FALSE(run.timedOut);
    EXPECT_GT(run.exitCode, 0);
    EXPECT_EQ(run.errors, kNoTerminal);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(folderFiles(folder), folderBefore);
    EXPECT_TRUE(fs::is_empty(home));
  }
}

}  // namespace
}  // namespace tlr::e2e
