// The bowling card driven headless on the work tables of a one-innings
// match: wickets counted from the batting card, the runs balance, the cell
// checks, the bowler figures and what F10 asks before the card is done.
// Sheets are filled by the tests; the tables are read back with python3-dbf.

#include "entry/bowling_card.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "entry/innings_status.h"
#include "kit/startup.h"
#include "platform/term/keys.h"
#include "tests/entry/entry_fixture.h"

namespace tlr::entry {
namespace {

namespace key = term::key;
using xbase::Value;

struct Batter {
  std::string howOut;
  std::string bowler;  // as the batting sheet stores it
  int runs = 0;
};

// A chosen bowler: the row at `position` of the bowling sheet, with his
// figures; bowling positions follow the order of the list.
struct Bowler {
  int position;
  double overs = 0;
  int runs = 0;
  int maidens = 0;
  int noBalls = 0;
  int wides = 0;
  int dots = 0;
  int balls = 0;  // hundred-ball matches
};

class BowlingCardTest : public test::EntryTest {
 protected:
  // A new one-innings match of the team type, dated 1 June of `year`, both
  // sheets named, TEAMTYPE positioned on the match's team type as the
  // driver leaves it.
  void newMatch(const test::TeamTypeSpec& spec = {}, int year = 2024) {
    data.addPlayers(11);
    const int teamType = data.addTeamType(spec);
    const int opponent = data.addOpponent("Oldtown CC");
    data.createWorkTables(1);
    data.startMatch(teamType, opponent, xbase::Date::fromYmd(year, 6, 1));
    data.nameSheet("CLUB1", 11);
    data.nameSheet("OPPS1", 11);
    dbf::WorkArea& teamTypes = data.table("TEAMTYPE");
    for (teamTypes.goTop(); !teamTypes.eof(); teamTypes.skip()) {
      if (teamTypes.get("CODE").asNumber() == teamType) break;
    }
  }

  void bat(std::string_view alias, const std::vector<Batter>& batters) {
    for (std::size_t i = 0; i < batters.size(); ++i) {
      data.setRow(alias, static_cast<int>(i) + 1,
                  {{"HOWOUT", Value::text(batters[i].howOut)},
                   {"BOWLER", Value::text(batters[i].bowler)},
                   {"SCORE", Value::number(batters[i].runs, 3)}});
    }
  }

  void bowl(std::string_view alias, const std::vector<Bowler>& bowlers) {
    for (std::size_t i = 0; i < bowlers.size(); ++i) {
      const Bowler& b = bowlers[i];
      data.setRow(alias, b.position,
                  {{"BOWLORDER", Value::number(static_cast<double>(i) + 1, 2)},
                   {"OVERS", Value::number(b.overs, 4, 1)},
                   {"RUNS", Value::number(b.runs, 3)},
                   {"MAIDENS", Value::number(b.maidens, 2)},
                   {"NOBALLS", Value::number(b.noBalls, 2)},
                   {"WIDES", Value::number(b.wides, 2)},
                   {"DOTBALLSBO", Value::number(b.dots, 3)},
                   {"HUNDBALLS", Value::number(b.balls, 3)}});
    }
  }

  // Runs the card for the batting sheet; the status as it comes back.
  InningsStatus runCard(std::string_view battingAlias, int wickets = 0) {
    InningsStatus status;
    status.next = NextStep::kBowlingCard;
    status.wickets = wickets;
    EXPECT_TRUE(screen.run([&] { bowlAnalysis(battingAlias, status); })) << watch.all();
    return status;
  }

  // Esc and "Yes" to "Are you sure you want to abort?".
  void abortKeys() { screen.press(key::Esc).press(key::Right).press(key::Enter); }
  // Copies the screen while something waits.
  void peek() { screen.press(testing::kPeekKey); }

  int rowWith(std::string_view text) const {
    for (int r = 0; r < term::console().rows(); ++r) {
      if (screen.row(r).find(text) != std::string::npos) return r;
    }
    return -1;
  }
  // The screen column where an ASCII text starts on a row.
  int colOf(int row, std::string_view text) const {
    return static_cast<int>(screen.rowBytes(row).find(text));
  }
  // The blank-separated words of the screen row holding `text`, after it.
  std::vector<std::string> wordsAfter(std::string_view text) const {
    const int r = rowWith(text);
    if (r < 0) return {};
    const std::string row = screen.row(r);
    std::istringstream rest(row.substr(row.find(text) + text.size()));
    std::vector<std::string> words;
    for (std::string word; rest >> word;) {
      if (word != "│") words.push_back(word);
    }
    return words;
  }
  std::string sheet(std::string_view file, std::initializer_list<std::string_view> fields) {
    return test::EntryData::readTable(file, fields);
  }
};

using Lines = std::vector<std::string>;

// ---- 1. Wickets counted from the batting card ----------------------------

struct WicketCase {
  const char* battingAlias;
  const char* bowlingFile;
  const char* bowlerOne;  // how the batting sheet names bowling position 1
  const char* bowlerTwo;
  const char* expected;  // NAME|CODE|WICKETS of the bowling sheet, card order
};

class WicketCountTest : public BowlingCardTest,
                        public ::testing::WithParamInterface<WicketCase> {};

TEST_P(WicketCountTest, UnattributedWicketsGoOnTheByesAndLegByesRows) {
  const WicketCase& c = GetParam();
  newMatch();
  const std::string bowling = otherSideSheet(c.battingAlias);
  bat(c.battingAlias, {{"Run Out", "", 10},
                       {"Timed Out", "", 0},
                       {"Bowled", c.bowlerOne, 20},
                       {"Caught", c.bowlerOne, 5},
                       {"L.B.W.", c.bowlerTwo, 7},
                       {"Not Out", "", 30},
                       {"Not Out", "", 1}});
  bowl(bowling, {{3, 4.0, 40}, {4, 3.0, 33}});
  // A stale count from an earlier opening is replaced.
  data.setRow(bowling, 5, {{"WICKETS", Value::number(4, 2)}});
  abortKeys();
  const InningsStatus status = runCard(c.battingAlias, 5);
  EXPECT_EQ(status.next, NextStep::kAbandon);

  EXPECT_EQ(sheet(c.bowlingFile, {"NAME", "CODE", "WICKETS"}), c.expected);
  // The totals line: no extras, 2 wickets credited to no bowler.
  EXPECT_EQ(wordsAfter("EXTRAS:"), (Lines{"-", "2"})) << screen.dump();
}

INSTANTIATE_TEST_SUITE_P(
    BothSides, WicketCountTest,
    ::testing::Values(
        // The club bats: its sheet names the opposition bowlers.
        WicketCase{"CLUB1", "opps1.dbf", "R COOK", "S DRAKE",
                   "J ARCHER|1|0\nP BELL|2|0\nR COOK|3|2\nS DRAKE|4|1\nT ELLIS|5|0\nM FOSTER|6|0\n"
                   "K GRANT|7|0\nL HUNT|8|0\nN IVES|9|0\nD JAMES|10|0\nW KNIGHT|11|0\n"
                   "Penalty Runs|-7|0\nByes|-1|1\nLeg Byes|-2|1\nWides|-3|0\nNo Balls|-4|0\n"},
        // The opponents bat: their sheet holds the club bowlers' codes.
        WicketCase{"OPPS1", "club1.dbf", "3", "4",
                   "A.J. ADAMS|1|0\nBAKER|2|0\nC.D. CLARKE|3|2\nD.W. DAVIES|4|1\nEVANS|5|0\n"
                   "F.G. FLETCHER|6|0\nG.H. GREEN|7|0\nHARRIS|8|0\nI.M. IRVING|9|0\n"
                   "J.R. JONES|10|0\nK.L. KING|11|0\nPenalty Runs|-7|0\nByes|-1|1\n"
                   "Leg Byes|-2|1\nWides|-3|0\nNo Balls|-4|0\n"}),
    [](const ::testing::TestParamInfo<WicketCase>& info) {
      return std::string(info.param.battingAlias) + "Batting";
    });

// ---- 2. The runs balance ----------------------------------------------------

class RunsBalanceTest : public BowlingCardTest {
 protected:
  // Players' runs 130, byes 5, wides 6, no-balls 4; two bowlers.
  void card(int year, int bowlersRuns) {
    newMatch({}, year);
    bat("CLUB1", {{"Not Out", "", 70}, {"Not Out", "", 60}});
    data.setExtras("CLUB1", "Byes", 5);
    data.setExtras("CLUB1", "Wides", 6);
    data.setExtras("CLUB1", "No Balls", 4);
    bowl("OPPS1", {{1, 10.0, 100, 0, 4, 6, 30}, {2, 8.0, bowlersRuns - 100, 0, 0, 0, 20}});
  }
};

TEST_F(RunsBalanceTest, BowlersThreeShortAreToldInRedAndF10SendsBackToTheBattingCard) {
  card(2024, 137);
  screen.press(key::F10);
  peek();
  screen.press(key::Right).press(key::Enter);  // "Edit Batting Analysis"
  const InningsStatus status = runCard("CLUB1");

  const int r = rowWith("RUNS VARIANCE: Need to reduce Batting or increase Bowling by 3 runs");
  ASSERT_GE(r, 0) << screen.dump();
  EXPECT_EQ(screen.attr(r, colOf(r, "RUNS VARIANCE")), term::attrFromPair("W+/R"));
  EXPECT_TRUE(watch.showed(
      "ERROR:  There is a variance between the Batting Analysis;       and Bowling Analysis of 3 "
      "Runs!"))
      << watch.all();
  EXPECT_EQ(status.next, NextStep::kBattingCard);
}

TEST_F(RunsBalanceTest, EscAtTheVarianceBoxLeavesTheStepForTheCardToOpenAgain) {
  card(2024, 141);
  screen.press(key::F10).press(key::Esc);
  const InningsStatus status = runCard("CLUB1");
  EXPECT_TRUE(screen.contains("RUNS VARIANCE: Need to increase Batting or reduce Bowling by 1 run"))
      << screen.dump();
  EXPECT_EQ(status.next, NextStep::kBowlingCard);
}

TEST_F(RunsBalanceTest, BalancedCardsShowTheBalanceInBlue) {
  card(2024, 140);
  abortKeys();
  runCard("CLUB1");
  const int r = rowWith("RUNS VARIANCE: Batting runs and Bowling runs are balanced");
  ASSERT_GE(r, 0) << screen.dump();
  EXPECT_EQ(screen.attr(r, colOf(r, "RUNS VARIANCE")),
            term::attrFromPair("W+/B"));
  EXPECT_FALSE(screen.contains("NOTE: Pre 1985"));
}

TEST_F(RunsBalanceTest, AMatchOf1984BalancesWithoutWidesAndNoBallsAndShowsTheNote) {
  card(1984, 130);
  abortKeys();
  runCard("CLUB1");
  const int r = rowWith("RUNS VARIANCE: Batting runs and Bowling runs are balanced");
  ASSERT_GE(r, 0) << screen.dump();
  EXPECT_EQ(screen.attr(r, colOf(r, "RUNS VARIANCE")),
            term::attrFromPair("W+/B"));
  EXPECT_TRUE(
      screen.contains("NOTE: Pre 1985 matches: no-balls and wides were NOT attributed to bowlers."))
      << screen.dump();
}

TEST_F(RunsBalanceTest, TypingTheMissingRunsBalancesTheCard) {
  card(2024, 137);
  // Runs of the first bowler: the cursor starts on the overs column.
  screen.press(key::Right).press(key::Right).type("103");
  abortKeys();
  runCard("CLUB1");
  EXPECT_TRUE(screen.contains("RUNS VARIANCE: Batting runs and Bowling runs are balanced"))
      << screen.dump();
  EXPECT_EQ(test::EntryData::field("OPPS1", 1, "RUNS"), "103");
}

// ---- 3. Overs and dots typed on the card -----------------------------------

class CellCheckTest : public BowlingCardTest {
 protected:
  void card(int ballsPerOver) {
    test::TeamTypeSpec spec;
    spec.ballsOver = ballsPerOver;
    newMatch(spec);
    bat("CLUB1", {{"Not Out", "", 60}, {"Not Out", "", 40}});
    bowl("OPPS1", {{1, 0, 60}, {2, 5.0, 40}});
  }
};

TEST_F(CellCheckTest, OversAreCheckedInWholeBallsOfTheTeamType) {
  card(6);
  screen.type("4.3");  // accepted: the cursor starts on the first bowler's overs
  screen.press(key::Enter).type("4.6");
  peek();
  screen.press(key::Enter).press(key::Esc);  // "Re-enter", then leave the cell
  abortKeys();
  runCard("CLUB1");
  EXPECT_TRUE(watch.showed("ERROR:  The selected Team-Type has been set for \"6\" balls per over!"))
      << watch.all();
  EXPECT_EQ(sheet("opps1.dbf", {"NAME", "OVERS"}).substr(0, 13), "J ARCHER|4.3\n");
}

TEST_F(CellCheckTest, AnEightBallOverTakesSixBallsAfterThePoint) {
  card(8);
  screen.type("4.6");
  abortKeys();
  runCard("CLUB1");
  EXPECT_EQ(test::EntryData::field("OPPS1", 1, "OVERS"), "4.6");
  EXPECT_TRUE(watch.snapshots.empty());
}

TEST_F(CellCheckTest, DotsCannotExceedTheBallsOfTheOvers) {
  card(6);
  screen.type("4.3");
  // Dots: the runs column, then past the wickets to no-balls, wides, dots.
  for (int i = 0; i < 5; ++i) screen.press(key::Right);
  screen.type("28").press(key::Enter);
  peek();
  screen.press(key::Enter).press(key::Esc);
  screen.type("27").press(key::Enter);
  abortKeys();
  const InningsStatus status = runCard("CLUB1");
  EXPECT_TRUE(watch.showed(
      "ERROR:  Entry for \"Dot Balls Bowled\" cannot;      be greater than total \"Balls Bowled\" "
      "!"))
      << watch.all();
  // 28 was refused and the old 0 kept; 27 (4.3 overs at 6 an over) taken.
  EXPECT_EQ(test::EntryData::field("OPPS1", 1, "DOTBALLSBO"), "27");
  EXPECT_EQ(status.next, NextStep::kAbandon);
}

}  // namespace
}  // namespace tlr::entry
