// One player's appearances printed from the appearances work table the
// extraction fills: the match line and the ditto line of a second innings
// pair, the sub-title by order, the heading by score style, the player's
// name, and the table left on its record.
#include "reports/appearances_list.h"

#include <gtest/gtest.h>

#include "analysis/appear_extract.h"
#include "matches/fixture_list.h"
#include "tests/reports/list_report_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;

class AppearancesListTest : public ListReportTest {
 protected:
  static constexpr int kTwoDay = 2;

  // Player 1 in a two-day match (both innings pairs) and a league match;
  // his register row current, as the matches list leaves it.
  AppearancesListTest() {
    data.startClub(2);
    ListReportData::addTeamType({.name = "Two Day", .period = 'D', .duration = 2});
    ListReportData::addOpponent("Great Snoring");
    StoredMatch twoDay = StoreData::match(Date::fromYmd(2023, 5, 6));
    twoDay.teamType = kTwoDay;
    twoDay.opponent = 2;
    twoDay.details.push_back({"HORA", text("A")});
    twoDay.club.push_back(StatsData::batter(1, 1, "Caught", 45,
                                            {{"BALLSFACED", num(60)},
                                             {"BOWLORDER", num(2)},
                                             {"OVERS", num(8)},
                                             {"RUNS", num(35)},
                                             {"WICKETS", num(3)}}));
    twoDay.club.push_back(StatsData::batter(1, 5, "Did Not Bat", 0, {{"INNINGS", num(3)}}));
    StatsData::store(twoDay);
    StoredMatch league = StoreData::match(Date::fromYmd(2023, 6, 3));
    league.club.push_back(StatsData::batter(1, 3, "Not Out", 12, {{"CATCHES", num(1)}}));
    StatsData::store(league);

    AnalysisParams extraction;
    EXPECT_TRUE(screen.run([&] {
      analysis::appearExtract("clubplayer .AND. code = 1", extraction, {},
                              Date::fromYmd(2099, 12, 31), true, "A");
    })) << screen.dump();
    StoreData::playerRow(1);
    params.selection.periodFrom = "Oldest Match (06/05/2023)";
    params.selection.periodTo = "Latest Match (03/06/2023)";
    params.selection.opponents = "All Opponents";
    params.selection.teamTypes = {"All Team-Types"};
    params.selection.venue = "Both";
    workspace().select(&ListReportData::table("AVE"));
  }

  AnalysisParams params;
};

TEST_F(AppearancesListTest, EachInningsPairOnItsLineTheSecondAsDitto) {
  dbf::WorkArea& ave = ListReportData::table("AVE");
  ave.setOrder(1);
  ave.goTop();
  ave.skip();
  const std::uint32_t record = ave.recordNumber();
  const std::string text = printText([this] { reports::printIndList(params); }, true);
  expectGolden(text, "reports", "appearances_list.txt");

  const Lines printed = lines(text);
  EXPECT_GE(lineOf(printed, "APPEARANCES"), 0) << text;
  EXPECT_GE(lineOf(printed, "Ordered by: Date (descending)"), 0);
  EXPECT_GE(lineOf(printed, "PLAYER'S NAME: " + std::string("Alan Adams")), 0) << text;
  EXPECT_GE(lineOf(printed, "  Period From: "), 0);
  // English score style: runs before wickets.
  const int heading = lineOf(printed, "ORD  Rs  Bs");
  ASSERT_GT(heading, 0);
  EXPECT_NE(printed[heading].find("ORD  O    M   R  W  0s   AVE  ECON"), std::string::npos)
      << printed[heading];
  EXPECT_EQ(cells(printed, heading - 1, 75, 4), "BAT ");

  const int first = lineOf(printed, " Great Snoring");
  ASSERT_GT(first, heading) << text;
  EXPECT_EQ(cells(printed, first, 1, 43), "Great Snoring            (A)  06/05/2023   ");
  EXPECT_EQ(cells(printed, first, 44, 7), "Two Day");
  // The batting text starts after the 30 cells of the team type.
  EXPECT_EQ(cells(printed, first, 75, 2), " 1");
  std::string ditto(73, ' ');
  for (const int at : {4, 10, 35, 47, 53}) ditto[static_cast<std::size_t>(at - 1)] = '"';
  ditto.replace(12, 13, "- 2nd innings");
  EXPECT_EQ(cells(printed, first + 1, 1, 73), ditto);
  EXPECT_NE(printed[static_cast<std::size_t>(first + 1)].find("DNB"), std::string::npos);
  EXPECT_GE(lineOf(printed, " Little Snoring"), first + 2);

  EXPECT_EQ(ave.recordNumber(), record);
}

TEST_F(AppearancesListTest, OtherOrdersGroupByOpponentAndTheScoreStyleTurnsTheHeading) {
  ListReportData::table("AVE").setOrder(2);
  EntryData::setControl("AUSSCORE", yes());
  const Lines printed = lines(printText([this] { reports::printIndList(params); }, true));
  EXPECT_GE(lineOf(printed, "Grouped by: Opponent"), 0);
  EXPECT_EQ(lineOf(printed, "Ordered by:"), -1);
  EXPECT_GE(lineOf(printed, "ORD  O    M  W   R  0s   AVE  ECON"), 0);
}

TEST_F(AppearancesListTest, TheMatchesListPrintsItWithItsCriteria) {
  params.selection.opponents = "Great Snoring only";
  // F7 in the list, no criteria page; once the run is over, Esc leaves the
  // list.
  screen.press(term::key::F7).press('N');
  chooseTextFile();
  dismissWrittenNotice();
  screen.waitSeconds(5).press(term::key::Esc);
  ASSERT_TRUE(screen.run([this] { matches::selectFixture("SELECT", &params); })) << screen.dump();
  const Lines printed = lines(readFile(data.folder() / kReportFile));
  EXPECT_GE(lineOf(printed, "Opponents: Great Snoring only"), 0) << shown({printed});
  EXPECT_GE(lineOf(printed, "PLAYER'S NAME: Alan Adams"), 0);
}

}  // namespace
}  // namespace tlr::test
