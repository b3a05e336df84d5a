// The batting and bowling screen: the report asked for, ranked and shown
// with its heading, legend and marked row; F3, F6, F7, F1 and the end tone;
// AVE left unfiltered in its first order; the screen registered by name.

#include "screens/ave_browse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/request_params.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"
#include "tests/screens/screens_fixture.h"

namespace tlr::test {
namespace {

using screens::AveBrowseScreen;
using testing::kPeekKey;

// Fixture for the batting and bowling lists. A test queues its keys first and then runs the
// screen, and each kPeekKey in the script leaves a copy of the screen in watch.snapshots. Tests
// that must look between two keys hold an AveBrowseScreen themselves and call open, handle, show
// and close.
class AveBrowse : public RankedBrowseTest {
 protected:
  // Three batters: Able (average 60, 6 completed innings), Baker (45) and
  // Cole (30), all of them in 2024 unless told.
  static void addBatters(std::string_view seasonOfAble = "CUMULATIVE",
                         std::string_view seasonOfOthers = "CUMULATIVE") {
    // The averages are stored, not worked out, so they must agree with the runs by hand: 360 / 6 =
    // 60, 90 / 2 = 45, 30 / 1 = 30. The completed innings 6, 2 and 1 lie on both sides of the
    // threshold of 5 that the F6 tests set, so only Able passes it.
    AnalysisData::addAveRow(1, "Able",
                            {{"PLAYED", num(7)},
                             {"INNINGS", num(7)},
                             {"COMPINNS", num(6)},
                             {"BATRUNS", num(360)},
                             {"BATAVE", num(60)}},
                            seasonOfAble, "Ann");
    AnalysisData::addAveRow(2, "Baker",
                            {{"PLAYED", num(3)},
                             {"INNINGS", num(3)},
                             {"COMPINNS", num(2)},
                             {"BATRUNS", num(90)},
                             {"BATAVE", num(45)}},
                            seasonOfOthers, "Bob");
    AnalysisData::addAveRow(3, "Cole",
                            {{"PLAYED", num(2)},
                             {"INNINGS", num(2)},
                             {"COMPINNS", num(1)},
                             {"BATRUNS", num(30)},
                             {"BATAVE", num(30)}},
                            seasonOfOthers, "Cy");
  }

  // Queue the keys before calling this, because run returns only once the screen has ended. A
  // failed ASSERT here leaves this helper but not the test, so the caller's next lines still run.
  // The last check fails a test whose screen ended with scripted keys left over.
  void runScreen(std::string_view job = "BAT") {
    ASSERT_TRUE(screen.run([&] { screens::aveBrowse(job, params); })) << screen.dump();
    EXPECT_TRUE(screen.scriptFinished());
  }

  static dbf::WorkArea& ave() { return StatsData::table("AVE"); }

  // Rows count from 0: row 2 begins after the second newline. The image must hold at least `row`
  // newlines, since a failed find gives npos and adding 1 wraps it to 0, the top row again.
  static std::string snapshotRow(const std::string& image, int row) {
    std::size_t start = 0;
    for (int r = 0; r < row; ++r) start = image.find('\n', start) + 1;
    // For a last row without a newline the length comes out huge, and substr cuts it at the end of
    // the text.
    return image.substr(start, image.find('\n', start) - start);
  }
};

// With one player the box takes rows 12 to 16: border, heading, rule, the player on row 15,
// border. The screen object is held open so that colours can be read, which a text snapshot does
// not give.
TEST_F(AveBrowse, OnePlayerSitsInTheMiddleUnderTheHeadingWithHisRowMarked) {
  AnalysisData::addAveRow(1, "Smith",
                          {{"PLAYED", num(2)},
                           {"INNINGS", num(2)},
                           {"COMPINNS", num(2)},
                           {"BATRUNS", num(40)},
                           {"BATAVE", num(20)}},
                          "CUMULATIVE", "John");
  AveBrowseScreen shown("BAT", params);
  // The key has to be waiting before open is called, because open stops in the report menu.
  screen.press(key::Enter);  // "Averages"
  ASSERT_TRUE(screen.run([&] {
    ASSERT_TRUE(shown.open());
    shown.show();
  })) << screen.dump();
  EXPECT_EQ(kit::trimmed(screen.row(1)), "BATTING AVERAGES:  Qualification is: All Batters");
  EXPECT_EQ(kit::trimmed(screen.row(29)),
            "↑↓ PgUp PgDn=MOVE ▐ <F3>=MENU ▐ <F6>=TOGGLE CRITERIA ▐ <F7>=PRINT ▐ <Esc>=EXIT");
  // The top border runs 70 columns from column 4, so it ends in column 73, where the bottom right
  // corner is looked for below.
  EXPECT_EQ(screen.text(12, 4, 70),
            "╒═════════════════════╡ 1 PLAYERS ARE INCLUDED ╞═════════════════════╕");
  EXPECT_EQ(screen.text(16, 4, 1), "╘");
  EXPECT_EQ(screen.text(16, 73, 1), "╛");
  EXPECT_EQ(screen.row(16).find("Season"), std::string::npos);  // a cumulative request
  EXPECT_NE(screen.row(15).find("  1 │ John Smith"), std::string::npos) << screen.dump();
  // The marked bar covers columns 6 to 71 of the player's row. Columns 5 and 72 and the heading
  // row must differ, which proves that the bar stops at its edges.
  for (int col = 6; col <= 71; ++col) EXPECT_EQ(screen.attr(15, col), term::kPlainAttr) << col;
  EXPECT_NE(screen.attr(15, 5), term::kPlainAttr);
  EXPECT_NE(screen.attr(15, 72), term::kPlainAttr);
  EXPECT_NE(screen.attr(13, 6), term::kPlainAttr);
  EXPECT_EQ(params.reportStyle, 1);
  // Closing waits until the checks are done, as they read the picture the list left on the screen.
  shown.close();
}

// Dell has no INNINGS, BATRUNS or BATAVE at all, so the list must take him in on his match alone
// and still count him in the title.
TEST_F(AveBrowse, APlayerWhoNeverBattedIsListedWithDnb) {
  addBatters();
  // Dell played once and did not bat.
  AnalysisData::addAveRow(4, "Dell", {{"PLAYED", num(1)}, {"DIDNOTBAT", num(1)}}, "CUMULATIVE",
                          "Dan");
  screen.press({key::Enter, kPeekKey, key::Esc});  // "Averages"
  runScreen();
  ASSERT_EQ(watch.snapshots.size(), 1u);
  const std::string& shown = watch.snapshots[0];
  EXPECT_NE(shown.find("╡ 4 PLAYERS ARE INCLUDED ╞"), std::string::npos) << shown;
  const std::size_t dell = shown.find("Dan Dell");
  ASSERT_NE(dell, std::string::npos) << shown;
  // The piece runs from the name to the end of the line, so the search for the innings cell cannot
  // hit another player's row.
  const std::string row = shown.substr(dell, shown.find('\n', dell) - dell);
  // Played 1, " DNB" innings, and no runs or average; below the batters.
  EXPECT_NE(row.find("   1 │  DNB │"), std::string::npos) << row;
  // A later position in the snapshot means a lower row, so Dell stands below Cole, the last of the
  // batters.
  EXPECT_GT(dell, shown.find("Cy Cole"));
}

TEST_F(AveBrowse, EscOnTheFirstMenuLeavesAtOnce) {
  addBatters();
  // An order and a filter are set beforehand so that the closing checks mean something: without
  // them, a filter of \"\" and order 1 might only show that nobody touched the table.
  ave().setOrder(3);
  ave().setFilter("code > 1");
  screen.press({kPeekKey, key::Esc});
  runScreen();
  ASSERT_EQ(watch.snapshots.size(), 1u);
  EXPECT_NE(watch.snapshots[0].find("Select BATTING data to view?"), std::string::npos);
  // The menu's own legend stands over it while the menu waits.
  EXPECT_NE(screen.row(29).find("Select display format style"), std::string::npos);
  EXPECT_EQ(ave().filterText(), "");
  EXPECT_EQ(ave().order(), 1);
}

// One Esc is all the script holds after F3. If Esc only went back to the list, the screen would
// still be waiting for a key.
TEST_F(AveBrowse, EscOnTheF3MenuLeavesTheWholeScreen) {
  addBatters();
  screen.press({key::Enter, key::F3, kPeekKey, key::Esc});
  runScreen();
  ASSERT_EQ(watch.snapshots.size(), 1u);
  EXPECT_NE(watch.snapshots[0].find("Select BATTING data to view?"), std::string::npos);
  EXPECT_EQ(ave().filterText(), "");
  EXPECT_EQ(ave().order(), 1);
}

TEST_F(AveBrowse, F3ShowsAnotherReportUnderTheSameFilter) {
  addBatters();
  // Five completed innings (\"I\") is the threshold, so Able with 6 stays and Baker with 2 and
  // Cole with 1 go.
  StatsData::setControl("BATCRIT", num(5));
  StatsData::setControl("BATCRITBY", text("I"));
  // F6 comes before F3, so the second report is opened with the filter already on. The title must
  // still count 1 player, not 3.
  screen.press({key::Enter, key::F6, key::F3, key::Down, key::Enter, kPeekKey, key::Esc});
  runScreen();
  ASSERT_EQ(watch.snapshots.size(), 1u);
  const std::string& shown = watch.snapshots[0];
  EXPECT_NE(
      snapshotRow(shown, 1).find("BATTING AGGREGATE RUNS:  Qualification is: 5 Completed Innings"),
      std::string::npos)
      << shown;
  EXPECT_NE(shown.find("╡ 1 PLAYERS ARE INCLUDED ╞"), std::string::npos) << shown;
  EXPECT_NE(shown.find("CONTRI"), std::string::npos) << shown;
}

TEST_F(AveBrowse, ARefusedReportShowsItsNoticeAndTheMenuAgainOnItsRow) {
  addBatters();
  // Without recorded dot balls the report on row 7 cannot be shown. Six Downs from row 1 reach it,
  // the first Enter asks for it, and the Enter after the peek closes the notice.
  params.dotBallsFacedRecorded = false;
  // Row 7 "**Dots Chewed" is refused; back on row 7, Up twice reaches row 5.
  screen.press({key::Down, key::Down, key::Down, key::Down, key::Down, key::Down, key::Enter,
                kPeekKey, key::Enter, key::Up, key::Up, key::Enter, kPeekKey, key::Esc});
  runScreen();
  ASSERT_EQ(watch.snapshots.size(), 2u);
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(
      watch.snapshots[0], screens::unavailableNotice(screens::BallData::BattingDots)));
  EXPECT_NE(snapshotRow(watch.snapshots[1], 1).find("BATTING RUN-SCORE RANGES:"), std::string::npos)
      << watch.snapshots[1];
  ASSERT_FALSE(screen.tones().empty());
  // The first tone of the run is the 100 Hz one that goes with the refusal.
  EXPECT_EQ(screen.tones().front().frequencyHz, 100);
  // The two Ups count from row 7, so style 5 proves that the menu came back on the refused row.
  // Had it opened on row 1 again, they could not have led to row 5 by simple steps.
  EXPECT_EQ(params.reportStyle, 5);
}

TEST_F(AveBrowse, F6AppliesTheThresholdsAndF6AgainTakesThemOff) {
  addBatters();
  StatsData::setControl("BATCRIT", num(5));
  StatsData::setControl("BATCRITBY", text("I"));
  screen.press({key::Enter, kPeekKey, key::F6, kPeekKey, key::F6, kPeekKey, key::Esc});
  runScreen();
  ASSERT_EQ(watch.snapshots.size(), 3u);
  // Captures by reference and is called only after the run, when all three snapshots exist.
  const auto heading = [&](int n) { return kit::trimmed(snapshotRow(watch.snapshots[n], 1)); };
  EXPECT_EQ(heading(0), "BATTING AVERAGES:  Qualification is: All Batters");
  EXPECT_EQ(heading(1), "BATTING AVERAGES:  Qualification is: 5 Completed Innings");
  EXPECT_EQ(heading(2), "BATTING AVERAGES:  Qualification is: All Batters");
  EXPECT_NE(watch.snapshots[0].find("╡ 3 PLAYERS ARE INCLUDED ╞"), std::string::npos);
  EXPECT_NE(watch.snapshots[1].find("╡ 1 PLAYERS ARE INCLUDED ╞"), std::string::npos);
  EXPECT_EQ(watch.snapshots[1].find("Baker"), std::string::npos) << watch.snapshots[1];
  EXPECT_EQ(watch.snapshots[1].find("Cole"), std::string::npos);
  EXPECT_NE(watch.snapshots[2].find("╡ 3 PLAYERS ARE INCLUDED ╞"), std::string::npos);
  EXPECT_NE(watch.snapshots[2].find("Bob Baker"), std::string::npos);
  // Comparing the whole pictures also covers what the single checks leave out, such as the ranks,
  // the marked row and the legend.
  EXPECT_EQ(watch.snapshots[0], watch.snapshots[2]);
}

TEST_F(AveBrowse, NobodyQualifyingAfterF6EndsTheScreen) {
  addBatters();
  // No batter has 50 completed innings, the best being Able's 6, so F6 empties the list.
  StatsData::setControl("BATCRIT", num(50));
  StatsData::setControl("BATCRITBY", text("I"));
  // The last Enter answers the error box. No Esc follows, because the screen must end by itself
  // once the box is closed.
  screen.press({key::Enter, key::F6, kPeekKey, key::Enter});
  runScreen();
  EXPECT_TRUE(watch.showed("ERROR:  No records found to display!")) << watch.all();
  EXPECT_EQ(ave().filterText(), "");
  EXPECT_EQ(ave().order(), 1);
}

// The screen is driven step by step here, since the test has to look at the tones between Home and
// Up.
TEST_F(AveBrowse, HomeThenUpSoundsTheLowToneAndDropsKeysTypedAhead) {
  addBatters();
  AveBrowseScreen shown("BAT", params);
  screen.press(key::Enter);
  ASSERT_TRUE(screen.run([&] {
    ASSERT_TRUE(shown.open());
    shown.show();
    shown.handle(key::Down);
    shown.show();
    shown.handle(key::Home);
    shown.show();
  }));
  const term::ToneRecord low{125, 0};
  // Reaching the top row with Home is silent. Only the further Up, which has nowhere to go, may
  // sound the tone.
  EXPECT_TRUE(std::find(screen.tones().begin(), screen.tones().end(), low) == screen.tones().end());
  shown.handle(key::Up);
  // The keys are stuffed after handle and before show, so finding them gone afterwards proves that
  // show drops them.
  term::console().stuffKeys("xy");
  shown.show();
  ASSERT_FALSE(screen.tones().empty());
  EXPECT_EQ(screen.tones().back(), low);
  EXPECT_TRUE(term::console().typeAheadEmpty());
  // The mark must still be on Able, the first row, after the Up that could not move it.
  EXPECT_NE(screen.row(shown.browse()->currentRow()).find("Ann Able"), std::string::npos);
  shown.close();
}

TEST_F(AveBrowse, AllSeasonsShowTheCurrentRowsSeasonInTheBottomBorder) {
  AnalysisData::addSeasonRow("2023");
  AnalysisData::addSeasonRow("2024");
  AnalysisData::addSeasonRow("ALL SEASONS");  // the season chosen in the menu
  // Able's row belongs to 2023 and the other two to 2024, so one Down from Able to Baker has to
  // change the season in the border.
  addBatters("2023", "2024");
  screen.press({key::Enter, kPeekKey, key::Down, kPeekKey, key::Esc});
  runScreen();
  ASSERT_EQ(watch.snapshots.size(), 2u);
  EXPECT_EQ(kit::trimmed(snapshotRow(watch.snapshots[0], 1)),
            "ALL SEASONS BATTING AVERAGES:  Qualification is: All Batters for ALL SEASONS");
  // The box of three rows: rows 11 to 17.
  EXPECT_NE(snapshotRow(watch.snapshots[0], 17).find("═╡ Season: 2023 ╞═"), std::string::npos)
      << watch.snapshots[0];
  EXPECT_NE(snapshotRow(watch.snapshots[1], 17).find("═╡ Season: 2024 ╞═"), std::string::npos)
      << watch.snapshots[1];
}

TEST_F(AveBrowse, F7PrintsTheChosenReportInPortrait) {
  addBatters();
  // Take the recorder before the run: it stands in for PRINT and fills this vector while the
  // screen is open.
  std::vector<RecordedCall>& printed = record("PRINT");
  // Two Downs from row 1 and Enter choose row 3, which is the report style PRINT must be handed.
  screen.press({key::Down, key::Down, key::Enter, key::F7, key::Esc});
  runScreen();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].args.at(0).asText(), "BAT");
  // False in the third argument stands for portrait.
  EXPECT_FALSE(printed[0].args.at(2).asLogical());
  EXPECT_EQ(printed[0].params.reportStyle, 3);
}

TEST_F(AveBrowse, TheBowlingScreenHasItsOwnHeadingHelpAndPrintJob) {
  // Three wickets for 30 runs give the stored average of 10.
  AnalysisData::addAveRow(1, "Able",
                          {{"PLAYED", num(2)},
                           {"MATCHESBLD", num(2)},
                           {"OVERS", num(8)},
                           {"BOWLRUNS", num(30)},
                           {"BOWLWKTS", num(3)},
                           {"BOWLAVE", num(10)}},
                          "CUMULATIVE", "Ann");
  std::vector<RecordedCall>& printed = record("PRINT");
  std::string topic;
  // The handler holds a reference to the local `topic`, so it must be taken off again before the
  // test returns.
  kit::setHelpOperation([&](std::string_view asked, const term::WaitContext&) { topic = asked; });
  screen.press({key::Enter, kPeekKey, key::F1, key::F7, key::Esc});
  runScreen("BOWL");
  // This is reached even if the run fails, because the ASSERT in runScreen leaves only that
  // helper.
  kit::setHelpOperation({});
  EXPECT_EQ(topic, "BOWLING REPORTS");
  ASSERT_EQ(watch.snapshots.size(), 1u);
  EXPECT_EQ(kit::trimmed(snapshotRow(watch.snapshots[0], 1)),
            "BOWLING AVERAGES:  Qualification is: All Bowlers");
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].args.at(0).asText(), "BOWL");
  EXPECT_EQ(printed[0].params.reportStyle, 1);
}

TEST_F(AveBrowse, F1AsksForTheBattingReportsHelp) {
  addBatters();
  std::string topic;
  kit::setHelpOperation([&](std::string_view asked, const term::WaitContext&) { topic = asked; });
  screen.press({key::Enter, key::F1, key::Esc});
  runScreen();
  // Taken off before the check, so that no later test calls a handler whose `topic` is gone.
  kit::setHelpOperation({});
  EXPECT_EQ(topic, "BATTING REPORTS");
}

TEST_F(AveBrowse, IsRegisteredByNameOverItsStandIn) {
  addBatters();
  screen.press({kPeekKey, key::Esc});
  // The call goes through the name and a list of values, as other parts of the program would make
  // it, and not straight to aveBrowse.
  ASSERT_TRUE(screen.run([&] { callForRequest("AVEBROWSE", params, {xbase::Value::text("BAT")}); }))
      << screen.dump();
  ASSERT_EQ(watch.snapshots.size(), 1u);
  EXPECT_NE(watch.snapshots[0].find("Select BATTING data to view?"), std::string::npos)
      << watch.snapshots[0];
  // The menu alone shows that the real screen answered; this also rules out a notice about an
  // unknown name.
  EXPECT_EQ(watch.all().find("No operation named"), std::string::npos);
}

}  // namespace
}  // namespace tlr::test
