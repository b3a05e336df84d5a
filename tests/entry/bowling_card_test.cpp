// The bowling card driven headless on the work tables of a one-innings
// match: wickets counted from the batting card, the runs balance, the cell
// checks, the bowler figures and what F10 asks before the card is done.
// Sheets are filled by the tests; the tables are read back with python3-dbf.

#include "entry/bowling_card.h"
#include "entry/bowling_checks.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>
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
  void newMatch(const test::TeamTypeRow& wanted = {}, int year = 2024) {
    data.addPlayers(11);
    const int teamType = data.addTeamType(wanted);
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

// The first `count` lines of a table read, each with its line end.
std::string firstLines(const std::string& text, int count) {
  std::size_t end = 0;
  for (int i = 0; i < count && end != std::string::npos; ++i) {
    end = text.find('\n', end);
    if (end != std::string::npos) ++end;
  }
  return text.substr(0, end);
}

// ---- 1. Wickets counted from the batting card ----------------------------

struct WicketCase {
  const char* battingAlias;
  const char* bowlingFile;
  const char* bowlerOne;  // how the batting sheet names bowling position 1
  const char* bowlerTwo;
  const char* expected;  // NAME|CODE|WICKETS of the bowling sheet, card order
};

class WicketCountTest : public BowlingCardTest, public ::testing::WithParamInterface<WicketCase> {};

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
  screen.press(key::F10).press(key::Enter);  // "Edit Bowling Analysis": the card stays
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
  EXPECT_EQ(screen.attr(r, colOf(r, "RUNS VARIANCE")), term::attrFromPair("W+/B"));
  EXPECT_FALSE(screen.contains("NOTE: Pre 1985"));
}

TEST_F(RunsBalanceTest, TheAustralianStyleCallsTheExtrasSundries) {
  card(2024, 140);
  test::EntryData::setControl("AUSSCORE", Value::logical(true));
  abortKeys();
  runCard("CLUB1");
  // Byes 5, no wickets credited to no bowler.
  EXPECT_EQ(wordsAfter("SUNDRIES:"), (Lines{"5", "-"})) << screen.dump();
  EXPECT_EQ(colOf(rowWith("SUNDRIES:"), "SUNDRIES:") + 8, 16);
}

TEST_F(RunsBalanceTest, AMatchOf1984BalancesWithoutWidesAndNoBallsAndShowsTheNote) {
  card(1984, 130);
  abortKeys();
  runCard("CLUB1");
  const int r = rowWith("RUNS VARIANCE: Batting runs and Bowling runs are balanced");
  ASSERT_GE(r, 0) << screen.dump();
  EXPECT_EQ(screen.attr(r, colOf(r, "RUNS VARIANCE")), term::attrFromPair("W+/B"));
  EXPECT_TRUE(
      screen.contains("NOTE: Pre 1985 matches: no-balls and wides were NOT attributed to bowlers."))
      << screen.dump();
}

TEST_F(RunsBalanceTest, TypingTheMissingRunsBalancesTheCard) {
  card(2024, 137);
  // Runs of the first bowler: the cursor starts on the overs column.
  screen.press(key::Right).press(key::Right).type("103").press(key::Enter);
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
    test::TeamTypeRow wanted;
    wanted.ballsOver = ballsPerOver;
    newMatch(wanted);
    bat("CLUB1", {{"Not Out", "", 60}, {"Not Out", "", 40}});
    bowl("OPPS1", {{1, 0, 60}, {2, 5.0, 40}});
  }
};

TEST_F(CellCheckTest, OversAreCheckedInWholeBallsOfTheTeamType) {
  card(6);
  // Accepted: the cursor starts on the first bowler's overs.
  screen.type("4.3").press(key::Enter);
  screen.type("4.6").press(key::Enter);
  peek();
  screen.press(key::Enter).press(key::Esc);  // "Re-enter", then leave the cell
  abortKeys();
  runCard("CLUB1");
  EXPECT_TRUE(watch.showed("ERROR:  The selected Team-Type has been set for \"6\" balls per over!"))
      << watch.all();
  EXPECT_EQ(firstLines(sheet("opps1.dbf", {"NAME", "OVERS"}), 1), "J ARCHER|4.3\n");
}

TEST_F(CellCheckTest, AnEightBallOverTakesSixBallsAfterThePoint) {
  card(8);
  screen.type("4.6").press(key::Enter);
  abortKeys();
  runCard("CLUB1");
  EXPECT_EQ(test::EntryData::field("OPPS1", 1, "OVERS"), "4.6");
  EXPECT_TRUE(watch.snapshots.empty());
}

// A full field waits for Enter, so the cell must show what Enter will
// store: the overs field is one place narrower than its cell, and nothing
// of the cell's old figure may stand beside it while it is typed.
TEST_F(CellCheckTest, TheOversCellShowsOnlyWhatIsTyped) {
  card(6);  // the first bowler's overs stand at 0.0
  constexpr int kProbeKey = key::F8;
  int row = -1;
  int col = -1;
  std::vector<std::pair<std::string, int>> seen;  // the cell, the cursor's place in it
  term::console().setHotKey(kProbeKey, [&](const term::WaitContext&) {
    if (row < 0) {
      row = rowWith("J ARCHER");
      col = colOf(rowWith("OVERS"), "OVERS");
    }
    seen.emplace_back(screen.text(row, col, 5), term::console().cursorCol() - col);
  });
  screen.type("1").press(kProbeKey).type("5").press(kProbeKey).type("0").press(kProbeKey);
  screen.press(key::Enter).press(kProbeKey);
  abortKeys();
  runCard("CLUB1");
  term::console().setHotKey(kProbeKey, {});
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, int>>{
                      {"1 .  ", 1}, {"15.  ", 3}, {"15.0 ", 3}, {" 15.0", 0}}))
      << screen.dump();
  EXPECT_EQ(test::EntryData::field("OPPS1", 1, "OVERS"), "15");
}

struct DotsCase {
  const char* typed;
  const char* stored;
  bool refused;
};

class DotsTest : public CellCheckTest, public ::testing::WithParamInterface<DotsCase> {};

TEST_P(DotsTest, DotsCannotExceedTheBallsOfTheOvers) {
  const DotsCase& c = GetParam();
  card(6);
  data.setRow("OPPS1", 1, {{"DOTBALLSBO", Value::number(10, 3)}});
  screen.type("4.3").press(key::Enter);
  // Dots: the runs column, then past the wickets to no-balls, wides, dots.
  for (int i = 0; i < 5; ++i) screen.press(key::Right);
  screen.type(c.typed).press(key::Enter);
  if (c.refused) {
    peek();
    screen.press(key::Enter).press(key::Esc);  // "Re-enter", then leave the cell
  }
  abortKeys();
  runCard("CLUB1");
  EXPECT_EQ(watch.showed("ERROR:  Entry for \"Dot Balls Bowled\" cannot;      be greater than "
                         "total \"Balls Bowled\" !"),
            c.refused)
      << watch.all();
  EXPECT_EQ(test::EntryData::field("OPPS1", 1, "DOTBALLSBO"), c.stored);
  EXPECT_EQ(test::EntryData::field("OPPS1", 1, "OVERS"), "4.3");
}

// 4.3 overs at 6 an over are 27 balls; the first bowler had 10 dots.
INSTANTIATE_TEST_SUITE_P(AfterFourPointThree, DotsTest,
                         ::testing::Values(DotsCase{"28", "10", true}, DotsCase{"27", "27", false}),
                         [](const ::testing::TestParamInfo<DotsCase>& info) {
                           return std::string("Typed") + info.param.typed;
                         });

// Every message of the two cell checks, in both formats: a row of 4.3 overs
// (or 17 balls), 30 runs and 10 dots on a card of 100 batting runs.
TEST_F(BowlingCardTest, CellChecksRefuseWithTheirMessages) {
  struct Case {
    bool hundredBall;
    int column;  // 3 overs (overs match): OVERSENTRY; otherwise OTHERBOWLENTRY
    double value;
    const char* message;  // empty: accepted
  };
  const std::vector<Case> cases{
      {false, 3, -1, "ERROR:  Negative value is not permitted!"},
      {false, 3, 4.6, "ERROR:  The selected Team-Type has been set for \"6\" balls per over!"},
      {false, 3, 1.2, "ERROR:  Entry for \"Overs\" cannot be less than dot balls bowled!"},
      {false, 3, 1.4, ""},
      {false, 4, -1, "ERROR:  Negative value for \"Maidens\" not permitted!"},
      {false, 4, 5, "ERROR:  Entry for \"Maidens\" cannot be greater than \"Overs\" !"},
      {false, 4, 4, ""},
      {false, 5, 101, "ERROR:  Entry for \"Runs\" cannot be greater than total \"Runs\" scored!"},
      {false, 5, 100, ""},
      {false, 7, 31, "ERROR:  \"No-Balls\" entered cannot be greater than \"Runs\" !"},
      {false, 8, 31, "ERROR:  \"Wides\" entered cannot be greater than \"Runs\" !"},
      {false, 8, -3, "ERROR:  Negative value for \"Wides\" not permitted!"},
      {false, 9, 28,
       "ERROR:  Entry for \"Dot Balls Bowled\" cannot;      be greater than total \"Balls "
       "Bowled\" !"},
      {false, 9, 27, ""},
      {true, 3, -2, "ERROR:  Negative value for \"balls bowled\" not permitted!"},
      {true, 3, 21,
       "ERROR:  Bowlers are not permitted to bowl more than;      20 deliveries in the "
       "\"HUNDRED\" format matches!"},
      {true, 3, 20, ""},
      {true, 4, 18,
       "ERROR:  Entry for \"Dot Balls Bowled\" cannot;      be greater than total balls bowled!"},
      {true, 5, 101, "ERROR:  Entry for \"Runs\" cannot be greater than total runs scored!"},
      {true, 7, 31, "ERROR:  \"no balls\" entered cannot be greater than runs!"},
      {true, 8, 31, "ERROR:  \"wides\" entered cannot be greater than runs!"},
      {true, 8, 30, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.column) + " " + std::to_string(c.value));
    BowlingCardFacts facts;
    facts.hundredBall = c.hundredBall;
    facts.ballsPerOver = c.hundredBall ? 5 : 6;
    facts.runs.batting = 100;
    BowlerRow row;
    row.overs = c.hundredBall ? 3.2 : 4.3;
    row.balls = 17;
    row.runs = 30;
    row.dots = 10;
    const bool refused = *c.message != '\0';
    watch.snapshots.clear();
    if (refused) screen.press({testing::kPeekKey, key::Enter});  // "Re-enter"
    bool accepted = false;
    EXPECT_TRUE(screen.run([&] {
      accepted = c.column == 3 && !c.hundredBall ? oversEntry(facts, c.value, row)
                                                 : otherBowlEntry(facts, c.value, c.column, row);
    }));
    EXPECT_EQ(accepted, !refused);
    EXPECT_EQ(watch.showed(c.message), refused) << watch.all();
  }
}

// ---- 4. A bowler's figures -------------------------------------------------

TEST_F(BowlingCardTest, FiguresAreWorkedOutWhenTheCardOpens) {
  newMatch();
  bat("CLUB1", {{"Bowled", "J ARCHER", 50},
                {"Caught", "J ARCHER", 40},
                {"L.B.W.", "J ARCHER", 20},
                {"Not Out", "", 30},
                {"Not Out", "", 10}});
  bowl("OPPS1", {{1, 4.0, 30}, {2, 2.3, 120}});
  abortKeys();
  runCard("CLUB1", 3);
  EXPECT_EQ(
      firstLines(sheet("opps1.dbf", {"NAME", "WICKETS", "AVERAGE", "ECONOMY", "STRIKERATE"}), 2),
      "J ARCHER|3|10|7.5|8\nP BELL|0|0|48|0\n");
}

// The strike rate stands under "S/R" with one blank before the right frame,
// as every other row of the card keeps it.
TEST_F(BowlingCardTest, TheStrikeRateKeepsABlankBeforeTheRightFrame) {
  newMatch();
  bat("CLUB1", {{"Bowled", "J ARCHER", 50}, {"Not Out", "", 30}, {"Not Out", "", 10}});
  bowl("OPPS1", {{1, 10.0, 45}, {2, 5.0, 35}});
  peek();
  abortKeys();
  runCard("CLUB1", 1);
  ASSERT_FALSE(watch.snapshots.empty());
  std::istringstream lines(watch.snapshots.front());
  std::map<std::string, std::string> ends;
  for (std::string line; std::getline(lines, line);) {
    for (const char* start : {"S/R", "J ARCHER", "P BELL"}) {
      const std::size_t at = line.find(start);
      if (at == std::string::npos) continue;
      ends[start] = line.substr(line.size() - std::string("60.0 │").size());
    }
  }
  EXPECT_EQ(ends["S/R"], " S/R │") << watch.snapshots.front();
  EXPECT_EQ(ends["J ARCHER"], "60.0 │") << watch.snapshots.front();
  EXPECT_EQ(ends["P BELL"], "   - │") << watch.snapshots.front();
}

TEST_F(BowlingCardTest, AnUnrealisticEconomyRefusesTheRunsTyped) {
  newMatch();
  bat("CLUB1", {{"Not Out", "", 100}, {"Not Out", "", 50}});
  bowl("OPPS1", {{1, 10.0, 140}, {2, 1.0, 10}});
  // The second bowler's runs.
  screen.press(key::Down).press(key::Right).press(key::Right).type("120").press(key::Enter);
  peek();
  screen.press(key::Enter).press(key::Esc);
  abortKeys();
  runCard("CLUB1");
  EXPECT_TRUE(watch.showed(
      "CALCULATION ERROR:;;Value for \"ECONOMY\" unrealastic.;Check input values for Bowler \"P "
      "BELL\"."))
      << watch.all();
  EXPECT_EQ(test::EntryData::field("OPPS1", 2, "RUNS"), "10");
  EXPECT_EQ(test::EntryData::field("OPPS1", 2, "ECONOMY"), "10");
}

// ---- 5. The overs total and the bowling order on F10 -----------------------

TEST_F(BowlingCardTest, ABowlerWhoDidNotBowlLeavesTheOrderAndTheOthersCloseUp) {
  newMatch();
  bat("CLUB1", {{"Not Out", "", 60}, {"Not Out", "", 40}});
  bowl("OPPS1", {{1, 4.3, 60}, {2}, {3, 3.0, 40}});
  screen.press(key::F10);
  peek();
  screen.press(key::Right).press(key::Enter);  // "No"
  const InningsStatus status = runCard("CLUB1");
  EXPECT_TRUE(watch.showed("Did bowler P BELL bowl?")) << watch.all();
  EXPECT_EQ(firstLines(sheet("opps1.dbf", {"NAME", "BOWLORDER"}), 3),
            "J ARCHER|1\nP BELL|0\nR COOK|2\n");
  EXPECT_EQ(status.next, NextStep::kFallOfWickets);
  EXPECT_DOUBLE_EQ(status.overs, 7.3);
}

TEST_F(BowlingCardTest, RunsWithoutOversAreQueriedAndNoKeepsTheCardOpen) {
  newMatch();
  bat("CLUB1", {{"Not Out", "", 60}, {"Not Out", "", 40}});
  bowl("OPPS1", {{1, 4.3, 95}, {2, 0, 5}});
  screen.press(key::F10);
  peek();
  screen.press(key::Enter);  // "No"
  abortKeys();
  const InningsStatus status = runCard("CLUB1");
  EXPECT_TRUE(watch.showed(
      "WARNING:  No \"Overs\" have been entered for bowler \"P BELL\".;;Is this correct?"))
      << watch.all();
  EXPECT_EQ(status.next, NextStep::kAbandon);
  EXPECT_EQ(test::EntryData::field("OPPS1", 2, "BOWLORDER"), "2");
}

TEST_F(BowlingCardTest, OversBeyondTheMatchLengthAreAskedAbout) {
  newMatch();  // 40 overs of 6 balls
  bat("CLUB1", {{"Not Out", "", 60}, {"Not Out", "", 40}});
  bowl("OPPS1", {{1, 20.0, 60}, {2, 20.2, 40}});
  screen.press(key::F10);
  peek();
  screen.press(key::Enter);                                    // "Re-enter": the card stays
  screen.press(key::F10).press(key::Right).press(key::Enter);  // "Accept"
  const InningsStatus status = runCard("CLUB1");
  EXPECT_TRUE(watch.showed(
      "WARNING:  This match has been set as \"40\" overs but you have;     recorded \"40.2\" overs "
      "in the bowling analysis!"))
      << watch.all();
  EXPECT_EQ(status.next, NextStep::kFallOfWickets);
  EXPECT_DOUBLE_EQ(status.overs, 40.2);
}

// ---- 6. A hundred-ball match -----------------------------------------------

class HundredBallTest : public BowlingCardTest {
 protected:
  void card(const std::vector<Bowler>& bowlers, int players = 100, int wides = 0) {
    test::TeamTypeRow wanted;
    wanted.name = "The Hundred";
    wanted.period = 'B';
    wanted.duration = 100;
    wanted.ballsOver = 5;
    newMatch(wanted);
    bat("CLUB1", {{"Not Out", "", players - 30}, {"Not Out", "", 30}});
    data.setExtras("CLUB1", "Wides", wides);
    bowl("OPPS1", bowlers);
  }
};

TEST_F(HundredBallTest, BallsAreTypedAndShownInSetsOfFive) {
  card({{1, 0, 22}, {2, 0, 78}});
  screen.press(key::F10);  // no ball yet
  peek();
  screen.press(key::Enter);
  screen.type("17").press(key::Enter);
  screen.type("21").press(key::Enter);
  peek();
  screen.press(key::Enter).press(key::Esc);
  abortKeys();
  runCard("CLUB1");
  EXPECT_TRUE(watch.showed(
      "ERROR:  This analysis has not been sufficiently entered! ;        At least one ball must "
      "have been bowled to constitute an innings."))
      << watch.all();
  EXPECT_TRUE(
      watch.showed("ERROR:  Bowlers are not permitted to bowl more than;      20 deliveries in the "
                   "\"HUNDRED\" format matches!"))
      << watch.all();
  EXPECT_EQ(firstLines(sheet("opps1.dbf", {"NAME", "HUNDBALLS", "OVERS", "ECONOMY"}), 2),
            "J ARCHER|17|3.2|1.29\nP BELL|0|0|0\n");
  EXPECT_TRUE(screen.contains(
      "    BOWLER                BALLS  DOTS  RUNS  WKTS  nb  wd   AVE   ECON    S/R"));
}

TEST_F(HundredBallTest, F10GivesTheBallsOfTheInnings) {
  card({{1, 0, 20, 0, 0, 2, 5, 20},
        {2, 0, 20, 0, 0, 0, 5, 20},
        {3, 0, 20, 0, 0, 3, 5, 20},
        {4, 0, 20, 0, 0, 0, 5, 20},
        {5, 0, 20, 0, 0, 0, 5, 20}},
       95, 5);
  const int wickets = 0;
  screen.press(testing::kPeekKey);
  screen.press(key::F10);
  const InningsStatus status = runCard("CLUB1", wickets);
  EXPECT_EQ(status.next, NextStep::kFallOfWickets);
  EXPECT_DOUBLE_EQ(status.overs, 100);
  // The totals: balls, dots, runs and extras, wickets, no-balls, wides.
  ASSERT_FALSE(watch.snapshots.empty());
  const std::string& card = watch.snapshots.front();
  EXPECT_NE(card.find("_______________________     100    25   100     0   0   5"),
            std::string::npos)
      << card;
}

// ---- 7. Extras nobody was charged with -------------------------------------

class ExtrasTest : public BowlingCardTest {
 protected:
  // The opponents bat (94 and 6 wides) against the club's bowlers.
  void card() {
    newMatch();
    bat("OPPS1", {{"Not Out", "", 50}, {"Not Out", "", 44}});
    data.setExtras("OPPS1", "Wides", 6);
    bowl("CLUB1", {{1, 10.0, 60, 0, 0, 0, 20}, {2, 8.0, 40, 0, 0, 0, 15}});
  }
  static constexpr std::string_view kQuestion =
      "WARNING:  No \"Wides\" have been attributed against Bowlers!;;Do you wish to enter this "
      "data?";
  static constexpr std::string_view kNotice =
      "WARNING: This missing Data is used for Statistical;and Analysis purposes within TLR.;;Not "
      "entering this data will impact some;of the Averages and Statistics reports!";
};

TEST_F(ExtrasTest, YesGoesToTheFirstBowlersWides) {
  card();
  screen.press(key::F10);
  peek();
  screen.press(key::Enter);            // "Yes"
  screen.type("6").press(key::Enter);  // typed where the cursor went
  screen.press(key::F10);              // nothing missing now
  const InningsStatus status = runCard("OPPS1");
  EXPECT_TRUE(watch.showed(kQuestion)) << watch.all();
  EXPECT_EQ(firstLines(sheet("club1.dbf", {"WIDES"}), 2), "6\n0\n");
  EXPECT_EQ(status.next, NextStep::kFallOfWickets);
  EXPECT_DOUBLE_EQ(status.overs, 18.0);
}

TEST_F(ExtrasTest, NoOnAClubSheetGivesTheMissingDataNoticeAndGoesOn) {
  card();
  screen.press(key::F10).press(key::Right).press(key::Enter);  // "No"
  peek();
  screen.press(key::Enter);
  const InningsStatus status = runCard("OPPS1");
  EXPECT_TRUE(watch.showed(kNotice)) << watch.all();
  EXPECT_EQ(status.next, NextStep::kFallOfWickets);
}

// ---- Moving about the card -------------------------------------------------

TEST_F(BowlingCardTest, RightAndLeftStepOverTheWicketsColumnAndTheTipComesFirst) {
  std::vector<std::string> topics;
  kit::setHelpOperation(
      [&topics](std::string_view topic, const term::WaitContext&) { topics.emplace_back(topic); });
  newMatch();
  bat("CLUB1", {{"Not Out", "", 60}, {"Not Out", "", 40}});
  bowl("OPPS1", {{1, 2.0}, {2, 3.0}});
  screen.press(key::F1).press(key::Up);
  screen.press(key::Right);  // the tip, not a move
  peek();
  screen.press(key::Enter);
  screen.press({key::Right, key::Right, key::Right, key::Left});  // overs, maidens, runs, nb, runs
  screen.type("12").press(key::Enter);
  screen.press(key::Right).type("2").press(key::Enter);  // no-balls
  screen.press({key::Right, key::Right, key::Right});    // wides, dots, and no further
  screen.type("5").press(key::Enter);
  abortKeys();
  runCard("CLUB1");
  kit::setHelpOperation({});
  EXPECT_EQ(topics, (std::vector<std::string>{"BOWLING ANALYSIS"}));
  EXPECT_NE(watch.all().find("DATA ENTRY TIP:"), std::string::npos) << watch.all();
  EXPECT_EQ(
      firstLines(sheet("opps1.dbf", {"RUNS", "WICKETS", "NOBALLS", "WIDES", "DOTBALLSBO"}), 1),
      "12|0|2|0|5\n");
  int edgeTones = 0;
  for (const term::ToneRecord& tone : screen.tones()) edgeTones += tone.frequencyHz == 125 ? 1 : 0;
  EXPECT_EQ(edgeTones, 2);  // Up on the first bowler, Right on the dots
}

}  // namespace
}  // namespace tlr::entry
