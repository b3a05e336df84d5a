// The averages browse layouts: every layout's box, shadow and columns, the
// box rows from the count, and the cells' sentinels and score styles.

#include "screens/make_browse.h"

#include <gtest/gtest.h>

#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "platform/term/console.h"
#include "tests/screens/screens_fixture.h"

namespace tlr::test {
namespace {

using screens::makeBrowse;
using screens::StatsBrowse;

// Gives the tests a browse drawn on the fixture's screen and reads it back as text. Rows are first
// added to AVE, then shown() builds and paints the browse, and only then do currentCells() and
// headingCells() have anything to read. They check what is visible on the screen rather than the
// values held by the columns.
class MakeBrowse : public RankedBrowseTest {
 protected:
  // The browse of a report over the AVE rows in natural order, stabilised.
  std::optional<StatsBrowse> shown(std::string_view job, std::string_view report, int count = 1) {
    dbf::WorkArea& ave = StatsData::table("AVE");
    workspace().select(&ave);
    // Order 0 is record order, so rows appear in the order a test added them. The multi-row tests
    // count on this when they expect a given player in the first row.
    ave.setOrder(0);
    // The table outlives a single browse, and some tests build several in a loop, so each one
    // starts again from the first record.
    ave.goTop();
    const bool wholeWidth = job == "BAT" && report == "DISMISSALS";
    // These stand in for the base columns handed over by the calling screens: 1 for batting and
    // bowling, 3 for the rest, with a right edge of 76, or 79 for the batting dismissals. The box
    // edges in kLayoutCases hold for these inputs only, so changing one here shifts the expected
    // boxes.
    const int left = job == "BAT" || job == "BOWL" ? 1 : 3;
    std::optional<StatsBrowse> browse = makeBrowse(job, report, left, wholeWidth ? 79 : 76, count);
    // The cells are read from the screen, so the rows must be painted before returning. An unknown
    // report gives an empty optional, which is passed on for the caller to assert on.
    if (browse) browse->view->stabilize();
    return browse;
  }

  // The columns' right edge: a box may be wider than its columns.
  static int columnsRight(const StatsBrowse& browse) {
    // Neighbouring columns are 3 cells apart, and the last has no gap after it. Starting at left -
    // 4 takes back that surplus gap of 3, and 1 more because the edge is inclusive. For the
    // batting averages the widths 3, 22, 4, 4, 3, 5 and 7 make 48, the seven gaps 21, and with
    // left at 6 the edge is 2 + 69 = 71. Being a sum, it does not depend on the order of the
    // columns.
    const std::span<const screens::StatsColumn> columns = browse.layout->columns;
    return std::accumulate(
        columns.begin(), columns.end(), browse.view.left - 4,
        [](int sum, const screens::StatsColumn& column) { return sum + column.width + 3; });
  }
  // The cells of the browse's current row.
  std::vector<std::string> currentCells(const StatsBrowse& browse) const {
    return cells(browse.currentRow(), browse.view.left, columnsRight(browse));
  }
  // The cells of the heading's last line.
  std::vector<std::string> headingCells(const StatsBrowse& browse) const {
    // The line just above the data is the rule under the headings, so the last heading line is two
    // above it: data on row 15, rule on 14, heading on 13. With a two-line heading this reads the
    // lower line.
    return cells(browse.view->dataTop() - 2, browse.view.left, columnsRight(browse));
  }
};

// Appends the character as a string because it takes several bytes in UTF-8, so the
// std::string(count, char) constructor cannot repeat it. A count of zero or less gives an empty
// string.
std::string doubleRules(int count) {
  std::string rules;
  for (int i = 0; i < count; ++i) rules += "═";
  return rules;
}

// What one report's box must look like. Both edges and both rows are inclusive, so 12 to 16 is
// five rows: border, heading, rule, data row, border. The position flag says whether the first
// column is POS. Where it is false the player's name comes first, which moves the index at which
// the test looks for the name.
struct LayoutCase {
  const char* job;
  const char* report;
  int left;
  int right;
  int top;     // for one row
  int bottom;  // for one row
  bool shadow;
  bool position;
};

// The boxes on the 80-column screen with the base columns the screens hand
// in, one row shown.
const LayoutCase kLayoutCases[] = {
    {"BAT", "AVERAGES", 4, 73, 12, 16, true, true},
    {"BAT", "AGGREGATE RUNS", 7, 70, 12, 16, true, true},
    {"BAT", "BEST INDIVIDUAL SCORE", 3, 74, 12, 16, true, true},
    {"BAT", "DISMISSALS", 0, 79, 12, 16, false, false},
    {"BAT", "RUN-SCORE RANGES", 3, 73, 12, 16, true, false},
    {"BAT", "STRIKE RATE", 4, 74, 12, 16, true, true},
    {"BAT", "DOTS CHEWED", 3, 74, 12, 16, true, true},
    {"BOWL", "AVERAGES", 0, 78, 12, 16, true, true},
    {"BOWL", "AGGREGATE WICKETS", 2, 75, 12, 16, true, true},
    {"BOWL", "BEST BOWLING", 2, 76, 12, 16, true, true},
    {"BOWL", "WORKLOAD (OVERS)", 8, 69, 12, 16, true, true},
    {"BOWL", "DISMISSALS", 4, 73, 12, 16, true, true},   // widened to show all its columns
    {"BOWL", "BATTER OUT", 3, 74, 11, 16, true, false},  // a row for the second heading line
    {"BOWL", "ECONOMY RATE", 11, 67, 12, 16, true, true},
    {"BOWL", "STRIKE RATE", 11, 66, 12, 16, true, true},
    {"BOWL", "DOT BALLS", 10, 67, 12, 16, true, true},
    {"WKEEPER", "AVERAGE", 5, 74, 11, 16, true, true},
    {"WKEEPER", "BYES", 5, 74, 11, 16, true, true},
    {"CATCH", "", 1, 77, 12, 16, true, true},
    {"APPEAR", "", 17, 61, 12, 16, true, true},
    {"MVP", "TOTAL MVP - AGGREGATE", 10, 68, 12, 16, true, true},
    {"MVP", "TOTAL MVP - AVERAGE", 10, 68, 12, 16, true, true},
    {"MVP", "BATTING MVP - AGGREGATE", 10, 68, 12, 16, true, true},
    {"MVP", "BATTING MVP - AVERAGE", 10, 68, 12, 16, true, true},
    {"MVP", "BOWLING MVP - AGGREGATE", 11, 68, 12, 16, true, true},
    {"MVP", "BOWLING MVP - AVERAGE", 11, 68, 12, 16, true, true},
    {"MVP", "FIELDING MVP - AGGREGATE", 11, 68, 12, 16, true, true},
    {"MVP", "FIELDING MVP - AVERAGE", 11, 68, 12, 16, true, true},
    {"MVP", "PLAY-CRICKET MVP", 2, 76, 12, 16, true, true},
    {"MVP", "BATTING IMPACT", 14, 65, 12, 17, true, true},
    {"MVP", "BOWLING IMPACT", 14, 65, 12, 17, true, true},
    {"MVP", "ALL-ROUNDER (Average)", 10, 69, 11, 16, true, true},
    {"MVP", "ALL-ROUNDER (Impact)", 9, 70, 11, 16, true, true},
};

TEST_F(MakeBrowse, EveryLayoutHasItsBoxShadowAndColumns) {
  AnalysisData::addAveRow(7, "Smith", {{"PLAYED", num(3)}}, "CUMULATIVE", "John");
  // Ties the table to the program's own list: a layout added or removed without its case here
  // fails, even though the loop below only visits the cases listed.
  EXPECT_EQ(screens::browseLayouts().size(), std::size(kLayoutCases));
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(std::string(c.job) + " " + c.report);
    // Starts each layout on a fresh screen, so a border or shadow found below cannot be left over
    // from the previous case.
    kit::resetScreen();
    const std::optional<StatsBrowse> browse = shown(c.job, c.report);
    ASSERT_TRUE(browse);
    EXPECT_EQ(browse->left, c.left);
    EXPECT_EQ(browse->right, c.right);
    EXPECT_EQ(browse->top, c.top);
    EXPECT_EQ(browse->bottom, c.bottom);
    EXPECT_EQ(screen.text(c.top, c.left, 1), "╒");
    EXPECT_EQ(screen.text(c.bottom, c.right, 1), "╛");
    // The shadow darkens the cells under the box.
    EXPECT_EQ(screen.attr(c.bottom + 1, c.left + 2) == term::kPlainAttr, c.shadow);
    // The title with its two end pieces takes 26 cells, which holds only while the count has one
    // digit. The rest of the border is split around it, with an odd cell going to the right: a box
    // from 3 to 73 has 69 inner cells, 43 to spare, so 21 rules on the left and 22 on the right.
    const int spare = c.right - c.left - 1 - 26;
    EXPECT_EQ(
        screen.text(c.top, c.left + 1, c.right - c.left - 1),
        doubleRules(spare / 2) + "╡ 1 PLAYERS ARE INCLUDED ╞" + doubleRules(spare - spare / 2));

    // Every column is on screen within the box.
    EXPECT_LE(columnsRight(*browse), browse->view.right);
    // Comparing the number of cells with the number of columns shows that none was dropped or cut
    // off at the edge. It is an assertion because the at() calls below index into the result.
    const std::vector<std::string> shownCells = currentCells(*browse);
    ASSERT_EQ(shownCells.size(), browse->layout->columns.size()) << screen.dump();
    EXPECT_EQ(headingCells(*browse).front(), c.position ? "POS" : "PLAYER'S NAME         ");
    EXPECT_NE(shownCells.at(c.position ? 1 : 0).find("John Smith"), std::string::npos);
  }
  // A report that has no layout must yield an empty optional, not some default browse.
  EXPECT_FALSE(makeBrowse("BAT", "NO SUCH REPORT", 1, 76, 1));
}

// Checks one layout cell by cell, where the test above covers all of them more loosely. The
// one-row box spans rows 12 to 16, and the 40-row box further down spans 3 to 26, so both are
// centred at about row 14.
TEST_F(MakeBrowse, OneRowSitsInTheMiddleUnderItsTitle) {
  AnalysisData::addAveRow(1, "Smith", {{"PLAYED", num(3)}, {"POSITION", num(1)}}, "CUMULATIVE",
                          "John");
  const std::optional<StatsBrowse> browse = shown("BAT", "AVERAGES");
  ASSERT_TRUE(browse);
  EXPECT_EQ(screen.text(12, 4, 70),
            "╒═════════════════════╡ 1 PLAYERS ARE INCLUDED ╞═════════════════════╕");
  EXPECT_EQ(screen.text(16, 4, 1), "╘");
  EXPECT_EQ(screen.text(16, 73, 1), "╛");
  // The view lies two cells inside the border on either side: box 4 to 73, view 6 to 71.
  EXPECT_EQ(browse->view.left, 6);
  EXPECT_EQ(browse->view.right, 71);
  EXPECT_EQ(browse->currentRow(), 15);
  EXPECT_EQ(cells(13, 6, 71), (std::vector<std::string>{"POS", "PLAYER'S NAME         ", "PLYD",
                                                        "INNS", "N/O", " RUNS", "AVERAGE"}));
  // The POS column is 3 wide, and the first cell of the gap continues the rule, so four dashes
  // come before the crossing, which sits in the middle cell of the 3-cell gap.
  EXPECT_EQ(screen.text(14, 6, 5), "────┬");
  EXPECT_EQ(cells(15, 6, 71).at(0), "  1");
}

// One AVE row and the cells it must produce. Expected cells include their padding, so they check
// width and alignment as well as the value. The name becomes part of the test's name, so it must
// be unique and made of letters and digits.
struct CellCase {
  const char* name;
  const char* job;
  const char* report;
  FieldList figures;
  bool australian;
  std::vector<std::string> expected;  // the cells after the position and the name
};

class ReportCells : public MakeBrowse, public ::testing::WithParamInterface<CellCase> {};

TEST_P(ReportCells, ShowTheFiguresAndTheirSentinels) {
  const CellCase& c = GetParam();
  // The scoring style is set in every case, false included, and before the browse is built, so
  // that no case depends on the style another one used.
  StatsData::setControl("AUSSCORE", yes(c.australian));
  AnalysisData::addAveRow(1, "Smith", c.figures, "CUMULATIVE", "John");
  const std::optional<StatsBrowse> browse = shown(c.job, c.report);
  ASSERT_TRUE(browse);
  std::vector<std::string> row = currentCells(*browse);
  const bool position = browse->layout->columns.front().heading == "POS";
  // Drops the leading cells that are the same in every case: position and name, or the name alone
  // where the layout has no POS column, as in BATTER OUT.
  row.erase(row.begin(), row.begin() + (position ? 2 : 1));
  EXPECT_EQ(row, c.expected) << screen.dump();
}

// Most cases pin a cell that is not a plain number. An average of 999 marks one that does not
// exist: it shows as Open for the batter and as a dash for the keeper. StrikeRate expects 50 * 100
// / 40 = 125.00, while without balls faced the cell stays blank. BATTER OUT is a single cell with
// 4 characters per batting position, so OUT1, OUT3 and OUT11 end at offsets 2, 10 and 42, and
// positions without a dismissal stay blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportCells,
    ::testing::Values(
        CellCase{"NeverOut",
                 "BAT",
                 "AVERAGES",
                 {{"PLAYED", num(2)},
                  {"INNINGS", num(2)},
                  {"NOTOUTS", num(2)},
                  {"BATRUNS", num(35)},
                  {"BATAVE", num(999)}},
                 false,
                 {"   2", "   2", "  2", "   35", "  Open "}},
        CellCase{"NeverBatted",
                 "BAT",
                 "AVERAGES",
                 {{"PLAYED", num(1)}, {"INNINGS", num(1)}, {"BATAVE", num(0)}},
                 false,
                 {"   1", " DNB", "   ", "     ", "       "}},
        CellCase{
            "Contribution",
            "BAT",
            "AGGREGATE RUNS",
            {{"PLAYED", num(9)}, {"INNINGS", num(9)}, {"COMPINNS", num(8)}, {"BATRUNS", num(247)}},
            false,
            {"   9", "   9", "  247", " 12.35"}},
        CellCase{"BestNotOut",
                 "BAT",
                 "BEST INDIVIDUAL SCORE",
                 {{"PLAYED", num(3)},
                  {"INNINGS", num(3)},
                  {"COMPINNS", num(2)},
                  {"BESTSCORE", num(55)},
                  {"BESTNO", yes()}},
                 false,
                 {"   3", "   3", " 55 *", "<no DoB>       "}},
        CellCase{"StrikeRate",
                 "BAT",
                 "STRIKE RATE",
                 {{"PLAYED", num(2)},
                  {"INNINGS", num(2)},
                  {"COMPINNS", num(2)},
                  {"BATRUNS", num(50)},
                  {"BALLSFACED", num(40)}},
                 false,
                 {"   2", "   2", "   50", "   40", "125.00"}},
        CellCase{"NoBallsFaced",
                 "BAT",
                 "DOTS CHEWED",
                 {{"PLAYED", num(2)}, {"INNINGS", num(2)}, {"COMPINNS", num(2)}},
                 false,
                 {"   2", "   2", "     ", "     ", "     "}},
        CellCase{"NoWicketsEnglish",
                 "BOWL",
                 "AVERAGES",
                 {{"MATCHESBLD", num(1)}, {"OVERS", num(4)}, {"BOWLRUNS", num(20)}},
                 false,
                 {"   1", "   4  ", "    ", "   20", "   -", "  -   "}},
        CellCase{"WicketsFirstAustralian",
                 "BOWL",
                 "AVERAGES",
                 {{"MATCHESBLD", num(2)},
                  {"OVERS", num(10.3)},
                  {"MAIDENS", num(1)},
                  {"BOWLRUNS", num(40)},
                  {"BOWLWKTS", num(4)},
                  {"BOWLAVE", num(10)}},
                 true,
                 {"   2", "  10.3", "   1", "   4", "   40", " 10.00"}},
        CellCase{"BestBowlingEnglish",
                 "BOWL",
                 "BEST BOWLING",
                 {{"MATCHESBLD", num(1)}, {"BESTBWKTS", num(5)}, {"BESTBRUNS", num(23)}},
                 false,
                 {"5 wickets for 23 runs ", "<no DoB>       "}},
        CellCase{"BestBowlingAustralian",
                 "BOWL",
                 "BEST BOWLING",
                 {{"MATCHESBLD", num(1)}, {"BESTBWKTS", num(5)}, {"BESTBRUNS", num(23)}},
                 true,
                 {"23 runs for 5 wickets ", "<no DoB>       "}},
        CellCase{"BestBowlingSingular",
                 "BOWL",
                 "BEST BOWLING",
                 {{"MATCHESBLD", num(1)}, {"BESTBWKTS", num(1)}, {"BESTBRUNS", num(1)}},
                 false,
                 {"1 wicket for 1 run    ", "<no DoB>       "}},
        CellCase{"StrikeRateWithoutWickets",
                 "BOWL",
                 "STRIKE RATE",
                 {{"MATCHESBLD", num(1)}, {"OVERS", num(3)}},
                 false,
                 {"   3  ", "   -", "  -  "}},
        CellCase{"BatterOut",
                 "BOWL",
                 "BATTER OUT",
                 {{"MATCHESBLD", num(1)},
                  {"BOWLWKTS", num(4)},
                  {"OUT1", num(2)},
                  {"OUT3", num(1)},
                  {"OUT11", num(1)}},
                 false,
                 {"  2       1                               1"}},
        CellCase{"KeeperWithoutDismissal",
                 "WKEEPER",
                 "AVERAGE",
                 {{"KEPTWKT", num(2)}, {"WKBYES", num(7)}, {"WKAVE", num(999)}},
                 false,
                 {"   2", "   7", "   ", "   ", "   -     "}},
        CellCase{
            "CatchesWhileKeeping",
            "CATCH",
            "",
            {{"PLAYED", num(4)}, {"CATCHES", num(3)}, {"WKCATCH", num(2)}, {"STUMPINGS", num(1)}},
            false,
            {"     4", "   3 (2)  ", "        1", "        "}}),
    [](const ::testing::TestParamInfo<CellCase>& info) { return std::string(info.param.name); });

// Builds the same report in both styles over the same row, so the setting is the only difference
// between the two passes.
TEST_F(MakeBrowse, TheAustralianStyleShowsWicketsBeforeRuns) {
  AnalysisData::addAveRow(1, "Smith", {{"MATCHESBLD", num(1)}}, "CUMULATIVE", "John");
  for (const bool australian : {false, true}) {
    StatsData::setControl("AUSSCORE", yes(australian));
    const std::optional<StatsBrowse> browse = shown("BOWL", "AVERAGES");
    ASSERT_TRUE(browse);
    const std::vector<std::string> headings = headingCells(*browse);
    const std::vector<std::string> expected = australian
                                                  ? std::vector<std::string>{"WKTS", " RUNS"}
                                                  : std::vector<std::string>{" RUNS", "WKTS"};
    // Position, name, matches, overs and maidens fill indexes 0 to 4 in either style, so the
    // swapped pair is at 5 and 6.
    EXPECT_EQ(std::vector<std::string>(headings.begin() + 5, headings.begin() + 7), expected);
  }
}

// Neither row has a first name. A single initial is left out, so J gives plain Smith, whereas two
// initials are put before the surname, as in JR Jones. The name column is 24 wide here, hence the
// padding of 19 and 16.
TEST_F(MakeBrowse, APlayerWithoutFirstNameGoesByHisSurnameOrInitials) {
  AnalysisData::addAveRow(1, "Smith", {{"PLAYED", num(1)}, {"INITIALS", text("J")}});
  AnalysisData::addAveRow(2, "Jones", {{"PLAYED", num(1)}, {"INITIALS", text("JR")}});
  const std::optional<StatsBrowse> browse = shown("APPEAR", "", 2);
  ASSERT_TRUE(browse);
  const int first = browse->view->dataTop();
  EXPECT_EQ(cells(first, browse->view.left, browse->view.right).at(1),
            "Smith" + std::string(19, ' '));
  EXPECT_EQ(cells(first + 1, browse->view.left, browse->view.right).at(1),
            "JR Jones" + std::string(16, ' '));
}

TEST_F(MakeBrowse, FortyRowsFillTheScreenAndPageDownScrolls) {
  for (int code = 1; code <= 40; ++code) {
    // Adding 100 gives every name three digits, so the nine characters compared below always hold
    // the complete name.
    AnalysisData::addAveRow(code, "Player" + std::to_string(100 + code), {{"PLAYED", num(1)}});
  }
  std::optional<StatsBrowse> browse = shown("BAT", "AVERAGES", 40);
  ASSERT_TRUE(browse);
  EXPECT_EQ(browse->top, 3);
  EXPECT_EQ(browse->bottom, 26);
  EXPECT_NE(screen.row(3).find("╡ 40 PLAYERS ARE INCLUDED ╞"), std::string::npos) << screen.row(3);
  const int first = browse->view->dataTop();
  // Box rows 3 to 26 leave 4 for the heading, 5 for the rule and 6 to 25 for data, which is the 20
  // rows expected next.
  EXPECT_EQ(first, 6);
  EXPECT_EQ(browse->view->rowCount(), 20);
  EXPECT_EQ(cells(first, 6, 71).at(1).substr(0, 9), "Player101");
  browse->view->pageDown();
  // The new page has to be painted before the screen is read again. A page is the 20 visible rows,
  // so the top row goes from Player101 to Player121.
  browse->view->stabilize();
  EXPECT_EQ(cells(first, 6, 71).at(1).substr(0, 9), "Player121");
}

// Covers the two-line heading: the caption is on row 12, the batting positions on 13 and the rule
// on 14. The extra line moves the top of the box up to 11, so a single data row still falls on row
// 15, as in the one-line layouts.
TEST_F(MakeBrowse, OneBowlerOfTheBatterOutReportIsShown) {
  AnalysisData::addAveRow(1, "Smith", {{"MATCHESBLD", num(1)}, {"OUT4", num(1)}}, "CUMULATIVE",
                          "John");
  const std::optional<StatsBrowse> browse = shown("BOWL", "BATTER OUT");
  ASSERT_TRUE(browse);
  EXPECT_EQ(browse->view->rowCount(), 1);
  EXPECT_EQ(browse->currentRow(), 15);
  EXPECT_NE(screen.row(12).find("WHICH BATTERS WERE DISMISSED"), std::string::npos);
  EXPECT_NE(screen.row(13).find("  1   2   3"), std::string::npos);
  EXPECT_NE(screen.row(15).find("John Smith"), std::string::npos) << screen.dump();
}

}  // namespace
}  // namespace tlr::test
