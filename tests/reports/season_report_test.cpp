// A player's seasonal statistics printed into a text file from a seasonal
// averages table: the five tables, their totals over the seasons, and the
// page fit of a table on a printer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/page_settings.h"
#include "reports/season_report.h"
#include "tests/reports/player_report_fixture.h"
#include "tests/support/golden.h"

namespace tlr::test {
namespace {

class SeasonReportTest : public PlayerReportTest {
 protected:
  SeasonReportTest() : seasons(makeSeasonTable()) {
    criteria.selection.periodFrom = "ALL SEASONS";
    criteria.selection.periodTo = "";
    criteria.selection.opponents = "All Opponents";
    criteria.selection.teamTypes = {"Saturday XI"};
    criteria.selection.venue = "Both";
    criteria.selection.slot(11) = num(7);
    // Another player on either side, left out.
    season(6, "2024", {{"PLAYED", num(3)}, {"INNINGS", num(3)}, {"BATRUNS", num(90)}});
    season(8, "2022", {{"PLAYED", num(2)}, {"INNINGS", num(2)}, {"BATRUNS", num(10)}});
  }

  // A season row of the player `code` with the given figures.
  void season(int code, const char* label, Fields fields) {
    addRow(seasons, {{"CODE", num(code)},
                     {"POSTCODE", txt(label)},
                     {"FIRSTNAME", txt("Sam")},
                     {"SURNAME", txt("Seasoned")}});
    for (const auto& [name, value] : fields) seasons.set(name, value);
    seasons.commit();
  }

  // A batting and bowling season of player 7.
  void allRounder(const char* label, double overs, double runsConceded, double bestWickets,
                  double bestRuns, Fields more = {}) {
    season(7, label,
           {{"PLAYED", num(8)},
            {"INNINGS", num(7)},
            {"NOTOUTS", num(1)},
            {"COMPINNS", num(6)},
            {"BATRUNS", num(180)},
            {"BESTSCORE", num(64)},
            {"BATAVE", num(30)},
            {"FOURS", num(20)},
            {"SIXES", num(3)},
            {"DUCKS", num(1)},
            {"FIFTIES", num(1)},
            {"BATCAUGHT", num(3)},
            {"BATBOWLED", num(2)},
            {"BATLBW", num(1)},
            {"MATCHESBLD", num(5)},
            {"OVERS", num(overs)},
            {"BOWLRUNS", num(runsConceded)},
            {"BOWLWKTS", num(6)},
            {"BOWLAVE", num(runsConceded / 6)},
            {"RUNSOVER", num(runsConceded / overs)},
            {"STRIKERATE", num(5)},
            {"BESTBWKTS", num(bestWickets)},
            {"BESTBRUNS", num(bestRuns)},
            {"BALLS", num(30)},
            {"WIDES", num(2)},
            {"BOWLCAUGHT", num(3)},
            {"BOWLBOWLED", num(3)},
            {"CATCHES", num(2)},
            {"CAPTAINED", num(1)}});
    for (const auto& [name, value] : more) seasons.set(name, value);
    seasons.commit();
  }

  // The report with the table on player 7's first row, as the browse
  // leaves it.
  std::vector<std::string> report(std::string* text = nullptr) {
    seasons.seek(txt("   7"));
    const std::string out = printed([&] { reports::printIndSeason(criteria); });
    if (text != nullptr) *text = out;
    return splitAt(out, '\n');
  }

  // The totals row that follows a table's title.
  static std::string totalsAfter(const std::vector<std::string>& lines, std::string_view title) {
    bool inTable = false;
    for (const std::string& line : lines) {
      if (line.find(title) != std::string::npos) inTable = true;
      if (inTable && line.rfind("TOTALS:", 0) == 0) return line;
    }
    return {};
  }

  AnalysisParams criteria;
  dbf::WorkArea& seasons;
};

TEST_F(SeasonReportTest, TwoSeasonsWithTheirTotals) {
  allRounder("2023", 3.4, 30, 4, 20);
  allRounder("2024", 2.3, 25, 4, 15);
  std::string text;
  const std::vector<std::string> lines = report(&text);
  expectGolden(text, "reports", "season_two.txt");
  EXPECT_EQ(lineWith(lines, "INDIVIDUAL SEASONAL STATISTICS"),
            at(25, "INDIVIDUAL SEASONAL STATISTICS"));
  EXPECT_EQ(lineWith(lines, "PLAYER'S NAME: "), at(26, "PLAYER'S NAME: Sam Seasoned"));
  for (const char* title : {"BATTING ANALYSIS", "BATTING WICKETS ANALYSIS", "BOWLING ANALYSIS",
                            "BOWLING WICKETS ANALYSIS", "FIELDING DETAILS"}) {
    EXPECT_EQ(lineWith(lines, title), title);
  }
  // Overs 3.4 and 2.3 make 6.1; the best of 4-20 and 4-15 is 4-15.
  const std::string bowling = totalsAfter(lines, "BOWLING ANALYSIS");
  EXPECT_NE(bowling.find("     6.1"), std::string::npos) << bowling;
  EXPECT_EQ(bowling.substr(bowling.size() - 5), " 4-15") << bowling;
  EXPECT_EQ(lineWith(lines, "2022"), "");
  EXPECT_EQ(totalsAfter(lines, "FIELDING DETAILS"),
            "TOTALS:      16         0          4          0          0          2");
}

TEST_F(SeasonReportTest, OversCarryAtSixBallsAndTheEconomyDividesByTheirTotal) {
  allRounder("2023", 2.5, 30, 5, 60);
  allRounder("2024", 3.5, 34, 4, 10);
  const std::vector<std::string> lines = report();
  const std::string bowling = totalsAfter(lines, "BOWLING ANALYSIS");
  // 2.5 and 3.5 are 35 balls: 6.4; 64 runs over 6.4.
  EXPECT_EQ(bowling.substr(0, 34), "TOTALS:      16      10        6.4") << bowling;
  EXPECT_NE(bowling.find("  10.00  "), std::string::npos) << bowling;
  EXPECT_EQ(bowling.substr(bowling.size() - 5), " 5-60") << bowling;
}

TEST_F(SeasonReportTest, OneSeasonHasNoRulesAndNoTotals) {
  allRounder("2024", 3.4, 30, 4, 20);
  const std::vector<std::string> lines = report();
  EXPECT_EQ(lineWith(lines, "TOTALS:"), "");
  for (const std::string& line : lines) {
    if (line.find("2024") != std::string::npos) continue;
    EXPECT_EQ(line.find(std::string(52, ' ') + " "), std::string::npos);
  }
}

TEST_F(SeasonReportTest, ASeasonWithoutBattingOrBowling) {
  allRounder("2023", 3.4, 30, 4, 20, {{"BESTNO", yes()}});
  season(7, "2024", {{"PLAYED", num(2)}, {"DIDNOTBAT", num(2)}, {"CATCHES", num(1)}});
  const std::vector<std::string> lines = report();
  std::vector<std::string> rows;
  for (const std::string& line : lines) {
    if (line.rfind("2024", 0) == 0) rows.push_back(line);
  }
  ASSERT_EQ(rows.size(), 5u);
  // Batting: " DNB" and blanks for runs, best score and average.
  EXPECT_EQ(rows[0], "2024         2    DNB" + std::string(rows[0].size() - 21, ' '));
  // Batting wickets: nothing after the did-not-bat count.
  EXPECT_EQ(rows[1], "2024        2");
  // Bowling: the season and the matches played; bowling wickets: the season.
  EXPECT_EQ(rows[2], "2024          2");
  EXPECT_EQ(rows[3], "2024    ");
  EXPECT_EQ(rows[4].substr(0, 36), "2024          2                    1");
  // The not-out best score of the first season marks the totals.
  const std::string batting = totalsAfter(lines, "BATTING ANALYSIS");
  EXPECT_EQ(batting.substr(0, 44), "TOTALS:     10      7     1     180    64 * ") << batting;
}

TEST_F(SeasonReportTest, EqualBestScoresKeepTheFirstSeasonsNotOutFlag) {
  season(7, "2023",
         {{"PLAYED", num(1)},
          {"INNINGS", num(1)},
          {"COMPINNS", num(1)},
          {"BATRUNS", num(40)},
          {"BESTSCORE", num(40)}});
  season(7, "2024",
         {{"PLAYED", num(1)},
          {"INNINGS", num(1)},
          {"NOTOUTS", num(1)},
          {"BATRUNS", num(40)},
          {"BESTSCORE", num(40)},
          {"BESTNO", yes()}});
  const std::string batting = totalsAfter(report(), "BATTING ANALYSIS");
  EXPECT_EQ(batting.substr(38, 5), " 40  ") << batting;
}

TEST_F(SeasonReportTest, NoBestScoreAboveNoughtPrintsNoughtAndTwoBlanks) {
  season(7, "2023", {{"PLAYED", num(1)}, {"INNINGS", num(1)}, {"NOTOUTS", num(1)}});
  season(7, "2024", {{"PLAYED", num(1)}, {"INNINGS", num(1)}, {"NOTOUTS", num(1)}});
  const std::string batting = totalsAfter(report(), "BATTING ANALYSIS");
  // No completed innings: "  Open".
  EXPECT_EQ(batting.substr(29, 22), "     0     0      Open") << batting;
}

TEST_F(SeasonReportTest, ATableThatDoesNotFitStartsANewPageOnAPrinter) {
  for (int year = 2000; year < 2012; ++year) {
    allRounder(std::to_string(year).c_str(), 3, 30, 4, 20);
  }
  seasons.seek(txt("   7"));
  const std::string text = printed([&] {
    // A printer without a usable kit: its texts land in the file, and the
    // page breaks of a printer apply.
    kit::aPageSet().textFile = false;
    reports::printIndSeason(criteria);
  });
  const std::vector<std::string> pages = splitAt(text, '\f');
  ASSERT_GE(pages.size(), 2u);
  EXPECT_NE(pages[0].find("Continued ..."), std::string::npos);
  const std::vector<std::string> second = splitAt(pages[1], '\n');
  const std::string page = lineWith(second, "Page: ");
  EXPECT_EQ(page.substr(page.find_first_not_of(' ')), "Page: 2");
  // The table that did not fit begins on the new page.
  const std::string firstTitle = [&] {
    for (const std::string& line : second) {
      if (line.find("ANALYSIS") != std::string::npos || line.find("DETAILS") != std::string::npos)
        return line;
    }
    return std::string();
  }();
  EXPECT_FALSE(firstTitle.empty());
  EXPECT_EQ(pages[0].find(firstTitle + "\n"), std::string::npos) << firstTitle;
}

}  // namespace
}  // namespace tlr::test
