// The printed player statistics sheet of a register row, into a text file
// (the run's margin 0): title, criteria, name, general information in two
// or three columns, duck-free runs, narratives, the twenty analysis rows
// and the incomplete-data warning.
#include "reports/player_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "kit/page_settings.h"
#include "output/print_entry.h"
#include "platform/print/print_kit.h"
#include "tests/reports/report_fixture.h"

namespace tlr::reports {
namespace {

using test::FieldList;
using test::num;
using test::StoreData;
using test::text;
using xbase::Value;

using Page = std::vector<std::string>;

// Gives the zero-based index of the first line that contains content anywhere in it, or -1.
// Callers that add offsets to the result, such as name + 4, check it first, because -1 would lead
// them to the wrong lines or outside the page.
int rowOf(const Page& page, const std::string& content) {
  for (std::size_t i = 0; i < page.size(); ++i) {
    if (page[i].find(content) != std::string::npos) return static_cast<int>(i);
  }
  return -1;
}

// The pixels of the first page of a PDF that are clearly red, rendered
// at 50 dots per inch.
int redPixels(const std::filesystem::path& pdf) {
  // With no output name after the PDF, pdftoppm writes the image to standard output as a binary
  // PPM, and that output is parsed below.
  const test::ProgramResult ppm =
      test::runProgram({"pdftoppm", "-r", "50", "-f", "1", "-l", "1", pdf.string()});
  std::istringstream header(ppm.output);
  std::string magic;
  int width = 0, height = 0, maxValue = 0;
  header >> magic >> width >> height >> maxValue;
  // After the last header number the stream stands on the single whitespace byte that ends a PPM
  // header, and the + 1 steps over it. Reading on with >> would be wrong, since it also skips
  // pixel bytes that happen to look like blanks.
  const std::string rgb = ppm.output.substr(static_cast<std::size_t>(header.tellg()) + 1);
  int red = 0;
  // Three bytes make a pixel and PPM rows have no padding, so the picture can be walked without
  // its width. The bound at + 2 leaves out a cut-off last pixel: with 7 bytes the loop visits 0
  // and 3, not 6.
  for (std::size_t at = 0; at + 2 < rgb.size(); at += 3) {
    // Plain char may be signed. Without the cast a byte of 255 would read as -1 and the test r >
    // 180 could not hold for it.
    const auto r = static_cast<unsigned char>(rgb[at]);
    const auto g = static_cast<unsigned char>(rgb[at + 1]);
    const auto b = static_cast<unsigned char>(rgb[at + 2]);
    // All three limits are needed: pure red (255, 0, 0) counts, while white and light grey pass
    // the first limit but fail the other two, and a pale edge pixel such as (255, 150, 150) is
    // left out.
    if (r > 180 && g < 120 && b < 120) ++red;
  }
  return red;
}

// Numbers the lines from 0, as rowOf does, so the rows in a failure message can be compared
// directly with the offsets a test expects.
std::string dump(const Page& page) {
  std::string all;
  for (std::size_t i = 0; i < page.size(); ++i) all += std::to_string(i) + ": " + page[i] + "\n";
  return all;
}

// A batter, bowler and keeper with a full set of figures.
const FieldList kAllRounder = {
    {"PLAYED", num(25)},
    {"CAPTAINED", num(3)},
    {"FLDRUNOUTS", num(0)},
    {"CATCHES", num(12)},
    {"STUMPINGS", num(4)},
    {"KEPTWKT", num(6)},
    {"LASTPLAYED", test::day(2026, 1, 1)},
    {"DEBUTDATA", text("Debut against Little Snoring at the Home Ground on 02-May-2020, "
                       "scoring 12 runs and taking 1 wicket.")},
    {"BSDETAILS", text("102* v Little Snoring on 09-Jun-2024")},
    {"BESTBOWL", text("")},
    {"INNINGS", num(20)},
    {"NOTOUTS", num(4)},
    {"BATRUNS", num(640)},
    {"BATAVE", num(40)},
    {"DUCKS", num(2)},
    {"FIFTIES", num(5)},
    {"HUNDREDS", num(1)},
    {"BATCAUGHT", num(8)},
    {"BATBOWLED", num(4)},
    {"BATLBW", num(1)},
    {"RUNOUT", num(1)},
    {"BATSTUMPED", num(1)},
    {"BATHITWKT", num(0)},
    {"BATOTHER", num(1)},
    {"COMPINNS", num(16)},
    {"FOURS", num(70)},
    {"SIXES", num(8)},
    {"DIDNOTBAT", num(5)},
    {"BALLSFACED", num(800)},
    {"DOTBALLSFA", num(400)},
    {"MATCHESBLD", num(15)},
    {"OVERS", num(100.3)},
    {"BALLS", num(603)},
    {"MAIDENS", num(10)},
    {"BOWLRUNS", num(450)},
    {"BOWLWKTS", num(25)},
    {"BOWLAVE", num(18)},
    {"RUNSOVER", num(4.48)},
    {"STRIKERATE", num(24.1)},
    {"NOBALLS", num(6)},
    {"WIDES", num(12)},
    {"DOTBALLSBO", num(300)},
    {"BOWLCAUGHT", num(10)},
    {"BOWLBOWLED", num(8)},
    {"BOWLLBW", num(4)},
    {"BOWLSTUMPE", num(2)},
    {"BOWLHITWKT", num(1)},
    {"FIVEWKTS", num(1)},
    {"TENWKTS", num(0)},
    {"MISBATBALL", num(1)},
    {"MISBATDOTS", num(0)},
    {"MISBOWLDOT", num(0)},
    {"NODUCKINNS", num(5)},
    {"NODUCKPE", text("09-Mar-2025 to 01-Jan-2026")},
    {"BESTDUCKRU", num(8)},
    {"BESTDUCKPE", text("01-May-2022 to 20-Jun-2023")},
};

// Holds one register player, John Smith, and the criteria handed to the report. print writes
// figures into his row and selects it, and printSelected then prints whatever row is selected.
// Both leave the raw text in text_, so a test must print before it reads text_.
class PlayerSheet : public test::ReportTest {
 protected:
  PlayerSheet() {
    code_ = StoreData::addPlayer("Smith", "John", "J.R.");
    // The criteria dates are written day first: 01/04/2025 appears on the sheet as 01-Apr-2025,
    // which the INDIV job test checks.
    criteria_.selection.periodFrom = "01/04/2025";
    criteria_.selection.periodTo = "30/09/2025";
    criteria_.selection.opponents = "All Opponents";
    criteria_.selection.teamTypes = {"Saturday League"};
    criteria_.selection.venue = "Both";
  }

  // The sheet of the player's register row, CUMULATE selected on it.
  Page print(const FieldList& fields = {}) {
    StoreData::setPlayer(code_, fields);
    // printIndiv is given the criteria but no player, so the row has to be selected before the
    // run.
    workspace().select(&StoreData::playerRow(code_));
    return printSelected();
  }

  // The sheet of the selected table's current row.
  Page printSelected() {
    text_ = printText([this] { printIndiv(criteria_); });
    const std::vector<Page> printed = pages(text_);
    // An ASSERT cannot stand here, because gtest's fatal checks return without a value and this
    // function returns a Page. A wrong page count is therefore recorded as a failure and the first
    // page is still handed back.
    EXPECT_EQ(printed.size(), 1u) << text_;
    return printed.front();
  }

  AnalysisParams criteria_;
  int code_ = 0;
  std::string text_;
};

TEST_F(PlayerSheet, PrintsEverythingHeldForOnePlayerOnOnePage) {
  const Page page = print(kAllRounder);
  test::expectGolden(text_, "reports", "player_sheet.txt");

  EXPECT_EQ(page[4], std::string(24, ' ') + "INDIVIDUAL CUMULATIVE STATISTICS");
  const int name = rowOf(page, "PLAYER'S NAME: John Smith");
  // The checks below are offsets from this row, so the test stops here, showing the page, when the
  // name is not found.
  ASSERT_GT(name, 0) << dump(page);
  // The keeper's three columns.
  const auto line = [&](int row) { return page[static_cast<std::size_t>(row)]; };
  // The zero in FLDRUNOUTS prints as a dash, not as 0.
  EXPECT_EQ(line(name + 4), " Matches Played: 25         Captained: 3           Run-Outs: -");
  EXPECT_EQ(line(name + 5), "    Kept Wicket: 6            Catches: 12         Stumpings: 4");
  EXPECT_EQ(line(name + 7),
            "  Duck-Free Run: Gone 5 innings without a duck. 09-Mar-2025 to 01-Jan-2026");
  EXPECT_EQ(line(name + 10), "    Last Played: Thursday, 1st January 2026");
  // The debut narrative wrapped at 52 characters, 17 columns in; the empty
  // best bowling memo prints its label only.
  EXPECT_EQ(line(name + 12), "          Debut: Debut against Little Snoring at the Home Ground on");
  EXPECT_EQ(line(name + 13),
            std::string(17, ' ') + "02-May-2020, scoring 12 runs and taking 1 wicket.");
  EXPECT_EQ(line(name + 14), "   Best Batting: 102* v Little Snoring on 09-Jun-2024");
  EXPECT_EQ(line(name + 15), "   Best Bowling: ");
  EXPECT_EQ(line(name + 16), "        BATTING ANALYSIS                         BOWLING ANALYSIS ");
  // The two analyses share each printed line. The 15 innings bowled are the row's MATCHESBLD, not
  // its INNINGS, which gives the 20 on the left.
  EXPECT_EQ(line(name + 17), " Innings Batted:      20                  Innings Bowled:      15");
  const int warning = rowOf(page, "WARNING:  Numbers in RED indicate incomplete data!");
  // The twenty analysis rows run from name + 17 to name + 36, one more line follows, and the
  // warning stands at name + 38. It is printed here because kAllRounder has a MISBATBALL of 1.
  EXPECT_EQ(warning, name + 38) << dump(page);
}

TEST_F(PlayerSheet, APlayerWhoNeitherBattedNorBowled) {
  const Page page =
      print({{"INNINGS", num(0)}, {"OVERS", num(0)}, {"DIDNOTBAT", num(2)}, {"BOWLAVE", num(999)}});
  const int first = rowOf(page, " Innings Batted: ");
  ASSERT_GT(first, 0) << dump(page);
  EXPECT_EQ(page[static_cast<std::size_t>(first)],
            " Innings Batted:    <none>                Innings Bowled:   <none>");
  // A player without innings still gets his count of matches not batted, while without overs the
  // Overs label is followed by nothing.
  EXPECT_EQ(page[static_cast<std::size_t>(first + 1)],
            "    Did Not Bat:       2                           Overs: ");
  EXPECT_EQ(rowOf(page, "WARNING"), -1);
  EXPECT_NE(rowOf(page, "   Best D-F Run: <not yet batted>"), -1) << dump(page);
  // The two-column general block.
  EXPECT_NE(rowOf(page, "        Catches: -                     Run-Outs: -"), -1) << dump(page);
  // With no KEPTWKT given, the general block takes its two-column form, which has no
  // wicket-keeping entry.
  EXPECT_EQ(rowOf(page, "Kept Wicket"), -1);
}

TEST_F(PlayerSheet, ValuesThatReadAsWords) {
  struct Case {
    FieldList fields;
    std::string label;
    std::string expected;  // the line from the label on, up to the bowling label
  };
  // An average of 999 and one of 0 with 40 runs scored both read as open, while 13.33 prints as a
  // number. In the last case 60 runs from 80 balls give the strike rate 60 * 100 / 80 = 75.0.
  const std::vector<Case> cases = {
      {{{"INNINGS", num(3)}, {"BATAVE", num(999)}, {"BATRUNS", num(40)}},
       "        Average: ",
       "        Average:  <open>"},
      {{{"INNINGS", num(3)}, {"BATAVE", num(0)}, {"BATRUNS", num(40)}},
       "        Average: ",
       "        Average:  <open>"},
      {{{"INNINGS", num(3)}, {"BATAVE", num(13.33)}, {"BATRUNS", num(40)}},
       "        Average: ",
       "        Average:      13.33"},
      {{{"INNINGS", num(3)}, {"BALLSFACED", num(0)}},
       "    Balls Faced: ",
       "    Balls Faced:    <none recorded>"},
      {{{"INNINGS", num(4)}, {"BALLSFACED", num(80)}, {"BATRUNS", num(60)}},
       "    Balls Faced: ",
       "    Balls Faced:      80  75.0 S/R"},
  };
  for (const Case& c : cases) {
    const Page page = print(c.fields);
    const int row = rowOf(page, c.label);
    ASSERT_GT(row, 0) << dump(page);
    // The first 40 columns are the batting half of the line. Cutting there and trimming the blanks
    // at the end keeps the bowling figures out of the comparison.
    const std::string line = page[static_cast<std::size_t>(row)].substr(0, 40);
    EXPECT_EQ(line.substr(0, line.find_last_not_of(' ') + 1), c.expected);
  }
}

TEST_F(PlayerSheet, BowlingValuesThatReadAsWords) {
  struct Case {
    FieldList fields;
    std::string label;
    std::string expected;
  };
  // The word depends on which figure is zero: 2 wickets for 0 runs make the average open, while 0
  // wickets for 20 runs make it none. Maidens are also given as a share of the overs, so 2 in 10
  // is 20.0%.
  const std::vector<Case> cases = {
      {{{"OVERS", num(3)}, {"BOWLWKTS", num(2)}, {"BOWLRUNS", num(0)}},
       "         Average: ",
       "         Average:  <open>"},
      {{{"OVERS", num(3)}, {"BOWLWKTS", num(0)}, {"BOWLRUNS", num(20)}},
       "         Average: ",
       "         Average:    <none>"},
      {{{"OVERS", num(3)}, {"BOWLWKTS", num(0)}},
       "     Strike Rate: ",
       "     Strike Rate:  <no wickets>"},
      {{{"OVERS", num(3)}, {"RUNSOVER", num(0)}},
       "    Economy Rate: ",
       "    Economy Rate:   <no runs>"},
      {{{"OVERS", num(10.3)}}, "           Overs: ", "           Overs:      10.3"},
      {{{"OVERS", num(10)}, {"MAIDENS", num(2)}},
       "         Maidens: ",
       "         Maidens:       2  20.0%"},
  };
  for (const Case& c : cases) {
    const Page page = print(c.fields);
    // The blanks in the label matter. The bowling Average has nine before it, and the batting one
    // starts its line with eight, so the search cannot stop at the batting label.
    const int row = rowOf(page, c.label);
    ASSERT_GT(row, 0) << dump(page);
    // The bowling half starts at column 40 and is compared to the end of the line, untrimmed. A
    // line shorter than 40 characters would make substr throw.
    EXPECT_EQ(page[static_cast<std::size_t>(row)].substr(40), c.expected);
  }
}

TEST_F(PlayerSheet, TheWarningFollowsAnyIncompleteCount) {
  for (const char* field : {"MISBATBALL", "MISBATDOTS", "MISBOWLDOT"}) {
    FieldList fields = {{"MISBATBALL", num(0)}, {"MISBATDOTS", num(0)}, {"MISBOWLDOT", num(0)}};
    // The same player is printed first with all three counts at zero, so a warning in the second
    // print comes from the one count raised after it.
    EXPECT_EQ(rowOf(print(fields), "WARNING"), -1);
    // The list now names the field twice, and the case relies on the later value, 1, being the one
    // that stays in the row.
    fields.push_back({field, num(1)});
    const Page page = print(fields);
    const int warning = rowOf(page, "WARNING:  Numbers in RED indicate incomplete data!");
    EXPECT_GT(warning, 0) << field;
    // "Completed Inns:" is on the last analysis row, and one line separates it from the warning.
    EXPECT_EQ(warning, rowOf(page, "Completed Inns:") + 2) << field;
  }
}

TEST_F(PlayerSheet, OnAPrinterIncompleteFiguresAreRed) {
  if (!kit::kitUsable()) GTEST_SKIP() << "the kit's fonts are missing";
  const auto printed = [&](const FieldList& fields) {
    StoreData::setPlayer(code_, fields);
    workspace().select(&StoreData::playerRow(code_));
    printPdf([&] { printIndiv(criteria_); });
    return kit::printKit().lastPdfFile();
  };
  FieldList complete = kAllRounder;
  // Overrides the MISBATBALL of 1 copied from kAllRounder, so the two sheets differ in this one
  // figure.
  complete.push_back({"MISBATBALL", num(0)});
  const std::filesystem::path plain = printed(complete);
  // A complete sheet must have no red at all. Otherwise the count above zero for the second sheet
  // would prove nothing about the marking.
  EXPECT_EQ(redPixels(plain), 0);
  const std::filesystem::path marked = printed(kAllRounder);
  // Two different paths show that the second run wrote a PDF of its own, so the red counted next
  // belongs to it and not to the first sheet.
  ASSERT_NE(marked, plain);
  EXPECT_GT(redPixels(marked), 0);
  std::string all;
  const auto pages = test::pdfPages(marked);
  ASSERT_EQ(pages.size(), 1u);
  for (const std::string& line : pages.front()) all += line + "\n";
  for (const char* wanted :
       {"PLAYER'S NAME: John Smith", "GENERAL INFORMATION", "Kept Wicket:", "BATTING ANALYSIS",
        "BOWLING ANALYSIS", "Ten Wkt Inns:", "Numbers in RED indicate incomplete data!"}) {
    EXPECT_NE(all.find(wanted), std::string::npos) << wanted << "\n" << all;
  }
}

// PRINT "INDIV", as the player card's F7 asks for it, with no question.
TEST_F(PlayerSheet, ThePrintJobIndivPrintsTheSheetOfTheRowOnShow) {
  // The job is found because the fixture's constructor registers the report printers before each
  // test.
  ASSERT_NE(output::findJobPrinter("INDIV"), nullptr);
  StoreData::setPlayer(code_, kAllRounder);
  workspace().select(&StoreData::playerRow(code_));
  const Page page = pages(printJobText("INDIV", criteria_)).front();
  EXPECT_NE(rowOf(page, "PLAYER'S NAME: John Smith"), -1) << dump(page);
  EXPECT_NE(rowOf(page, "Period From: 01-Apr-2025"), -1) << dump(page);
}

// After an analysis the sheet prints the averages table's row on show,
// titled by the season of the team records.
TEST_F(PlayerSheet, ASeasonalSheetIsTitledByItsSeason) {
  data.makeAveTables("SI", "ALL SEASONS");
  test::ReportData::addAveRow("Alan", "Adams", {{"INNINGS", num(4)}, {"BATRUNS", num(90)}});
  struct Case {
    const char* season;
    std::string title;
    int column;
  };
  // The columns centre each title in 80: the 40 characters of the first leave (80 - 40) / 2 = 20,
  // the 32 of the last leave 24, and the 33 of the 2025 title leave 23.5, which is cut to 23.
  for (const Case& c : {Case{"ALL SEASONS", "ALL SEASONS SEASON INDIVIDUAL STATISTICS", 20},
                        Case{"2025", "2025 SEASON INDIVIDUAL STATISTICS", 23},
                        Case{"CUMULATIVE", "INDIVIDUAL CUMULATIVE STATISTICS", 24}}) {
    test::ReportData::setTeamRecs({{"SEASON", text(c.season)}});
    // Makes AVE the selected table again, on its first row and without a filter, so that
    // printSelected prints Alan Adams and not the register's John Smith.
    test::ReportData::showAve(1, "");
    const Page page = printSelected();
    EXPECT_EQ(page[4], std::string(static_cast<std::size_t>(c.column), ' ') + c.title);
    EXPECT_NE(rowOf(page, "PLAYER'S NAME: Alan Adams"), -1);
    EXPECT_NE(rowOf(page, "           Runs:      90"), -1) << dump(page);
  }
}

}  // namespace
}  // namespace tlr::reports
