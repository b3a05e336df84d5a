// The result rules as plain functions: the runs margin, the run percentage,
// the wickets in hand, the decision table with its questions, the
// follow-on question and the rain-rule result, each a table of cases with
// the user's answers scripted.
#include "entry/result_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/follow_on.h"
#include "entry/rain_rule.h"
#include "tests/entry/result_asker_script.h"

namespace tlr::entry {
namespace {

using test::ScriptedAsker;
using Messages = std::vector<std::string>;

// These texts are compared with the asked messages character for character. kSelect is no question
// of the rules: it is what ScriptedAsker records when the result list is opened.
constexpr const char* kTied = "Was this match tied?";
constexpr const char* kSelect = "SELECT RESULT";
constexpr const char* kAbandoned = "Was this match abandoned?";
constexpr const char* kCannotDraw = "Is it correct that this type of match cannot be drawn?";
// The team type's name is part of the text, so it has to match the name checkResults gives its
// TeamTypeFacts.
constexpr const char* kReconfigure =
    "So, would you like to reconfigure \"Saturday League\" Team-Type to allow a DRAW result in "
    "future?";
constexpr const char* kWhichInnings = "DLS method result;Which innings won?";
constexpr const char* kEnforced = "Was the Follow-on enforced?";
constexpr const char* kFourth = "Was there a 4th innings?";

// Expected only when the entered margin differs from the calculated one; an unchanged margin is
// taken without this question.
std::string confirmMargin(int value) {
  return "CONFIRM: Was \"" + std::to_string(value) +
         "\" the correct winning / losing margin of runs?";
}

std::string dayQuestion(const std::string& day) {
  return "See Law 14.3 - First day's play lost;;Did any play take place on the " + day +
         " day of the match?";
}

// ---- Margin, percentage, wickets in hand ----

TEST(CalcMarginRuns, SideBattingFirstLessSideBattingSecondInBattingOrder) {
  // The margin is the total of the side batting first less that of the other side, so it is
  // negative when the second side leads. followOn decides who owns the third and fourth innings:
  // 350 + 0 less 150 + 120 gives 80, and 300 + 60 less 100 + 280 gives -20.
  struct Case {
    MatchFields match;
    int margin;
  };
  const std::vector<Case> cases{
      {{.totals = {150, 125}}, 25},
      {{.totals = {125, 150}}, -25},
      {{.totals = {200, 180, 150, 100}}, 70},                    // A, B, A, B
      {{.totals = {350, 150, 120, 0}, .followOn = true}, 80},    // A, B, B, A
      {{.totals = {300, 100, 280, 60}, .followOn = true}, -20},  // A, B, B, A
  };
  for (const Case& c : cases) EXPECT_EQ(calcMarginRuns(c.match), c.margin);
}

// The percentage uses each side's whole match total, so it can exceed 100. In the follow-on case
// the second side has 100 + 280 = 380 against 300 + 60 = 360, which is 105.55... and rounds to
// 105.6. A first side without runs gives 0.
TEST(RunPercentage, SecondSidesRunsOfTheFirstSidesToOneDecimalHalfAwayFromZero) {
  struct Case {
    MatchFields match;
    double percent;
  };
  const std::vector<Case> cases{
      {{.totals = {186, 146}}, 78.5},  // 78.49...
      {{.totals = {174, 142}}, 81.6},
      {{.totals = {400, 313}}, 78.3},  // 78.25 rounds away from zero
      {{.totals = {0, 50}}, 0},        // no division by zero
      {{.totals = {300, 100, 280, 60}, .followOn = true}, 105.6},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(runPercentage(c.match), c.percent);
}

// inningsPerSide picks the innings whose wickets count, the second or the fourth. For the club
// chasing with 14 listed that is 14 - 1 - 7 = 6. elevenBats is a cap and not a fixed number: 14
// listed count as 11 and leave 3, but ten listed stay ten and leave 2. In the super-over case
// followOn is set, yet the opponents' 14 are still used: 14 - 1 - 1 = 12.
TEST(CalcIntactWkts, PlayersOfTheSideBattingLastLessOneLessItsWickets) {
  struct Case {
    const char* what;
    MatchFields match;
    SideCounts players;
    int inningsPerSide;
    int wickets;
  };
  const std::vector<Case> cases{
      {"club chased", {.wickets = {0, 7}}, {14, 11}, 1, 6},
      {"club chased, eleven bat", {.wickets = {0, 7}, .elevenBats = true}, {14, 11}, 1, 3},
      {"eleven bat, ten listed", {.wickets = {0, 7}, .elevenBats = true}, {10, 11}, 1, 2},
      {"opponents chased", {.wickets = {0, 7}, .batFirst = true}, {14, 11}, 1, 3},
      {"fourth innings", {.wickets = {0, 9, 0, 5}, .batFirst = true}, {14, 11}, 2, 5},
      // After an enforced follow-on the side batting first bats last.
      {"follow-on, club last",
       {.wickets = {0, 0, 0, 4}, .batFirst = true, .followOn = true},
       {11, 14},
       2,
       6},
      // The super-over order does not change who batted second.
      {"super over",
       {.wickets = {0, 0, 0, 1}, .batFirst = true, .followOn = true, .superOver = true},
       {11, 14},
       2,
       12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(calcIntactWkts(c.match, c.players, c.inningsPerSide), c.wickets) << c.what;
  }
}

// Only exactly one is singular; zero takes the plural.
TEST(ResultTexts, OneRunOneWicketSingularOtherwisePlural) {
  EXPECT_EQ(runsText(1), "1 run");
  EXPECT_EQ(runsText(0), "0 runs");
  EXPECT_EQ(runsText(25), "25 runs");
  EXPECT_EQ(wicketsText(1), "1 wicket");
  EXPECT_EQ(wicketsText(3), "3 wickets");
}

// ---- The decision table ----

struct ResultCase {
  // One row of the decision table: the match, the script of answers and the text expected. The
  // defaults describe a one-innings match of a type that can be drawn, with eleven listed on each
  // side and no question expected, so a row spells out only what differs.
  std::string what;
  MatchFields match;
  std::string expected;
  // Left empty, this demands that no question at all is asked; it is not a check skipped.
  Messages asked = {};
  std::vector<std::string> answers = {};
  int inningsPerSide = 1;
  bool draw = true;
  // The club's count comes first, then the opponents', whichever side batted first.
  SideCounts players = {11, 11};
  bool secondInningsPlayed = true;
  // Values for the margin field, used in turn. A case that reaches the field with none left fails
  // by exception.
  std::deque<std::optional<int>> margins = {};
  bool drawAfter = false;  // only checked when the type could not be drawn
};

// Runs each case with its own asker and its own team type, so neither answers nor a changed draw
// flag carry over to the next case. Questions are checked in order and number as well as the
// result, which catches a rule that gets the right text by asking too much.
void checkResults(const std::vector<ResultCase>& cases) {
  for (const ResultCase& c : cases) {
    SCOPED_TRACE(c.what);
    // This is not const because resultText can switch on the draw flag when the user agrees to
    // reconfigure the type; the check after the call reads it back.
    TeamTypeFacts teamType{.name = "Saturday League", .period = 'O', .draw = c.draw};
    ScriptedAsker asker(c.answers);
    asker.margins = c.margins;
    EXPECT_EQ(
        resultText(c.match, teamType, c.players, c.inningsPerSide, c.secondInningsPlayed, asker),
        c.expected);
    EXPECT_EQ(asker.messages(), c.asked);
    // Too few answers already throw inside the asker. This catches the opposite, a script longer
    // than the questions really asked.
    EXPECT_TRUE(asker.answers.empty()) << "answers left over";
    if (!c.draw) {
      EXPECT_EQ(teamType.draw, c.drawAfter);
    }
  }
}

// 150 v 125 all out, 40 overs, club batting first.
MatchFields oneInnings(double first, double second, bool clubFirst, double oversSecond = 38.2,
                       bool allOutSecond = true, double wicketsSecond = 10) {
  // The first side always has its full 40 overs for 5 wickets, and duration is 40 as well. A
  // second side that is not out is therefore short of its overs as soon as oversSecond is below
  // 40, which is what brings up the abandonment question.
  return {.totals = {first, second},
          .wickets = {5, wicketsSecond},
          .overs = {40, oversSecond},
          .allOut = {false, allOutSecond},
          .batFirst = clubFirst,
          .duration = 40};
}

// A second side that is all out has finished its innings, so 38.2 of 40 overs raise no abandonment
// question, and a type that cannot be drawn raises none about draws. The margin is always
// positive; batFirst alone turns "Won" into "Lost".
TEST(ResultRules, OneInningsSideBattingSecondAllOut) {
  checkResults({
      {"25 short", oneInnings(150, 125, true), "Won by 25 runs"},
      {"1 short", oneInnings(150, 149, true), "Won by 1 run"},
      {"club batted second", oneInnings(150, 125, false), "Lost by 25 runs"},
      {"no draws either", oneInnings(150, 125, true), "Won by 25 runs", {}, {}, 1, false},
  });
}

// Without a result from wickets or runs the match is drawn, and the text carries the margin and
// percentage: 186 - 146 = 40 runs, and 146 of 186 is 78.5%. Overs left unused might mean an
// abandonment, so the user is asked first. With the second innings not played the answer is
// "Abandoned" without asking.
TEST(ResultRules, OneInningsSideBattingSecondNotOut) {
  const MatchFields fullOvers = oneInnings(186, 146, true, 40, false, 5);
  const MatchFields oversToSpare = oneInnings(186, 146, true, 35, false, 5);
  MatchFields notPlayed = oneInnings(120, 0, true, 0, false, 0);
  checkResults({
      {"draw type, 40 overs each", fullOvers, "Drawn  (40 runs 78.5%)"},
      {"overs to spare, not abandoned",
       oversToSpare,
       "Drawn  (40 runs 78.5%)",
       {kAbandoned},
       {"No"}},
      {"Esc is No", oversToSpare, "Drawn  (40 runs 78.5%)", {kAbandoned}, {"Esc"}},
      {"abandoned", oversToSpare, "Abandoned", {kAbandoned}, {"Yes"}},
      {"second innings not played", notPlayed, "Abandoned", {}, {}, 1, true, {11, 11}, false},
  });
}

// For a type that cannot be drawn, "Yes" to the first draw question forces a winner: by runs if
// all overs were batted, by the rain rule if not. "No" gives a draw whatever is answered about
// reconfiguring; that second answer only decides whether the type's flag changes.
TEST(ResultRules, OneInningsTypeThatCannotBeDrawn) {
  const MatchFields full = oneInnings(200, 182, true, 40, false, 6);
  // Ten overs short, so the abandonment question comes before the one about draws. The calculated
  // margin is 200 - 182 = 18, and entering 22 therefore needs a confirmation.
  const MatchFields short30 = oneInnings(200, 182, true, 30, false, 6);
  checkResults({
      {"all overs batted", full, "Won by 18 runs", {kCannotDraw}, {"Yes"}, 1, false},
      {"Esc is Yes", full, "Won by 18 runs", {kCannotDraw}, {"Esc"}, 1, false},
      {"club batted second",
       oneInnings(200, 182, false, 40, false, 6),
       "Lost by 18 runs",
       {kCannotDraw},
       {"Yes"},
       1,
       false},
      {"short of its overs: the rain rule",
       short30,
       "Won by 22 runs (DLS method)",
       {kAbandoned, kCannotDraw, kWhichInnings, confirmMargin(22)},
       {"No", "Yes", "First", "Yes"},
       1,
       false,
       {11, 11},
       true,
       {22}},
      {"can be drawn, type kept",
       full,
       "Drawn  (18 runs 91.0%)",
       {kCannotDraw, kReconfigure},
       {"No", "No"},
       1,
       false},
      {"can be drawn, reconfigure Esc is No",
       full,
       "Drawn  (18 runs 91.0%)",
       {kCannotDraw, kReconfigure},
       {"No", "Esc"},
       1,
       false},
      {"type reconfigured",
       full,
       "Drawn  (18 runs 91.0%)",
       {kCannotDraw, kReconfigure},
       {"No", "Yes"},
       1,
       false,
       {11, 11},
       true,
       {},
       true},
      // Deciding again asks the abandonment question again.
      {"type reconfigured, overs to spare",
       short30,
       "Drawn  (18 runs 91.0%)",
       {kAbandoned, kCannotDraw, kReconfigure, kAbandoned},
       {"No", "No", "Yes", "No"},
       1,
       false,
       {11, 11},
       true,
       {},
       true},
  });
}

// Level scores do not settle the result by themselves. "Tied" stands alone, whereas a result
// picked from the list gets the suffix "(scores level)". Esc on the tie question means No, but Esc
// on the list only opens it again, since some result must be chosen. The two-innings case compares
// match totals, 250 each.
TEST(ResultRules, ScoresLevel) {
  const MatchFields level = oneInnings(150, 150, true);
  checkResults({
      {"tied", level, "Tied", {kTied}, {"Yes"}},
      {"won", level, "Won  (scores level)", {kTied, kSelect}, {"No", "Won"}},
      {"Esc is No, the list asked again on Esc",
       level,
       "Abandoned  (scores level)",
       {kTied, kSelect, kSelect},
       {"Esc", "Esc", "Abandoned"}},
      {"two innings",
       {.totals = {150, 150, 100, 100}},
       "Drawn  (scores level)",
       {kTied, kSelect},
       {"No", "Drawn"},
       2},
  });
}

// Once the side batting last has passed the other total, the win is counted in wickets and nothing
// is asked. The club's 14 listed give 14 - 1 - 7 = 6, or 3 when only eleven bat; the opponents' 11
// give 11 - 1 - 9 = 1. In the fourth-innings case 180 + 172 = 352 beats 200 + 150 = 350.
TEST(ResultRules, ChaseWonOrLostByWicketsInHand) {
  const MatchFields clubChased{.totals = {180, 181}, .wickets = {10, 7}, .overs = {40, 36}};
  MatchFields clubChasedEleven = clubChased;
  clubChasedEleven.elevenBats = true;
  MatchFields opponentsChased{.totals = {180, 181}, .wickets = {10, 9}, .batFirst = true};
  checkResults({
      {"14 listed, eleven bat", clubChasedEleven, "Won by 3 wickets", {}, {}, 1, true, {14, 11}},
      {"14 listed", clubChased, "Won by 6 wickets", {}, {}, 1, true, {14, 11}},
      {"opponents chased", opponentsChased, "Lost by 1 wicket", {}, {}, 1, true, {14, 11}},
      {"fourth innings",
       {.totals = {200, 180, 150, 172}, .wickets = {10, 10, 10, 5}, .batFirst = true},
       "Lost by 5 wickets",
       {},
       {},
       2},
  });
}

// With no4thInns set and the first side still ahead, 350 against 150 + 120, the win is by an
// innings and 80 runs. Otherwise the fourth innings decides: all out at 280 against 350 loses by
// 70, not out is a draw. In a two-innings match a type without draws gives the runs win at once,
// with no question, unlike the one-innings rule.
TEST(ResultRules, TwoInningsSideBattingFirstAhead) {
  // 350 v 150 and 120 all out following on, no fourth innings.
  const MatchFields innings{.totals = {350, 150, 120, 0},
                            .allOut = {false, true, true, false},
                            .batFirst = true,
                            .followOn = true,
                            .no4thInns = true,
                            .duration = 3};
  MatchFields inningsClubSecond = innings;
  inningsClubSecond.batFirst = false;
  const MatchFields allOut{.totals = {200, 180, 150, 100},
                           .allOut = {false, true, false, true},
                           .batFirst = true,
                           .duration = 3};
  MatchFields notOut = allOut;
  notOut.allOut[3] = false;
  checkResults({
      {"innings win", innings, "Won by an innings and 80 runs", {}, {}, 2},
      {"innings defeat", inningsClubSecond, "Lost by an innings and 80 runs", {}, {}, 2},
      {"fourth innings all out", allOut, "Won by 70 runs", {}, {}, 2},
      {"fourth innings not out", notOut, "Drawn  (70 runs 80.0%)", {}, {}, 2},
      {"no draws", notOut, "Won by 70 runs", {}, {}, 2, false},
  });
}

// Here the third innings matters, not the fourth: if the first side is all out for 100 + 90 = 190
// against 220, it has lost by an innings and 30. If it is not out, the abandonment question comes
// first, and a draw shows 220 of 190 as 115.8%.
TEST(ResultRules, TwoInningsSideBattingSecondAheadWithoutAFourthInnings) {
  // 100 and 90 v 220: B ahead by 30 after A's two innings.
  const MatchFields allOut{.totals = {100, 220, 90, 0},
                           .allOut = {true, false, true, false},
                           .batFirst = true,
                           .no4thInns = true};
  MatchFields clubSecond = allOut;
  clubSecond.batFirst = false;
  MatchFields notOut = allOut;
  notOut.allOut[2] = false;
  checkResults({
      {"club batted first", allOut, "Lost by Inns & 30 runs", {}, {}, 2},
      {"club batted second", clubSecond, "Won by Inns & 30 runs", {}, {}, 2},
      {"not out, not abandoned", notOut, "Drawn  (Inns & 30 runs 115.8%)", {kAbandoned}, {"No"}, 2},
      {"not out, abandoned", notOut, "Abandoned", {kAbandoned}, {"Yes"}, 2},
  });
}

// The third and fourth totals are the super over itself. followOn is set because the side that
// batted second opened it, so the third innings is B's 10 and the fourth A's 12 or 8. A wins with
// 12 and loses with 8. The draw flag plays no part, as the cases with it off show.
TEST(ResultRules, SuperOver) {
  // Tied on 150; the side batting second batted first in the super over.
  const MatchFields aWon{
      .totals = {150, 150, 10, 12}, .batFirst = true, .followOn = true, .superOver = true};
  MatchFields bWon = aWon;
  bWon.totals[3] = 8;
  MatchFields aWonClubSecond = aWon;
  aWonClubSecond.batFirst = false;
  MatchFields bWonClubSecond = bWon;
  bWonClubSecond.batFirst = false;
  checkResults({
      {"club first, won", aWon, "Won the Super-Over after match Tied", {}, {}, 2, false},
      {"club second, lost",
       aWonClubSecond,
       "Lost the Super-Over after match Tied",
       {},
       {},
       2,
       false},
      {"club first, lost", bWon, "Lost the Super-Over after match Tied", {}, {}, 2},
      {"club second, won", bWonClubSecond, "Won the Super-Over after match Tied", {}, {}, 2},
  });
}

// The side batting first bats last after an enforced follow-on.
TEST(ResultRules, MendEnforcedFollowOnReadFromTheSideBattingLast) {
  // Club 300; opponents 100 and 280 all out following on; club 81 for 4.
  const MatchFields won{.totals = {300, 100, 280, 81},
                        .wickets = {10, 10, 10, 4},
                        .allOut = {true, true, true, false},
                        .batFirst = true,
                        .followOn = true,
                        .duration = 3};
  // The same match with the last innings 20 short: 300 + 60 = 360 against 100 + 280 = 380, all
  // out. In the first version 300 + 81 = 381 passes the target by one.
  MatchFields lost = won;
  lost.totals[3] = 60;
  lost.allOut[3] = true;
  MatchFields shortNotOut = lost;
  shortNotOut.allOut[3] = false;
  MatchFields wonClubSecond = won;
  wonClubSecond.batFirst = false;
  MatchFields lostClubSecond = lost;
  lostClubSecond.batFirst = false;
  // Opponents 320 all out following on, no fourth innings: B ahead.
  MatchFields noFourth = won;
  // The second side now leads by 100 + 320 - 300 = 120, but the first side has not batted again.
  // It could still have replied, so this is no innings defeat: the user is asked about
  // abandonment, and the draw shows 420 of 300 as 140.0%.
  noFourth.totals = {300, 100, 320, 0};
  noFourth.no4thInns = true;
  // The opponents listed 14: the club's own sheet gives the wickets in hand.
  const SideCounts players{11, 14};
  // After a follow-on the side that batted first also bats last, so its own list counts. The club
  // with 11 and 4 down has 11 - 1 - 4 = 6 in hand; with the sides exchanged the opponents' 14
  // leave 14 - 1 - 4 = 9. Taking the wrong list would swap these two numbers.
  checkResults({
      {"club passed the target", won, "Won by 6 wickets", {}, {}, 2, true, players},
      {"club all out 20 short", lost, "Lost by 20 runs", {}, {}, 2, true, players},
      {"20 short, not out", shortNotOut, "Drawn  (20 runs 105.6%)", {}, {}, 2, true, players},
      {"20 short, not out, no draws", shortNotOut, "Lost by 20 runs", {}, {}, 2, false, players},
      {"opponents passed the target", wonClubSecond, "Lost by 9 wickets", {}, {}, 2, true, players},
      {"opponents all out 20 short", lostClubSecond, "Won by 20 runs", {}, {}, 2, true, players},
      {"no fourth innings: no innings win for the side behind",
       noFourth,
       "Drawn  (Inns & 120 runs 140.0%)",
       {kAbandoned},
       {"No"},
       2},
  });
}

// ---- The follow-on question ----

struct FollowOnCase {
  // One row of the follow-on table. The three flags mirror the answer: whether the follow-on
  // holds, whether the fourth-innings question was put, and whether that innings was missing. The
  // last two default to false because the fourth innings is asked about only after an enforced
  // follow-on.
  std::string what;
  MatchFields match;
  std::vector<std::string> answers;
  Messages asked;
  bool followOn;
  bool askedFourth = false;
  bool no4thInns = false;
};

// The second side always has 200, so lead is exactly the first side's advantage. The duration is a
// number of days here; a value such as 40 stands for a limited-overs match instead.
MatchFields firstTwo(double lead, double days) {
  return {.totals = {200 + lead, 200}, .batFirst = true, .duration = days};
}

// Days lost at the start shorten the match before the lead is judged. With 5 days and two lost, 3
// remain and need 150, so a lead of 160 is enough; with play on the first day 200 is needed and it
// is not. The day questions stop at the first "Yes" and leave out the last day: five days ask at
// most four times, one day never. Durations of 6 and 40 ask nothing.
TEST(FollowOn, AskedWhenTheLeadReachesTheThresholdOfTheDaysWithPlay) {
  const std::vector<FollowOnCase> cases{
      {"3 days, lead 200",
       firstTwo(200, 3),
       {"Yes", "Yes", "No"},
       {dayQuestion("First"), kEnforced, kFourth},
       true,
       true,
       true},
      {"fourth innings played",
       firstTwo(200, 3),
       {"Yes", "Yes", "Yes"},
       {dayQuestion("First"), kEnforced, kFourth},
       true,
       true,
       false},
      {"Esc at the fourth innings is Yes",
       firstTwo(200, 3),
       {"Yes", "Yes", "Esc"},
       {dayQuestion("First"), kEnforced, kFourth},
       true,
       true,
       false},
      {"not enforced", firstTwo(200, 3), {"Yes", "No"}, {dayQuestion("First"), kEnforced}, false},
      {"Esc at enforced is No",
       firstTwo(200, 3),
       {"Yes", "Esc"},
       {dayQuestion("First"), kEnforced},
       false},
      {"1 day, lead 74", firstTwo(74, 1), {}, {}, false},
      {"1 day, lead 75", firstTwo(75, 1), {"No"}, {kEnforced}, false},
      {"6 days", firstTwo(300, 6), {}, {}, false},
      {"limited overs", firstTwo(300, 40), {}, {}, false},
      {"5 days, two days lost, lead 160",
       firstTwo(160, 5),
       {"No", "No", "Yes", "No"},
       {dayQuestion("First"), dayQuestion("Second"), dayQuestion("Third"), kEnforced},
       false},
      {"5 days, play on the first day, lead 160",
       firstTwo(160, 5),
       {"Yes"},
       {dayQuestion("First")},
       false},
      {"5 days, four days lost, lead 75",
       firstTwo(75, 5),
       {"No", "No", "No", "No", "No"},
       {dayQuestion("First"), dayQuestion("Second"), dayQuestion("Third"), dayQuestion("Fouth"),
        kEnforced},
       false},
      {"4 days, lead 150",
       firstTwo(150, 4),
       {"Yes", "No"},
       {dayQuestion("First"), kEnforced},
       false},
      {"2 days, lead 99", firstTwo(99, 2), {"Yes"}, {dayQuestion("First")}, false},
      {"2 days, first day lost, lead 99",
       firstTwo(99, 2),
       {"No", "No"},
       {dayQuestion("First"), kEnforced},
       false},
      {"the day question is asked again on Esc",
       firstTwo(200, 3),
       {"Esc", "Yes", "No"},
       {dayQuestion("First"), dayQuestion("First"), kEnforced},
       false},
  };
  for (const FollowOnCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedAsker asker(c.answers);
    // The team name passed here appears only in the super-over question, so the cases of this
    // table do not depend on it.
    const FollowOnAnswer answer = followOnAnswer(c.match, "Westbury", asker);
    EXPECT_EQ(answer.followOn, c.followOn);
    EXPECT_EQ(answer.askedFourthInnings, c.askedFourth);
    EXPECT_EQ(answer.no4thInns, c.no4thInns);
    EXPECT_EQ(asker.messages(), c.asked);
    EXPECT_TRUE(asker.answers.empty()) << "answers left over";
  }
}

// In a super over followOn records who opened it: true when the side batting second in the match
// did. There is no sensible default, so Esc repeats the question instead of counting as No, and
// neither the lead nor the days are looked at.
TEST(FollowOn, SuperOverAsksWhichSideBattedFirstUntilAnswered) {
  const std::string question =
      "Super Over convention has it that the side batting second in the main match will bat "
      "first in the Super Over.;;So, did Westbury bat first in the Super Over?";
  MatchFields match = firstTwo(0, 1);
  match.superOver = true;
  for (const auto& [answers, followOn] : std::vector<std::pair<std::vector<std::string>, bool>>{
           {{"Yes"}, true}, {{"Esc", "No"}, false}}) {
    ScriptedAsker asker(answers);
    EXPECT_EQ(followOnAnswer(match, "Westbury", asker).followOn, followOn);
    // The parentheses matter: they build as many copies of the question as there were answers, so
    // "Esc" then "No" expects it twice.
    EXPECT_EQ(asker.messages(), Messages(answers.size(), question));
    EXPECT_EQ(asker.asked[0].helpTopic, "SUPER OVER TOSS");
  }
}

// A lead of 200 over 3 days with "Yes" throughout is the shortest script that reaches all three
// kinds of question. The enforcement question carries no help topic.
TEST(FollowOn, QuestionsCarryTheirHelpTopicsAndDialogColours) {
  ScriptedAsker asker({"Yes", "Yes", "Yes"});
  followOnAnswer(firstTwo(200, 3), "Westbury", asker);
  ASSERT_EQ(asker.asked.size(), 3u);
  EXPECT_EQ(asker.asked[0].helpTopic, "FOLLOW ON");
  EXPECT_EQ(asker.asked[1].helpTopic, "");
  EXPECT_EQ(asker.asked[2].helpTopic, "4TH INNINGS");
  for (const auto& asked : asker.asked) EXPECT_EQ(asked.colour, "B/BG,BG+/N,,,B/BG");
}

// The argument is the number of days left after lost ones are taken off. Three and four days share
// a threshold, and zero is treated like one.
TEST(FollowOn, ThresholdsByDays) {
  const std::vector<std::pair<int, int>> cases{{5, 200}, {4, 150}, {3, 150},
                                               {2, 100}, {1, 75},  {0, 75}};
  for (const auto& [days, lead] : cases) EXPECT_EQ(followOnThreshold(days), lead) << days;
}

// ---- Colours of the decision table's questions ----

TEST(ResultRules, DrawRestrictionQuestionsAreWhiteOnRedTheOthersInDialogColours) {
  // Three times "No" walks through abandonment, the draw restriction and reconfiguring in that
  // order. The test relies on the draw flag being off by default, since otherwise the last two
  // would not be asked.
  ScriptedAsker asker({"No", "No", "No"});
  TeamTypeFacts teamType{.name = "Saturday League"};
  resultText(oneInnings(200, 182, true, 30, false, 6), teamType, {11, 11}, 1, true, asker);
  ASSERT_EQ(asker.asked.size(), 3u);
  EXPECT_EQ(asker.asked[0].colour, "B/BG,BG+/N,,,B/BG");
  EXPECT_EQ(asker.asked[1].colour, "w+/r,w+/b");
  EXPECT_EQ(asker.asked[2].colour, "w+/r,w+/b");
  // For these three questions the first option is also the meaning of Esc, as the decision cases
  // show: No, Yes and No. Swapping the order of the options would break that agreement.
  EXPECT_EQ(asker.asked[0].options, (std::vector<std::string>{"No", "Yes"}));
  EXPECT_EQ(asker.asked[1].options, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(asker.asked[2].options, (std::vector<std::string>{"No", "Yes"}));
}

// ---- The rain rule ----

TEST(GetAdjRunsMargin, ChangedMarginMustBeConfirmedUnchangedIsTakenAsItIs) {
  // A margin is final when it equals the calculated 18 or when the user confirms it. Anything else
  // goes round again: entering 22, refusing it, then entering 25 asks for a confirmation each
  // time, while Esc in the field repeats without any question.
  struct Case {
    std::string what;
    std::deque<std::optional<int>> margins;
    std::vector<std::string> answers;
    int result;
    Messages asked;
  };
  const std::vector<Case> cases{
      {"unchanged", {18}, {}, 18, {}},
      {"changed and confirmed", {22}, {"Yes"}, 22, {confirmMargin(22)}},
      {"not confirmed: asked again from the calculated margin",
       {22, 25},
       {"No", "Yes"},
       25,
       {confirmMargin(22), confirmMargin(25)}},
      {"Esc at the confirmation is No", {22, 18}, {"Esc"}, 18, {confirmMargin(22)}},
      {"Esc in the field: asked again", {std::nullopt, 18}, {}, 18, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedAsker asker(c.answers);
    asker.margins = c.margins;
    EXPECT_EQ(getAdjRunsMargin(18, asker), c.result);
    EXPECT_EQ(asker.messages(), c.asked);
    // Each entry must start from the calculated 18 and not from the value just refused.
    EXPECT_EQ(asker.marginStarts, std::vector<int>(c.margins.size(), 18));
    // However many rounds it takes, the entry is closed exactly once, after the final value.
    EXPECT_EQ(asker.marginEntriesEnded, 1);
  }
}

TEST(GetAdjRunsMargin, TellsTheCalculatedMargin) {
  for (const auto& [margin, words] :
       std::vector<std::pair<int, std::string>>{{18, "is 18 runs."}, {1, "is 1 run."}}) {
    ScriptedAsker asker;
    // Entering the calculated margin itself ends the loop without a confirmation, so the asker
    // needs no scripted answers.
    asker.margins = {margin};
    getAdjRunsMargin(margin, asker);
    ASSERT_EQ(asker.marginMessages.size(), 1u);
    EXPECT_EQ(asker.marginMessages[0],
              "The winning margin in runs as calculated using actual runs scored by each team " +
                  words +
                  ";;However, DLS calculations may create a Revised;Target for the second "
                  "innnings which may mean;the calculated runs margin above is incorrect.;;Please "
                  "enter the correct DLS margin of runs here:     ");
  }
}

TEST(GetDlsResult, DuringEntryTheWinnerIsAskedAndARunsMarginConfirmed) {
  // 200 v 182 for 6: N 18; the side batting second has 11 - 1 - 6 = 4 in hand.
  struct Case {
    std::string what;
    bool clubFirst;
    int margin;
    std::vector<std::string> answers;
    std::deque<std::optional<int>> margins;
    std::string expected;
  };
  // A positive margin gives runs when the first innings won and wickets when the second did; the
  // rows with -18 show the reverse. Only a runs result opens the margin field. In the last row the
  // field is given 18 and no confirmation follows, so it was offered the margin without its sign.
  const std::vector<Case> cases{
      {"first won, club first", true, 18, {"First", "Yes"}, {22}, "Won by 22 runs (DLS method)"},
      {"second won, club first", true, 18, {"Second"}, {}, "Lost by 4 wickets (DLS method)"},
      {"Esc is Second", true, 18, {"Esc"}, {}, "Lost by 4 wickets (DLS method)"},
      {"first won, club second", false, 18, {"First"}, {18}, "Lost by 18 runs (DLS method)"},
      {"second won, club second", false, 18, {"Second"}, {}, "Won by 4 wickets (DLS method)"},
      {"first won, club second, behind",
       false,
       -18,
       {"First"},
       {},
       "Lost by 4 wickets (DLS method)"},
      {"second won, club first, behind",
       true,
       -18,
       {"Second"},
       {18},
       "Lost by 18 runs (DLS method)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MatchFields match{.totals = {200, 182}, .wickets = {3, 6}, .batFirst = c.clubFirst};
    ScriptedAsker asker(c.answers);
    asker.margins = c.margins;
    // The margin is passed separately from the match, so the -18 cases can keep the totals of 200
    // and 182.
    EXPECT_EQ(getDlsResult(1, c.margin, match, {11, 11}, asker), c.expected);
    EXPECT_EQ(asker.asked.at(0).message, kWhichInnings);
    EXPECT_EQ(asker.asked.at(0).options, (std::vector<std::string>{"First", "Second"}));
    EXPECT_TRUE(asker.answers.empty());
    // Leftover margins would mean that a runs result was reached without asking the user for the
    // figure.
    EXPECT_TRUE(asker.margins.empty());
  }
}

// The winner is read from the stored text and batFirst: "Won" with the club first, or "Lost" with
// the club second, means the first innings won, and other combinations mean the second. With
// totals of 170 and 182 the difference is -12, yet the text says 12.
TEST(GetDlsResult, WithoutQuestionsTheStoredResultTellsTheWinnerMarginsNeverNegative) {
  struct Case {
    std::string what;
    MatchFields match;
    std::string expected;
  };
  const auto stored = [](double first, double second, bool clubFirst, const char* result) {
    return MatchFields{
        .totals = {first, second}, .wickets = {3, 6}, .batFirst = clubFirst, .result = result};
  };
  // The wickets of the second and fourth innings differ on purpose. 11 - 1 - 2 = 8 comes from the
  // fourth; reading the second innings, with 6 down, would give 4.
  MatchFields twoInnings = stored(200, 150, true, "Lost (Rain rule)");
  twoInnings.totals[2] = 100;
  twoInnings.totals[3] = 120;
  twoInnings.wickets[3] = 2;
  const std::vector<Case> cases{
      {"won, club first", stored(200, 182, true, "Won (Rain rule)"), "Won by 18 runs (DLS method)"},
      {"won, club first, behind", stored(170, 182, true, "Won (Rain rule)"),
       "Won by 12 runs (DLS method)"},
      {"lost, club first", stored(200, 182, true, "Lost (Rain rule)"),
       "Lost by 4 wickets (DLS method)"},
      {"lost, club first, behind", stored(170, 182, true, "Lost (Rain rule)"),
       "Lost by 12 runs (DLS method)"},
      {"lost, club second", stored(200, 182, false, "Lost (Rain rule)"),
       "Lost by 18 runs (DLS method)"},
      {"lost, club second, behind", stored(170, 182, false, "Lost (Rain rule)"),
       "Lost by 4 wickets (DLS method)"},
      {"won, club second", stored(200, 182, false, "Won (Rain rule)"),
       "Won by 4 wickets (DLS method)"},
      {"anything else: the second innings won", stored(200, 182, false, "Drawn (Rain)"),
       "Won by 4 wickets (DLS method)"},
      {"two innings: the fourth innings' wickets", twoInnings, "Lost by 8 wickets (DLS method)"},
  };
  // This overload takes no asker, so it cannot put a question and the calculated margin goes into
  // the text unconfirmed.
  for (const Case& c : cases) EXPECT_EQ(getDlsResult(c.match, {11, 11}), c.expected) << c.what;
}

}  // namespace
}  // namespace tlr::entry
