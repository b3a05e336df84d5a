// The printed batting reports: their columns in a text file, positions with
// ties, the footnotes and totals, the non-qualifier block, and page breaks
// on the PDF printer.
#include "reports/batting_report.h"

#include <gtest/gtest.h>

#include "analysis/ave_filter.h"
#include "kit/text_layout.h"
#include "reports/ranked_report.h"
#include "tests/reports/report_fixture.h"

namespace tlr::test {
namespace {

// Stores rows of ready-made figures in the AVE table, lets showAve choose their order and filter,
// and prints them with printBatting, whose first argument is the report mode. The reports take
// averages such as BATAVE from the row, so a test must store figures that agree with each other.
// The printed text is then searched by line and column.
class BattingReportTest : public ReportTest {
 protected:
  // Three batters averaging 50.00, 50.00 and 40.00; the second's surname
  // holds a line feed.
  void threeBatters() {
    // The tables have to exist before a row can be added.
    data.makeAveTables();
    // Four innings less one not out leaves 3 completed, and 150 / 3 gives the stored 50.
    ReportData::addAveRow("John", "Smith",
                          {{"PLAYED", num(4)},
                           {"INNINGS", num(4)},
                           {"NOTOUTS", num(1)},
                           {"COMPINNS", num(3)},
                           {"BATRUNS", num(150)},
                           {"BESTSCORE", num(75)},
                           {"BESTNO", yes()},
                           {"DUCKS", num(0)},
                           {"BATAVE", num(50)}});
    // 100 runs in 2 completed innings also make 50, which ties him with the first batter.
    ReportData::addAveRow("Peter", "Jo\nnes",
                          {{"PLAYED", num(3)},
                           {"INNINGS", num(2)},
                           {"COMPINNS", num(2)},
                           {"BATRUNS", num(100)},
                           {"BESTSCORE", num(60)},
                           {"DUCKS", num(1)},
                           {"BATAVE", num(50)}});
    ReportData::addAveRow("Alan", "Brown",
                          {{"PLAYED", num(3)},
                           {"INNINGS", num(3)},
                           {"COMPINNS", num(3)},
                           {"BATRUNS", num(120)},
                           {"BESTSCORE", num(50)},
                           {"BATAVE", num(40)}});
    // Order 2 sorts by best average. The report prints the rows as this order and filter present
    // them.
    ReportData::showAve(2, "played >= 1");
  }
};

TEST_F(BattingReportTest, AveragesInATextFile) {
  threeBatters();
  const std::string text = printText([] { reports::printBatting(1, false, false); });
  expectGolden(text, "reports", "bat_averages.txt");

  // A text file is one continuous run of lines, without form feeds between pages.
  EXPECT_EQ(text.find('\f'), std::string::npos);
  const Lines printed = lines(text);
  ASSERT_GT(printed.size(), 14u) << text;
  const std::string title = "BATTING - AVERAGES";
  // Centred in 80 columns: the title has 18 characters, so (80 - 18) / 2 = 31 blanks come before
  // it. The whole line is compared, so blanks after the title would fail too.
  EXPECT_EQ(printed[4], std::string((80 - title.size()) / 2, ' ') + title);
  EXPECT_NE(printed[7].find("Ordered by: Best Average  -  Qualification: All Batters"),
            std::string::npos);
  const int heading = lineOf(printed, " POS  PLAYER'S NAME");
  ASSERT_GT(heading, 7);
  EXPECT_EQ(printed[static_cast<std::size_t>(heading)],
            " POS  PLAYER'S NAME          PLAYED    INNS    OUTS      RUNS   SCORE    DUCKS   "
            "AVERAGE ");
  const std::size_t first = static_cast<std::size_t>(heading) + 1;
  EXPECT_EQ(printed[first].substr(0, 16), "   1  John Smith");
  // A tied batter gets no position of his own, and the line feed in his surname prints as a blank
  // so that the row stays on one line.
  EXPECT_EQ(printed[first + 1].substr(0, 16), "      Peter Jo n");
  // The tie uses up position 2, so the next batter is third.
  EXPECT_EQ(printed[first + 2].substr(0, 16), "   3  Alan Brown");
  // Two rows below the table, at column 68; nothing after it.
  EXPECT_EQ(printed[first + 4], std::string(68, ' ') + "* denotes Not Out");
  // Three rows, an empty line and the footnote: the footnote at first + 4 is the last line.
  EXPECT_EQ(printed.size(), first + 5);
}

TEST_F(BattingReportTest, ANeverOutBatterIsOpenAndOneWhoNeverBattedShowsDnb) {
  data.makeAveTables();
  // One innings, not out, so there is no completed innings to divide by. The row carries 999 as
  // its average, and the report must print "Open" in place of that number.
  ReportData::addAveRow("Tom", "Stay",
                        {{"PLAYED", num(2)},
                         {"INNINGS", num(1)},
                         {"NOTOUTS", num(1)},
                         {"BATRUNS", num(20)},
                         {"BESTSCORE", num(20)},
                         {"BESTNO", yes()},
                         {"BATAVE", num(999)}});
  // Played but has no innings, so the row has no batting figures to show.
  ReportData::addAveRow("Sam", "Bench", {{"PLAYED", num(1)}});
  // Mode 1's own order holds only batters; the player who never batted
  // shows in the aggregate list's order.
  ReportData::showAve(1, "played >= 1");
  const Lines printed = lines(printText([] { reports::printBatting(1, false, false); }));
  const int stay = lineOf(printed, "Tom Stay");
  const int bench = lineOf(printed, "Sam Bench");
  ASSERT_GE(stay, 0);
  ASSERT_GE(bench, 0);
  const std::string& open = printed[static_cast<std::size_t>(stay)];
  EXPECT_EQ(open.substr(open.size() - 6), "  Open") << open;
  // " DNB" under the innings, then nothing but blanks.
  const std::string& dnb = printed[static_cast<std::size_t>(bench)];
  EXPECT_EQ(dnb.substr(34, 8), "     DNB") << dnb;
  // From column 42 on the row must be empty: zeros there would read as real figures.
  EXPECT_EQ(dnb.find_first_not_of(' ', 42), std::string::npos) << dnb;
}

TEST_F(BattingReportTest, SeventyBattersBreakPagesOnThePdfPrinter) {
  data.makeAveTables();
  for (int i = 1; i <= 70; ++i) {
    // Runs fall from 499 to 430 and averages from 99.8 to 86.0, all different. There are no ties,
    // and Number70 is the last row printed.
    ReportData::addAveRow("Player", "Number" + std::to_string(i),
                          {{"PLAYED", num(5)},
                           {"INNINGS", num(5)},
                           {"COMPINNS", num(5)},
                           {"BATRUNS", num(500 - i)},
                           {"BATAVE", num((500 - i) / 5.0)}});
  }
  ReportData::showAve(2, "played >= 1");
  const std::vector<Lines> printed = printPdf([] { reports::printBatting(1, false, false); });
  ASSERT_GE(printed.size(), 2u);
  const Lines& first = printed[0];
  EXPECT_GE(lineOf(first, "Ordered by: Best Average"), 0);
  // The first page carries the ordering line but no page number. From the second page on it is the
  // other way round, while the column headings are repeated.
  EXPECT_EQ(lineOf(first, "Page: "), -1);
  int last = static_cast<int>(first.size()) - 1;
  // Steps back over blank lines at the foot of the page to the last one with text. The test on
  // last keeps the index from running below 0.
  while (last > 0 &&
         first[static_cast<std::size_t>(last)].find_first_not_of(' ') == std::string::npos) {
    --last;
  }
  EXPECT_NE(first[static_cast<std::size_t>(last)].find("Continued ..."), std::string::npos);

  const Lines& second = printed[1];
  EXPECT_GE(lineOf(second, "Page: 2"), 0);
  EXPECT_GE(lineOf(second, "PLAYER'S NAME"), 0);
  EXPECT_GE(lineOf(second, "AVERAGE"), 0);
  EXPECT_EQ(lineOf(second, "Ordered by:"), -1);
  // The last player and the footnote must both come out, so no row is lost at a page break.
  EXPECT_TRUE(anyPageHas(printed, "Number70"));
  EXPECT_TRUE(anyPageHas(printed, "* denotes Not Out"));
}

TEST_F(BattingReportTest, EveryModePrintsItsTitleOrderingAndFigures) {
  data.makeAveTables();
  // The club's total runs. The batter's 150 are printed as a share of them, 150 / 300 = 50.00%, in
  // the aggregate report.
  ReportData::setTeamRecs({{"CBATRUNS", num(300)}});
  // One row feeds all seven modes. It has 150 runs off 100 balls for a strike rate of 150.0, and
  // 40 dot balls in 100 for 40.0%. From the birth date to the day of the best score are exactly 25
  // years.
  ReportData::addAveRow("John", "Smith",
                        {{"PLAYED", num(4)},
                         {"INNINGS", num(4)},
                         {"NOTOUTS", num(1)},
                         {"COMPINNS", num(3)},
                         {"BATRUNS", num(150)},
                         {"BESTSCORE", num(75)},
                         {"BESTNO", yes()},
                         {"BATAVE", num(50)},
                         {"BATCAUGHT", num(2)},
                         {"BATBOWLED", num(1)},
                         {"SCORE0", num(1)},
                         {"SCOREU50", num(3)},
                         {"BALLSFACED", num(100)},
                         {"DOTBALLSFA", num(40)},
                         {"DOB", day(2000, 5, 1)},
                         {"BESTBATDT", day(2025, 5, 1)}});
  struct Case {
    int mode;
    int order;
    const char* title;
    const char* ordering;
    const char* figure;  // a figure the row shows
  };
  // Mode, table order, title, ordering text and a piece of the row. In mode 4 the four innings
  // split into 1 not out, 2 caught and 1 bowled, hence 25%, 50% and 25%.
  const Case cases[] = {
      {1, 2, "BATTING - AVERAGES", "Best Average", "50.00"},
      {2, 3, "BATTING - AGGREGATE RUNS", "Most Aggregate Runs", "150     50.00%"},
      {3, 11, "BATTING - BEST INDIVIDUAL SCORE", "Best Individual Score", " 75 n/o    25 yrs"},
      {4, 13, "BATTING - MODE OF DISMISSALS", "Most Innings", "   4    1  25%    2  50%    1  25%"},
      {5, 3, "BATTING - SCORE RANGES", "Most Runs Scored", "  1  25%"},
      {6, 12, "BATTING - STRIKE RATE", "Highest Strike Rate", "  100      150.0"},
      {7, 14, "BATTING - DOTS CHEWED", "Lowest % Dots Chewed", "   100       40    40.0%"},
  };
  for (const Case& c : cases) {
    // Adds the mode to any failure message, since all seven share the same checks.
    SCOPED_TRACE(c.mode);
    // printBatting is given the mode but not the order, so the matching order has to be set before
    // each run.
    ReportData::showAve(c.order, "played >= 1");
    const int mode = c.mode;
    const Lines printed = lines(printText([mode] { reports::printBatting(mode, false, false); }));
    EXPECT_GE(lineOf(printed, c.title), 0);
    EXPECT_GE(lineOf(printed,
                     std::string("Ordered by: ") + c.ordering + "  -  Qualification: All Batters"),
              0);
    const int row = lineOf(printed, "John Smith");
    ASSERT_GE(row, 0);
    EXPECT_NE(printed[static_cast<std::size_t>(row)].find(c.figure), std::string::npos)
        << printed[static_cast<std::size_t>(row)];
  }
}

TEST_F(BattingReportTest, DismissalsAndScoreRangesEndWithTheirTotals) {
  data.makeAveTables();
  ReportData::addAveRow("John", "Smith",
                        {{"PLAYED", num(4)},
                         {"INNINGS", num(4)},
                         {"NOTOUTS", num(1)},
                         {"COMPINNS", num(3)},
                         {"BATRUNS", num(150)},
                         {"BATCAUGHT", num(2)},
                         {"BATBOWLED", num(1)},
                         {"SCORE0", num(1)},
                         {"SCOREU50", num(3)}});
  // His 4 innings bring the total to 8. One in 8 is 12.5% and prints as 13%, three in 8 are 37.5%
  // and print as 38%, so the printed shares add up to 102 and not 100.
  ReportData::addAveRow("Peter", "Jones",
                        {{"PLAYED", num(5)},
                         {"INNINGS", num(4)},
                         {"NOTOUTS", num(0)},
                         {"COMPINNS", num(4)},
                         {"BATRUNS", num(40)},
                         {"BATCAUGHT", num(1)},
                         {"BATLBW", num(3)},
                         {"SCOREDNB", num(1)},
                         {"SCOREU10", num(4)}});
  ReportData::showAve(13, "played >= 1");
  const std::string dismissals = printText([] { reports::printBatting(4, false, false); });
  expectGolden(dismissals, "reports", "bat_dismissals.txt");
  const Lines four = lines(dismissals);
  const int totals = lineOf(four, "TOTALS:");
  ASSERT_GT(totals, 0);
  // The rule above the totals, here under the innings column.
  EXPECT_EQ(four[static_cast<std::size_t>(totals - 1)].substr(28, 4), "----");
  // 8 innings; 1 not out (13%), 3 caught (38%), 1 bowled (13%), 3 lbw (38%).
  EXPECT_NE(
      four[static_cast<std::size_t>(totals)].find("    8    1  13%    3  38%    1  13%    3  38%"),
      std::string::npos)
      << four[static_cast<std::size_t>(totals)];

  // The second report sorts by runs, so the order is changed between the two. Its percentages rest
  // on a wider base, which includes the match without a bat: 1 of 9 is 11.1%, printed as 11%.
  ReportData::showAve(3, "played >= 1");
  const std::string ranges = printText([] { reports::printBatting(5, false, false); });
  expectGolden(ranges, "reports", "bat_score_ranges.txt");
  const Lines five = lines(ranges);
  // 9 innings and matches without a bat: 1 did not bat (11%), 1 duck (11%).
  EXPECT_NE(five[static_cast<std::size_t>(lineOf(five, "TOTALS:"))].find("   1  11%    1  11%"),
            std::string::npos);
}

TEST_F(BattingReportTest, StrikeRatesShowWhatIsMissing) {
  data.makeAveTables();
  // 60 runs off 40 balls give 150.0.
  ReportData::addAveRow(
      "Full", "Data",
      {{"PLAYED", num(2)}, {"INNINGS", num(2)}, {"BATRUNS", num(60)}, {"BALLSFACED", num(40)}});
  // Runs but no balls recorded: the rate cannot be worked out, so the row says so instead of
  // showing a number.
  ReportData::addAveRow("No", "Balls",
                        {{"PLAYED", num(2)},
                         {"INNINGS", num(2)},
                         {"BATRUNS", num(30)},
                         {"BALLSFACED", num(0)},
                         {"MISBATBALL", num(2)}});
  // No innings at all, which has its own text and must not be reported as missing data.
  ReportData::addAveRow("Never", "Batted", {{"PLAYED", num(1)}});
  ReportData::showAve(7, "played >= 1");  // every player
  const Lines printed = lines(printText([] { reports::printBatting(6, false, false); }));
  EXPECT_NE(printed[static_cast<std::size_t>(lineOf(printed, "Full Data"))].find("150.0"),
            std::string::npos);
  EXPECT_NE(
      printed[static_cast<std::size_t>(lineOf(printed, "No Balls"))].find("<< missing data >>"),
      std::string::npos);
  EXPECT_NE(
      printed[static_cast<std::size_t>(lineOf(printed, "Never Batted"))].find("  << not batted >>"),
      std::string::npos);
}

TEST_F(BattingReportTest, TheLandscapeBestScoresPrintTheirNarrative) {
  data.makeAveTables();
  // The score column prints 75 with a star because BESTNO is set. The narrative has its own "75*",
  // so the row shows the score twice.
  ReportData::addAveRow("John", "Smith",
                        {{"PLAYED", num(4)},
                         {"INNINGS", num(4)},
                         {"BATRUNS", num(150)},
                         {"BESTSCORE", num(75)},
                         {"BESTNO", yes()},
                         {"BSDETAILS", xbase::Value::memo("75* v Rivals at Home on 01-May-2025")}});
  ReportData::showAve(11, "played >= 1");
  // Landscape is asked for twice: as the last argument of printBatting for the layout, and as the
  // last argument of printText for the output.
  const Lines printed = lines(printText([] { reports::printBatting(3, false, true); }, true));
  EXPECT_GE(lineOf(printed, "H I G H E S T"), 0);
  const std::string& row = printed[static_cast<std::size_t>(lineOf(printed, "John Smith"))];
  EXPECT_NE(row.find(" 75*  75* v Rivals at Home on 01-May-2025"), std::string::npos) << row;
}

// On A4 landscape a narrative longer than the room left of the row goes on
// over the next row from its own column, broken between words.
TEST_F(BattingReportTest, ALongLandscapeNarrativeWrapsBetweenWords) {
  data.makeAveTables();
  // Long enough to need a second row but not a third, because the check below joins exactly two.
  const std::string narrative =
      "175* v Little Snoring Sports and Social Club Second Eleven at Home Ground Recreation "
      "Field on Saturday 01-May-2025 in the Sunday League Knockout Cup Final";
  ReportData::addAveRow("John", "Smith",
                        {{"PLAYED", num(4)},
                         {"INNINGS", num(4)},
                         {"BATRUNS", num(250)},
                         {"BESTSCORE", num(175)},
                         {"BESTNO", yes()},
                         {"BSDETAILS", xbase::Value::memo(narrative)}});
  ReportData::showAve(11, "played >= 1");
  const std::vector<Lines> pages = printPdf([] { reports::printBatting(3, false, true); }, true);
  ASSERT_FALSE(pages.empty());
  const Lines& page = pages[0];
  const int row = lineOf(page, "John Smith");
  ASSERT_GE(row, 0);
  // The two rows read back as the narrative, every word whole.
  std::string shown = kit::trimmed(page[static_cast<std::size_t>(row)]);
  // Searches for "175* v" and not just "175*", because the score column in front of the narrative
  // also prints 175*.
  shown = shown.substr(shown.find("175* v"));
  std::size_t next = static_cast<std::size_t>(row) + 1;
  while (next < page.size() && kit::trimmed(page[next]).empty()) ++next;
  // Stops before page[next] is read if no further line with text was found.
  ASSERT_LT(next, page.size());
  // The single blank put in here stands for the one at the break. A word cut in two would
  // therefore come back with a blank inside it and fail the comparison.
  shown += " " + kit::trimmed(page[next]);
  EXPECT_EQ(shown, narrative) << page[static_cast<std::size_t>(row)] << "\n" << page[next];
}

TEST(WrappedLines, BreakBetweenWordsAndCutOnlyAWordLongerThanTheRoom) {
  using reports::wrappedLines;
  EXPECT_EQ(wrappedLines("75* v Rivals at Home", 40),
            (std::vector<std::string>{"75* v Rivals at Home"}));
  // "75* v Rivals" has 12 characters and " at" would make 15, so the line breaks there. "at Home
  // Ground" has exactly 14 and still fits.
  EXPECT_EQ(wrappedLines("75* v Rivals at Home Ground", 14),
            (std::vector<std::string>{"75* v Rivals", "at Home Ground"}));
  // The 20 letters are cut into two full lines of 10. What follows starts on a new line, without
  // the blank that separated it.
  EXPECT_EQ(wrappedLines("Supercalifragilistic v A", 10),
            (std::vector<std::string>{"Supercalif", "ragilistic", "v A"}));
  // A carriage return and line feed together count as one blank between words, not as a line
  // break.
  EXPECT_EQ(wrappedLines("a\r\nb", 10), (std::vector<std::string>{"a b"}));
}

// Through the report entry: a batting screen that applies the batting
// threshold of 5 completed innings.
class BattingJobTest : public BattingReportTest {
 protected:
  // Two batters reach the threshold and two do not. All four rows are stored before the filter is
  // set, and the order of the steps at the end matters for the current row.
  void SetUp() override {
    data.makeAveTables();
    ReportData::setThresholds(1, 5, "I", 0, "O");
    ReportData::addAveRow("Amy", "Able",
                          {{"PLAYED", num(6)},
                           {"INNINGS", num(6)},
                           {"COMPINNS", num(6)},
                           {"BATRUNS", num(300)},
                           {"BATAVE", num(50)}});
    // Exactly 5 completed innings, so he qualifies: the limit itself counts as reached.
    ReportData::addAveRow("Ben", "Best",
                          {{"PLAYED", num(5)},
                           {"INNINGS", num(5)},
                           {"COMPINNS", num(5)},
                           {"BATRUNS", num(200)},
                           {"BATAVE", num(40)}});
    // His average of 45 is better than Ben's 40, but 2 innings are too few. By average he would
    // stand between the two qualifiers, so his place shows whether the threshold was applied.
    ReportData::addAveRow("Cal", "Short",
                          {{"PLAYED", num(2)},
                           {"INNINGS", num(2)},
                           {"COMPINNS", num(2)},
                           {"BATRUNS", num(90)},
                           {"BATAVE", num(45)}});
    ReportData::addAveRow("Dan", "Brief",
                          {{"PLAYED", num(1)},
                           {"INNINGS", num(1)},
                           {"COMPINNS", num(1)},
                           {"BATRUNS", num(10)},
                           {"BATAVE", num(10)}});
    dbf::WorkArea& ave = ReportData::showAve(2, "");
    // Puts the threshold into the table's filter. The report offers the non-qualifiers when the
    // filter holds it; the last test replaces the filter and is not asked.
    analysis::setAveFilter("BAT", false, true);
    // Moves after the filter is in place, so that goTop and skip pass over qualifiers: Amy first,
    // then Ben.
    ave.goTop();
    ave.skip();  // the screen's current row: the second qualifier
    params.reportStyle = 1;
  }
  AnalysisParams params;
};

TEST_F(BattingJobTest, NonQualifiersFollowUnderTheirTitleWithoutPositions) {
  screen.press({'N', 'Y'});  // no criteria page; the non-qualifiers too
  const Lines printed = lines(printJobText("BAT", params));
  EXPECT_GE(lineOf(printed, "Qualification: 5 Completed Innings"), 0);
  const int also = lineOf(printed, "ALSO BATTED");
  ASSERT_GT(also, 0);
  // The title fills the line alone and starts in the first column.
  EXPECT_EQ(printed[static_cast<std::size_t>(also)], "ALSO BATTED");
  EXPECT_LT(lineOf(printed, "Amy Able"), also);
  EXPECT_LT(lineOf(printed, "Ben Best"), also);
  for (const char* name : {"Cal Short", "Dan Brief"}) {
    const int row = lineOf(printed, name);
    // More than one line below the title, so at least one line lies between the title and the
    // first name.
    ASSERT_GT(row, also + 1) << name;
    // Six blanks stand where a position would be printed. For "Cal Short" the first 6 + 9 = 15
    // characters are compared.
    EXPECT_EQ(printed[static_cast<std::size_t>(row)].substr(0, 6 + std::string(name).size()),
              std::string(6, ' ') + name);
  }
  // The footnote belongs to the qualifiers only.
  EXPECT_LT(lineOf(printed, "* denotes Not Out"), also);
}

TEST_F(BattingJobTest, AnAbortInTheNonQualifiersPutsAveBack) {
  dbf::WorkArea& ave = ReportData::table("AVE");
  // Filter and record are noted before the run, since printing the second block needs rows that
  // this filter leaves out.
  const std::string filter = ave.filterText();
  const std::uint32_t record = ave.recordNumber();
  screen.press({'N', 'Y'});
  chooseTextFile();
  // Esc while the first non-qualifier prints (after the two qualifiers).
  screen.waitTicks(2).press({term::key::Esc, kPeek, 'Y', kPeek, term::key::Enter});
  ASSERT_TRUE(screen.run([&] { output::print("BAT", &params); })) << screen.dump();
  EXPECT_TRUE(watch.showed("Print aborted by operator.")) << watch.all();
  const Lines printed = lines(readFile(data.folder() / kReportFile));
  // The file keeps what was printed before the stop: the title of the second block is there, but
  // its last batter is not.
  EXPECT_GE(lineOf(printed, "ALSO BATTED"), 0);
  EXPECT_EQ(lineOf(printed, "Dan Brief"), -1);
  // Filter, order, record and selected table must all be as before, although the run was stopped
  // while the non-qualifiers were being printed.
  EXPECT_EQ(ave.filterText(), filter);
  EXPECT_EQ(ave.order(), 2);
  EXPECT_EQ(ave.recordNumber(), record);
  EXPECT_EQ(workspace().selected(), &ave);
}

TEST_F(BattingJobTest, WithoutTheThresholdsInTheFilterNoNonQualifierQuestion) {
  // Replaces the filter from SetUp with one that lets all four batters through.
  ReportData::showAve(2, "played >= 1");
  screen.press({kPeek, 'N', kPeek});  // the criteria question, then the printer choice
  const Lines printed = lines(printJobText("BAT", params));
  // Two pictures for the two kPeek marks. The second must already show the printer choice; a
  // question about non-qualifiers would have appeared there instead.
  ASSERT_EQ(watch.snapshots.size(), 2u);
  EXPECT_NE(watch.snapshots[1].find("Select Printer"), std::string::npos) << watch.all();
  EXPECT_GE(lineOf(printed, "Qualification: All Batters"), 0);
  EXPECT_EQ(lineOf(printed, "ALSO BATTED"), -1);
  // With one completed innings he is below the threshold, yet he prints in the main table because
  // this filter does not hold it.
  EXPECT_GE(lineOf(printed, "Dan Brief"), 0);
}

}  // namespace
}  // namespace tlr::test
