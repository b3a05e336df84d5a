// The real program in tmux at 80 x 30 on a club with stored matches: the
// team analysis of all records reaches its statistics menu, Esc goes back
// to the main menu, and no analysis work table is left in the folder.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/analysis/analysis_fixture.h"
#include "tests/support/process.h"
#include "tests/support/tmux.h"

namespace tlr::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using xbase::Date;

constexpr auto kStepTimeout = kHangDeadline;

TEST(AnalysisEndToEnd, TeamAllRecordsShowsTheStatisticsMenuAndLeavesNoWorkTable) {
  const fs::path program = fs::path(TLR_BUILD_DIR_PATH) / "tlr";
  if (!fs::exists(program)) GTEST_SKIP() << "the program is not built: " << program;
  if (runProgram({"tmux", "-V"}).exitCode != 0) GTEST_SKIP() << "tmux is not installed";

  AnalysisData data;
  data.startClub(2);
  data.storeMatch(Date::fromYmd(2023, 5, 6), {1, 2});
  data.storeMatch(Date::fromYmd(2024, 6, 1), {1});
  EntryData::setControl("DATEFORMAT", xbase::Value::number(1, 1));
  workspace().closeAll();  // the program opens the tables itself

  TempDir home;
  TmuxSession tlr({"env", "HOME=" + home.path(), program.string()}, 80, 30, data.folder().string());
  ASSERT_TRUE(tlr.started());
  ASSERT_TRUE(tlr.waitFor("Data Files", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Right"});  // from the open "Matches" to "Analysis"
  ASSERT_TRUE(tlr.waitFor("Individual", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Down", "Enter"});  // "Team"
  ASSERT_TRUE(tlr.waitFor("All Records", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Down", "Down", "Enter"});
  // Nobody bowled, and no season has a batter of two completed innings:
  // the records say so, and the analysis goes on.
  const auto menuDeadline = std::chrono::steady_clock::now() + kStepTimeout;
  std::string screen = tlr.capture();
  while (screen.find("AVERAGES AND STATISTICS MAIN MENU") == std::string::npos &&
         std::chrono::steady_clock::now() < menuDeadline) {
    if (screen.find("Criteria set!") != std::string::npos) {
      tlr.sendKeys({"Right", "Enter"});  // "Continue"
      while (tlr.capture() == screen && std::chrono::steady_clock::now() < menuDeadline) {
        std::this_thread::sleep_for(50ms);
      }
    }
    std::this_thread::sleep_for(50ms);
    screen = tlr.capture();
  }
  ASSERT_TRUE(tlr.waitFor("AVERAGES AND STATISTICS MAIN MENU", kStepTimeout)) << tlr.capture();
  EXPECT_TRUE(tlr.waitFor("AVES & STATS MENU", kStepTimeout)) << tlr.capture();
  EXPECT_TRUE(tlr.waitFor("19. Print All", kStepTimeout)) << tlr.capture();  // two seasons
  EXPECT_TRUE(fs::exists(data.folder() / "ave.dbf"));

  // Back in the menu where it was chosen.
  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(tlr.waitFor("All Records", kStepTimeout)) << tlr.capture();
  const std::string menu = tlr.capture();
  EXPECT_EQ(menu.find("AVERAGES AND STATISTICS"), std::string::npos) << menu;
  for (const char* option : {"Matches", "Analysis", "Data Files", "Other"}) {
    EXPECT_NE(menu.find(option), std::string::npos) << option << "\n" << menu;
  }
  for (const char* left : {"ave.dbf", "ave1.ntx", "teamrecs.dbf", "teamres.dbf"}) {
    EXPECT_FALSE(fs::exists(data.folder() / left)) << left;
  }

  // Quit: out of "Team", then "Other" is reached with Esc, its first option
  // is "Quit".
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
