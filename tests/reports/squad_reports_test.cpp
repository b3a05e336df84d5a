// The captaincy and toss summary and detail and the membership paid
// analysis, printed into a text file from their work tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/date_text.h"
#include "kit/page_settings.h"
#include "reports/squad_reports.h"
#include "tests/reports/player_report_fixture.h"
#include "tests/support/golden.h"

namespace tlr::test {
namespace {

// Supplies the selection criteria shared by the captaincy and toss tests. The membership report
// takes no criteria and reads its own table. Each test builds the work table its report prints
// from.
class SquadReportTest : public PlayerReportTest {
 protected:
  SquadReportTest() {
    criteria.selection.periodFrom = "01/04/2025";
    criteria.selection.periodTo = "30/09/2025";
    criteria.selection.opponents = "All Opponents";
    criteria.selection.teamTypes = {"Saturday XI"};
    criteria.selection.venue = "Both";
  }

  // Three captains whose results and tosses each add up to the matches captained: for Archer 5 + 3
  // + 1 + 1 and 6 + 3 + 1 both make 10. Keep that balance when changing a figure, as the expected
  // shares are worked out from it.
  void captains(dbf::WorkArea& capt) {
    addRow(capt, {{"CODE", num(1)},
                  {"FIRSTNAME", txt("Adam")},
                  {"SURNAME", txt("Archer")},
                  {"CAPTAINED", num(10)},
                  {"WON", num(5)},
                  {"LOST", num(3)},
                  {"DRAWN", num(1)},
                  {"TIED", num(1)},
                  {"TOSSWON", num(6)},
                  {"TOSSLOST", num(3)},
                  {"TOSSNR", num(1)},
                  {"TOSSWONBAT", num(4)}});
    // Brook has no TOSSWON, which leaves nothing to take the bat and field shares from.
    addRow(capt, {{"CODE", num(2)},
                  {"FIRSTNAME", txt("Ben")},
                  {"SURNAME", txt("Brook")},
                  {"CAPTAINED", num(4)},
                  {"WON", num(1)},
                  {"LOST", num(2)},
                  {"ABANDONED", num(1)},
                  {"TOSSLOST", num(2)},
                  {"TOSSUN", num(1)},
                  {"TOSSNR", num(1)}});
    // Cole has initials and no first name, so the summary must fall back on "J.K. Cole".
    addRow(capt, {{"CODE", num(3)},
                  {"INITIALS", txt("J.K.")},
                  {"SURNAME", txt("Cole")},
                  {"CAPTAINED", num(1)},
                  {"DRAWN", num(1)},
                  {"TOSSWON", num(1)}});
  }

  AnalysisParams criteria;
};

TEST_F(SquadReportTest, CaptaincySummary) {
  dbf::WorkArea& capt = makeCaptaincyTable();
  captains(capt);
  capt.goTop();
  // Moves off the first row, so that a report which ended at the top of the table would not pass
  // the record check below.
  capt.skip();
  const std::uint32_t record = capt.recordNumber();
  const std::string text = printed([&] {
    kit::aPageSet().orientation = 'L';  // the summary is always printed in landscape
    reports::printCaptain(criteria, true);
  });
  expectGolden(text, "reports", "captaincy_summary.txt");
  // The report goes through the whole table, yet must return to the record it was called on.
  EXPECT_EQ(capt.recordNumber(), record);

  const std::vector<std::string> lines = splitAt(text, '\n');
  EXPECT_EQ(lineWith(lines, "CAPTAINCY AND TOSS SUMMARY"), at(27, "CAPTAINCY AND TOSS SUMMARY"));
  EXPECT_EQ(lineWith(lines, "Ordered by:"), at(24, "Ordered by:  Name (alphabetical)"));
  EXPECT_EQ(lineWith(lines, "Team-Type: "), at(40, "    Team-Type: ") + "Saturday XI");
  // The summary carries no date footer, while the toss detail does; lineWith gives an empty string
  // when no line matches.
  EXPECT_EQ(lineWith(lines, "Printed: "), "");
  // Ben Brook never won the toss: blanks under toss won, bat and field.
  const std::string brook = lineWith(lines, "Ben Brook");
  // The name fills 22 cells, 9 characters and 13 blanks, and the matches captained follow in 3.
  EXPECT_EQ(brook.substr(0, 22), "Ben Brook" + std::string(13, ' '));
  EXPECT_EQ(brook.substr(22, 3), "  4");
  const std::string adam = lineWith(lines, "Adam Archer");
  // Toss won (a share of captained), then won and batted, won and fielded
  // (shares of toss won).
  EXPECT_EQ(adam.substr(74, 8), "  6  60%");
  // 4 of the 6 tosses won were followed by batting, 67%. Fielding is the remainder, 6 - 4 = 2, or
  // 33%.
  EXPECT_EQ(adam.substr(112), "  4  67%   2  33%");
  EXPECT_EQ(brook.substr(74, 8), std::string(8, ' '));
  // Both pairs of count and share are blank here, 17 cells in all, where zeros might be expected.
  EXPECT_EQ(brook.substr(112), std::string(17, ' '));
  EXPECT_NE(lineWith(lines, "J.K. Cole"), "");
  // Totals: the tied, abandoned, uncontested and unrecorded counts are those
  // of the whole table.
  const std::string totals = lineWith(lines, "TOTALS:");
  // 10 + 4 + 1 matches captained; this 15 is the base of the percentages in the totals row.
  EXPECT_EQ(totals.substr(0, 25), at(12, "TOTALS:    15"));
  // 1 of 15 is 6.7%, shown as 7%.
  EXPECT_EQ(totals.substr(55, 17), "  1   7%   1   7%") << totals;  // tied, abandoned
  // The unrecorded tosses are one of Archer's and one of Brook's: 2 of 15 is 13%.
  EXPECT_EQ(totals.substr(93, 17), "  1   7%   2  13%") << totals;  // uncontested, not recorded
}

TEST_F(SquadReportTest, CaptaincySummaryOnAPrinterNarrowsTheMargin) {
  dbf::WorkArea& capt = makeCaptaincyTable();
  captains(capt);
  kit::aPageSet().textFile = false;  // as a printer without a kit: texts only move the position
  // Starting the run sets the left margin to 5, which gives the check after the report a known
  // value to differ from.
  output::startReportRun();
  EXPECT_EQ(output::reportRun().leftMargin, 5);
  reports::printCaptain(criteria, true);
  // The report itself lowers the margin and leaves it lowered when it returns.
  EXPECT_EQ(output::reportRun().leftMargin, 1);
  // The flag was changed on the page settings directly, so it is put back by hand.
  kit::aPageSet().textFile = true;
}

TEST_F(SquadReportTest, TossDetail) {
  // The toss rows hold codes, and the report looks up the names. The first toss row refers to
  // opponent 2, so simply taking the first opponent would print "Bexley" and fail.
  dbf::WorkArea& opponents = data.area("OPPONENT");
  addRow(opponents, {{"CODE", num(1)}, {"TEAMNAME", txt("Bexley")}});
  addRow(opponents, {{"CODE", num(2)}, {"TEAMNAME", txt("Cray Valley")}});
  addRow(data.area("TEAMTYPE"), {{"CODE", num(1)}, {"TEAMNAME", txt("Saturday XI")}});
  dbf::WorkArea& toss = makeTossTable();
  addRow(toss, {{"MATCHDATE", xbase::Value::date(xbase::Date::fromYmd(2025, 5, 3))},
                {"OPPS", num(2)},
                {"TEAMTYPE", num(1)},
                {"HORA", txt("H")},
                {"FIRSTNAME", txt("Adam")},
                {"SURNAME", txt("Archer")},
                {"TOSS", txt("Won")},
                {"BATTED", txt("1st")},
                {"RESULT", txt("Won")}});
  // This row has initials but no first name. Unlike the summary, the detail does not print the
  // initials.
  addRow(toss, {{"MATCHDATE", xbase::Value::date(xbase::Date::fromYmd(2025, 5, 10))},
                {"OPPS", num(1)},
                {"TEAMTYPE", num(1)},
                {"HORA", txt("A")},
                {"INITIALS", txt("J.K.")},
                {"SURNAME", txt("Cole")},
                {"TOSS", txt("Un-C")},
                {"BATTED", txt("2nd")},
                {"RESULT", txt("Abandoned")}});
  // Leaves the table on its last row, record 2, where the report must leave it too.
  toss.goBottom();
  const std::string text = printed([&] { reports::printToss(criteria); });
  const std::vector<std::string> lines = splitAt(text, '\n');
  EXPECT_EQ(toss.recordNumber(), 2u);
  // Titles are centred over 80 cells: (80 - 25) / 2 gives 27, rounded down.
  EXPECT_EQ(lineWith(lines, "CAPTAINCY AND TOSS DETAIL"), at(27, "CAPTAINCY AND TOSS DETAIL"));
  EXPECT_EQ(lineWith(lines, "Ordered by:"), at(28, "Ordered by:  Match Date"));
  EXPECT_EQ(lineWith(lines, " MATCH "),
            " MATCH                                                                            "
            "TOSS         MATCH ");
  EXPECT_EQ(lineWith(lines, " DATE "),
            " DATE          OPPONENT                       H/A  TEAM-TYPE                      "
            "RESULT  BAT  RESULT    CAPTAIN'S NAME      ");
  const std::string first = lineWith(lines, "Archer");
  // Opponent and team type are each padded to 30 cells: 11 characters and 19 blanks.
  EXPECT_EQ(first, at(1, kit::shortDate(xbase::Date::fromYmd(2025, 5, 3))) + at(3, "Cray Valley") +
                       std::string(19, ' ') + " (H)  Saturday XI" + std::string(19, ' ') +
                       " Won     1st  Won       Adam Archer" + std::string(14, ' '));
  // A captain without a first name: the column begins with a blank.
  const std::string second = lineWith(lines, "Cole");
  EXPECT_EQ(second.substr(second.find("Abandoned")), "Abandoned  Cole" + std::string(16, ' '));
  // The date footer ends the report, right-justified.
  const std::string footer = lineWith(lines, "Printed: ");
  EXPECT_EQ(footer.size(), 80u);
  // The label starts 29 cells from the right edge, 9 for itself and 20 for what follows. That
  // remainder changes with the day of printing, so it is not compared.
  EXPECT_EQ(footer.substr(80 - 29, 9), "Printed: ") << footer;
  // A text that ends in a line break splits into a last, empty piece; the footer is then the piece
  // before it.
  EXPECT_EQ(footer, lines.back().empty() ? lines[lines.size() - 2] : lines.back());
}

TEST_F(SquadReportTest, MembershipCountsListedPaidAndUnpaid) {
  dbf::WorkArea& member = makeMembershipTable();
  const char* names[] = {" Able, Ann", " Best, Bob", " Cole, Cy",  " Dunn, Di",   " Eve, Ed",
                         " Ford, Fay", " Grey, Gus", " Hunt, Hal", " Irwin, Ivo", " Joyce, Jon"};
  // Every third row from the first is a paid member: rows 0, 3, 6 and 9 make 4 paid and 6 unpaid.
  // The matches played run from 2 to 11, so both one and two digits are printed.
  for (int i = 0; i < 10; ++i) {
    addRow(member, {{"CODE", num(i + 1)},
                    {"NAME", txt(names[i])},
                    {"MEMBER", yes(i % 3 == 0)},
                    {"PLAYED", num(i + 2)}});
  }
  const std::string text = printed([] { reports::printMembership(); });
  expectGolden(text, "reports", "membership.txt");
  const std::vector<std::string> lines = splitAt(text, '\n');
  EXPECT_EQ(lineWith(lines, "MEMBERSHIP PAID ANALYSIS"), at(28, "MEMBERSHIP PAID ANALYSIS"));
  // The name starts at cell 11 and takes 25 cells with its padding, so the paid column begins at
  // 36, where the next check cuts its line.
  EXPECT_EQ(lineWith(lines, " Able, Ann"),
            at(11, " Able, Ann") + std::string(15, ' ') + " Yes" + std::string(7, ' ') + "  2");
  EXPECT_EQ(lineWith(lines, " Best, Bob").substr(36, 14), " No          3");
  // The three counts must agree: 4 paid and 6 unpaid make the 10 listed.
  EXPECT_EQ(lineWith(lines, "Listed: "), at(30, "Listed:  10"));
  EXPECT_EQ(lineWith(lines, "  Paid: "), at(30, "  Paid:   4"));
  EXPECT_EQ(lineWith(lines, "Unpaid: "), at(30, "Unpaid:   6"));
}

}  // namespace
}  // namespace tlr::test
