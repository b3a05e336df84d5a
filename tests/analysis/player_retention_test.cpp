// The player retention over small clubs: a baseline season and the five
// after it, each analysed season's players sorted into the ten categories
// against the season before, with their names; the seasons' labels in the
// selection slots; and the analysis run from the entry from its baseline.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/averages.h"
#include "analysis/player_analyses.h"
#include "analysis/squad_analyses.h"
#include "analysis/squad_tables.h"
#include "data/request_params.h"
#include "kit/operations.h"
#include "tests/analysis/analysis_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;
using xbase::Value;

constexpr std::string_view kSquadFilter = "clubplayer .AND. code > 0";

class PlayerRetention : public AnalysisTest {
 protected:
  void SetUp() override {
    data.startClub(3);  // Alan Adams 1, Brian Baker 2, Colin Clarke 3
    smith = EntryData::addPlayer("Smith", "John", "J");
    otherSmith = EntryData::addPlayer("Smith", "John", "J.K.");
    young = EntryData::addPlayer("Young", "Tom", "T");
    // A junior in 2020 and a senior from 2021 with the junior age 16.
    StoreData::setPlayer(young, {{"DOB", day(2004, 1, 1)}});
  }

  // Baseline 2019, then 2020 to 2024, seasons of the calendar year.
  void storeSeasons() {
    data.storeMatch(Date::fromYmd(2019, 5, 4), {1, 2});
    data.storeMatch(Date::fromYmd(2020, 5, 2), {1, young});
    data.storeMatch(Date::fromYmd(2021, 5, 1), {1, 2, young});
    data.storeMatch(Date::fromYmd(2022, 5, 7), {1, 3});
    data.storeMatch(Date::fromYmd(2023, 5, 6), {1, 3, smith, otherSmith});
    data.storeMatch(Date::fromYmd(2023, 6, 10), {smith});
    data.storeMatch(Date::fromYmd(2024, 5, 4), {1});
  }

  AnalysisParams retain(Date baseline, Date end) {
    AnalysisParams params;
    EXPECT_TRUE(screen.run([&] {
      analysis::playerRetention("PR", kSquadFilter, params, false, baseline, end);
    })) << screen.dump();
    return params;
  }

  static std::vector<std::string> slots(const AnalysisParams& params) {
    std::vector<std::string> texts;
    for (int slot = 7; slot <= 11; ++slot) texts.push_back(params.selection.slot(slot).asText());
    return texts;
  }

  // The names counted in a category row (1 to 10) for a season column (1
  // to 5), as another tool reads the memo.
  static std::string names(int row, int column) {
    return StatsData::fieldOf("teamrecs.dbf", row, "MEMO" + std::to_string(column));
  }

  int smith = 0;
  int otherSmith = 0;
  int young = 0;
};

constexpr std::string_view kCategories =
    "SENIOR SELECTIONS|1|3|2|5|1\n"
    "JUNIOR SELECTIONS|1|0|0|0|0\n"
    "SENIOR PLAYERS|1|3|2|4|1\n"
    "JUNIOR PLAYERS|1|0|0|0|0\n"
    "RETURNING PLAYERS|0|1|0|0|0\n"
    "JUNIOR TO SENIOR|0|1|0|0|0\n"
    "NEW SENIORS|0|0|1|2|0\n"
    "NEW JUNIORS|1|0|0|0|0\n"
    "LOST SENIORS|1|0|2|0|3\n"
    "LOST JUNIORS|0|0|0|0|0\n";

TEST_F(PlayerRetention, EachSeasonIsSortedAgainstTheOneBefore) {
  storeSeasons();
  const AnalysisParams params = retain(Date::fromYmd(2019, 1, 1), Date::fromYmd(2024, 12, 31));
  EXPECT_TRUE(params.success);
  EXPECT_EQ(slots(params), (std::vector<std::string>{"2020", "2021", "2022", "2023", "2024"}));
  EXPECT_EQ(StatsData::teamRecsRows({"DESCRIPT", "YEAR1", "YEAR2", "YEAR3", "YEAR4", "YEAR5"}),
            kCategories);

  // Brian Baker played in 2019 and 2021, not in 2020: lost, then back.
  EXPECT_EQ(names(9, 1), "Brian Baker (1)\r\n");
  EXPECT_EQ(names(5, 2), "Brian Baker (1)\r\n");
  // Tom Young moved up; his debut season made him new.
  EXPECT_EQ(names(8, 1), "Tom Young (1)\r\n");
  EXPECT_EQ(names(6, 2), "Tom Young (1)\r\n");
  // Colin Clarke's debut year is the season's: new, not returning.
  EXPECT_EQ(names(7, 3), "Colin Clarke (1)\r\n");
  EXPECT_EQ(names(5, 3), "");
  // Two players of one name are two players, in name order, each with his
  // appearances; selections name nobody.
  EXPECT_EQ(names(3, 4),
            "Alan Adams (1)\r\nColin Clarke (1)\r\nJohn Smith (2)\r\nJohn Smith (1)\r\n");
  EXPECT_EQ(names(7, 4), "John Smith (2)\r\nJohn Smith (1)\r\n");
  EXPECT_EQ(names(9, 5), "Colin Clarke (1)\r\nJohn Smith (2)\r\nJohn Smith (1)\r\n");
  EXPECT_EQ(names(1, 4), "");

  EXPECT_EQ(StatsData::aveRows({"CODE", "Y1PLD", "Y2PLD", "Y3PLD", "Y1JNR", "Y2JNR", "Y3JNR"}),
            "1|1|1|1|F|F|F\n2|1|0|1|F|F|F\n6|0|1|1|F|T|F\n3|0|0|0|F|F|F\n4|0|0|0|F|F|F\n"
            "5|0|0|0|F|F|F\n");
  dbf::WorkArea& ave = StatsData::table("AVE");
  EXPECT_EQ(ave.order(), analysis::kRetentionNameOrder);
}

TEST_F(PlayerRetention, SeasonsTheMatchesDoNotReachAreNotApplicable) {
  data.storeMatch(Date::fromYmd(2019, 5, 4), {1, 2});
  data.storeMatch(Date::fromYmd(2020, 5, 2), {1, 2});
  data.storeMatch(Date::fromYmd(2021, 5, 1), {1});
  const AnalysisParams params = retain(Date::fromYmd(2019, 1, 1), Date::fromYmd(2024, 12, 31));
  EXPECT_TRUE(params.success);
  EXPECT_EQ(slots(params), (std::vector<std::string>{"2020", "2021", "n/a", "n/a", "n/a"}));
  // Nobody is lost in a season without matches.
  EXPECT_EQ(StatsData::teamRecsRows({"DESCRIPT", "YEAR1", "YEAR2", "YEAR3"}).substr(0, 54),
            "SENIOR SELECTIONS|2|1|0\nJUNIOR SELECTIONS|0|0|0\nSENIOR");
  EXPECT_EQ(names(9, 2), "Brian Baker (1)\r\n");
  EXPECT_EQ(names(9, 3), "");
}

TEST_F(PlayerRetention, ASeventhSeasonEndsTheWalk) {
  storeSeasons();
  data.storeMatch(Date::fromYmd(2025, 5, 3), {1, 2});
  const AnalysisParams params = retain(Date::fromYmd(2019, 1, 1), Date::fromYmd(2025, 12, 31));
  EXPECT_EQ(slots(params), (std::vector<std::string>{"2020", "2021", "2022", "2023", "2024"}));
  EXPECT_EQ(StatsData::teamRecsRows({"DESCRIPT", "YEAR1", "YEAR2", "YEAR3", "YEAR4", "YEAR5"}),
            kCategories);
}

TEST_F(PlayerRetention, TheEntryRunsFromTheBaselineSeason) {
  // A season before the baseline: the rows from the baseline on are taken.
  data.storeMatch(Date::fromYmd(2018, 5, 5), {1, 2});
  storeSeasons();
  // The real extraction, watched: its array and tables as it leaves them.
  AnalysisParams seen;
  std::string categories;
  std::string filter;
  kit::operations().add("PLAYERRETENTION", [&](const std::vector<Value>& args) {
    AnalysisParams& params = *requestParams();
    filter = args.at(1).asText();
    const bool success =
        analysis::playerRetention(args.at(0).asText(), args.at(1).asText(), params,
                                  args.at(2).asLogical(), args.at(3).asDate(), args.at(4).asDate());
    seen = params;
    categories = StatsData::teamRecsRows({"DESCRIPT", "YEAR1", "YEAR2", "YEAR3", "YEAR4", "YEAR5"});
    return Value::logical(success);
  });
  screen.type("2020").press(key::Enter);
  screen.waitTicks(100000);                // the walk looks for Esc after each row
  screen.press({key::Esc});                // the list
  screen.press({key::Right, key::Enter});  // no other search
  ASSERT_TRUE(screen.run([] { analysis::averages("PR"); })) << screen.dump();
  analysis::registerPlayerAnalyses();
  EXPECT_EQ(filter, "clubplayer .AND. matchdate >= CTOD('01/01/2019') .AND. code > 0");
  EXPECT_TRUE(seen.success);
  EXPECT_EQ(slots(seen), (std::vector<std::string>{"2020", "2021", "2022", "2023", "2024"}));
  EXPECT_EQ(categories, kCategories);
  EXPECT_FALSE(workTablesLeft());
}

TEST_F(PlayerRetention, EscMayAbortTheWalk) {
  storeSeasons();
  screen.press({term::key::Esc, 'Y'});
  AnalysisParams params;
  ASSERT_TRUE(screen.run([&] {
    params = AnalysisParams{};
    analysis::playerRetention("PR", kSquadFilter, params, false, Date::fromYmd(2019, 1, 1),
                              Date::fromYmd(2024, 12, 31));
  }));
  EXPECT_FALSE(params.success);
}

TEST_F(PlayerRetention, TheThreeAnalysesAnswerByNameInsteadOfTheStandIn) {
  storeSeasons();
  const std::vector<std::pair<std::string, Date>> calls = {
      {"PLAYERFORM", Date::fromYmd(2024, 4, 6)},
      {"PLAYERSELECTION", Date::fromYmd(2024, 1, 1)},
      {"PLAYERRETENTION", Date::fromYmd(2019, 1, 1)}};
  for (const auto& [name, start] : calls) {
    AnalysisParams params;
    Value answer;
    // The stand-in's notice would wait for a key the script does not have.
    ASSERT_TRUE(screen.run([&] {
      answer = callForRequest(
          name, params,
          {Value::text("X"), Value::text(std::string(kSquadFilter)), Value::logical(false),
           Value::date(start), Value::date(Date::fromYmd(2024, 5, 4))});
    })) << name
        << screen.dump();
    EXPECT_TRUE(answer.asLogical()) << name;
    EXPECT_TRUE(params.success) << name;
  }
}

}  // namespace
}  // namespace tlr::test
