// The player selection over small clubs: a season's appearances per chosen
// team type, juniors by the cut-off of their first match and their age
// groups, the players used per age group, and the choice of team types
// handed from the criteria entry to the extraction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/averages.h"
#include "analysis/squad_analyses.h"
#include "analysis/squad_tables.h"
#include "analysis/squad_walk.h"
#include "analysis/team_type_choice.h"
#include "kit/startup.h"
#include "tests/analysis/analysis_fixture.h"

namespace tlr::test {
namespace {

using testing::kPeekKey;
using xbase::Date;
using xbase::Value;

constexpr std::string_view kSquadFilter = "clubplayer .AND. code > 0";

class PlayerSelection : public AnalysisTest {
 protected:
  void SetUp() override {
    teamTypes = AnalysisData::addTeamTypes(3);
    AnalysisData::addOpponents(1);
    AnalysisData::addPlayers(4);
  }

  static void bornOn(int code, Date dob) {
    StoreData::setPlayer(code, {{"DOB", Value::date(dob)}});
  }

  // PLAYERSELECTION over the season 2024 as the entry calls it, with the
  // team types chosen before it.
  AnalysisParams select() {
    AnalysisParams params;
    EXPECT_TRUE(screen.run([&] {
      analysis::playerSelection("PS", kSquadFilter, params, false, Date::fromYmd(2024, 1, 1),
                                Date::fromYmd(2024, 12, 31));
    })) << screen.dump();
    return params;
  }

  // Chooses team types as the criteria entry does: the picks by their place
  // in the list then left, or none and "Abort (select all Team-Types)".
  void choose(std::vector<int> downs) {
    for (int down : downs) {
      for (int i = 0; i < down; ++i) screen.press(key::Down);
      screen.press(key::Enter);
    }
    screen.press(key::Esc);
    if (downs.empty()) {
      screen.press({key::Right, key::Enter});  // "Abort (select all Team-Types)"
    } else {
      screen.press(key::Enter);  // "Yes"
    }
    AnalysisParams params;
    ASSERT_TRUE(screen.run([&] { analysis::selectTeamTypes(params); })) << screen.dump();
  }

  static std::string ageRows() { return EntryData::readTable("age.dbf"); }

  std::vector<int> teamTypes;
};

TEST_F(PlayerSelection, AJuniorIsBornOnOrAfterTheThirtiethOfAugustOfHisAgeYear) {
  struct Case {
    int juniorAge;
    Date dob;
    bool junior;
  };
  const std::vector<Case> cases = {
      {16, Date::fromYmd(2007, 8, 30), true},  {16, Date::fromYmd(2007, 8, 29), false},
      {15, Date::fromYmd(2008, 8, 30), true},  {15, Date::fromYmd(2008, 8, 29), false},
      {15, Date::fromYmd(2007, 8, 30), false}, {16, Date(), false}};
  for (const Case& c : cases) {
    StatsData::setControl("JUNIORAGE", num(c.juniorAge));
    EXPECT_EQ(analysis::isJunior(c.dob, Date::fromYmd(2024, 6, 1)), c.junior)
        << c.juniorAge << " " << c.dob.dtos();
  }
}

TEST_F(PlayerSelection, JuniorsBySeasonStartAgeGroupAndFirstMatchCutOff) {
  bornOn(1, Date::fromYmd(2010, 9, 1));   // 13 at the season's cut
  bornOn(2, Date::fromYmd(2010, 5, 15));  // 14
  bornOn(3, Date::fromYmd(2007, 8, 29));  // a senior in 2024 with the junior age 16
  data.storeMatch(Date::fromYmd(2024, 5, 4), {1, 2, 3, 4}, teamTypes[0]);
  choose({0});
  const AnalysisParams params = select();
  EXPECT_TRUE(params.success);
  EXPECT_EQ(params.selection.slot(8).asText(), "2024      ");
  EXPECT_EQ(StatsData::aveRows({"CODE", "JUNIOR", "JUNAGEGRP", "TOTAL", "TT1", "TT2"}),
            "1|T|U13|1|1|0\n2|T|U14|1|1|0\n3|F|ADU|1|1|0\n4|F|ADU|1|1|0\n");
  EXPECT_EQ(ageRows(), "U13|0|1\nU13|1|1\nU14|0|1\nU14|1|1\nADU|0|2\nADU|1|2\n");
}

TEST_F(PlayerSelection, APlayerOfTwoTeamTypesCountsOnceForAllAndOnceInEachColumn) {
  bornOn(1, Date::fromYmd(2010, 5, 15));
  // Chosen: "Team 3" first, then "Team 1"; "Team 2" is not chosen.
  data.storeMatch(Date::fromYmd(2024, 5, 4), {1, 2}, teamTypes[0]);
  data.storeMatch(Date::fromYmd(2024, 5, 11), {1}, teamTypes[2]);
  data.storeMatch(Date::fromYmd(2024, 5, 18), {1}, teamTypes[2]);
  data.storeMatch(Date::fromYmd(2024, 5, 25), {1, 2}, teamTypes[1]);
  choose({2, 0});
  ASSERT_EQ(analysis::chosenTeamTypeCodes(), (std::vector<int>{teamTypes[2], teamTypes[0]}));
  AnalysisParams params;
  const std::string filter = std::string(kSquadFilter) +
                             " .AND. (teamtype = " + std::to_string(teamTypes[2]) +
                             " .OR. teamtype = " + std::to_string(teamTypes[0]) + ")";
  ASSERT_TRUE(screen.run([&] {
    analysis::playerSelection("PS", filter, params, false, Date::fromYmd(2024, 1, 1),
                              Date::fromYmd(2024, 12, 31));
  }));
  EXPECT_TRUE(params.success);
  EXPECT_EQ(StatsData::aveRows({"CODE", "TOTAL", "TT1", "TT2", "TT3"}), "1|3|2|1|0\n2|1|0|1|0\n");
  EXPECT_EQ(ageRows(), "U14|0|1\nU14|2|1\nADU|0|1\nADU|2|1\nU14|1|1\n");
  // The result is left by most appearances, at the top.
  dbf::WorkArea& ave = StatsData::table("AVE");
  EXPECT_EQ(ave.order(), analysis::kSelectionTotalOrder);
  EXPECT_EQ(ave.get("CODE").asNumber(), 1);
}

TEST_F(PlayerSelection, WithoutChosenTeamTypesEachAppearanceCountsOnceInTheTotal) {
  bornOn(1, Date::fromYmd(2010, 5, 15));
  data.storeMatch(Date::fromYmd(2024, 5, 4), {1, 2}, teamTypes[0]);
  data.storeMatch(Date::fromYmd(2024, 5, 11), {1}, teamTypes[1]);
  data.storeMatch(Date::fromYmd(2024, 5, 18), {1}, teamTypes[2]);
  choose({});
  ASSERT_TRUE(analysis::chosenTeamTypeCodes().empty());
  EXPECT_TRUE(select().success);
  EXPECT_EQ(StatsData::aveRows({"CODE", "JUNAGEGRP", "TOTAL", "TT1", "TT2", "TT3"}),
            "1|U14|3|0|0|0\n2|ADU|1|0|0|0\n");
  EXPECT_EQ(ageRows(), "U14|0|1\nADU|0|1\n");
}

TEST_F(PlayerSelection, NoPlayerInTheSeasonFailsAndARepeatRefillsTheTables) {
  data.storeMatch(Date::fromYmd(2023, 5, 4), {1}, teamTypes[0]);
  choose({0});
  EXPECT_FALSE(select().success);
  data.storeMatch(Date::fromYmd(2024, 5, 4), {2}, teamTypes[0]);
  EXPECT_TRUE(select().success);
  EXPECT_TRUE(select().success);
  EXPECT_EQ(StatsData::aveRows({"CODE", "TOTAL"}), "2|1\n");
  EXPECT_EQ(ageRows(), "ADU|0|1\nADU|1|1\n");
}

TEST_F(PlayerSelection, TheEntryHandsItsChoiceToTheExtraction) {
  data.storeMatch(Date::fromYmd(2024, 5, 4), {1, 2}, teamTypes[0]);
  data.storeMatch(Date::fromYmd(2024, 5, 11), {1}, teamTypes[1]);
  // The tables as the selection leaves them, read while the list shows
  // (F1 there asks for help).
  std::string rows;
  kit::setHelpOperation([&rows](std::string_view, const term::WaitContext&) {
    rows = StatsData::aveRows({"CODE", "TOTAL", "TT1", "TT2"});
  });
  screen.type("2024").press(key::Enter);
  screen.press({key::Down, key::Enter, key::Enter, key::Esc, key::Enter});  // 2, then 1
  screen.waitTicks(100000);                // the walk looks for Esc after each row
  screen.press({key::F1, key::Esc});       // the list
  screen.press({key::Right, key::Enter});  // no other search
  ASSERT_TRUE(screen.run([] { analysis::averages("PS"); })) << screen.dump();
  kit::setHelpOperation({});
  EXPECT_EQ(rows, "1|2|1|1\n2|1|0|1\n");
  ASSERT_FALSE(data.storeUi.gauges.empty());
  EXPECT_EQ(data.storeUi.gauges.back(), "VERIFYING MATCH DATA");
  EXPECT_FALSE(workTablesLeft());
}

}  // namespace
}  // namespace tlr::test
