// The printed MVP points: the list of one match with both innings, its
// sub-title by the match's format, and the ranking of the averages table
// with its layouts, its top-50 stop and its closing notes.
#include "reports/mvp_report.h"

#include <gtest/gtest.h>

#include "entry/work_tables.h"
#include "tests/reports/report_fixture.h"

namespace tlr::test {
namespace {

// Checks the printed MVP report against work tables and averages rows that the tests fill
// themselves. The one-match tests build a match with two innings a side and print it from those
// tables; the ranking tests add averages rows and choose an order with showAve before printing.
// The text is split into lines, and player rows are found by their offset from a heading, so a
// change of spacing in the report moves what the checks read. Two tests also compare the full text
// with a golden file.
class MvpReportTest : public ReportTest {
 protected:
  // A 20-over match on 1 January 2026 against "Rivals", three club players
  // in each of two innings a side.
  void twoInningsMatch(char period = 'O', int duration = 20) {
    data.addPlayers(3);
    const int teamType =
        ReportData::addTeamType({.name = "Sunday XI", .period = period, .duration = duration});
    const int opponent = ReportData::addOpponent("Rivals");
    data.createWorkTables(2);
    ReportData::startMatch(teamType, opponent, xbase::Date::fromYmd(2026, 1, 1));
    for (const std::string_view sheet : {entry::kClub1, entry::kClub2}) {
      ReportData::nameSheet(sheet, 3);
      // Each player scores in one discipline, and the figures differ between the innings so that
      // the rankings do too. The first has 12.5, 20 and 3, which ranks the rows 2, 1, 3; the
      // second has 1, 9 and 4, which ranks them 2, 3, 1.
      const bool second = sheet == entry::kClub2;
      ReportData::setRow(sheet, 1, {{"MVBAT", num(second ? 1 : 12.5)}, {"BALLSFACED", num(10)}});
      ReportData::setRow(sheet, 2, {{"MVBOWL", num(second ? 9 : 20)}, {"DOTBALLSBO", num(8)}});
      ReportData::setRow(sheet, 3, {{"MVFIELD", num(second ? 4 : 3)}});
    }
  }
};

TEST_F(MvpReportTest, OneMatchListsEachInningsNumberedFromOne) {
  // The positions come from the program's own ranking, as on the match card.
  twoInningsMatch();
  // The third argument picks the method: 1 gives the hybrid columns here, 2 the Play-Cricket
  // columns in the two tests that follow.
  const std::string text = printText([] { reports::printMvp(false, false, 1, true); });
  expectGolden(text, "reports", "mvp_one_match.txt");

  const Lines printed = lines(text);
  EXPECT_GE(lineOf(printed, "ANYTOWN CC - SUNDAY XI"), 0) << text;
  EXPECT_GE(lineOf(printed, "RIVALS"), 0);
  EXPECT_GE(lineOf(printed, "MOST VALUED PLAYER - Ordered by: CricHQ Hybrid Method"), 0);
  EXPECT_GE(lineOf(printed, "20 Over Match Played on Thursday, 1st January 2026"), 0);
  const int first = lineOf(printed, "FIRST INNINGS");
  const int second = lineOf(printed, "SECOND INNINGS");
  // lineOf gives -1 for a missing line, and the offsets below are cast to an unsigned index. A
  // missing innings title therefore has to stop the test here, before anything is read out of
  // range.
  ASSERT_GT(first, 0);
  ASSERT_GT(second, first);
  const std::string heading =
      "RANK  PLAYER'S NAME               BATTING    BOWLING   FIELDING     TOTAL";
  // The column heading stands two lines below the innings title and the first player three below.
  EXPECT_EQ(printed[static_cast<std::size_t>(first + 2)], heading);
  EXPECT_EQ(printed[static_cast<std::size_t>(second + 2)], heading);
  // Each innings ranked by its own points, from 1.
  EXPECT_EQ(printed[static_cast<std::size_t>(first + 3)].substr(0, 4), "   1");
  // Row 2's 20 bowling points beat row 1's 12.5 for batting; in the second innings the same player
  // leads again with 9, ahead of 4 and 1.
  EXPECT_NE(printed[static_cast<std::size_t>(first + 3)].find("20.00"), std::string::npos);
  EXPECT_EQ(printed[static_cast<std::size_t>(first + 4)].substr(0, 4), "   2");
  EXPECT_EQ(printed[static_cast<std::size_t>(second + 3)].substr(0, 4), "   1");
  EXPECT_NE(printed[static_cast<std::size_t>(second + 3)].find("9.00"), std::string::npos);
  EXPECT_EQ(printed[static_cast<std::size_t>(second + 5)].substr(0, 4), "   3");
  EXPECT_GE(lineOf(printed, "MVP Ranking points calculated using the \"CricHQ Hybrid\" Method"), 0);
  // The work tables are left as they were: CLUB1 in its card order.
  EXPECT_EQ(ReportData::table(entry::kClub1).order(), entry::kOrderCard);
}

// Method 2 reads the MVPC fields, so the totals are 12, 12 and 4. The first of the tied pair
// prints position 1, the second a blank, and the next player takes 3, not 2. The MV fields of the
// set-up stay at 12.5, 20 and 3 in the first innings, which would show no tie.
TEST_F(MvpReportTest, OneMatchPlayersOnEqualPointsShareTheirPosition) {
  twoInningsMatch();
  for (const std::string_view sheet : {entry::kClub1, entry::kClub2}) {
    ReportData::setRow(sheet, 1, {{"MVPCBAT", num(12)}});
    ReportData::setRow(sheet, 2, {{"MVPCBOWL", num(12)}});
    ReportData::setRow(sheet, 3, {{"MVPCFIELD", num(4)}});
  }
  const Lines printed = lines(printText([] { reports::printMvp(false, false, 2, true); }));
  const int first = lineOf(printed, "FIRST INNINGS");
  ASSERT_GT(first, 0);
  EXPECT_EQ(printed[static_cast<std::size_t>(first + 3)].substr(0, 4), "   1");
  EXPECT_EQ(printed[static_cast<std::size_t>(first + 4)].substr(0, 4), "    ");
  EXPECT_EQ(printed[static_cast<std::size_t>(first + 5)].substr(0, 4), "   3");
}

TEST_F(MvpReportTest, TheSubTitleSaysDaysOnlyForADaysMatch) {
  struct Case {
    char period;
    int duration;
    const char* subTitle;
  };
  const Case cases[] = {{'O', 20, "20 Over Match Played on Thursday, 1st January 2026"},
                        {'O', 5, "5 Over Match Played on Thursday, 1st January 2026"},
                        {'D', 2, "2 Day Match Played on Thursday, 1st January 2026"},
                        {'B', 100, "100 Over Match Played on Thursday, 1st January 2026"}};
  twoInningsMatch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subTitle);
    // Only the match record changes from case to case; the work tables are filled once, before the
    // loop. Period D makes the duration days, while O and B both print it as overs, and the unit
    // stays singular: 2 gives "2 Day", 100 gives "100 Over".
    ReportData::setMatch(
        {{"PERIOD", text(std::string(1, c.period))}, {"DURATION", num(c.duration)}});
    const Lines printed = lines(printText([] { reports::printMvp(false, false, 2, true); }));
    EXPECT_GE(lineOf(printed, c.subTitle), 0);
    EXPECT_GE(lineOf(printed,
                     "RANK  PLAYER'S NAME                BAT   BOWL  FIELD   CAPT    WIN  "
                     "TOTAL"),
              0);
    EXPECT_GE(lineOf(printed, "\"Play-Cricket Standard\" Method"), 0);
  }
}

// Prints from the averages table instead of one match. SetUp makes the tables before each test
// body, so a test can add its players straight away.
class MvpRankingTest : public MvpReportTest {
 protected:
  void SetUp() override { data.makeAveTables(); }
  // `count` players with falling hybrid points, none with balls faced.
  static void players(int count) {
    // The hybrid fields of Number1 add up to 199 + 10 + 2 = 211 and each later player has one
    // point less, so the ranking follows the order of adding and has no ties. BALLSFACED is left
    // out on purpose: its absence brings up the closing note the tests look for.
    for (int i = 1; i <= count; ++i) {
      ReportData::addAveRow("Player", "Number" + std::to_string(i),
                            {{"PLAYED", num(5)},
                             {"INNINGS", num(5)},
                             {"MATCHESBLD", num(2)},
                             {"MVBAT", num(200 - i)},
                             {"MVBOWL", num(10)},
                             {"MVFIELD", num(2)},
                             {"COMPINNS", num(5)},
                             {"BOWLWKTS", num(3)},
                             {"DOTBALLSBO", num(3)},
                             {"MVPCBAT", num(40)},
                             {"MVPCWIN", num(5)}});
    }
  }
};

TEST_F(MvpRankingTest, TopFiftyStopsAtTheEndOfTheFirstPdfPage) {
  players(80);
  ReportData::showAve(20, "played > 0");
  AnalysisParams params;
  params.selection.slot(10) = xbase::Value::number(1);
  params.selection.slot(11) = xbase::Value::logical(true);
  // The key has to be waiting before the job starts, because printJobPdf returns only with the
  // finished pages.
  screen.press('N');  // no criteria page
  const std::vector<Lines> pages = printJobPdf("MVP", params);
  ASSERT_FALSE(pages.empty());
  EXPECT_FALSE(anyPageHas(pages, "Page: 2"));
  EXPECT_TRUE(anyPageHasWords(
      pages, "Ordered by: MVP Combined (Total) Points  -  Qualification: Top 50 Only"))
      << shown(pages);
  // The trailing space keeps Number10 to Number19 from matching. Number80 has the lowest total of
  // the 80 players, so it must fall outside the top 50.
  EXPECT_TRUE(anyPageHas(pages, "Number1 "));
  EXPECT_FALSE(anyPageHas(pages, "Number80"));
  EXPECT_TRUE(anyPageHasWords(
      pages, "NOTE:  \"Balls-Faced\" data has not been entered for any of these matches."));
  EXPECT_TRUE(anyPageHasWords(pages, "These are used to calculate \"Strike-Rate\" points"));
}

// The same order as the PDF test, but with three players and a direct call, where the
// qualification reads "All Players" instead of "Top 50 Only".
TEST_F(MvpRankingTest, TheHybridRankingInATextFile) {
  players(3);
  ReportData::showAve(20, "played > 0");
  const std::string text = printText([] { reports::printMvp(false, false, 1, true); });
  expectGolden(text, "reports", "mvp_ranking_hybrid.txt");
  const Lines printed = lines(text);
  EXPECT_GE(lineOf(printed, "MOST VALUED PLAYER POINTS"), 0);
  EXPECT_GE(
      lineOf(printed, "Ordered by: MVP Combined (Total) Points  -  Qualification: All Players"), 0);
  const int heading = lineOf(printed, "RANK  PLAYER'S NAME          PLD");
  ASSERT_GT(heading, 0);
  // Position, name, then the played count at column 29.
  EXPECT_EQ(printed[static_cast<std::size_t>(heading + 1)].substr(0, 32),
            "   1  Player Number1           5");
  EXPECT_GE(lineOf(printed,
                   "NOTE:  \"Balls-Faced\" data has not been entered for any of these "
                   "matches."),
            0);
}

TEST_F(MvpRankingTest, EachOrderHasItsLayoutAndClosingNote) {
  players(2);
  struct Case {
    int method;
    int order;
    const char* heading;
    const char* note;
  };
  // Method 3 covers four orders, 29 to 32, each with its own heading and note, so the order number
  // and not the method alone decides the layout.
  const Case cases[] = {
      {2, 28, " RANK PLAYER'S NAME         PLAYED  BAT    BOWL",
       "\"Play-Cricket Standard\" Method"},
      {3, 29, " RANK PLAYER'S NAME              BATTED          IMPACT",
       "\"Geometric Mean\" (Bat Ave & S/R)"},
      {3, 30, " RANK PLAYER'S NAME              BOWLED          IMPACT",
       "\"Geometric Mean\" (Bowl Ave & Econ)"},
      {3, 31, " RANK PLAYER'S NAME         BATTED  AVERAGE    BOWLED  AVERAGE",
       "\"Batting and Bowling Averages\" (x / y * 100)"},
      {3, 32, " RANK PLAYER'S NAME         BATTED   IMPACT    BOWLED   IMPACT",
       "\"Batting and Bowling Impacts\" (x / y * 100)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    // The two players are added once; each pass only shows the same rows in another order.
    ReportData::showAve(c.order, "played > 0");
    const int method = c.method;
    const Lines printed =
        lines(printText([method] { reports::printMvp(false, false, method, true); }));
    EXPECT_GE(lineOf(printed, c.heading), 0);
    EXPECT_GE(lineOf(printed, c.note), 0);
    EXPECT_EQ(lineOf(printed, "NOTE:"), -1);  // the data note is the hybrid method's
  }
}

}  // namespace
}  // namespace tlr::test
