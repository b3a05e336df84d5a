// The printed fielding, appearances and wicket-keeping reports: players of
// the same figures grouped on one line with their names wrapped, the
// positions of tied players, the keepers' catches in brackets, the keeping
// orders, and AVE put back as the report found it, also after an abort.
#include "reports/fielding_reports.h"

#include <gtest/gtest.h>

#include "analysis/ave_filter.h"
#include "reports/ranked_report.h"
#include "tests/reports/report_fixture.h"

namespace tlr::test {
namespace {

class FieldingReportTest : public ReportTest {
 protected:
  FieldingReportTest() {
    data.makeAveTables();
    ReportData::setThresholds(1, 0, "I", 0, "O", 1);
  }

  // The keeper Alan Keeper (4 catches, 2 of them keeping, and a stumping),
  // Bob Baker and Colin Cook (5 catches each), Dan Dale (4 catches).
  static void fourFielders() {
    ReportData::addAveRow("Alan", "Keeper",
                          {{"PLAYED", num(6)},
                           {"CATCHES", num(4)},
                           {"WKCATCH", num(2)},
                           {"STUMPINGS", num(1)},
                           {"KEPTWKT", num(3)}});
    ReportData::addAveRow("Bob", "Baker", {{"PLAYED", num(6)}, {"CATCHES", num(5)}});
    ReportData::addAveRow("Colin", "Cook", {{"PLAYED", num(5)}, {"CATCHES", num(5)}});
    ReportData::addAveRow("Dan", "Dale", {{"PLAYED", num(4)}, {"CATCHES", num(4)}});
  }

  // A printed line without the blanks at its end.
  static std::string ended(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
};

TEST_F(FieldingReportTest, FieldersOfTheSameFiguresShareALine) {
  fourFielders();
  dbf::WorkArea& ave = ReportData::showAve(1, "played > 0");
  const std::string text = printText([] { reports::printFielding(false); });
  expectGolden(text, "reports", "fielding.txt");

  const Lines printed = lines(text);
  EXPECT_GE(lineOf(printed, "INDIVIDUAL DISMISSALS"), 0) << text;
  EXPECT_GE(lineOf(printed, "Ordered by: Total Dismissals  -  Qualification: All Players"), 0);
  const int heading = lineOf(printed, " POS   CATCHES");
  ASSERT_GT(heading, 0);
  EXPECT_EQ(printed[static_cast<std::size_t>(heading)],
            " POS   CATCHES    ST'S  R/O   PLAYER'S NAME" + std::string(45, ' '));
  // The keeper first, alone: 5 dismissals with a stumping; position 1 ends
  // at column 3, the stumpings at 20, his keeping catches in brackets after
  // his catches, the name from column 30.
  const std::string first = ended(printed.at(static_cast<std::size_t>(heading) + 1));
  EXPECT_EQ(first, "   1     4 (2)      1         Alan Keeper.");
  EXPECT_EQ(first[20], '1');
  EXPECT_EQ(first.find("Alan Keeper"), 30u);
  // The same total with other figures: no position, both names on one line.
  EXPECT_EQ(ended(printed.at(static_cast<std::size_t>(heading) + 2)),
            "         5                    Bob Baker, Colin Cook.");
  // A lower total: the fourth player's place.
  EXPECT_EQ(ended(printed.at(static_cast<std::size_t>(heading) + 3)),
            "   4     4                    Dan Dale.");
  EXPECT_EQ(ended(printed.at(static_cast<std::size_t>(heading) + 6)),
            "Any catches shown in brackets \"(n)\" identify those taken whilst as Wicket Keeper.");
  // AVE is in the order it was found in.
  EXPECT_EQ(ave.order(), 1);
  EXPECT_EQ(ave.filterText(), "played > 0");
}

TEST_F(FieldingReportTest, AppearancesWrapTheNamesOfOneNumberOfMatches) {
  std::vector<std::string> names;
  for (int i = 1; i <= 30; ++i) {
    const std::string surname =
        "Surname" + std::string(1, static_cast<char>('A' + (i - 1) % 26)) + std::to_string(i);
    ReportData::addAveRow("Player", surname, {{"PLAYED", num(12)}});
  }
  ReportData::addAveRow("Last", "Oneoff", {{"PLAYED", num(1)}});
  // The names in their order (appearances, then name).
  ReportData::showAve(7, "played > 0 .AND. code > 0");
  for (dbf::WorkArea& ave = ReportData::table("AVE"); !ave.eof(); ave.skip()) {
    names.push_back(reports::playerName(ave));
  }
  ReportData::table("AVE").goTop();
  const std::string text = printText([] { reports::printAppearances(false); });
  expectGolden(text, "reports", "appearances.txt");

  const Lines printed = lines(text);
  EXPECT_GE(lineOf(printed, "Ordered by: Appearances  -  Qualification: All Players"), 0) << text;
  const int heading = lineOf(printed, " PLAYED   PLAYER'S NAME");
  ASSERT_GT(heading, 0);
  const int oneOff = lineOf(printed, "Last Oneoff");
  ASSERT_GT(oneOff, heading + 2);
  // The line of 12: "   12" from column 1, the names from column 10,
  // further rows from column 10, nothing at column 77 or beyond.
  std::string joined;
  for (int i = heading + 1; i < oneOff; ++i) {
    const std::string line = ended(printed[static_cast<std::size_t>(i)]);
    SCOPED_TRACE(line);
    EXPECT_LE(line.size(), 77u);
    EXPECT_EQ(line.substr(0, 10), i == heading + 1 ? "    12    " : std::string(10, ' '));
    EXPECT_NE(line[10], ' ');
    joined += (i == heading + 1 ? "" : " ") + line.substr(10);
    // A row is carried over only when the next name and its "," or "."
    // would reach column 77.
    if (i + 1 < oneOff) {
      const std::string next = ended(printed[static_cast<std::size_t>(i) + 1]).substr(10);
      const std::size_t name = next.find_first_of(",.");
      EXPECT_GE(line.size() + 1 + name + 1, 78u);
    }
  }
  std::string expected;
  for (std::size_t i = 0; i < names.size() - 1; ++i) {
    expected += (i == 0 ? "" : ", ") + names[i];
  }
  // Last Oneoff, the last in the order, has a line of his own.
  EXPECT_EQ(joined, expected + ".");
  EXPECT_EQ(ended(printed[static_cast<std::size_t>(oneOff)]), "     1    Last Oneoff.");
}

TEST_F(FieldingReportTest, OnThePdfPrinterEveryPageHasTheHeading) {
  for (int played = 80; played >= 1; --played) {
    ReportData::addAveRow("Player", "Number" + std::to_string(played), {{"PLAYED", num(played)}});
  }
  ReportData::showAve(1, "played > 0 .AND. code > 0");
  const std::vector<Lines> printed = printPdf([] { reports::printAppearances(false); });
  ASSERT_GE(printed.size(), 2u) << shown(printed);
  EXPECT_TRUE(anyPageHasWords({printed[0]}, "Continued ..."));
  EXPECT_GE(lineOf(printed[1], "Page: 2"), 0);
  EXPECT_TRUE(anyPageHasWords({printed[1]}, "PLAYED PLAYER'S NAME"));
  EXPECT_EQ(lineOf(printed[1], "APPEARANCES"), -1);
  EXPECT_TRUE(anyPageHas(printed, "Player Number1."));
  EXPECT_TRUE(anyPageHas(printed, "Player Number80."));
}

TEST_F(FieldingReportTest, KeepingByByesPer100BallsKeepsItsOrder) {
  ReportData::addAveRow("Kim", "Gloves",
                        {{"PLAYED", num(5)},
                         {"KEPTWKT", num(5)},
                         {"WKBYES", num(20)},
                         {"WKBALLS", num(1000)},
                         {"WKCATCH", num(3)},
                         {"WKSTUMP", num(1)},
                         {"WKAVE", num(5)}});
  ReportData::addAveRow("Lee", "Mitts",
                        {{"PLAYED", num(2)},
                         {"KEPTWKT", num(2)},
                         {"WKBYES", num(10)},
                         {"WKBALLS", num(200)},
                         {"WKAVE", num(999)}});
  dbf::WorkArea& ave = ReportData::showAve(10, "keptwkt >= 1");
  const std::string text = printText([] { reports::printWkeeper(false); });
  expectGolden(text, "reports", "keeping_per_100_balls.txt");

  const Lines printed = lines(text);
  EXPECT_GE(lineOf(printed, "Ordered by: Byes per 100 Balls  -  Qualification: All Keepers"), 0)
      << text;
  const int heading = lineOf(printed, " POS  PLAYER'S NAME        KEPT");
  ASSERT_GT(heading, 0);
  EXPECT_EQ(ended(printed.at(static_cast<std::size_t>(heading) + 1)),
            "   1  Kim Gloves             5     20     3     1     5.00      2.00");
  // Without dismissals: "-" for the byes per dismissal.
  EXPECT_EQ(ended(printed.at(static_cast<std::size_t>(heading) + 2)),
            "   2  Lee Mitts              2     10                  -        5.00");
  EXPECT_EQ(ave.order(), 10);

  // In any other order the keepers are ranked by byes per dismissal.
  ReportData::showAve(1, "keptwkt >= 1");
  const Lines byDismissal = lines(printText([] { reports::printWkeeper(false); }));
  EXPECT_GE(lineOf(byDismissal, "Ordered by: Byes per Dismissal  -  Qualification: All Keepers"),
            0);
  EXPECT_LT(lineOf(byDismissal, "Kim Gloves"), lineOf(byDismissal, "Lee Mitts"));
  EXPECT_EQ(ave.order(), 1);
}

TEST_F(FieldingReportTest, TheQualificationNamesTheThresholdsOnlyWhenTheyApply) {
  fourFielders();
  ReportData::setThresholds(5, 0, "I", 0, "O", 3);
  ReportData::showAve(1, "");
  analysis::setAveFilter("WKEEPER", false, true);
  struct Case {
    void (*print)();
    bool applied;
    const char* qualification;
  };
  const Case cases[] = {
      {[] { reports::printFielding(false); }, true, "Qualification: 5 Appearances Made"},
      {[] { reports::printFielding(false); }, false, "Qualification: All Players"},
      {[] { reports::printAppearances(false); }, true, "Qualification: 5 Appearances Made"},
      {[] { reports::printWkeeper(false); }, true, "Qualification: 3 Innings Kept Wicket"},
      {[] { reports::printWkeeper(false); }, false, "Qualification: All Keepers"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.qualification);
    const Lines printed = lines(printText(c.print, false, c.applied));
    EXPECT_GE(lineOf(printed, c.qualification), 0);
  }
}

TEST_F(FieldingReportTest, TheKeepingJobAddsTheKeepersBelowTheThreshold) {
  fourFielders();
  ReportData::addAveRow("Kim", "Gloves", {{"PLAYED", num(5)}, {"KEPTWKT", num(1)}});
  ReportData::setThresholds(1, 0, "I", 0, "O", 2);
  dbf::WorkArea& ave = ReportData::showAve(9, "");
  analysis::setAveFilter("WKEEPER", false, true);
  const std::string filter = ave.filterText();
  AnalysisParams params;
  screen.press({kPeek, 'N', kPeek, 'Y'});  // no criteria page; the non-qualifiers too
  const Lines printed = lines(printJobText("WKEEPER", params));
  EXPECT_TRUE(watch.showed("Do you wish to also print the non-qualification data to this report?"))
      << watch.all();
  const int also = lineOf(printed, "ALSO KEPT WICKET");
  ASSERT_GT(also, lineOf(printed, "Alan Keeper"));
  EXPECT_GT(lineOf(printed, "Kim Gloves"), also);
  // No position in the block.
  EXPECT_EQ(printed.at(static_cast<std::size_t>(lineOf(printed, "Kim Gloves"))).substr(0, 6),
            std::string(6, ' '));
  EXPECT_EQ(ave.filterText(), filter);
  EXPECT_EQ(ave.order(), 9);
}

TEST_F(FieldingReportTest, AnAbortedReportPutsAveBack) {
  fourFielders();
  dbf::WorkArea& ave = ReportData::table("AVE");
  for (const char* job : {"CATCH", "APPEAR", "WKEEPER"}) {
    SCOPED_TRACE(job);
    ReportData::showAve(8, "played > 0");
    ave.skip(2);
    const std::uint32_t record = ave.recordNumber();
    watch.snapshots.clear();
    AnalysisParams params;
    screen.press('N');
    chooseTextFile();
    // Esc while the first line prints, answered "Yes".
    screen.press({term::key::Esc, kPeek, 'Y', kPeek, term::key::Enter});
    ASSERT_TRUE(screen.run([&] { output::print(job, &params); })) << screen.dump();
    EXPECT_TRUE(watch.showed("Print aborted by operator.")) << watch.all();
    EXPECT_EQ(lineOf(lines(readFile(data.folder() / kReportFile)), "Dan Dale"), -1);
    EXPECT_EQ(ave.order(), 8);
    EXPECT_EQ(ave.filterText(), "played > 0");
    EXPECT_EQ(ave.recordNumber(), record);
  }
}

}  // namespace
}  // namespace tlr::test
