// The MVP rules one by one, on rows and contexts built in the test: the par
// shares, the length factors, the innings context of each format with its
// two coding-error notices, the standard bowling and batting points, the
// wicket bonus's reading of bowler and fielder codes, the win and captaincy
// points of the first pair, and the choice of method.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/term/keys.h"
#include "store/mvp_context.h"
#include "store/mvp_points.h"
#include "store/mvp_sections.h"
#include "tests/data/validators_fixture.h"
#include "tests/support/headless.h"

namespace tlr::store {
namespace {

namespace key = term::key;

TEST(ParScore, SharesOfTheTeamTotalBySeniorOrJuniorPosition) {
  struct Case {
    double total;
    int position;
    bool junior;
    double par;
  };
  const Case cases[] = {
      {100, 1, false, 15.9},  {100, 1, true, 15.8},  {100, 11, false, 0.8},
      {100, 11, true, 0.8},   {100, 15, false, 0.8},  // above 11: the 11th share
      {180, 3, false, 24.84}, {150, 7, false, 8.7},  {123, 2, true, 16.236},
      {77, 4, false, 9.086},  // 9.086 exactly: rounded to 3 decimals
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(parScore(c.total, c.position, c.junior), c.par)
        << c.total << " at " << c.position << (c.junior ? " junior" : " senior");
  }
}

// The two factors trade places as the match gets longer: the strike-rate one falls from 0.1 to
// 0.02 while the par one rises from 0.02 to 0.1, and in each row here they add up to 0.12. The
// pairs 20 and 20.1, and 50 and 50.1, pin the edges: one ball past the limit moves a match into
// the next band.
TEST(LengthFactors, BandsIncludeTheirUpperLength) {
  struct Case {
    double overs;
    double strikeRate;
    double par;
  };
  const Case cases[] = {{16.67, 0.1, 0.02}, {20, 0.1, 0.02},    {20.1, 0.09, 0.03},
                        {30, 0.09, 0.03},   {38.4, 0.08, 0.04}, {40, 0.08, 0.04},
                        {45, 0.07, 0.05},   {50, 0.06, 0.06},   {50.1, 0.02, 0.1}};
  for (const Case& c : cases) {
    EXPECT_EQ(strikeRateBonus(c.overs), c.strikeRate) << c.overs;
    EXPECT_EQ(parScoreBonus(c.overs), c.par) << c.overs;
  }
}

// Totals and overs are listed by innings, first to fourth, with 0 for an innings not played. Overs
// are in cricket notation, so 38.4 means 38 overs and 4 balls, not a decimal fraction.
MvpMatch fortyOverMatch() {
  MvpMatch match;
  match.totals = {180, 150, 0, 0};
  match.overs = {40, 38.4, 0, 0};
  match.period = "O";
  match.duration = 40;
  match.result = "Won by 30 runs";
  return match;
}

// Innings 1 and 2 form one pair, 3 and 4 the other. The innings number picks the club's total and
// the opponents' figures come from its partner: for innings 4 the club has 95 and the opponents 90
// in 20.3 overs.
TEST(InningsContext, TotalsAndLengthsOfTheOtherInningsOfThePair) {
  MvpMatch match = fortyOverMatch();
  match.totals = {180, 150, 90, 95};
  match.overs = {40, 38.4, 20.3, 25};
  const MvpContext first = inningsContext(match, 1, {}, true);
  EXPECT_EQ(first.clubTotal, 180);
  EXPECT_EQ(first.oppTotal, 150);
  EXPECT_EQ(first.oppLength, 38.4);
  EXPECT_EQ(first.matchLength, 40);
  // The balls after the point become a fraction of an over before the division. With the default 6
  // balls an over, 38.4 is 38.67 overs and the rate about 3.88; dividing by 38.4 itself would give
  // a wrong rate.
  EXPECT_DOUBLE_EQ(first.oppRunRate, 150 / (38 + 4.0 / 6));
  const MvpContext second = inningsContext(match, 2, {}, true);
  EXPECT_EQ(second.clubTotal, 150);
  EXPECT_EQ(second.oppLength, 40);
  const MvpContext fourth = inningsContext(match, 4, {}, false);
  EXPECT_EQ(fourth.clubTotal, 95);
  EXPECT_EQ(fourth.oppTotal, 90);
  EXPECT_DOUBLE_EQ(fourth.oppRunRate, 90 / 20.5);

  match.period = "D";
  // Format D gives a length of 50 even though the duration still says 40.
  EXPECT_EQ(inningsContext(match, 1, {}, true).matchLength, 50);
  match.ballsPerOver = 8;  // 38.4 is 38 overs and 4 balls of 8
  EXPECT_DOUBLE_EQ(inningsContext(match, 1, {}, true).oppRunRate, 150 / 38.5);
}

TEST(InningsContext, AHundredBallInningsIsCountedInFivesOfBalls) {
  MvpMatch match = fortyOverMatch();
  match.period = "B";
  match.duration = 100;
  match.totals = {140, 120, 0, 0};
  match.overs = {100, 96, 0, 0};  // balls
  const MvpContext context = inningsContext(match, 1, {}, true);
  // Two units meet here: the match length is 100 / 6 overs rounded to 16.67, while the opponents'
  // length is counted in fives, 96 / 5 = 19.2.
  EXPECT_EQ(context.matchLength, 16.67);
  EXPECT_EQ(context.oppBalls, 96);
  EXPECT_EQ(context.oppLength, 19.2);
  EXPECT_DOUBLE_EQ(context.oppRunRate, 120 / 19.2);

  // 20 balls for 30 runs: 7.5 runs a five, over 20 / 6 "overs"; 8 dots
  // against the side's 40 in 96 balls.
  MvpRow bowler;
  bowler.clubPlayer = true;
  bowler.code = 4;
  bowler.bowlOrder = 1;
  bowler.hundBalls = 20;
  bowler.runs = 30;
  bowler.dotBallsBowled = 8;
  MvpContext withDots = context;
  withDots.side.dotBallsBowled = 40;
  MvpPoints points;
  const BowlingParts parts = bowlingPoints(bowler, withDots, {}, points);
  // Neither part is held at zero. The economy part is (6.25 - 7.5) x 3.33, about -4.17, and the
  // dot-ball part is 40 less 41.67 percent, about -1.67.
  EXPECT_DOUBLE_EQ(parts.economy, (120 / 19.2 - 7.5) * (20.0 / 6));
  EXPECT_DOUBLE_EQ(parts.dotBalls, (8.0 / 20 - 40.0 / 96) * 100);
}

class CodingErrors : public ::testing::Test {
 protected:
  // Must stay declared before the watcher, which is built from it: members are constructed in the
  // order of their declaration.
  test::HeadlessConsole screen;
  testing::BoxWatcher watch{screen};
};

TEST_F(CodingErrors, AnInningsOutsideOneToFourOrAnUnknownFormatIsNoticed) {
  MvpMatch match = fortyOverMatch();
  // The keys are queued before the call because the notice waits for one while the call is still
  // running. The peek key goes first so that the box is recorded before Enter closes it.
  screen.press(testing::kPeekKey).press(key::Enter);
  MvpContext context;
  EXPECT_TRUE(screen.run([&] { context = inningsContext(match, 5, {}, true); }));
  EXPECT_TRUE(watch.showed("CODING ERROR: ")) << watch.all();
  EXPECT_EQ(context.clubTotal, 0);
  EXPECT_EQ(context.oppTotal, 0);
  EXPECT_EQ(context.oppLength, 0);

  match.period = "X";
  // Without this the next check would also search the box left from the first call.
  watch.snapshots.clear();
  screen.press(testing::kPeekKey).press(key::Enter);
  EXPECT_TRUE(screen.run([&] { context = inningsContext(match, 1, {}, true); }));
  EXPECT_TRUE(watch.showed("CODING ERROR !!")) << watch.all();
  // An unknown format leaves the length at 0 but does not touch the totals, which depend on the
  // innings number.
  EXPECT_EQ(context.matchLength, 0);
  EXPECT_EQ(context.clubTotal, 180);
}

// Code and batting position get the same number, so one argument fixes both the code looked for in
// the opponents' dismissals and the position whose par share applies.
MvpRow clubRow(int code) {
  MvpRow row;
  row.clubPlayer = true;
  row.code = code;
  row.batOrder = code;
  return row;
}

// A row of the opponents' sheet. The bowler and fielder are club players' codes held as text, the
// position picks the par share, and the runs are set against that par.
MvpRow victim(int position, std::string howOut, std::string bowler, std::string fielder,
              double runs) {
  MvpRow row;
  row.code = position;
  row.batOrder = position;
  row.howOut = std::move(howOut);
  row.bowler = std::move(bowler);
  row.fielder = std::move(fielder);
  row.score = runs;
  return row;
}

// Three parts are added up. One to five wickets give 0, 2, 4, 5 and 7; three maidens give 1 and
// four give 2; an economy up to 3.00 gives 1. The last case is 7 + 1 + 1 = 9.
TEST(StandardBowlingPoints, WicketsMaidensAndEconomy) {
  struct Case {
    int wickets;
    int maidens;
    double economy;
    int points;
  };
  const Case cases[] = {
      {1, 0, 4.5, 0}, {2, 0, 4.5, 2}, {3, 0, 4.5, 4}, {4, 0, 4.5, 5},  {5, 0, 4.5, 7},
      {0, 3, 4.5, 1}, {0, 4, 4.5, 2}, {0, 0, 3.0, 1}, {0, 0, 3.01, 0}, {5, 2, 2.5, 9},
  };
  const MvpContext context = inningsContext(fortyOverMatch(), 1, {}, true);
  for (const Case& c : cases) {
    MvpRow row = clubRow(4);
    row.bowlOrder = 1;
    row.overs = 8;
    row.wickets = c.wickets;
    row.maidens = c.maidens;
    row.economy = c.economy;
    MvpPoints points;
    bowlingPoints(row, context, {}, points);
    EXPECT_EQ(points.pcBowl, c.points)
        << c.wickets << " wickets, " << c.maidens << " maidens, economy " << c.economy;
  }
}

// The expected values fit one point for each 20 runs, one at fifty, one more at a hundred, one for
// passing a fifth of the total and one from 8 boundaries. So 61 gives 3 + 1 + 1 = 5, and 120 with
// 9 boundaries gives 6 + 1 + 1 + 1 + 1 = 10.
TEST(StandardBattingPoints, MilestonesShareOfTheTotalAndBoundaries) {
  struct Case {
    double runs;
    double boundaries;
    int points;
  };
  // Against a total of 300, a fifth is 60.
  const Case cases[] = {{19, 0, 0}, {20, 0, 1}, {49, 7, 2},  {49, 8, 3},
                        {55, 0, 3}, {61, 0, 5}, {100, 0, 8}, {120, 9, 10}};
  MvpMatch match = fortyOverMatch();
  match.totals = {300, 150, 0, 0};
  const MvpContext context = inningsContext(match, 1, {}, true);
  for (const Case& c : cases) {
    MvpRow row = clubRow(1);
    row.howOut = "CAUGHT";
    row.score = c.runs;
    row.fours = c.boundaries;
    MvpPoints points;
    battingPoints(row, context, points);
    EXPECT_EQ(points.pcBat, c.points) << c.runs << " with " << c.boundaries << " boundaries";
  }
}

TEST(HybridBattingPoints, NoBallsFacedLeavesTheParPartAndOnlyNotOutEarnsItsPoint) {
  MvpMatch match = fortyOverMatch();
  match.totals = {100, 150, 0, 0};
  MvpContext context = inningsContext(match, 1, {}, true);
  context.side.runs = 90;
  context.side.ballsFaced = 200;
  MvpRow row = clubRow(11);
  row.score = 20;
  row.howOut = "RETIRED (NOT OUT)";
  MvpPoints points;
  battingPoints(row, context, points);
  // (20 - par 0.8) x 1.04 + 2 whole tens; no strike-rate part.
  EXPECT_NEAR(points.bat, 21.968, 1e-9);
  // The dismissal is matched as a whole text: the bracketed form above contains the same words but
  // earns no extra point.
  row.howOut = "NOT OUT";
  points = {};
  battingPoints(row, context, points);
  EXPECT_NEAR(points.bat, 22.968, 1e-9);
  for (const char* absent : {"DID NOT BAT", "ABSENT"}) {
    row.howOut = absent;
    // The score is still 20 here, so the zeros show that the dismissal text decides. The reset
    // keeps the previous call's points out of the result.
    points = {};
    battingPoints(row, context, points);
    EXPECT_EQ(points.bat, 0) << absent;
    EXPECT_EQ(points.pcBat, 0) << absent;
  }
}

// A dismissal is worth the batter's par less his score, but not less than nothing. A bowler takes
// it in full when bowled, lbw or hit wicket; for a catch or stumping, bowler and fielder each
// count half.
TEST(WicketBonus, OnlyTheWholeCodeCountsAndEachKindOfDismissal) {
  const std::vector<MvpRow> opponents{
      victim(1, "BOWLED", "1", "", 0),       // par 23.85: full
      victim(2, "CAUGHT", "1", "11", 1.15),  // par 21.15: half of 20, and 11's catch
      victim(3, "L.B.W.", "11", "", 0),      // 11's wicket, not 1's
      victim(4, "HIT WICKET", "1", "", 50),  // above par: counts nothing but a wicket
      victim(5, "STUMPED", "1", "1", 5),     // par 15: half of 10, as bowler and keeper
      victim(6, "RUN OUT", "", "1", 2),      // par 12: full, as fielder
      victim(7, "RUN OUT", "", "11", 0),
  };
  MvpRow one = clubRow(1);
  one.wickets = 4;
  // Victims 1, 2, 4 and 5 are his, 38.85 runs in all. Victim 4 made 50 against a par of 17.7, so
  // he adds no runs but still counts as a full wicket.
  const WicketBonus bowling = mvWktBonus("BOWL", 150, one, opponents, false);
  EXPECT_NEAR(bowling.runs, 23.85 + 10 + 0 + 5, 1e-9);
  EXPECT_EQ(bowling.full, 2);
  EXPECT_EQ(bowling.half, 2);
  const WicketBonus fielding = mvWktBonus("FIELD", 150, one, opponents, false);
  EXPECT_NEAR(fielding.runs, 5 + 10, 1e-9);
  EXPECT_EQ(fielding.full, 1);
  EXPECT_EQ(fielding.half, 1);

  // A bowler without wickets gets no bowling bonus at all.
  one.wickets = 0;
  // The opponents' rows still name him as bowler, so it is the wicket count on his own row that
  // shuts the bonus off.
  const WicketBonus none = mvWktBonus("BOWL", 150, one, opponents, false);
  EXPECT_EQ(none.full + none.half, 0);
  EXPECT_EQ(none.runs, 0);

  MvpRow eleven = clubRow(11);
  eleven.wickets = 1;
  // Matching part of a code would credit 11 with the wickets of 1. He has just the lbw; the catch
  // he held belongs to the fielding bonus.
  const WicketBonus elevens = mvWktBonus("BOWL", 150, eleven, opponents, false);
  EXPECT_EQ(elevens.full, 1);
  EXPECT_EQ(elevens.half, 0);
}

// The result text is matched with its case, so "WON by" earns nothing, and the captain's point
// depends on the win: the captain of a lost or tied match gets 0.
TEST(WinAndCaptaincy, CountOnlyInTheFirstPairOfAMatchWon) {
  struct Case {
    const char* result;
    bool firstPair;
    const char* captain;
    int win;
    int captaincy;
  };
  const Case cases[] = {
      {"Won by 30 runs", true, "*", 1, 1},  {"Won by 30 runs", true, "", 1, 0},
      {"Won by 30 runs", false, "*", 0, 0}, {"Lost by 4 wickets", true, "*", 0, 0},
      {"WON by 30 runs", true, "*", 0, 0},  {"Tied", true, "*", 0, 0},
  };
  for (const Case& c : cases) {
    MvpMatch match = fortyOverMatch();
    match.result = c.result;
    const MvpContext context = inningsContext(match, c.firstPair ? 1 : 3, {}, c.firstPair);
    MvpRow row = clubRow(5);
    row.captain = c.captain;
    MvpPoints points;
    fieldingPoints(row, context, {}, points);
    EXPECT_EQ(points.pcWin, c.win) << c.result;
    EXPECT_EQ(points.pcCapt, c.captaincy) << c.result;
    // The row has no catches, stumpings or run-outs, so the fielding figure shows that the two
    // points are added there as well as kept in their own fields.
    EXPECT_EQ(points.field, c.win + c.captaincy) << c.result;
  }
}

// Each dismissal gives one point and three or more give one extra, so 3 becomes 4 and 5 becomes 6.
TEST(StandardFieldingPoints, DismissalsWithABonusFromThree) {
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {5, 6}};
  const MvpContext context = inningsContext(fortyOverMatch(), 3, {}, false);
  for (const auto& [dismissals, expected] : cases) {
    MvpRow row = clubRow(2);
    // From two dismissals on, one is a stumping and the rest are catches, which proves that the
    // bonus looks at their sum: 3 is 2 catches and 1 stumping.
    row.catches = dismissals >= 2 ? dismissals - 1 : dismissals;
    row.stumpings = dismissals >= 2 ? 1 : 0;
    MvpPoints points;
    fieldingPoints(row, context, {}, points);
    EXPECT_EQ(points.pcField, expected) << dismissals;
  }
}

class MethodChoice : public ::testing::Test {
 protected:
  test::HeadlessConsole screen;
  testing::BoxWatcher watch{screen};
};

TEST_F(MethodChoice, AsksWhichMethodAndAnswersOneTwoOrZero) {
  const std::pair<std::vector<int>, int> cases[] = {
      {{key::Enter}, 1}, {{key::Right, key::Enter}, 2}, {{key::Esc}, 0}};
  for (const auto& [keys, expected] : cases) {
    watch.snapshots.clear();
    screen.press(testing::kPeekKey);
    for (int code : keys) screen.press(code);
    // Starts at a value that is no valid answer, so the 0 expected after Esc must come from the
    // call.
    int answer = -1;
    EXPECT_TRUE(screen.run([&] { answer = whichMvpRequired(); }));
    EXPECT_EQ(answer, expected);
    EXPECT_TRUE(watch.showed("Which version of MVP do you want?")) << watch.all();
    // Stops the test when no box was recorded, since back() on an empty list is undefined.
    ASSERT_FALSE(watch.snapshots.empty());
    EXPECT_NE(watch.snapshots.back().find("CricHQ Hybrid"), std::string::npos);
    EXPECT_NE(watch.snapshots.back().find("Play-Cricket Std"), std::string::npos);
  }
}

}  // namespace
}  // namespace tlr::store
