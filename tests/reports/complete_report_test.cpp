// The complete averages report ("ALL") on the work tables of a real
// extraction: every report in its place and order, the page numbers running
// on from the criteria page, the qualification chosen for the averages
// only, and AVE put back afterwards.
#include "reports/complete_report.h"

#include <gtest/gtest.h>

#include "stats/ave_extract.h"
#include "tests/reports/report_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;

class CompleteReportTest : public ReportTest {
 protected:
  // Four players; in each match Alan Adams is bowled, Brian Baker bowls and
  // stays not out but in the last match, Colin Clarke keeps wicket and does
  // not bat, and the opponents' batter is caught by Alan Adams off Brian
  // Baker.
  void club(std::initializer_list<Date> dates) {
    data.startClub(4);
    ReportData::setThresholds(1, 0, "I", 0, "O", 1);
    for (const Date date : dates) {
      const bool last = date == *(dates.end() - 1);
      StoredMatch m = StoreData::match(date);
      m.details.insert(m.details.end(), {{"BATFIRST", yes()},
                                         {"TOSSWON", num(1)},
                                         {"RESULT", text("Won by 10 runs")},
                                         {"TOTAL1ST", num(70)},
                                         {"WKTS1ST", num(1)},
                                         {"TOTAL2ND", num(40)},
                                         {"OVERS1ST", num(20)},
                                         {"OVERS2ND", num(20)}});
      m.club = {
          StatsData::batter(1, 1, "Bowled", 30, {{"CATCHES", num(1)}}),
          StatsData::batter(2, 2, last ? "Bowled" : "Not Out", 20, StatsData::bowling(4, 21, 1)),
          StatsData::batter(3, 3, "Did Not Bat", 0, {{"WKEEPER", text("+")}})};
      m.opposition = {
          StatsData::batter(1, 1, "Caught", 12, {{"FIELDER", text("1")}, {"BOWLER", text("2")}}),
          {{"CODE", num(-1)}, {"NAME", text("Byes")}, {"BATORDER", num(96)}, {"SCORE", num(2)}}};
      data.saveCounted(m);
    }
  }

  // The extraction of a team request over the whole history; no balls
  // faced nor dot balls recorded.
  AnalysisParams extract(std::string_view job) {
    AnalysisParams params;
    EXPECT_TRUE(stats::aveExtract(job, "(.T.)", params, true, {}, Date::fromYmd(2099, 12, 31)));
    params.ballsFacedRecorded = false;
    params.dotBallsFacedRecorded = false;
    params.dotBallsBowledRecorded = false;
    return params;
  }

  // The line of each title in turn, each after the one before; -1 for a
  // title not found there.
  static std::vector<int> titleLines(const Lines& printed, const std::vector<std::string>& titles) {
    std::vector<int> found;
    int from = 0;
    for (const std::string& title : titles) {
      int line = -1;
      for (int i = from; i < static_cast<int>(printed.size()); ++i) {
        const std::string& text = printed[static_cast<std::size_t>(i)];
        const std::size_t start = text.find_first_not_of(" \f");
        if (start != std::string::npos && text.substr(start, title.size()) == title &&
            text.find_last_not_of(' ') + 1 == start + title.size()) {
          line = i;
          break;
        }
      }
      found.push_back(line);
      if (line >= 0) from = line + 1;
    }
    return found;
  }
};

TEST_F(CompleteReportTest, EveryReportInItsPlace) {
  club({Date::fromYmd(2022, 5, 7), Date::fromYmd(2023, 6, 3)});
  AnalysisParams params = extract("ST");
  dbf::WorkArea& teamRecs = ReportData::table("TEAMRECS");
  ASSERT_EQ(teamRecs.countVisible(), 3u);
  teamRecs.goBottom();  // all seasons
  dbf::WorkArea& ave = ReportData::showAve(1, "");
  screen.press({kPeek, 'N'});  // the qualification is not applied
  const std::string text = printJobText("ALL", params);
  const Lines printed = lines(text);

  const std::vector<std::string> titles{"COMPLETE",
                                        "BATTING - AVERAGES",
                                        "BATTING - AGGREGATE RUNS",
                                        "BATTING - BEST INDIVIDUAL SCORE",
                                        "BATTING - MODE OF DISMISSALS",
                                        "BATTING - SCORE RANGES",
                                        "RECORD WICKET PARTNERSHIPS",
                                        "BOWLING - AVERAGES",
                                        "BOWLING - WICKETS TAKEN",
                                        "BOWLING - BEST BOWLING",
                                        "BOWLING - WORKLOAD (OVERS)",
                                        "BOWLING - MODE OF DISMISSALS",
                                        "BOWLING - WHICH BATTERS DISMISSED",
                                        "BOWLING - ECONOMY RATE",
                                        "BOWLING - STRIKE RATE",
                                        "MOST VALUED PLAYER POINTS",
                                        "TEAM PERFORMANCE",
                                        "MATCH RESULTS",
                                        "OVERVIEW",
                                        "MATCH - PLAYER RUNS SCORED RANGES",
                                        "DISMISSALS ANALYSIS",
                                        "RUNS ANALYSIS",
                                        "TEAM TURNOUT",
                                        "APPEARANCES",
                                        "INDIVIDUAL DISMISSALS",
                                        "WICKET KEEPER ANALYSIS",
                                        "RECORDS",
                                        "MOST VALUED PLAYER POINTS",
                                        "MOST VALUED PLAYER POINTS",
                                        "MOST VALUED PLAYER POINTS",
                                        "SEASONAL COMPARISIONS"};
  const std::vector<int> found = titleLines(printed, titles);
  for (std::size_t i = 0; i < titles.size(); ++i) {
    EXPECT_GE(found[i], 0) << titles[i];
  }
  // Nothing that needs balls faced or dot balls, no fourth MVP ranking, no
  // ages without dates of birth.
  for (const char* absent : {"BATTING - STRIKE RATE", "BATTING - DOTS CHEWED",
                             "BOWLING - DOT BALLS BOWLED", "MATCH - PLAYER AGE ANALYSIS"}) {
    EXPECT_EQ(lineOf(printed, absent), -1) << absent;
  }
  EXPECT_EQ(titleLines(printed, {"SEASONAL COMPARISIONS", "MOST VALUED PLAYER POINTS"})[1], -1);
  // The MVP rankings at the end: hybrid, standard, all-rounder averages.
  const int records = found[26];
  EXPECT_GT(lineOf(printed, "CricHQ Hybrid", records), records);
  EXPECT_GT(lineOf(printed, "Play-Cricket Standard", records), records);
  EXPECT_GT(lineOf(printed, "Batting and Bowling Averages", records), records);
  EXPECT_EQ(lineOf(printed, "Batting and Bowling Impacts"), -1);

  // The criteria page, then the batting averages on the first numbered
  // page, which shows no number; the second report shows "Page: 2".
  const std::vector<Lines> filePages = pages(text);
  ASSERT_GT(filePages.size(), 3u);
  EXPECT_GE(lineOf(filePages[0], "COMPLETE"), 0);
  EXPECT_EQ(lineOf(filePages[0], "Page:"), -1);
  EXPECT_GE(lineOf(filePages[1], "BATTING - AVERAGES"), 0);
  EXPECT_EQ(lineOf(filePages[1], "Page:"), -1);
  EXPECT_GE(lineOf(filePages[2], "BATTING - AGGREGATE RUNS"), 0);
  EXPECT_GE(lineOf(filePages[2], "Page: 2"), 0);
  // The runs analysis follows the dismissals on their page.
  for (const Lines& page : filePages) {
    if (lineOf(page, "DISMISSALS ANALYSIS") >= 0) {
      EXPECT_GE(lineOf(page, "RUNS ANALYSIS"), 0);
    }
  }

  EXPECT_EQ(ave.order(), 1);
  EXPECT_EQ(ave.filterText(), "");
}

TEST_F(CompleteReportTest, AQualificationForTheAveragesOnlyEndsWithTheAverages) {
  club({Date::fromYmd(2023, 5, 6), Date::fromYmd(2023, 5, 13)});
  AnalysisParams params = extract("T");
  // Two completed innings qualify Alan Adams; Brian Baker has one.
  ReportData::setThresholds(1, 2, "I", 0, "O", 1);
  dbf::WorkArea& ave = ReportData::showAve(3, "played >= 1");
  // Averages only, with the non-qualifiers.
  screen.press({kPeek, 'Y', kPeek, 'N', kPeek, 'Y'});
  const Lines printed = lines(printJobText("ALL", params));

  const std::vector<int> found =
      titleLines(printed, {"BATTING - AVERAGES", "ALSO BATTED", "BATTING - AGGREGATE RUNS",
                           "BATTING - BEST INDIVIDUAL SCORE"});
  ASSERT_GE(found[3], 0);
  // The averages: Alan Adams qualifies, Brian Baker follows as a
  // non-qualifier.
  EXPECT_GT(lineOf(printed, "Alan Adams", found[0]), found[0]);
  EXPECT_LT(lineOf(printed, "Alan Adams", found[0]), found[1]);
  EXPECT_GT(lineOf(printed, "Brian Baker", found[1]), found[1]);
  EXPECT_LT(lineOf(printed, "Brian Baker", found[1]), found[2]);
  // The aggregate runs list both, without a qualification and without
  // non-qualifiers.
  const int aggregate = found[2];
  EXPECT_GE(lineOf(printed, "Qualification: All Batters", aggregate), 0);
  EXPECT_LT(lineOf(printed, "Brian Baker", aggregate), found[3]);
  EXPECT_LT(lineOf(printed, "Alan Adams", aggregate), found[3]);
  EXPECT_EQ(titleLines(printed, {"BATTING - AGGREGATE RUNS", "ALSO BATTED"})[1], -1);
  EXPECT_EQ(ave.order(), 3);
  EXPECT_EQ(ave.filterText(), "played >= 1");
}

}  // namespace
}  // namespace tlr::test
