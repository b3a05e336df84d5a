// The player register's lists: all players by an order with the players
// without matches left out, contact details with the e-mail placed, the
// duck-free runs with the top-50 stop, the ages on debut and when last
// played; and the report entry reaching each list from the register's
// order.
#include "reports/register_lists.h"

#include <gtest/gtest.h>

#include "tests/reports/list_report_fixture.h"

namespace tlr::test {
namespace {

using term::key::Enter;

// The tests share one sequence: add players to the register, browse CUMULATE in a numbered order,
// then print the list that belongs to that order and read its cells by row, first column and
// width.
class RegisterListsTest : public ListReportTest {};

TEST_F(RegisterListsTest, AgeOnDebutInYearsAndDaysBesideTheDebutDate) {
  ListReportData::addPlayerWith("John", "Smith",
                                {{"DOB", day(2000, 6, 1)},
                                 {"DEBUT", day(2016, 5, 15)},
                                 {"PLAYED", num(3)},
                                 {"DEBUTAGE", num(5827)}});
  // He has no date of birth and a DEBUTAGE of 99999, which places him after Smith's 5827 in a list
  // that runs from the youngest up.
  ListReportData::addPlayerWith(
      "Christophe", "Montgomery-Fairweath",
      {{"DEBUT", day(2019, 7, 6)}, {"PLAYED", num(1)}, {"DEBUTAGE", num(99999)}});
  ListReportData::browse("CUMULATE", 12);
  const std::string text = printText([] { reports::printPlayH(); });
  expectGolden(text, "reports", "age_on_debut.txt");

  const Lines printed = lines(text);
  EXPECT_GE(lineOf(printed, "AGE ON DEBUT"), 0) << text;
  EXPECT_GE(lineOf(printed, "Ordered by: Age (youngest first)  -  Qualification: All (2) Players"),
            0);
  EXPECT_GE(lineOf(printed, " PLAYER'S NAME          AGE ON DEBUT        DEBUT DATE"), 0);
  const int smith = lineOf(printed, " John Smith");
  // From 1 June 2000 to 1 June 2015 is 15 years, or 5478 days, and 349 more lead to 15 May 2016.
  // Together they make the 5827 days stored in DEBUTAGE.
  EXPECT_EQ(cells(printed, smith, 24, 15), "15 yrs 349 days");
  EXPECT_EQ(cells(printed, smith, 44, 21), "Sunday, 15th May 2016");
  // No date of birth; the name is cut to 22 before the age.
  const int longName = smith + 1;
  // The 41 columns are a leading blank, 22 characters of name, a blank and the 17 characters of
  // the remark, so a name cut one character later would push the remark out of place.
  EXPECT_EQ(cells(printed, longName, 0, 41), " Christophe Montgomery- <no DoB recorded>");
}

TEST_F(RegisterListsTest, AgeWhenLastPlayed) {
  ListReportData::addPlayerWith("John", "Smith",
                                {{"DOB", day(1980, 1, 10)},
                                 {"LASTPLAYED", day(2024, 1, 10)},
                                 {"PLAYED", num(30)},
                                 {"LASTPLDAGE", num(16071)}});
  ListReportData::browse("CUMULATE", 13);
  const Lines printed = lines(printText([] { reports::printPlayI(); }));
  EXPECT_GE(lineOf(printed, "AGE WHEN LAST PLAYED"), 0);
  EXPECT_GE(lineOf(printed, "Ordered by: Age (oldest first)  -  Qualification: All (1) Players"),
            0);
  const int smith = lineOf(printed, " John Smith");
  // He last played on his 44th birthday, so no days are left over: 44 * 365 plus 11 leap days is
  // the 16071 in LASTPLDAGE. The width of 10 ends inside the word after the day count, so the rest
  // of that word is not checked here.
  EXPECT_EQ(cells(printed, smith, 24, 10), "44 yrs 0 d");
  EXPECT_EQ(cells(printed, smith, 47, 28), "Wednesday, 10th January 2024");
}

TEST_F(RegisterListsTest, DuckFreeFirstPageOnlyStopsAtFifty) {
  // The best runs fall from 99 for Number101 to 45 for Number155, without ties. The fiftieth
  // player is therefore Number150, and Number151 is the first one past the stop.
  for (int i = 1; i <= 55; ++i) {
    ListReportData::addPlayerWith("Bat", "Number" + std::to_string(100 + i),
                                  {{"INNINGS", num(10)},
                                   {"PLAYED", num(10)},
                                   {"BESTDUCKRU", num(100 - i)},
                                   {"BESTDUCKPE", text("01-May-2020 to 02-Jun-2021")},
                                   {"NODUCKINNS", num(i == 1 ? 0 : 3)},
                                   {"NODUCKPE", text("03-Jul-2023 to 04-Aug-2023")}});
  }
  // Both values must stop the list after fifty players under the same heading; the golden file is
  // compared for the value 1.
  for (const int pages : {0, 1}) {
    ListReportData::browse("CUMULATE", 9);
    const std::string text = printText([pages] { reports::printPlayG(9, pages); });
    if (pages == 1) expectGolden(text, "reports", "duck_free_top50.txt");
    const Lines printed = lines(text);
    EXPECT_GE(
        lineOf(printed, "Ordered by: Longest Duck-Free Innings  -  Qualification: Top 50 Only"), 0)
        << text;
    EXPECT_GE(lineOf(printed, " Bat Number150"), 0);
    EXPECT_EQ(lineOf(printed, " Bat Number151"), -1);
    const int first = lineOf(printed, " Bat Number101");
    // Number101 has a current run of 0, so the remark about a duck replaces the period, although
    // NODUCKPE is filled in for him. The next player, with a run of 3, shows the period.
    EXPECT_EQ(cells(printed, first, 26, 28), "   0   < duck last innings >");
    EXPECT_EQ(cells(printed, first + 1, 26, 33), "   3   03-Jul-2023 to 04-Aug-2023");
  }
  ListReportData::browse("CUMULATE", 10);
  // With the value 2 the stop does not apply and all 55 players are listed. The text is cut at
  // line ends only, so the search for Number155 covers the later pages too.
  const Lines all = lines(printText([] { reports::printPlayG(10, 2); }));
  EXPECT_GE(
      lineOf(all, "Ordered by: Current Duck-Free Innings  -  Qualification: All (55) Batters"), 0);
  EXPECT_GE(lineOf(all, " Bat Number155"), 0);
}

TEST_F(RegisterListsTest, AllPlayersLeaveOutThoseWithoutMatchesButCountThem) {
  ListReportData::addPlayerWith("Alan", "Adams",
                                {{"PLAYED", num(12)},
                                 {"DEBUT", day(2020, 5, 2)},
                                 {"LASTPLAYED", day(2024, 8, 31)},
                                 {"DOB", day(1990, 3, 4)}});
  ListReportData::addPlayerWith("Bob", "Never", {});
  ListReportData::addPlayerWith(
      "Carl", "Young",
      {{"PLAYED", num(1)}, {"DEBUT", day(2024, 8, 31)}, {"LASTPLAYED", day(2024, 8, 31)}});
  ListReportData::browse("CUMULATE", 4);
  const std::string text = printText([] { reports::printPlayC(4); });
  expectGolden(text, "reports", "all_players_played.txt");
  const Lines printed = lines(text);
  EXPECT_GE(lineOf(printed, "ALL PLAYERS"), 0);
  // The 3 in the heading includes Bob Never, who has no matches and gets no line of his own, so
  // the number can be higher than the count of players listed.
  EXPECT_GE(lineOf(printed, "Ordered by: Matches Played  -  Qualification: All (3) Players"), 0);
  EXPECT_EQ(lineOf(printed, "Never"), -1);
  const int adams = lineOf(printed, " Alan Adams");
  EXPECT_EQ(cells(printed, adams, 25, 5), "   12");
  EXPECT_EQ(cells(printed, adams, 33, 22), "Saturday, 2nd May 2020");
  EXPECT_EQ(cells(printed, adams, 63, 26), "Saturday, 31st August 2024");

  // The same function serves both orders, and the order passed to it changes the heading and the
  // columns: with 11 the date of birth stands at column 35, where order 4 shows the debut from
  // column 33.
  ListReportData::browse("CUMULATE", 11);
  const Lines born = lines(printText([] { reports::printPlayC(11); }));
  EXPECT_GE(lineOf(born, "Ordered by: Date of Birth (oldest first)"), 0);
  // A missing date of birth is printed as words, and the player still keeps his line in the list.
  EXPECT_EQ(cells(born, lineOf(born, " Carl Young"), 35, 14), "<not recorded>");
  EXPECT_EQ(cells(born, lineOf(born, " Alan Adams"), 35, 22), "Sunday, 4th March 1990");
}

TEST_F(RegisterListsTest, ContactDetailsPutTheEmailBesideTheLastAddressLine) {
  ListReportData::addPlayerWith("Alan", "Adams",
                                {{"ADDRESS1", text("1 High St")},
                                 {"TOWN", text("Anytown")},
                                 {"POSTCODE", text("AB1 2CD")},
                                 {"HOMETEL", text("01234 111111")},
                                 {"MOBILETEL", text("07700 900000")},
                                 {"EMAIL", text("alan@example.com")},
                                 {"TELLIST", yes()}});
  ListReportData::addPlayerWith("Bob", "Brown",
                                {{"ADDRESS1", text("2 Low Rd")},
                                 {"WORKTEL", text("01234 222222")},
                                 {"EMAIL", text("bob@example.com")}});
  ListReportData::browse("CUMULATE", 2);
  const std::string text = printText([] { reports::printPlayD(2); });
  expectGolden(text, "reports", "contact_details.txt");
  const Lines printed = lines(text);
  EXPECT_GE(lineOf(printed, "PLAYER'S DETAILS"), 0);
  EXPECT_GE(lineOf(printed, "Contact Details  -  All Players"), 0);
  const int adams = lineOf(printed, " Alan Adams");
  EXPECT_EQ(cells(printed, adams, 21, 9), "1 High St");
  EXPECT_EQ(cells(printed, adams, 51, 12), "01234 111111");
  EXPECT_EQ(cells(printed, adams + 1, 21, 7), "Anytown");
  EXPECT_EQ(cells(printed, adams + 2, 21, 7), "AB1 2CD");
  // The address takes three lines, and the e-mail shares the last of them, in the column where the
  // home telephone stands on the first.
  EXPECT_EQ(cells(printed, adams + 2, 51, 16), "alan@example.com");
  // Only the first address line: the e-mail goes under it.
  const int brown = lineOf(printed, " Bob Brown");
  // Three address lines and one more line separate the two players, which makes 4 rows from name
  // to name.
  EXPECT_EQ(brown, adams + 4);
  // Bob has no home number, and his work number still stands in its own column, 76, without moving
  // left.
  EXPECT_EQ(cells(printed, brown, 76, 12), "01234 222222");
  EXPECT_EQ(cells(printed, brown + 1, 21, 15), "bob@example.com");

  ListReportData::browse("CUMULATE", 8);
  const Lines phones = lines(printText([] { reports::printPlayD(8); }));
  EXPECT_GE(lineOf(phones, "Telephone List"), 0);
  const int only = lineOf(phones, " Alan Adams");
  EXPECT_EQ(cells(phones, only, 28, 12), "01234 111111");
  EXPECT_EQ(cells(phones, only, 72, 12), "07700 900000");
  // Bob has a work number but no TELLIST mark, and it is the mark that decides who appears in the
  // telephone list.
  EXPECT_EQ(lineOf(phones, "Bob Brown"), -1);
}

TEST_F(RegisterListsTest, OnThePdfPrinterTheListsKeepTheirColumns) {
  ListReportData::addPlayerWith("Alan", "Adams",
                                {{"ADDRESS1", text("1 High St")},
                                 {"HOMETEL", text("01234 111111")},
                                 {"DOB", day(2000, 6, 1)},
                                 {"DEBUT", day(2016, 5, 15)},
                                 {"PLAYED", num(3)},
                                 {"INNINGS", num(3)},
                                 {"NODUCKPE", text("03-Jul-2023 to 04-Aug-2023")},
                                 {"NODUCKINNS", num(3)}});
  ListReportData::browse("CUMULATE", 2);
  const std::vector<Lines> contact = printPdf([] { reports::printPlayD(2); });
  // The comparison treats each run of blanks as one, so it checks the order of the headings on one
  // line, not their exact positions.
  EXPECT_TRUE(anyPageHasWords(contact, "PLAYER'S NAME ADDRESS HOME TEL WORK TEL MOBILE TEL"))
      << shown(contact);
  EXPECT_TRUE(anyPageHasWords(contact, "Alan Adams 1 High St 01234 111111")) << shown(contact);
  ListReportData::browse("CUMULATE", 9);
  const std::vector<Lines> ducks = printPdf([] { reports::printPlayG(9, 1); });
  EXPECT_TRUE(anyPageHasWords(ducks, "Alan Adams 3 03-Jul-2023 to 04-Aug-2023")) << shown(ducks);
  ListReportData::browse("CUMULATE", 12);
  const std::vector<Lines> ages = printPdf([] { reports::printPlayH(); });
  // No DEBUTAGE is given to this player, yet his age reads the same as in the text test, in
  // agreement with the DOB and DEBUT set above.
  EXPECT_TRUE(anyPageHasWords(ages, "Alan Adams 15 yrs 349 days Sunday, 15th May 2016"))
      << shown(ages);
}

TEST_F(RegisterListsTest, TheReportEntryReachesEachListFromTheRegistersOrder) {
  ListReportData::addPlayerWith("John", "Smith",
                                {{"DOB", day(2000, 6, 1)},
                                 {"DEBUT", day(2016, 5, 15)},
                                 {"LASTPLAYED", day(2016, 5, 15)},
                                 {"PLAYED", num(1)},
                                 {"INNINGS", num(1)},
                                 {"POSTLIST", yes()},
                                 {"TELLIST", yes()},
                                 {"TOWN", text("Anytown")}});
  struct Case {
    int order;
    // The keys answer the questions the entry asks before the printer choice. Orders with an empty
    // list lead straight to their report.
    std::vector<int> keys;
    const char* printed;
  } cases[] = {
      {12, {}, "AGE ON DEBUT"},
      {13, {}, "AGE WHEN LAST PLAYED"},
      {9, {'F'}, "Qualification: Top 50 Only"},
      {10, {term::key::Right, Enter}, "Qualification: All (1) Batters"},
      {5, {'A'}, "ALL PLAYERS"},
      {8, {}, "Telephone List"},
      {7, {'N'}, "Contact Details  -  Post List"},
      {7, {'Y', Enter, Enter}, "Anytown"},  // a label, one across on A4 sheets
  };
  // One default AnalysisParams serves all the cases, so what selects the list is the browsed order
  // and the keys, not the parameters.
  AnalysisParams params;
  for (const Case& c : cases) {
    ListReportData::browse("CUMULATE", c.order);
    // The keys have to be queued before printJobText, which adds those for the printer choice and
    // the file name behind them. In the other order they would answer the wrong questions.
    for (const int key : c.keys) screen.press(key);
    const std::string text = printJobText("PLAYERS", params);
    // Order 7 occurs twice, so the order number alone does not tell which case failed; the printed
    // text that follows it does.
    EXPECT_NE(text.find(c.printed), std::string::npos) << c.order << "\n" << text;
  }
}

}  // namespace
}  // namespace tlr::test
