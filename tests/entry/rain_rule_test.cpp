// The result rules on the tables and the screen: the rain-rule questions and
// margin entry driven headless through the kit's boxes, the result stored in
// MATCH, a team type reconfigured to allow draws, the follow-on answers
// written to MATCH, and the question-free rain-rule result of a stored match
// counted from its INDIV rows.
#include "entry/rain_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entry/follow_on.h"
#include "entry/result_rules.h"
#include "platform/term/colour.h"
#include "platform/term/keys.h"
#include "tests/entry/entry_fixture.h"

namespace tlr::entry {
namespace {

namespace key = term::key;
using test::EntryData;
using xbase::Value;

constexpr int kPeek = testing::kPeekKey;
// Pressed while the margin field waits: keeps the field's cells and colour.
constexpr int kFieldPeek = key::F8;
constexpr int kMarginRow = 18;  // four below the middle row of 30
constexpr int kMarginCol = 62;

// The data file of a permanent table, whatever the case of its name.
std::string fileOf(std::string_view alias) {
  return EntryData::table(alias).table().path().string();
}

class ResultOnTables : public test::EntryTest {
 protected:
  void SetUp() override {
    westbury = data.addOpponent("Westbury");
    EntryData::addTeamType({.name = "Friendly", .draw = false});
    league = EntryData::addTeamType({.name = "Saturday League", .draw = false});
    term::console().setHotKey(kFieldPeek, [this](const term::WaitContext&) {
      fieldTexts.push_back(screen.text(kMarginRow, kMarginCol, 3));
      fieldAttrs.push_back(screen.attr(kMarginRow, kMarginCol));
    });
  }
  void TearDown() override { term::console().setHotKey(kFieldPeek, {}); }

  // One innings a side, the club batting first: 200 v 182 (or the total
  // given) for 6 in 40 overs.
  void oneInningsMatch(double oversSecond, int totalSecond = 182) {
    data.createWorkTables(1);
    EntryData::nameSheet("OPPS1", 11);
    EntryData::setMatch({{"OPPS", Value::number(westbury, 3)},
                         {"TEAMTYPE", Value::number(league, 3)},
                         {"DURATION", Value::number(40, 3)},
                         {"BATFIRST", Value::logical(true)},
                         {"TOTAL1ST", Value::number(200, 3)},
                         {"TOTAL2ND", Value::number(totalSecond, 3)},
                         {"WKTS1ST", Value::number(8, 2)},
                         {"WKTS2ND", Value::number(6, 2)},
                         {"OVERS1ST", Value::number(40, 5, 1)},
                         {"OVERS2ND", Value::number(oversSecond, 5, 1)}});
  }

  std::string run(int inningsPerSide) {
    std::string result;
    EXPECT_TRUE(screen.run([&] { result = setMatchResult(inningsPerSide, true); }))
        << screen.dump();
    EXPECT_TRUE(screen.scriptFinished());
    return result;
  }

  // Clears the margin field, types a value and ends the field with Enter.
  void typeMargin(std::string_view value) {
    screen.press({key::Home, key::ctrl('Y')}).type(value).press(key::Enter);
  }

  int westbury = 0;
  int league = 0;
  std::vector<std::string> fieldTexts;
  std::vector<term::Attr> fieldAttrs;
};

constexpr std::string_view kMarginBox =
    "The winning margin in runs as calculated using actual runs scored by each team is 18 "
    "runs.;;However, DLS calculations may create a Revised;Target for the second innnings which "
    "may mean;the calculated runs margin above is incorrect.;;Please enter the correct DLS margin "
    "of runs here:     ";

TEST_F(ResultOnTables, RainRuleMarginRefusesZeroAnd501AndTakesAConfirmed22) {
  oneInningsMatch(30);
  screen.press({kPeek, 'N'});  // Was this match abandoned?
  screen.press({kPeek, 'Y'});  // cannot be drawn: correct
  screen.press({kPeek, 'F'});  // which innings won
  screen.press({kPeek, kFieldPeek});
  typeMargin("0");
  screen.press({kPeek, kFieldPeek});
  typeMargin("501");
  screen.press({kPeek, kFieldPeek});
  typeMargin("22");
  screen.press({kPeek, 'Y'});  // confirm 22

  EXPECT_EQ(run(1), "Won by 22 runs (DLS method)");
  ASSERT_EQ(watch.snapshots.size(), 7u) << watch.all();
  EXPECT_TRUE(watch.boxShownIn(watch.snapshots[0], "Was this match abandoned?"));
  EXPECT_TRUE(watch.boxShownIn(watch.snapshots[1],
                               "Is it correct that this type of match cannot be drawn?"));
  EXPECT_TRUE(watch.boxShownIn(watch.snapshots[2], "DLS method result;Which innings won?"));
  for (int shot = 3; shot <= 5; ++shot) {
    EXPECT_TRUE(watch.boxShownIn(watch.snapshots[shot], kMarginBox)) << watch.snapshots[shot];
    EXPECT_EQ(watch.snapshots[shot].find("CONFIRM"), std::string::npos) << shot;
  }
  EXPECT_TRUE(watch.boxShownIn(watch.snapshots[6],
                               "CONFIRM: Was \"22\" the correct winning / losing margin of runs?"));
  // The field starts at the calculated margin and keeps a refused value.
  EXPECT_EQ(fieldTexts, (std::vector<std::string>{" 18", "  0", "501"}));
  for (term::Attr attr : fieldAttrs) EXPECT_EQ(attr, term::attrFromPair("W+/N"));
  EXPECT_FALSE(screen.contains("Please enter the correct DLS")) << "the screen is put back";
  EXPECT_EQ(EntryData::readTable("match.dbf", {"RESULT"}), "Won by 22 runs (DLS method)\n");
}

// A margin of three figures waits for the user's Enter like a shorter one:
// the offered margin typed again is taken on that Enter with no question,
// and a changed one is confirmed by the user's own answer.
TEST_F(ResultOnTables, AFullMarginTakesTheUsersEnterAndTheConfirmationTheUsersAnswer) {
  struct Case {
    int totalSecond;         // the calculated margin is 200 less this
    std::string_view typed;  // over the offered margin
    bool confirmed;          // a changed margin is confirmed with 'Y'
    std::string result;
  };
  for (const Case& c : {Case{70, "130", false, "Won by 130 runs (DLS method)"},
                        Case{182, "140", true, "Won by 140 runs (DLS method)"}}) {
    SCOPED_TRACE(c.typed);
    watch.snapshots.clear();
    oneInningsMatch(30, c.totalSecond);
    screen.press({kPeek, 'N', kPeek, 'Y', kPeek, 'F'});
    screen.type(c.typed).press(key::Enter);
    if (c.confirmed) screen.press({kPeek, 'Y'});
    EXPECT_EQ(run(1), c.result);
    const std::string confirm = "CONFIRM: Was \"" + std::string(c.typed) +
                                "\" the correct winning / losing margin of runs?";
    EXPECT_EQ(watch.showed(confirm), c.confirmed) << watch.all();
    EXPECT_EQ(EntryData::readTable("match.dbf", {"RESULT"}), c.result + "\n");
    closeDbf(data.aliases);
  }
}

TEST_F(ResultOnTables, AllFortyOversBattedIsARunsWinWithoutTheRainRule) {
  oneInningsMatch(40);
  screen.press({kPeek, 'Y'});
  EXPECT_EQ(run(1), "Won by 18 runs");
  ASSERT_EQ(watch.snapshots.size(), 1u);
  EXPECT_TRUE(watch.boxShownIn(watch.snapshots[0],
                               "Is it correct that this type of match cannot be drawn?"));
}

TEST_F(ResultOnTables, ReconfiguringTheTeamTypeSetsItsDrawFlagOnly) {
  struct Case {
    int answer;  // to "...reconfigure ... to allow a DRAW result in future?"
    std::string teamTypes;
  };
  for (const Case& c : {Case{'N', "Friendly|F\nSaturday League|F\n"},
                        Case{'Y', "Friendly|F\nSaturday League|T\n"}}) {
    SCOPED_TRACE(c.answer);
    oneInningsMatch(40);
    screen.press({'N', kPeek, c.answer});
    EXPECT_EQ(run(1), "Drawn  (18 runs 91.0%)");
    EXPECT_TRUE(watch.showed(
        "So, would you like to reconfigure \"Saturday League\" Team-Type to allow a DRAW result "
        "in future?"));
    EXPECT_EQ(EntryData::readTable(fileOf("TEAMTYPE"), {"TEAMNAME", "DRAW"}), c.teamTypes);
    closeDbf(data.aliases);
  }
}

TEST_F(ResultOnTables, LevelScoresNotTiedArePickedFromTheResultListUntilChosen) {
  oneInningsMatch(40);
  EntryData::setMatch({{"TOTAL2ND", Value::number(200, 3)}});
  screen.press('N');  // Was this match tied?
  screen.press({kPeek, key::Esc, key::Down, kPeek, key::Enter});
  EXPECT_EQ(run(1), "Won  (scores level)");
  ASSERT_EQ(watch.snapshots.size(), 2u);
  for (const std::string& shot : watch.snapshots) {
    EXPECT_NE(shot.find("SELECT RESULT"), std::string::npos) << shot;
    EXPECT_NE(shot.find("Abandoned"), std::string::npos) << shot;
    EXPECT_EQ(shot.find("Quit"), std::string::npos) << shot;
  }
}

TEST_F(ResultOnTables, ResultFieldKeepsTheFirst35Characters) {
  data.createWorkTables(2);
  EntryData::nameSheet("OPPS1", 11);
  // Tied on 150; the opponents won the super over they batted first in.
  EntryData::setMatch({{"OPPS", Value::number(westbury, 3)},
                       {"TEAMTYPE", Value::number(league, 3)},
                       {"BATFIRST", Value::logical(true)},
                       {"FOLLOWON", Value::logical(true)},
                       {"SUPEROVER", Value::logical(true)},
                       {"TOTAL1ST", Value::number(150, 3)},
                       {"TOTAL2ND", Value::number(150, 3)},
                       {"TOTAL3RD", Value::number(12, 3)},
                       {"TOTAL4TH", Value::number(8, 3)}});
  EXPECT_EQ(run(2), "Lost the Super-Over after match Tie");
  EXPECT_EQ(EntryData::readTable("match.dbf", {"RESULT"}), "Lost the Super-Over after match Tie\n");
}

TEST_F(ResultOnTables, FollowOnAnswersAreWrittenToTheMatch) {
  data.createWorkTables(2);
  EntryData::setMatch({{"OPPS", Value::number(westbury, 3)},
                       {"TEAMTYPE", Value::number(league, 3)},
                       {"DURATION", Value::number(3, 3)},
                       {"BATFIRST", Value::logical(true)},
                       {"TOTAL1ST", Value::number(350, 3)},
                       {"TOTAL2ND", Value::number(150, 3)}});
  screen.press({kPeek, 'Y', kPeek, 'Y', kPeek, 'N'});
  ASSERT_TRUE(screen.run([] { setFollowOn(); })) << screen.dump();
  EXPECT_TRUE(watch.boxShownIn(watch.snapshots.at(0),
                               "See Law 14.3 - First day's play lost;;Did any play take place on "
                               "the First day of the match?"));
  EXPECT_TRUE(watch.boxShownIn(watch.snapshots.at(1), "Was the Follow-on enforced?"));
  EXPECT_TRUE(watch.boxShownIn(watch.snapshots.at(2), "Was there a 4th innings?"));
  EXPECT_EQ(EntryData::readTable("match.dbf", {"FOLLOWON", "NO4THINNS"}), "T|T\n");

  // A super over names the side that batted second and waits for an answer.
  EntryData::setMatch({{"SUPEROVER", Value::logical(true)}, {"NO4THINNS", Value::logical(false)}});
  screen.press({key::Esc, kPeek, 'N'});
  ASSERT_TRUE(screen.run([] { setFollowOn(); })) << screen.dump();
  EXPECT_TRUE(watch.boxShownIn(watch.snapshots.at(3),
                               "Super Over convention has it that the side batting second in the "
                               "main match will bat first in the Super Over.;;So, did Westbury "
                               "bat first in the Super Over?"));
  EXPECT_EQ(EntryData::readTable("match.dbf", {"FOLLOWON", "NO4THINNS"}), "F|F\n");
}

// ---- The rain-rule result of a stored match ----

class StoredRainResult : public test::EntryTest {
 protected:
  struct Row {
    double startTime;
    bool club;
    int code;
    int innings;
  };

  void addRows(const std::vector<Row>& rows) {
    dbf::WorkArea& indiv = EntryData::table("INDIV");
    for (const Row& row : rows) {
      indiv.appendBlank();
      indiv.set("MATCHDATE", Value::date(kDay));
      indiv.set("TEAMTYPE", Value::number(1, 3));
      indiv.set("STARTTIME", Value::number(row.startTime, 5, 2));
      indiv.set("CLUBPLAYER", Value::logical(row.club));
      indiv.set("CODE", Value::number(row.code, 4));
      indiv.set("INNINGS", Value::number(row.innings, 1));
    }
    indiv.commit();
  }

  // The side's players of innings `innings`, codes 1 to n, and its five
  // extras rows.
  void addSide(double startTime, bool club, int players, int innings) {
    std::vector<Row> rows;
    for (int code = 1; code <= players; ++code) rows.push_back({startTime, club, code, innings});
    for (const ExtrasRow& extras : kExtrasRows) {
      rows.push_back({startTime, club, extras.code, innings});
    }
    addRows(rows);
  }

  void storeMatch(bool clubFirst, std::string_view result) {
    dbf::WorkArea& fixtures = EntryData::table("FIXTURES");
    fixtures.appendBlank();
    fixtures.set("MATCHDATE", Value::date(kDay));
    fixtures.set("TEAMTYPE", Value::number(1, 3));
    fixtures.set("STARTTIME", Value::number(13.3, 5, 2));
    fixtures.set("BATFIRST", Value::logical(clubFirst));
    fixtures.set("RESULT", Value::text(std::string(result)));
    fixtures.set("TOTAL1ST", Value::number(200, 3));
    fixtures.set("TOTAL2ND", Value::number(182, 3));
    fixtures.set("WKTS2ND", Value::number(6, 2));
    fixtures.commit();
  }

  const xbase::Date kDay = xbase::Date::fromYmd(2024, 6, 1);
};

TEST_F(StoredRainResult, WicketsInHandCountTheSidesFirstPairRowsOfThatMatch) {
  addSide(13.3, true, 12, 1);   // the club: 12 listed
  addSide(13.3, false, 9, 2);   // the opponents: 9 listed
  addSide(13.3, true, 12, 3);   // the second pair does not count
  addSide(10.0, false, 14, 2);  // another match that day
  storeMatch(true, "Lost (Rain rule)");

  dbf::WorkArea& fixtures = EntryData::table("FIXTURES");
  const std::uint32_t stored = fixtures.recordNumber();
  const MatchFields match = readMatchFields(fixtures);
  const SideCounts counts = storedPlayerCounts(match, workspace());
  EXPECT_EQ(fixtures.recordNumber(), stored) << "INDIV's relation must not move the fixture";
  EXPECT_EQ(counts.club, 12);
  EXPECT_EQ(counts.opps, 9);
  // The opponents batted second: 9 - 1 - 6 wickets in hand.
  EXPECT_EQ(getDlsResult(), "Lost by 2 wickets (DLS method)");
}

TEST_F(StoredRainResult, AskNothingAndGiveTheMarginOfTheTotals) {
  addSide(13.3, true, 11, 2);
  addSide(13.3, false, 11, 1);
  storeMatch(false, "Lost (Rain rule)");
  std::string result;
  // No key is scripted: a question would fail the run.
  EXPECT_TRUE(screen.run([&] { result = getDlsResult(); }));
  // The club batted second and lost: the first innings won, by 18 runs.
  EXPECT_EQ(result, "Lost by 18 runs (DLS method)");
}

}  // namespace
}  // namespace tlr::entry
