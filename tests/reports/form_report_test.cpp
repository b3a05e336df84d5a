// The 28-day form report over the form analysis's own tables: a player's
// rows newest first with the match, the batting and its shares, the
// keeping words and the bowling with a share that reaches 100%; the
// one-player totals; all players without totals; the tables put back
// after a completed or an aborted run.
#include "reports/form_report.h"

#include <gtest/gtest.h>

#include "analysis/player_form.h"
#include "tests/reports/list_report_fixture.h"

namespace tlr::test {
namespace {

using term::key::Enter;
using term::key::Esc;
using xbase::Date;

class FormReportTest : public ListReportTest {
 protected:
  // Alan Adams keeps wicket, bowls the only wicket of a match, and plays a
  // match without either; Brian Baker bats once. The form up to 20 May 2024.
  FormReportTest() {
    data.startClub(2);
    ListReportData::addOpponent("Great Snoring");

    StoredMatch keeping = StoreData::match(Date::fromYmd(2024, 5, 4));
    keeping.details = {{"HORA", text("H")},    {"RESULT", text("Won by 30 runs")},
                       {"TOTAL1ST", num(150)}, {"TOTAL2ND", num(120)},
                       {"WKTS2ND", num(8)},    {"OVERS2ND", num(35)}};
    keeping.club.push_back(StatsData::batter(1, 1, "Caught", 30,
                                             {{"BALLSFACED", num(40)},
                                              {"FOURS", num(3)},
                                              {"SIXES", num(1)},
                                              {"WKEEPER", text("+")},
                                              {"CATCHES", num(1)}}));
    keeping.club.push_back(StatsData::batter(2, 2, "Bowled", 15, {{"BALLSFACED", num(20)}}));
    keeping.opposition.push_back(
        {{"CODE", num(-1)}, {"NAME", text("Byes")}, {"BATORDER", num(96)}, {"SCORE", num(1)}});
    StatsData::store(keeping);

    StoredMatch bowling = StoreData::match(Date::fromYmd(2024, 5, 11));
    bowling.opponent = 2;
    bowling.details = {{"HORA", text("A")},    {"RESULT", text("Lost by 5 wickets")},
                       {"TOTAL1ST", num(101)}, {"TOTAL2ND", num(100)},
                       {"WKTS2ND", num(1)},    {"OVERS2ND", num(20)}};
    bowling.club.push_back(StatsData::batter(1, 5, "Did Not Bat", 0,
                                             {{"BOWLORDER", num(1)},
                                              {"OVERS", num(4)},
                                              {"RUNS", num(20)},
                                              {"WICKETS", num(1)},
                                              {"ECONOMY", num(5)}}));
    StatsData::store(bowling);

    StoredMatch neither = StoreData::match(Date::fromYmd(2024, 5, 18));
    neither.details = {{"HORA", text("H")}, {"RESULT", text("Drawn")}, {"TOTAL1ST", num(90)}};
    neither.club.push_back(StatsData::batter(1, 3, "Bowled", 0, {{"BALLSFACED", num(2)}}));
    StatsData::store(neither);

    EXPECT_TRUE(screen.run([&] {
      analysis::playerForm("FORM", "clubplayer .AND. code > 0", params, false,
                           Date::fromYmd(2024, 4, 22), Date::fromYmd(2024, 5, 20));
    })) << screen.dump();
    params.selection.periodFrom = "22/04/2024";
    params.selection.periodTo = "Latest Match (18/05/2024)";
  }

  // AVE on a player's row, as the recent form screen leaves it.
  dbf::WorkArea& onPlayer(std::string_view surname) {
    dbf::WorkArea& ave = ListReportData::table("AVE");
    for (ave.goTop(); !ave.eof(); ave.skip()) {
      if (shownValue(ave.get("SURNAME")) == surname) break;
    }
    workspace().select(&ave);
    return ave;
  }

  AnalysisParams params;
};

TEST_F(FormReportTest, OnePlayerNewestFirstWithKeepingBowlingAndTotals) {
  dbf::WorkArea& ave = onPlayer("Adams");
  const std::uint32_t record = ave.recordNumber();
  params.selection.slot(11) = xbase::Value::logical(true);
  const std::string text = printText([this] { reports::printPForm(params); }, true);
  expectGolden(text, "reports", "form_one_player.txt");

  const Lines printed = lines(text);
  EXPECT_GE(lineOf(printed, "PLAYERS 28-DAY FORM"), 0) << text;
  EXPECT_GE(lineOf(printed, " Between: 22-Apr-2024 and 18-May-2024"), 0);
  // Newest first: the match without bowling or keeping, with the name.
  const int neither = lineOf(printed, " Alan Adams");
  ASSERT_GT(neither, 0) << text;
  EXPECT_EQ(cells(printed, neither, 24, 49), "Saturday League Draw at home to Little Snoring on")
      << printed[neither];
  EXPECT_EQ(cells(printed, neither, 149, 31), "< did not bowl or keep wicket >");
  // The bowler with the only wicket of the match.
  const int bowled = neither + 1;
  EXPECT_EQ(cells(printed, bowled, 1, 23), std::string(23, ' '));
  EXPECT_EQ(cells(printed, bowled, 101, 11), "Did Not Bat");
  EXPECT_NE(printed[static_cast<std::size_t>(bowled)].find("Lost away to Great Snoring"),
            std::string::npos);
  // His share of 100% stands clear of the wicket before it.
  EXPECT_EQ(cells(printed, bowled, 170, 6), " 1 100") << printed[bowled];
  // The keeper: one bye, one catch, no stumping.
  const int kept = neither + 2;
  EXPECT_EQ(cells(printed, kept, 145, 36), "W/K:  1 bye   1 catch   no stumpings") << printed[kept];
  EXPECT_EQ(cells(printed, kept, 96, 40), " 1   Caught          30 20%   60%   75.0");

  // The totals last.
  const int totals = lineOf(printed, "TOTALS:");
  EXPECT_EQ(printed[static_cast<std::size_t>(totals)].find("TOTALS:"), 101u);
  EXPECT_EQ(cells(printed, totals - 1, 116, 20), "--- ---         ----");
  // 30 runs of the team's 150 and 90, off 42 balls; 4 of the team's 20
  // overs, 20 of its 100 runs, its only wicket.
  EXPECT_EQ(cells(printed, totals, 116, 20), " 30 13%         71.4");
  EXPECT_NE(printed[static_cast<std::size_t>(totals)].find("4   20%      20 20%   1 100%  5.00"),
            std::string::npos)
      << printed[static_cast<std::size_t>(totals)];
  for (std::size_t line = static_cast<std::size_t>(totals) + 1; line < printed.size(); ++line) {
    EXPECT_EQ(printed[line].find_first_not_of(' '), std::string::npos) << printed[line];
  }

  EXPECT_EQ(ListReportData::table("TEAMRECS").filterText(), "");
  EXPECT_EQ(workspace().selected(), &ave);
  EXPECT_EQ(ave.recordNumber(), record);
}

TEST_F(FormReportTest, AllPlayersWithoutTotalsAnEmptyRowBetween) {
  onPlayer("Baker");
  params.selection.slot(11) = xbase::Value::logical(false);
  const std::string text = printText([this] { reports::printPForm(params); }, true);
  const Lines printed = lines(text);
  EXPECT_EQ(lineOf(printed, "TOTALS:"), -1) << text;
  const int adams = lineOf(printed, " Alan Adams");
  const int baker = lineOf(printed, " Brian Baker");
  ASSERT_GT(adams, 0) << text;
  EXPECT_EQ(baker, adams + 4) << text;
  EXPECT_EQ(cells(printed, baker - 1, 0, 200), std::string(200, ' '));
}

TEST_F(FormReportTest, AnAbortLeavesTheTablesAsTheyWere) {
  dbf::WorkArea& ave = onPlayer("Baker");
  const std::uint32_t record = ave.recordNumber();
  params.selection.slot(11) = xbase::Value::logical(false);
  chooseTextFile();
  screen.press({Esc, kPeek, 'Y', kPeek, Enter});
  ASSERT_TRUE(screen.run([&] { output::print("FORM", &params); })) << screen.dump();
  EXPECT_TRUE(watch.showed("Print aborted by operator.")) << watch.all();
  EXPECT_EQ(ListReportData::table("TEAMRECS").filterText(), "");
  EXPECT_EQ(workspace().selected(), &ave);
  EXPECT_EQ(ave.recordNumber(), record);
}

TEST_F(FormReportTest, OnThePdfPrinterTheRowsAndTotalsKeepTheirWords) {
  onPlayer("Adams");
  params.selection.slot(11) = xbase::Value::logical(true);
  const std::vector<Lines> pages = printPdf([this] { reports::printPForm(params); }, true);
  EXPECT_TRUE(anyPageHasWords(pages, "B A T T I N G")) << shown(pages);
  EXPECT_TRUE(anyPageHasWords(pages, "W/K: 1 bye 1 catch no stumpings")) << shown(pages);
  EXPECT_TRUE(anyPageHasWords(pages, "< did not bowl or keep wicket >")) << shown(pages);
  EXPECT_TRUE(anyPageHasWords(pages, "TOTALS: 30 13% 71.4")) << shown(pages);
}

TEST(FormShares, OneThatReachesAHundredEndsInThePicturesLastCell) {
  EXPECT_EQ(reports::shareText(25), "25%");
  EXPECT_EQ(reports::shareText(0), " 0%");
  EXPECT_EQ(reports::shareText(99.4), "99%");
  EXPECT_EQ(reports::shareText(99.5), "100%");
  EXPECT_EQ(reports::shareText(100), "100%");
}

TEST(FormKeeperWords, ByesCatchesAndStumpingsInTheirWords) {
  EXPECT_EQ(reports::keeperWords(1, 1, 0), "W/K:  1 bye   1 catch   no stumpings");
  EXPECT_EQ(reports::keeperWords(0, 0, 1), "W/K: no byes no catches  1 stumping");
  EXPECT_EQ(reports::keeperWords(12, 3, 2), "W/K: 12 byes  3 catches  2 stumpings");
}

}  // namespace
}  // namespace tlr::test
