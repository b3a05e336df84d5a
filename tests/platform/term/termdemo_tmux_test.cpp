// The terminal back end in a real terminal: the demonstration program runs
// in tmux, which decodes its drawing into a pane we can read and sends the
// key sequences a terminal sends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/tmux.h"

namespace tlr::test {
namespace {

std::string termdemoPath() {
  const char* build = std::getenv("TLR_BUILD_DIR");
  return std::string(build ? build : "build") + "/tools/termdemo";
}

TEST(TermdemoInTmux, AsksToEnlargeThenDrawsTheBoxAndNamesTheKeys) {
  const std::string demo = termdemoPath();
  ASSERT_TRUE(std::filesystem::exists(demo)) << demo;
  TmuxSession tmux({demo}, 80, 24);
  ASSERT_TRUE(tmux.started());

  ASSERT_TRUE(tmux.waitFor("Please enlarge the terminal window")) << tmux.capture();
  EXPECT_TRUE(tmux.waitFor("It is now 80 by 24.")) << tmux.capture();

  tmux.resize(80, 30);
  ASSERT_TRUE(tmux.waitFor("Last key:")) << tmux.capture();
  const std::string pane = tmux.capture();
  EXPECT_NE(pane.find("╒══╡ Keyboard ╞═══"), std::string::npos) << pane;
  EXPECT_NE(pane.find("═══╛"), std::string::npos) << pane;
  EXPECT_NE(pane.find("│  Press keys to see their names; q quits."), std::string::npos) << pane;
  EXPECT_NE(pane.find("░░░╘═══"), std::string::npos) << pane;
  EXPECT_EQ(pane.find("Please enlarge"), std::string::npos) << pane;

  // Colours: the title bar bright white on red, the box bright white on
  // blue, the background dark grey on light grey, the shadow light grey on
  // black over the background's characters.
  const std::string coloured = tmux.capture(true);
  EXPECT_NE(coloured.find("\x1b[97m\x1b[41m  TERMINAL DEMONSTRATION"), std::string::npos)
      << coloured;
  EXPECT_NE(coloured.find("\x1b[97m\x1b[44m╒"), std::string::npos) << coloured;
  EXPECT_NE(coloured.find("\x1b[90m\x1b[47m░"), std::string::npos) << coloured;
  EXPECT_NE(coloured.find("╛\x1b[37m\x1b[40m░░\x1b[90m\x1b[47m░"), std::string::npos) << coloured;

  // tmux key name -> the name the demonstration shows. C-h is what xterm
  // sends for Ctrl+Backspace.
  const std::pair<const char*, const char*> keys[] = {
      {"F1", "F1"},       {"S-F5", "Shift-F5"},    {"M-c", "Alt-C"},
      {"Up", "Up"},       {"Down", "Down"},        {"Left", "Left"},
      {"Right", "Right"}, {"Home", "Home"},        {"End", "End"},
      {"PPage", "PgUp"},  {"NPage", "PgDn"},       {"IC", "Ins"},
      {"DC", "Del"},      {"F10", "F10"},          {"Enter", "Enter"},
      {"Tab", "Tab"},     {"BSpace", "Backspace"}, {"C-h", "Ctrl-Backspace"},
      {"C-w", "Ctrl-W"},  {"Escape", "Esc"},       {"F5", "F5"},
      {"x", "'x'"},
  };
  for (const auto& [tmuxName, shown] : keys) {
    tmux.sendKeys({tmuxName});
    const std::string expected = std::string("Last key: ") + shown + "  ";
    EXPECT_TRUE(tmux.waitFor(expected)) << tmuxName << "\n" << tmux.capture();
  }

  tmux.sendKeys({"q"});
  EXPECT_TRUE(tmux.waitForExit()) << tmux.capture();
}

// A terminal that cannot grow does not hold the program for ever: Esc or
// Ctrl-C at the request ends it as a failure, with the terminal's settings
// given back to the shell.
TEST(TermdemoInTmux, EscOrCtrlCAtTheRequestToEnlargeEndsItAsAFailure) {
  const std::string demo = termdemoPath();
  ASSERT_TRUE(std::filesystem::exists(demo)) << demo;
  for (const char* key : {"Escape", "C-c"}) {
    SCOPED_TRACE(key);
    TmuxSession tmux(reportingItsEnd({demo}), 60, 20);
    ASSERT_TRUE(tmux.started());
    ASSERT_TRUE(tmux.waitFor("It is now 60 by 20.")) << tmux.capture();
    tmux.sendKeys({key});
    ASSERT_TRUE(tmux.waitForExit()) << tmux.capture();
    const std::string pane = tmux.capture();
    EXPECT_NE(pane.find("terminal given back"), std::string::npos) << pane;
    EXPECT_NE(pane.find("ended with 1"), std::string::npos) << pane;
    EXPECT_EQ(pane.find("Please enlarge"), std::string::npos) << pane;
  }
}

}  // namespace
}  // namespace tlr::test
