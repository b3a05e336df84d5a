// Ranking positions: ties left blank, "ABORT", the empty and long lists'
// messages with the offer to apply the thresholds, the MVP lists named by
// AVE's order, and a match card's team sheet numbered in its MVP order.

#include "analysis/renumber_order.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "analysis/ave_filter.h"
#include "entry/work_tables.h"
#include "tests/analysis/analysis_fixture.h"

namespace tlr::test {
namespace {

using testing::kPeekKey;

// Ranks small seeded tables with analysis::renumberOrder and checks the count it returns, the
// POSITION values it writes and the boxes it shows. Most tests add rows to AVE, choose a filter
// and an index order, queue the keys for any box, and then call renumber, which runs the call on
// the scripted screen. The keys have to be queued before that call, because the box is answered
// from the script. Filter and order belong to the AVE work area, so what a test sets there is what
// the call ranks. The match card test ranks a club sheet in the selected work area instead.
class RenumberOrder : public AnalysisTest {
 protected:
  void SetUp() override {
    data.startClub(1);
    AnalysisData::makeWorkTables();
  }

  // `count` batters who played and batted once, with a completed innings
  // for the first `completed`.
  static void addBatters(int count, int completed = 0) {
    // BATAVE equals the code, so no two rows tie. With 71 rows and 3 completed, codes 1 to 3 carry
    // COMPINNS 5 and the other 68 carry 0, so a threshold of 5 completed innings keeps three rows.
    for (int code = 1; code <= count; ++code) {
      AnalysisData::addAveRow(code, "Player" + std::to_string(1000 + code),
                              {{"PLAYED", num(1)},
                               {"INNINGS", num(1)},
                               {"COMPINNS", num(code <= completed ? 5 : 0)},
                               {"BATRUNS", num(code)},
                               {"BATAVE", num(code)}});
    }
  }

  static dbf::WorkArea& ave() { return StatsData::table("AVE"); }

  int renumber(std::string_view list, int method = 0, bool quiet = false) {
    // A value no test expects, so a run that ends before the call returns cannot pass for an empty
    // list's 0.
    int count = -99;
    EXPECT_TRUE(screen.run([&] { count = analysis::renumberOrder(list, method, quiet); }))
        << screen.dump();
    // Keys left in the script mean that a box the test expected did not open, or closed sooner
    // than expected.
    EXPECT_TRUE(screen.scriptFinished());
    return count;
  }
};

TEST_F(RenumberOrder, TiedRowsAfterTheFirstHaveNoPositionAndTheNextHasItsPlace) {
  // Three rows share 60.0, so the first is placed 1, the next two get 0, and 45.5 is placed 4
  // rather than 2. Tied rows still count towards the returned 4.
  const std::vector<std::tuple<int, const char*, double>> batters{
      {1, "Able", 60.0}, {2, "Baker", 60.0}, {3, "Cole", 60.0}, {4, "Dale", 45.5}};
  for (const auto& [code, name, average] : batters) {
    AnalysisData::addAveRow(code, name,
                            {{"PLAYED", num(3)}, {"INNINGS", num(3)}, {"BATAVE", num(average)}});
  }
  analysis::setAveFilter("BAT");
  ave().setOrder(2);
  EXPECT_EQ(renumber("BATAVERAGES"), 4);
  EXPECT_EQ(StatsData::aveRows({"CODE", "POSITION"}), "1|1\n2|0\n3|0\n4|4\n");
  EXPECT_EQ(ave().get("CODE").asNumber(), 1);  // left on the list's first row
}

TEST_F(RenumberOrder, AbortNumbersNothing) {
  addBatters(3);
  analysis::setAveFilter("BAT");
  ave().setOrder(2);
  // The whole file is compared, so a write to any field would show, not just one to POSITION.
  const std::string before = data.fileBytes("ave.dbf");
  EXPECT_EQ(renumber("ABORT"), analysis::kRenumberAborted);
  EXPECT_EQ(data.fileBytes("ave.dbf"), before);
}

TEST_F(RenumberOrder, ALongListOffersTheThresholdsAndApplyNumbersTheQualifiersAgain) {
  // All 71 rows pass the plain batting filter, which is enough to open the box. The limits set
  // below play no part until "Apply" is chosen.
  addBatters(71, 3);
  StatsData::setControl("BATCRIT", num(5));
  StatsData::setControl("BATCRITBY", text("I"));
  analysis::setAveFilter("BAT");
  ave().setOrder(2);
  // The peek key takes the snapshot while the box is still open. Right then moves from "Continue",
  // where Enter alone would land, to "Apply".
  screen.press({kPeekKey, key::Right, key::Enter});  // "Apply"
  // The count comes from the second numbering: 3 rows reach 5 completed innings, not the 71 first
  // found.
  EXPECT_EQ(renumber("BATAVERAGES"), 3);
  EXPECT_TRUE(watch.showed(
      "WARNING:  There are \"71\" matching records to display.;;You may wish to consider applying "
      "the inclusion criteria.;Inclusion criteria currently set at: All Batters."))
      << watch.all();
  EXPECT_NE(watch.snapshots.at(0).find("Continue"), std::string::npos) << watch.all();
  EXPECT_NE(watch.snapshots.at(0).find("Apply"), std::string::npos) << watch.all();
  // The filter must now refer to the control field, which shows that the narrower list came from a
  // new filter on AVE.
  EXPECT_NE(ave().filterText().find("control->batcrit"), std::string::npos);
  ASSERT_FALSE(screen.tones().empty());
  EXPECT_EQ(screen.tones().front().frequencyHz, 100);  // the error tone first
}

TEST_F(RenumberOrder, ContinueKeepsTheLongList) {
  addBatters(71);
  analysis::setAveFilter("BAT");
  ave().setOrder(2);
  screen.press(key::Enter);  // "Continue"
  EXPECT_EQ(renumber("BATAVERAGES"), 71);
  // Still the plain filter without a threshold, so answering "Continue" has left AVE's selection
  // as it was.
  EXPECT_EQ(ave().filterText(), "played >= 1");
}

TEST_F(RenumberOrder, ALongListUnderTheThresholdsIsOnlyANotice) {
  // Each row has 5 completed innings and so meets the limit of 5. The list stays at 71 rows with
  // the thresholds already on.
  addBatters(71, 71);
  StatsData::setControl("BATCRIT", num(5));
  StatsData::setControl("BATCRITBY", text("I"));
  // The last argument puts the thresholds into the filter from the start, so there is nothing left
  // to apply. The box then advises adjusting them, and a single Enter closes it.
  analysis::setAveFilter("BAT", false, true);
  ave().setOrder(2);
  screen.press({kPeekKey, key::Enter});
  EXPECT_EQ(renumber("BATAVERAGES"), 71);
  EXPECT_TRUE(watch.showed(
      "WARNING:  There are \"71\" matching records to display.;;You may wish to consider "
      "adjusting the inclusion criteria.;Inclusion criteria currently set at: 5 Completed "
      "Innings."))
      << watch.all();
  EXPECT_EQ(watch.snapshots.at(0).find("Apply"), std::string::npos) << watch.all();
}

TEST_F(RenumberOrder, AKeeperListKeepsItsFilterAndAsksAgainUntilContinue) {
  for (int code = 1; code <= 75; ++code) {
    // WKAVE is 999 throughout, so all the rows tie, yet the count returned is still 75 because
    // tied rows are counted.
    AnalysisData::addAveRow(code, "Keeper" + std::to_string(100 + code),
                            {{"PLAYED", num(1)}, {"KEPTWKT", num(1)}, {"WKAVE", num(999)}});
  }
  analysis::setAveFilter("WKEEPER");
  ave().setOrder(9);
  const std::string filter = ave().filterText();
  // The first answer is "Apply". It changes nothing for this list, so the same 75 rows bring the
  // box up again, and the second answer, "Continue", ends it. One peek for each box gives the two
  // snapshots checked below.
  screen.press({kPeekKey, key::Right, key::Enter, kPeekKey, key::Enter});
  EXPECT_EQ(renumber("WKEEPERAVERAGE"), 75);
  EXPECT_EQ(watch.snapshots.size(), 2u);
  EXPECT_TRUE(watch.showed("WARNING:  There are \"75\" matching records to display."));
  EXPECT_EQ(ave().filterText(), filter);
}

// The kind goes to setAveFilter and the list name to renumberOrder. The order is kept apart from
// both because two MVP cases differ in nothing else but still expect different messages.
struct EmptyCase {
  const char* kind;
  const char* list;
  int order;
  const char* message;
};

// The fixture is already a test class, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class EmptyList : public RenumberOrder, public ::testing::WithParamInterface<EmptyCase> {};

// No rows are added, so whichever filter the case sets finds nothing and the count is 0.
TEST_P(EmptyList, SaysWhichThresholdToLower) {
  const EmptyCase& c = GetParam();
  ave().setOrder(c.order);
  analysis::setAveFilter(c.kind);
  screen.press({kPeekKey, key::Enter});
  EXPECT_EQ(renumber(c.list), 0);
  EXPECT_TRUE(watch.showed(c.message)) << watch.all();
  EXPECT_NE(watch.snapshots.at(0).find("Display Error"), std::string::npos) << watch.all();
}

// The two MVP cases show that the order picks the threshold named: 29, the batting impact list,
// asks for the BATTING criteria, while 20, the total, asks for MATCHES PLAYED.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmptyList,
    ::testing::Values(
        EmptyCase{"BAT", "BATAVERAGES", 2,
                  "ERROR:  No records found to display!;;Lower the BATTING qualification "
                  "criteria.;Currently set at All Batters."},
        EmptyCase{"BOWL", "BOWLAVERAGES", 4,
                  "ERROR:  No records found to display!;;Lower the BOWLING qualification "
                  "criteria.;Currently set at All Bowlers."},
        EmptyCase{"WKEEPER", "WKEEPERBYES", 10,
                  "ERROR:  No records found to display!;;Lower the WICKET-KEEPER qualification "
                  "criteria.;Currently set at All Keepers."},
        EmptyCase{"CATCH", "CATCH", 6,
                  "ERROR:  No records found to display!;;Lower the MATCHES PLAYED qualification "
                  "criteria.;Currently set at All Players."},
        EmptyCase{"MVP", "MVP", 29,
                  "ERROR:  No records found to display!;;Lower the BATTING qualification "
                  "criteria.;Currently set at All Players."},
        EmptyCase{"MVP", "MVP", 20,
                  "ERROR:  No records found to display!;;Lower the MATCHES PLAYED qualification "
                  "criteria.;Currently set at All Players."}));

TEST_F(RenumberOrder, QuietNumbersWithoutAWord) {
  addBatters(71);
  analysis::setAveFilter("BAT");
  ave().setOrder(2);
  // The same 71 rows open a box in the tests above. Here no key is queued to answer one, so the
  // quiet flag has to suppress both the box and its tone.
  EXPECT_EQ(renumber("BATAVERAGES", 0, true), 71);
  EXPECT_TRUE(screen.tones().empty());
}

TEST(MvpListName, FollowsTheOrdersTwentyToThirtyTwo) {
  // 19 and 33 lie just outside the range and give an empty name, which pins both ends.
  const std::vector<std::pair<int, std::string_view>> cases{{19, ""},
                                                            {20, "TOTAL MVP - AGGREGATE"},
                                                            {21, "TOTAL MVP - AVERAGE"},
                                                            {22, "BATTING MVP - AGGREGATE"},
                                                            {23, "BATTING MVP - AVERAGE"},
                                                            {24, "BOWLING MVP - AGGREGATE"},
                                                            {25, "BOWLING MVP - AVERAGE"},
                                                            {26, "FIELDING MVP - AGGREGATE"},
                                                            {27, "FIELDING MVP - AVERAGE"},
                                                            {28, "PLAY-CRICKET MVP"},
                                                            {29, "BATTING IMPACT"},
                                                            {30, "BOWLING IMPACT"},
                                                            {31, "ALL-ROUNDER (Average)"},
                                                            {32, "ALL-ROUNDER (Impact)"},
                                                            {33, ""}};
  for (const auto& [order, name] : cases) EXPECT_EQ(analysis::mvpListName(order), name) << order;
}

TEST_F(RenumberOrder, AnMvpListTiesOnWhatItsOrderRanks) {
  // Per innings 5, 5 and 4: tied on the batting average of order 23,
  // though their totals differ.
  AnalysisData::addAveRow(1, "Able", {{"PLAYED", num(2)}, {"INNINGS", num(2)}, {"MVBAT", num(10)}});
  AnalysisData::addAveRow(2, "Baker",
                          {{"PLAYED", num(3)}, {"INNINGS", num(3)}, {"MVBAT", num(15)}});
  AnalysisData::addAveRow(3, "Cole", {{"PLAYED", num(2)}, {"INNINGS", num(2)}, {"MVBAT", num(8)}});
  // Ranked on the totals 10, 15 and 8, Baker would stand first and nobody would tie. Positions 1,
  // 0 and 3 therefore show that the comparison uses the value per innings.
  ave().setOrder(23);
  analysis::setAveFilter("MVP");
  EXPECT_EQ(renumber("MVP"), 3);
  EXPECT_EQ(StatsData::aveRows({"CODE", "POSITION"}), "1|1\n2|0\n3|3\n");
}

TEST_F(RenumberOrder, AMatchCardNumbersItsClubSheetInTheMethodsOrder) {
  data.createWorkTables(1);
  const std::string_view sheet = entry::kClub1;
  // The two scorings disagree on purpose. The MVBAT, MVBOWL and MVFIELD values are 10, 10 and 4,
  // which puts row 3 last; the MVPC values are 2, 2 and 7, which puts it first. Rows 1 and 2 tie
  // under both.
  StatsData::setRow(sheet, 1, {{"CODE", num(1)}, {"MVBAT", num(10)}, {"MVPCBAT", num(2)}});
  StatsData::setRow(sheet, 2, {{"CODE", num(2)}, {"MVBOWL", num(10)}, {"MVPCBOWL", num(2)}});
  StatsData::setRow(sheet, 3, {{"CODE", num(3)}, {"MVFIELD", num(4)}, {"MVPCFIELD", num(7)}});
  // The sheet must be the selected work area before the call. No order is set here, so the orders
  // 4 and 5 checked below are chosen by renumberOrder from the method.
  workspace().select(sheet);

  EXPECT_EQ(renumber("MVP", 1), 3);
  EXPECT_EQ(StatsData::table(sheet).order(), 4);
  EXPECT_EQ(StatsData::field(sheet, 1, "POSITION"), "1");
  EXPECT_EQ(StatsData::field(sheet, 2, "POSITION"), "0");
  EXPECT_EQ(StatsData::field(sheet, 3, "POSITION"), "3");

  // The second run works over the positions of the first. Row 3 goes from 3 to 1 and row 1 from 1
  // to 2, so a value left over from method 1 would fail.
  EXPECT_EQ(renumber("MVP", 2), 3);
  EXPECT_EQ(StatsData::table(sheet).order(), 5);
  EXPECT_EQ(StatsData::field(sheet, 3, "POSITION"), "1");
  EXPECT_EQ(StatsData::field(sheet, 1, "POSITION"), "2");
  EXPECT_EQ(StatsData::field(sheet, 2, "POSITION"), "0");
}

}  // namespace
}  // namespace tlr::test
