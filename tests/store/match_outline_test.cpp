// The match outline over the match in work and over a stored fixture: the
// toss line, the innings shown, who batted them, the points, the result.

#include "store/match_outline.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "kit/network.h"
#include "kit/text_layout.h"
#include "tests/entry/entry_fixture.h"

namespace tlr::store {
namespace {

using test::EntryData;
using xbase::Date;
using xbase::Value;

// The figures of one innings: runs, wickets, overs, all out.
struct Innings {
  int runs = 0;
  int wickets = 0;
  // Overs notation, not a decimal fraction: 38.4 is 38 overs and 4 balls. A whole number is
  // printed without its decimal, so 35 gives "35 overs".
  double overs = 0;
  // Chooses the wording of the score: "143 all out (10 Wkts)" when set, "126 for 3" when not.
  bool allOut = false;
};

class MatchOutline : public test::EntryTest {
 protected:
  void SetUp() override {
    data.addPlayers(11);
    opponent = data.addOpponent("Newby CC");
  }

  // The fields of a match record: who batted first, the follow-on, the
  // innings and the result.
  static void writeMatch(dbf::WorkArea& record, bool clubFirst, bool followOn,
                         const std::vector<Innings>& innings, std::string_view result) {
    // The suffixes follow the order of play, not the side: the first entry goes to the 1ST fields
    // whoever batted. With clubFirst false it is therefore the opponents' score. There are four
    // suffixes, so a list must not hold more than four innings.
    static constexpr std::string_view kSuffix[] = {"1ST", "2ND", "3RD", "4TH"};
    record.set("BATFIRST", Value::logical(clubFirst));
    record.set("FOLLOWON", Value::logical(followOn));
    // The toss winner is fixed at 1, which the outline words as the club. Whether it "Elected to
    // Bat" or "Elected to Bowl" then follows from clubFirst alone.
    record.set("TOSSWON", Value::number(1, 1));
    // Only the innings listed are written; the fields of the others keep whatever the record held
    // before.
    for (std::size_t i = 0; i < innings.size(); ++i) {
      const std::string n(kSuffix[i]);
      record.set("TOTAL" + n, Value::number(innings[i].runs));
      record.set("WKTS" + n, Value::number(innings[i].wickets));
      record.set("OVERS" + n, Value::number(innings[i].overs, 5, 1));
      record.set("ALLOUT" + n, Value::logical(innings[i].allOut));
    }
    record.set("RESULT", Value::text(std::string(result)));
    record.commit();
  }

  // A new match in the work tables (one or two innings a side).
  void matchInWork(int inningsPerSide, const test::TeamTypeRow& format, bool clubFirst,
                   bool followOn, const std::vector<Innings>& innings, std::string_view result) {
    // The order matters: the match is started with the number of the team type just added, and its
    // record is filled in last, through the MATCH work table.
    const int teamType = data.addTeamType(format);
    data.createWorkTables(inningsPerSide);
    data.startMatch(teamType, opponent, Date::fromYmd(2023, 6, 10), 13.3);
    data.setMatch({{"OPPSNAME", Value::text("Newby CC")}});
    writeMatch(EntryData::table("MATCH"), clubFirst, followOn, innings, result);
  }

  // The call draws the outline and also returns its text, so a test can check both the string and
  // the rows left on the screen.
  std::string outline(std::string_view mode, bool showPoints = false) {
    std::string text;
    EXPECT_TRUE(screen.run([&] { text = displayOutline(mode, showPoints); }));
    return text;
  }

  int opponent = 0;
};

TEST_F(MatchOutline, TheMatchInWorkWithTheTossBothInningsAndTheResult) {
  matchInWork(1, {}, true, false, {{143, 10, 38.4, true}, {125, 10, 35, true}}, "Won by 18 runs");
  // Another table is selected first, so that the last check shows the outline gives the selection
  // back.
  workspace().select("CLUB1");
  // Semicolons separate the lines of the text; the double one before RESULT leaves an empty line.
  EXPECT_EQ(outline("MATCH"),
            "MATCH RESULT:;Anytown CC won the toss and Elected to Bat;Anytown CC only "
            "innings:;143 all out (10 Wkts) in 38.4 overs;Newby CC only innings:;125 all out (10 "
            "Wkts) in 35 overs;;RESULT: Won by 18 runs");
  EXPECT_EQ(kit::trimmed(screen.row(1)), "MATCH SUMMARY");
  // The shade character takes three bytes in UTF-8, so three bytes are one cell.
  EXPECT_EQ(screen.row(2).substr(0, 3), "░");
  EXPECT_EQ(workspace().selected()->alias(), "CLUB1");
}

TEST_F(MatchOutline, PointsFollowEachSidesLastInningsOnlyWhenAskedFor) {
  // The opponents bat first here, so 125 and the 5 points are theirs, 126 and the 20 points the
  // club's.
  matchInWork(1, {.points = true}, false, false, {{125, 10, 35, true}, {126, 3, 30, false}},
              "Won by 7 wickets");
  data.setMatch({{"CLUBPTS", Value::number(20, 2)}, {"OPPSPTS", Value::number(5, 2)}});
  EXPECT_NE(outline("MATCH", true)
                .find("Newby CC only innings:;125 all out (10 Wkts) in 35 "
                      "overs (5 pts);Anytown CC only innings:;126 for 3 in 30 "
                      "overs (20 pts);"),
            std::string::npos);
  // The semicolon straight after "overs" is what proves that no points follow.
  EXPECT_NE(outline("MATCH").find("Newby CC only innings:;125 all out (10 Wkts) in 35 "
                                  "overs;Anytown CC only innings:;126 for 3 in 30 overs;"),
            std::string::npos);
}

TEST_F(MatchOutline, AnInningsIsShownWhenItOrALaterOneHasRuns) {
  const struct {
    std::vector<Innings> innings;
    // In the second case the innings of 0 for 10 is last and stays hidden, leaving 1. In the third
    // the 10 runs of the fourth innings bring out the two scoreless ones before it, making 4.
    int lines;  // innings lines shown
  } cases[] = {
      {{{143, 10, 38.4, true}}, 1},
      {{{143, 10, 38.4, true}, {0, 10, 12, true}}, 1},
      {{{143, 10, 38.4, true}, {0, 10, 12, true}, {0, 0, 0, false}, {10, 0, 2, false}}, 4},
      {{{143, 10, 38.4, true}, {20, 10, 12, true}, {30, 10, 10, true}}, 3},
  };
  matchInWork(2, {.period = 'D', .duration = 3}, true, false, {}, "Drawn");
  for (const auto& c : cases) {
    // Clears all four innings before each case. Without it the fourth case, which lists three,
    // would keep the 10 runs of the case before and show 4 lines.
    writeMatch(EntryData::table("MATCH"), true, false,
               {{0, 0, 0, false}, {0, 0, 0, false}, {0, 0, 0, false}, {0, 0, 0, false}}, "");
    writeMatch(EntryData::table("MATCH"), true, false, c.innings, "Drawn");
    const std::string text = outline("MATCH");
    int lines = 0;
    // Each innings heading ends in this text, so counting it counts the innings shown.
    for (auto at = text.find(" innings:;"); at != std::string::npos;
         at = text.find(" innings:;", at + 1)) {
      ++lines;
    }
    EXPECT_EQ(lines, c.lines) << text;
  }
}

TEST_F(MatchOutline, AnAbandonedMatchShowsNoDeclaration) {
  matchInWork(1, {}, true, false, {{143, 6, 30, false}}, "Abandoned");
  EXPECT_EQ(outline("MATCH"),
            "MATCH RESULT:;Anytown CC won the toss and Elected to Bat;Anytown CC only "
            "innings:;143 for 6 in 30 overs;;RESULT: Abandoned");
  // Only the result changes: the same 143 for 6, not all out, now reads as a declaration.
  data.setMatch({{"RESULT", Value::text("Drawn")}});
  EXPECT_NE(outline("MATCH").find("143 for 6 (dec) in 30 overs"), std::string::npos);
}

// A stored two-innings match in which the club batted second and followed
// on: it batted the second and third innings.
TEST_F(MatchOutline, AStoredFixtureFollowsTheBattingOrderOfTheFollowOn) {
  const int teamType = data.addTeamType({.period = 'D', .duration = 3});
  dbf::WorkArea& fixtures = EntryData::table("FIXTURES");
  fixtures.appendBlank();
  fixtures.set("MATCHDATE", Value::date(Date::fromYmd(2022, 7, 2)));
  fixtures.set("TEAMTYPE", Value::number(teamType, 3));
  fixtures.set("OPPS", Value::number(opponent, 3));
  fixtures.set("OPPSNAME", Value::text("Newby CC"));
  fixtures.set("DURATION", Value::number(3, 3));
  // The figures agree with the result: 150 and 120 make 270, which is 80 short of 350.
  writeMatch(fixtures, false, true,
             {{350, 10, 110, true}, {150, 10, 60, true}, {120, 10, 50, true}, {0, 0, 0, false}},
             "Lost by an innings and 80 runs");
  // Set after writeMatch has committed the record, so it needs a commit of its own.
  fixtures.set("NO4THINNS", Value::logical(true));
  fixtures.commit();
  workspace().select("OPPONENT");
  // Unlike the match in work, this mode puts no "MATCH RESULT:" heading before the toss line.
  EXPECT_EQ(outline("OVERVIEW"),
            "Anytown CC won the toss and Elected to Bowl;Newby CC 1st innings:;350 all out (10 "
            "Wkts) in 110 overs;Anytown CC 1st innings:;150 all out (10 Wkts) in 60 "
            "overs;Following on Anytown CC 2nd innings:;120 all out (10 Wkts) in 50 "
            "overs;;RESULT: Lost by an innings and 80 runs");
  EXPECT_EQ(workspace().selected()->alias(), "OPPONENT");
}

TEST(InningsSheet, TheSheetOfEachInningsByWhoBattedFirstAndTheFollowOn) {
  const struct {
    bool clubFirst;
    bool followOn;
    // The follow-on swaps only the third and fourth innings; the first two depend on who batted
    // first.
    std::array<std::string_view, 4> sheets;
  } cases[] = {
      {true, false, {"CLUB1", "OPPS1", "CLUB2", "OPPS2"}},
      {true, true, {"CLUB1", "OPPS1", "OPPS2", "CLUB2"}},
      {false, false, {"OPPS1", "CLUB1", "OPPS2", "CLUB2"}},
      {false, true, {"OPPS1", "CLUB1", "CLUB2", "OPPS2"}},
  };
  for (const auto& c : cases) {
    for (int innings = 1; innings <= 4; ++innings) {
      // Innings count from 1, the array from 0.
      EXPECT_EQ(inningsSheet(innings, c.clubFirst, c.followOn),
                c.sheets[static_cast<std::size_t>(innings - 1)])
          << c.clubFirst << c.followOn << innings;
    }
  }
}

}  // namespace
}  // namespace tlr::store
