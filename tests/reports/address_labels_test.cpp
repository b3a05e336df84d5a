// Address labels: the seven lines of player and opponent labels side by
// side nine rows apart, the opponents marked for labels whatever the
// browse's filter (put back after the run, also after an abort), the
// label questions, and new pages on a printer.
#include "reports/address_labels.h"

#include <gtest/gtest.h>

#include "reports/team_lists.h"
#include "tests/reports/list_report_fixture.h"

namespace tlr::test {
namespace {

using term::key::Enter;
using term::key::Esc;
using term::key::Right;

// Leaves out opponents last played 730 days or more before the newest fixture. With the newest on
// 1 June 2024, a last match on 2 June 2022 is already too old. The tests compare this text with
// the browse's filter after a run.
constexpr std::string_view kTwoYearFilter = "lastplay > control->newestfix - 730";

// The helpers store rows and set up a browse, which supplies the order and filter a report starts
// from. Rows and browse come first, then the keys, then the printing. ListReportTest supplies the
// screen, the printing helpers and watch, which keeps what the screen showed at each kPeek.
class AddressLabelsTest : public ListReportTest {
 protected:
  // A, B and C of the post list, in code order.
  static void threePlayers() {
    ListReportData::addPlayerWith("John", "Smith",
                                  {{"ADDRESS1", text("1 High St")},
                                   {"TOWN", text("Anytown")},
                                   {"POSTCODE", text("AB1 2CD")},
                                   {"POSTLIST", yes()}});
    // Marked for post but without any address, to show that her label keeps its place and stays
    // blank under the name.
    ListReportData::addPlayerWith("Ann", "Jones", {{"POSTLIST", yes()}});
    ListReportData::addPlayerWith("Carl", "Brown",
                                  {{"ADDRESS1", text("3 Low Rd")}, {"POSTLIST", yes()}});
    ListReportData::browse("CUMULATE", 1, "postlist");
  }

  // Opponents marked for labels (one not played for years) and one not
  // marked; the browse under its two-year filter.
  static void opponents() {
    ListReportData::addOpponentWith("Rivals CC", {{"CONTACT", text("Ann Jones")},
                                                  {"ADDRESS1", text("1 Mill Lane")},
                                                  {"LASTPLAY", day(2024, 6, 1)},
                                                  {"LABELPRINT", yes()}});
    // Outside the two-year filter but marked, while "No Label" below is inside it but unmarked.
    // Only a run that swaps the filter for the mark prints the right pair.
    ListReportData::addOpponentWith(
        "Old Boys",
        {{"CONTACT", text("Bob Old")}, {"LASTPLAY", day(2015, 7, 1)}, {"LABELPRINT", yes()}});
    ListReportData::addOpponentWith(
        "No Label", {{"CONTACT", text("Cy Nolabel")}, {"LASTPLAY", day(2024, 6, 1)}});
    // The filter reads this control field, so it is set before the browse starts.
    EntryData::setControl("NEWESTFIX", day(2024, 6, 1));
    ListReportData::browse("OPPONENT", 1, kTwoYearFilter);
  }

  // "What do you wish to print?" "Address Labels", then the label
  // questions: `across` labels, A4 sheets.
  void chooseOpponentLabels(int across) {
    screen.press({kPeek, Right, Right, Enter, kPeek});
    // The cursor starts on one label across, so `across` labels need across - 1 steps: none for 1,
    // one for 2.
    for (int i = 1; i < across; ++i) screen.press(Right);
    screen.press({Enter, kPeek, Enter});
  }
};

TEST_F(AddressLabelsTest, TwoAcrossPrintNameAndAddressNineRowsApart) {
  threePlayers();
  const std::string text =
      printText([] { reports::printLabels(reports::LabelKind::Players, 2, false); });
  expectGolden(text, "reports", "labels_two_across.txt");

  const Lines printed = lines(text);
  // The name is the second line of a label and stands on row 3, so row 2 is the label's own empty
  // first line.
  for (int row = 0; row <= 2; ++row) EXPECT_EQ(cells(printed, row, 0, 80), std::string(80, ' '));
  EXPECT_EQ(cells(printed, 3, 10, 10), "John Smith");
  EXPECT_EQ(cells(printed, 3, 50, 9), "Ann Jones");
  EXPECT_EQ(cells(printed, 4, 10, 9), "1 High St");
  // There is no second address line, so the town moves up directly below the street instead of
  // leaving a gap.
  EXPECT_EQ(cells(printed, 5, 10, 7), "Anytown");
  EXPECT_EQ(cells(printed, 6, 10, 7), "AB1 2CD");
  // A player without an address has his name only.
  for (int row = 4; row <= 8; ++row) EXPECT_EQ(cells(printed, row, 50, 30), std::string(30, ' '));
  // Third player, two across: he opens the second row of labels at 3 + 9 = 12, and the place
  // beside him stays empty.
  EXPECT_EQ(cells(printed, 12, 10, 10), "Carl Brown");
  EXPECT_EQ(cells(printed, 13, 10, 8), "3 Low Rd");
  EXPECT_EQ(cells(printed, 12, 50, 30), std::string(30, ' '));
}

TEST_F(AddressLabelsTest, LabelLinesOfOpponentsAndPlayers) {
  const int full =
      ListReportData::addOpponentWith("Five Lines CC", {{"CONTACT", text("Dee Five")},
                                                        {"ADDRESS1", text("1 A St")},
                                                        {"ADDRESS2", text("B Village")},
                                                        {"TOWN", text("Ctown")},
                                                        {"COUNTY", text("Dshire")},
                                                        {"POSTCODE", text("E1 1EE")}});
  const int sparse = ListReportData::addOpponentWith(
      "Sparse CC", {{"CONTACT", text("Ed Sparse")}, {"TOWN", text("Ftown")}});
  // No forename is stored, so the label falls back on the initials given as the last argument.
  const int initials = ListReportData::addPlayerWith("", "Green", {{"TOWN", text("Gtown")}}, "AB");
  struct Case {
    reports::LabelKind kind;
    const char* alias;
    int code;
    std::array<std::string, 7> lines;
  };
  // Contact, club and five address lines fill all seven places. With fewer address lines the first
  // place stays empty, the gaps close up and the blanks gather at the end.
  const Case cases[] = {
      // All five address lines: the contact moves up to line 1.
      {reports::LabelKind::Opponents,
       "OPPONENT",
       full,
       {"Dee Five", "Five Lines CC", "1 A St", "B Village", "Ctown", "Dshire", "E1 1EE"}},
      {reports::LabelKind::Opponents,
       "OPPONENT",
       sparse,
       {"", "Ed Sparse", "Sparse CC", "Ftown", "", "", ""}},
      {reports::LabelKind::Players,
       "CUMULATE",
       initials,
       {"", "AB Green", "Gtown", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    // labelLines reads the current record, so the browse is narrowed to the one code first.
    dbf::WorkArea& area = ListReportData::browse(c.alias, 1, "code = " + std::to_string(c.code));
    EXPECT_EQ(reports::labelLines(c.kind, area), c.lines) << c.code;
  }
}

TEST_F(AddressLabelsTest, ThreeAcrossCutALineBeforeTheNextLabel) {
  ListReportData::addPlayerWith("Christophe", "Montgomery-Fairweather", {{"POSTLIST", yes()}});
  ListReportData::addPlayerWith("Ann", "Jones", {{"POSTLIST", yes()}});
  ListReportData::browse("CUMULATE", 1, "postlist");
  const Lines printed =
      lines(printText([] { reports::printLabels(reports::LabelKind::Players, 3, false); }));
  // "Christophe Montgomery-Fairweath" is 31 characters: the label 30 cells
  // wide keeps 30 of them.
  EXPECT_EQ(cells(printed, 3, 6, 31), "Christophe Montgomery-FairweatA");
  EXPECT_EQ(cells(printed, 3, 36, 10), "Ann Jones ");
}

TEST_F(AddressLabelsTest, OpponentLabelsTakeTheMarkedOpponentsAndPutTheFilterBack) {
  opponents();
  // From here on the name means the work area and hides the helper function, which therefore has
  // to be called before this line.
  dbf::WorkArea& opponents = ListReportData::table("OPPONENT");
  AnalysisParams params;
  chooseOpponentLabels(1);
  const std::string text = printJobText("OPPONENTS", params);
  EXPECT_TRUE(watch.showed("Are labels to be printed on continuous stationery or A4 sheets?"))
      << watch.all();
  const Lines printed = lines(text);
  // Not played for years, but marked for a label.
  EXPECT_EQ(cells(printed, 3, 1, 7), "Bob Old") << text;
  EXPECT_EQ(cells(printed, 4, 1, 8), "Old Boys");
  // Rivals CC was stored first but prints second, so the labels do not follow the order of adding.
  EXPECT_EQ(cells(printed, 12, 1, 9), "Ann Jones");
  EXPECT_EQ(cells(printed, 13, 1, 9), "Rivals CC");
  EXPECT_EQ(lineOf(printed, "Cy Nolabel"), -1);
  EXPECT_EQ(opponents.filterText(), kTwoYearFilter);
  EXPECT_EQ(workspace().selected(), &opponents);
}

TEST_F(AddressLabelsTest, AnAbortedRunPutsTheFilterBackToo) {
  opponents();
  dbf::WorkArea& opponents = ListReportData::table("OPPONENT");
  AnalysisParams params;
  chooseOpponentLabels(2);
  chooseTextFile();
  // Esc interrupts the printing, Y confirms the stop and Enter closes the notice.
  screen.press({Esc, kPeek, 'Y', kPeek, Enter});
  ASSERT_TRUE(screen.run([&] { output::print("OPPONENTS", &params); })) << screen.dump();
  EXPECT_TRUE(watch.showed("Print aborted by operator.")) << watch.all();
  EXPECT_EQ(opponents.filterText(), kTwoYearFilter);
}

TEST_F(AddressLabelsTest, EscAtTheLabelQuestionsPrintsNothing) {
  opponents();
  AnalysisParams params;
  screen.press({kPeek, Right, Right, Enter, kPeek, Esc});
  ASSERT_TRUE(screen.run([&] { output::print("OPPONENTS", &params); })) << screen.dump();
  EXPECT_TRUE(watch.showed("How many columns are required?")) << watch.all();
  // Leaving at the questions is not an abort: printing has not begun, so there is no notice, no
  // file and no changed filter.
  EXPECT_FALSE(watch.showed("Print aborted by operator."));
  EXPECT_FALSE(std::filesystem::exists(data.folder() / kReportFile));
  EXPECT_EQ(ListReportData::table("OPPONENT").filterText(), kTwoYearFilter);
}

TEST_F(AddressLabelsTest, APrinterPageHoldsSevenRowsOfLabelsOnEitherStationery) {
  // One more player than a page holds. At nine rows to a label, seven labels take 63 rows.
  for (int i = 1; i <= 8; ++i) {
    ListReportData::addPlayerWith("Player", "Number" + std::to_string(i), {{"POSTLIST", yes()}});
  }
  for (const bool continuous : {false, true}) {
    // Set up again for each stationery, so that both runs start from the same browse.
    ListReportData::browse("CUMULATE", 1, "postlist");
    const std::vector<Lines> pages = printPdf(
        [continuous] { reports::printLabels(reports::LabelKind::Players, 1, continuous); });
    // Stops the test here if the count is wrong, because the checks below index both pages.
    ASSERT_EQ(pages.size(), 2u) << continuous << shown(pages);
    EXPECT_GE(lineOf(pages[0], "Player Number7"), 0) << shown(pages);
    EXPECT_GE(lineOf(pages[1], "Player Number8"), 0) << shown(pages);
  }
}

}  // namespace
}  // namespace tlr::test
