// The real program in tmux at 80 x 30 on a club with matches this season:
// Data Files > Maintenance > Membership Check lists the season's players,
// Esc goes back to the menu, and the check's work table is gone.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/shell/end_to_end_fixture.h"
#include "tests/stats/stats_fixture.h"
#include "tests/support/process.h"
#include "tests/support/tmux.h"

namespace tlr::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using xbase::Date;

using e2e::kStepTimeout;
using e2e::waitForGone;

TEST(MembershipEndToEnd, TheCheckFromTheMaintenanceMenuListsThisSeasonsPlayers) {
  const fs::path program = fs::path(TLR_BUILD_DIR_PATH) / "tlr";
  if (!fs::exists(program)) GTEST_SKIP() << "the program is not built: " << program;
  if (runProgram({"tmux", "-V"}).exitCode != 0) GTEST_SKIP() << "tmux is not installed";

  // Without a season break the season began on 1 January: a match today is
  // in it, one of two years ago is not.
  StatsData data;
  data.startClub(3);
  for (const auto& [date, codes] : {std::pair{Date::today(), std::vector<int>{1, 2}},
                                    std::pair{Date::today().plusDays(-730), std::vector<int>{3}}}) {
    StoredMatch m = StatsData::match(date);
    int position = 0;
    for (int code : codes) m.club.push_back(StatsData::batter(code, ++position, "Bowled", 10));
    data.saveMatch(m);
  }
  EntryData::setControl("DATEFORMAT", xbase::Value::number(1, 1));
  workspace().closeAll();  // the program opens the tables itself

  TempDir home;
  TmuxSession tlr({"env", "HOME=" + home.path(), program.string()}, 80, 30, data.folder().string());
  ASSERT_TRUE(tlr.started());
  ASSERT_TRUE(tlr.waitFor("Data Files", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Right", "Right"});  // from the open "Matches" to "Data Files"
  ASSERT_TRUE(tlr.waitFor("Maintenance", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Down", "Down", "Down", "Enter"});
  ASSERT_TRUE(tlr.waitFor("Membership Check", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Down", "Enter"});

  ASSERT_TRUE(tlr.waitFor("MEMBERSHIP PAID ANALYSIS", kStepTimeout)) << tlr.capture();
  ASSERT_TRUE(tlr.waitFor("╡ 2 Players Listed ╞", kStepTimeout)) << tlr.capture();
  const std::string list = tlr.capture();
  EXPECT_NE(list.find(" Adams, Alan"), std::string::npos) << list;
  EXPECT_NE(list.find(" Baker, Brian"), std::string::npos) << list;
  EXPECT_EQ(list.find("Clarke"), std::string::npos) << list;
  EXPECT_TRUE(fs::exists(data.folder() / "member.dbf"));

  // Back in the maintenance menu, the work table erased.
  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(waitForGone(tlr, "MEMBERSHIP PAID ANALYSIS")) << tlr.capture();
  ASSERT_TRUE(tlr.waitFor("Membership Check", kStepTimeout)) << tlr.capture();
  const std::string menu = tlr.capture();
  for (const char* option : {"Matches", "Analysis", "Data Files", "Other", "Reset Memberships"}) {
    EXPECT_NE(menu.find(option), std::string::npos) << option << "\n" << menu;
  }
  for (const char* file : {"member.dbf", "member.ntx", "member1.ntx"}) {
    EXPECT_FALSE(fs::exists(data.folder() / file)) << file;
  }

  // Quit: out of "Maintenance", then "Other" is reached with Esc, its first
  // option is "Quit".
  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(waitForGone(tlr, "Membership Check")) << tlr.capture();
  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(tlr.waitFor("About TLR", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Enter"});
  EXPECT_TRUE(tlr.waitForExit(kStepTimeout)) << tlr.capture();
}

}  // namespace
}  // namespace tlr::test
