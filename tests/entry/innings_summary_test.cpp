// The innings summary line: a table of innings over a plain context, then
// the same operation reading the match in work (MATCH) and a stored match
// (FIXTURES selected) with the club's score style and the registers.
#include "entry/innings_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/entry/entry_fixture.h"

namespace tlr::entry {
namespace {

using xbase::Value;

// How the cases below vary the context.
struct Setting {
  // The defaults describe a plain 40-over match whose innings are not marked as the only ones; a
  // case names just what differs.
  bool only = false;
  char period = 'O';
  // Counted in the unit that `period` gives: 40 with 'O' is overs, 3 with 'D' is days and 100 with
  // 'B' is balls.
  double duration = 40;
  bool australian = false;
  bool points = false;
  bool superOver = false;
  bool followOn = false;
};

// `what` only labels a failure. In `expected` the semicolon parts the heading from the score.
struct SummaryCase {
  std::string what;
  InningsFigures figures;
  Setting setting;
  std::string expected;
};

// Builds the context by hand, so the table needs no open work areas and each expected text depends
// only on the figures and the setting.
SummaryContext contextFor(const Setting& setting) {
  SummaryContext context;
  context.match.duration = setting.duration;
  context.match.superOver = setting.superOver;
  context.match.followOn = setting.followOn;
  // The two sides get different points, so a line that took the other side's would fail. They are
  // set in every case, but show only where the team type awards points.
  context.match.clubPoints = 20;
  context.match.oppsPoints = 4;
  context.onlyInnings = setting.only;
  context.teamType = {.name = "League", .period = setting.period, .points = setting.points};
  // The club comes first and the opponents second; the CLUB and OPPS aliases pick between them.
  context.names = {"Anytown CC", "Westbury"};
  context.australianScore = setting.australian;
  return context;
}

// `innings` counts through the whole match, not per side: OPPS1 with 2 is the opponents' first
// innings, and CLUB2 with 3 is the club's second. The flags not set here keep their defaults, and
// the helpers below change one at a time.
InningsFigures figures(std::string_view alias, int innings, int runs, int wickets, double overs,
                       bool allOut = false) {
  // Designated initializers must follow the order in which the members are declared, so a
  // reordering of the struct has to be repeated here.
  return {.allOut = allOut,
          .wickets = wickets,
          .runs = runs,
          .overs = overs,
          .alias = alias,
          .innings = innings};
}

// With eleven to bat, ten wickets need no explaining and the line says just "all out"; without the
// flag the same figures give "all out (10 Wkts)".
InningsFigures withElevenBats(InningsFigures f) {
  f.elevenBats = true;
  return f;
}
// An abandoned match has no declaration: 201 for 6 in 38 of 40 overs loses the "(dec)" it would
// otherwise get.
InningsFigures abandoned(InningsFigures f) {
  f.abandoned = true;
  return f;
}
// Holds back the points even where the team type awards them and the innings is the side's last.
InningsFigures withoutPoints(InningsFigures f) {
  f.showPoints = false;
  return f;
}

const Setting kDays{.period = 'D', .duration = 3};
const Setting kDaysAustralian{.period = 'D', .duration = 3, .australian = true};
const Setting kOnly{.only = true};
const Setting kOnlyAustralian{.only = true, .australian = true};
const Setting kOnlyPoints{.only = true, .points = true};
const Setting kTwoPoints{.period = 'D', .duration = 3, .points = true};
// With balls as the period, the figure passed as `overs` is a count of balls, so 97 reads "from 97
// balls".
const Setting kHundred{.only = true, .period = 'B', .duration = 100};
// The period stays at 40 overs, so this one setting serves both the main match, headed "PRIMARY",
// and the extra over, headed "SUPER OVER".
const Setting kSuperOver{.superOver = true};
const Setting kFollowOn{.period = 'D', .duration = 3, .followOn = true};

TEST(InningsSummary, TableOfInnings) {
  // A side not all out is taken to have declared in a days match, or in the first innings of a
  // limited-overs match with overs left: 38 of 40 gives "(dec)", while the full 40, or 38 in the
  // second innings, does not. No runs, wickets or overs at all reads as forfeited.
  const std::vector<SummaryCase> cases{
      {"declared", figures("CLUB1", 1, 250, 7, 62.3), kDays,
       "Anytown CC 1st innings:;250 for 7 (dec) in 62.3 overs"},
      {"declared, Australian", figures("CLUB1", 1, 250, 7, 62.3), kDaysAustralian,
       "Anytown CC 1st innings:;7 (dec) for 250 in 62.3 overs"},
      {"eleven to bat, 10 wickets", withElevenBats(figures("CLUB1", 1, 143, 10, 38.4, true)), kOnly,
       "Anytown CC only innings:;143 all out in 38.4 overs"},
      {"eleven to bat, 10 wickets, Australian",
       withElevenBats(figures("CLUB1", 1, 143, 10, 38.4, true)), kOnlyAustralian,
       "Anytown CC only innings:;All out for 143 in 38.4 overs"},
      {"all out, 10 wickets of more than eleven", figures("CLUB1", 1, 143, 10, 38.4, true), kOnly,
       "Anytown CC only innings:;143 all out (10 Wkts) in 38.4 overs"},
      {"9 players, 8 wickets", figures("CLUB1", 1, 143, 8, 38.4, true), kOnly,
       "Anytown CC only innings:;143 all out (8 Wkts) in 38.4 overs"},
      {"9 players, 8 wickets, Australian", figures("CLUB1", 1, 143, 8, 38.4, true), kOnlyAustralian,
       "Anytown CC only innings:;All out (8 Wkts) for 143 in 38.4 overs"},
      {"forfeited", figures("OPPS1", 2, 0, 0, 0), kOnly,
       "Westbury only innings:;Forfeited in 0 overs"},
      {"forfeited, Australian", figures("OPPS1", 2, 0, 0, 0), kOnlyAustralian,
       "Westbury only innings:;Forfeited in 0 overs"},
      {"hundred balls", figures("OPPS1", 2, 131, 6, 97), kHundred,
       "Westbury only innings:;131 for 6 from 97 balls"},
      {"following on", figures("OPPS2", 3, 120, 10, 40.1, true), kFollowOn,
       "Following on Westbury 2nd innings:;120 all out (10 Wkts) in 40.1 overs"},
      {"whole overs", figures("CLUB1", 1, 180, 6, 40), kOnly,
       "Anytown CC only innings:;180 for 6 in 40 overs"},
      {"one over", figures("OPPS2", 4, 12, 1, 1), kSuperOver,
       "Westbury SUPER OVER innings:;12 for 1 in 1 over"},
      {"main match of a super over", figures("club1", 1, 150, 8, 40), kSuperOver,
       "Anytown CC PRIMARY innings:;150 for 8 in 40 overs"},
      // Declarations: limited overs with overs left, or a days match.
      {"38 of 40 overs, first innings", figures("CLUB1", 1, 201, 6, 38), kOnly,
       "Anytown CC only innings:;201 for 6 (dec) in 38 overs"},
      {"38 of 40 overs, second innings", figures("OPPS1", 2, 150, 6, 38), kOnly,
       "Westbury only innings:;150 for 6 in 38 overs"},
      {"second innings of a two-innings match", figures("OPPS1", 2, 300, 8, 90), kDays,
       "Westbury 1st innings:;300 for 8 (dec) in 90 overs"},
      {"third innings", figures("CLUB2", 3, 200, 4, 50), kDays,
       "Anytown CC 2nd innings:;200 for 4 (dec) in 50 overs"},
      {"first innings of an abandoned match", abandoned(figures("CLUB1", 1, 201, 6, 38)), kOnly,
       "Anytown CC only innings:;201 for 6 in 38 overs"},
      {"hundred balls never", figures("CLUB1", 1, 131, 6, 90), kHundred,
       "Anytown CC only innings:;131 for 6 from 90 balls"},
      {"never in the super over", figures("CLUB2", 3, 12, 1, 1), kSuperOver,
       "Anytown CC SUPER OVER innings:;12 for 1 in 1 over"},
      // Points after a side's last innings only.
      {"points, only innings", figures("CLUB1", 1, 143, 9, 38.4, true), kOnlyPoints,
       "Anytown CC only innings:;143 all out (9 Wkts) in 38.4 overs (20 pts)"},
      {"points of the opponents", figures("OPPS1", 2, 144, 3, 30), kOnlyPoints,
       "Westbury only innings:;144 for 3 in 30 overs (4 pts)"},
      {"no points after a first innings", figures("CLUB1", 1, 143, 10, 50.1, true), kTwoPoints,
       "Anytown CC 1st innings:;143 all out (10 Wkts) in 50.1 overs"},
      {"points after a second innings", figures("CLUB2", 3, 143, 10, 50.1, true), kTwoPoints,
       "Anytown CC 2nd innings:;143 all out (10 Wkts) in 50.1 overs (20 pts)"},
      {"not during entry", withoutPoints(figures("CLUB1", 1, 143, 9, 38.4, true)), kOnlyPoints,
       "Anytown CC only innings:;143 all out (9 Wkts) in 38.4 overs"},
  };
  for (const SummaryCase& c : cases) {
    // EXPECT goes on after a mismatch, so one run reports every wrong row, each by its label.
    EXPECT_EQ(inningsSummary(c.figures, contextFor(c.setting)), c.expected) << c.what;
  }
}

// ---- Over the tables ----

class InningsSummaryTables : public test::EntryTest {
 protected:
  // Two opponents and two team types are registered, so a summary that ignored the numbers stored
  // in the match could show the wrong name or miss the points.
  void SetUp() override {
    westbury = data.addOpponent("Westbury");
    data.addOpponent("Eastleigh");
    test::EntryData::addTeamType({.name = "Friendly"});
    league = test::EntryData::addTeamType({.name = "League", .points = true});
  }

  // Fills the match in work. The 3 points for the opponents differ from the 5 that the stored
  // match gets later, so the text shows which record was read.
  void matchOf(int opponent, int teamType) {
    test::EntryData::setMatch({{"OPPS", Value::number(opponent, 3)},
                               {"TEAMTYPE", Value::number(teamType, 3)},
                               {"DURATION", Value::number(40, 3)},
                               {"CLUBPTS", Value::number(20, 2)},
                               {"OPPSPTS", Value::number(3, 2)}});
  }

  int westbury = 0;
  int league = 0;
};

TEST_F(InningsSummaryTables, MatchInWorkNamesTheOpponentAndFollowsTheScoreStyle) {
  // One innings per side makes each innings the only one, and so also the last, which lets the
  // points appear.
  data.createWorkTables(1);
  matchOf(westbury, league);
  EXPECT_EQ(inningsSummary(true, 9, 143, 38.4, "CLUB1", 1, false),
            "Anytown CC only innings:;143 all out (9 Wkts) in 38.4 overs (20 pts)");
  // The last argument, false, holds back the points, although this match has 3 for the opponents.
  EXPECT_EQ(inningsSummary(false, 3, 144, 30, "OPPS1", 2, false, false),
            "Westbury only innings:;144 for 3 in 30 overs");

  // The match stays the same; only the control setting changes, and the next call must already put
  // the wickets before the runs.
  test::EntryData::setControl("AUSSCORE", Value::logical(true));
  EXPECT_EQ(inningsSummary(false, 7, 201, 38, "CLUB1", 1, false, false),
            "Anytown CC only innings:;7 (dec) for 201 in 38 overs");
  // The registers are put back in the orders the relations rely on.
  EXPECT_EQ(test::EntryData::table("TEAMTYPE").order(), 1);
  EXPECT_EQ(test::EntryData::table("OPPONENT").order(), 2);
}

// The second pair of sheets turns "only" into "1st" and withholds the club's 20 points, since the
// club still has an innings to come.
TEST_F(InningsSummaryTables, MatchInWorkWithASecondPair) {
  data.createWorkTables(2);
  matchOf(westbury, league);
  EXPECT_EQ(inningsSummary(true, 10, 143, 38.4, "CLUB1", 1, false),
            "Anytown CC 1st innings:;143 all out (10 Wkts) in 38.4 overs");
}

TEST_F(InningsSummaryTables, StoredMatchWhenFixturesIsSelected) {
  data.createWorkTables(2);  // a second pair in work does not count
  matchOf(westbury, league);
  // Relies on the register numbering opponents one after the other in the order SetUp adds them.
  const int eastleigh = westbury + 1;
  dbf::WorkArea& fixtures = test::EntryData::table("FIXTURES");
  fixtures.appendBlank();
  fixtures.set("OPPS", Value::number(eastleigh, 3));
  fixtures.set("TEAMTYPE", Value::number(league, 3));
  fixtures.set("DURATION", Value::number(40, 3));
  fixtures.set("OPPSPTS", Value::number(5, 2));
  fixtures.commit();
  // The selected work area decides the source: with FIXTURES selected, the opponent and points
  // come from its current record, not from the match in work filled above.
  workspace().select("FIXTURES");
  EXPECT_EQ(inningsSummary(false, 3, 144, 30, "OPPS1", 2, false),
            "Eastleigh only innings:;144 for 3 in 30 overs (5 pts)");

  // Overs in a third innings mark the stored match as one of two innings a side, so the heading
  // changes from "only" to "2nd".
  fixtures.set("OVERS3RD", Value::number(45.2, 5, 1));
  fixtures.set("FOLLOWON", Value::logical(true));
  fixtures.set("DURATION", Value::number(3, 3));
  fixtures.commit();
  // A side following on bats second and third, so OPPS2 goes with innings 3 here. It is also the
  // side's last innings, so the 5 points are shown.
  EXPECT_EQ(inningsSummary(true, 10, 120, 45.2, "OPPS2", 3, false),
            "Following on Eastleigh 2nd innings:;120 all out (10 Wkts) in 45.2 overs (5 pts)");
}

}  // namespace
}  // namespace tlr::entry
