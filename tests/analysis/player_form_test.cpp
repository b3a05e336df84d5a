// The player form analysis over small clubs: each innings of the 28 days up
// to the effective date rated by its share of the team's figures and by
// the age of its match, the rows it was rated from kept for the form
// screen and report, and no rows told as the entry tells a failed search.

#include "analysis/player_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/averages.h"
#include "analysis/form_tables.h"
#include "data/request_params.h"
#include "tests/analysis/analysis_fixture.h"

namespace tlr::test {
namespace {

using testing::kPeekKey;
using xbase::Date;
using xbase::Value;

constexpr std::string_view kFormFilter = "clubplayer .AND. code > 0";

// The effective date of these tests.
const Date kEffective = Date::fromYmd(2024, 7, 31);

class PlayerForm : public AnalysisTest {
 protected:
  void SetUp() override { data.startClub(4); }

  // A match `daysBack` days before the effective date, the club batting
  // first with `total` for `wickets` and the opponents losing
  // `wicketsFallen` in the other innings; club rows as given.
  void storeMatch(int daysBack, int total, int wicketsFallen, std::vector<FieldList> club,
                  std::vector<FieldList> opposition = {}) {
    StoredMatch m = StatsData::match(kEffective.plusDays(-daysBack));
    m.details = {{"HORA", text("H")},           {"BATFIRST", yes()},
                 {"TOTAL1ST", num(total)},      {"WKTS1ST", num(6)},
                 {"TOTAL2ND", num(total - 20)}, {"WKTS2ND", num(wicketsFallen)},
                 {"OVERS2ND", num(40)},         {"RESULT", text("Won by 20 runs")}};
    m.club = std::move(club);
    m.opposition = std::move(opposition);
    data.saveCounted(m);
  }

  // PLAYERFORM over the 28 days up to the effective date, as the entry
  // calls it.
  AnalysisParams form(Date start = kEffective.plusDays(-28)) {
    AnalysisParams params;
    EXPECT_TRUE(screen.run([&] {
      analysis::playerForm("FORM", kFormFilter, params, false, start, kEffective);
    })) << screen.dump();
    return params;
  }
};

TEST_F(PlayerForm, RatesEachInningsByItsShareOfTheTeamAndTheAgeOfItsMatch) {
  // 50 of 200 eight days back (weight 2): 50 / 400 x 100 = 12.5, so 13.
  storeMatch(8, 200, 10, {StatsData::batter(1, 1, "Bowled", 50)});
  // 3 of the 10 wickets that fell and 30 runs off 6 overs a week back
  // (weight 1): 30 + 5 = 35; he did not bat, which counts as played only.
  storeMatch(7, 150, 10,
             {StatsData::batter(2, 1, "Did Not Bat", 0, StatsData::bowling(6.0, 30, 3))});
  // 50 of 200 twenty-two days back (weight 4): 50 / 800 x 100 = 6.25, so 6;
  // and a not out.
  storeMatch(22, 200, 10, {StatsData::batter(3, 1, "Bowled", 50)});
  storeMatch(21, 100, 10, {StatsData::batter(3, 1, "Not Out", 10)});

  const AnalysisParams params = form();
  EXPECT_TRUE(params.success);
  EXPECT_FALSE(params.selection.slot(11).asLogical());
  EXPECT_EQ(
      StatsData::aveRows({"CODE", "SURNAME", "PLD", "INNS", "NOTOUTS", "SCORE", "BATAVE", "BATRANK",
                          "OVERS", "MAIDENS", "RUNS", "WKTS", "AVE", "ECON", "BOWLRANK"}),
      "1|Adams|1|1|0|50|50|13|0|0|0|0|999|0|0\n"
      "2|Baker|1|0|0|0|0|0|6|0|30|3|10|5|35\n"
      // 10 of 100 three weeks back (weight 3): 10 / 300 x 100 = 3.3.
      "3|Clarke|2|2|1|60|60|9|0|0|0|0|999|0|0\n");
}

TEST_F(PlayerForm, OversAddUpInTheBallsPerOverOfEachMatch) {
  const int fiveBallOvers = EntryData::addTeamType({.name = "Fives", .ballsOver = 5});
  for (int daysBack : {2, 1}) {
    StoredMatch m = StatsData::match(kEffective.plusDays(-daysBack));
    m.teamType = fiveBallOvers;
    m.details = {{"TOTAL2ND", num(100)}, {"WKTS2ND", num(10)}};
    m.club.push_back(StatsData::batter(1, 1, "Did Not Bat", 0, StatsData::bowling(2.4, 14, 0)));
    data.saveCounted(m);
  }
  ASSERT_TRUE(form().success);
  // 14 balls and 14 balls are 28: five overs and three balls.
  EXPECT_EQ(StatsData::aveRows({"CODE", "OVERS", "RUNS", "ECON"}), "1|5.3|28|5.28\n");
}

TEST_F(PlayerForm, TheWeightGrowsByTheWeekFromTheEffectiveDate) {
  const std::vector<std::pair<int, int>> cases = {{0, 1},  {7, 1},  {8, 2},  {14, 2},
                                                  {15, 3}, {21, 3}, {22, 4}, {28, 4}};
  dbf::WorkArea& fixtures = StatsData::table("FIXTURES");
  for (const auto& [daysBack, weight] : cases) {
    fixtures.appendBlank();
    fixtures.set("MATCHDATE", Value::date(kEffective.plusDays(-daysBack)));
    EXPECT_EQ(analysis::multiplyer(kEffective), weight) << daysBack << " days back";
  }
}

TEST_F(PlayerForm, TeamFiguresComeFromTheRowsInningsAndTheOtherOfItsPair) {
  StoredMatch m = StatsData::match(kEffective.plusDays(-10));  // weight 2
  m.details = {{"TOTAL1ST", num(101)}, {"TOTAL2ND", num(102)}, {"TOTAL3RD", num(103)},
               {"TOTAL4TH", num(104)}, {"WKTS1ST", num(1)},    {"WKTS2ND", num(2)},
               {"WKTS3RD", num(3)},    {"WKTS4TH", num(4)},    {"OVERS1ST", num(11)},
               {"OVERS2ND", num(12)},  {"OVERS3RD", num(13)},  {"OVERS4TH", num(14)}};
  for (int innings : {1, 2, 3, 4, 5}) {
    m.club.push_back(StatsData::batter(1, innings, "Bowled", 0, {{"INNINGS", num(innings)}}));
  }
  StatsData::store(m);
  struct Case {
    int innings;
    double batScore, bowlScore, overs, wicketsFallen;
  };
  const std::vector<Case> cases = {{1, 202, 204, 24, 4},
                                   {2, 204, 202, 22, 2},
                                   {3, 206, 208, 28, 8},
                                   {4, 208, 206, 26, 6},
                                   {5, 9999 * 2, 9999 * 2, 9999 * 2, 0}};
  dbf::WorkArea& indiv = StatsData::table("INDIV");
  dbf::WorkArea& fixtures = StatsData::table("FIXTURES");
  fixtures.goTop();
  for (const Case& c : cases) {
    indiv.setOrder(0);
    indiv.goTo(static_cast<std::uint32_t>(c.innings));
    workspace().select(&indiv);
    ASSERT_EQ(indiv.get("INNINGS").asNumber(), c.innings);
    EXPECT_EQ(analysis::inningsTotal(kEffective, "BatScore"), c.batScore) << c.innings;
    EXPECT_EQ(analysis::inningsTotal(kEffective, "BowlScore"), c.bowlScore) << c.innings;
    EXPECT_EQ(analysis::inningsTotal(kEffective, "Overs"), c.overs) << c.innings;
    EXPECT_EQ(analysis::bowlRankScore(kEffective), c.wicketsFallen) << c.innings;
  }
  // Called at the match's own date the figures are the match's own.
  indiv.goTo(1);
  EXPECT_EQ(analysis::inningsTotal(m.date, "BatScore"), 101);
}

TEST_F(PlayerForm, AMissingKindIsToldAndCountsAsTheBattingTotal) {
  StoredMatch m = StatsData::match(kEffective);
  m.details = {{"TOTAL1ST", num(180)}, {"TOTAL2ND", num(120)}};
  m.club.push_back(StatsData::batter(1, 1, "Bowled", 0));
  StatsData::store(m);
  StatsData::table("FIXTURES").goTop();
  dbf::WorkArea& indiv = StatsData::table("INDIV");
  indiv.goTop();
  workspace().select(&indiv);
  double total = 0;
  screen.press({kPeekKey, key::Enter});
  ASSERT_TRUE(screen.run([&] { total = analysis::inningsTotal(kEffective); })) << screen.dump();
  EXPECT_TRUE(watch.showed("CODING ERROR in FUNC InningsTotal();no cJob VAR passed!"))
      << watch.all();
  EXPECT_EQ(total, 180);
}

TEST_F(PlayerForm, TheWindowTakesTheTwentyEightDaysUpToTheDateBothIncluded) {
  for (int daysBack : {29, 28, 0, -1}) {
    storeMatch(daysBack, 100, 10, {StatsData::batter(1, 1, "Bowled", 10)},
               {StatsData::batter(1, 1, "Bowled", 10)});
  }
  ASSERT_TRUE(form().success);
  EXPECT_EQ(StatsData::aveRows({"CODE", "PLD", "SCORE"}), "1|2|20\n");
  // The rows rated, club players only, as INDIV stores them, in the order
  // read; TEAMRECS reads them in code order.
  EXPECT_EQ(StatsData::teamRecsRows({"MATCHDATE", "CODE", "CLUBPLAYER"}),
            "20240703|1|T\n20240731|1|T\n");
  EXPECT_EQ(EntryData::tableShape("teamrecs.dbf"), "52 2");
  EXPECT_TRUE(data.has("ave6.ntx"));
  EXPECT_EQ(StatsData::table("TEAMRECS").orderKey(1), "code");
}

TEST_F(PlayerForm, TheListsOrdersRankTheBestFormFirstAndStartByName) {
  storeMatch(3, 100, 10, {StatsData::batter(3, 1, "Bowled", 10, StatsData::bowling(5, 20, 4))});
  storeMatch(2, 100, 10, {StatsData::batter(2, 1, "Bowled", 60)});
  storeMatch(1, 100, 10, {StatsData::batter(4, 1, "Bowled", 30, StatsData::bowling(5, 40, 1))});
  ASSERT_TRUE(form().success);
  dbf::WorkArea& ave = StatsData::table("AVE");
  EXPECT_EQ(workspace().selected(), &ave);
  EXPECT_EQ(ave.order(), analysis::kFormNameOrder);
  const auto codesInOrder = [&ave](int order) {
    ave.setOrder(order);
    std::string codes;
    for (ave.goTop(); !ave.eof(); ave.skip()) {
      codes += std::to_string(static_cast<int>(ave.get("CODE").asNumber()));
    }
    return codes;
  };
  EXPECT_EQ(codesInOrder(analysis::kFormNameOrder), "234");  // Baker, Clarke, Davies
  EXPECT_EQ(codesInOrder(analysis::kFormBattingOrder), "243");
  EXPECT_EQ(codesInOrder(analysis::kFormBowlingOrder), "342");
}

TEST_F(PlayerForm, ARepeatedRequestRefillsTheSameTables) {
  storeMatch(3, 100, 10, {StatsData::batter(1, 1, "Bowled", 10)});
  ASSERT_TRUE(form().success);
  ASSERT_TRUE(form().success);
  EXPECT_EQ(StatsData::aveRows({"CODE", "PLD"}), "1|1\n");
  EXPECT_EQ(StatsData::teamRecsRows({"CODE"}), "1\n");
}

TEST_F(PlayerForm, NoMatchInThePeriodIsToldAndTheSearchFails) {
  storeMatch(40, 100, 10, {StatsData::batter(1, 1, "Bowled", 10)});
  screen.type("31072024").press(key::Enter);
  screen.press({kPeekKey, key::Enter});    // the entry's failure notice
  screen.press({key::Right, key::Enter});  // no other search
  ASSERT_TRUE(screen.run([] { analysis::averages("FORM"); })) << screen.dump();
  ASSERT_EQ(watch.snapshots.size(), 1u);
  EXPECT_TRUE(watch.boxShownIn(watch.snapshots[0], "ERROR:  No data found for dates entered!"))
      << watch.all();
  EXPECT_TRUE(watch.boxShownIn(watch.snapshots[0], "ERROR:  Criteria search failed!"))
      << watch.all();
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_FALSE(workTablesLeft());
}

TEST_F(PlayerForm, TheEntryRunsTheFormAndShowsItsList) {
  storeMatch(3, 100, 10, {StatsData::batter(1, 1, "Bowled", 10)});
  std::vector<RecordedCall>& prints = record("PRINT");
  screen.type("31072024").press(key::Enter);
  screen.press({key::F7, key::Esc});       // the list: its print, then leave it
  screen.press({key::Right, key::Enter});  // no other search
  ASSERT_TRUE(screen.run([] { analysis::averages("FORM"); })) << screen.dump();
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].args.at(0).asText(), "FORM");
  EXPECT_FALSE(watch.showed("ERROR:  Criteria search failed!"));
  ASSERT_FALSE(data.storeUi.gauges.empty());
  EXPECT_EQ(data.storeUi.gauges.back(), "SCANNING FILES");
  EXPECT_FALSE(workTablesLeft());
}

}  // namespace
}  // namespace tlr::test
