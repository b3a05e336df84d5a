// The player performance lists through the report entry: F7 in the player
// register browse and PRINT itself, with the sorted copy erased after the
// run, completed or aborted, and nothing printed when the order is not
// chosen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "output/print_entry.h"
#include "platform/print/print_kit.h"
#include "registers/browser_operations.h"
#include "registers/vari_browse.h"
#include "reports/report_operations.h"
#include "tests/reports/player_report_fixture.h"
#include "tests/support/golden.h"

namespace tlr::test {
namespace {

namespace key = term::key;

class PlayerListPrintEntryTest : public PlayerReportTest {
 protected:
  PlayerListPrintEntryTest() {
    folder.startKit();
    registers::registerBrowserOperations();
    output::registerPrintEntry();
    reports::registerReportPrinters();
  }

  // Twelve current batters, a thirteenth who is not current.
  void batters() {
    for (int i = 1; i <= 12; ++i) {
      addBatter("Bat", "Batter" + std::string(1, static_cast<char>('A' + i)), 10.0 * i, 4);
    }
    addBatter("Old", "Timer", 500, 20);
    players().set("CURRENT", yes(false));
    players().commit();
  }

  // The printer choice answered with the text file PERF.TXT in the working
  // folder, and the half second of the "Printing Report" message.
  void chooseTextFile() {
    screen.press(key::Down).press(key::Enter).type("perf").press(key::Enter).press('Y');
    screen.waitSeconds(0.5);
  }

  static std::filesystem::path printFile() { return std::filesystem::current_path() / "PERF.TXT"; }
};

TEST_F(PlayerListPrintEntryTest, QuitOrEscAtTheSortMenuPrintsNothing) {
  batters();
  for (int leave : {key::Up /* wraps round to "Quit" */, key::Esc}) {
    // F7, "Performance", "Batting" (the first button), then the sort menu left; the next Esc
    // leaves the browse, so no printer choice came between.
    screen.press(key::F7).press('P').press(key::Enter);
    if (leave == key::Up) {
      screen.press(key::Up).press(key::Enter);
    } else {
      screen.press(key::Esc);
    }
    screen.press(key::Esc);
    EXPECT_TRUE(screen.run([] { registers::variBrowse("PLAYERS"); })) << screen.dump();
    EXPECT_FALSE(tempFilesExist());
    EXPECT_EQ(workspace().find("TEMP"), nullptr);
    EXPECT_TRUE(kit::printKit().lastPdfFile().empty());
    EXPECT_FALSE(std::filesystem::exists(printFile()));
  }
}

TEST_F(PlayerListPrintEntryTest, RecentBattersByTotalRunsThroughPrint) {
  batters();
  players().setOrder(3);
  workspace().select(&players());
  screen.press('P').press(key::Enter);
  for (int i = 1; i < 6; ++i) screen.press(key::Down);
  screen.press(key::Enter);
  chooseTextFile();
  screen.waitTicks(50000).press(key::Enter);  // the notice naming the file written
  EXPECT_TRUE(screen.run([] { output::print("PLAYERS", nullptr); })) << screen.dump();
  const std::string text = readFile(printFile());
  expectGolden(text, "reports", "print_entry_recent_batters.txt");
  const std::vector<std::string> lines = splitAt(text, '\n');
  EXPECT_NE(lineWith(lines, "BATTING PERFORMANCES"), "");
  EXPECT_NE(lineWith(lines, "Ordered by: Total Runs  -  Qualification: Recent (12) Batters Only"),
            "");
  EXPECT_NE(lineWith(lines, "TOTALS:"), "");
  EXPECT_EQ(lineWith(lines, "Old Timer"), "");
  EXPECT_FALSE(tempFilesExist());
  EXPECT_EQ(workspace().find("TEMP"), nullptr);
  EXPECT_EQ(workspace().selected(), &players());
}

TEST_F(PlayerListPrintEntryTest, AnAbortedRunLeavesNoSortedCopy) {
  batters();
  players().setOrder(2);
  workspace().select(&players());
  screen.press('P').press(key::Enter).press(key::Enter);  // "Player Name"
  chooseTextFile();
  // Esc at the first row's pause, "Yes" to abort, then the notice.
  screen.press(key::Esc).press('Y').press(key::Enter);
  EXPECT_TRUE(screen.run([] { output::print("PLAYERS", nullptr); })) << screen.dump();
  EXPECT_FALSE(tempFilesExist());
  EXPECT_EQ(workspace().find("TEMP"), nullptr);
}

TEST_F(PlayerListPrintEntryTest, EveryOrderReachesAListThatPrints) {
  addBatter("Ann", "Able", 10);
  ScreenGrab grab(screen);
  struct Case {
    int order;
    std::vector<int> keys;
  } cases[] = {
      {2, {'C'}},                          // "Contact Details"
      {4, {'A'}},                          // "Appearance"
      {7, {'Y', key::Enter, key::Enter}},  // labels: one across, A4 sheets
      {8, {}},
      {9, {'F'}},
      {12, {}},
      {13, {}},
  };
  for (const Case& c : cases) {
    players().setOrder(c.order);
    workspace().select(&players());
    grab.shots.clear();
    for (int k : c.keys) screen.press(k);
    // The printer choice is reached; leaving it ends the run as aborted.
    screen.press(key::F9).press(key::Esc).press(key::Enter);
    EXPECT_TRUE(screen.run([] { output::print("PLAYERS", nullptr); })) << c.order;
    EXPECT_TRUE(grab.saw("Select Printer")) << c.order;
    EXPECT_FALSE(grab.saw("CODING ERROR:  No operation named")) << c.order;
  }
  for (const char* job : {"PLAYERSA", "PLAYERSB", "PLAYERS FIELD", "PLAYERSC", "PLAYERSD",
                          "PLAYERSDuckRun", "PLAYERSDebutAge", "PLAYERSLastPldAge", "PLAYERS",
                          "CAPTAIN", "TOSS", "MEMBERSHIP", "INDIV SEASON"}) {
    EXPECT_NE(output::findJobPrinter(job), nullptr) << job;
  }
}

}  // namespace
}  // namespace tlr::test
