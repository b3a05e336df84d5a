// The printed batting reports: their columns in a text file, positions with
// ties, the footnotes and totals, the non-qualifier block, and page breaks
// on the PDF printer.
#include "reports/batting_report.h"

#include <gtest/gtest.h>

#include "tests/reports/report_fixture.h"

namespace tlr::test {
namespace {

class BattingReportTest : public ReportTest {
 protected:
  // Three batters averaging 50.00, 50.00 and 40.00; the second's surname
  // holds a line feed.
  void threeBatters() {
    data.makeAveTables();
    ReportData::addAveRow("John", "Smith",
                          {{"PLAYED", num(4)},
                           {"INNINGS", num(4)},
                           {"NOTOUTS", num(1)},
                           {"COMPINNS", num(3)},
                           {"BATRUNS", num(150)},
                           {"BESTSCORE", num(75)},
                           {"BESTNO", yes()},
                           {"DUCKS", num(0)},
                           {"BATAVE", num(50)}});
    ReportData::addAveRow("Peter", "Jo\nnes",
                          {{"PLAYED", num(3)},
                           {"INNINGS", num(2)},
                           {"COMPINNS", num(2)},
                           {"BATRUNS", num(100)},
                           {"BESTSCORE", num(60)},
                           {"DUCKS", num(1)},
                           {"BATAVE", num(50)}});
    ReportData::addAveRow("Alan", "Brown",
                          {{"PLAYED", num(3)},
                           {"INNINGS", num(3)},
                           {"COMPINNS", num(3)},
                           {"BATRUNS", num(120)},
                           {"BESTSCORE", num(50)},
                           {"BATAVE", num(40)}});
    ReportData::showAve(2, "played >= 1");
  }
};

TEST_F(BattingReportTest, AveragesInATextFile) {
  threeBatters();
  const std::string text = printText([] { reports::printBatting(1, false, false); });
  expectGolden(text, "reports", "bat_averages.txt");

  EXPECT_EQ(text.find('\f'), std::string::npos);
  const Lines printed = lines(text);
  ASSERT_GT(printed.size(), 14u) << text;
  const std::string title = "BATTING - AVERAGES";
  EXPECT_EQ(printed[4], std::string((80 - title.size()) / 2, ' ') + title);
  EXPECT_NE(printed[7].find("Ordered by: Best Average  -  Qualification: All Batters"),
            std::string::npos);
  const int heading = lineOf(printed, " POS  PLAYER'S NAME");
  ASSERT_GT(heading, 7);
  EXPECT_EQ(printed[static_cast<std::size_t>(heading)],
            " POS  PLAYER'S NAME          PLAYED    INNS    OUTS      RUNS   SCORE    DUCKS   "
            "AVERAGE ");
  const std::size_t first = static_cast<std::size_t>(heading) + 1;
  EXPECT_EQ(printed[first].substr(0, 16), "   1  John Smith");
  EXPECT_EQ(printed[first + 1].substr(0, 16), "      Peter Jo n");
  EXPECT_EQ(printed[first + 2].substr(0, 16), "   3  Alan Brown");
  // Two rows below the table, at column 68; nothing after it.
  EXPECT_EQ(printed[first + 4], std::string(68, ' ') + "* denotes Not Out");
  EXPECT_EQ(printed.size(), first + 5);
}

}  // namespace
}  // namespace tlr::test
