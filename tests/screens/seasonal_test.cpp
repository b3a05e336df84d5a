// The seasonal comparison table over three seasons of saved matches (the
// cells, the average-and-total column, a season without the opponents'
// innings) and its browse, also with more seasons than the kit's array
// columns hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/seasonal_browse.h"
#include "screens/seasonal_table.h"
#include "tests/screens/screens_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;
using xbase::Value;

class Seasonal : public ScreensTest {
 protected:
  void SetUp() override { data.startClub(2); }

  // 2021: one match without the opponents' innings; 2022: two matches,
  // 2023: three, each against three batters.
  void threeSeasons() {
    storeMatch(Date::fromYmd(2021, 5, 1), {1, 2});
    for (int match = 1; match <= 2; ++match) {
      storeMatch(Date::fromYmd(2022, 5, match), {1, 2}, "Lost by 5 runs", 3);
    }
    for (int match = 1; match <= 3; ++match) {
      storeMatch(Date::fromYmd(2023, 5, match), {1, 2}, "Won by 10 runs", 3);
    }
    ASSERT_TRUE(extract("ST").success);
  }
};

TEST_F(Seasonal, ThreeSeasonsGiveFourCellColumnsAndAveragesOverThree) {
  threeSeasons();
  dbf::WorkArea& teamRecs = StatsData::table("TEAMRECS");
  teamRecs.goTop();
  teamRecs.skip();
  const std::uint32_t record = teamRecs.recordNumber();

  const screens::SeasonalComparison table = screens::seasonalComparison();
  EXPECT_EQ(table.header,
            (std::vector<std::string>{std::string(15, ' '), "    2021    ", "    2022    ",
                                      "    2023    ", "   AVERAGE / TOTAL  % "}));
  ASSERT_EQ(table.rows.size(), 63u);
  for (const std::vector<std::string>& cells : table.rows) {
    ASSERT_EQ(cells.size(), 5u) << cells.front();
    EXPECT_EQ(cells[0].size(), 15u) << cells[0];
    for (std::size_t season = 1; season <= 3; ++season) {
      EXPECT_TRUE(cells[season].empty() || cells[season].size() == 12u) << cells[0];
    }
  }
  // Runs: 23 a match for the club (11 + 12), 30 against (5 + 10 + 15); the
  // larger total, 150, sizes the pictures: "999.9  " and "999 ".
  EXPECT_EQ(table.rows[0][0], "  Played       ");
  EXPECT_EQ(table.rows[0][1], "    1       ");
  EXPECT_EQ(table.rows[0][3], "    3       ");
  EXPECT_EQ(table.rows[0][4], "  2.0    6       ");  // 6 / 3 and 6, padded
  EXPECT_EQ(table.rows[1][0], "  Won          ");
  EXPECT_EQ(table.rows[1][1], "    1 100.0%");
  EXPECT_EQ(table.rows[1][2], "    0   0.0%");
  EXPECT_EQ(table.rows[1][4], "  1.3    4  66.7%");
  EXPECT_EQ(table.rows[9][0], "  Runs per Inns");
  EXPECT_EQ(table.rows[9][1], "        23.0");
  EXPECT_EQ(table.rows[9][4], " 23.0  ");
  // 2021 had no innings of the opponents: its fielding rates divide by 0.
  EXPECT_EQ(table.rows[14][0], "FIELDING:      ");
  EXPECT_EQ(table.rows[15][1], "         0  ");
  for (std::size_t rate = 16; rate <= 19; ++rate) {
    EXPECT_EQ(table.rows[rate][1], "         0.0") << table.rows[rate][0];
  }
  EXPECT_EQ(table.rows[16][2], "        30.0");
  // The club's runs all came off the bat: 100 % in the narrow picture,
  // without its decimal and clear of the count before it.
  EXPECT_EQ(table.rows[22][0], "  Batter's     ");
  EXPECT_EQ(table.rows[22][3], "    69  100%");
  EXPECT_EQ(table.rows[22][4], " 46.0  138   100%");
  EXPECT_EQ(table.rows[27][1], std::string(12, '_'));
  EXPECT_EQ(table.rows[27][4], std::string(17, '_'));
  EXPECT_EQ(table.rows[28][0], "  TOTAL        ");
  EXPECT_EQ(table.rows[28][1], "    23      ");
  EXPECT_EQ(table.rows[61][0], "TEAM AVE AGE:  ");
  EXPECT_EQ(table.rows[61][1], "    Yrs Days");
  EXPECT_EQ(table.rows[61][4], "         Yrs Days");
  EXPECT_EQ(teamRecs.recordNumber(), record);
}

// No runs recorded in twelve matches over three seasons: the average and
// total cells are sized to the largest figure they show (12 played), not to
// the runs, and every one shows whole.
TEST_F(Seasonal, WithoutRunsTheAverageAndTotalCellsStillHoldTheirCounts) {
  for (int year = 2021; year <= 2023; ++year) {
    for (int match = 1; match <= 4; ++match) {
      StoredMatch m = StoreData::match(Date::fromYmd(year, 5, match));
      m.details = {{"HORA", text("H")}, {"BATFIRST", yes()}, {"RESULT", text("Lost by 1 run")}};
      m.club.push_back(StatsData::batter(1, 1, "Bowled", 0));
      data.saveCounted(m);
    }
  }
  ASSERT_TRUE(extract("ST").success);
  const screens::SeasonalComparison table = screens::seasonalComparison();
  ASSERT_EQ(table.rows.size(), 63u);
  ASSERT_EQ(table.rows[0].size(), 5u);
  EXPECT_EQ(table.rows[0][0], "  Played       ");
  EXPECT_NE(table.rows[0][4].find("4.0"), std::string::npos) << table.rows[0][4];
  EXPECT_NE(table.rows[0][4].find(" 12"), std::string::npos) << table.rows[0][4];
  for (const std::vector<std::string>& cells : table.rows) {
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[4].find('*'), std::string::npos) << cells[0] << ": " << cells[4];
  }
}

TEST_F(Seasonal, TheBrowseShowsTheTableAndPrintsTheTeamSeason) {
  threeSeasons();
  dbf::WorkArea& teamRecs = StatsData::table("TEAMRECS");
  teamRecs.goTop();
  const std::uint32_t found = teamRecs.recordNumber();
  std::vector<RecordedCall>& prints = record("PRINT");
  AnalysisParams criteria;
  screen.press({key::Up, kShotKey, key::Right, key::Right, key::Right, key::Right, kShotKey,
                key::F7, key::Esc});
  ASSERT_TRUE(screen.run([&] { callForRequest("STATSBROWSE", criteria); }));
  ASSERT_EQ(shots.size(), 2u);
  const ScreenShot& browse = shots[0];
  EXPECT_NE(browse.row(1).find("SEASONAL COMPARISIONS"), std::string::npos) << browse.dump();
  EXPECT_NE(browse.row(29).find("Arrow keys, Pgup PgDn = MOVE ▐ <F7> = PRINT ▐ <Esc> = EXIT"),
            std::string::npos);
  // Headings: the labels' blank one and three seasons; the average and
  // total further right, reached with Right while the labels stay.
  EXPECT_NE(browse.row(4).find("    2021         2022         2023"), std::string::npos)
      << browse.dump();
  EXPECT_NE(browse.row(6).find("  Played            1            2            3"),
            std::string::npos)
      << browse.dump();
  EXPECT_EQ(browse.text(3, 1, 1), "╒");
  EXPECT_NE(shots[1].row(4).find("   AVERAGE / TOTAL  % "), std::string::npos) << shots[1].dump();
  EXPECT_NE(shots[1].row(6).find("  Played       "), std::string::npos);
  EXPECT_NE(shots[1].row(6).find("  2.0    6"), std::string::npos) << shots[1].dump();
  // Up at the first row: the end tone.
  EXPECT_EQ(screen.tones(), (std::vector<term::ToneRecord>{{125, 0}}));
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].args.at(0).asText(), "TEAM SEASON");
  EXPECT_EQ(teamRecs.recordNumber(), found);
  EXPECT_EQ(workspace().selected(), &teamRecs);
}

TEST_F(Seasonal, SixtySeasonsAreAllReachable) {
  makeTeamTables();
  for (int year = 1960; year < 2020; ++year) {
    addSeason(std::to_string(year), {{"H1PLAYED", num(year - 1950)}});
  }
  addSeason("ALL SEASONS", {{"H1PLAYED", num(2970)}});
  AnalysisParams criteria;
  for (int column = 0; column < 61; ++column) screen.press(key::Right);
  screen.press({kShotKey, key::Esc});
  ASSERT_TRUE(screen.run([&] { callForRequest("STATSBROWSE", criteria); }));
  const ScreenShot& last = shot();
  EXPECT_NE(last.row(4).find("2019"), std::string::npos) << last.dump();
  EXPECT_NE(last.row(4).find("AVERAGE / TOTAL"), std::string::npos) << last.dump();
  EXPECT_EQ(last.row(4).find("1960"), std::string::npos);
  EXPECT_NE(last.row(6).find("  Played       "), std::string::npos);  // the labels stay
  EXPECT_NE(last.row(6).find("   69       "), std::string::npos) << last.dump();
  EXPECT_FALSE(watch.showed(
      "PROGRAMMING ERROR:  The library version cannot handle more than 50 columns for the array "
      "browse!"));
}

}  // namespace
}  // namespace tlr::test
