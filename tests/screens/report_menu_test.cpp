// The report menus of the ranking screens: titles, rows, report names and
// orders, the "**" of reports that need ball data, the refusal, and the row
// the menu opens on next time.

#include "screens/report_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "kit/startup.h"
#include "tests/screens/screens_fixture.h"

namespace tlr::test {
namespace {

using screens::ReportChoice;
using screens::selRepOptions;
using testing::kPeekKey;

// Tests script their keys on `screen` first and then call choose(), which runs the menu over them.
// `params` comes from the base fixture, with every ball recorded until a test clears a flag.
class ReportMenu : public RankedBrowseTest {
 protected:
  // The keys must already be pressed when this is called. Checking that the script is finished
  // catches a menu that closes before taking all of them.
  ReportChoice choose(const ReportChoice& choice) {
    ReportChoice result;
    EXPECT_TRUE(screen.run([&] { result = selRepOptions(choice, params); })) << screen.dump();
    EXPECT_TRUE(screen.scriptFinished());
    return result;
  }
  // Rows count from 1, so row 1 needs no key and row 7 needs six Downs. This holds only for a menu
  // that opens on its first row.
  void downTo(int row) {
    for (int r = 1; r < row; ++r) screen.press(key::Down);
  }
};

// The rows stand in menu order, because the tests take a row's number from its position in the
// list.
struct MenuCase {
  const char* job;
  const char* title;
  const char* helpTopic;
  // Menu text (with "**" when every flag is false), report name, order.
  std::vector<std::tuple<const char*, const char*, int>> rows;
};

// Orders repeat within a menu (BOWL uses 5 for rows 2, 5 and 6), so only the report name tells
// such rows apart. Menu text and report name also differ in places, as in "Wickets Taken" and
// "AGGREGATE WICKETS".
const MenuCase kMenus[] = {
    {"BAT",
     "Select BATTING data to view?",
     "BAT MENU",
     {{"Averages", "AVERAGES", 2},
      {"Aggregate Runs", "AGGREGATE RUNS", 3},
      {"Best Individual Score", "BEST INDIVIDUAL SCORE", 11},
      {"Dimissal Types", "DISMISSALS", 13},
      {"Runs Score Ranges", "RUN-SCORE RANGES", 3},
      {"**Strike Rate", "STRIKE RATE", 12},
      {"**Dots Chewed", "DOTS CHEWED", 14}}},
    {"BOWL",
     "Select BOWLING data to view?",
     "BOWL MENU",
     {{"Averages", "AVERAGES", 4},
      {"Wickets Taken", "AGGREGATE WICKETS", 5},
      {"Best Bowling", "BEST BOWLING", 19},
      {"Workload (Overs)", "WORKLOAD (OVERS)", 15},
      {"Dismissal Types", "DISMISSALS", 5},
      {"Batting Order Dismissals", "BATTER OUT", 5},
      {"Economy Rate", "ECONOMY RATE", 16},
      {"Strike Rate", "STRIKE RATE", 17},
      {"**Dot Balls", "DOT BALLS", 18}}},
    {"MVP",
     "Select MVP data to view?",
     "MVP MENU",
     {{"Total MVP - Aggregate", "TOTAL MVP - AGGREGATE", 20},
      {"Total MVP - Average", "TOTAL MVP - AVERAGE", 21},
      {"Batting MVP - Aggregate", "BATTING MVP - AGGREGATE", 22},
      {"Batting MVP - Average", "BATTING MVP - AVERAGE", 23},
      {"Bowling MVP - Aggregate", "BOWLING MVP - AGGREGATE", 24},
      {"Bowling MVP - Average", "BOWLING MVP - AVERAGE", 25},
      {"Fielding MVP - Aggregate", "FIELDING MVP - AGGREGATE", 26},
      {"Fielding MVP - Average", "FIELDING MVP - AVERAGE", 27},
      {"Play-Cricket MVP", "PLAY-CRICKET MVP", 28},
      {"**Batting Impact MVP", "BATTING IMPACT", 29},
      {"Bowling Impact MVP", "BOWLING IMPACT", 30},
      {"All-Rounder MVP - Average", "ALL-ROUNDER (Average)", 31},
      {"**All-Rounder MVP - Impact", "ALL-ROUNDER (Impact)", 32}}},
};

TEST_F(ReportMenu, EachJobShowsItsRowsAndMarksThoseThatNeedBallData) {
  params.ballsFacedRecorded = false;
  params.dotBallsFacedRecorded = false;
  params.dotBallsBowledRecorded = false;
  for (const MenuCase& menu : kMenus) {
    SCOPED_TRACE(menu.job);
    // The watcher lasts for the whole test, so earlier menus' copies must go before the count of
    // one below can hold.
    watch.snapshots.clear();
    std::string topic;
    kit::setHelpOperation([&](std::string_view asked, const term::WaitContext&) { topic = asked; });
    // The copy is taken before F1, so it shows the menu itself; Esc then leaves without a choice.
    screen.press({kPeekKey, key::F1, key::Esc});
    const ReportChoice left = choose(screens::startReportChoice(menu.job));
    // The handler refers to `topic`, which ends with this pass of the loop, so it is removed here.
    kit::setHelpOperation({});
    EXPECT_EQ(left.report, "ABORT");
    // Row 0 means nothing was chosen, while nextRow keeps the row to open on.
    EXPECT_EQ(left.row, 0);
    EXPECT_EQ(left.nextRow, 1);
    EXPECT_EQ(topic, menu.helpTopic);
    ASSERT_EQ(watch.snapshots.size(), 1u);
    const std::string& shown = watch.snapshots[0];
    EXPECT_NE(shown.find(menu.title), std::string::npos) << shown;
    EXPECT_NE(shown.find("Quit"), std::string::npos) << shown;
    for (const auto& [text, report, order] : menu.rows) {
      // The leading space makes the marking count: a row shown as "**Strike Rate" has no " Strike
      // Rate" in it, so BOWL's unmarked row would fail if it gained the stars.
      EXPECT_NE(shown.find(std::string(" ") + text), std::string::npos) << text << "\n" << shown;
    }
  }
}

// The flags stay as the fixture sets them, so the rows listed with "**" can be chosen here too.
TEST_F(ReportMenu, EveryRowGivesItsReportAndOrderAndIsRemembered) {
  for (const MenuCase& menu : kMenus) {
    int row = 0;
    for (const auto& [text, report, order] : menu.rows) {
      ++row;
      SCOPED_TRACE(std::string(menu.job) + " " + report);
      downTo(row);
      screen.press(key::Enter);
      // A fresh choice for each row opens the menu on row 1, as downTo() needs; passing on the
      // last result would start lower down.
      const ReportChoice chosen = choose(screens::startReportChoice(menu.job));
      EXPECT_EQ(chosen.report, report);
      EXPECT_EQ(chosen.order, order);
      EXPECT_EQ(chosen.row, row);
      EXPECT_EQ(chosen.nextRow, row);
    }
  }
}

TEST_F(ReportMenu, ARefusedReportBeepsShowsTheNoticeAndTheMenuOpensOnItsRowAgain) {
  // Only the flag behind row 7 of the BAT menu, "Dots Chewed", is cleared.
  params.dotBallsFacedRecorded = false;
  downTo(7);
  // The first Enter picks the row, the peek copies the notice while it waits, and the second Enter
  // closes it.
  screen.press({key::Enter, kPeekKey, key::Enter});
  const ReportChoice refused = choose(screens::startReportChoice("BAT"));
  EXPECT_EQ(refused.report, "REPORT UNAVAILABLE");
  EXPECT_EQ(refused.row, 7);
  EXPECT_EQ(refused.nextRow, 7);
  const std::string notice = screens::unavailableNotice(screens::BallData::BattingDots);
  EXPECT_TRUE(
      notice.starts_with("REPORT UNAVAILABLE: The selection criteria you have entered "
                         "includes some matches where Batting Dot-Ball data has not been "
                         "recorded."));
  EXPECT_TRUE(watch.showed(notice)) << watch.all();
  ASSERT_FALSE(screen.tones().empty());
  EXPECT_EQ(screen.tones().front().frequencyHz, 100);

  // Enter at once: the menu opened on row 7.
  params.dotBallsFacedRecorded = true;
  screen.press(key::Enter);
  // The refused choice is handed back with its nextRow of 7. Had the menu opened on row 1, the
  // single Enter would give AVERAGES and order 2.
  const ReportChoice chosen = choose(refused);
  EXPECT_EQ(chosen.report, "DOTS CHEWED");
  EXPECT_EQ(chosen.order, 14);
}

TEST_F(ReportMenu, LeavingKeepsTheRowToOpenOn) {
  ReportChoice choice = screens::startReportChoice("BOWL");
  // A row other than the starting 1, so that a reset on leaving would show.
  choice.nextRow = 4;
  screen.press(key::Esc);
  const ReportChoice left = choose(choice);
  EXPECT_EQ(left.report, "ABORT");
  EXPECT_EQ(left.row, 0);
  EXPECT_EQ(left.nextRow, 4);
}

TEST(ReportNotices, NameTheMissingData) {
  EXPECT_EQ(screens::unavailableNotice(screens::BallData::BallsFaced),
            "REPORT UNAVAILABLE: The selection criteria you have entered includes some matches "
            "where Batter's Balls-Faced data has not been recorded.;;Balls-Faced capture "
            "functionality was only added at TLR Ver 4.;If you have access to the scorebook / "
            "match data then Balls-Faced data can be retrospectively added using the EDIT MATCH "
            "option.");
  EXPECT_EQ(screens::unavailableNotice(screens::BallData::BowlingDots),
            "REPORT UNAVAILABLE: The selection criteria you have entered includes some matches "
            "where Bowling Dot-Ball data has not been recorded.;;Dot-ball capture functionality "
            "was only added at TLR Ver 4.;If you have access to the scorebook / match data then "
            "Dot-Ball data can be retrospectively added using the EDIT MATCH option.");
}

// The expected orders, 2 and 4, are those of the first rows of BAT and BOWL in kMenus.
TEST(ReportChoiceStart, BeginsAtTheAverages) {
  const ReportChoice bat = screens::startReportChoice("BAT");
  EXPECT_EQ(bat.report, "AVERAGES");
  EXPECT_EQ(bat.order, 2);
  EXPECT_EQ(bat.nextRow, 1);
  EXPECT_EQ(screens::startReportChoice("BOWL").order, 4);
}

}  // namespace
}  // namespace tlr::test
