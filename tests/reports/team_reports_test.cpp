// The printed team reports: the one-block summaries with their figures and
// columns, the match lists with their extra score rows and age notes, the
// records and partnership texts, and the seasonal comparisons cut to their
// last seven seasons.
#include "reports/team_reports.h"

#include <gtest/gtest.h>

#include "output/print_entry.h"
#include "tests/reports/report_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;

class TeamReportTest : public ReportTest {
 protected:
  // GoogleTest builds a new fixture object for each test, so the tables are made afresh before
  // every test body, also for tests that add no player rows.
  TeamReportTest() { data.makeAveTables(); }

  // A printed line without the blanks at its end.
  static std::string ended(const Lines& printed, int line) {
    // A text that was not found arrives here as line -1. The marker makes the comparison fail with
    // a readable message instead of indexing outside the vector.
    if (line < 0 || line >= static_cast<int>(printed.size())) return "<no line>";
    std::string text = printed[static_cast<std::size_t>(line)];
    // On a line of blanks find_last_not_of gives npos, and npos + 1 wraps round to 0, so the whole
    // text is erased and the result is empty.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  // The first line holding `text` and the column it starts at.
  static std::pair<int, int> at(const Lines& printed, std::string_view text) {
    const int line = lineOf(printed, text);
    // A missing text gives column -1, which no real column equals, so callers may compare the
    // column without testing the line first.
    if (line < 0) return {-1, -1};
    return {line, static_cast<int>(printed[static_cast<std::size_t>(line)].find(text))};
  }
};

TEST_F(TeamReportTest, PerformanceLeavesTheAwayRowsBlankWithoutAwayMatches) {
  // The H1 counts are those expected in the HOME row, and the H2 counts come in again in the
  // totals. Nothing is stored for away matches.
  ReportData::setTeamRecs({{"H1PLAYED", num(5)},
                           {"H1WON", num(3)},
                           {"H1LOST", num(1)},
                           {"H1DRAWN", num(1)},
                           {"H2PLAYED", num(4)},
                           {"H2WON", num(2)},
                           {"H2LOST", num(1)},
                           {"H2ABAND", num(1)}});
  const std::string text = printText([] { reports::printPerformance(); });
  expectGolden(text, "reports", "team_performance.txt");

  const Lines printed = lines(text);
  EXPECT_EQ(at(printed, " PLAYED     WON    LOST   DRAWN    TIED  ABANDN. ").second, 14) << text;
  const int home = lineOf(printed, "       HOME:");
  ASSERT_GE(home, 0);
  // Each count ends under the end of its heading word.
  EXPECT_EQ(ended(printed, home), "       HOME:       5       3       1       1");
  // The label stays but no zeros follow it, so the row under HOME keeps its place in the block.
  EXPECT_EQ(ended(printed, home + 1), "       AWAY:");
  const int totals = lineOf(printed, "TOTALS:");
  ASSERT_GT(totals, home);
  // The totals add H1 and H2: played 5 + 4 = 9, won 3 + 2 = 5, lost 1 + 1 = 2, drawn 1 and
  // abandoned 1. TIED adds up to 0 and is left blank, which is why a wide gap stands before the
  // last figure.
  EXPECT_EQ(ended(printed, totals), "     TOTALS:       9       5       2       1               1");
  // Won 5 of 9, lost 2, drawn 1, abandoned 1: each share from column 25.
  EXPECT_EQ(ended(printed, totals + 1),
            "                          56%     22%     11%             11%");
}

TEST_F(TeamReportTest, OverviewDividesAndShowsTheNetRunRate) {
  struct Case {
    double clubRuns;
    double oppsRuns;
    const char* runsPerInnings;  // For and Against
    const char* moreOrLess;      // of the runs per innings
    const char* perOver;
    const char* netRunRate;
  };
  // In the first case 1500 runs in 10 innings give 150 against 120, and the difference is taken as
  // a share of the For figure: 30 / 150 = 20.0%. In the second it is -30 / 120, a negative share
  // shown in brackets. The runs per over are 1500 / 300 = 5.00 and 1200 / 250 = 4.80, and the net
  // run rate is the first less the second, 0.20. The second case gives 4.00 - 6.00 = -2.00, with a
  // minus sign and no brackets.
  const Case cases[] = {
      {1500, 1200, "   150        120", "  20.0% ", "  5.00       4.80", " 0.20"},
      {1200, 1500, "   120        150", " (25.0%)", "  4.00       6.00", "-2.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clubRuns);
    // The overs cross over: the club's runs are divided by OOVERS, 300, and the opponents' runs by
    // COVERS, 250. Swapping the two would change both rates.
    ReportData::setTeamRecs({{"CINNINGS", num(10)},
                             {"OINNINGS", num(10)},
                             {"CTOTRUNS", num(c.clubRuns)},
                             {"OTOTRUNS", num(c.oppsRuns)},
                             {"OOVERS", num(300)},
                             {"COVERS", num(250)},
                             {"CTOTWKTS", num(60)},
                             {"OTOTWKTS", num(80)}});
    const std::string text = printText([] { reports::printOverview(); });
    // The golden file holds the figures of the first case, so the second is checked by its cells
    // alone.
    if (c.clubRuns == 1500) expectGolden(text, "reports", "team_overview.txt");
    const Lines printed = lines(text);
    EXPECT_EQ(at(printed, "    For      Against    More/(Less) ").second, 30) << text;
    const int perInnings = lineOf(printed, " Ave Runs per Innings:");
    ASSERT_GE(perInnings, 0) << text;
    // The row is taken with its trailing blanks, not through ended(), because a positive share
    // ends in a blank where a negative one has its closing bracket.
    const std::string& row = printed[static_cast<std::size_t>(perInnings)];
    // The averages For from column 32, Against from 43, the difference
    // from 55.
    EXPECT_EQ(row.substr(32, 17), c.runsPerInnings) << row;
    // From column 55 to the end of the line, so anything printed after the share also fails the
    // check.
    EXPECT_EQ(row.substr(55), c.moreOrLess) << row;
    const std::string perOver = ended(printed, lineOf(printed, "Runs per Over:"));
    EXPECT_EQ(perOver.substr(32, 17), c.perOver) << perOver;
    const std::string net = ended(printed, lineOf(printed, "Net Run Rate:"));
    // The rate is compared from column 57 to the end, which leaves one place for the minus sign
    // before the digits.
    EXPECT_EQ(net.substr(57), c.netRunRate) << net;
  }
}

// Every overs figure counts the overs really bowled: 38.2 is 38 overs and
// two balls (38.333...), not 38.2 overs. That decides the overs received
// row's difference, the overs per innings (38.4 over one innings are 39,
// not 38) and the runs per over. The second case adds up two matches (38.2
// + 41.3 = 79.5 overs received, 49.4 bowled), where reading the notation as
// a decimal would give 37.9% and runs per over of 4.78 and 5.06.
TEST_F(TeamReportTest, OverviewCountsTheBallsOfAnUnfinishedOverInEveryOversFigure) {
  struct Case {
    double innings;
    double clubRuns, oversReceived;
    double oppsRuns, oversBowled;
    const char* overs;            // For, Against and More/(Less), to the line's end
    const char* oversPerInnings;  // the same
    const char* perOver;          // For and Against
    const char* netRunRate;
  };
  // First case: 38.2 is 38.333 overs, and (38.333 - 40) / 38.333 gives (4.3%). The overs per
  // innings are rounded to whole overs before they are compared: (38 - 40) / 38 gives (5.3%). In
  // the second case 79.833 / 2 rounds to 40 and 49.667 / 2 to 25, so the difference is 15 / 40 =
  // 37.5%, while the unrounded totals give 37.8%. In the third 38.667 rounds up to 39, and (39 -
  // 40) / 39 gives (2.6%).
  const Case cases[] = {
      {1, 180, 38.2, 150, 40.0, "       38.2       40.0        (4.3%)",
       "    38         40        (5.3%)", "  4.70       3.75", " 0.95"},
      {2, 380, 79.5, 250, 49.4, "       79.5       49.4        37.8%",
       "    40         25        37.5%", "  4.76       5.03", "-0.27"},
      {1, 180, 38.4, 150, 40.0, "       38.4       40.0        (3.4%)",
       "    39         40        (2.6%)", "  4.66       3.75", " 0.91"},
  };
  for (const Case& c : cases) {
    // The overs received name the failing case, because the first and the last case share their
    // runs.
    SCOPED_TRACE(c.oversReceived);
    // The overs received go into OOVERS and the overs bowled into COVERS, in the scorer's
    // notation, where the digit after the point counts balls. Turning them into real overs is the
    // report's work.
    ReportData::setTeamRecs({{"CINNINGS", num(c.innings)},
                             {"OINNINGS", num(c.innings)},
                             {"CTOTRUNS", num(c.clubRuns)},
                             {"OTOTRUNS", num(c.oppsRuns)},
                             {"OOVERS", num(c.oversReceived)},
                             {"COVERS", num(c.oversBowled)},
                             {"CTOTWKTS", num(10)},
                             {"OTOTWKTS", num(10)}});
    const std::string text = printText([] { reports::printOverview(); });
    const Lines printed = lines(text);
    // The totals For from column 27, the averages from 32, the difference
    // from 55.
    const std::string overs = ended(printed, lineOf(printed, "Overs Received:"));
    EXPECT_EQ(overs.substr(27), c.overs) << text;
    const std::string perInnings = ended(printed, lineOf(printed, "Ave Overs per Innings:"));
    EXPECT_EQ(perInnings.substr(32), c.oversPerInnings) << text;
    const std::string perOver = ended(printed, lineOf(printed, "Runs per Over:"));
    // In the first case 180 / 38.333 = 4.70 and 150 / 40 = 3.75; in the second 380 / 79.833 = 4.76
    // and 250 / 49.667 = 5.03.
    EXPECT_EQ(perOver.substr(32, 17), c.perOver) << text;
    const std::string net = ended(printed, lineOf(printed, "Net Run Rate:"));
    // For less Against: 4.76 - 5.03 = -0.27 in the second case, so a club scoring more slowly than
    // its opponents gets a negative rate.
    EXPECT_EQ(net.substr(57), c.netRunRate) << text;
  }
}

TEST_F(TeamReportTest, RunsAndDismissalsShowEachSourceWithItsShare) {
  // The parts add up to their totals: 180 + 10 + 10 = 200 runs for, 150 against, 8 + 4 = 12
  // wickets lost and 5 taken. Fields left out, such as the leg-byes, stand for sources without a
  // figure.
  ReportData::setTeamRecs({{"CTOTRUNS", num(200)},
                           {"CBATRUNS", num(180)},
                           {"CBYES", num(10)},
                           {"CWIDES", num(10)},
                           {"OTOTRUNS", num(150)},
                           {"OBATRUNS", num(150)},
                           {"CTOTWKTS", num(12)},
                           {"CCAUGHT", num(8)},
                           {"CBOWLED", num(4)},
                           {"OTOTWKTS", num(5)},
                           {"OLBW", num(5)},
                           {"CNOTOUT", num(2)},
                           {"ODIDNOTBAT", num(6)}});
  // Both summaries are printed in one job with nothing called between them, which is what lets the
  // checks below look at how the second follows the first.
  const std::string text = printText([] {
    reports::printRuns();
    reports::printDismiss();
  });
  expectGolden(text, "reports", "team_runs_dismissals.txt");

  const Lines printed = lines(text);
  EXPECT_EQ(at(printed, "       For      ").second, 23) << text;
  // 180 of 200 is 90.0%. The opponents' runs all came from the bat, so their share is 100.0%.
  EXPECT_EQ(ended(printed, lineOf(printed, "Batters:")),
            "            Batters:       180   90.0%         150  100.0%");
  // A source without runs shows a dash and no share, so it cannot be taken for a rounded 0.0%.
  EXPECT_EQ(ended(printed, lineOf(printed, "Leg-Byes:")),
            "           Leg-Byes:         -                   -");
  EXPECT_EQ(ended(printed, lineOf(printed, "TOTALS:")),
            "             TOTALS:       200  100.0%         150  100.0%");
  // The dismissals follow on the same page after three empty rows.
  EXPECT_EQ(text.find('\f'), std::string::npos);
  EXPECT_EQ(at(printed, "     Lost     ").second, 25);
  // 8 of 12 wickets is 66.7%. No opponent was caught, so that side has the dash.
  EXPECT_EQ(ended(printed, lineOf(printed, "Caught:")),
            "               Caught:       8   66.7%         -");
  EXPECT_EQ(ended(printed, lineOf(printed, "TOTAL WKTS:")),
            "           TOTAL WKTS:      12  100.0%         5  100.0%");
  // Batters not out are no part of the 12 wickets, so the row carries no share. Here a missing
  // count prints as 0, unlike the dash in the rows above the total.
  EXPECT_EQ(ended(printed, lineOf(printed, "NOT OUT:")),
            "              NOT OUT:       2                 0");
  EXPECT_EQ(ended(printed, lineOf(printed, "DID NOT BAT:")),
            "          DID NOT BAT:       0                 6");
}

TEST_F(TeamReportTest, TurnoutOfTwelveMatchesAllByElevenPlayers) {
  // The number of matches by team size is stored ready counted. It has to agree with the twelve
  // match rows added below.
  ReportData::setTeamRecs({{"PLAY11", num(12)}});
  // Eleven players with 12 matches each fill every place in the twelve teams: 11 x 12 = 132
  // appearances.
  for (int i = 1; i <= 11; ++i) {
    ReportData::addAveRow("Player", std::to_string(i),
                          {{"PLAYED", num(12)}, {"POSTCODE", text("CUMULATI")}});
  }
  const int opponent = ReportData::addOpponent("Rivals");
  // The days run from 1 to 12 May, so no two matches share a date.
  for (int day = 1; day <= 12; ++day) {
    ReportData::addTeamResRow(Date::fromYmd(2025, 5, day), opponent);
  }
  const std::string text = printText([] { reports::printTurnout(); });
  expectGolden(text, "reports", "team_turnout.txt");

  const Lines printed = lines(text);
  // The row number is kept as well as the column, so that the next search can begin below this
  // row.
  const auto [sizes, sizesColumn] = at(printed, " 12 matches played with 11 players  100%");
  EXPECT_EQ(sizesColumn, 14) << text;
  // One team size only.
  EXPECT_EQ(lineOf(printed, "played with", sizes + 1), -1);
  EXPECT_EQ(at(printed, " MATCHES PLAYED by number of PLAYERS ").second, 18);
  // The number of players comes from the eleven rows added above, a separate figure from the team
  // size of 11.
  EXPECT_GE(lineOf(printed, "11 different players used in 12 matches"), 0);
}

TEST_F(TeamReportTest, ResultsAddARowForTheSecondInningsAndMarkTheFirstToBat) {
  const int opponent = ReportData::addOpponent("Little Snoring");
  // The innings are stored in batting order, not by side. BATFIRST is set, so the first innings,
  // 150-6, is the club's and carries the star. The opponents were all out, so 130 prints without
  // its 10 wickets.
  ReportData::addTeamResRow(Date::fromYmd(2025, 5, 3), opponent,
                            {{"HORA", text("H")},
                             {"BATFIRST", yes()},
                             {"RESULT", text("Won by 20 runs")},
                             {"TOTAL1ST", num(150)},
                             {"WKTS1ST", num(6)},
                             {"OVERS1ST", num(40)},
                             {"TOTAL2ND", num(130)},
                             {"ALLOUT2ND", yes()},
                             {"WKTS2ND", num(10)},
                             {"OVERS2ND", num(38.2)}});
  // BATFIRST is not set, so the first and third innings belong to the opponents and the second and
  // fourth to the club. The row therefore shows 180-9 for the club and *210-4 for the opponents,
  // though 210 is stored first.
  ReportData::addTeamResRow(Date::fromYmd(2025, 5, 10), opponent,
                            {{"HORA", text("A")},
                             {"RESULT", text("Drawn")},
                             {"TOTAL1ST", num(210)},
                             {"WKTS1ST", num(4)},
                             {"OVERS1ST", num(60)},
                             {"TOTAL2ND", num(180)},
                             {"WKTS2ND", num(9)},
                             {"OVERS2ND", num(55)},
                             {"TOTAL3RD", num(90)},
                             {"WKTS3RD", num(2)},
                             {"OVERS3RD", num(20)},
                             {"TOTAL4TH", num(40)},
                             {"WKTS4TH", num(1)},
                             {"OVERS4TH", num(10)}});
  const std::string text = printText([] { reports::printResults(); });
  expectGolden(text, "reports", "team_results.txt");

  const Lines printed = lines(text);
  const int heading = lineOf(printed,
                             "     MATCH DATE      OPPONENTS                      VENUE RESULT & "
                             "MARGIN                         CLUB   OPPS");
  ASSERT_GT(heading, 0) << text;
  // The heading names the order, and the checks by row number below rely on it: 3 May comes before
  // 10 May.
  EXPECT_GE(lineOf(printed, "Ordered by: Match Date (oldest first)"), 0);
  const std::size_t first = static_cast<std::size_t>(heading) + 1;
  // The opponent under OPPONENTS, the venue under VENUE, the result under
  // RESULT & MARGIN, each side's first innings from column 96.
  EXPECT_EQ(printed.at(first).substr(0, 55),
            "   Sat 03-May-2025   Little Snoring                   H");
  // The star takes the column before the score, so a marked and an unmarked score still line up.
  EXPECT_EQ(printed.at(first).substr(58),
            "Won by 20 runs" + std::string(21, ' ') + "    *150-6  130   ");
  // The drawn two-innings match: its second innings on a row of its own,
  // the club's first.
  EXPECT_EQ(printed.at(first + 1).substr(58),
            "Drawn" + std::string(30, ' ') + "     180-9 *210-4 ");
  // The club's 40-1 comes from the fourth innings and the opponents' 90-2 from the third. The
  // date, opponent and result are not repeated, hence the 96 blanks.
  EXPECT_EQ(printed.at(first + 2), std::string(96, ' ') + "   40-1   90-2 ");
  // The note on the star stands two rows below the last score row, with one row between them.
  EXPECT_EQ(printed.at(first + 4), std::string(79, ' ') + "First to bat marked with *");
}

TEST_F(TeamReportTest, RunScoresCountEachRangeAndTheInningsBatted) {
  // The name is longer than its column, so it has to be cut and must not push the figures to the
  // right.
  const int opponent = ReportData::addOpponent("A Club With A Very Long Name Indeed");
  // The ranges add up to 2 + 1 + 4 + 2 + 1 + 1 = 11 batters, the number the shares in this row are
  // taken from.
  ReportData::addTeamResRow(Date::fromYmd(2025, 6, 1), opponent,
                            {{"SCOREDNB", num(2)},
                             {"SCORE0", num(1)},
                             {"SCOREU10", num(4)},
                             {"SCOREU20", num(2)},
                             {"SCOREU50", num(1)},
                             {"SCOREO100", num(1)}});
  // 2 + 5 + 4 = 11 batters again, with nobody left out of the batting, so the DNB total comes from
  // the first match alone.
  ReportData::addTeamResRow(Date::fromYmd(2025, 6, 8), opponent,
                            {{"SCORE0", num(2)}, {"SCOREU10", num(5)}, {"SCOREU30", num(4)}});
  const std::string text = printText([] { reports::printRunScores(); });
  expectGolden(text, "reports", "team_run_scores.txt");

  const Lines printed = lines(text);
  const int heading = lineOf(printed, " MATCH DATE   OPPONENTS                 DNB      ZERO");
  ASSERT_GT(heading, 0) << text;
  const std::string& row = printed.at(static_cast<std::size_t>(heading) + 1);
  // The first 23 characters of the name; DNB 2 of 11, 18%; a duck 9%.
  EXPECT_EQ(row.substr(0, 55), " 01-Jun-2025  A Club With A Very Long   2  18%   1   9%");
  const int totals = lineOf(printed, "TOTALS:");
  // The shares are taken from both matches together: 2 of 22 is 9% and 1 + 2 = 3 ducks of 22 is
  // 14%.
  EXPECT_EQ(ended(printed, totals).substr(0, 55),
            "              TOTALS:                   2   9%   3  14%");
  // The 22 places less the 2 who did not bat leave 20 innings.
  EXPECT_GE(lineOf(printed, "Total number of Batters' Innings: 20"), 0);
}

TEST_F(TeamReportTest, AgesWithoutDatesOfBirthWarnAfterTheList) {
  const int opponent = ReportData::addOpponent("Rivals");
  // COMBAGE holds the players' ages added up in days. The birth dates serve the youngest and
  // oldest entries and do not match this sum, so the test can tell which figure the average is
  // taken from.
  ReportData::addTeamResRow(Date::fromYmd(2025, 7, 5), opponent,
                            {{"HORA", text("H")},
                             {"PLAYERS", num(2)},
                             {"COMBAGE", num(2 * 10000)},
                             {"YOUNGEST", xbase::Value::date(Date::fromYmd(2000, 7, 5))},
                             {"YOUNGNAME", text("Young Sam")},
                             {"OLDEST", xbase::Value::date(Date::fromYmd(1980, 7, 5))},
                             {"OLDNAME", text("Old Tom")}});
  // AGEMISSING marks the match as incomplete. PLAYERS and COMBAGE still hold usable figures, so
  // the missing average in this row is due to the mark and not to a division by zero.
  ReportData::addTeamResRow(Date::fromYmd(2025, 7, 12), opponent,
                            {{"HORA", text("A")},
                             {"AGEMISSING", yes()},
                             {"PLAYERS", num(1)},
                             {"COMBAGE", num(9000)},
                             {"YOUNGEST", xbase::Value::date(Date::fromYmd(2000, 7, 5))},
                             {"YOUNGNAME", text("Young Sam")},
                             {"OLDEST", xbase::Value::date(Date::fromYmd(2000, 7, 5))},
                             {"OLDNAME", text("Young Sam")}});
  const std::string text = printText([] { reports::printAgeAnalysis(); });
  expectGolden(text, "reports", "team_ages.txt");

  const Lines printed = lines(text);
  const int complete = lineOf(printed, "05-Jul-2025");
  ASSERT_GE(complete, 0) << text;
  // 20000 days over 2 players is 10000 days. At 365.25 days a year, 27 years take 9861.75 of them
  // and 138 whole days remain. An average from the two birth dates would be 35 years.
  EXPECT_EQ(printed[static_cast<std::size_t>(complete)].substr(42, 19), "27 Yrs 138 Days    ");
  const int incomplete = lineOf(printed, "12-Jul-2025");
  EXPECT_EQ(printed[static_cast<std::size_t>(incomplete)].substr(42, 20), "Incomplete DOB data ");
  // In the incomplete match the name follows a star, since an unknown date of birth could belong
  // to somebody younger.
  EXPECT_EQ(printed[static_cast<std::size_t>(incomplete)].substr(62, 12), "* Young Sam:");
  // One incomplete match does not suppress the combined average; the warning is printed along with
  // it.
  EXPECT_GE(lineOf(printed, "Combined Average Age for the matches listed is"), 0);
  EXPECT_GE(lineOf(printed, "WARNING: Player DOB data incomplete so Age Analysis is unreliable."),
            0);
}

TEST_F(TeamReportTest, RecordsCentreTheSectionTitlesAndIndentTheirLines) {
  // The records arrive as one ready-made text with its own leading blanks and CRLF line ends. The
  // two section titles decide how the lines after them are placed, so their order in the text
  // matters.
  ReportData::setTeamRecs({{"ALL", text("                              TEAM OVERALL\r\n"
                                        "\r\n"
                                        "                        Highest Score For:\r\n"
                                        "                              INDIVIDUAL\r\n"
                                        "   BATTING:\r\n"
                                        "Best Average:          50.00   John Smith\r\n"
                                        "             WARNING: Player DoB data incomplete\r\n"
                                        "Old Tom\r\n")}});
  const std::string text = printText([] { reports::printRecords(); });
  expectGolden(text, "reports", "team_records.txt");

  const Lines printed = lines(text);
  const int title = lineOf(printed, "RECORDS");
  const int overall = lineOf(printed, "TEAM OVERALL");
  ASSERT_GT(overall, title) << text;
  EXPECT_EQ(overall, title + 3);  // two empty rows under the title
  // The title is centred afresh and the 30 blanks stored before it do not count: (80 - 12) / 2 =
  // 34 in a line of 80 columns.
  EXPECT_EQ(printed[static_cast<std::size_t>(overall)], std::string(34, ' ') + "TEAM OVERALL");
  // Under "TEAM OVERALL" the lines stand three columns left of the margin
  // (column 0 in a text file); under "INDIVIDUAL" five right of it.
  EXPECT_EQ(at(printed, "Highest Score For:").second, 24);
  // The line's own blanks are kept and added to the indent of the section: 3 + 5 = 8. "Old Tom"
  // has none and so stands at column 5.
  EXPECT_EQ(at(printed, "BATTING:").second, 8);
  const int warning = lineOf(printed, "WARNING");
  // The warning follows directly in the stored text, so the empty row before it is added by the
  // report.
  EXPECT_EQ(warning, lineOf(printed, "Best Average:") + 2);
  EXPECT_EQ(at(printed, "Old Tom").second, 5);
}

TEST_F(TeamReportTest, PartnershipsGiveAnEmptyMemoLineTwoEmptyRows) {
  // The middle line of the text is empty; it separates the stands and is the case under test.
  ReportData::setTeamRecs(
      {{"PARTNERALL", text(" 1st   40    Alan Adams - 25 and Brian Baker - 15\r\n"
                           "\r\n"
                           " 2nd   12    Colin Clarke - 5 and David Davies - 7\r\n")}});
  const std::string text = printText([] { reports::printPartnerships(); });
  expectGolden(text, "reports", "team_partnerships.txt");

  const Lines printed = lines(text);
  const int heading = lineOf(printed, " WKT STAND   BATTERS & INDIVIDUAL SCORES");
  // The column heading must come after the title, and the checks below count their rows from it.
  ASSERT_GT(heading, lineOf(printed, "RECORD WICKET PARTNERSHIPS")) << text;
  const int first = lineOf(printed, " 1st   40");
  EXPECT_EQ(first, heading + 1);
  // The 1st wicket takes one row and the empty line two, which puts the 2nd wicket three rows
  // further down. An empty line printed as one row would give first + 2.
  EXPECT_EQ(lineOf(printed, " 2nd   12"), first + 3);
}

TEST_F(TeamReportTest, NineSeasonsPrintTheLastSevenAndTheAverages) {
  // The table is emptied so that it holds just the ten rows added here; a leftover record would
  // count as another season.
  ReportData::table("TEAMRECS").zap();
  for (int year = 2015; year <= 2023; ++year) {
    // The matches played rise by one a year, from 5 in 2015 to 13 in 2023, so a figure in the
    // Played row tells which season it came from.
    ReportData::addSeasonRow(std::to_string(year),
                             {{"H1PLAYED", num(year - 2010)}, {"CTOTRUNS", num(1000)}});
  }
  // The totals agree with the seasons: 5 + 6 + ... + 13 = 81 matches and 9 x 1000 = 9000 runs.
  // This row goes in after the seasons and supplies the last column.
  ReportData::addSeasonRow("ALL SEASONS", {{"H1PLAYED", num(81)}, {"CTOTRUNS", num(9000)}});
  dbf::WorkArea& teamRecs = ReportData::table("TEAMRECS");
  teamRecs.goTop();
  // The table is left on a record away from the top, so that a report which merely went back to
  // the first record would be noticed at the end of the test.
  teamRecs.skip(3);
  const std::uint32_t current = teamRecs.recordNumber();
  const std::string text = printText([] { reports::printTeamSeason(); });
  expectGolden(text, "reports", "team_seasons.txt");

  const Lines printed = lines(text);
  EXPECT_GE(lineOf(printed, "SEASONAL COMPARISIONS"), 0) << text;
  const int header = lineOf(printed, "2017");
  ASSERT_GT(header, 0);
  const std::string& cells = printed[static_cast<std::size_t>(header)];
  // Nine seasons less the seven that fit leaves out the two oldest.
  EXPECT_EQ(cells.find("2015"), std::string::npos);
  EXPECT_EQ(cells.find("2016"), std::string::npos);
  // Four digits centred in a cell of 12 have (12 - 4) / 2 = 4 blanks before them, so the year
  // starts at column 20.
  EXPECT_EQ(cells.find("2017"), 16u + 4u);  // the first cell from column 16, centred in 12
  EXPECT_NE(cells.find("2023"), std::string::npos);
  EXPECT_NE(cells.find("AVERAGE / TOTAL"), std::string::npos);
  const int played = lineOf(printed, "  Played");
  ASSERT_GT(played, header);
  // 2017 to 2023, then the average and total.
  EXPECT_NE(printed[static_cast<std::size_t>(played)].find("    7"), std::string::npos);
  // 13 matches belong to 2023, the newest season, and the 7 above to 2017, the oldest one still
  // shown.
  EXPECT_NE(printed[static_cast<std::size_t>(played)].find("   13"), std::string::npos);
  // The report moves through the table while printing, and must hand it back on the record where
  // the caller left it.
  EXPECT_EQ(teamRecs.recordNumber(), current);
}

TEST_F(TeamReportTest, OnThePdfPrinterTheSummariesShareTheirPages) {
  // The parts again agree with their totals: 850 + 50 = 900 runs, and all 30 wickets were catches.
  // Changing one figure alters the shares checked at the end.
  ReportData::setTeamRecs({{"H1PLAYED", num(5)},
                           {"H1WON", num(5)},
                           {"CINNINGS", num(5)},
                           {"CTOTRUNS", num(900)},
                           {"CBATRUNS", num(850)},
                           {"CBYES", num(50)},
                           {"CTOTWKTS", num(30)},
                           {"CCAUGHT", num(30)}});
  const std::vector<Lines> printed = printPdf([] {
    reports::printPerformance();
    // Called without an argument, this puts the next report on a new page; the overview must not
    // follow the performance block.
    output::beginNextReport();
    reports::printOverview();
    output::beginNextReport();
    reports::printDismiss();
    // With true the next report may go on below the last one, so the runs share the page of the
    // dismissals.
    output::beginNextReport(true);
    reports::printRuns();
  });
  // Performance and overview each on a page of their own; the runs after
  // the dismissals on theirs.
  ASSERT_EQ(printed.size(), 3u) << shown(printed);
  EXPECT_GE(lineOf(printed[0], "TEAM PERFORMANCE"), 0);
  EXPECT_TRUE(anyPageHasWords(printed, "PLAYED WON LOST DRAWN TIED ABANDN."));
  EXPECT_GE(lineOf(printed[1], "Net Run Rate:"), 0);
  EXPECT_GE(lineOf(printed[2], "DISMISSALS ANALYSIS"), 0);
  EXPECT_GE(lineOf(printed[2], "RUNS ANALYSIS"), 0);
  // 850 of 900 runs is 94.4%.
  EXPECT_TRUE(anyPageHasWords(printed, "Batters: 850 94.4%"));
  EXPECT_TRUE(anyPageHasWords(printed, "TOTAL WKTS: 30 100.0%"));
}

TEST_F(TeamReportTest, OnThePdfPrinterTheComparisonsKeepEveryRow) {
  ReportData::table("TEAMRECS").zap();
  for (int year = 2015; year <= 2023; ++year) {
    // Only the runs are filled in, so the labels looked for below must be printed even where a
    // season has no figures for them.
    ReportData::addSeasonRow(std::to_string(year), {{"CTOTRUNS", num(1000)}});
  }
  ReportData::addSeasonRow("ALL SEASONS", {{"CTOTRUNS", num(9000)}});
  const std::vector<Lines> printed = printPdf([] { reports::printTeamSeason(); });
  EXPECT_TRUE(anyPageHas(printed, "SEASONAL COMPARISIONS")) << shown(printed);
  // The limit of seven seasons holds on the PDF printer too, so 2016 may not appear on any page.
  EXPECT_FALSE(anyPageHas(printed, "2016"));
  // The first and last season shown, the closing column, and labels from several sections of the
  // table. They are looked for on all pages, so the table may break anywhere.
  for (const char* text : {"2017", "2023", "AVERAGE / TOTAL",
                           "BATTING:", "SCORES FOR:", "WICKETS TAKEN:", "TEAM AVE AGE:"}) {
    EXPECT_TRUE(anyPageHas(printed, text)) << text;
  }
}

TEST_F(TeamReportTest, EveryJobHasItsPrinter) {
  for (const char* job :
       {"STAND", "RECORDS", "PERFORM", "OVERVIEW", "DISMISS", "RUNS", "RUNSCORES", "RESULTS",
        "AGEANALYSIS", "TURNOUT", "TEAM SEASON", "CATCH", "APPEAR", "WKEEPER", "ALL"}) {
    // The failing job is named in the message, and the loop goes on to the remaining ones.
    EXPECT_NE(output::findJobPrinter(job), nullptr) << job;
  }
  // Through PRINT: the questions and the run instead of the stand-in.
  AnalysisParams params;
  // The answer is queued before the job starts, since the printing entry asks its question while
  // it runs.
  screen.press('N');
  const std::string text = printJobText("TURNOUT", params);
  // Finding a printer does not yet show that PRINT reaches it, so the message for an unknown
  // operation must not have appeared, and the turnout's own title must be in the printed text.
  EXPECT_FALSE(watch.showed("CODING ERROR:  No operation named")) << watch.all();
  EXPECT_GE(lineOf(lines(text), "TEAM TURNOUT"), 0) << text;
}

}  // namespace
}  // namespace tlr::test
