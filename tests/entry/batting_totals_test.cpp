// The total line in both score styles, and when an innings may show as
// declared, over the work tables of new and stored matches.

#include "entry/batting_totals.h"

#include <gtest/gtest.h>

#include "entry/batting_checks.h"
#include "tests/entry/entry_fixture.h"

namespace tlr::entry {
namespace {

using xbase::Value;

TEST(TotalLine, BothScoreStyles) {
  struct Case {
    TotalFacts facts;
    std::string line;
  };
  const Case cases[] = {
      // total, wickets, retired, players, eleven to bat, Australian, declared
      {{5, 0, 0, 11, false, false, false}, "  TOTAL 5 for 0"},
      {{123, 8, 0, 9, false, false, false}, "TOTAL 123 all out (8)"},
      {{123, 10, 0, 11, false, false, false}, "TOTAL 123 all out"},
      {{45, 3, 0, 11, false, false, true}, " TOTAL 45 for 3 (dec)"},
      {{45, 8, 2, 11, false, false, true}, " TOTAL 45 all out"},    // two retired
      {{150, 10, 0, 13, true, false, false}, "TOTAL 150 all out"},  // ten of eleven out
      {{150, 10, 0, 13, false, false, true}, "TOTAL 150 for 10 (dec)"},
      {{250, 7, 0, 11, false, true, true}, "TOTAL 7 (dec) for 250"},
      {{98, 10, 0, 11, false, true, true}, "TOTAL all out for 98"},
      {{5, 0, 0, 11, false, true, false}, "TOTAL 0 for 5"},
  };
  for (const Case& c : cases) {
    // English lines are left-aligned in 24 cells, Australian ones
    // right-aligned in 22.
    const std::string pad((c.facts.australian ? 22 : 24) - c.line.size(), ' ');
    EXPECT_EQ(totalLine(c.facts), c.facts.australian ? pad + c.line : c.line + pad);
  }
}

TEST(Counted, TakesAnSUnlessOne) {
  EXPECT_EQ(counted(10, "Run"), "10 Runs");
  EXPECT_EQ(counted(1, "Run"), "1 Run");
  EXPECT_EQ(counted(0, "run"), "0 runs");
  EXPECT_EQ(counted(12, "ball"), "12 balls");
}

class WasInnsDeclared : public test::EntryTest {
 protected:
  void match(int inningsPerSide, const test::TeamTypeRow& format) {
    data.addPlayers(11);
    const int teamType = data.addTeamType(format);
    const int opponent = data.addOpponent("Bigton CC");
    data.createWorkTables(inningsPerSide);
    data.startMatch(teamType, opponent, xbase::Date::fromYmd(2024, 6, 1));
  }
  static void bowled(std::string_view alias, std::initializer_list<double> overs) {
    int position = 1;
    for (double o : overs)
      test::EntryData::setRow(alias, position++, {{"OVERS", Value::number(o, 4, 1)}});
  }
  static void innings(std::string_view alias, int number) {
    for (int position = 1; position <= 11; ++position) {
      test::EntryData::setRow(alias, position, {{"INNINGS", Value::number(number, 1)}});
    }
  }
};

TEST_F(WasInnsDeclared, LimitedOversMatchBySumOfTheFieldersOvers) {
  match(1, {.period = 'O', .duration = 40, .ballsOver = 6});
  EXPECT_FALSE(wasInnsDeclared("CLUB1"));  // nothing bowled yet
  bowled("OPPS1", {10.4, 10.2});           // 21 overs of 40
  EXPECT_TRUE(wasInnsDeclared("CLUB1"));
  bowled("OPPS1", {20.3, 19.3});  // 40 overs: the match's length
  EXPECT_FALSE(wasInnsDeclared("CLUB1"));
  bowled("OPPS1", {10, 10});
  innings("CLUB1", 2);  // a stored match's last innings
  EXPECT_FALSE(wasInnsDeclared("CLUB1"));
}

TEST_F(WasInnsDeclared, DaysMatchesAndTwoInningsMatches) {
  match(2, {.period = 'D', .duration = 2});
  EXPECT_TRUE(wasInnsDeclared("CLUB1"));
  innings("CLUB2", 4);  // the rows of a stored match's last innings
  EXPECT_FALSE(wasInnsDeclared("CLUB2"));
  test::EntryData::setMatch({{"NO4THINNS", Value::logical(true)}});
  EXPECT_TRUE(wasInnsDeclared("CLUB2"));
  innings("CLUB2", 3);  // now the last innings
  EXPECT_FALSE(wasInnsDeclared("CLUB2"));
}

TEST_F(WasInnsDeclared, TwoInningsOversMatchMayDeclareAtAnyLengthButNotWithASuperOver) {
  match(2, {.period = 'O', .duration = 20});
  bowled("OPPS1", {12, 12});
  EXPECT_TRUE(wasInnsDeclared("CLUB1"));
  test::EntryData::setMatch({{"SUPEROVER", Value::logical(true)}});
  EXPECT_FALSE(wasInnsDeclared("CLUB1"));
}

}  // namespace
}  // namespace tlr::entry
