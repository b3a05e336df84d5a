// The real program in tmux at 80 x 30 on a club with stored matches: a
// cumulative team analysis with the criteria as offered reaches the
// statistics menu, "3. Batting" and "Averages" show the batting averages
// screen with its heading and box, and Esc goes back to the statistics menu.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/analysis/analysis_fixture.h"
#include "tests/shell/end_to_end_fixture.h"
#include "tests/support/process.h"
#include "tests/support/tmux.h"

namespace tlr::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using xbase::Date;

using e2e::kStepTimeout;

TEST(BattingScreenEndToEnd, TeamCumulativeBattingAveragesShowsTheBoxAndEscGoesBack) {
  const fs::path program = fs::path(TLR_BUILD_DIR_PATH) / "tlr";
  if (!fs::exists(program)) GTEST_SKIP() << "the program is not built: " << program;
  if (runProgram({"tmux", "-V"}).exitCode != 0) GTEST_SKIP() << "tmux is not installed";

  AnalysisData data;
  data.startClub(2);
  data.storeMatch(Date::fromYmd(2024, 5, 4), {1, 2});
  data.storeMatch(Date::fromYmd(2024, 6, 1), {1});
  EntryData::setControl("DATEFORMAT", xbase::Value::number(1, 1));
  workspace().closeAll();  // the program opens the tables itself

  TempDir home;
  TmuxSession tlr({"env", "HOME=" + home.path(), program.string()}, 80, 30, data.folder().string());
  ASSERT_TRUE(tlr.started());
  ASSERT_TRUE(tlr.waitFor("Data Files", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Right"});  // "Analysis"
  ASSERT_TRUE(e2e::openTeamCumulativeStats(tlr));
  ASSERT_TRUE(tlr.waitFor("3. Batting", kStepTimeout)) << tlr.capture();

  tlr.sendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(tlr.waitFor("Select BATTING data to view?", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Enter"});  // "Averages"
  ASSERT_TRUE(tlr.waitFor("BATTING AVERAGES:  Qualification is: All Batters", kStepTimeout))
      << tlr.capture();
  const std::string shown = tlr.capture();
  EXPECT_NE(shown.find("╡ 2 PLAYERS ARE INCLUDED ╞"), std::string::npos) << shown;
  EXPECT_NE(shown.find("PLAYER'S NAME"), std::string::npos) << shown;
  EXPECT_NE(shown.find("<F6>=TOGGLE CRITERIA"), std::string::npos) << shown;

  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(tlr.waitFor("AVES & STATS MENU", kStepTimeout)) << tlr.capture();
  EXPECT_EQ(tlr.capture().find("PLAYERS ARE INCLUDED"), std::string::npos) << tlr.capture();

  // Out of the menu, no other search, back to the main menu and quit.
  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(tlr.waitFor("Enter another search criteria?", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Right", "Enter"});  // "No"
  ASSERT_TRUE(tlr.waitFor("All Records", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Escape"});
  const auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
  while (tlr.capture().find("All Records") != std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(50ms);
  }
  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(tlr.waitFor("About TLR", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Enter"});
  EXPECT_TRUE(tlr.waitForExit(kStepTimeout)) << tlr.capture();
}

}  // namespace
}  // namespace tlr::test
