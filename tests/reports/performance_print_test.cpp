// The batting, bowling and fielding lists printed into a text file from the
// sorted copy the sort menu makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/performance_lists.h"
#include "reports/player_print_jobs.h"
#include "tests/reports/player_report_fixture.h"
#include "tests/support/golden.h"

namespace tlr::test {
namespace {

namespace key = term::key;
using reports::printPlayA;
using reports::printPlayB;
using reports::printPlayF;

// Checks the batting, bowling and fielding lists from the sort menu through to the printed lines.
// A test writes players into the register, then askFor plays the menu keys, which makes the sorted
// copy and returns the request. The print function then takes the request's sort text and prints
// from that copy, so askFor must come before printing. The derived fixtures add only their own
// players and share the menu steps.
class PerformancePrintTest : public PlayerReportTest {
 protected:
  // Twelve current batters and two players the recent batting list leaves
  // out: one not current, one who never batted.
  void twelveBatters() {
    // The runs are all different, so the order by total runs has one right answer. They are listed
    // out of that order, and a list that was never sorted would fail.
    static constexpr struct {
      const char* first;
      const char* surname;
      double runs;
      double innings;
      double notOuts;
      double balls;
    } kBatters[] = {
        {"Adam", "Archer", 120, 6, 1, 150}, {"Ben", "Brook", 310, 9, 0, 280},
        {"Carl", "Crane", 45, 4, 2, 0},     {"Dev", "Dhar", 512, 12, 3, 430},
        {"Eli", "Evans", 8, 3, 3, 12},      {"Finn", "Ford", 230, 8, 1, 260},
        {"Gus", "Grey", 77, 5, 0, 90},      {"Hal", "Hunt", 150, 7, 2, 160},
        {"Ivo", "Irwin", 19, 4, 0, 40},     {"Jon", "Joyce", 402, 10, 1, 380},
        {"Kit", "Kerr", 3, 2, 0, 9},        {"Lou", "Lyle", 95, 6, 1, 101},
    };
    for (const auto& b : kBatters) {
      // Completed innings are innings less not outs: Dev Dhar has 12 - 3 = 9 and averages 512 / 9
      // = 56.89. Eli Evans has 3 - 3 = 0, so the division is skipped and 999 stored instead, which
      // the batting list prints as "Open".
      const double completed = b.innings - b.notOuts;
      // One match more than innings agrees with the single DIDNOTBAT. HUNDREDS is 0 for everybody,
      // which leaves the hundreds list empty.
      addPlayer(b.first, b.surname,
                {{"PLAYED", num(b.innings + 1)},
                 {"INNINGS", num(b.innings)},
                 {"NOTOUTS", num(b.notOuts)},
                 {"COMPINNS", num(completed)},
                 {"BATRUNS", num(b.runs)},
                 {"BESTSCORE", num(b.runs / 3)},
                 {"BATAVE", num(completed > 0 ? b.runs / completed : 999)},
                 {"BALLSFACED", num(b.balls)},
                 {"DIDNOTBAT", num(1)},
                 {"BATCAUGHT", num(completed)},
                 {"FOURS", num(b.runs / 10)},
                 {"SIXES", num(b.runs / 50)},
                 {"FIFTIES", num(b.runs >= 300 ? 2 : 0)},
                 {"HUNDREDS", num(0)}});
    }
    // set works on the current row, which is still the last one added, so this has to follow the
    // loop directly.
    players().set("BESTNO", yes());  // Lou Lyle's best was not out
    players().commit();
    // With 999 runs he would head the list if the CURRENT flag were ignored.
    addBatter("Max", "Moss", 999, 9);
    players().set("CURRENT", yes(false));
    players().commit();
    addPlayer("Ned", "Nash", {{"PLAYED", num(4)}});
  }

  // F7's questions on the register in `order`, then the n-th item of the
  // kind's sort menu; the request as it comes back.
  output::PrintRequest askFor(int order, int kindRights, int item) {
    // The register's order decides who qualifies: order 3 gives the "Recent" wording in the sort
    // text, order 2 the "All" wording.
    players().setOrder(order);
    workspace().select(&players());
    screen.press('P');
    // All keys are queued before the questions run. kindRights moves along the kinds, 0 for
    // batting, 1 for bowling and 2 for fielding; item counts from 1, so item 6 needs five Downs.
    for (int i = 0; i < kindRights; ++i) screen.press(key::Right);
    screen.press(key::Enter);
    for (int i = 1; i < item; ++i) screen.press(key::Down);
    screen.press(key::Enter);
    output::PrintRequest request = playersRequest(params_);
    // The lambda holds the request by reference, so the answers land in the object returned below.
    // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(screen.run([&] { EXPECT_TRUE(reports::playerListQuestions(request)); }))
        << screen.dump();
    return request;
  }

 private:
  AnalysisParams params_;
};

TEST_F(PerformancePrintTest, RecentBattersByTotalRuns) {
  twelveBatters();
  const output::PrintRequest request = askFor(3, 0, 6);
  ASSERT_EQ(request.job, "PLAYERSA");
  EXPECT_EQ(request.sortText, "Ordered by: Total Runs  -  Qualification: Recent (12) Batters Only");
  const std::string text = printed([&] { printPlayA(request.sortText); });
  expectGolden(text, "reports", "batting_total_runs.txt");

  const std::vector<std::string> lines = splitAt(text, '\n');
  const std::string title = lineWith(lines, "BATTING PERFORMANCES");
  EXPECT_EQ(title, at(30, "BATTING PERFORMANCES"));
  const std::string order = lineWith(lines, "Ordered by:");
  // The order line is centred in 80 columns: this text has 66 characters, so it starts at (80 -
  // 66) / 2 = 7.
  EXPECT_EQ(order, at((80 - static_cast<int>(request.sortText.size())) / 2, request.sortText));
  // Rows by runs, most first; the rule, then the totals.
  std::vector<int> rows;
  for (const char* name :
       {"Dev Dhar", "Jon Joyce", "Ben Brook", "Finn Ford", "Hal Hunt", "Adam Archer", "Lou Lyle",
        "Gus Grey", "Carl Crane", "Ivo Irwin", "Eli Evans", "Kit Kerr"}) {
    int found = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // rfind with position 0 can match only at the start of the line, so this asks whether the
      // line begins with one space and the name.
      if (lines[i].rfind(at(1, name), 0) == 0) found = static_cast<int>(i);
    }
    ASSERT_GE(found, 0) << name;
    rows.push_back(found);
  }
  // Each row must stand directly below the one before, which proves the order and also that no
  // other row or blank line comes between.
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i], rows[i - 1] + 1);
  EXPECT_EQ(lines[rows.back() + 1].rfind(at(20, "------ ---- ------"), 0), 0u);
  EXPECT_EQ(lines[rows.back() + 2].rfind(at(7, "TOTALS:"), 0), 0u);
  // lineWith gives an empty string when no line matches, so these two say that the players were
  // left out.
  EXPECT_EQ(lineWith(lines, "Max Moss"), "");
  EXPECT_EQ(lineWith(lines, "Ned Nash"), "");
  // An innings of nothing but not outs has no average.
  EXPECT_NE(lineWith(lines, "Eli Evans").find("  Open"), std::string::npos);
  // Totals: 1,971 runs in 76 innings, 14 not out, 62 completed.
  const std::string& totals = lines[rows.back() + 2];
  // Played is 76 + 12 = 88, since each batter has one match without an innings. The best score is
  // not a sum but the highest, 512 / 3 rounded to 171, and the average is 1,971 / 62 = 31.79.
  EXPECT_EQ(totals.substr(0, 65),
            "       TOTALS:          88   12     76   14   1,971   171   31.79")
      << totals;
}

// An empty selection still prints its heading, rule and totals. With no completed innings the
// totals show an average of 0.00, where a player's row would show "Open".
TEST_F(PerformancePrintTest, HundredsWithNoneHasNoRowsButTheRuleAndZeroTotals) {
  twelveBatters();
  const output::PrintRequest request = askFor(2, 0, 12);
  EXPECT_EQ(request.sortText, "Ordered by: Hundreds  -  Qualification: All (0) Batters");
  const std::vector<std::string> lines = printedLines([&] { printPlayA(request.sortText); });
  EXPECT_NE(lineWith(lines, "BATTING PERFORMANCES"), "");
  const std::string heading = lineWith(lines, " PLAYER'S NAME");
  // The loop below has no end check; it stops because a heading that was found is certain to be
  // among the lines.
  ASSERT_NE(heading, "");
  // This local hides the at() helper for the rest of the test, so the indent of the rule is built
  // with std::string instead.
  std::size_t at = 0;
  while (lines[at] != heading) ++at;
  EXPECT_EQ(lines[at + 1].rfind(std::string(20, ' ') + "------ ----", 0), 0u);
  EXPECT_EQ(lines[at + 2],
            "       TOTALS:           0    0      0    0       0     0    0.00          0    0"
            "    0      0    0    0   0   0   0      0     0");
  // The totals are the last line, so nothing may be printed after them.
  EXPECT_EQ(lines.size(), at + 3);
}

// This order swaps the columns of figures for the text in BSDETAILS, and since text cannot be
// added up, the rule and the totals are dropped as well.
TEST_F(PerformancePrintTest, TheBestScoreOrderPrintsEachPlayersBestInnings) {
  addBatter("Ann", "Able", 80, 4,
            {{"BESTSCORE", num(61)}, {"BSDETAILS", txt("61 v Bexley on 09-Mar-2026")}});
  addBatter("Bob", "Best", 20, 2, {{"BESTSCORE", num(12)}, {"BSDETAILS", txt("12* v Cray")}});
  const output::PrintRequest request = askFor(2, 0, 7);
  const std::vector<std::string> lines = printedLines([&] { printPlayA(request.sortText); });
  std::string heading = " PLAYER'S NAME          BEST BATTING PERFORMANCE";
  // The heading is expected with its blanks out to 130 columns, so a shorter printed line would
  // not match.
  heading.resize(130, ' ');
  EXPECT_NE(lineWith(lines, heading), "");
  EXPECT_EQ(lineWith(lines, "Ann Able"), at(1, "Ann Able") + at(13, "61 v Bexley on 09-Mar-2026"));
  EXPECT_EQ(lineWith(lines, "Bob Best"), at(1, "Bob Best") + at(13, "12* v Cray"));
  EXPECT_EQ(lineWith(lines, "TOTALS:"), "");
  EXPECT_EQ(lineWith(lines, "------"), "");
}

TEST_F(PerformancePrintTest, ALongNameIsCutBeforeTheFirstFigure) {
  addBatter("Maximilian", "Montgomery-Smythe", 40, 4);
  const output::PrintRequest request = askFor(2, 0, 1);
  const std::vector<std::string> lines = printedLines([&] { printPlayA(request.sortText); });
  const std::string row = lineWith(lines, "Maximilian");
  // The name gets 20 cells after the leading space: the 28 characters of the full name are cut to
  // "Maximilian Montgomer", and the played count still ends in its usual column.
  EXPECT_EQ(row.substr(0, 26), " Maximilian Montgomer    4");
}

// ---- Bowling ----

class BowlingPrintTest : public PerformancePrintTest {
 protected:
  // Adds a player with default match counts, then writes the bowling fields over the same row,
  // which addPlayer leaves current. A field given here replaces a default of the same name.
  void bowler(const char* first, const char* surname, Fields fields) {
    addPlayer(first, surname, {{"PLAYED", num(6)}, {"MATCHESBLD", num(5)}});
    dbf::WorkArea& p = players();
    for (const auto& [name, value] : fields) p.set(name, value);
    p.commit();
  }
  void bowlers() {
    // The figures agree with each other: 20.3 overs are 20 * 6 + 3 = 123 balls, so the strike rate
    // is 123 / 8 = 15.4, the dot-ball share 60 / 123 = 48.8% and the economy 95 / 20.5 = 4.63.
    bowler("Sam", "Swing",
           {{"OVERS", num(20.3)},
            {"MAIDENS", num(2)},
            {"BOWLRUNS", num(95)},
            {"BOWLWKTS", num(8)},
            {"BOWLAVE", num(11.88)},
            {"RUNSOVER", num(4.63)},
            {"STRIKERATE", num(15.4)},
            {"BALLS", num(123)},
            {"DOTBALLSBO", num(60)},
            {"BOWLBOWLED", num(5)},
            {"BOWLCAUGHT", num(3)},
            {"WIDES", num(4)},
            {"FIVEWKTS", num(1)}});
    // A bowler without a wicket: the average is stored as 999, which has to come out as a dash and
    // not as a number.
    bowler("Tom", "Turn",
           {{"OVERS", num(4)},
            {"BOWLRUNS", num(30)},
            {"BOWLAVE", num(999)},
            {"RUNSOVER", num(7.5)},
            {"BALLS", num(24)}});
    bowler("Una", "Dot",
           {{"OVERS", num(1)},
            {"MAIDENS", num(1)},
            {"BOWLRUNS", num(0)},
            {"BOWLWKTS", num(1)},
            {"BOWLAVE", num(0)},
            {"RUNSOVER", num(0)},
            {"STRIKERATE", num(6)},
            {"BALLS", num(6)},
            {"DOTBALLSBO", num(6)},
            {"BOWLLBW", num(1)}});
  }
};

TEST_F(BowlingPrintTest, RunsFirstStyleWithTotals) {
  bowlers();
  const output::PrintRequest request = askFor(2, 1, 1);
  ASSERT_EQ(request.job, "PLAYERSB");
  const std::string text = printed([&] { printPlayB(request.sortText); });
  expectGolden(text, "reports", "bowling_player_name.txt");
  const std::vector<std::string> lines = splitAt(text, '\n');
  EXPECT_NE(lineWith(lines, " PLAYER'S NAME      PLAYED  BLD   OVERS  MDNS    RUNS  WKTS "), "");
  // No wickets: dashes for wickets, average and strike rate; no dot balls:
  // blanks.
  const std::string turn = lineWith(lines, "Tom Turn");
  EXPECT_EQ(turn.substr(22, 61), "   6    5      4      -      30     -    -    7.50    -      ");
  // Every ball a dot ball: the share gives up its decimal and stays clear
  // of the overs, ending in the picture's last cell.
  const std::string dot = lineWith(lines, "Una Dot");
  EXPECT_EQ(dot.substr(73, 11), "  6.0  100%") << dot;
  EXPECT_EQ(lineWith(lines, "Sam Swing").substr(73, 11), " 15.4 48.8%");
  // Overs 20.3 + 4 + 1 = 25.3; economy 125 / 25.3.
  EXPECT_NE(lineWith(lines, "TOTALS:").find("     25.3"), std::string::npos)
      << lineWith(lines, "TOTALS:");
  EXPECT_NE(lineWith(lines, "TOTALS:").find(" 4.94 "), std::string::npos)
      << lineWith(lines, "TOTALS:");
}

TEST_F(BowlingPrintTest, WicketsFirstStylePutsWicketsBeforeRuns) {
  // This flag is the only difference in set-up from the runs-first test, so the swapped columns
  // come from it alone.
  data.area("CONTROL").set("AUSSCORE", yes());
  data.area("CONTROL").commit();
  bowlers();
  const output::PrintRequest request = askFor(2, 1, 1);
  const std::vector<std::string> lines = printedLines([&] { printPlayB(request.sortText); });
  EXPECT_NE(lineWith(lines, " PLAYER'S NAME      PLAYED  BLD   OVERS  MDNS  WKTS   RUNS "), "");
  // Maidens 2, wickets 8, runs 95: the row must change its order together with the heading.
  EXPECT_NE(lineWith(lines, "Sam Swing").find("   2    8      95"), std::string::npos)
      << lineWith(lines, "Sam Swing");
  EXPECT_NE(lineWith(lines, "------ -------"), "");
}

// ---- Fielding ----

class FieldingPrintTest : public PerformancePrintTest {
 protected:
  // Each player serves certain lists: Wes and Vic have kept wicket, Ray and Pat have run-outs, and
  // Ray alone has been captain.
  void fielders() {
    addPlayer(
        "Wes", "Keeper",
        {{"PLAYED", num(10)}, {"KEPTWKT", num(8)}, {"CATCHES", num(12)}, {"STUMPINGS", num(3)}});
    addPlayer("Vic", "Gloves", {{"PLAYED", num(4)}, {"KEPTWKT", num(2)}});
    addPlayer(
        "Ray", "Slip",
        {{"PLAYED", num(9)}, {"CATCHES", num(7)}, {"FLDRUNOUTS", num(1)}, {"CAPTAINED", num(9)}});
    addPlayer("Pat", "Point", {{"PLAYED", num(5)}, {"FLDRUNOUTS", num(2)}});
  }
};

// Having kept wicket is what qualifies, not having a stumping: Vic Gloves has none and is still
// listed, with dashes for his zeros. Ray Slip has seven catches but never kept, so he is missing.
TEST_F(FieldingPrintTest, StumpingsTakenListsTheKeepers) {
  fielders();
  const output::PrintRequest request = askFor(2, 2, 5);
  ASSERT_EQ(request.job, "PLAYERS FIELD");
  EXPECT_EQ(request.sortText, "Ordered by: Stumpings Taken  -  Qualification: All (2) Keepers");
  const std::string text = printed([&] { printPlayF(request.sortText); });
  expectGolden(text, "reports", "fielding_stumpings.txt");
  const std::vector<std::string> lines = splitAt(text, '\n');
  EXPECT_EQ(lineWith(lines, "WICKET KEEPING"), at(33, "WICKET KEEPING"));
  EXPECT_EQ(lineWith(lines, " PLAYER'S NAME"),
            " PLAYER'S NAME               PLAYED       KEPT     CATCHES   STUMPINGS ");
  // Played at 28, kept wicket 10 cells on, catches 7, stumpings 8.
  EXPECT_EQ(lineWith(lines, "Wes Keeper"), " Wes Keeper" + std::string(17, ' ') + "   10" +
                                               at(10, "  8") + at(7, " 12") + at(8, "  3"));
  EXPECT_EQ(lineWith(lines, "Vic Gloves"), " Vic Gloves" + std::string(17, ' ') + "    4" +
                                               at(10, "  2") + at(7, "  -") + at(8, "  -"));
  EXPECT_EQ(lineWith(lines, "Ray Slip"), "");
}

TEST_F(FieldingPrintTest, TheOrderLineChoosesTheVariant) {
  fielders();
  struct Case {
    int item;
    const char* title;
    const char* heading;
  } cases[] = {
      {7, "CAPTAINCY", " PLAYER'S NAME               PLAYED        CAPTAINED "},
      {3, "FIELDING PERFORMANCES",
       " PLAYER'S NAME               PLAYED          OUTS       PER MATCH "},
      {4, "FIELDING PERFORMANCES",
       " PLAYER'S NAME               PLAYED        CATCHES       PER MATCH "},
      {2, "FIELDING PERFORMANCES",
       " PLAYER'S NAME               PLAYED  CATCHES   OUTS  STUMPINGS  DISMISSALS"},
  };
  for (const Case& c : cases) {
    const output::PrintRequest request = askFor(2, 2, c.item);
    // printPlayF is given nothing but the sort text. Three of the cases share a title, so it is
    // the heading that tells those variants apart.
    const std::vector<std::string> lines = printedLines([&] { printPlayF(request.sortText); });
    EXPECT_NE(lineWith(lines, c.title), "") << c.item;
    EXPECT_NE(lineWith(lines, c.heading), "") << c.item;
    // The copy is removed before the next pass so that each request makes its own.
    eraseSortedCopy();
  }
}

TEST_F(FieldingPrintTest, RunOutsPerMatchAndTheirTotals) {
  fielders();
  const output::PrintRequest request = askFor(2, 2, 3);
  const std::vector<std::string> lines = printedLines([&] { printPlayF(request.sortText); });
  // Two run-outs in five matches give 40.0%. The total is worked out from the sums, 3 / (9 + 5) =
  // 21.4%, and is not an average of the players' shares; the keepers, who have no run-outs, do not
  // count towards the 14.
  EXPECT_EQ(lineWith(lines, "Pat Point"),
            " Pat Point" + std::string(18, ' ') + "    5" + at(12, "  2") + at(11, " 40.0%"));
  EXPECT_EQ(lineWith(lines, "TOTALS:"),
            "            TOTALS:" + at(8, "    14") + at(10, "    3") + at(11, " 21.4%"));
}

TEST_F(FieldingPrintTest, CaptaincyIsIndented) {
  fielders();
  const output::PrintRequest request = askFor(2, 2, 7);
  const std::vector<std::string> lines = printedLines([&] { printPlayF(request.sortText); });
  // The whole list moves ten columns to the right: the name from 1 to 11 and the played count from
  // 28 to 38. The totals line moves by the same ten, so its figures still end under those of the
  // rows.
  EXPECT_EQ(lineWith(lines, "Ray Slip"), at(11, "Ray Slip") + at(19, "    9") + at(13, "  9"));
  EXPECT_EQ(lineWith(lines, "TOTALS:"),
            at(10, "            TOTALS:") + at(8, "     9") + at(11, "    9"));
}

}  // namespace
}  // namespace tlr::test
