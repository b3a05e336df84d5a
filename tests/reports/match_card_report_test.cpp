// The printed match card over the scorecard work tables of a match, into a
// text file (the run's margin 0) and to the PDF printer: the innings pages
// and their heading blocks, the batting lines, extras, totals and legend,
// the fall-of-wickets grid, the bowling analysis and its totals, the result
// line and page number, and the MVP list after them.
#include "reports/match_card_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "entry/work_tables.h"
#include "kit/page_settings.h"
#include "output/print_entry.h"
#include "output/print_run.h"
#include "platform/term/keys.h"
#include "tests/reports/report_fixture.h"
#include "tests/store/store_fixture.h"

namespace tlr::reports {
namespace {

using test::EntryData;
using test::num;
using test::text;
using xbase::Date;
using xbase::Value;

using Page = std::vector<std::string>;

// Starts the content at a 0-based column, so that an expected line shows where it begins. Joined
// with +, the number counts blanks after the text before it: at(6, "TOTAL") + at(20, ...) puts the
// second text at 6 + 5 + 20 = column 31.
std::string at(int column, const std::string& content) {
  return std::string(static_cast<std::size_t>(column), ' ') + content;
}

// The column a text starts at on a line, -1 when it is not there.
int columnIn(const std::string& line, const std::string& content) {
  // Converted to int so that a missing text gives -1, which tests can compare with a column; npos
  // would not compare sensibly.
  const auto found = line.find(content);
  return found == std::string::npos ? -1 : static_cast<int>(found);
}

// The first line of a page holding the text, -1 when none does.
int rowOf(const Page& page, const std::string& content) {
  // The first hit from the top wins, so a text that also stands higher on the page needs a longer
  // search string. Tests check the result before they index with it, since -1 cast to size_t lies
  // far outside the page.
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (page[i].find(content) != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

// Each line with its 0-based number, the same number that rowOf returns and the tests index with,
// for failure messages.
std::string dump(const Page& page) {
  std::string all;
  for (std::size_t i = 0; i < page.size(); ++i) all += std::to_string(i) + ": " + page[i] + "\n";
  return all;
}

// Stages one complete match in the work tables, prints its card and hands the pages to the tests.
// A test calls stageMatch first, then overwrites single fields and prints again; a change stays in
// force for every later print of that test.
class MatchCardReport : public test::ReportTest {
 protected:
  // Smith is added first and the tests rewrite him as register row 1; with the ten players after
  // him the club has the eleven that stageMatch names on its sheet.
  MatchCardReport() {
    test::TeamTypeRow sunday;
    sunday.name = "Sunday League";
    sunday.duration = 20;
    teamType_ = EntryData::addTeamType(sunday);
    opponent_ = EntryData::addOpponent("Little Snoring");
    EntryData::addPlayer("Smith", "John", "J");
    EntryData::addPlayers(10);
  }
  // One innings a side of a 20-over match on 1 January 2026, the club
  // batting first: 170 all out, then the opponents 150 for 6.
  void stageMatch(int inningsPerSide = 1) {
    // The work tables come first, because the match row and the sheet rows written below live in
    // them.
    data.createWorkTables(inningsPerSide);
    EntryData::startMatch(teamType_, opponent_, Date::fromYmd(2026, 1, 1));
    // Overs are written as overs.balls: 19.4 is 19 overs and 4 balls, 19 x 6 + 4 = 118 balls, not
    // 19.4 x 6. The totals agree with the rows below: the club's batters make 161 and the extras
    // 9, together 170.
    EntryData::setMatch({{"BATFIRST", Value::logical(true)},
                         {"TOTAL1ST", num(170)},
                         {"WKTS1ST", num(10)},
                         {"OVERS1ST", num(19.4)},
                         {"ALLOUT1ST", Value::logical(true)},
                         {"TOTAL2ND", num(150)},
                         {"WKTS2ND", num(6)},
                         {"OVERS2ND", num(20)},
                         {"RESULT", text("Won by 20 runs")}});
    // The last two arguments are the rows of the captain and the wicketkeeper. The club has both
    // on row 1, which is why Smith's printed line begins with "*+".
    EntryData::nameSheet(entry::kClub1, 11, 1, 1);
    EntryData::nameSheet(entry::kOpps1, 11, 3, 4);

    // The club's innings: eleven batters, the fall of each wicket on the
    // row of that number, the last man not out.
    struct Batter {
      // stand and out belong to the wicket with the row's number, not to the batter on the row.
      // Row 1 holds 12 and 2: the first wicket fell after a stand of 12 and batter 2 was out,
      // while batter 1 went second.
      const char* howOut;
      const char* fielder;
      const char* bowler;
      int runs, balls, dots, fours, sixes, stand, out;
    };
    // The stands add up to the total: 12, 30, 31, 77, 80, 102, 150, 151, 160, 170. The
    // fall-of-wickets test expects exactly these sums, so a changed stand changes its scores too.
    const Batter club[] = {
        {"Bowled", "", "Jones", 45, 60, 30, 5, 1, 12, 2},
        {"Caught", "P BELL", "K GRANT", 20, 25, 10, 2, 0, 18, 1},
        {"L.B.W.", "", "L HUNT", 10, 12, 6, 1, 0, 1, 3},
        {"Run Out", "R COOK", "", 30, 28, 12, 3, 1, 46, 4},
        {"Bowled", "", "L HUNT", 5, 9, 6, 0, 0, 3, 5},
        {"Stumped", "S DRAKE", "N IVES", 15, 14, 5, 2, 0, 22, 6},
        {"Caught", "T ELLIS", "D JAMES", 12, 10, 4, 1, 0, 48, 7},
        {"Caught", "M FOSTER", "W KNIGHT", 8, 9, 5, 1, 0, 1, 8},
        {"Bowled", "", "K GRANT", 6, 8, 5, 0, 0, 9, 9},
        {"L.B.W.", "", "W KNIGHT", 4, 6, 4, 0, 0, 10, 10},
        {"Not Out", "", "", 6, 5, 2, 1, 0, 0, 0},
    };
    for (int i = 0; i < 11; ++i) {
      const Batter& b = club[i];
      // The last row has out 0, as no eleventh wicket fell, and so gets an empty FOWTYPE; the ten
      // rows before it get "N".
      EntryData::setRow(entry::kClub1, i + 1,
                        {{"HOWOUT", text(b.howOut)},
                         {"FIELDER", text(b.fielder)},
                         {"BOWLER", text(b.bowler)},
                         {"SCORE", num(b.runs)},
                         {"BALLSFACED", num(b.balls)},
                         {"DOTBALLSFA", num(b.dots)},
                         {"FOURS", num(b.fours)},
                         {"SIXES", num(b.sixes)},
                         {"STAND", num(b.stand)},
                         {"BATOUT", num(b.out)},
                         {"FOWTYPE", text(b.out == 0 ? "" : "N")}});
    }
    // 4 + 2 + 3 = 9 extras. The three wides are also shared out among the bowlers below, 1 and 2.
    EntryData::setExtras(entry::kClub1, "Byes", 4);
    EntryData::setExtras(entry::kClub1, "Leg Byes", 2);
    EntryData::setExtras(entry::kClub1, "Wides", 3);

    struct Bowler {
      int position, order;
      double overs;
      int maidens, runs, wickets, noBalls, wides, dots;
      double average, economy, strikeRate;
    };
    // The bowlers' overs make 19.4 and their runs 161, which with 9 extras is 170. Their wickets
    // make 9 of the 10; the run out belongs to no bowler and appears on the EXTRAS line of the
    // bowling.
    const Bowler opposition[] = {
        {7, 1, 4, 0, 35, 2, 0, 1, 10, 17.5, 8.75, 12.0},
        {8, 2, 4, 1, 30, 2, 0, 0, 12, 15.0, 7.5, 12.0},
        {9, 3, 4, 0, 40, 1, 0, 2, 8, 40.0, 10.0, 24.0},
        {10, 4, 3.4, 0, 32, 2, 0, 0, 9, 16.0, 8.73, 11.0},
        {11, 5, 4, 0, 24, 2, 0, 0, 11, 12.0, 6.0, 12.0},
    };
    for (const Bowler& b : opposition) setBowler(entry::kOpps1, b);

    // The opponents' innings: six out, the seventh and eighth batters
    // unbroken; times recorded.
    struct OppositionBatter {
      const char* howOut;
      const char* bowler;
      int runs, stand, out;
      double time;
    };
    // Here the bowler is a number held as text, the row of the club's sheet that bowled, where the
    // club's innings above holds names. Times are hours.minutes, 14.30 for half past two, and 0
    // where no wicket fell.
    const OppositionBatter opps[] = {
        {"Caught", "7", 30, 40, 1, 14.30},  {"Bowled", "8", 25, 10, 2, 14.45},
        {"L.B.W.", "9", 10, 25, 3, 15.05},  {"Bowled", "10", 20, 15, 4, 15.20},
        {"Caught", "11", 15, 20, 5, 15.40}, {"Run Out", "", 12, 12, 6, 15.55},
        {"Not Out", "", 20, 25, 0, 0},      {"Not Out", "", 15, 0, 0, 0},
        {"Did Not Bat", "", 0, 0, 0, 0},    {"Did Not Bat", "", 0, 0, 0, 0},
        {"Did Not Bat", "", 0, 0, 0, 0},
    };
    for (int i = 0; i < 11; ++i) {
      const OppositionBatter& b = opps[i];
      // The first six rows are fallen wickets, "N". Row 7 is "U": its stand of 25 is the unbroken
      // one, kept on the row after the last wicket. The rows after it have no type.
      EntryData::setRow(entry::kOpps1, i + 1,
                        {{"HOWOUT", text(b.howOut)},
                         {"FIELDER", text(i == 0 ? "3" : "")},
                         {"BOWLER", text(b.bowler)},
                         {"SCORE", num(b.runs)},
                         {"STAND", num(b.stand)},
                         {"BATOUT", num(b.out)},
                         {"TIME", num(b.time)},
                         {"FOWTYPE", text(i < 6    ? "N"
                                          : i == 6 ? "U"
                                                   : "")}});
    }
    // Three extras and the bowlers' 25 + 30 + 28 + 32 + 32 = 147 runs make the 150. The bowlers'
    // rows also carry the two no balls and the wide.
    EntryData::setExtras(entry::kOpps1, "No Balls", 2);
    EntryData::setExtras(entry::kOpps1, "Wides", 1);
    const Bowler clubBowlers[] = {
        {7, 1, 4, 1, 25, 1, 1, 0, 0, 25.0, 6.25, 24.0},
        {8, 2, 4, 0, 30, 1, 0, 1, 0, 30.0, 7.5, 24.0},
        {9, 3, 4, 0, 28, 1, 0, 0, 0, 28.0, 7.0, 24.0},
        {10, 4, 4, 0, 32, 1, 0, 0, 0, 32.0, 8.0, 24.0},
        {11, 5, 4, 0, 32, 1, 1, 0, 0, 32.0, 8.0, 24.0},
    };
    for (const Bowler& b : clubBowlers) setBowler(entry::kClub1, b);
    // Both second-innings sheets are named, though only the third innings is played, so that the
    // card has a fourth innings it could print and must leave out.
    if (inningsPerSide == 2) {
      // A second innings pair: the club's openers unbeaten, the opponents
      // never batting again.
      EntryData::nameSheet(entry::kClub2, 11, 1, 1);
      EntryData::nameSheet(entry::kOpps2, 11, 3, 4);
      for (int position = 1; position <= 11; ++position) {
        EntryData::setRow(entry::kClub2, position,
                          {{"HOWOUT", text(position <= 2 ? "Not Out" : "Did Not Bat")}});
        EntryData::setRow(entry::kOpps2, position, {{"HOWOUT", text("Did Not Bat")}});
      }
      // Only the third innings gets a total and overs. The fourth is given none, and that ends the
      // card after three innings.
      EntryData::setMatch({{"TOTAL3RD", num(40)}, {"OVERS3RD", num(8)}});
    }
    test::StoreTest::stampSheets();
  }

  // A template because the Bowler struct is local to stageMatch and cannot be named here; the
  // compiler deduces it from the argument.
  template <typename Bowler>
  static void setBowler(std::string_view alias, const Bowler& b) {
    // The row is the bowler's place on the team sheet, BOWLORDER his place in the attack: row 7
    // with order 1 opens the bowling. The three rates are stored as given and not worked out from
    // the other figures, so a test that changes OVERS leaves them as they were.
    EntryData::setRow(alias, b.position,
                      {{"BOWLORDER", num(b.order)},
                       {"OVERS", num(b.overs)},
                       {"MAIDENS", num(b.maidens)},
                       {"RUNS", num(b.runs)},
                       {"WICKETS", num(b.wickets)},
                       {"NOBALLS", num(b.noBalls)},
                       {"WIDES", num(b.wides)},
                       {"DOTBALLSBO", num(b.dots)},
                       {"AVERAGE", num(b.average)},
                       {"ECONOMY", num(b.economy)},
                       {"STRIKERATE", num(b.strikeRate)}});
  }

  // The card printed into a text file; its pages, each as its lines.
  std::vector<Page> printToFile() {
    // The raw text is kept for inningsPages and for failure messages. The next print replaces it,
    // so a golden comparison must come before the next call.
    text_ = printText([] { printCard(1); });
    return pages(text_);
  }

  // The innings pages of the last print, without the MVP list after them
  // (which the MVP report's own tests look after).
  std::string inningsPages() const { return text_.substr(0, text_.rfind('\f')); }

  // The line of the batter at `position` on the first page.
  static std::string batterLine(const Page& page, int position) {
    // Batters stand directly under the heading, so position 1 is the line after it. Without a
    // heading the marker text is returned, which fails a comparison readably. The position itself
    // is not checked against the length of the page.
    const int heading = rowOf(page, "BATTERS");
    return heading < 0 ? "<no heading>" : page[static_cast<std::size_t>(heading + position)];
  }

  // The register codes of the team type and the opponent, passed to startMatch.
  int teamType_ = 0;
  int opponent_ = 0;
  // The last text that printToFile printed; empty until its first call.
  std::string text_;
};

TEST_F(MatchCardReport, PrintsAPageForEachInningsAndTheResultUnderTheLast) {
  stageMatch();
  const std::vector<Page> pages = printToFile();
  // Compared without the last page, so a change to the MVP list does not touch this golden file.
  test::expectGolden(inningsPages(), "reports", "card_two_innings.txt");
  ASSERT_EQ(pages.size(), 3u) << text_;

  const Page& first = pages[0];
  // Heading lines are centred on 80 columns, an odd blank going to the right: this text has 26
  // characters, (80 - 26) / 2 = 27, and "Vs." has 3, which gives 38.
  EXPECT_EQ(first[1], at(27, "ANYTOWN CC - SUNDAY LEAGUE"));
  EXPECT_EQ(first[3], at(38, "Vs."));
  EXPECT_EQ(first[5], at(33, "LITTLE SNORING"));
  EXPECT_EQ(first[7], at(15, "20 Over Match Played on Thursday, 1st January 2026"));
  EXPECT_EQ(first[10], at(20, "ONLY INNINGS OF ANYTOWN CC SUNDAY LEAGUE"));
  EXPECT_EQ(first[12],
            "      BATTERS                  HOW OUT             BOWLER         R   B   DOTS %   "
            "4s 6s  S/R ");
  // Thirty dot balls of 60 faced are 50%, and 45 runs off 60 balls are a strike rate of 75.0.
  EXPECT_EQ(batterLine(first, 1),
            "*+  1 SMITH                    Bowled              Jones         45  60  30 (50%)   "
            "5  1  75.0");
  EXPECT_EQ(pages[1][10], at(25, "ONLY INNINGS OF LITTLE SNORING"));

  // The last innings page: the result 5 rows below the bowling totals, the
  // page number 4 rows lower, then the MVP list on a new page.
  const Page& last = pages[1];
  // The rule above the bowling totals is the anchor for the rows below: the totals are at rule +
  // 1, so the result five rows under them is at rule + 6.
  const int rule = rowOf(last, "---   --  ---  --  --  --  ---------    -----  -----  ----");
  ASSERT_GT(rule, 0) << dump(last);
  const std::string result = "Match Result: Anytown CC Sunday League Won by 20 runs";
  EXPECT_EQ(last[static_cast<std::size_t>(rule + 6)], at((80 - 53) / 2, result)) << dump(last);
  EXPECT_EQ(last[static_cast<std::size_t>(rule + 10)], "Page 2");
  // Nothing follows the page number, as rule + 10 is the last index of the page.
  EXPECT_EQ(last.size(), static_cast<std::size_t>(rule + 11)) << dump(last);
  // Every innings page has its number, but the result waits for the last one.
  EXPECT_EQ(rowOf(first, "Match Result"), -1);
  EXPECT_NE(rowOf(first, "Page 1"), -1);
}

TEST_F(MatchCardReport, ASecondInningsWithoutOversLeavesOnePage) {
  stageMatch();
  // TOTAL2ND and the second innings' rows stay filled; the overs alone decide that the innings has
  // no page. The result then moves up to the first page.
  EntryData::setMatch({{"OVERS2ND", num(0)}});
  const std::vector<Page> pages = printToFile();
  ASSERT_EQ(pages.size(), 2u) << text_;
  EXPECT_NE(rowOf(pages[0], "Match Result: "), -1);
  EXPECT_NE(rowOf(pages[0], "Page 1"), -1) << dump(pages[0]);
}

TEST_F(MatchCardReport, TwoInningsASideWithoutAFourthPrintThreePages) {
  stageMatch(2);
  const std::vector<Page> pages = printToFile();
  ASSERT_EQ(pages.size(), 4u) << text_;
  // With two innings a side the titles count them, "1ST" and "2ND", in place of "ONLY".
  EXPECT_EQ(pages[0][10], at(20, "1ST INNINGS OF ANYTOWN CC SUNDAY LEAGUE"));
  EXPECT_EQ(pages[1][10], at(25, "1ST INNINGS OF LITTLE SNORING"));
  EXPECT_EQ(pages[2][10], at(20, "2ND INNINGS OF ANYTOWN CC SUNDAY LEAGUE"));
  // Both openers are not out, so no wicket is counted.
  EXPECT_NE(rowOf(pages[2], "TOTAL                    0 wickets, 8 overs"), -1) << dump(pages[2]);
  EXPECT_EQ(pages[2].back(), "Page 3");
  EXPECT_EQ(rowOf(pages[1], "Match Result"), -1);
  EXPECT_NE(rowOf(pages[2], "Match Result"), -1);
}

TEST_F(MatchCardReport, TheMvpListFollowsOnAPageOfItsOwn) {
  stageMatch();
  const std::vector<Page> pages = printToFile();
  ASSERT_EQ(pages.size(), 3u) << text_;
  EXPECT_EQ(pages[1].back(), "Page 2");
  // Method 1 heads its columns BATTING, BOWLING and FIELDING; method 2, tested below, has five
  // shorter columns, and that difference tells the two lists apart.
  EXPECT_NE(rowOf(pages[2], "MOST VALUED PLAYER - Ordered by: "), -1) << dump(pages[2]);
  EXPECT_NE(rowOf(pages[2], "RANK  PLAYER'S NAME               BATTING    BOWLING   FIELDING"), -1)
      << dump(pages[2]);
}

// PRINT "CARD" with the method the card view chose: the card, and the MVP
// list by that method.
TEST_F(MatchCardReport, ThePrintJobCardHandsTheMethodToTheMvpList) {
  stageMatch();
  // The job is found by name in the print entry's table; without this check a missing entry would
  // show only as a failed run.
  ASSERT_NE(output::findJobPrinter("CARD"), nullptr);
  // The answers for the printer choice and the closing notice are prepared before the run, which
  // then finds them waiting.
  chooseTextFile();
  dismissWrittenNotice();
  ASSERT_TRUE(screen.run([] { output::print("CARD", nullptr, false, {Value::number(2)}); }))
      << screen.dump();
  const std::vector<Page> printed = pages(test::readFile(data.folder() / test::kReportFile));
  ASSERT_EQ(printed.size(), 3u);
  EXPECT_EQ(printed[0][10], at(20, "ONLY INNINGS OF ANYTOWN CC SUNDAY LEAGUE"));
  EXPECT_NE(rowOf(printed[2], "RANK  PLAYER'S NAME                BAT   BOWL  FIELD   CAPT    WIN"),
            -1)
      << dump(printed[2]);
}

TEST_F(MatchCardReport, TheMatchTypeLineMovesTheInningsTitleDown) {
  stageMatch();
  EntryData::setMatch({{"MATCHTYPE", text("Cup Final")}});
  const Page page = printToFile()[0];
  // The extra line takes row 9, and the title and batting heading each move two rows down, from 10
  // to 12 and from 12 to 14.
  EXPECT_EQ(page[9], at(29, "Match Type: Cup Final"));
  EXPECT_EQ(columnIn(page[12], "ONLY INNINGS OF"), 20);
  EXPECT_EQ(columnIn(page[14], "BATTERS"), 6);
}

// The batter's name, and a line that stops after the bowler.
TEST_F(MatchCardReport, BatterLinesNameTheRegisterRowAndStopForDidNotBat) {
  stageMatch();
  struct Case {
    const char* initials;
    const char* howOut;
    std::string expected;
  };
  // A single initial is left off the name, while "J.R." is printed. "Did Not Bat" ends the line
  // after the bowler even though the row still holds 45 runs; "Not Out" prints all the figures.
  const Case cases[] = {
      {"J.R.", "Bowled",
       "*+  1 J.R. SMITH               Bowled              Jones         45  60  30 (50%)   5  1  "
       "75.0"},
      {"J", "Did Not Bat", "*+  1 SMITH                    Did Not Bat         Jones"},
      {"J", "Not Out",
       "*+  1 SMITH                    Not Out             Jones         45  60  "
       "30 (50%)   5  1  75.0"},
  };
  for (const Case& c : cases) {
    // The name is changed in the register, not on the sheet, and still reaches the card: the
    // club's names are read from there.
    test::StoreData::setPlayer(1, {{"INITIALS", text(c.initials)}});
    EntryData::setRow(entry::kClub1, 1, {{"HOWOUT", text(c.howOut)}});
    EXPECT_EQ(batterLine(printToFile()[0], 1), c.expected) << c.initials << " " << c.howOut;
  }
}

// Long names leave a blank before the next column.
TEST_F(MatchCardReport, LongNamesAreCutBeforeTheNextColumn) {
  stageMatch();
  EntryData::setRow(entry::kClub1, 1, {{"BOWLER", text("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234")}});
  test::StoreData::setPlayer(
      1, {{"INITIALS", text("J.R.W.")}, {"SURNAME", text("Featherstonehaugh-Sm")}});
  EntryData::setRow(entry::kOpps1, 7, {{"NAME", text("A VERY LONG OPPOSITION BOWLER NAME")}});
  const std::vector<Page> pages = printToFile();
  const std::string line = batterLine(pages[0], 1);
  // The name field is 25 cells, the last one blank: "J.R.W. FEATHERSTONEHAUGH" fills 24, so "-SM"
  // is lost. The bowler field at 51 keeps 12 letters and a blank, and the runs begin at 64 as for
  // short names.
  EXPECT_EQ(line.substr(6, 25), "J.R.W. FEATHERSTONEHAUGH ") << line;
  EXPECT_EQ(line.substr(51, 13), "ABCDEFGHIJKL ") << line;
  EXPECT_EQ(line.substr(64, 3), " 45") << line;
  const int bowler = rowOf(pages[0], "A VERY LONG");
  ASSERT_GT(bowler, 0);
  // A bowler's name has 25 cells from column 8, then a blank before the overs at column 34.
  EXPECT_EQ(pages[0][static_cast<std::size_t>(bowler)].substr(0, 38),
            "     1  A VERY LONG OPPOSITION BO   4 ");
}

TEST_F(MatchCardReport, ExtrasLineTotalLineAndLegend) {
  stageMatch();
  struct Case {
    bool australian;
    bool extras;
    std::string label;
    std::string text;
    std::string sum;
  };
  // The order matters: the last case sets the extras to 0 and nothing puts them back. With no
  // extras the brackets stay, empty, and the sum prints as 0.
  const Case cases[] = {
      {false, true, "EXTRAS  ", "(b 4, lb 2, w 3)", "  9"},
      {true, true, "SUNDRIES", "(b 4, lb 2, w 3)", "  9"},
      {false, false, "EXTRAS  ", "()", "  0"},
  };
  for (const Case& c : cases) {
    EntryData::setControl("AUSSCORE", Value::logical(c.australian));
    for (const char* name : {"Byes", "Leg Byes", "Wides"}) {
      if (!c.extras) EntryData::setExtras(entry::kClub1, name, 0);
    }
    const Page page = printToFile()[0];
    // The label is padded to eight characters. The first hit is the batting line, since the EXTRAS
    // line of the bowling stands lower on the page.
    const int row = rowOf(page, c.label);
    ASSERT_GT(row, 0) << dump(page);
    const std::string& line = page[static_cast<std::size_t>(row)];
    EXPECT_EQ(columnIn(line, c.label), 6);
    EXPECT_EQ(line.substr(31, c.text.size()), c.text) << line;
    EXPECT_EQ(line.substr(64), c.sum) << line;
    const std::string& total = page[static_cast<std::size_t>(row + 1)];
    // The text begins at column 31, under the extras' brackets, and the dashes at 31 + 22 + 11 =
    // 64, under the runs.
    EXPECT_EQ(total, at(6, "TOTAL") + at(20, "10 wickets, 19.4 overs") +
                         at(11, "--- --- --- -----  -- -- -----"));
    EXPECT_EQ(page[static_cast<std::size_t>(row + 3)], "* Captain");
    EXPECT_EQ(page[static_cast<std::size_t>(row + 4)], "+ Wicketkeeper");
  }
}

TEST_F(MatchCardReport, FallOfWicketsGridOfTenWickets) {
  stageMatch();
  const Page page = printToFile()[0];
  const int title = rowOf(page, "F A L L   O F   W I C K E T S");
  ASSERT_GT(title, 0) << dump(page);
  EXPECT_EQ(columnIn(page[static_cast<std::size_t>(title)], "F A L L"), 35);
  EXPECT_EQ(page[static_cast<std::size_t>(title + 1)], "");
  EXPECT_EQ(page[static_cast<std::size_t>(title + 2)],
            std::string(27, ' ') + "1     2     3     4     5     6     7     8     9    10");
  // Each score adds the wicket's stand to the one before: 12, 12 + 18 = 30, 30 + 1 = 31, 31 + 46 =
  // 77. The outgoing batters below come straight from BATOUT, 2 before 1.
  EXPECT_EQ(page[static_cast<std::size_t>(title + 3)],
            "      Score at Fall       12    30    31    77    80   102   150   151   160   170");
  EXPECT_EQ(page[static_cast<std::size_t>(title + 4)],
            "      Outgoing Batter      2     1     3     4     5     6     7     8     9    10");
  EXPECT_EQ(page[static_cast<std::size_t>(title + 5)],
            "      Partnership         12    18     1    46     3    22    48     1     9    10");
  // The club's rows have no TIME, so the line is left out and a blank line follows the
  // partnerships at once.
  EXPECT_EQ(rowOf(page, "Time of Wicket"), -1);
  EXPECT_EQ(page[static_cast<std::size_t>(title + 6)], "");
  EXPECT_NE(page[static_cast<std::size_t>(title + 8)].find("B O W L I N G"), std::string::npos)
      << dump(page);
}

TEST_F(MatchCardReport, AnUnbrokenStandOfTwoNotOutBattersAndTheTimes) {
  stageMatch();
  const Page page = printToFile()[1];
  const int scores = rowOf(page, "Score at Fall");
  ASSERT_GT(scores, 0) << dump(page);
  const auto line = [&](int offset) { return page[static_cast<std::size_t>(scores + offset)]; };
  EXPECT_EQ(line(0), "      Score at Fall       40    50    75    90   110   122");
  // The seventh column is the stand still open: "u/b" for the batter and 25 for the partnership,
  // with no score and no time, since no wicket fell.
  EXPECT_EQ(line(1), "      Outgoing Batter      1     2     3     4     5     6   u/b");
  EXPECT_EQ(line(2), "      Partnership         40    10    25    15    20    12    25");
  EXPECT_EQ(line(3), "      Time of Wicket   14.30 14.45 15.05 15.20 15.40 15.55");

  // An unbroken stand with a retired batter who came back is in error.
  EntryData::setRow(entry::kOpps1, 7, {{"FOWTYPE", text("B")}});
  const Page again = printToFile()[1];
  EXPECT_EQ(again[static_cast<std::size_t>(rowOf(again, "Partnership"))],
            "      Partnership         40    10    25    15    20    12   ERR");
  // With one batter not out there is no unbroken column.
  EntryData::setRow(entry::kOpps1, 8, {{"HOWOUT", text("Bowled")}});
  // Batter 7 is now the only one not out. The column goes, together with its ERR, although his row
  // still has type "B".
  const Page third = printToFile()[1];
  EXPECT_EQ(third[static_cast<std::size_t>(rowOf(third, "Outgoing Batter"))],
            "      Outgoing Batter      1     2     3     4     5     6");
}

TEST_F(MatchCardReport, MoreBattersWidenTheGridAndMoveItLeft) {
  stageMatch();
  struct Case {
    int batters;
    int firstNumberColumn;
  };
  // c = batters - 1 columns from 12 batters on; 13 batters give 12 columns.
  for (const Case& c : {Case{13, 24}, Case{14, 21}}) {
    // The sheet was named for eleven, so further rows need a code and a name of their own. The
    // second case writes rows 12 and 13 again and adds row 14.
    for (int position = 12; position <= c.batters; ++position) {
      EntryData::setRow(entry::kOpps1, position,
                        {{"CODE", num(position)},
                         {"NAME", text("X" + std::to_string(position))},
                         {"HOWOUT", text("Not Out")}});
    }
    // These rows were staged as "Did Not Bat"; now every batter from row 7 on is not out.
    for (int position = 9; position <= 11; ++position) {
      EntryData::setRow(entry::kOpps1, position, {{"HOWOUT", text("Not Out")}});
    }
    const Page page = printToFile()[1];
    const int title = rowOf(page, "F A L L");
    ASSERT_GT(title, 0);
    const std::string& numbers = page[static_cast<std::size_t>(title + 2)];
    // A column is six cells wide, so one more moves the start three cells left, from 24 to 21, and
    // keeps the grid centred.
    EXPECT_EQ(columnIn(numbers, "1"), c.firstNumberColumn) << numbers;
    EXPECT_EQ(numbers.substr(numbers.size() - 2), std::to_string(c.batters - 1)) << numbers;
  }
}

TEST_F(MatchCardReport, BowlingAnalysisLinesExtrasAndTotals) {
  stageMatch();
  const Page page = printToFile()[0];
  const int heading = rowOf(page, "BOWLERS");
  ASSERT_GT(heading, 0) << dump(page);
  EXPECT_EQ(page[static_cast<std::size_t>(heading)],
            "        BOWLERS                  OVERS   M  RUNS  W  nb  wd   DOTS  %      AVE    ECON"
            "   S/R");
  const auto line = [&](int offset) { return page[static_cast<std::size_t>(heading + offset)]; };
  // Ten dot balls of the 24 in 4 overs are 41.7%, printed as 42%. No maidens print as a dash, and
  // no no balls as blanks.
  EXPECT_EQ(
      line(1),
      "     1  K GRANT                     4    -   35   2       1   10 (42%)    17.50   8.75  "
      "12.0");
  // 3.4 overs are 22 balls: 9 dot balls are 41%, and 32 runs make 32 / 22 x 6 = 8.73 an over.
  EXPECT_EQ(
      line(4),
      "     4  D JAMES                     3.4  -   32   2            9 (41%)    16.00   8.73  "
      "11.0");
  // The 9 extras stand under the runs and the run out under the wickets, which brings the bowlers'
  // 161 and 9 up to the totals' 170 and 10.
  EXPECT_EQ(line(6), at(8, "EXTRAS") + at(30, "  9") + at(2, " 1"));
  EXPECT_EQ(line(7), at(34, "---   --  ---  --  --  --  ---------    -----  -----  ----"));
  // 19.4 overs are 118 balls: 170 runs at 8.64 an over, 11.8 balls a
  // wicket.
  EXPECT_EQ(line(8), at(34, " 19.4  1  170  10   0   3   50 (42%)    17.00   8.64  11.8"));
}

TEST_F(MatchCardReport, TheTotalsEconomyDividesByRealOvers) {
  stageMatch();
  // 40.3 overs are 243 balls, and 120 / 243 x 6 = 2.96. Dividing by 40.3 as a decimal would print
  // 2.98, so these figures tell the two apart.
  EntryData::setMatch({{"TOTAL2ND", num(120)}, {"OVERS2ND", num(40.3)}});
  // Raises one bowler from 4 overs to 24.3, so that the bowlers' overs still add up to the
  // innings' 40.3.
  EntryData::setRow(entry::kClub1, 7, {{"OVERS", num(24.3)}});
  const Page page = printToFile()[1];
  // The three blanks after the first dashes keep this search from stopping at the rule on the
  // batting total line, which has one.
  const int rule = rowOf(page, "---   --  ---  --  --  --");
  ASSERT_GT(rule, 0) << dump(page);
  const std::string& totals = page[static_cast<std::size_t>(rule + 1)];
  EXPECT_EQ(totals.substr(34, 5), " 40.3") << totals;
  EXPECT_EQ(totals.substr(81, 5), " 2.96") << totals;
}

// 250 for 1 in 20 overs: the runs a wicket and balls a wicket outgrow
// their pictures and give up decimals rather than print asterisks; every
// figure keeps its column.
TEST_F(MatchCardReport, TheTotalsRatesAboveTheirPicturesKeepTheirColumns) {
  stageMatch();
  // Only the match row changes. The bowlers' rows still hold five wickets, yet the expected rates
  // divide by one: 250 / 1 runs and 120 / 1 balls a wicket.
  EntryData::setMatch({{"TOTAL2ND", num(250)}, {"WKTS2ND", num(1)}, {"OVERS2ND", num(20)}});
  const Page page = printToFile()[1];
  const int rule = rowOf(page, "---   --  ---  --  --  --");
  ASSERT_GT(rule, 0) << dump(page);
  const std::string& totals = page[static_cast<std::size_t>(rule + 1)];
  EXPECT_EQ(totals.find('*'), std::string::npos) << totals;
  // The three slices adjoin, 72 to 78, 79 to 85 and 86 to 91, so a figure that grew too wide would
  // spill into its neighbour's slice.
  EXPECT_EQ(totals.substr(72, 7), "  250.0") << totals;  // runs a wicket
  EXPECT_EQ(totals.substr(79, 7), "  12.50") << totals;  // runs an over
  EXPECT_EQ(totals.substr(86, 6), "   120") << totals;   // balls a wicket
}

TEST_F(MatchCardReport, AustralianAndHundredBallLayouts) {
  stageMatch();
  EntryData::setControl("AUSSCORE", Value::logical(true));
  const Page page = printToFile()[0];
  const int heading = rowOf(page, "BOWLERS");
  ASSERT_GT(heading, 0);
  EXPECT_EQ(columnIn(page[static_cast<std::size_t>(heading)], "OVERS   M   W RUNS"), 33);
  // The Australian layout puts wickets before runs: the same bowler who printed 35 and 2 above now
  // shows 2 and 35.
  EXPECT_EQ(page[static_cast<std::size_t>(heading + 1)].substr(34, 17), "  4    -   2   35");
  test::expectGolden(inningsPages(), "reports", "card_australian.txt");

  // Switched back, because the control setting would otherwise carry over into the hundred-ball
  // card.
  EntryData::setControl("AUSSCORE", Value::logical(false));
  // With period "B" the overs fields count balls: 98 is printed as "98 balls", not as overs.
  EntryData::setMatch({{"PERIOD", text("B")},
                       {"DURATION", num(100)},
                       {"OVERS1ST", num(98)},
                       {"OVERS2ND", num(100)}});
  for (int position = 7; position <= 11; ++position) {
    // Rows 7 to 11 are the five bowlers on either sheet; 20 balls each make 100, the length of the
    // match.
    EntryData::setRow(entry::kOpps1, position, {{"HUNDBALLS", num(20)}});
    EntryData::setRow(entry::kClub1, position, {{"HUNDBALLS", num(20)}});
  }
  const std::vector<Page> pages = printToFile();
  test::expectGolden(inningsPages(), "reports", "card_hundred_balls.txt");
  // "HUNDRED Match" is as long as "20 Over Match", so the centred line still begins at column 15.
  EXPECT_EQ(pages[0][7], at(15, "HUNDRED Match Played on Thursday, 1st January 2026"));
  EXPECT_NE(rowOf(pages[0], "TOTAL                    10 wickets, 98 balls"), -1) << dump(pages[0]);
  EXPECT_NE(rowOf(pages[0], "BALLS   DOTS %     RUNS  W"), -1);
}

TEST_F(MatchCardReport, ToThePdfPrinterEachInningsHasItsOwnPage) {
  // The PDF printer needs the kit's fonts, so without them the test is skipped and not failed.
  if (!kit::kitUsable()) GTEST_SKIP() << "the kit's fonts are missing";
  stageMatch();
  const std::vector<Page> printed = printPdf([] { printCard(1); });
  ASSERT_EQ(printed.size(), 3u);
  // Only the two innings pages; the third is the MVP list. The test looks for words and not for
  // columns.
  for (std::size_t i = 0; i < 2; ++i) {
    std::string all;
    for (const std::string& line : printed[i]) all += line + "\n";
    for (const char* wanted : {"BATTERS", "HOW OUT", "F A L L", "B O W L I N G", "Page "}) {
      EXPECT_NE(all.find(wanted), std::string::npos) << "page " << i + 1 << ": " << wanted << "\n"
                                                     << all;
    }
    EXPECT_NE(all.find(i == 0 ? "ONLY INNINGS OF ANYTOWN CC" : "ONLY INNINGS OF LITTLE SNORING"),
              std::string::npos)
        << all;
  }
}

TEST_F(MatchCardReport, EscAnsweredYesEndsTheCardAsAborted) {
  stageMatch();
  chooseTextFile();
  // These keys come after those that choose the text file, so Esc meets the running print; "Y" and
  // Enter answer its question.
  screen.press({term::key::Esc, 'Y', term::key::Enter});
  // Starts as true, so that the check below passes only when the job itself reports the abort.
  bool completed = true;
  ASSERT_TRUE(screen.run([&] { completed = output::runPrintJob(false, [] { printCard(1); }); }))
      << screen.dump();
  EXPECT_FALSE(completed);
  // Every prepared key was used, so the question did appear and was answered.
  EXPECT_TRUE(screen.scriptFinished());
  const std::string file = test::readFile(data.folder() / test::kReportFile);
  // The abort also stops what follows the innings: neither the result line nor the MVP list
  // reaches the file.
  EXPECT_EQ(file.find("MOST VALUED PLAYER"), std::string::npos) << file;
  EXPECT_EQ(file.find("Match Result"), std::string::npos) << file;
}

}  // namespace
}  // namespace tlr::reports
