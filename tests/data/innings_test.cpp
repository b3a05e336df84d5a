/*
 * Tests the helpers that read facts about a match from its open tables: byes conceded, the label
 * of an innings, whether penalty runs apply, and the balls in an over. The fixture creates empty
 * tables, indexes the innings rows by match, and hands its own workspace to each helper. A test
 * then adds rows or sets the match record before it calls the helper.
 */
#include "data/innings.h"

#include <gtest/gtest.h>

#include "data/overs.h"
#include "data/tables.h"
#include "open_test_support.h"
#include "platform/dbf/workarea.h"

namespace tlr {
namespace {

using xbase::Date;
using xbase::Value;

// The last character puts the club's rows (A) before the opponents' (B) within a match. What
// stands before it is the match key, 8 + 3 + 5 = 16 characters, as in kMatchKey below.
constexpr std::string_view kIndivKey =
    "DTOS( matchdate ) + STR( teamtype ) + STR( starttime ) + IIF( clubplayer , 'A','B')";

// Negative codes stand for extras rather than players: -1 is byes and -2 is leg byes.
struct IndivRow {
  Date date;
  int teamType;
  double startTime;
  bool club;
  int code;
  int innings;
  int score;
};

// The innings rows and the match work table of a few matches, in a fresh
// folder, opened in a workspace of the test's own.
class InningsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dbf::Table::create("INDIV.DBF", createStructure(kIndivTable));
    // MATCH has the layout of the fixtures table, since it holds a copy of one match's record.
    dbf::Table::create("MATCH.DBF", createStructure(kFixturesTable));
    dbf::Table::create("TEAMTYPE.DBF", createStructure(kTeamTypeTable));
    ASSERT_NE(tables.use("MATCH.DBF", "MATCH", dbf::Sharing::Exclusive).area, nullptr);
    ASSERT_NE(tables.use("TEAMTYPE.DBF", "TEAMTYPE", dbf::Sharing::Exclusive).area, nullptr);
    indiv = tables.use("INDIV.DBF", "INDIV", dbf::Sharing::Exclusive).area;
    ASSERT_NE(indiv, nullptr);
    dbf::IndexDef matchKeyOrder;
    matchKeyOrder.file = "INDIV.NTX";
    matchKeyOrder.key = kIndivKey;
    // The order is opened while the table is still empty, so the rows added later must reach it as
    // their fields are set.
    indiv->openIndex(matchKeyOrder);
  }

  void addRows(const std::vector<IndivRow>& rows) {
    for (const IndivRow& row : rows) {
      // A blank record comes first and each set fills one field of it, so the record's key is
      // complete only after CLUBPLAYER is written.
      indiv->appendBlank();
      indiv->set("MATCHDATE", Value::date(row.date));
      indiv->set("TEAMTYPE", Value::number(row.teamType));
      indiv->set("STARTTIME", Value::number(row.startTime));
      indiv->set("CLUBPLAYER", Value::logical(row.club));
      indiv->set("CODE", Value::number(row.code));
      indiv->set("INNINGS", Value::number(row.innings));
      indiv->set("SCORE", Value::number(row.score));
    }
    indiv->commit();
  }

  void setMatch(Date date, bool superOver) {
    dbf::WorkArea* match = tables.find("MATCH");
    // One record serves the whole test: it is appended on the first call and overwritten on later
    // ones, so a test can call this again to change the match.
    if (match->recordCount() == 0) match->appendBlank();
    match->goTop();
    match->set("MATCHDATE", Value::date(date));
    match->set("SUPEROVER", Value::logical(superOver));
  }

  // Declared before the workspace, so it is destroyed after it: the tables are closed before their
  // folder is removed.
  testing::DataFolder folder;
  dbf::Workspace tables;
  dbf::WorkArea* indiv = nullptr;
};

// "20260509" + STR(teamtype, 3) + STR(starttime, 5, 2)
const Date kDay = Date::fromYmd(2026, 5, 9);
const std::string kMatchKey = "20260509  1 1.30";

TEST_F(InningsTest, FindByesReadsTheOpponentsByesRowOfThePairedInnings) {
  // The five scores all differ, so a wrong row shows up in the result. Innings 1 pairs with 2 and
  // innings 3 with 4, and only an opponents' row with code -1 in the paired innings counts.
  addRows({
      {kDay, 1, 1.3, true, -1, 1, 4},    // the club's own byes: not the keeper's
      {kDay, 1, 1.3, false, 12, 2, 30},  // an opponent batter
      {kDay, 1, 1.3, false, -1, 2, 7},   // byes conceded in innings 2
      {kDay, 1, 1.3, false, -1, 4, 3},   // byes conceded in innings 4
      {kDay, 1, 1.3, false, -2, 2, 9},   // leg byes
  });
  EXPECT_EQ(findByes(kMatchKey, 1, tables), 7);
  EXPECT_EQ(findByes(kMatchKey, 3, tables), 3);
  EXPECT_EQ(findByes(kMatchKey, 2, tables), 0);  // no opponents' row for innings 1
}

TEST_F(InningsTest, FindByesStaysWithinItsMatch) {
  // The second row's key follows directly after this match's rows, so a search that runs on past
  // the match would return 11 instead of 0.
  addRows({
      {kDay, 1, 1.3, true, 5, 1, 20},
      {kDay, 2, 1.3, false, -1, 2, 11},  // another team type's match that day
      {Date::fromYmd(2026, 5, 16), 1, 1.3, false, -1, 2, 8},
  });
  EXPECT_EQ(findByes(kMatchKey, 1, tables), 0);
  // This key sorts before all the rows, so a search that settles for the next higher key would
  // land on the match of 9 May.
  EXPECT_EQ(findByes("20260101  1 1.30", 1, tables), 0);  // no such match
}

TEST_F(InningsTest, FindByesPutsTheSelectedTableBack) {
  addRows({{kDay, 1, 1.3, false, -1, 2, 7}});
  dbf::WorkArea* match = tables.find("MATCH");
  setMatch(kDay, false);
  // With a second record present, going back to record 1 gives a position that differs from the
  // end of the table, so a moved pointer would be noticed.
  match->appendBlank();
  match->goTo(1);
  tables.select(match);
  EXPECT_EQ(findByes(kMatchKey, 1, tables), 7);
  EXPECT_EQ(tables.selected(), match);
  EXPECT_EQ(match->recordNumber(), 1u);
}

TEST_F(InningsTest, WhichInningsLabels) {
  // Without a club2 table open, innings 1 is the only one, whatever the super over flag says; the
  // flag changes just the label of innings 2.
  setMatch(kDay, false);
  EXPECT_EQ(whichInnings("club1", tables), "Only");
  EXPECT_EQ(whichInnings("opps2", tables), "2nd");
  setMatch(kDay, true);
  EXPECT_EQ(whichInnings("club1", tables), "Only");
  EXPECT_EQ(whichInnings("opps2", tables), "SUPER OVER");

  // Once club2 is open the match has two innings a side, so innings 1 becomes "1st", or "PRIMARY"
  // when there is a super over.
  dbf::Table::create("club2.dbf", createStructure(kIndivTable));
  ASSERT_NE(tables.use("club2.dbf", "club2", dbf::Sharing::Exclusive).area, nullptr);
  EXPECT_EQ(whichInnings("opps1", tables), "PRIMARY");
  EXPECT_EQ(whichInnings("club2", tables), "SUPER OVER");
  setMatch(kDay, false);
  EXPECT_EQ(whichInnings("club1", tables), "1st");
  EXPECT_EQ(whichInnings("club2", tables), "2nd");
}

TEST_F(InningsTest, PenaltyRunsFromTheFirstOfOctober2000) {
  // The answer must not depend on how dates are displayed, so both sides of the limit are tried in
  // each style.
  for (int style = 1; style <= 7; ++style) {
    const xbase::DateSettings saved = xbase::dateSettings();
    xbase::dateSettings().style = static_cast<xbase::DateStyle>(style);
    setMatch(Date::fromYmd(2000, 9, 30), false);
    EXPECT_FALSE(doPenaltyRuns(tables)) << style;
    setMatch(Date::fromYmd(2000, 10, 1), false);
    EXPECT_TRUE(doPenaltyRuns(tables)) << style;
    // The date settings are global; without this line the last style would leak into later tests.
    xbase::dateSettings() = saved;
  }
}

TEST_F(InningsTest, BallsPerOverOfThePositionedTeamType) {
  dbf::WorkArea* teamType = tables.find("TEAMTYPE");
  EXPECT_EQ(ballsPerOver(tables), 6);  // no team type: six
  teamType->appendBlank();
  teamType->set("BALLSOVER", Value::number(8));
  EXPECT_EQ(ballsPerOver(tables), 8);
  teamType->set("BALLSOVER", Value::number(0));
  EXPECT_EQ(ballsPerOver(tables), 6);
  // Overs are written as overs.balls: five balls plus one ball make six, a full over, hence 1.0
  // and not 0.6.
  EXPECT_DOUBLE_EQ(combineTwoOvers(0.5, 0.1, ballsPerOver(tables)), 1.0);
}

}  // namespace
}  // namespace tlr
