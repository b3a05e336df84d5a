// The retention and selection reports: two lines per category with the
// changes and shares, the names under their categories (cut on a printer
// at 25 lines), the explanation notes; the column key, the team-type
// columns, the junior lines and age groups of the selection.
#include "reports/squad_data_reports.h"

#include <gtest/gtest.h>

#include "tests/reports/list_report_fixture.h"

namespace tlr::test {
namespace {

// Numbers the names from 1, so a test can tell by the number where a column was cut: 26 names with
// the prefix "Many" run from "Many1 (1)" to "Many26 (1)". A count of 0 gives an empty list.
std::vector<std::string> namesCounted(int count, std::string_view prefix) {
  std::vector<std::string> names;
  for (int i = 1; i <= count; ++i)
    names.push_back(std::string(prefix) + std::to_string(i) + " (1)");
  return names;
}

// Sets up five seasons with counts small enough to check by hand. Tests replace single categories
// before printing; a figure changed here also moves the shares that other rows and the golden
// texts derive from it.
class RetentionReportTest : public ListReportTest {
 protected:
  RetentionReportTest() {
    ListReportData::makeRetentionRows();
    // Slots 7 to 11 label the five season columns, as text: 2013 + 7 gives "2020", 2013 + 11 gives
    // "2024".
    for (int slot = 7; slot <= 11; ++slot) {
      params.selection.slot(slot) = xbase::Value::text(std::to_string(2013 + slot));
    }
    params.selection.teamTypes = {"Saturday League"};
    // The explanation notes print this age as "Under 16s", so the two must agree.
    EntryData::setControl("JUNIORAGE", xbase::Value::number(16, 2));
    // Selections, players, a category without players in 2022, the lost.
    ListReportData::setCategory(1, {100, 120, 90, 90, 100});
    // Categories 1 and 2 together are the base of the selection shares: 100 of 100 + 20 is 83%,
    // 120 of 150 is 80%, and 2024, without junior selections, gives 100%.
    ListReportData::setCategory(2, {20, 30, 10, 10, 0});
    // Categories 3 and 4 add up to the players of a season: 15 + 5 makes the 20 of 2020, the base
    // for the share lost in 2021.
    ListReportData::setCategory(3, {15, 16, 12, 12, 14});
    ListReportData::setCategory(4, {5, 4, 3, 3, 0});
    // The third argument holds one list of names per season, in the order of the counts. The zero
    // in the second season is what the check on blank cells rests on.
    ListReportData::setCategory(5, {2, 0, 1, 1, 2}, {{}, {}, {"Al Back (3)"}, {}, {}});
    ListReportData::setCategory(9, {1, 3, 4, 0, 2}, {{"Lo One (2)"}, {}, {}, {}, {}});
  }

  AnalysisParams params;
};

TEST_F(RetentionReportTest, WithoutNamesEachCategoryHasItsCountsAndItsShares) {
  const std::string text = printText([this] { reports::printRetention(params, false); });
  // The printed date changes from day to day, so it is taken out before the comparison; the last
  // check of this test looks for it in the full text.
  expectGolden(withoutPrintedDate(text), "reports", "retention.txt");

  const Lines printed = lines(text);
  EXPECT_GE(lineOf(printed, "PLAYER RETENTION DATA"), 0) << text;
  EXPECT_GE(lineOf(printed, "                            Team-Type: Saturday League"), 0);
  const int heading = lineOf(printed, " DATA            ");
  EXPECT_EQ(printed[static_cast<std::size_t>(heading)],
            " DATA               2020   2021  Var   2022  Var   2023  Var   2024  Var");
  // Two rows per category, one empty row between categories.
  const int senior = lineOf(printed, "SENIOR SELECTIONS");
  // The checks below index rows from this one, so a wrong position has to end the test here.
  ASSERT_EQ(senior, heading + 2);
  // Changes are against the season before: 100 to 120 is 20%, 120 to 90 is -25%, 90 to 90 stays
  // blank, and 90 to 100 is 11%.
  EXPECT_EQ(printed[static_cast<std::size_t>(senior)],
            "SENIOR SELECTIONS   100    120  20%    90   -25%   90          100  11% ");
  EXPECT_EQ(printed[static_cast<std::size_t>(senior + 1)],
            "  <percentage>      83%    80%         90%         90%         100%");
  EXPECT_EQ(lineOf(printed, "JUNIOR SELECTIONS"), senior + 3);
  // A zero count: blanks, and no change.
  const int returning = lineOf(printed, "RETURNING PLAYERS");
  // Starting at cell 20: the 2 of 2020, blanks for 2021 and for both changes that touch it (2 to 0
  // and 0 to 1), then the 1 of 2022 at cell 39.
  EXPECT_EQ(cells(printed, returning, 20, 23), "2                  1   ")
      << printed[static_cast<std::size_t>(returning)];
  EXPECT_EQ(cells(printed, returning + 1, 27, 4), "    ");
  // The lost: no share of the first season; 3 of 2021 are 15% of 2020's 20
  // players.
  const int lost = lineOf(printed, "LOST SENIORS");
  // The share of the lost is taken of the previous season's players, and the first column has no
  // season before it.
  EXPECT_EQ(cells(printed, lost + 1, 0, 27), "  <percentage>             ");
  EXPECT_EQ(cells(printed, lost + 1, 27, 4), "15% ");
  // The name is in the table, but names are switched off; lineOf gives -1 for a text it does not
  // find.
  EXPECT_EQ(lineOf(printed, "Al Back"), -1);

  EXPECT_GE(lineOf(printed, "EXPLANATION NOTES:"), 0);
  EXPECT_GE(lineOf(printed,
                   "Junior Definition: Juniors are currently set as \"Under 16s\" and "
                   "younger in TLR."),
            0)
      << text;
  // This note explains the match counts in brackets after names, so it goes when no names are
  // printed.
  EXPECT_EQ(lineOf(printed, "(nn): "), -1);
  EXPECT_GE(lineOf(printed, "Printed: "), 0);
}

// Changes wider than their four cells: 200 selections down to 1 (-99.5%,
// shown -100%), 1 up to 15 (1400%) and 15 up to 900. Each shows whole and
// every season's count keeps its column.
TEST_F(RetentionReportTest, AChangeWiderThanItsCellsKeepsTheNextSeasonInItsColumn) {
  // Replaces the fixture's senior selections; the other categories stay as they were.
  ListReportData::setCategory(1, {200, 1, 15, 900, 900});
  const Lines printed = lines(printText([this] { reports::printRetention(params, false); }));
  const int senior = lineOf(printed, "SENIOR SELECTIONS");
  ASSERT_GT(senior, 0);
  const std::string& line = printed[static_cast<std::size_t>(senior)];
  // In xBase a number too wide for its field turns into asterisks, so a star here would mean a
  // change that was not given enough cells.
  EXPECT_EQ(line.find('*'), std::string::npos) << line;
  // The counts under their years, as in the heading " DATA  2020   2021 ...".
  EXPECT_EQ(cells(printed, senior, 20, 4), "200 ") << line;
  // A change starts five cells after its count: "-100%" takes cells 32 to 36, which leaves two
  // blanks before the next count at 39.
  EXPECT_EQ(cells(printed, senior, 27, 10), "1    -100%") << line;
  EXPECT_EQ(cells(printed, senior, 39, 10), "15   1400%") << line;
  // (900 - 15) / 15 is 59, hence 5900%.
  EXPECT_EQ(cells(printed, senior, 51, 10), "900  5900%") << line;
  EXPECT_EQ(cells(printed, senior, 63, 4), "900 ") << line;
}

TEST_F(RetentionReportTest, WithNamesTheNamedCategoriesListThemBySeason) {
  params.selection.teamTypes = {"Saturday League &", "Sunday Friendly"};
  const std::string text = printText([this] { reports::printRetention(params, true); });
  expectGolden(withoutPrintedDate(text), "reports", "retention_names.txt");

  const Lines printed = lines(text);
  const int types = lineOf(printed, "Team-Types: Saturday League &");
  EXPECT_EQ(cells(printed, types, 25, 29), "Team-Types: Saturday League &");
  // The second team type stands under the first: 25 plus the 12 cells of "Team-Types: " is 37.
  EXPECT_EQ(cells(printed, types + 1, 37, 15), "Sunday Friendly");
  const int returning = lineOf(printed, "RETURNING PLAYERS");
  // The third season's column: m + 15 + 2 x 23.
  EXPECT_EQ(cells(printed, returning + 2, 61, 11), "Al Back (3)") << text;
  // The lost seniors' first season's names.
  const int lost = lineOf(printed, "LOST SENIORS");
  // Names start two rows below the category, after its counts and shares. The first season's
  // column begins at cell 15.
  EXPECT_EQ(cells(printed, lost + 2, 15, 10), "Lo One (2)");
  EXPECT_GE(lineOf(printed,
                   "             (nn): The number in the brackets represents the number "
                   "of matches played."),
            0);
}

TEST_F(RetentionReportTest, APrinterCutsAColumnOfNamesAtItsTwentyFifthLine) {
  // In this first run the long list belongs to the first season, and the last check of the test
  // expects none of its names on the pages.
  ListReportData::setCategory(7, {26, 25, 0, 0, 0},
                              {namesCounted(26, "Many"), namesCounted(25, "Full"), {}, {}, {}});
  const std::vector<Lines> pages = printPdf([this] { reports::printRetention(params, true); });
  const std::string all = shown(pages);
  // New seniors print no first season's names: the 26 are of 2021.
  ListReportData::setCategory(7, {0, 26, 25, 0, 0},
                              {{}, namesCounted(26, "Many"), namesCounted(25, "Full"), {}, {}});
  const std::vector<Lines> second = printPdf([this] { reports::printRetention(params, true); });
  // With 26 names the 25th line carries this notice in place of a name, so "Many24 (1)" is the
  // last one shown.
  EXPECT_TRUE(anyPageHasWords(second, "# MORE THAN 25 NAMES")) << shown(second);
  EXPECT_TRUE(anyPageHasWords(second, "Many24 (1)")) << shown(second);
  EXPECT_FALSE(anyPageHasWords(second, "Many25 (1)"));
  // Exactly 25 names still fit: the last line holds the 25th name and no notice is needed.
  EXPECT_TRUE(anyPageHasWords(second, "Full25 (1)"));
  EXPECT_FALSE(anyPageHasWords(pages, "Many1 (1)")) << all;
}

// Fills the selection tables by hand: appearances per player and head counts per age group are
// separate entries, so a test has to keep the two consistent itself.
class SelectionReportTest : public ListReportTest {
 protected:
  SelectionReportTest() {
    ListReportData::makeSelectionTables();
    // Slot 8 is the season shown in the report's title.
    params.selection.slot(8) = xbase::Value::text("2024");
    EntryData::setControl("JUNIORAGE", xbase::Value::number(16, 2));
  }

  // Lists "Team 1 &", "Team 2 &", "Team 3" for a count of 3: all but the last end in " &", which
  // the column key must drop.
  void teamTypes(int count) {
    params.selection.teamTypes.clear();
    for (int i = 1; i <= count; ++i) {
      params.selection.teamTypes.push_back("Team " + std::to_string(i) + (i < count ? " &" : ""));
    }
  }

  AnalysisParams params;
};

TEST_F(SelectionReportTest, JuniorsGetTheirLinesAndAgeGroups) {
  teamTypes(3);
  // The figures are appearances per team type, in column order. Adams has 5 + 2 + 0 = 7, the total
  // in his row.
  ListReportData::addSelected("Alan", "Adams", "ADU", {5, 2, 0});
  ListReportData::addSelected("Christopher", "Montgomery-Fairweath", "U15", {1, 0, 3});
  ListReportData::addSelected("Bob", "Young", "U13", {0, 0, 2});
  // The second argument is the column, with 0 for the total. The total is entered on its own
  // because one player can appear in several columns: the single U15 player counts in "A" and in
  // "C", but once in column 0.
  ListReportData::addAgeCount("ADU", 0, 1);
  ListReportData::addAgeCount("ADU", 1, 1);
  ListReportData::addAgeCount("ADU", 2, 1);
  ListReportData::addAgeCount("U13", 0, 1);
  ListReportData::addAgeCount("U13", 3, 1);
  ListReportData::addAgeCount("U15", 0, 1);
  ListReportData::addAgeCount("U15", 1, 1);
  ListReportData::addAgeCount("U15", 3, 1);
  // The number picks the order the report names in its heading: 2 is most appearances, 3 player
  // name, 4 seniors before juniors.
  ListReportData::browse("AVE", 2);
  const std::string text = printText([this] { reports::printPlaySel(params); });
  expectGolden(text, "reports", "selection_juniors.txt");

  const Lines printed = lines(text);
  EXPECT_GE(lineOf(printed, "PLAYER APPEARANCES by TEAM-TYPE for 2024 SEASON"), 0) << text;
  EXPECT_GE(lineOf(printed, "COLUMN KEY TO TEAM-TYPES:"), 0);
  EXPECT_GE(lineOf(printed, "Column \"A\" = Team 1"), 0);
  EXPECT_GE(lineOf(printed, "Column \"C\" = Team 3"), 0);
  EXPECT_EQ(lineOf(printed, "Team 1 &"), -1);
  EXPECT_GE(lineOf(printed, "(In most appearances made order)"), 0);
  // Indented 6 with fewer than 5 team types; each letter over the last
  // cell of its column.
  const int heading = lineOf(printed, "PLAYER'S NAME");
  EXPECT_EQ(printed[static_cast<std::size_t>(heading)],
            "      PLAYER'S NAME              TOTAL    \"A\"    \"B\"    \"C\"");
  const int adams = lineOf(printed, "Alan Adams");
  // Adams has no appearance in "C", and his row shows blanks there, not 0.
  EXPECT_EQ(printed[static_cast<std::size_t>(adams)],
            "      Alan Adams                    7      5      2       ");
  // A long name is cut to 22 before its age group.
  const int junior = lineOf(printed, "Christophe");
  // Ten characters of the first name, a blank and eleven of the surname make the 22; the age group
  // and the total 1 + 0 + 3 = 4 follow.
  EXPECT_EQ(cells(printed, junior, 6, 31), "Christophe Montgomery- U15    4");

  // All three players: 7 + 4 + 2 = 13, then 5 + 1, 2 and 3 + 2 by column.
  EXPECT_GE(lineOf(printed, "           TOTAL APPEARANCES:      13      6      2      5"), 0)
      << text;
  EXPECT_GE(lineOf(printed, "          JUNIOR APPEARANCES:       6      1      0      5"), 0);
  EXPECT_GE(lineOf(printed, "\"Junior\" players are defined here as Under 16s (or younger)"), 0);
  EXPECT_GE(lineOf(printed, "          Adult players used:       1      1      1"), 0);
  EXPECT_GE(lineOf(printed, "      U13 squad players used:       1                    1"), 0);
  EXPECT_GE(lineOf(printed, "          TOTAL PLAYERS USED:       3      2      1      2"), 0);
  // Junior players out of all players used: 2 of 3, 1 of 2, 0 of 1 and 2 of 2.
  EXPECT_GE(lineOf(printed, "            JUNIOR PLAYERS %:      67%    50%     0%   100%"), 0);
}

TEST_F(SelectionReportTest, SevenTeamTypesWithoutJuniors) {
  teamTypes(7);
  ListReportData::addSelected("Alan", "Adams", "ADU", {1, 2, 3, 4, 5, 6, 7});
  ListReportData::addSelected("Bill", "Brown", "ADU", {1, 0, 0, 0, 0, 0, 0});
  ListReportData::addAgeCount("ADU", 0, 2);
  ListReportData::browse("AVE", 3);
  const Lines printed = lines(printText([this] { reports::printPlaySel(params); }));
  const int heading = lineOf(printed, "PLAYER'S NAME");
  ASSERT_GE(heading, 0);
  // No indent with 5 team types or more.
  EXPECT_EQ(printed[static_cast<std::size_t>(heading)].substr(0, 13), "PLAYER'S NAME");
  for (const char letter : std::string("ABCDEFG")) {
    EXPECT_NE(printed[static_cast<std::size_t>(heading)].find(std::string("\"") + letter + "\""),
              std::string::npos)
        << letter;
  }
  // The letters stop at the number of team types.
  EXPECT_EQ(printed[static_cast<std::size_t>(heading)].find("\"H\""), std::string::npos);
  EXPECT_GE(lineOf(printed, "Column \"G\" = Team 7"), 0);
  EXPECT_GE(lineOf(printed, "(In player name order)"), 0);
  // Without a junior among the players, the junior lines, the definition and the age groups are
  // all left out, and just the total of players used remains.
  EXPECT_EQ(lineOf(printed, "JUNIOR"), -1);
  EXPECT_EQ(lineOf(printed, "Junior"), -1);
  EXPECT_EQ(lineOf(printed, "players used:"), -1);
  EXPECT_GE(lineOf(printed, "    TOTAL PLAYERS USED:"), 0);
}

TEST_F(SelectionReportTest, TheKeyTheSelectionListKeptIsPrinted) {
  teamTypes(2);
  // A key in slot 9 takes the place of the one built from the team types; its lines are separated
  // by semicolons.
  params.selection.slot(9) = xbase::Value::text("Column \"A\" = Firsts;Column \"B\" = Seconds");
  ListReportData::addSelected("Alan", "Adams", "ADU", {1, 1});
  ListReportData::browse("AVE", 2);
  const Lines printed = lines(printText([this] { reports::printPlaySel(params); }));
  const int first = lineOf(printed, "Column \"A\" = Firsts");
  ASSERT_GT(first, 0);
  EXPECT_EQ(lineOf(printed, "Column \"B\" = Seconds"), first + 1);
  // Centred by the longest: (80 - 20) / 2.
  EXPECT_EQ(printed[static_cast<std::size_t>(first + 1)].find("Column"), 30u);
  EXPECT_EQ(lineOf(printed, "Team 1"), -1);
}

// No key press is queued here, unlike in the retention test below.
TEST_F(SelectionReportTest, ThroughTheReportEntryNoQuestionIsAsked) {
  teamTypes(1);
  ListReportData::addSelected("Alan", "Adams", "ADU", {1});
  ListReportData::browse("AVE", 4);
  const std::string text = printJobText("PLAYSEL", params);
  EXPECT_GE(lineOf(lines(text), "(Split seniors first then juniors - in name order)"), 0) << text;
  // The report must leave the browsed table selected.
  EXPECT_EQ(workspace().selected(), &ListReportData::table("AVE"));
}

TEST_F(RetentionReportTest, ThroughTheReportEntryNamesAreAskedFor) {
  // The answer has to be queued before the job starts, since the question comes up while it runs.
  // 'Y' brings in the names that the run without them leaves out.
  screen.press({kPeek, 'Y'});
  const std::string text = printJobText("PLAYRET", params);
  EXPECT_TRUE(watch.showed("Do you wish to print names too?")) << watch.all();
  EXPECT_GE(lineOf(lines(text), "Al Back (3)"), 0) << text;
}

}  // namespace
}  // namespace tlr::test
