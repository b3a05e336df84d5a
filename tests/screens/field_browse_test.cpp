// The MVP, fielding, captaincy, toss and single-match MVP screen: each
// job's start (heading, legend, box title, border text), its keys, F7
// through a recording PRINT, the captaincy road from the analysis entry and
// the match card's road to the single-match lists; registered by name.

#include "screens/field_browse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/averages.h"
#include "data/request_params.h"
#include "entry/work_tables.h"
#include "kit/network.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"
#include "store/create_files.h"
#include "store/match_card.h"
#include "tests/screens/screens_fixture.h"

namespace tlr::test {
namespace {

using screens::FieldBrowseScreen;
using xbase::Date;
using xbase::Value;

constexpr std::string_view kLeftMark = "\xE2\x95\xA1 ";   // "╡ "
constexpr std::string_view kRightMark = " \xE2\x95\x9E";  // " ╞"

// Both marks belong to the text looked for, so a label must match from end to end: \"1 PLAYERS ARE
// INCLUDED\" is not found inside \"11 PLAYERS ARE INCLUDED\".
std::string inBorder(std::string_view text) {
  return std::string(kLeftMark) + std::string(text) + std::string(kRightMark);
}

// Fixture for every list in these tests. Keys are queued before the run, and each kShotKey among
// them leaves a copy of the screen in `shots`, numbered from 0 in script order. The helpers read
// rows, cells, the heading and the legend from those copies, so they work after the screen has
// closed.
class FieldBrowse : public RankedBrowseTest {
 protected:
  // The job name alone decides which list opens. The second check makes a screen that ends too
  // early fail, since keys of its script would be left over.
  void runScreen(std::string_view job) {
    ASSERT_TRUE(screen.run([&] { screens::fieldBrowse(job, params); })) << screen.dump();
    EXPECT_TRUE(screen.scriptFinished());
  }

  static dbf::WorkArea& ave() { return StatsData::table("AVE"); }
  // With at(), asking for a copy that was never taken throws instead of reading past the end.
  const ScreenShot& shot(std::size_t n) const { return shots.at(n); }
  // The browse cells between two columns of the row of a screen copy that
  // holds `text`.
  std::vector<std::string> cellsAt(std::size_t n, std::string_view text, int left,
                                   int right) const {
    // A text that is not on the screen gives a negative row and so an empty list. Tests therefore
    // assert the number of cells before they index into them.
    const int row = shot(n).rowWith(text);
    if (row < 0) return {};
    // Both columns are included: 6 to 72 is 67 characters.
    return cellsOf(shot(n).text(row, left, right - left + 1));
  }
  std::string heading(std::size_t n) const { return kit::trimmed(shot(n).row(1)); }
  std::string legend(std::size_t n) const { return kit::trimmed(shot(n).row(29)); }

  // `count` players with MVP points by both methods, player 1 the best.
  static void addMvpPlayers(int count) {
    // Player 1 gets 199 points, player 2 gets 198 and player 51 gets 149. All differ, so the
    // ranking is fixed, and both point fields are filled, so a report by either method lists
    // everybody.
    for (int code = 1; code <= count; ++code) {
      AnalysisData::addAveRow(
          code, "Player" + std::to_string(code),
          {{"PLAYED", num(2)}, {"MVBAT", num(200 - code)}, {"MVPCBAT", num(200 - code)}});
    }
  }

  // Two fielders: Ann Able (5 matches, keeper of 3 innings, 10 byes in 300
  // balls, 2 catches and a stumping as keeper) and Bob Baker (1 match,
  // keeper of one innings, 2 byes in 50 balls, a catch).
  static void addFielders() {
    // Able concedes 10 byes for 3 dismissals, 3.33 each, and 10 in 300 balls, 3.33 per 100. He has
    // 5 matches and 3 innings as keeper, enough for the thresholds of 3 and 2 used below.
    AnalysisData::addAveRow(1, "Able",
                            {{"PLAYED", num(5)},
                             {"KEPTWKT", num(3)},
                             {"WKBYES", num(10)},
                             {"WKBALLS", num(300)},
                             {"WKCATCH", num(2)},
                             {"WKSTUMP", num(1)},
                             {"WKAVE", num(10.0 / 3)},
                             {"CATCHES", num(2)},
                             {"STUMPINGS", num(1)}},
                            "CUMULATIVE", "Ann");
    // Baker is better by dismissal (2 / 1 = 2.00) but worse by balls (2 in 50 is 4.00 per 100), so
    // the two keeper orders must differ. One match and one innings as keeper keep him below both
    // thresholds.
    AnalysisData::addAveRow(2, "Baker",
                            {{"PLAYED", num(1)},
                             {"KEPTWKT", num(1)},
                             {"WKBYES", num(2)},
                             {"WKBALLS", num(50)},
                             {"WKCATCH", num(1)},
                             {"WKAVE", num(2)},
                             {"CATCHES", num(1)}},
                            "CUMULATIVE", "Bob");
  }
};

// ---- MVP rankings ----

struct MvpPrintCase {
  // 50 and 51 are the two sides of the limit: the question comes only above 50.
  int rows;
  std::vector<int> toReport;  // menu keys
  // These keys go in after F7. When the list is empty no copy is taken either, so the test then
  // expects `shots` to be empty.
  std::vector<int> answer;    // to the question; empty: not asked
  // When this is false the three fields after it are not checked.
  bool printed;
  bool firstPageOnly;
  // Expected in slot 10 of the selection handed to PRINT: 1 for the first report, 2 for the
  // Play-Cricket one.
  int method;
  // Counted from 1 down the menu, and compared with the report style.
  int reportRow;
};

class MvpPrint : public FieldBrowse, public ::testing::WithParamInterface<MvpPrintCase> {};

// The whole script is built from the case before the screen runs: menu keys, F7, the answer if one
// is expected, and Esc to leave the list.
TEST_P(MvpPrint, MoreThanFiftyRowsAskHowManyToPrint) {
  const MvpPrintCase& c = GetParam();
  addMvpPlayers(c.rows);
  std::vector<RecordedCall>& printed = record("PRINT");
  for (int k : c.toReport) screen.press(k);
  screen.press(key::F7);
  // The copy is asked for only when the question should be up; otherwise it would picture the list
  // and spoil the check for no copies.
  if (!c.answer.empty()) screen.press(kShotKey);
  for (int k : c.answer) screen.press(k);
  // This Esc is meant for the list. Should the question appear in a case that expects none, the
  // Esc would answer it instead, nothing would be printed, and the count below would fail.
  screen.press(key::Esc);
  runScreen("MVP");

  if (c.answer.empty()) {
    EXPECT_TRUE(shots.empty());
  } else {
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_TRUE(shot(0).contains("How many MVP records do you want to Print?")) << shot(0).dump();
    EXPECT_TRUE(shot(0).contains("First 50 only (1-page)"));
    EXPECT_TRUE(shot(0).contains("All (" + std::to_string(c.rows) + ")"));
  }
  ASSERT_EQ(printed.size(), c.printed ? 1u : 0u);
  // Without a print there is no first entry to look at, so the test stops here.
  if (!c.printed) return;
  EXPECT_EQ(printed[0].args.at(0).asText(), "MVP");
  EXPECT_FALSE(printed[0].args.at(2).asLogical());  // portrait
  const SelectionTexts& slots = printed[0].params.selection;
  EXPECT_EQ(slots.slot(11).asLogical(), c.firstPageOnly);
  EXPECT_EQ(slots.slot(10).asNumber(), c.method);
  EXPECT_EQ(printed[0].params.reportStyle, c.reportRow);
}

// In the last case eight Downs from row 1 reach row 9, which is the report row expected. In the
// case answered with Esc the method and row are 0 only to fill the places.
INSTANTIATE_TEST_SUITE_P(
    Cases, MvpPrint,
    ::testing::Values(
        MvpPrintCase{51, {key::Enter}, {key::Enter}, true, true, 1, 1},  // "First 50 only"
        MvpPrintCase{51, {key::Enter}, {key::Right, key::Enter}, true, false, 1, 1},  // "All"
        MvpPrintCase{51, {key::Enter}, {key::Esc}, false, false, 0, 0},  // back to the list
        MvpPrintCase{50, {key::Enter}, {}, true, false, 1, 1},           // not asked
        // "Play-Cricket MVP" (order 28) prints by the standard method.
        MvpPrintCase{50,
                     {key::Down, key::Down, key::Down, key::Down, key::Down, key::Down, key::Down,
                      key::Down, key::Enter},
                     {},
                     true,
                     false,
                     2,
                     9}));

// The all-rounder heading has one line more than the aggregate one, so the marked row must move
// down with it. The bar is easily left behind on the old row, which is why positions and colours
// are both read.
TEST_F(FieldBrowse, F3ToTheAllRounderAverageRewritesTheHeadingAndMarksOneRowLower) {
  for (int code = 1; code <= 3; ++code) {
    AnalysisData::addAveRow(code, "Player" + std::to_string(code),
                            {{"PLAYED", num(3)},
                             {"INNINGS", num(3)},
                             {"COMPINNS", num(2)},
                             {"MATCHESBLD", num(2)},
                             {"BOWLWKTS", num(2)},
                             {"MVBAT", num(10 * code)},
                             {"ALLROUNDAV", num(20 + code)}});
  }
  FieldBrowseScreen shown("MVP", params);
  // Chooses row 1 of the menu that open is about to show.
  screen.press(key::Enter);  // "Total MVP - Aggregate"
  int before = 0;
  ASSERT_TRUE(screen.run([&] {
    ASSERT_TRUE(shown.open());
    shown.show();
  })) << screen.dump();
  // Only the start is compared, which leaves the wording of the qualification itself out of this
  // test.
  EXPECT_TRUE(kit::trimmed(screen.row(1)).starts_with("MOST VALUED PLAYER:  Qualification is: "))
      << screen.row(1);
  EXPECT_EQ(kit::trimmed(screen.row(29)),
            "↑↓ PgUp PgDn= MOVE ▐ <F3>= MENU ▐ <F6>= TOGGLE CRIT ▐ <F7>= PRINT ▐ <Esc>= EXIT");
  // Measured from the top of the box and not of the screen, so the figure can be compared after F3
  // even if the box has moved.
  before = shown.browse()->currentRow() - shown.browse()->top;
  EXPECT_EQ(before, 3);  // the border, one heading line, the rule
  const int bottom = shown.browse()->bottom;
  EXPECT_NE(screen.row(bottom).find(inBorder("Ordered by: TOTAL MVP - AGGREGATE")),
            std::string::npos)
      << screen.dump();

  // Row 12 of the menu, opened on row 1 again.
  for (int i = 0; i < 11; ++i) screen.press(key::Down);
  // Eleven Downs from row 1 stand on row 12, the style checked at the end. They are queued before
  // handle, which waits in the menu until it is answered.
  screen.press(key::Enter);
  ASSERT_TRUE(screen.run([&] {
    // A true result means that the screen carries on after the menu; leaving the menu would end
    // it.
    ASSERT_TRUE(shown.handle(key::F3));
    shown.show();
  })) << screen.dump();
  EXPECT_TRUE(kit::trimmed(screen.row(1)).starts_with("MVP ALL-ROUNDER:  Qualification is: "))
      << screen.row(1);
  // The box is asked for again after F3, as its top, bottom and view belong to the new report.
  const screens::StatsBrowse& after = *shown.browse();
  const int row = after.currentRow();
  // Four rows below the top now: border, two heading lines, rule.
  EXPECT_EQ(row - after.top, before + 1);  // under the two-line heading
  // Player3 leads with an all-rounder average of 23 against 22 and 21.
  EXPECT_NE(screen.row(row).find("Player3"), std::string::npos) << screen.dump();
  EXPECT_EQ(screen.attr(row, after.view.left), term::kPlainAttr);
  // The row below must not be marked as well, so exactly the current row carries the bar at this
  // point.
  EXPECT_NE(screen.attr(row + 1, after.view.left), term::kPlainAttr);
  EXPECT_NE(screen.row(after.bottom).find(inBorder("Ordered by: ALL-ROUNDER (Average)")),
            std::string::npos);
  EXPECT_EQ(params.reportStyle, 12);
  shown.close();
  // After close the AVE table is free of the filter and back in order 1 for whoever uses it next.
  EXPECT_EQ(ave().filterText(), "");
  EXPECT_EQ(ave().order(), 1);
}

TEST_F(FieldBrowse, LeavingTheMvpMenuEndsTheScreen) {
  addMvpPlayers(3);
  // A single Esc on the menu must be enough to end the screen.
  screen.press({kShotKey, key::Esc});
  runScreen("MVP");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_TRUE(shot(0).contains("Select MVP data to view?"));
  EXPECT_EQ(ave().filterText(), "");
}

// ---- Wicket keeping, dismissals in the field, appearances ----

struct FieldingCase {
  // Serves twice: it opens the list, and PRINT must be handed the same name.
  const char* job;
  const char* heading;         // at the start
  // Compared as a beginning only, so a case may stop before the threshold's own words, as CATCH
  // does.
  const char* headingAfterF6;  // its beginning, the qualification applied
  const char* border;
  const char* legend;
  const char* help;
};

class FieldingLists : public FieldBrowse, public ::testing::WithParamInterface<FieldingCase> {};

// One script serves both jobs: a copy at the start, F6, a second copy, then help, print and leave.
// F1 and F7 come after F6, so they are tried with the thresholds on.
TEST_P(FieldingLists, StartWithoutTheThresholdsAndF6AppliesThem) {
  const FieldingCase& c = GetParam();
  addFielders();
  // Both thresholds are set for both jobs. Able passes each (5 matches, 3 innings as keeper) and
  // Baker fails each (1 and 1), so F6 brings the count from 2 to 1 whichever one the job uses.
  StatsData::setControl("PLAYEDCRIT", num(3));
  StatsData::setControl("KEEPERCRIT", num(2));
  std::vector<RecordedCall>& printed = record("PRINT");
  std::string topic;
  kit::setHelpOperation([&](std::string_view asked, const term::WaitContext&) { topic = asked; });
  screen.press({kShotKey, key::F6, kShotKey, key::F1, key::F7, key::Esc});
  runScreen(c.job);
  // Removed before the checks, since an ASSERT that fails would return with the handler still
  // pointing at `topic`.
  kit::setHelpOperation({});

  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(heading(0), c.heading);
  EXPECT_EQ(legend(0), c.legend);
  EXPECT_TRUE(shot(0).contains(inBorder("2 PLAYERS ARE INCLUDED"))) << shot(0).dump();
  EXPECT_TRUE(shot(0).contains(inBorder(c.border))) << shot(0).dump();
  EXPECT_TRUE(shot(0).contains("Bob Baker"));
  EXPECT_TRUE(heading(1).starts_with(c.headingAfterF6)) << heading(1);
  // F6 has to change the heading as well as the rows.
  EXPECT_NE(heading(1), heading(0));
  EXPECT_TRUE(shot(1).contains(inBorder("1 PLAYERS ARE INCLUDED"))) << shot(1).dump();
  EXPECT_FALSE(shot(1).contains("Bob Baker"));
  EXPECT_EQ(topic, c.help);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].args.at(0).asText(), c.job);
  EXPECT_FALSE(printed[0].args.at(2).asLogical());
  EXPECT_EQ(ave().filterText(), "");
  EXPECT_EQ(ave().order(), 1);
}

// F5 is offered only in the keeper's legend, as only that list has two orders to switch between.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldingLists,
    ::testing::Values(
        FieldingCase{"WKEEPER", "WICKET KEEPER ANALYSIS:  Qualification is: All Keepers",
                     "WICKET KEEPER ANALYSIS:  Qualification is: 2 Innings Kept Wicket",
                     "Ordered by: Byes per Dismissal",
                     "↑↓ PgUp PgDn=MOVE ▐ <F5>=SWITCH ORD ▐ <F6>=TOGGLE CRIT ▐ <F7>=PRINT ▐ "
                     "<Esc>=EXIT",
                     "WICKET KEEPING"},
        FieldingCase{
            "CATCH", "INDIVIDUAL DISMISSALS",
            "INDIVIDUAL DISMISSALS:  Qualification is: ", "Ordered by: Total Individual Dismissals",
            "↑↓ PgUp PgDn = MOVE ▐  <F6> = TOGGLE CRITERIA ▐  <F7> = PRINT ▐  <Esc> = EXIT",
            "INDIVIDUAL DISMISSALS"}));

// Three copies: the first order, the second after F5, and the first again after another F5.
TEST_F(FieldBrowse, TheKeeperListSwitchesBetweenItsTwoOrdersWithF5) {
  addFielders();
  screen.press({kShotKey, key::F5, kShotKey, key::F5, kShotKey, key::Esc});
  runScreen("WKEEPER");
  ASSERT_EQ(shots.size(), 3u);
  // Tells the order by which name stands higher on the screen. Both names must be present, because
  // a missing one has a negative row and would count as first.
  const auto firstRowOf = [&](std::size_t n) {
    const int able = shot(n).rowWith("Ann Able");
    const int baker = shot(n).rowWith("Bob Baker");
    return able < baker ? std::string("Able") : std::string("Baker");
  };
  // Byes per dismissal: Baker 2.00, Able 3.33; per 100 balls: Able 3.33,
  // Baker 4.00.
  EXPECT_EQ(firstRowOf(0), "Baker");
  EXPECT_TRUE(shot(0).contains(inBorder("Ordered by: Byes per Dismissal")));
  EXPECT_TRUE(shot(0).contains("DISMISSAL"));
  EXPECT_EQ(firstRowOf(1), "Able");
  EXPECT_TRUE(shot(1).contains(inBorder("Ordered by: Byes per 100 Balls"))) << shot(1).dump();
  EXPECT_TRUE(shot(1).contains("100 BALLS"));
  // Switching the order must not bring the thresholds in: the heading still says all keepers.
  EXPECT_EQ(heading(1), "WICKET KEEPER ANALYSIS:  Qualification is: All Keepers");
  EXPECT_EQ(firstRowOf(2), "Baker");
}

TEST_F(FieldBrowse, NoKeeperEndsTheScreenWithTheHintToLowerTheKeeperThreshold) {
  // Able has matches and a catch but never kept wicket, so the keeper list is empty although the
  // table is not.
  AnalysisData::addAveRow(1, "Able", {{"PLAYED", num(3)}, {"CATCHES", num(1)}});
  StatsData::setControl("KEEPERCRIT", num(2));
  // The copy shows the error box and Enter closes it; the screen then ends without an Esc.
  screen.press({kShotKey, key::Enter});
  runScreen("WKEEPER");
  EXPECT_TRUE(anyShot("ERROR:  Nothing to display!"));
  EXPECT_TRUE(anyShot("Try reducing the Wicket Keeper qualification criteria."));
  ASSERT_FALSE(screen.tones().empty());
  EXPECT_EQ(screen.tones().front().frequencyHz, 100);
  EXPECT_EQ(ave().filterText(), "");
}

TEST_F(FieldBrowse, AnEmptyListOfAnotherJobHasNoKeeperHint) {
  // The keeper threshold is set here too, so the missing hint can only be due to the job.
  StatsData::setControl("KEEPERCRIT", num(2));
  screen.press({kShotKey, key::Enter});
  runScreen("CATCH");
  EXPECT_TRUE(anyShot("ERROR:  Nothing to display!"));
  EXPECT_FALSE(anyShot("Wicket Keeper"));
}

// The question after F7 is answered in three ways: Enter takes the first choice, Esc gives the
// listing, and Right with Enter gives the listing as well. Esc therefore still prints, unlike at
// the MVP question, where it cancels. The last Esc leaves the list.
TEST_F(FieldBrowse, AppearancesPrintTheSheetOrTheListingAndEscPrintsTheListing) {
  addFielders();
  std::vector<RecordedCall>& printed = record("PRINT");
  screen.press({kShotKey, key::F7, kShotKey, key::Enter, key::F7, key::Esc, key::F7, key::Right,
                key::Enter, key::Esc});
  runScreen("APPEAR");
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(heading(0), "APPEARANCES");
  EXPECT_TRUE(shot(0).contains(inBorder("Ordered by: Appearances Made")));
  EXPECT_TRUE(shot(1).contains("What type of print do you require?"));
  EXPECT_TRUE(shot(1).contains("Individual Performance"));
  EXPECT_TRUE(shot(1).contains("Appearance Listing"));
  ASSERT_EQ(printed.size(), 3u);
  EXPECT_EQ(printed[0].args.at(0).asText(), "INDIV");
  EXPECT_EQ(printed[1].args.at(0).asText(), "APPEAR");
  EXPECT_EQ(printed[2].args.at(0).asText(), "APPEAR");
}

TEST_F(FieldBrowse, ASeasonRowPutsTheRowsSeasonFirstInTheBottomBorder) {
  AnalysisData::addSeasonRow("2023");
  // The row is stored under 2023 and not as a cumulative one, which is what brings the season into
  // the border.
  AnalysisData::addAveRow(1, "Able", {{"PLAYED", num(2)}, {"CATCHES", num(3)}}, "2023", "Ann");
  screen.press({kShotKey, key::Esc});
  runScreen("CATCH");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_TRUE(shot(0).contains(inBorder("Season: 2023 ▐ Ordered by: Total Individual Dismissals")))
      << shot(0).dump();
}

// ---- Captaincy and toss, from the captaincy request ----

class CaptaincyLists : public FieldBrowse {
 protected:
  // The base set-up goes first. The tests below store matches under captain 1, Alan Adams, and
  // captain 2, who has to be Brian Baker.
  void SetUp() override {
    FieldBrowse::SetUp();
    EntryData::addPlayer("Baker", "Brian", "B");
    EntryData::addPlayer("Clarke", "Colin", "C.D.");
  }

  // The criteria as offered, then the menu's keys, then no other search.
  void runCaptaincy(std::initializer_list<int> menuKeys) {
    screen.press({key::Enter, key::Enter, key::Enter, key::Enter});
    // The wait stands in the script between the criteria and the menu, so the menu's keys follow
    // only after it.
    screen.waitTicks(100000);
    screen.press(menuKeys);
    // The Esc is for the captaincy menu, so `menuKeys` must already have left the list with an Esc
    // of its own. Right and Enter then decline another search.
    screen.press({key::Esc, key::Right, key::Enter});
    // Starts from the request and not from fieldBrowse, so the list works on parameters the
    // analysis has made itself.
    ASSERT_TRUE(screen.run([] { analysis::averages("CAPTAIN"); })) << screen.dump();
    EXPECT_TRUE(screen.scriptFinished());
  }

  // The cells of the row of `name` in a screen copy, inside the box of the
  // captaincy summary (columns 6 to 72).
  std::vector<std::string> rowCells(std::size_t n, std::string_view name) const {
    return cellsAt(n, name, 6, 72);
  }
};

TEST_F(CaptaincyLists, OneCaptainWhoNeverWonTheTossPansToBlankTossDecisions) {
  // The first number is the captain and the second the toss: 1 won, 2 lost, 4 uncontested, as the
  // cells in these tests show. The flag tells whether his side batted first.
  data.storeCaptained(Date::fromYmd(2023, 6, 3), 1, 2, false, "Lost by 5 runs");
  std::vector<RecordedCall>& printed = record("PRINT");
  runCaptaincy(
      {key::Enter, kShotKey, key::Right, kShotKey, key::Left, kShotKey, key::F7, key::Esc});
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(heading(0), "CAPTAINCY AND TOSS SUMMARY");
  EXPECT_NE(shot(0).row(0).find("TALLORA Ver: 4.30"), std::string::npos);
  // The text has a space of its own in front, so two spaces follow the left mark.
  EXPECT_TRUE(shot(0).contains(inBorder(" ONLY ONE PLAYER IS INCLUDED"))) << shot(0).dump();
  EXPECT_TRUE(shot(0).contains(inBorder("Ordered by: Captain's Name")));
  EXPECT_EQ(legend(0),
            "↑↓ PgUp PgDn = MOVE  ▐  → = TOSS  RESULTS  ▐  <F7> = PRINT  ▐  <Esc> = EXIT");
  // Name, total, won, lost, drawn, tied, abandoned: counts.
  std::vector<std::string> left = rowCells(0, "Alan Adams");
  ASSERT_GE(left.size(), 7u) << shot(0).dump();
  EXPECT_EQ(kit::trimmed(left[1]), "1");
  // A count of zero is left blank, not shown as 0.
  EXPECT_EQ(kit::trimmed(left[2]), "");
  EXPECT_EQ(kit::trimmed(left[3]), "1");

  EXPECT_EQ(legend(1),
            "↑↓ PgUp PgDn = MOVE  ▐  ← = MATCH RESULTS  ▐  <F7> = PRINT  ▐  <Esc> = EXIT");
  // Name, then toss won, lost, uncontested, not recorded, batted, fielded.
  std::vector<std::string> right = rowCells(1, "Alan Adams");
  ASSERT_EQ(right.size(), 7u) << shot(1).dump();
  EXPECT_EQ(kit::trimmed(right[1]), "");
  EXPECT_EQ(kit::trimmed(right[2]), "1");
  // With no toss won there is nothing to take a share of, so the cell must be blank instead of 0%.
  // It is compared untrimmed to hold its width of five.
  EXPECT_EQ(right[5], "     ");
  EXPECT_EQ(right[6].substr(0, 5), "     ");
  EXPECT_TRUE(shot(1).contains("FIELD"));
  // Right and then Left must bring back exactly the first picture.
  EXPECT_EQ(shot(2).rows, shot(0).rows);

  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].args.at(0).asText(), "CAPTAIN");
  EXPECT_TRUE(printed[0].args.at(2).asLogical());  // landscape
}

TEST_F(CaptaincyLists, TheTossDecisionsAreSharesOfTheTossesWon) {
  // Alan Adams won three tosses and batted after two of them.
  data.storeCaptained(Date::fromYmd(2023, 5, 6), 1, 1, true, "Won by 10 runs");
  data.storeCaptained(Date::fromYmd(2023, 6, 3), 1, 1, true, "Lost by 2 wickets");
  data.storeCaptained(Date::fromYmd(2023, 7, 1), 1, 1, false, "Drawn");
  data.storeCaptained(Date::fromYmd(2023, 8, 5), 2, 2, false, "Won by 1 run");
  // Right pans to the toss half before the copy is taken, as the percentages stand there.
  runCaptaincy({key::Enter, key::Right, kShotKey, key::Esc});
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_TRUE(shot(0).contains(inBorder("2 PLAYERS ARE INCLUDED"))) << shot(0).dump();
  std::vector<std::string> adams = rowCells(0, "Alan Adams");
  ASSERT_EQ(adams.size(), 7u) << shot(0).dump();
  EXPECT_EQ(kit::trimmed(adams[1]), "3");
  EXPECT_EQ(kit::trimmed(adams[5]), "67%");
  EXPECT_EQ(kit::trimmed(adams[6]), "33%");
  // The names in alphabetical order.
  EXPECT_LT(shot(0).rowWith("Alan Adams"), shot(0).rowWith("Brian Baker"));
}

TEST_F(CaptaincyLists, TheTossListShowsEachMatchAndEnterOffersItsOverview) {
  // Toss 4 and the flag false are what the cells below show as \"Un-C\" and \"2nd\"; the last
  // argument shows as \"(A)\" after the team.
  data.storeCaptained(Date::fromYmd(2023, 6, 3), 2, 4, false, "Lost by 5 runs", "A");
  std::vector<RecordedCall>& printed = record("PRINT");
  runCaptaincy({key::Down, key::Enter, kShotKey, key::Enter, kShotKey, key::Right, key::Enter,
                kShotKey, key::F7, key::Esc});
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_EQ(heading(0), "CAPTAINCY AND TOSS (by Match)");
  EXPECT_EQ(legend(0),
            "↑↓ PgUp PgDn = MOVE  ▐  <F7> = PRINT  ▐  <Enter> = VIEW MATCH  ▐  <Esc> = EXIT");
  EXPECT_TRUE(shot(0).contains(inBorder("ONLY ONE MATCH IS INCLUDED"))) << shot(0).dump();
  EXPECT_TRUE(shot(0).contains(inBorder("Captain: Brian Baker"))) << shot(0).dump();
  std::vector<std::string> cells = cellsAt(0, "03/06/2023", 4, 74);
  ASSERT_EQ(cells.size(), 5u) << shot(0).dump();
  EXPECT_EQ(kit::trimmed(cells[0]), "03/06/2023");
  EXPECT_EQ(kit::trimmed(cells[1]).substr(0, 14), "Little Snoring");
  // The name fills 30 characters and the mark follows directly, so the cell is cut by position. It
  // is not trimmed first, as that would shift the place.
  EXPECT_EQ(cells[1].substr(30, 3), "(A)");
  EXPECT_EQ(cells[2], "Un-C");
  EXPECT_EQ(cells[3], "2nd");
  EXPECT_EQ(kit::trimmed(cells[4]), "Lost");
  // Enter: the match's outline with [Continue] [Abort]; Abort: the list.
  EXPECT_TRUE(shot(1).contains("Continue")) << shot(1).dump();
  EXPECT_TRUE(shot(1).contains("Abort"));
  EXPECT_TRUE(shot(1).contains("Lost by 5 runs"));
  // Abort must leave the list just as it was, marked row included.
  EXPECT_EQ(shot(2).rows, shot(0).rows);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].args.at(0).asText(), "TOSS");
  EXPECT_FALSE(printed[0].args.at(2).asLogical());
}

// The three Enters after Down choose the toss list, open the match's outline and take Continue.
// The first Esc then leaves the card for the list, and the second leaves the list.
TEST_F(CaptaincyLists, ContinueFromTheTossListOpensTheMatchCardAndComesBack) {
  data.storeCaptained(Date::fromYmd(2023, 6, 3), 1, 1, true, "Won by 5 runs");
  runCaptaincy(
      {key::Down, key::Enter, key::Enter, key::Enter, kShotKey, key::Esc, kShotKey, key::Esc});
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_TRUE(shot(0).contains("VIEW OPTIONS")) << shot(0).dump();
  EXPECT_EQ(heading(1), "CAPTAINCY AND TOSS (by Match)");
  // The card's work files must be gone once it has been left, even though the list it was opened
  // from is still up.
  EXPECT_FALSE(data.has("match.dbf"));
  EXPECT_FALSE(data.has("club1.dbf"));
}

// ---- The match card's MVP lists ----

class SingleMatchLists : public FieldBrowse {
 protected:
  // Gives the second club player, who appears in the stored matches as player 2.
  void SetUp() override {
    FieldBrowse::SetUp();
    EntryData::addPlayer("Baker", "Brian", "B");
  }
  void TearDown() override {
    // Stays empty when a test has loaded no match, and then there is nothing to close or delete.
    if (!aliases.empty()) {
      // The tables are closed before their files are deleted, since an open file may refuse to go.
      closeDbf(aliases);
      entry::deleteTempFiles("VIEW");
    }
  }

  // A stored match of players 1 ("P1") and 2 ("P2") with their points;
  // with a second innings each bats again with other points. Loaded for
  // the card view.
  void storeAndLoad(bool secondInnings) {
    // The points make the two methods disagree. By the first, P2 leads with 10 + 25.5 = 35.5
    // against 30; by Play-Cricket, P1 leads with 30 + 5 + 5 = 40 against 10 + 12 = 22. A list that
    // read the wrong fields would show the wrong player on top.
    StoredMatch m = StoreData::match(Date::fromYmd(2023, 6, 3));
    m.details = {{"HORA", text("H")}, {"BATFIRST", yes()}, {"RESULT", text("Won by 5 runs")}};
    m.club.push_back(StatsData::batter(
        1, 1, "Bowled", 30,
        {{"MVBAT", num(30)}, {"MVPCBAT", num(30)}, {"MVPCCAPT", num(5)}, {"MVPCWIN", num(5)}}));
    m.club.push_back(StatsData::batter(
        2, 2, "Caught", 10,
        {{"MVBAT", num(10)}, {"MVBOWL", num(25.5)}, {"MVPCBAT", num(10)}, {"MVPCBOWL", num(12)}}));
    if (secondInnings) {
      // INNINGS 3 is how the club's second innings is stored here. P1 makes only 5 points in it
      // and P2 makes 40.
      m.club.push_back(
          StatsData::batter(1, 1, "Bowled", 5, {{"INNINGS", num(3)}, {"MVBAT", num(5)}}));
      m.club.push_back(
          StatsData::batter(2, 2, "Bowled", 40, {{"INNINGS", num(3)}, {"MVBAT", num(40)}}));
    }
    data.saveCounted(m);
    // createFiles is told only \"VIEW\" and not which match, so the fixture has to be selected and
    // standing on its record first. With one match stored, the top record is that match.
    dbf::WorkArea& fixtures = StatsData::table("FIXTURES");
    fixtures.setOrder(1);
    fixtures.goTop();
    workspace().select(&fixtures);
    aliases = store::createFiles("VIEW");
    // This ASSERT leaves only the helper, which is why the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_FALSE(aliases.empty());
  }

  // The tables the card view has open, kept here so that TearDown can close them however the test
  // ends.
  std::vector<std::string> aliases;
};

TEST_F(SingleMatchLists, TwoInningsAskWhichEscGivesTheFirstAndF5Switches) {
  ASSERT_NO_FATAL_FAILURE(storeAndLoad(true));
  std::vector<RecordedCall>& printed = record("PRINT");
  // The Esc after the first copy answers the innings question, and the last one leaves the list.
  // F7 is pressed with the second innings showing.
  screen.press({kShotKey, key::Esc, kShotKey, key::F5, kShotKey, key::F7, key::Esc});
  runScreen("MVP-SINGLE");
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_TRUE(shot(0).contains("MVP required for which innings?")) << shot(0).dump();
  EXPECT_TRUE(shot(0).contains("First"));
  EXPECT_TRUE(shot(0).contains("Second"));

  EXPECT_EQ(heading(1), "MOST VALUED PLAYER POINTS FOR THIS INNINGS");
  EXPECT_EQ(legend(1), "↑↓ PgUp PgDn = MOVE ▐ <F5> = SWITCH INNINGS ▐ <F7> = PRINT ▐ <Esc> = EXIT");
  EXPECT_TRUE(shot(1).contains(inBorder("2 PLAYERS ARE INCLUDED"))) << shot(1).dump();
  EXPECT_TRUE(shot(1).contains(inBorder("First Innings"))) << shot(1).dump();
  // First innings: P2 35.50 ahead of P1 30.00.
  std::vector<std::string> p2 = cellsAt(1, "P2 ", 8, 72);
  ASSERT_EQ(p2.size(), 6u) << shot(1).dump();
  EXPECT_EQ(kit::trimmed(p2[0]), "1");
  // Compared untrimmed, which checks the two decimals and the width together.
  EXPECT_EQ(p2[3], " 25.50");
  EXPECT_EQ(p2[4], "      ");
  // A kind of point the player did not score is blank, not 0.00.
  EXPECT_EQ(p2[5], " 35.50");
  EXPECT_LT(shot(1).rowWith("P2 "), shot(1).rowWith("P1 "));

  EXPECT_TRUE(shot(2).contains(inBorder("Second Innings"))) << shot(2).dump();
  // Second innings: P2 40 ahead of P1 5.
  EXPECT_LT(shot(2).rowWith("P2 "), shot(2).rowWith("P1 "));
  std::vector<std::string> p1 = cellsAt(2, "P1 ", 8, 72);
  ASSERT_EQ(p1.size(), 6u) << shot(2).dump();
  EXPECT_EQ(p1[5], "  5.00");

  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].args.at(0).asText(), "MVP-SINGLE");
  EXPECT_FALSE(printed[0].params.selection.slot(11).asLogical());
  EXPECT_EQ(printed[0].params.selection.slot(10).asNumber(), 1);
  // Both innings were shown, so both work tables must come back without a filter.
  EXPECT_EQ(StatsData::table(entry::kClub1).filterText(), "");
  EXPECT_EQ(StatsData::table(entry::kClub2).filterText(), "");
  EXPECT_EQ(StatsData::table(entry::kClub2).order(), 1);
}

TEST_F(SingleMatchLists, OneInningsHasNoQuestionAndF5DoesNothing) {
  ASSERT_NO_FATAL_FAILURE(storeAndLoad(false));
  std::vector<RecordedCall>& printed = record("PRINT");
  // No question is expected, so the first copy is already the list and F5 follows it at once.
  screen.press({kShotKey, key::F5, kShotKey, key::F7, key::Esc});
  runScreen("MVP-PC-SINGLE");
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(heading(0), "PLAY-CRICKET METHOD FOR MOST VALUED PLAYER POINTS FOR THIS MATCH");
  EXPECT_EQ(legend(0), "↑↓ PgUp PgDn = MOVE  ▐  <F7> = PRINT  ▐  <Esc> = EXIT");
  EXPECT_TRUE(shot(0).contains(inBorder("Ordered by: TOTAL MVP Points (Play-Cricket Std Method)")))
      << shot(0).dump();
  // P1: 30 + 5 + 5 = 40 ahead of P2: 10 + 12 = 22.
  std::vector<std::string> p1 = cellsAt(0, "P1 ", 4, 74);
  ASSERT_EQ(p1.size(), 8u) << shot(0).dump();
  EXPECT_EQ(kit::trimmed(p1[0]), "1");
  // The total is printed in whole points, right-aligned: 30 for batting, 5 as captain and 5 for
  // the win.
  EXPECT_EQ(p1[2], "   40");
  EXPECT_EQ(p1[3], " 30");
  EXPECT_EQ(p1[4], "    ");
  EXPECT_EQ(p1[6], "   5");
  EXPECT_LT(shot(0).rowWith("P1 "), shot(0).rowWith("P2 "));
  // Two equal pictures show that F5 changed nothing.
  EXPECT_EQ(shot(1).rows, shot(0).rows);
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].args.at(0).asText(), "MVP-PC-SINGLE");
  // The Play-Cricket job hands over method 2, where the other single-match job hands over 1.
  EXPECT_EQ(printed[0].params.selection.slot(10).asNumber(), 2);
}

// The match is built here because storeAndLoad puts in two players, and the wording for one needs
// a single club record.
TEST_F(SingleMatchLists, OneClubPlayerIsTheOnlyPlayerIncluded) {
  StoredMatch m = StoreData::match(Date::fromYmd(2023, 6, 3));
  m.details = {{"HORA", text("H")}, {"BATFIRST", yes()}, {"RESULT", text("Won by 5 runs")}};
  m.club.push_back(StatsData::batter(1, 1, "Bowled", 30, {{"MVBAT", num(30)}}));
  data.saveCounted(m);
  dbf::WorkArea& fixtures = StatsData::table("FIXTURES");
  fixtures.setOrder(1);
  fixtures.goTop();
  workspace().select(&fixtures);
  // Kept in the fixture's member, so TearDown closes and deletes these files too.
  aliases = store::createFiles("VIEW");
  ASSERT_FALSE(aliases.empty());
  screen.press({kShotKey, key::Esc});
  runScreen("MVP-SINGLE");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(heading(0), "MOST VALUED PLAYER POINTS FOR THIS MATCH");
  EXPECT_TRUE(shot(0).contains(inBorder(" ONLY ONE PLAYER IS INCLUDED"))) << shot(0).dump();
  EXPECT_TRUE(shot(0).contains(inBorder("Ordered by: TOTAL MVP Points (CricHQ Hybrid Method)")));
}

TEST_F(SingleMatchLists, TheCardViewHandsItsListAFreshArray) {
  ASSERT_NO_FATAL_FAILURE(storeAndLoad(false));
  std::vector<RecordedCall>& printed = record("PRINT");
  // 7 serves as a marker: it must neither reach the list opened from the card nor be overwritten
  // by it.
  params.selection.slot(10) = Value::number(7);  // an outer request's array
  // "Most Valued Player", printed, left; the view options left.
  screen.press(
      {key::End, key::Up, key::Up, key::Up, key::Enter, kShotKey, key::F7, key::Esc, key::Esc});
  // The card opened under another request (the toss list's, say).
  const std::vector<std::string> open = aliases;
  replace("OUTER REQUEST", [open](const std::vector<Value>&) {
    store::viewSelect(open);
    return Value();
  });
  ASSERT_TRUE(screen.run([&] { callForRequest("OUTER REQUEST", params); })) << screen.dump();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(heading(0), "MOST VALUED PLAYER POINTS FOR THIS MATCH");
  ASSERT_EQ(printed.size(), 1u);
  const AnalysisParams& handed = printed[0].params;
  EXPECT_FALSE(handed.success);
  EXPECT_EQ(handed.selection.teamTypes, std::vector<std::string>{""});
  // Slot 10 holds the list's own method and not the outer 7, so the array was made anew.
  EXPECT_EQ(handed.selection.slot(10).asNumber(), 1);
  // The outer request gets its array back as it left it.
  EXPECT_EQ(params.selection.slot(10).asNumber(), 7);
}

// ---- Registered by name ----

TEST_F(FieldBrowse, IsRegisteredByNameOverItsStandIn) {
  // Any rows will do, as long as the list has something to show and does not end with the error
  // box.
  addFielders();
  screen.press({kShotKey, key::Esc});
  // Opened by name with the job as a value, the way other parts of the program reach it.
  ASSERT_TRUE(screen.run([&] { callForRequest("FIELDBROWSE", params, {Value::text("CATCH")}); }))
      << screen.dump();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(heading(0), "INDIVIDUAL DISMISSALS");
  EXPECT_FALSE(anyShot("No operation named"));
}

}  // namespace
}  // namespace tlr::test
