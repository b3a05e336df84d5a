// The accumulation routine on the player register: one club row added to
// and taken out of a player's totals, its messages, and the narratives kept
// on adding and rebuilt from the other stored matches on removal.

#include "store/accumulate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/xbase/value.h"
#include "store/accumulate_internal.h"
#include "tests/store/store_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;

// A Saturday, which the debut text checked further down spells out. For the date of birth 1 March
// 1990 used below, it gives an age of 33 years and 101 days: 30 days left in March, 30 in April,
// 31 in May and 10 in June.
const Date kMatchDate = Date::fromYmd(2023, 6, 10);

// Base of the tests here that drive the routine itself. A test fills the player register, stages a
// match with stageRow and passes the returned FIXTURES record number to run; the two steps share
// the match member, so run must follow a staging. Tests that need several club rows or earlier
// stored matches go through data.saveMatch instead.
class Accumulate : public AccumulationTest {
 protected:
  void SetUp() override { data.startClub(2); }

  // One club row of player 1 staged as the match in work, its FIXTURES row
  // written, CLUB1 selected on the row.
  std::uint32_t stageRow(const FieldList& row, Date date = kMatchDate) {
    // Kept in the member rather than a local because run later takes the date and the start time
    // from it.
    match = StoreData::match(date);
    match.club = {row};
    data.stage(match);
    return StoreData::addFixtureFromMatch();
  }
  // The routine is given no row as an argument: it works on the current row of the selected work
  // area. Selecting CLUB1 and going to its top before the call therefore decides which row is
  // counted, and it is the first one only, however many were staged.
  void run(int sign, std::uint32_t fixture) {
    workspace().select(entry::kClub1);
    StoreData::table(entry::kClub1).goTop();
    store::cumulate(sign, "CUMULATE", match.date, fixture, match.startTime);
  }

  // The match last staged or saved; run reads it, and tests that need more than one club row or
  // another team type fill it themselves.
  StoredMatch match;
};

// A player with four matches behind him whose narratives come from other
// matches than the one added here, so that removing it again needs no
// rebuild and must give back every field exactly.
FieldList seasonedPlayer() {
  // The rates must agree with the totals, since taking a row out works them out afresh: 90 runs
  // over 3 completed innings is 30, 50 runs over 2 wickets is 25, 64 balls over 2 wickets is 32,
  // and 50 runs in 64 balls is 4.69 a six-ball over. A seed that disagreed would not come back
  // unchanged. The best score of 70, the four wickets, the 2020 debut and the September appearance
  // all outdo the row added in June.
  return {{"PLAYED", num(4)},
          {"INNINGS", num(4)},
          {"NOTOUTS", num(1)},
          {"COMPINNS", num(3)},
          {"BATRUNS", num(90)},
          {"BATAVE", num(30)},
          {"BATCAUGHT", num(2)},
          {"BATBOWLED", num(1)},
          {"BALLSFACED", num(110)},
          {"MATCHESBLD", num(3)},
          {"OVERS", num(10.4)},
          {"BALLS", num(64)},
          {"BOWLRUNS", num(50)},
          {"BOWLWKTS", num(2)},
          {"BOWLAVE", num(25)},
          {"RUNSOVER", num(4.69)},
          {"STRIKERATE", num(32)},
          {"WIDES", num(1)},
          {"LASTPLAYED", day(2023, 9, 1)},
          {"DEBUT", day(2020, 5, 2)},
          {"LASTDUCK", day(2021, 7, 3)},
          {"BESTSCORE", num(70)},
          {"BESTBATDT", day(2021, 6, 5)},
          {"BSDETAILS", text("seventy")},
          {"BESTBWKTS", num(4)},
          {"BESTBRUNS", num(30)},
          {"BESTBOWL", text("four")},
          {"DEBUTDATA", text("debut")}};
}

// HOWOUT must stay the third entry, because the test of an unknown dismissal replaces row[2]. The
// figures stay under the seasoned player's bests of 70 runs and 4 wickets, yet are a fifty and a
// best for a player with no history, so the same row serves both kinds of test.
const FieldList kCaught55 = {
    {"CODE", num(1)},    {"BATORDER", num(3)},    {"HOWOUT", text("Caught")},
    {"SCORE", num(55)},  {"BALLSFACED", num(60)}, {"FOURS", num(6)},
    {"SIXES", num(1)},   {"BOWLORDER", num(2)},   {"OVERS", num(5.4)},
    {"RUNS", num(22)},   {"WICKETS", num(3)},     {"WIDES", num(2)},
    {"NOBALLS", num(1)}, {"CAUGHT", num(2)},      {"BOWLED", num(1)}};

// Compares the whole register row as well as chosen fields, so a total that is added but not taken
// out again shows up even if it is missing from the list below.
TEST_F(Accumulate, AddingARowThenTakingItOutGivesBackEveryField) {
  StoreData::setPlayer(1, seasonedPlayer());
  const std::vector<std::string> before = StoreData::wholePlayer(1);
  const std::uint32_t fixture = stageRow(kCaught55);

  run(+1, fixture);
  // Overs add up in balls, not as decimals: 10.4 and 5.4 are 64 and 34 balls, together 98, which
  // is 16.2. BALLS also takes the 2 wides and the no-ball, so it goes from 64 to 101. The two
  // rates use different counts: RUNSOVER is 72 runs in 98 balls, 4.41 an over, while STRIKERATE is
  // 101 balls over 5 wickets, 20.2. BATAVE is 145 over 4 completed innings, 36.25.
  const std::vector<std::pair<std::string, std::string>> expected{
      {"PLAYED", "5"},        {"INNINGS", "5"},    {"NOTOUTS", "1"},
      {"COMPINNS", "4"},      {"BATRUNS", "145"},  {"FIFTIES", "1"},
      {"BATAVE", "36.25"},    {"BATCAUGHT", "3"},  {"BALLSFACED", "170"},
      {"FOURS", "6"},         {"SIXES", "1"},      {"MATCHESBLD", "4"},
      {"OVERS", "16.2"},      {"BALLS", "101"},    {"BOWLRUNS", "72"},
      {"BOWLWKTS", "5"},      {"BOWLAVE", "14.4"}, {"RUNSOVER", "4.41"},
      {"STRIKERATE", "20.2"}, {"WIDES", "3"},      {"NOBALLS", "1"},
      {"BOWLCAUGHT", "2"},    {"BOWLBOWLED", "1"}, {"FIVEWKTS", "0"},
      {"BESTSCORE", "70"},    {"BESTBWKTS", "4"},  {"LASTPLAYED", "20230901"}};
  for (const auto& [field, value] : expected) {
    EXPECT_EQ(StoreData::player(1, field), value) << field;
  }

  // Uses the same staged row and fixture as the adding, so each amount taken out equals the one
  // put in. The restored rates also show that they are worked out from the reduced totals, for
  // example 90 over 3 is 30 again.
  run(-1, fixture);
  EXPECT_EQ(StoreData::wholePlayer(1), before);
  EXPECT_TRUE(data.storeUi.boxes.empty());
}

TEST_F(Accumulate, ASignOtherThanPlusOrMinusOneIsRefusedWithNothingChanged) {
  StoreData::setPlayer(1, seasonedPlayer());
  const std::vector<std::string> before = StoreData::wholePlayer(1);
  const std::uint32_t fixture = stageRow(kCaught55);
  // Zero would count nothing and 2 would count the row twice, so the sign is checked before any
  // field is touched. The calls run one after another on the same register, and each must leave
  // its own message box and beep, hence the counts of 3 below.
  for (int sign : {0, 2, -2}) run(sign, fixture);
  EXPECT_EQ(StoreData::wholePlayer(1), before);
  ASSERT_EQ(data.storeUi.boxes.size(), 3u);
  EXPECT_EQ(data.storeUi.boxes[0].message,
            "CODING ERROR:  Signed Variable nSign incorrectly set in Cumulate()");
  EXPECT_EQ(data.storeUi.errorBeeps, 3);
}

// The innings, runs and balls faced are added before the dismissal is found to be unknown; what
// depends on the dismissal is then left alone. So 55 runs make no fifty, and BATAVE stays at 30
// with 3 completed innings although BATRUNS has risen to 145.
TEST_F(Accumulate, AnUnknownHowOutCountsTheInningsAndRunsOnlyAndIsReported) {
  StoreData::setPlayer(1, seasonedPlayer());
  FieldList row = kCaught55;
  // Index 2 is the HOWOUT entry of kCaught55; the misspelling matches no known way of being out.
  row[2] = {"HOWOUT", text("Caugt")};
  run(+1, stageRow(row));
  EXPECT_EQ(StoreData::player(1, "INNINGS"), "5");
  EXPECT_EQ(StoreData::player(1, "BATRUNS"), "145");
  EXPECT_EQ(StoreData::player(1, "BALLSFACED"), "170");
  EXPECT_EQ(StoreData::player(1, "NOTOUTS"), "1");
  EXPECT_EQ(StoreData::player(1, "COMPINNS"), "3");
  EXPECT_EQ(StoreData::player(1, "BATCAUGHT"), "2");
  EXPECT_EQ(StoreData::player(1, "FIFTIES"), "0");
  EXPECT_EQ(StoreData::player(1, "FOURS"), "0");
  EXPECT_EQ(StoreData::player(1, "BATAVE"), "30");
  // The bowling still counts.
  EXPECT_EQ(StoreData::player(1, "BOWLWKTS"), "5");
  ASSERT_EQ(data.storeUi.boxes.size(), 1u);
  EXPECT_EQ(data.storeUi.boxes[0].message, "DATA ERROR:  Howout not identified!");
  EXPECT_EQ(data.storeUi.boxes[0].options, std::vector<std::string>{"Panic"});
  EXPECT_EQ(data.storeUi.errorBeeps, 1);
}

// 999 stands for an average that has no divisor: one not-out innings gives no completed innings,
// and 20 runs without a wicket give no bowling average. The strike rate uses 0 for the same case
// instead. The runs an over need no wicket, so 20 runs in 4 overs still give 5, and 4 overs give
// 24 balls.
TEST_F(Accumulate, NeverOutAveragesNineNineNineAndNoWicketMeansNoStrikeRate) {
  run(+1, stageRow({{"CODE", num(1)},
                    {"HOWOUT", text("Not Out")},
                    {"SCORE", num(23)},
                    {"BOWLORDER", num(1)},
                    {"OVERS", num(4)},
                    {"RUNS", num(20)}}));
  EXPECT_EQ(StoreData::player(1, "BATAVE"), "999");
  EXPECT_EQ(StoreData::player(1, "NOTOUTS"), "1");
  EXPECT_EQ(StoreData::player(1, "BOWLAVE"), "999");
  EXPECT_EQ(StoreData::player(1, "STRIKERATE"), "0");
  EXPECT_EQ(StoreData::player(1, "RUNSOVER"), "5");
  EXPECT_EQ(StoreData::player(1, "BALLS"), "24");
}

// Unlike a player's not-out, the byes innings raises both NOTOUTS and COMPINNS, so BATAVE becomes
// the byes per match: 7 over 1 is 7, then 7 and 3 over 2 is 5. The row has no HOWOUT and must
// still be counted. Debut and best-score texts stay empty, as there is no player to tell of.
TEST_F(Accumulate, TheByesRowCountsOneCompletedNotOutInningsAMatchInItsReservedRow) {
  run(+1,
      stageRow(
          {{"CODE", num(-1)}, {"NAME", text("Byes")}, {"BATORDER", num(96)}, {"SCORE", num(7)}}));
  // Closes the work tables of the first match before the second is staged further down; the
  // register keeps its totals, which the second run adds to.
  data.closeWorkTables();
  EXPECT_EQ(StoreData::player(-1, "INNINGS"), "1");
  EXPECT_EQ(StoreData::player(-1, "NOTOUTS"), "1");
  EXPECT_EQ(StoreData::player(-1, "COMPINNS"), "1");
  EXPECT_EQ(StoreData::player(-1, "BATRUNS"), "7");
  EXPECT_EQ(StoreData::player(-1, "BATAVE"), "7");
  EXPECT_EQ(StoreData::player(-1, "BSDETAILS"), "");
  EXPECT_EQ(StoreData::player(-1, "DEBUTDATA"), "");

  run(+1, stageRow(
              {{"CODE", num(-1)}, {"NAME", text("Byes")}, {"BATORDER", num(96)}, {"SCORE", num(3)}},
              Date::fromYmd(2023, 6, 17)));
  EXPECT_EQ(StoreData::player(-1, "COMPINNS"), "2");
  EXPECT_EQ(StoreData::player(-1, "BATAVE"), "5");
  EXPECT_EQ(StoreData::player(-1, "DEBUT"), "");
}

// One way of being out with the register fields it should leave. The list holds just the fields
// that tell this case apart; a field not listed is not checked.
struct DismissalCase {
  const char* howOut;
  int score;
  std::vector<std::pair<const char*, const char*>> expected;
};

class DismissalCounters : public Accumulate, public ::testing::WithParamInterface<DismissalCase> {};

// Player 1 starts without totals, so the values expected after one row are that row's own
// contribution. The dismissal and field are added to the failure text because the cases share this
// body.
TEST_P(DismissalCounters, CountTheWayTheInningsEnded) {
  const DismissalCase& c = GetParam();
  run(+1, stageRow({{"CODE", num(1)}, {"HOWOUT", text(c.howOut)}, {"SCORE", num(c.score)}}));
  for (const auto& [field, value] : c.expected) {
    EXPECT_EQ(StoreData::player(1, field), value) << c.howOut << " " << field;
  }
}

// The cases also fix the limits. A score of 50 is already a fifty, and 104 counts as a hundred and
// not as a fifty too. Timed Out and Retired Out share BATOTHER, and Timed Out is an innings even
// with no ball faced. Retired (not out) completes no innings, so its average is 999. Did Not Bat
// and Absent count no innings, yet Did Not Bat still counts as an appearance.
INSTANTIATE_TEST_SUITE_P(
    WaysOut, DismissalCounters,
    ::testing::Values(
        DismissalCase{"Bowled", 4, {{"BATBOWLED", "1"}, {"COMPINNS", "1"}, {"BATAVE", "4"}}},
        DismissalCase{"L.B.W.", 4, {{"BATLBW", "1"}, {"COMPINNS", "1"}}},
        DismissalCase{"Run Out", 4, {{"RUNOUT", "1"}, {"COMPINNS", "1"}}},
        DismissalCase{"Stumped", 4, {{"BATSTUMPED", "1"}, {"COMPINNS", "1"}}},
        DismissalCase{"Hit Wicket", 4, {{"BATHITWKT", "1"}, {"COMPINNS", "1"}}},
        DismissalCase{"Timed Out", 0, {{"BATOTHER", "1"}, {"INNINGS", "1"}}},
        DismissalCase{"Retired Out", 4, {{"BATOTHER", "1"}, {"COMPINNS", "1"}}},
        DismissalCase{"Retired (not out)",
                      4,
                      {{"NOTOUTS", "1"}, {"COMPINNS", "0"}, {"BATAVE", "999"}, {"BESTNO", "T"}}},
        DismissalCase{"Not Out", 104, {{"HUNDREDS", "1"}, {"FIFTIES", "0"}, {"BESTNO", "T"}}},
        DismissalCase{"Caught", 50, {{"FIFTIES", "1"}, {"BATCAUGHT", "1"}, {"BESTNO", "F"}}},
        DismissalCase{"Did Not Bat",
                      0,
                      {{"DIDNOTBAT", "1"}, {"INNINGS", "0"}, {"BSDETAILS", ""}, {"PLAYED", "1"}}},
        DismissalCase{"Absent", 0, {{"DIDNOTBAT", "1"}, {"INNINGS", "0"}, {"BESTSCORE", "0"}}}));

// A spell and the format it was bowled in. ballsOver is what turns the decimal of overs into
// balls; balls and totalOvers are the BALLS and OVERS texts expected in the register afterwards.
struct BallsCase {
  const char* name;
  char period;
  int ballsOver;
  double overs;
  int hundredBalls;
  int wides;
  const char* balls;
  const char* totalOvers;
};

class BallsBowled : public Accumulate, public ::testing::WithParamInterface<BallsCase> {};

// A typed hundred-ball spell keeps its balls in HUNDBALLS and, for show, the
// same balls in 5-ball overs; an imported one has HUNDBALLS alone. Either
// way each ball counts once.
TEST_P(BallsBowled, CountEachBallOnceWithWidesAndNoBalls) {
  // The team type must be in the match before it is staged, and stageRow has no argument for it,
  // so this test stages the match itself and then uses run as the others do.
  const BallsCase& c = GetParam();
  TeamTypeRow format;
  format.name = "Format";
  format.period = c.period;
  format.ballsOver = c.ballsOver;
  const int teamType = StoreData::addTeamType(format);
  match = StoreData::match(kMatchDate);
  match.teamType = teamType;
  // Did Not Bat keeps the batting side out of the way, while a BOWLORDER marks the player as
  // having bowled.
  match.club = {{{"CODE", num(1)},
                 {"HOWOUT", text("Did Not Bat")},
                 {"BOWLORDER", num(1)},
                 {"OVERS", num(c.overs)},
                 {"HUNDBALLS", num(c.hundredBalls)},
                 {"RUNS", num(20)},
                 {"WIDES", num(c.wides)}}};
  data.stage(match);
  run(+1, StoreData::addFixtureFromMatch());
  EXPECT_EQ(StoreData::player(1, "BALLS"), c.balls) << c.name;
  EXPECT_EQ(StoreData::player(1, "HUNDBALLS"), std::to_string(c.hundredBalls)) << c.name;
  EXPECT_EQ(StoreData::player(1, "OVERS"), c.totalOvers) << c.name;
}

// In five-ball overs 3.2 is 17 balls, the same 17 as in HUNDBALLS; adding both would give 34. Two
// wides make it 19 but leave OVERS at 3.2. With eight-ball overs 3.5 is 24 and 5, and one wide
// makes 30; with six-ball overs it is 18 and 5, so 23. The imported spell has no overs to convert,
// and its 17 comes from HUNDBALLS alone.
INSTANTIATE_TEST_SUITE_P(
    Formats, BallsBowled,
    ::testing::Values(BallsCase{"typed hundred", 'B', 5, 3.2, 17, 0, "17", "3.2"},
                      BallsCase{"imported hundred", 'B', 5, 0, 17, 0, "17", "0"},
                      BallsCase{"hundred with wides", 'B', 5, 3.2, 17, 2, "19", "3.2"},
                      BallsCase{"eight-ball overs", 'O', 8, 3.5, 0, 1, "30", "3.5"},
                      BallsCase{"six-ball overs", 'O', 6, 3.5, 0, 0, "23", "3.5"}));

// One bowling spell, the rate field it should round and the text expected there; the other rates
// of the same spell are not checked.
struct RoundingCase {
  double overs;
  int runs;
  int wickets;
  int score;
  const char* field;
  const char* rounded;
};

class Rounding : public Accumulate, public ::testing::WithParamInterface<RoundingCase> {};

// Halves round away from zero: 5.625 is 5.63, 8.25 is 8.3, 2.125 is 2.13.
TEST_P(Rounding, TakesHalvesAwayFromZero) {
  const RoundingCase& c = GetParam();
  run(+1, stageRow({{"CODE", num(1)},
                    {"HOWOUT", text("Bowled")},
                    {"SCORE", num(c.score)},
                    {"BOWLORDER", num(1)},
                    {"OVERS", num(c.overs)},
                    {"RUNS", num(c.runs)},
                    {"WICKETS", num(c.wickets)}}));
  EXPECT_EQ(StoreData::player(1, c.field), c.rounded);
}

// Each quotient is a half that binary holds exactly, so the result depends on the rounding rule
// and not on how the double is stored: 45 runs over 8 wickets is 5.625, 5.3 overs is 33 balls and
// over 4 wickets 8.25, and 17 runs in 8 overs is 2.125. Rounding halves to even would give 5.62,
// 8.2 and 2.12.
INSTANTIATE_TEST_SUITE_P(Halves, Rounding,
                         ::testing::Values(RoundingCase{5.3, 45, 8, 0, "BOWLAVE", "5.63"},
                                           RoundingCase{5.3, 20, 4, 0, "STRIKERATE", "8.3"},
                                           RoundingCase{8, 17, 1, 0, "RUNSOVER", "2.13"}));

// The routine rounds its rates itself; it must give what roundHalfAway
// gives: halves exact in binary, decimal halves a double only comes near,
// values either side of a half, negatives, zeros, the very large and the
// not finite.
TEST(RoundedHalfAway, GivesWhatRoundHalfAwayGives) {
  // Values such as 1.005, 2.675 and 14.305 have no exact double, so a plain multiply, round and
  // divide can land on the wrong side of the half. Those near 9e13 and 9e15 lie where a double has
  // few or no binary places left for a fraction, and scaling 9e15 leaves the range of exact whole
  // numbers.
  const std::vector<double> values{0,
                                   -0.0,
                                   5.625,
                                   8.25,
                                   2.125,
                                   14.305,
                                   1.005,
                                   2.675,
                                   0.045,
                                   1.0 / 3,
                                   2.0 / 3,
                                   0.004999,
                                   0.005,
                                   -0.004,
                                   -0.005,
                                   -2.675,
                                   -14.305,
                                   999,
                                   1234.5678,
                                   4.4999999,
                                   4.50000001,
                                   9e13 + 0.125,
                                   8.9e15,
                                   9.1e15,
                                   -9.1e15,
                                   1e300,
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN()};
  for (const int decimals : {0, 1, 2, 3}) {
    for (const double value : values) {
      SCOPED_TRACE(std::to_string(value) + " to " + std::to_string(decimals));
      const double expected = xbase::roundHalfAway(value, decimals);
      const double actual = store::accumulate_internal::roundedHalfAway(value, decimals);
      // NaN compares unequal even to itself, so an equality check would fail on a correct result;
      // it needs a check of its own.
      if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual));
      } else {
        EXPECT_EQ(actual, expected);
        // Zero and minus zero compare equal, so the line above cannot tell them apart. The sign is
        // checked separately for inputs such as -0.0 and -0.004, where the rounded value may be a
        // zero.
        EXPECT_EQ(std::signbit(actual), std::signbit(expected));
      }
    }
  }
  // Halves of the last place as near as a double comes, small and large.
  for (std::int64_t units = 0; units < 1'000'000'000'000; units = units * 3 + 7) {
    for (const int decimals : {1, 2}) {
      // The scale puts the half just past the last kept place. The units run 0, 7, 28, 91 and so
      // on; 7 gives 7.5 / 10 = 0.75 for one decimal and 7.5 / 100 = 0.075 for two. Growing
      // threefold covers sizes up to a million million in a few dozen rounds.
      const double scale = decimals == 1 ? 10 : 100;
      for (const double value : {(static_cast<double>(units) + 0.5) / scale,
                                 -(static_cast<double>(units) + 0.5) / scale}) {
        // ASSERT rather than EXPECT ends the test at the first difference, so a wrong rule gives
        // one message instead of a flood. The grid of quotients below relies on this still more,
        // with some 800,000 comparisons.
        ASSERT_EQ(store::accumulate_internal::roundedHalfAway(value, decimals),
                  xbase::roundHalfAway(value, decimals))
            << units << " to " << decimals;
      }
    }
  }
  // Quotients of the kind the rates are: runs over wickets, balls and
  // overs.
  for (int runs = 0; runs <= 1000; ++runs) {
    // Starts at 1 because it is the divisor.
    for (int by = 1; by <= 400; ++by) {
      const double value = static_cast<double>(runs) / by;
      for (const int decimals : {1, 2}) {
        ASSERT_EQ(store::accumulate_internal::roundedHalfAway(value, decimals),
                  xbase::roundHalfAway(value, decimals))
            << runs << " / " << by << " to " << decimals;
      }
    }
  }
}

// Both rows belong to one player in one match, with INNINGS 1 and 3. The second adds an innings
// but neither an appearance nor a captaincy, so PLAYED and CAPTAINED stay at 1 while INNINGS
// reaches 2. It goes through saveMatch because run would count the first row only.
TEST_F(Accumulate, ASecondPairRowCountsNoAppearanceAndMarksTheDebutAsFirstInningsOnly) {
  match = StoreData::match(kMatchDate);
  match.details.push_back({"TOTAL3RD", num(120)});
  match.club = {{{"CODE", num(1)},
                 {"INNINGS", num(1)},
                 {"CAPTAIN", text("*")},
                 {"HOWOUT", text("Bowled")},
                 {"SCORE", num(12)},
                 {"BATORDER", num(4)}},
                {{"CODE", num(1)},
                 {"INNINGS", num(3)},
                 {"CAPTAIN", text("*")},
                 {"HOWOUT", text("Not Out")},
                 {"SCORE", num(30)},
                 {"BATORDER", num(4)}}};
  data.saveMatch(match);
  EXPECT_EQ(StoreData::player(1, "PLAYED"), "1");
  EXPECT_EQ(StoreData::player(1, "CAPTAINED"), "1");
  EXPECT_EQ(StoreData::player(1, "INNINGS"), "2");
  const std::string debut = StoreData::player(1, "DEBUTDATA");
  // rfind with position 0 can match only at the start, so a result of 0 means the text begins this
  // way; otherwise it gives npos. The start describes the first row, out for 12, and not the 30 of
  // the later one.
  EXPECT_EQ(debut.rfind("On Saturday, 10th June 2023 playing for Saturday League team against "
                        "Little Snoring at Home Ground.  Batted at 4 and was out Bowled for 12 "
                        "runs.  Did Not Bowl.",
                        0),
            0u)
      << debut;
  EXPECT_TRUE(debut.ends_with("Did Not Bowl.  (1st Innings data only)")) << debut;
  // The later not-out of the second innings is the best score.
  EXPECT_EQ(StoreData::player(1, "BESTSCORE"), "30");
  EXPECT_EQ(StoreData::player(1, "BESTNO"), "T");
}

TEST_F(Accumulate, AddingWritesTheNarrativesOfTheMatchInWork) {
  // The date of birth has to be in the register before the match is saved, as the ages are worked
  // out on adding. Without one the text leaves the age part out, as the removal tests for players
  // with no DOB show.
  StoreData::setPlayer(1, {{"DOB", day(1990, 3, 1)}});
  match = StoreData::match(kMatchDate);
  match.club = {kCaught55};
  data.saveMatch(match);
  EXPECT_EQ(StoreData::player(1, "BSDETAILS"),
            "On 10-Jun-2023 aged 33 yrs 101 days playing for Saturday League team.  Batted at 3 "
            "and was out Caught for 55 runs against Little Snoring at Home Ground.");
  EXPECT_EQ(StoreData::player(1, "BESTBOWL"),
            "On 10-Jun-2023 aged 33 yrs 101 days playing for Saturday League team.  Bowled 5.4 "
            "overs for 22 runs taking 3 wickets against Little Snoring at Home Ground.");
  EXPECT_EQ(StoreData::player(1, "DEBUT"), "20230610");
  EXPECT_EQ(StoreData::player(1, "LASTPLAYED"), "20230610");
  // The age is stored in days, here 12154, while the narratives give years and days. With a single
  // match the debut and the last appearance fall on the same day, so both ages agree.
  EXPECT_EQ(StoreData::player(1, "DEBUTAGE"),
            std::to_string(Date::fromYmd(2023, 6, 10).daysSince(Date::fromYmd(1990, 3, 1))));
  EXPECT_EQ(StoreData::player(1, "LASTPLDAGE"), StoreData::player(1, "DEBUTAGE"));
  EXPECT_EQ(StoreData::player(1, "BESTBATDT"), "20230610");
  EXPECT_EQ(StoreData::player(1, "BESTBOWLDT"), "20230610");
}

// One spell in a run of matches, with the best figures expected once it and the spells before it
// have been added.
struct Spell {
  int wickets;
  int runs;
  const char* bestAfter;  // "wickets/runs date"
};

// 0 for 25 is the best until a wicket or fewer runs for none; an equal
// spell keeps the first date; fewer runs for as many wickets replace it.
TEST_F(Accumulate, BestBowlingTakesMoreWicketsOrFewerRunsForAsMany) {
  // The dates tell which spell is held: matches are a week apart from 1 May, so the third is on 15
  // May and the fifth on 29 May. The repeated 3 for 20 keeps 15 May, 3 for 18 moves the date to 29
  // May, and 2 for 5 changes nothing because wickets come before runs.
  const std::vector<Spell> spells{{0, 25, "0/25 20230501"}, {0, 30, "0/25 20230501"},
                                  {3, 20, "3/20 20230515"}, {3, 20, "3/20 20230515"},
                                  {3, 18, "3/18 20230529"}, {2, 5, "3/18 20230529"},
                                  {4, 40, "4/40 20230612"}};
  Date date = Date::fromYmd(2023, 5, 1);
  for (const Spell& spell : spells) {
    match = StoreData::match(date);
    match.club = {{{"CODE", num(1)},
                   {"HOWOUT", text("Did Not Bat")},
                   {"BOWLORDER", num(1)},
                   {"OVERS", num(6)},
                   {"RUNS", num(spell.runs)},
                   {"WICKETS", num(spell.wickets)}}};
    data.saveMatch(match);
    EXPECT_EQ(StoreData::player(1, "BESTBWKTS") + "/" + StoreData::player(1, "BESTBRUNS") + " " +
                  StoreData::player(1, "BESTBOWLDT"),
              spell.bestAfter);
    date = date.plusDays(7);
  }
}

// Batting ties go the other way from bowling ties: the newer innings replaces the older. Being not
// out gives the earlier 40 no preference, so BESTNO turns to F along with the date.
TEST_F(Accumulate, AnEqualScoreAddedLaterBecomesTheBest) {
  match = StoreData::match(Date::fromYmd(2023, 5, 1));
  match.club = {{{"CODE", num(1)}, {"HOWOUT", text("Not Out")}, {"SCORE", num(40)}}};
  data.saveMatch(match);
  match = StoreData::match(Date::fromYmd(2023, 5, 8));
  match.club = {{{"CODE", num(1)}, {"HOWOUT", text("Bowled")}, {"SCORE", num(40)}}};
  data.saveMatch(match);
  EXPECT_EQ(StoreData::player(1, "BESTBATDT"), "20230508");
  EXPECT_EQ(StoreData::player(1, "BESTNO"), "F");
}

// ---- Removal ----

class Removal : public Accumulate {
 protected:
  // Builds a match without saving it, so that a test can hand the same match to saveMatch and
  // later to removeMatch. The details are assigned as a whole and replace those that
  // StoreData::match set.
  StoredMatch game(Date date, const FieldList& row, std::string_view venue = "Home Ground") {
    StoredMatch m = StoreData::match(date);
    m.details = {{"VENUE", text(venue)}, {"HORA", text("H")}};
    m.club = {row};
    return m;
  }
};

// With no other match to rebuild from, the narratives go to their placeholders and the dates to
// empty. The averages differ when nothing is left: BATAVE is 0 with no innings, while BOWLAVE is
// 999 with no wicket.
TEST_F(Removal, RemovingTheOnlyMatchLeavesThePlaceholdersAndTheAges) {
  StoreData::setPlayer(1, {{"DOB", day(1990, 3, 1)}});
  const StoredMatch only = game(kMatchDate, kCaught55);
  const std::uint32_t fixture = data.saveMatch(only);
  // Read before the removal, since the test expects both age fields to keep this value although
  // the dates they were worked out from are cleared.
  const std::string debutAge = StoreData::player(1, "DEBUTAGE");
  data.removeMatch(only, fixture);
  const std::vector<std::pair<std::string, std::string>> expected{
      {"PLAYED", "0"},        {"LASTPLAYED", ""},
      {"DEBUT", ""},          {"DEBUTDATA", "<not yet played>"},
      {"BESTSCORE", "0"},     {"BESTNO", "F"},
      {"BESTBATDT", ""},      {"BSDETAILS", "<not batted>"},
      {"BESTBWKTS", "0"},     {"BESTBRUNS", "0"},
      {"BESTBOWLDT", ""},     {"BESTBOWL", "<not bowled>"},
      {"DEBUTAGE", debutAge}, {"LASTPLDAGE", debutAge},
      {"BOWLAVE", "999"},     {"INNINGS", "0"},
      {"BATAVE", "0"},        {"OVERS", "0"},
      {"BALLS", "0"},         {"RUNSOVER", "0"},
      {"STRIKERATE", "0"}};
  for (const auto& [field, value] : expected) {
    EXPECT_EQ(StoreData::player(1, field), value) << field;
  }
}

// Matches before and after: adding and removing a match that holds the
// best score, the best bowling and the last appearance rebuilds the same
// narratives from the others as their adding wrote.
TEST_F(Removal, AddingAndRemovingAMatchGivesBackEveryFieldOfTheRegister) {
  StoreData::setPlayer(1, {{"DOB", day(1990, 3, 1)}});
  data.saveMatch(game(Date::fromYmd(2023, 5, 1), {{"CODE", num(1)},
                                                  {"HOWOUT", text("Not Out")},
                                                  {"SCORE", num(40)},
                                                  {"BOWLORDER", num(1)},
                                                  {"OVERS", num(6)},
                                                  {"RUNS", num(30)},
                                                  {"WICKETS", num(2)},
                                                  {"CAPTAIN", text("*")}}));
  data.saveMatch(game(Date::fromYmd(2023, 5, 8),
                      {{"CODE", num(1)},
                       {"HOWOUT", text("Bowled")},
                       {"SCORE", num(12)},
                       {"BOWLORDER", num(2)},
                       {"OVERS", num(7.3)},
                       {"RUNS", num(25)},
                       {"WICKETS", num(2)},
                       {"WKEEPER", text("+")},
                       {"CATCHES", num(1)}},
                      "Away Park"));
  // Taken after two matches, so the rebuild has a choice to make: the best score is the 40 of 1
  // May, while the best bowling is the 2 for 25 of 8 May, ahead of 2 for 30. The captain, keeper
  // and catch entries bring more counters into the comparison.
  const std::vector<std::string> before = StoreData::wholePlayer(1);

  const StoredMatch best = game(Date::fromYmd(2023, 5, 15), kCaught55, "Far Field");
  const std::uint32_t fixture = data.saveMatch(best);
  EXPECT_EQ(StoreData::player(1, "BESTSCORE"), "55");
  EXPECT_EQ(StoreData::player(1, "BESTBWKTS"), "3");
  data.removeMatch(best, fixture);
  const std::vector<std::string> after = StoreData::wholePlayer(1);
  // The duck records are the save's, not the routine's: only they may differ.
  for (std::size_t i = 0; i < before.size(); ++i) {
    // Each text of the snapshot begins with its field name, so a prefix picks the field out; DUCKS
    // and the others are skipped by name and not by position.
    if (before[i].starts_with("NODUCK") || before[i].starts_with("BESTDUCK") ||
        before[i].starts_with("DUCKS") || before[i].starts_with("LASTDUCK")) {
      continue;
    }
    EXPECT_EQ(after[i], before[i]);
  }
}

TEST_F(Removal, TheBestScoreFallsBackToTheLastOfTheOtherBestsInMatchOrder) {
  data.saveMatch(game(
      Date::fromYmd(2023, 5, 1),
      {{"CODE", num(1)}, {"HOWOUT", text("Not Out")}, {"SCORE", num(40)}, {"BATORDER", num(5)}}));
  const StoredMatch highest = game(
      Date::fromYmd(2023, 5, 8),
      {{"CODE", num(1)}, {"HOWOUT", text("Bowled")}, {"SCORE", num(62)}, {"BATORDER", num(2)}});
  const std::uint32_t highestFixture = data.saveMatch(highest);
  const StoredMatch later =
      game(Date::fromYmd(2023, 5, 15),
           {{"CODE", num(1)}, {"HOWOUT", text("L.B.W.")}, {"SCORE", num(40)}, {"BATORDER", num(3)}},
           "Far Field");
  const std::uint32_t laterFixture = data.saveMatch(later);

  // Two scores of 40 remain, on 1 and 15 May. The rebuild must choose the later, as adding the
  // matches in order would have done, so the date, the dismissal and the venue all come from the
  // match at Far Field.
  data.removeMatch(highest, highestFixture);
  EXPECT_EQ(StoreData::player(1, "BESTSCORE"), "40");
  EXPECT_EQ(StoreData::player(1, "BESTBATDT"), "20230515");
  EXPECT_EQ(StoreData::player(1, "BESTNO"), "F");
  EXPECT_EQ(StoreData::player(1, "BSDETAILS"),
            "On 15-May-2023 playing for Saturday League team.  Batted at 3 and was out L.B.W. for "
            "40 runs against Little Snoring at Far Field.");
  EXPECT_EQ(StoreData::player(1, "LASTPLAYED"), "20230515");

  // Now the 40 of 1 May is the only innings left, so the not-out mark comes back, and the last
  // appearance moves back with it.
  data.removeMatch(later, laterFixture);
  EXPECT_EQ(StoreData::player(1, "BESTBATDT"), "20230501");
  EXPECT_EQ(StoreData::player(1, "BESTNO"), "T");
  EXPECT_EQ(StoreData::player(1, "LASTPLAYED"), "20230501");
  EXPECT_EQ(StoreData::player(1, "BSDETAILS"),
            "On 01-May-2023 playing for Saturday League team.  Batted at 5 and was Not Out for 40 "
            "runs against Little Snoring at Home Ground.");
  EXPECT_EQ(StoreData::player(1, "PLAYED"), "1");
}

// The three matches separate the narratives: the first holds the debut, the third the best
// bowling, and the second must take over both in turn. Removing one match should rebuild what it
// held and leave the rest.
TEST_F(Removal, TheBestBowlingAndTheDebutAreRebuiltFromTheirOwnMatches) {
  StoreData::setPlayer(1, {{"DOB", day(2000, 1, 1)}});
  const StoredMatch first = game(Date::fromYmd(2023, 5, 1), {{"CODE", num(1)},
                                                             {"HOWOUT", text("Did Not Bat")},
                                                             {"BOWLORDER", num(1)},
                                                             {"OVERS", num(8)},
                                                             {"RUNS", num(20)},
                                                             {"WICKETS", num(3)}});
  const std::uint32_t firstFixture = data.saveMatch(first);
  data.saveMatch(game(Date::fromYmd(2023, 5, 8),
                      {{"CODE", num(1)},
                       {"HOWOUT", text("Caught")},
                       {"SCORE", num(9)},
                       {"BATORDER", num(7)},
                       {"BOWLORDER", num(3)},
                       {"OVERS", num(4)},
                       {"RUNS", num(30)},
                       {"WICKETS", num(4)}},
                      "Away Park"));
  const StoredMatch best = game(Date::fromYmd(2023, 5, 15), {{"CODE", num(1)},
                                                             {"HOWOUT", text("Did Not Bat")},
                                                             {"BOWLORDER", num(1)},
                                                             {"OVERS", num(9)},
                                                             {"RUNS", num(25)},
                                                             {"WICKETS", num(4)}});
  const std::uint32_t bestFixture = data.saveMatch(best);
  EXPECT_EQ(StoreData::player(1, "BESTBRUNS"), "25");

  // Leaves 3 for 20 and 4 for 30. More wickets win over fewer runs, so the spell of 8 May becomes
  // the best.
  data.removeMatch(best, bestFixture);
  EXPECT_EQ(StoreData::player(1, "BESTBWKTS"), "4");
  EXPECT_EQ(StoreData::player(1, "BESTBRUNS"), "30");
  EXPECT_EQ(StoreData::player(1, "BESTBOWLDT"), "20230508");
  EXPECT_EQ(StoreData::player(1, "BESTBOWL"),
            "On 08-May-2023 aged 23 yrs 127 days playing for Saturday League team.  Bowled 4 "
            "overs for 30 runs taking 4 wickets against Little Snoring at Away Park.");

  // The second match is now the only one, so the debut moves to 8 May and its age is worked out
  // again from the date of birth: 23 years and 127 days, or 8528 days. The bowling average is that
  // one spell, 30 over 4, or 7.5.
  data.removeMatch(first, firstFixture);
  EXPECT_EQ(StoreData::player(1, "DEBUT"), "20230508");
  EXPECT_EQ(StoreData::player(1, "DEBUTAGE"),
            std::to_string(Date::fromYmd(2023, 5, 8).daysSince(Date::fromYmd(2000, 1, 1))));
  EXPECT_EQ(StoreData::player(1, "DEBUTDATA"),
            "On Monday, 8th May 2023 aged 23 yrs 127 days playing for Saturday League team "
            "against Little Snoring at Away Park.  Batted at 7 and was out Caught for 9 runs.  "
            "Bowled 4 overs for 30 runs taking 4 wickets.");
  EXPECT_EQ(StoreData::player(1, "BESTSCORE"), "9");
  EXPECT_EQ(StoreData::player(1, "MATCHESBLD"), "1");
  EXPECT_EQ(StoreData::player(1, "BOWLAVE"), "7.5");
}

// The match left behind counts as an appearance but holds neither an innings nor a spell. The
// search for a new best therefore finds nothing and falls back to the placeholders, while the
// debut still moves to that match on 8 May.
TEST_F(Removal, ALastInningsWithoutBattingOrBowlingEmptiesThoseNarratives) {
  const StoredMatch batted = game(Date::fromYmd(2023, 5, 1), {{"CODE", num(1)},
                                                              {"HOWOUT", text("Bowled")},
                                                              {"SCORE", num(8)},
                                                              {"BOWLORDER", num(1)},
                                                              {"OVERS", num(3)},
                                                              {"RUNS", num(15)}});
  const std::uint32_t fixture = data.saveMatch(batted);
  data.saveMatch(
      game(Date::fromYmd(2023, 5, 8), {{"CODE", num(1)}, {"HOWOUT", text("Did Not Bat")}}));
  data.removeMatch(batted, fixture);
  EXPECT_EQ(StoreData::player(1, "BSDETAILS"), "<not batted>");
  EXPECT_EQ(StoreData::player(1, "BESTBOWL"), "<not bowled>");
  EXPECT_EQ(StoreData::player(1, "BOWLAVE"), "999");
  EXPECT_EQ(StoreData::player(1, "PLAYED"), "1");
  EXPECT_EQ(StoreData::player(1, "DEBUT"), "20230508");
  EXPECT_EQ(StoreData::player(1, "DEBUTDATA").rfind("On Monday, 8th May 2023", 0), 0u);
}

}  // namespace
}  // namespace tlr::test
