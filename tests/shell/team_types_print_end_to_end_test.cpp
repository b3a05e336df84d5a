// The real program in tmux at 80 x 30: the team-type register's F7 prints
// the team-type list into a plain text file chosen by name, and the
// register browse is back when it is done.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/analysis/analysis_fixture.h"
#include "tests/support/print_folder.h"
#include "tests/support/process.h"
#include "tests/support/tmux.h"

namespace tlr::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using xbase::Date;

constexpr auto kStepTimeout = kHangDeadline;

TEST(TeamTypesPrintEndToEnd, F7WritesTheTeamTypeListIntoTheNamedTextFile) {
  const fs::path program = fs::path(TLR_BUILD_DIR_PATH) / "tlr";
  if (!fs::exists(program)) GTEST_SKIP() << "the program is not built: " << program;
  if (runProgram({"tmux", "-V"}).exitCode != 0) GTEST_SKIP() << "tmux is not installed";

  AnalysisData data;
  data.startClub(2);
  data.storeMatch(Date::fromYmd(2024, 5, 4), {1, 2});
  EntryData::setControl("DATEFORMAT", xbase::Value::number(1, 1));
  workspace().closeAll();  // the program opens the tables itself

  TempDir home;
  TmuxSession tlr({"env", "HOME=" + home.path(), program.string()}, 80, 30, data.folder().string());
  ASSERT_TRUE(tlr.started());
  ASSERT_TRUE(tlr.waitFor("Add New Match", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Right", "Right"});  // "Data Files"
  ASSERT_TRUE(tlr.waitFor("Team-Types", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(tlr.waitFor("TEAM-TYPE NAMES", kStepTimeout)) << tlr.capture();
  ASSERT_TRUE(tlr.waitFor("Saturday League", kStepTimeout)) << tlr.capture();

  tlr.sendKeys({"F7"});
  ASSERT_TRUE(tlr.waitFor("Plain Text File", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"End", "Up", "Enter"});  // the item above "Quit"
  ASSERT_TRUE(tlr.waitFor("Enter TXT file name:", kStepTimeout)) << tlr.capture();
  tlr.sendText("TYPES");
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(tlr.waitFor("TYPES.TXT", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Y"});  // accept the file name

  // The run has closed the file once the notice names it; dismissed, the
  // register stands again.
  const fs::path file = data.folder() / "TYPES.TXT";
  ASSERT_TRUE(tlr.waitFor("Report written to:", kStepTimeout)) << tlr.capture();
  EXPECT_NE(tlr.capture().find("TYPES.TXT"), std::string::npos) << tlr.capture();
  ASSERT_TRUE(fs::exists(file)) << tlr.capture();
  const std::string text = readFile(file);
  EXPECT_NE(text.find("TEAM-TYPES"), std::string::npos) << text;
  EXPECT_NE(
      text.find(" TEAM NAME                   PLAYED    WON      LOST      DRAWN     TIED     "
                "ABAND.    HOME      AWAY   PER OVER  DRAW   DURATION "),
      std::string::npos)
      << text;
  EXPECT_NE(text.find(" Saturday League"), std::string::npos) << text;

  // Back in the register once the notice is dismissed; out of it, then quit
  // from the main menu.
  tlr.sendKeys({"Enter"});
  const auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
  while (tlr.capture().find("Report written to:") != std::string::npos) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << tlr.capture();
    std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(tlr.waitFor("TEAM-TYPES FOUND", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(tlr.waitFor("Data Files", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(tlr.waitFor("About TLR", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Enter"});
  EXPECT_TRUE(tlr.waitForExit(kStepTimeout)) << tlr.capture();
}

}  // namespace
}  // namespace tlr::test
