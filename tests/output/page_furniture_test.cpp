// The page furniture on a text file: headers, titles, foot lines, the date
// footer and the criteria block at their rows and columns; and the break
// between reports on a printer.
#include "output/page_furniture.h"

#include <gtest/gtest.h>

#include "kit/date_text.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "platform/xbase/date.h"
#include "tests/support/print_folder.h"
#include "tests/support/headless.h"

namespace tlr::output {
namespace {

using kit::ppCol;
using kit::ppRow;
using test::PrintFolder;
using test::readFile;
using test::splitAt;

// Builds the line expected in the file: at(2, "X") is two blanks and then X. Compared as a whole
// line, it checks the column and also that no blanks follow the text. The column must not be
// negative, as the cast would turn it into a huge count.
std::string at(int column, const std::string& text) {
  return std::string(static_cast<std::size_t>(column), ' ') + text;
}

class TextFileFurniture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name is stored in mixed case with blanks around it, while the tests expect "ANYTOWN CC",
    // so the header has to trim it and put it in capitals.
    folder_.makeControl("  Anytown cc  ");
    folder_.textFileOutput("OUT.TXT");
    startReportRun();
  }
  // The file's pages, each as its lines.
  std::vector<std::vector<std::string>> pages() {
    // The device is closed before the file is read, so that all the output is in it. Call pages()
    // after the last print of a test. Splitting at form feeds and then at line ends makes
    // file[p][r] row r, counted from 0, of page p.
    kit::printDevice().close();
    std::vector<std::vector<std::string>> result;
    for (const std::string& page : splitAt(readFile(folder_.path() / "OUT.TXT"), '\f')) {
      result.push_back(splitAt(page, '\n'));
    }
    return result;
  }
  PrintFolder folder_;
};

TEST_F(TextFileFurniture, TheFirstPageShowsTheClubNameOnlyAndTheSecondItsNumber) {
  pageHeader();
  EXPECT_EQ(reportRun().pageNumber, 1);
  reportRun().firstPage = false;
  kit::printPS(20, 0, "last row");
  pageHeader();
  EXPECT_EQ(reportRun().pageNumber, 2);
  const auto file = pages();
  ASSERT_EQ(file.size(), 2u);
  // Rows 0 to 24: the last row stands in row 20 and the second header puts the foot line four rows
  // below it before the page ends.
  ASSERT_EQ(file[0].size(), 25u);
  EXPECT_EQ(file[0][1], at(35, "ANYTOWN CC"));
  EXPECT_EQ(file[0][2], "");
  EXPECT_EQ(file[0][3], "");
  EXPECT_EQ(file[0][24], "Continued ...");
  ASSERT_EQ(file[1].size(), 4u);
  EXPECT_EQ(file[1][1], at(35, "ANYTOWN CC"));
  // Seven characters from column 73 end exactly at the 80-column edge. The first page has its
  // number 1 in the run but does not print it.
  EXPECT_EQ(file[1][3], at(73, "Page: 2"));
}

TEST_F(TextFileFurniture, ATitleIsCentredThreeRowsDown) {
  kit::printPS(10, 0, "row 10");
  EXPECT_FALSE(sectionHeader("BOWLING"));
  EXPECT_EQ(ppRow(), 13);
  // Row 10 plus three is 13. Seven letters on 80 columns leave 73 blanks, and half of that, 36.5,
  // is cut to 36.
  EXPECT_EQ(pages()[0][13], at(36, "BOWLING"));
}

TEST_F(TextFileFurniture, AnAlsoTitleNearThePageEndStartsANewPageAtTheMargin) {
  reportRun().firstPage = false;
  reportRun().leftMargin = 2;
  // Row 52 is the first of the two rows tried here that forces a break; the next test shows that
  // row 51 does not. A change of the limit has to move both tests.
  kit::printPS(52, 0, "row 52");
  EXPECT_TRUE(sectionHeader("ALSO BATTED"));
  // No header was printed before this one, so the new page is the first that the run counts.
  EXPECT_EQ(reportRun().pageNumber, 1);
  const auto file = pages();
  ASSERT_EQ(file.size(), 2u);
  EXPECT_EQ(file[0][56], "Continued ...");
  EXPECT_EQ(file[1][1], at(35, "ANYTOWN CC"));
  // An ALSO title stands at the left margin, here 2, and is not centred as "BOWLING" is.
  EXPECT_EQ(file[1][4], at(2, "ALSO BATTED"));
}

TEST_F(TextFileFurniture, AnAlsoTitleWithRoomLeftStaysOnThePage) {
  reportRun().firstPage = false;
  kit::printPS(51, 0, "row 51");
  EXPECT_FALSE(sectionHeader("ALSO BOWLED"));
  const auto file = pages();
  ASSERT_EQ(file.size(), 1u);
  // Row 51 plus three, at the left margin of 0 that a text file has.
  EXPECT_EQ(file[0][54], "ALSO BOWLED");
}

TEST_F(TextFileFurniture, TheLastPageFootLineGivesThePageNumber) {
  reportRun().pageNumber = 3;
  kit::printPS(30, 0, "row 30");
  continued(true);
  EXPECT_EQ(pages()[0][34], "Page 3");
}

TEST_F(TextFileFurniture, TheDateFooterAfterALongReportStartsANewPage) {
  // Row 70 lies past row 62, where the footer belongs, so the footer can only be placed on a fresh
  // page. That page then has rows 0 to 62, which makes 63 lines.
  kit::printPS(70, 0, "row 70");
  dateFooter();
  const auto file = pages();
  ASSERT_EQ(file.size(), 2u);
  EXPECT_EQ(file[0][70], "row 70");
  ASSERT_EQ(file[1].size(), 63u);
  const std::string& footer = file[1][62];
  const std::string expectedStart = "Printed: " + kit::shortDate(xbase::Date::today()) + " at ";
  // The footer is right-justified to column 80. Its last five characters are the time, with the
  // colon third from the end, so the fixed start is looked for just before them and the time
  // itself is not compared.
  ASSERT_EQ(footer.size(), 80u) << footer;
  EXPECT_EQ(footer.substr(80 - expectedStart.size() - 5, expectedStart.size()), expectedStart);
  EXPECT_EQ(footer[footer.size() - 3], ':');
}

TEST_F(TextFileFurniture, TheCriteriaBlockOnALandscapePage) {
  kit::aPageSet().orientation = 'L';
  dbf::Table::create(folder_.path() / "TEAMRES.DBF",
                     {{.name = "SEASON", .type = 'C', .width = 10}});
  // The three blank records are what "Matches Found: 3" counts below; their contents play no part.
  auto results =
      workspace().use(folder_.path() / "TEAMRES.DBF", "TEAMRES", dbf::Sharing::Exclusive);
  ASSERT_NE(results.area, nullptr);
  results.area->appendBlank();
  results.area->appendBlank();
  results.area->appendBlank();
  kit::printPS(10, 0, "row 10");
  DetailCriteria criteria{.periodFrom = "Oldest Match (01/02/2020)",
                          .periodTo = "09/05/2021" + std::string(16, ' '),
                          .opponents = "All",
                          .teamTypes = {"Saturday XI &", "Sunday XI &", "Midweek"},
                          .homeOrAway = "Both"};
  printDetailCrit(criteria);
  const auto lines = pages()[0];
  ASSERT_GE(lines.size(), 23u);
  // The heading has 20 characters and is centred on 80 columns, (80 - 20) / 2 = 30, even with the
  // landscape setting. The details do move: column 40 here, column 21 in portrait.
  EXPECT_EQ(lines[13], at(30, " SELECTION CRITERIA "));
  // A label holding a date reads as that date, as every date text does.
  EXPECT_EQ(lines[15], at(40, "  Period From: 01-Feb-2020"));
  EXPECT_EQ(lines[16], at(40, "           To: 09-May-2021"));
  EXPECT_EQ(lines[17], at(40, "    Opponents: All"));
  EXPECT_EQ(lines[18], at(40, " Home or Away: Both"));
  EXPECT_EQ(lines[19], at(40, "   Team-Types: Saturday XI &"));
  // Each label takes 13 characters and ": " two more, so further team types line up under the
  // first at 40 + 15 = 55.
  EXPECT_EQ(lines[20], at(55, "Sunday XI &"));
  EXPECT_EQ(lines[21], at(55, "Midweek"));
  EXPECT_EQ(lines[22], at(40, "Matches Found: 3"));
}

TEST_F(TextFileFurniture, TheCriteriaBlockOnAPortraitPageWithOneTeamType) {
  ppRow(0);
  printDetailCrit({.periodFrom = "01/02/2020",
                   .periodTo = "Latest Match",
                   .opponents = "Anytown",
                   .teamTypes = {"Sunday XI"},
                   .homeOrAway = "Home"});
  const auto lines = pages()[0];
  // With no TEAMRES table opened in this test the block ends at the team type in row 9, without a
  // count of matches. One team type also turns the label into the singular.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[5], at(21, "  Period From: 01-Feb-2020"));
  EXPECT_EQ(lines[6], at(21, "           To: Latest Match"));
  EXPECT_EQ(lines[9], at(21, "    Team-Type: Sunday XI"));
}

TEST_F(TextFileFurniture, TheNextReportOnATextFileKeepsThePosition) {
  reportRun().firstPage = false;
  kit::printPS(40, 0, "row 40");
  beginNextReport();
  EXPECT_TRUE(reportRun().firstPage);
  EXPECT_EQ(ppRow(), 40);
  // Its page header goes back to row 1: a new page in the file.
  pageHeader();
  EXPECT_EQ(pages().size(), 2u);
}

TEST(PrinterFurniture, TheNextReportStartsANewKitPageAtTheTop) {
  PrintFolder folder;
  if (folder.startKit() != print::kInitUsable) GTEST_SKIP() << "the kit's fonts are missing";
  test::HeadlessConsole screen;
  ASSERT_TRUE(screen.run([] { kit::setPrnDefaults(false); }));
  // Comes after the page defaults, since the run takes its left margin of 5 from them.
  startReportRun();
  EXPECT_EQ(reportRun().leftMargin, 5);
  reportRun().firstPage = false;
  ppRow(40);
  ppCol(12);
  // With true the row stays at 40 even on a printer; only the call without it below goes back to
  // row 0 and column 0. Both calls set firstPage again, which is why the test clears it in
  // between.
  beginNextReport(true);
  EXPECT_TRUE(reportRun().firstPage);
  EXPECT_EQ(ppRow(), 40);
  reportRun().firstPage = false;
  beginNextReport();
  EXPECT_TRUE(reportRun().firstPage);
  EXPECT_EQ(ppRow(), 0);
  EXPECT_EQ(ppCol(), 0);
}

}  // namespace
}  // namespace tlr::output
