// The real program on a terminal smaller than its screen, which it asks to
// have enlarged: on one that cannot grow, Esc there ends the program as a
// failure, gives the terminal back and writes nothing, whether the request
// stands at the start or comes when the terminal shrinks during the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/shell/end_to_end_fixture.h"

namespace tlr::e2e {
namespace {

class SmallTerminal : public EndToEnd {
 protected:
  // The program started on a terminal of that size, through a shell that
  // says how it ended (test::reportingItsEnd).
  std::unique_ptr<test::TmuxSession> startWatched(int cols, int rows) {
    auto session = std::make_unique<test::TmuxSession>(
        test::reportingItsEnd({"env", "HOME=" + home_.string(), program_}), cols, rows,
        data_.string());
    EXPECT_TRUE(session->started());
    return session;
  }

  // Esc at the request; the program has ended as a failure and the
  // terminal is as the shell left it.
  void leaveWithEsc(test::TmuxSession& tlr) {
    ASSERT_TRUE(tlr.waitFor("Please enlarge the terminal window", kStepTimeout)) << tlr.capture();
    tlr.sendKeys({"Escape"});
    ASSERT_TRUE(tlr.waitForExit(kStepTimeout)) << tlr.capture();
    const std::string pane = tlr.capture();
    EXPECT_NE(pane.find("ended with 1"), std::string::npos) << pane;
    EXPECT_NE(pane.find("terminal given back"), std::string::npos) << pane;
  }
};

TEST_F(SmallTerminal, EscAtTheStartEndsTheProgramBeforeItTouchesTheFolder) {
  const auto before = folderFiles(data_);
  auto tlr = startWatched(60, 20);
  ASSERT_NO_FATAL_FAILURE(leaveWithEsc(*tlr));
  EXPECT_EQ(folderFiles(data_), before);
  EXPECT_TRUE(fs::is_empty(home_));
}

// Shrunk at the menu, the run is given up where it stands: the tables are
// not closed through the normal exit (which would stamp the date of use),
// nor written at all.
TEST_F(SmallTerminal, EscWhenTheTerminalShrinksDuringTheRunLeavesTheTablesUnwritten) {
  fs::remove_all(data_);
  fs::create_directories(data_);
  ASSERT_EQ(
      test::runProgram({buildDir() + "/tools/crash_road", "prepare", data_.string()}).exitCode, 0);
  auto tlr = startWatched(80, 30);
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  const auto atTheMenu = folderFiles(data_);
  tlr->resize(60, 20);
  ASSERT_NO_FATAL_FAILURE(leaveWithEsc(*tlr));
  EXPECT_EQ(folderFiles(data_), atTheMenu);
}

}  // namespace
}  // namespace tlr::e2e
