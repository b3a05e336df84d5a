// The real program in tmux at 80 x 30 on a register with one batter: Data
// Files > Players, F7, "Performance", "Batting", "Total Runs", the plain
// text file PERF: the file holds the batting list and no sorted copy is
// left in the folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/reports/player_report_fixture.h"
#include "tests/support/process.h"
#include "tests/support/tmux.h"

namespace tlr::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kStepTimeout = kHangDeadline;

class PlayerListsEndToEnd : public PlayerReportTest {
 protected:
  void SetUp() override {
    program_ = fs::path(TLR_BUILD_DIR_PATH) / "tlr";
    if (!fs::exists(program_)) GTEST_SKIP() << "the program is not built: " << program_;
    if (runProgram({"tmux", "-V"}).exitCode != 0) GTEST_SKIP() << "tmux is not installed";
  }

  // The folder as a user's: the tables closed, the date style chosen, the
  // delivered help files in place of the fixture's empty help table.
  fs::path handOver() {
    dbf::WorkArea& control = data.area("CONTROL");
    control.set("DATEFORMAT", num(1));
    control.commit();
    workspace().closeAll();
    const fs::path folder = fs::current_path();
    const std::pair<const char*, const char*> help[] = {
        {"HELP.DBF", "TLR050.DBF"}, {"HELP.DBT", "TLR050.DBT"}, {"HELP.NTX", "TLR051.NTX"}};
    for (const auto& [delivered, installed] : help) {
      fs::remove(folder / installed);
      fs::copy_file(fs::path(TLR_BUILD_DIR_PATH) / "delivered" / delivered, folder / installed);
    }
    return folder;
  }

  // Waits for a text, then sends the keys.
  static ::testing::AssertionResult answer(TmuxSession& tlr, std::string_view text,
                                           const std::vector<std::string>& keys) {
    if (!tlr.waitFor(text, kStepTimeout)) {
      return ::testing::AssertionFailure() << "no \"" << text << "\":\n" << tlr.capture();
    }
    tlr.sendKeys(keys);
    return ::testing::AssertionSuccess();
  }

  fs::path program_;
  TempDir home_;
};

TEST_F(PlayerListsEndToEnd, F7OnPlayersPrintsTheBattingListToAPlainTextFile) {
  addBatter("Ann", "Able", 42, 3);
  const fs::path folder = handOver();
  TmuxSession tlr({"env", "HOME=" + home_.path(), program_.string()}, 80, 30, folder.string());
  ASSERT_TRUE(tlr.started());

  // "Matches" is open at the start; two to the right is "Data Files",
  // whose first row is "Players".
  ASSERT_TRUE(answer(tlr, "Data Files", {"Right", "Right"}));
  ASSERT_TRUE(answer(tlr, "Team-Types", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "F7=PRINT", {"F7"}));
  ASSERT_TRUE(answer(tlr, "What data do you require?", {"p"}));
  ASSERT_TRUE(answer(tlr, "What performance data do you require?", {"Enter"}));
  ASSERT_TRUE(
      answer(tlr, "ORDERED BY", {"Down", "Down", "Down", "Down", "Down", "Enter"}));  // Total Runs
  // The printer list ends with "Plain Text File" and "Quit".
  ASSERT_TRUE(answer(tlr, "Plain Text File", {"End", "Up", "Enter"}));
  ASSERT_TRUE(answer(tlr, "file name", {}));
  tlr.sendText("PERF");
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(answer(tlr, "Accept file name", {"y"}));
  // The notice names the file written.
  ASSERT_TRUE(tlr.waitFor("Report written to:", kStepTimeout)) << tlr.capture();
  EXPECT_NE(tlr.capture().find("PERF.TXT"), std::string::npos) << tlr.capture();
  ASSERT_TRUE(answer(tlr, "Report written to:", {"Enter"}));
  // The run is over once the file holds its totals and the print entry
  // has erased the sorted copy: its table, memo and index, one after
  // another.
  const char* const sortedCopy[] = {"temp.dbf", "temp.dbt", "temp.ntx",
                                    "TEMP.DBF", "TEMP.DBT", "TEMP.NTX"};
  const auto finished = [&] {
    if (readFile(folder / "PERF.TXT").find("TOTALS:") == std::string::npos) return false;
    for (const char* name : sortedCopy)
      if (fs::exists(folder / name)) return false;
    return true;
  };
  const auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
  while (!finished() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(finished()) << tlr.capture();
  ASSERT_TRUE(tlr.waitFor("F7=PRINT", kStepTimeout)) << tlr.capture();
  const std::string text = readFile(folder / "PERF.TXT");
  EXPECT_NE(text.find("BATTING PERFORMANCES"), std::string::npos) << text;
  EXPECT_NE(text.find("Ordered by: Total Runs  -  Qualification: All (1) Batters"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" Ann Able"), std::string::npos) << text;
  for (const char* name : sortedCopy) EXPECT_FALSE(fs::exists(folder / name)) << name;

  // Back to the menu and out: Esc leaves the browse, Esc opens "Other",
  // whose first row is "Quit".
  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(answer(tlr, "Data Files", {"Escape"}));
  ASSERT_TRUE(answer(tlr, "Quit", {"Home", "Enter"}));
  EXPECT_TRUE(tlr.waitForExit(kStepTimeout)) << tlr.capture();
}

}  // namespace
}  // namespace tlr::test
