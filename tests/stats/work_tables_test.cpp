// The analysis work tables as another tool reads them: TEAMRECS with its 180
// fields and its season order, TEAMRES with the fixture fields and its own,
// AVE with its 32 orders.

#include "stats/work_tables.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/ave_layout.h"
#include "tests/stats/stats_fixture.h"

namespace tlr::test {
namespace {

// "name type width decimals" of the fields at the 1-based positions, as
// python3-dbf reads the file; the field count first.
std::string fieldsAt(std::string_view file, const std::vector<int>& positions) {
  std::string list;
  for (int position : positions) list += std::to_string(position) + ",";
  return testing::python(
      "import dbf\n"
      "t = dbf.Table('" +
      std::string(file) +
      "', codepage='cp437')\n"
      "t.open(dbf.READ_ONLY)\n"
      "out = [str(len(t.field_names))]\n"
      "for p in [" +
      list +
      "]:\n"
      "    n = t.field_names[p - 1]\n"
      "    i = t.field_info(n)\n"
      "    out.append('%d %s %s %d %d' % (p, n.upper(), chr(i.field_type), i.length, "
      "i.decimal))\n"
      "print('\\n'.join(out), end='')\n");
}

class WorkTables : public StatsTest {
 protected:
  void SetUp() override { data.startClub(1); }
};

TEST_F(WorkTables, TeamRecsHoldsItsFieldsInTheirPlaces) {
  ASSERT_TRUE(stats::makeTeamRecsFile());
  workspace().commitAll();
  EXPECT_EQ(
      fieldsAt("teamrecs.dbf", {1,   2,   5,   6,   25,  26,  27,  37,  40,  44,  45,  46,  65,
                                66,  75,  76,  77,  81,  90,  94,  95,  105, 106, 117, 118, 124,
                                125, 132, 135, 138, 167, 168, 170, 172, 175, 177, 178, 180}),
      "180\n"
      "1 SEASON C 11 0\n"
      "2 H1PLAYED N 4 0\n"
      "5 A2PLAYED N 4 0\n"
      "6 H1WON N 4 0\n"
      "25 A2ABAND N 4 0\n"
      "26 CINNINGS N 5 0\n"
      "27 CTOTRUNS N 6 0\n"
      "37 CDUCKS N 5 0\n"
      "40 CLBW N 4 0\n"
      "44 COTHEROUT N 5 0\n"
      "45 COVERS N 8 1\n"
      "46 OINNINGS N 5 0\n"
      "65 OOVERS N 8 1\n"
      "66 PLAY6 N 4 0\n"
      "75 PLAY15 N 4 0\n"
      "76 ALL M 10 0\n"
      "77 OLDESTFIX D 8 0\n"
      "81 BESTBATR N 4 0\n"
      "90 CLUBWIN L 1 0\n"
      "94 OPPSWIN L 1 0\n"
      "95 PLAYED N 4 0\n"
      "105 BATAVE N 6 2\n"
      "106 BATAVEDET M 10 0\n"
      "117 BOWLBESTW N 2 0\n"
      "118 BOWLBESTR N 3 0\n"
      "124 BOWLWKTDET M 10 0\n"
      "125 BOWLOVER N 7 1\n"
      "132 FIVEWKTDET M 10 0\n"
      "135 PARTNERALL M 10 0\n"
      "138 PART1 N 3 0\n"
      "167 PART15DET M 10 0\n"
      "168 YOUNGEST N 5 0\n"
      "170 YOUNGESTDA C 76 0\n"
      "172 AGEMISSING L 1 0\n"
      "175 TEAMOLDEST N 6 0\n"
      "177 TEAMOLDDAT C 76 0\n"
      "178 COMBAGE N 9 0\n"
      "180 TEAMAGEDAT C 7 0");
}

TEST_F(WorkTables, TeamResIsTheFixtureLayoutAndItsOwnFields) {
  ASSERT_TRUE(stats::makeTeamRecsFile());
  workspace().commitAll();
  EXPECT_EQ(fieldsAt("teamres.dbf", {1, 46, 47, 48, 49, 50, 53, 55, 56, 65}),
            "65\n"
            "1 MATCHDATE D 8 0\n"
            "46 SUPEROVER L 1 0\n"
            "47 SEASON C 10 0\n"
            "48 PLAYERS N 2 0\n"
            "49 COMBAGE N 6 0\n"
            "50 YOUNGEST D 8 0\n"
            "53 OLDNAME C 20 0\n"
            "55 AGEMISSNAM M 10 0\n"
            "56 SCOREDNB N 3 0\n"
            "65 SCOREO100 N 3 0");
}

TEST_F(WorkTables, TeamRecsIsOrderedBySeasonAndTeamResFollowsItsMatch) {
  ASSERT_TRUE(stats::makeTeamRecsFile());
  dbf::WorkArea& teamRecs = StatsData::table("TEAMRECS");
  for (const char* season : {"2024      ", "2023      ", "ALL SEASONS"}) {
    teamRecs.appendBlank();
    teamRecs.set("SEASON", text(season));
  }
  teamRecs.commit();
  EXPECT_EQ(testing::ntxRecordOrder(data.folder() / "teamrecs.ntx"), "2,1,3");

  dbf::WorkArea& teamRes = StatsData::table("TEAMRES");
  teamRes.appendBlank();
  teamRes.set("OPPS", num(1));
  teamRes.set("TEAMTYPE", num(1));
  teamRes.goTo(teamRes.recordNumber());
  EXPECT_EQ(shownValue(StatsData::table("OPPONENT").get("TEAMNAME")), "Little Snoring");
  EXPECT_EQ(shownValue(StatsData::table("TEAMTYPE").get("TEAMNAME")), "Saturday League");
}

TEST_F(WorkTables, AveHasTheAveragesLayoutAndItsThirtyTwoOrders) {
  ASSERT_TRUE(stats::makeAveFile("SI"));
  dbf::WorkArea& ave = StatsData::table("AVE");
  EXPECT_EQ(ave.orderCount(), 32);
  EXPECT_EQ(ave.order(), 1);
  EXPECT_EQ(ave.orderKey(1), "STR( code ) + postcode");
  EXPECT_EQ(ave.orderKey(8), "UPPER( surname ) + UPPER( firstname ) + STR( code )");
  ave.appendBlank();
  ave.set("CODE", num(3));
  ave.set("INNINGS", num(1));
  ave.commit();
  workspace().commitAll();
  EXPECT_EQ(fieldsAt("ave.dbf", {87, 125}), "125\n87 WKCATCH N 3 0\n125 ALLROUNDIM N 8 2");
  // Order 2 takes batters; order 4 bowlers, so the row is in one only.
  EXPECT_EQ(testing::ntxRecordOrder(data.folder() / "ave2.ntx"), "1");
  EXPECT_EQ(testing::ntxRecordOrder(data.folder() / "ave4.ntx"), "");
  EXPECT_EQ(StatsData::table("INDIV").relations().back().childAlias, "AVE");
}

// The ranking orders built again after a walk replace the files of the
// last request; a name that cannot be replaced is told with the file and the
// reason, and the orders built before it stay open.
TEST_F(WorkTables, RankingOrdersAreBuiltAgainOverTheLastRequestsFiles) {
  ASSERT_TRUE(stats::makeAveFile("CI"));
  dbf::WorkArea& ave = StatsData::table("AVE");
  stats::setAsideRankingOrders();
  for (int code : {3, 1, 2}) {
    ave.appendBlank();
    ave.set("CODE", num(code));
    ave.set("INNINGS", num(code == 2 ? 0 : 1));
  }
  ASSERT_TRUE(stats::rebuildRankingOrders());
  EXPECT_EQ(ave.orderCount(), 32);
  EXPECT_EQ(ave.order(), 1);
  // By code; the batting list with every row (no runs yet: fewest innings
  // first); the runs list with the rows that batted.
  EXPECT_EQ(testing::ntxRecordOrder(data.folder() / "ave1.ntx"), "2,3,1");
  EXPECT_EQ(testing::ntxRecordOrder(data.folder() / "ave2.ntx"), "3,1,2");
  EXPECT_EQ(testing::ntxRecordOrder(data.folder() / "ave3.ntx"), "1,2");
  EXPECT_EQ(ave.orderKey(32), store::averagesIndexes("CI")[31].key);

  stats::setAsideRankingOrders();
  std::filesystem::remove(data.folder() / "ave5.ntx");
  std::filesystem::create_directories(data.folder() / "ave5.ntx" / "inside");
  EXPECT_FALSE(stats::rebuildRankingOrders());
  EXPECT_EQ(boxesSaying("ERROR:  ave5.ntx: cannot replace the index: Is a directory"), 1);
  EXPECT_EQ(ave.orderCount(), 4);
  EXPECT_TRUE(std::filesystem::is_directory(data.folder() / "ave5.ntx" / "inside"));
}

}  // namespace
}  // namespace tlr::test
