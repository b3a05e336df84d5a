// The printed bowling reports: the averages in both score styles, the
// dashes of a bowler without wickets, the dot balls with recorded and
// missing data, the hundred-ball note and the non-qualifier block.
#include "reports/bowling_report.h"

#include <gtest/gtest.h>

#include "analysis/ave_filter.h"
#include "tests/reports/report_fixture.h"

namespace tlr::test {
namespace {

class BowlingReportTest : public ReportTest {
 protected:
  // Runs before each test body, so the rows that the tests add find the AVE tables already made.
  void SetUp() override { data.makeAveTables(); }

  // Gives the printed line that holds the name. lineOf answers below zero when there is none, so
  // that case is caught before the index is used, and the "no row" text then shows up in the
  // failed comparison with the name that was looked for.
  static std::string rowOf(const Lines& printed, std::string_view name) {
    const int row = lineOf(printed, name);
    return row < 0 ? std::string("no row ") + std::string(name)
                   : printed[static_cast<std::size_t>(row)];
  }
};

TEST_F(BowlingReportTest, AveragesInTheWicketsFirstStyle) {
  // Has to be set before printing: with it wickets stand before runs, and the next test, which
  // leaves it alone, expects runs before wickets.
  ReportData::setControl("AUSSCORE", yes());
  // The figures agree with one another: 30.3 overs are 30 * 6 + 3 = 183 balls, so 120 runs for 8
  // wickets give 120 / 8 = 15.00, 120 / 30.5 = 3.93 an over and 183 / 8 = 22.9 balls a wicket.
  ReportData::addAveRow("Will", "Wicket",
                        {{"MATCHESBLD", num(4)},
                         {"OVERS", num(30.3)},
                         {"MAIDENS", num(2)},
                         {"BOWLWKTS", num(8)},
                         {"BOWLRUNS", num(120)},
                         {"BOWLAVE", num(15)},
                         {"RUNSOVER", num(3.93)},
                         {"STRIKERATE", num(22.9)}});
  // An average of 999 beside no wickets must come out as a dash, not as 999.00. MAIDENS is left
  // unset to show that its column stays blank.
  ReportData::addAveRow("Nat", "Nowt",
                        {{"MATCHESBLD", num(2)},
                         {"OVERS", num(6)},
                         {"BOWLWKTS", num(0)},
                         {"BOWLRUNS", num(40)},
                         {"BOWLAVE", num(999)},
                         {"RUNSOVER", num(6.67)}});
  ReportData::showAve(4, "matchesbld >= 1");
  const std::string text = printText([] { reports::printBowling(1, false, false, true); });
  expectGolden(text, "reports", "bowl_averages_wickets_first.txt");

  const Lines printed = lines(text);
  EXPECT_GE(lineOf(printed,
                   " POS  PLAYER'S NAME          BOWLED   OVERS   MDNS  WKTS   RUNS    "
                   "AVERAGE  ECON   RATE"),
            0)
      << text;
  // The columns from the figures' column (28): bowled, overs, maidens,
  // wickets, runs, average, economy, strike rate.
  const std::string will = rowOf(printed, "Will Wicket");
  // Compared to the very end of the line, so a column that moves by one blank fails here.
  EXPECT_EQ(will.substr(28), "    4      30.3     2      8     120    15.00   3.93   22.9");
  const std::string nowt = rowOf(printed, "Nat Nowt");
  // No wickets: a dash for the wickets, the average and the strike rate.
  EXPECT_EQ(nowt.substr(28), "    2       6              -      40      -     6.67     - ");
}

TEST_F(BowlingReportTest, RunsComeFirstInTheOtherStyle) {
  ReportData::addAveRow("Will", "Wicket",
                        {{"MATCHESBLD", num(4)},
                         {"OVERS", num(30)},
                         {"BOWLWKTS", num(8)},
                         {"BOWLRUNS", num(120)},
                         {"BOWLAVE", num(15)}});
  ReportData::showAve(4, "matchesbld >= 1");
  const Lines printed = lines(printText([] { reports::printBowling(1, false, false, true); }));
  EXPECT_GE(lineOf(printed, "BOWLED   OVERS   MDNS   RUNS   WKTS   AVERAGE"), 0);
  // The gap between the two numbers is part of the search: 120 runs directly followed by 8 wickets
  // proves that the row follows the heading's order.
  EXPECT_NE(rowOf(printed, "Will Wicket").find("   120      8"), std::string::npos);
}

TEST_F(BowlingReportTest, DotBallsMissingOnlyWhenSomeMatchLackedThem) {
  // 30 balls each: no dots with every match recorded, no dots with one
  // match unrecorded, 12 dots.
  ReportData::addAveRow("Rec", "Orded",
                        {{"MATCHESBLD", num(1)},
                         {"OVERS", num(5)},
                         {"BALLS", num(30)},
                         {"DOTBALLSBO", num(0)},
                         {"MISBOWLDOT", num(0)}});
  // Differs from the row above only in MISBOWLDOT, so that field alone must turn "0.0%" into the
  // missing-data text.
  ReportData::addAveRow("Miss", "Ing",
                        {{"MATCHESBLD", num(1)},
                         {"OVERS", num(5)},
                         {"BALLS", num(30)},
                         {"DOTBALLSBO", num(0)},
                         {"MISBOWLDOT", num(1)}});
  ReportData::addAveRow(
      "Dot", "Ty",
      {{"MATCHESBLD", num(1)}, {"OVERS", num(5)}, {"BALLS", num(30)}, {"DOTBALLSBO", num(12)}});
  ReportData::showAve(18, "matchesbld >= 1");
  const std::string text = printText([] { reports::printBowling(9, false, false, true); });
  expectGolden(text, "reports", "bowl_dot_balls.txt");
  const Lines printed = lines(text);
  // The percentage is the last thing on the row, so its final six characters are compared. The "no
  // row" text fails here too.
  EXPECT_EQ(rowOf(printed, "Rec Orded").substr(rowOf(printed, "Rec Orded").size() - 6), "  0.0%");
  // A row that was not found would pass this search, so it relies on the check before it.
  EXPECT_EQ(rowOf(printed, "Rec Orded").find("missing"), std::string::npos);
  EXPECT_NE(rowOf(printed, "Miss Ing").find("<< missing data >>"), std::string::npos);
  // 12 dots in 30 balls: 12 * 100 / 30 = 40.0%.
  EXPECT_NE(rowOf(printed, "Dot Ty").find(" 40.0%"), std::string::npos);
}

TEST_F(BowlingReportTest, HundredBallOversAreNotedWhenAsked) {
  ReportData::addAveRow(
      "Hun", "Dred",
      {{"MATCHESBLD", num(1)}, {"OVERS", num(4)}, {"BOWLWKTS", num(1)}, {"HUNDBALLS", num(20)}});
  ReportData::showAve(4, "matchesbld >= 1");
  const std::string note = "Be aware that the above \"OVERS\" data contains artificial";
  // This call and the next differ only in the last argument: true prints the note, false leaves it
  // out. The mode 9 call passes true again, so there the mode alone must keep the note away.
  EXPECT_NE(printText([] { reports::printBowling(1, false, false, true); }).find(note),
            std::string::npos);
  EXPECT_EQ(printText([] { reports::printBowling(1, false, false, false); }).find(note),
            std::string::npos);
  // Mode 9 holds no overs.
  ReportData::showAve(18, "matchesbld >= 1");
  EXPECT_EQ(printText([] { reports::printBowling(9, false, false, true); }).find(note),
            std::string::npos);
}

TEST_F(BowlingReportTest, EveryModePrintsItsTitleAndOrdering) {
  // One row feeds all nine modes, so it needs a figure for each: BALLS is the 30.3 overs as 183
  // balls, BESTBRUNS of 1 asks for the singular "run", and OUT1 serves mode 6. RUNSOVER and
  // STRIKERATE are not set, so modes 7 and 8 are checked by the runs and the wickets instead.
  ReportData::addAveRow("Will", "Wicket",
                        {{"MATCHESBLD", num(4)},
                         {"OVERS", num(30.3)},
                         {"BOWLWKTS", num(8)},
                         {"BOWLRUNS", num(120)},
                         {"BOWLAVE", num(15)},
                         {"BESTBWKTS", num(5)},
                         {"BESTBRUNS", num(1)},
                         {"BALLS", num(183)},
                         {"OUT1", num(2)}});
  // Pairs a report mode with the AVE order selected before it prints; modes 2, 5 and 6 share order
  // 5.
  struct Case {
    int mode;
    int order;
    const char* title;
    const char* ordering;
    const char* figure;  // a figure the row shows
  };
  const Case cases[] = {
      {1, 4, "BOWLING - AVERAGES", "Lowest Average", "15.00"},
      {2, 5, "BOWLING - WICKETS TAKEN", "Most Wickets Taken", "30.3        8"},
      {3, 19, "BOWLING - BEST BOWLING", "Best Bowling Figures", "5 wickets for 1 run"},
      {4, 15, "BOWLING - WORKLOAD (OVERS)", "Most Overs Bowled", "    183"},
      {5, 5, "BOWLING - MODE OF DISMISSALS", "Most Wickets Taken", "   8"},
      {6, 5, "BOWLING - WHICH BATTERS DISMISSED", "Most Wickets Taken", "  2"},
      {7, 16, "BOWLING - ECONOMY RATE", "Lowest Economy Rate", "120"},
      {8, 17, "BOWLING - STRIKE RATE", "Lowest Strike Rate", "8"},
      {9, 18, "BOWLING - DOT BALLS BOWLED", "Highest % Dots Bowled", "183"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ReportData::showAve(c.order, "matchesbld >= 1");
    const int mode = c.mode;
    const Lines printed =
        lines(printText([mode] { reports::printBowling(mode, false, false, true); }));
    EXPECT_GE(lineOf(printed, c.title), 0);
    // "All Bowlers" is expected although AVE is filtered on matchesbld: that filter text is not
    // reported as a qualification.
    EXPECT_GE(lineOf(printed,
                     std::string("Ordered by: ") + c.ordering + "  -  Qualification: All Bowlers"),
              0);
    EXPECT_NE(rowOf(printed, "Will Wicket").find(c.figure), std::string::npos)
        << rowOf(printed, "Will Wicket");
  }
}

TEST_F(BowlingReportTest, NonQualifiersThroughTheEntryGetTheirOwnBlock) {
  // The 6 with "O" is the bowling threshold, printed below as "6 Overs Bowled". Of the two
  // bowlers, 30 overs reach it and 2 do not.
  ReportData::setThresholds(1, 0, "I", 6, "O");
  ReportData::addAveRow("Lots", "Overs",
                        {{"MATCHESBLD", num(4)},
                         {"OVERS", num(30)},
                         {"BOWLWKTS", num(8)},
                         {"BOWLRUNS", num(120)},
                         {"BOWLAVE", num(15)}});
  // His average of 10 beats the other's 15, so by average alone he would be listed first. Only the
  // threshold can put him below.
  ReportData::addAveRow("Few", "Overs",
                        {{"MATCHESBLD", num(1)},
                         {"OVERS", num(2)},
                         {"BOWLWKTS", num(1)},
                         {"BOWLRUNS", num(10)},
                         {"BOWLAVE", num(10)}});
  ReportData::showAve(4, "");
  analysis::setAveFilter("BOWL", false, true);
  AnalysisParams params;
  params.reportStyle = 1;
  // Queued before the job starts, as its questions are answered while it runs: no criteria page,
  // then yes to the non-qualifiers.
  screen.press({'N', 'Y'});
  const Lines printed = lines(printJobText("BOWL", params));
  EXPECT_GE(lineOf(printed, "Qualification: 6 Overs Bowled"), 0);
  const int also = lineOf(printed, "ALSO BOWLED");
  // Also fails when the block is missing, since its line number is then below zero. The check
  // after it needs a real line to compare with.
  ASSERT_GT(also, lineOf(printed, "Lots Overs"));
  EXPECT_GT(lineOf(printed, "Few Overs"), also);
  // Six blanks where a position would stand, then the nine characters of the name: non-qualifiers
  // are not ranked.
  EXPECT_EQ(rowOf(printed, "Few Overs").substr(0, 15), "      Few Overs");
}

}  // namespace
}  // namespace tlr::test
