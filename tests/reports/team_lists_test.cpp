// The team-type and opponent lists: their lines, shares and totals, an
// opponent without matches, the opponents' sub-title under the browse's
// two-year filter, the address list, and the report entry's question of
// what to print.
#include "reports/team_lists.h"

#include <gtest/gtest.h>

#include "tests/reports/list_report_fixture.h"

namespace tlr::test {
namespace {

using term::key::Enter;
using term::key::Esc;
using term::key::Right;

// The filter keeps an opponent whose last match is later than 730 days before the newest stored
// one. With NEWESTFIX at 1 June 2024 the limit is 2 June 2022, so a last match on 1 June 2024
// passes and one in 2015 does not.
constexpr std::string_view kTwoYearFilter = "lastplay > control->newestfix - 730";

// The helpers just fill the tables. A test that prints a list must also choose the table and its
// order with browse(), and the filter where it wants one, before it calls the printer.
class TeamListsTest : public ListReportTest {
 protected:
  // Two team types with matches and one without.
  static void teamTypes() {
    // The results add up to the places: 6 + 2 + 1 + 0 + 1 = 10 matches, and 5 home + 5 away = 10.
    // Keep the two sums equal when changing a count, since the expected shares are worked out of
    // 10. TIED is a stored zero, which must print as blank.
    ListReportData::addTeamTypeWith({.name = "Saturday League", .duration = 45},
                                    {{"WON", num(6)},
                                     {"LOST", num(2)},
                                     {"DRAWN", num(1)},
                                     {"TIED", num(0)},
                                     {"ABANDONED", num(1)},
                                     {"HOME", num(5)},
                                     {"AWAY", num(5)}});
    // Again 1 won + 1 lost agrees with 2 at home. Period 'D' with a duration of 2 has to print as
    // "2 Days", and draw = false as "No".
    ListReportData::addTeamTypeWith(
        {.name = "Two Day", .period = 'D', .duration = 2, .ballsOver = 8, .draw = false},
        {{"WON", num(1)}, {"LOST", num(1)}, {"HOME", num(2)}});
    // No counts are stored here, so this row shows what the list prints when there is no number of
    // matches to divide by.
    ListReportData::addTeamType({.name = "Hundred", .period = 'B', .duration = 100});
  }

  // Two opponents with matches (one of them played lately) and one
  // without; the newest stored match in the control record.
  static void opponents() {
    // 3 won + 1 lost = 4 matches, as do 2 home + 2 away. LASTPLAY is the same day as NEWESTFIX
    // below, which keeps this opponent inside the two-year filter.
    ListReportData::addOpponentWith("Rivals CC", {{"WON", num(3)},
                                                  {"LOST", num(1)},
                                                  {"HOME", num(2)},
                                                  {"AWAY", num(2)},
                                                  {"FIRSTPLAY", day(2019, 5, 4)},
                                                  {"LASTPLAY", day(2024, 6, 1)},
                                                  {"CONTACT", text("Ann Jones")},
                                                  {"ADDRESS1", text("1 Mill Lane")},
                                                  {"TOWN", text("Rivaltown")},
                                                  {"POSTCODE", text("RV1 1AA")},
                                                  {"HOMETEL", text("01234 567890")},
                                                  {"LABELPRINT", yes()}});
    // One match lost away in 2015, far outside the two years. It raises the played total to 5 but
    // adds nothing to the wins, so the total share of wins differs from that of Rivals CC.
    ListReportData::addOpponentWith("Old Boys", {{"LOST", num(1)},
                                                 {"AWAY", num(1)},
                                                 {"FIRSTPLAY", day(2015, 7, 1)},
                                                 {"LASTPLAY", day(2015, 7, 1)},
                                                 {"CONTACT", text("Bob Old")},
                                                 {"LABELPRINT", yes()}});
    ListReportData::addOpponent("Never Met");
    // The two-year filter reads this date from the control record, so the result does not depend
    // on the day the test is run.
    EntryData::setControl("NEWESTFIX", day(2024, 6, 1));
  }
};

TEST_F(TeamListsTest, TeamTypesLineByLineWithSharesAndTotals) {
  teamTypes();
  ListReportData::browse("TEAMTYPE", 2);
  const std::string text = printText([] { reports::printTeamTypes(); });
  expectGolden(text, "reports", "team_types.txt");

  const Lines printed = lines(text);
  // lineOf answers -1 for a text that no line holds, so a result of 0 or more means that it was
  // printed.
  EXPECT_GE(lineOf(printed, "TEAM-TYPES"), 0) << text;
  EXPECT_GE(lineOf(printed,
                   " TEAM NAME                   PLAYED    WON      LOST      DRAWN     TIED "
                   "    ABAND.    HOME      AWAY   PER OVER  DRAW   DURATION "),
            0)
      << text;
  // 6 won of 10 played is 60%; a count of 0 and its share are blank.
  const int league = lineOf(printed, " Saturday League");
  // An assertion that stops the test, because the checks below use the line number as an index.
  ASSERT_GE(league, 0);
  // The last two arguments of cells are the first column and the width: 14 characters from column
  // 32, holding the played count, the wins and their share.
  EXPECT_EQ(cells(printed, league, 32, 14), " 10    6  60% ");
  // These columns belong to TIED, where the stored count is 0: neither "0" nor "0%" may appear.
  EXPECT_EQ(cells(printed, league, 66, 8), "        ") << printed[league];
  EXPECT_NE(printed[league].find("45 Overs"), std::string::npos) << printed[league];
  const int twoDay = lineOf(printed, " Two Day");
  EXPECT_NE(printed[twoDay].find(" No    2 Days"), std::string::npos) << printed[twoDay];
  // No matches: blank played and shares.
  const int hundred = lineOf(printed, " Hundred");
  EXPECT_EQ(cells(printed, hundred, 31, 73), std::string(73, ' ')) << printed[hundred];
  // Totals of every team type, shares of the total played.
  const int totals = lineOf(printed, "TOTALS:");
  // The totals have to stand below the last team type, not merely somewhere in the report.
  ASSERT_GT(totals, hundred);
  // Played is 10 + 2 + 0 = 12 and won 6 + 1 = 7. The share is taken from these sums, 7 / 12 =
  // 58.3%, printed as 58%; averaging the rows' own 60% and 50% would give 55%.
  EXPECT_EQ(cells(printed, totals, 18, 28), "TOTALS:        12    7  58% ");
}

TEST_F(TeamListsTest, OpponentResultsLeaveAnOpponentWithoutMatchesBlank) {
  opponents();
  ListReportData::browse("OPPONENT", 1);
  const std::string text =
      printText([] { reports::printOpponents(reports::OpponentsChoice::Results); });
  expectGolden(text, "reports", "opponent_results.txt");

  const Lines printed = lines(text);
  EXPECT_GE(lineOf(printed, "All Opponents"), 0) << text;
  // Without a filter on the browse the restricting sub-title must be absent.
  EXPECT_EQ(lineOf(printed, "Only includes"), -1);
  const int never = lineOf(printed, " Never Met");
  // The search runs from column 31 to the end of the line, so a stray zero, percent sign or date
  // separator in any later column fails the check.
  ASSERT_GE(never, 0) << text;
  // Played, both dates (11 blanks each) and every count and share blank.
  EXPECT_EQ(printed[never].find_first_not_of(' ', 31), std::string::npos) << printed[never];
  const int rivals = lineOf(printed, " Rivals CC");
  EXPECT_EQ(cells(printed, rivals, 31, 31), "  4 04-May-2019  01-Jun-2024   ") << printed[rivals];
  // 3 won of 4 played is 75%.
  EXPECT_EQ(cells(printed, rivals, 62, 8), "3  75%  ");
  const int totals = lineOf(printed, "TOTALS:");
  // 4 matches of Rivals CC and 1 of Old Boys; the opponent without matches adds nothing.
  EXPECT_EQ(cells(printed, totals, 18, 16), "TOTALS:        5");
  // 3 won of the 5 played by both opponents is 60%.
  EXPECT_EQ(cells(printed, totals, 60, 8), "  3  60%");
}

TEST_F(TeamListsTest, UnderTheTwoYearFilterTheSubTitleSaysSo) {
  opponents();
  // The same table and order as in the unfiltered test, so the filter alone accounts for the other
  // sub-title and the missing opponent.
  ListReportData::browse("OPPONENT", 1, kTwoYearFilter);
  const std::string text =
      printText([] { reports::printOpponents(reports::OpponentsChoice::Results); });
  const Lines printed = lines(text);
  EXPECT_GE(lineOf(printed,
                   "Only includes Opponents played within 2 years of the last recorded "
                   "match"),
            0)
      << text;
  // The two sub-titles exclude each other.
  EXPECT_EQ(lineOf(printed, "All Opponents"), -1);
  EXPECT_GE(lineOf(printed, " Rivals CC"), 0);
  // Last met on 1 July 2015, before the limit of 2 June 2022, so the row itself is left out and
  // not just the sub-title changed.
  EXPECT_EQ(lineOf(printed, " Old Boys"), -1);
}

TEST_F(TeamListsTest, AddressListGivesEachOpponentItsAddressLines) {
  opponents();
  ListReportData::browse("OPPONENT", 1);
  const std::string text =
      printText([] { reports::printOpponents(reports::OpponentsChoice::AddressList); });
  expectGolden(text, "reports", "opponent_addresses.txt");

  const Lines printed = lines(text);
  const int rivals = lineOf(printed, " Rivals CC");
  // Greater than 0, not 0 or more, because the next check reads the line above this one.
  ASSERT_GT(rivals, 0) << text;
  EXPECT_EQ(printed[rivals - 1], "");
  EXPECT_EQ(cells(printed, rivals, 32, 9), "Ann Jones");
  EXPECT_EQ(cells(printed, rivals, 58, 11), "1 Mill Lane");
  EXPECT_EQ(cells(printed, rivals, 89, 12), "01234 567890");
  // Town and postcode follow on the next two rows, in the same column 58 as the first address
  // line.
  EXPECT_EQ(cells(printed, rivals + 1, 58, 9), "Rivaltown");
  EXPECT_EQ(cells(printed, rivals + 2, 58, 7), "RV1 1AA");
  // The address list has no counts to add up, so it ends without a totals line.
  EXPECT_EQ(lineOf(printed, "TOTALS:"), -1);
}

TEST_F(TeamListsTest, EscAtWhatToPrintEndsTheRequestQuietly) {
  opponents();
  ListReportData::browse("OPPONENT", 1);
  AnalysisParams params;
  // The keys are queued before the run, which takes them as the operator's answers.
  screen.press({kPeek, Esc});
  ASSERT_TRUE(screen.run([&] { output::print("OPPONENTS", &params); })) << screen.dump();
  EXPECT_TRUE(watch.showed("What do you wish to print?")) << watch.all();
  EXPECT_FALSE(watch.showed("Print aborted by operator.")) << watch.all();
  // Leaving at this question must come before the report file is created, so not even an empty one
  // may remain.
  EXPECT_FALSE(std::filesystem::exists(data.folder() / kReportFile));
}

TEST_F(TeamListsTest, TheReportEntryPrintsTheChosenOpponentList) {
  opponents();
  ListReportData::browse("OPPONENT", 1);
  AnalysisParams params;
  // One step right of the choice first offered, then confirmed.
  screen.press({kPeek, Right, Enter});  // "Address List"
  const std::string text = printJobText("OPPONENTS", params);
  // The "CONTACT NAME" heading tells the address list from the results list, so it proves that the
  // answer reached the printer.
  EXPECT_GE(lineOf(lines(text), "CONTACT NAME"), 0) << text;
  EXPECT_FALSE(watch.showed("Do you wish to print the criteria details?"));
}

TEST_F(TeamListsTest, OnThePdfPrinterTheListsKeepTheirHeadingsAndTotals) {
  teamTypes();
  opponents();
  // Both sets of records are loaded at the start, and the browse is switched to the table of the
  // list printed next.
  ListReportData::browse("TEAMTYPE", 2);
  const std::vector<Lines> types = printPdf([] { reports::printTeamTypes(); });
  // The PDF checks compare words in their order, without the column positions that the text file
  // tests fix.
  EXPECT_TRUE(anyPageHasWords(types, "TEAM NAME PLAYED WON LOST DRAWN TIED ABAND. HOME AWAY"))
      << shown(types);
  EXPECT_TRUE(anyPageHasWords(types, "TOTALS: 12 7 58%")) << shown(types);
  ListReportData::browse("OPPONENT", 1);
  const std::vector<Lines> results =
      printPdf([] { reports::printOpponents(reports::OpponentsChoice::Results); });
  EXPECT_TRUE(anyPageHasWords(results, "OPPONENT'S NAME PLD PLAYED PLAYED WON LOST"))
      << shown(results);
  EXPECT_TRUE(anyPageHasWords(results, "Rivals CC 4 04-May-2019 01-Jun-2024 3 75%"))
      << shown(results);
  const std::vector<Lines> addresses =
      printPdf([] { reports::printOpponents(reports::OpponentsChoice::AddressList); });
  EXPECT_TRUE(anyPageHasWords(addresses, "Rivals CC Ann Jones 1 Mill Lane 01234 567890"))
      << shown(addresses);
}

// A job name missing from the table of printers would otherwise show up only when somebody asks
// for that report. The checks do not stop at a failure, so one run names all the missing jobs.
TEST_F(TeamListsTest, EveryPrintJobHasItsPrinter) {
  for (const char* job : {"ALL",
                          "BAT",
                          "BOWL",
                          "MVP",
                          "MVP-SINGLE",
                          "MVP-PC-SINGLE",
                          "CATCH",
                          "APPEAR",
                          "WKEEPER",
                          "CAPTAIN",
                          "TOSS",
                          "PERFORM",
                          "OVERVIEW",
                          "DISMISS",
                          "RUNS",
                          "TURNOUT",
                          "RESULTS",
                          "AGEANALYSIS",
                          "RUNSCORES",
                          "STAND",
                          "RECORDS",
                          "INDIV",
                          "INDIV SEASON",
                          "TEAM SEASON",
                          "FORM",
                          "INDIV LIST",
                          "CARD",
                          "PLAYERS",
                          "PLAYERSA",
                          "PLAYERSB",
                          "PLAYERSC",
                          "PLAYERSD",
                          "PLAYERS FIELD",
                          "PLAYERSDuckRun",
                          "PLAYERSDebutAge",
                          "PLAYERSLastPldAge",
                          "OPPONENTS",
                          "TEAMTYPE",
                          "MEMBERSHIP",
                          "PLAYRET",
                          "PLAYSEL"}) {
    EXPECT_NE(output::findJobPrinter(job), nullptr) << job;
  }
  // These jobs need an entry in the table of questions as well as one in the table of printers.
  for (const char* job : {"OPPONENTS", "PLAYRET", "PLAYERS"}) {
    EXPECT_NE(output::findJobQuestions(job), nullptr) << job;
  }
}

}  // namespace
}  // namespace tlr::test
