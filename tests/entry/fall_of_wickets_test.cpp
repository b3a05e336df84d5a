// The fall-of-wickets grid, headless, on batting sheets the tests fill as
// the batting card would leave them; the stored figures are read back with
// python3-dbf.
#include "entry/fall_of_wickets.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "entry/dismissals.h"
#include "entry/fow_checks.h"
#include "entry/fow_storage.h"
#include "kit/startup.h"
#include "platform/term/console.h"
#include "platform/term/keys.h"
#include "tests/entry/entry_fixture.h"
#include "tests/entry/fall_of_wickets_fixture.h"

namespace tlr::test {
namespace {

namespace key = term::key;
using entry::InningsStatus;
using entry::NextStep;
using testing::kPeekKey;
using xbase::Value;

// ---- Scores and partnerships ----

TEST_F(FallOfWicketsTest, AllOutPartnershipsAreTheDifferencesOfTheScores) {
  InningsStatus status = innings("CLUB1", caughtExcept(11, {11}), 123);
  const std::vector<int> scores{10, 25, 40, 52, 60, 77, 90, 101, 115, 123};
  screen.press('N');  // no times
  for (int k = 1; k <= 10; ++k) {
    scoreCell(scores[static_cast<std::size_t>(k - 1)]);
    batterCell(k);  // the Enter after "10" in the last cell finishes the grid
  }
  EXPECT_EQ(run("CLUB1", status), NextStep::kInningsFinished);

  const std::map<int, std::string> stored = storedFall("club1.dbf");
  const std::vector<int> stands{10, 15, 15, 12, 8, 17, 13, 11, 14, 8};
  for (int k = 1; k <= 10; ++k) {
    const std::string partners =
        entry::partnerText(k, k, false) + "|" + entry::partnerText(k + 1, k + 1, k + 1 == 11);
    EXPECT_EQ(stored.at(k), std::to_string(k) + "|" +
                                std::to_string(stands[static_cast<std::size_t>(k - 1)]) + "|0|N|" +
                                partners)
        << "wicket " << k;
  }
  EXPECT_EQ(stored.at(11), "0|0|0|||");  // no partnership after the last wicket
  EXPECT_EQ(screen.text(kScoreRow, columnOf(10), 3), "123");
  EXPECT_EQ(screen.text(kPartnershipRow, columnOf(6), 3), " 17");
}

// A score of three figures waits for Enter like a shorter one, so the
// Enter after it is not taken by the outgoing batter's cell; the legend says
// what the arrows do in the grid.
TEST_F(FallOfWicketsTest, AThreeFigureScoreTakesEnterLikeAnyOther) {
  InningsStatus status = innings("CLUB1", {"Caught", "Not Out", "Not Out"}, 180);
  screen.press({'N', kPeekKey});
  screen.type("150").press(key::Enter);
  screen.type("1").press(key::Enter);
  EXPECT_EQ(run("CLUB1", status), NextStep::kInningsFinished);
  EXPECT_FALSE(watch.showed("Invalid entry")) << watch.all();
  EXPECT_EQ(storedFall("club1.dbf").at(1).substr(0, 6), "1|150|");
  ASSERT_EQ(watch.snapshots.size(), 1u);
  EXPECT_EQ(snapshotRow(watch.snapshots[0], 29),
            "    ↑↓ = MOVE  ▐  ←→ = WITHIN CELL  ▐  <F10> when FINISHED  ▐  <Esc> = ABORT    ");
}

// A full time waits for Enter like any other cell: the Enter after the
// first wicket's "15.30" moves to the second wicket's score and asks nothing
// about a score the user never typed, and the one after the unbroken
// stand's "16.15", the last cell, ends the grid and nothing after it.
TEST_F(FallOfWicketsTest, AFullTimeWaitsForEnterInTheMiddleOfTheGridAndAtItsEnd) {
  InningsStatus status = innings("CLUB1", caughtExcept(4, {3, 4}), 180);
  std::vector<std::pair<int, int>> cursorWhileFull;
  term::console().setHotKey(kProbeKey, [&](const term::WaitContext&) {
    cursorWhileFull.emplace_back(term::console().cursorRow(), term::console().cursorCol());
  });
  answer('Y');  // "Were FOW times recorded?"
  scoreCell(100);
  batterCell(1);
  screen.type("1530").press(kProbeKey).press(key::Enter);
  scoreCell(150);
  batterCell(2);
  cell("1600");
  screen.type("1615").press(kProbeKey).press(key::Enter);
  EXPECT_EQ(run("CLUB1", status), NextStep::kInningsFinished);
  term::console().setHotKey(kProbeKey, {});

  // The cursor stays on the last of the five places of the time typed in
  // full, which starts one to the left of its wicket's column.
  const int lastPlace = -1 + 4;
  EXPECT_EQ(cursorWhileFull,
            (std::vector<std::pair<int, int>>{{kTimedTimeRow, columnOf(1) + lastPlace},
                                              {kTimedTimeRow, columnOf(3) + lastPlace}}));
  ASSERT_EQ(watch.snapshots.size(), 1u) << watch.all();  // the times question only
  EXPECT_TRUE(screen.tones().empty());
  const std::map<int, std::string> stored = storedFall("club1.dbf");
  EXPECT_EQ(stored.at(1), "1|100|15.3|N|   1 1|   2 2");
  EXPECT_EQ(stored.at(2), "2|50|16|N|   2 2|   3 3 (n/o)");
  EXPECT_EQ(stored.at(3), "0|30|16.15|U|   3 3 (n/o)|   4 4 (n/o)");
}

// Correcting an earlier wicket's outgoing batter works out again who was in
// at the later wickets: wicket 3 first given batter 1, then, reached again
// with Enter from the start of the grid, batter 4; wicket 4 then takes
// batter 1, who was still in.
TEST_F(FallOfWicketsTest, ACorrectedOutgoingBatterChangesWhoIsInAtLaterWickets) {
  InningsStatus status = innings("CLUB1", caughtExcept(6, {5, 6}), 100);
  screen.press('N');
  scoreCell(10);
  batterCell(2);
  scoreCell(20);
  batterCell(3);
  scoreCell(30);
  batterCell(1);
  screen.type("40").press(key::PgDn);  // the grid is read again from its first cell
  for (int cell = 0; cell < 5; ++cell) screen.press(key::Enter);
  batterCell(4);
  screen.press(key::Enter);
  batterCell(1);  // the last cell: the grid is finished
  EXPECT_EQ(run("CLUB1", status), NextStep::kInningsFinished);
  EXPECT_FALSE(watch.showed("Batter out must be either")) << watch.all();
  const std::map<int, std::string> stored = storedFall("club1.dbf");
  EXPECT_EQ(stored.at(3), "4|10|0|N|   1 1|   4 4");
  EXPECT_EQ(stored.at(4), "1|10|0|N|   1 1|   5 5 (n/o)");
  EXPECT_EQ(stored.at(5), "0|60|0|U|   5 5 (n/o)|   6 6 (n/o)");
}

TEST_F(FallOfWicketsTest, LastWicketBelowTheTotalIsAskedAboutAndKept) {
  InningsStatus status = innings("CLUB1", caughtExcept(11, {11}), 123);
  screen.press('N');
  const std::vector<int> scores{10, 25, 40, 52, 60, 77, 90, 101, 115};
  for (int k = 1; k <= 9; ++k) {
    scoreCell(scores[static_cast<std::size_t>(k - 1)]);
    batterCell(k);
  }
  scoreCell(125);
  answer(key::Enter);  // above the total: refused
  scoreCell(110);
  answer(key::Enter);  // below the ninth wicket: refused
  scoreCell(120);
  answer('A');  // the penalty-runs question in the cell
  batterCell(10);
  answer('A');  // and again when the grid is finished
  EXPECT_EQ(run("CLUB1", status), NextStep::kInningsFinished);

  EXPECT_TRUE(watch.showed(
      "ERROR:  The score entered for the fall of the last wicket is greater than the Total score "
      "which is \"123\"."))
      << watch.all();
  EXPECT_TRUE(watch.showed("ERROR:  Score at fall of wicket must be between \"115\" and \"123\"."))
      << watch.all();
  EXPECT_TRUE(watch.showed(
      "WARNING:  The score entered for the fall of the last wicket to fall does not match the "
      "Total score which is \"123\".;;This may be correct if penalty runs were awarded after the "
      "innings closed?"))
      << watch.all();
  EXPECT_TRUE(watch.showed(
      "WARNING:  The score-entered for the fall of the last wicket does not match the Total score "
      "which is 123\".;This may be correct if penalty runs were awarded after the innings "
      "closed?"))
      << watch.all();
  const std::map<int, std::string> stored = storedFall("club1.dbf");
  EXPECT_EQ(stored.at(10).substr(0, 6), "10|5|0");  // 115 + 5: the last wicket fell at 120
}

TEST_F(FallOfWicketsTest, TwoNotOutGiveTheUnbrokenPartnership) {
  InningsStatus status = innings("CLUB1", caughtExcept(8, {7, 8}), 180);
  const std::vector<int> scores{20, 45, 60, 100, 130, 150};
  screen.press('N');
  for (int k = 1; k <= 6; ++k) {
    scoreCell(scores[static_cast<std::size_t>(k - 1)]);
    batterCell(k);
  }
  EXPECT_EQ(run("CLUB1", status), NextStep::kInningsFinished);

  EXPECT_EQ(screen.text(kScoreRow, columnOf(7), 3), "180");
  EXPECT_EQ(screen.text(kBatterRow, columnOf(7), 3), "u/b");
  EXPECT_EQ(screen.text(kPartnershipRow, columnOf(7), 3), " 30");
  const std::map<int, std::string> stored = storedFall("club1.dbf");
  EXPECT_EQ(stored.at(6), "6|20|0|N|   6 6|   7 7 (n/o)");
  EXPECT_EQ(stored.at(7), "0|30|0|U|   7 7 (n/o)|   8 8 (n/o)");
  EXPECT_EQ(stored.at(8), "0|0|0|||");
}

TEST_F(FallOfWicketsTest, NoWicketOffersNoCellAndStoresTheTotal) {
  InningsStatus status = innings("CLUB1", caughtExcept(2, {1, 2}), 87);
  EXPECT_EQ(run("CLUB1", status), NextStep::kInningsFinished);  // no key is asked for
  EXPECT_EQ(screen.text(kScoreRow, columnOf(1), 3), " - ");
  EXPECT_EQ(screen.text(kBatterRow, columnOf(1), 3), "u/b");
  EXPECT_EQ(screen.text(kPartnershipRow, columnOf(1), 3), " 87");
  const std::map<int, std::string> stored = storedFall("club1.dbf");
  EXPECT_EQ(stored.at(1), "0|87|0|U|   1 1 (n/o)|   2 2 (n/o)");
  EXPECT_EQ(stored.at(2), "0|0|0|||");
}

TEST_F(FallOfWicketsTest, GridIsDrawnAtTheBottomInItsColours) {
  InningsStatus status = innings("CLUB1", caughtExcept(2, {1, 2}), 87);
  run("CLUB1", status);
  std::string rule;
  for (int i = 0; i < 78; ++i) rule += "═";
  EXPECT_EQ(screen.row(22), "╞" + rule + "╡");
  EXPECT_EQ(screen.row(23),
            "│                     1     2     3     4     5     6     7     8     9    10  │");
  EXPECT_EQ(screen.row(24),
            "├──────────────────┬─────┬─────┬─────┬─────┬─────┬─────┬─────┬─────┬─────┬─────┤");
  EXPECT_EQ(screen.text(25, 0, 26), "│ Score at Fall    │  -  │");
  EXPECT_EQ(screen.text(26, 0, 26), "│ Outgoing Batter  │ u/b │");
  EXPECT_EQ(screen.text(27, 0, 26), "│ Partnership      │  87 │");
  EXPECT_EQ(screen.row(28),
            "╘══════════════════╧═════╧═════╧═════╧═════╧═════╧═════╧═════╧═════╧═════╧═════╛");
  EXPECT_EQ(screen.attr(23, 0), term::attrFromPair("W+/B"));
  EXPECT_EQ(screen.attr(kPartnershipRow, columnOf(1) + 1), term::attrFromPair("GR+/B"));
}

TEST_F(FallOfWicketsTest, ScoreBelowThePreviousWicketSendsTheGridBackUnwritten) {
  InningsStatus status = innings("CLUB1", caughtExcept(4, {3, 4}), 60);
  std::vector<std::string> whileRejected;
  term::console().setHotKey(key::F8, [&](const term::WaitContext&) {
    whileRejected = {EntryData::field("CLUB1", 1, "STAND"), EntryData::field("CLUB1", 2, "STAND"),
                     EntryData::field("CLUB1", 1, "FOWTYPE")};
  });
  screen.press('N');
  scoreCell(10);
  batterCell(1);
  scoreCell(25);
  screen.type("2").press({key::Up, key::Up, key::Up});  // back to the first score
  scoreCell(30);
  screen.press(key::F10);
  answer(key::Enter);
  screen.press({kPeekKey, key::F8});  // the grid read again, nothing written
  scoreCell(10);
  screen.press({key::Enter, key::Enter, key::Enter});
  EXPECT_EQ(run("CLUB1", status), NextStep::kInningsFinished);
  term::console().setHotKey(key::F8, {});

  EXPECT_TRUE(watch.showed(
      "ERROR:  Score at fall of wicket \"2\" is less than the score recorded at the fall of the "
      "previous wicket!;Such errors will lead to inaccurate Partnership Records."))
      << watch.all();
  ASSERT_EQ(watch.snapshots.size(), 2u);
  const std::string& again = watch.snapshots[1];
  EXPECT_EQ(snapshotText(again, kScoreRow, columnOf(1), 3), " 30");
  EXPECT_EQ(snapshotText(again, kScoreRow, columnOf(2), 3), " 25");
  EXPECT_EQ(snapshotText(again, kBatterRow, columnOf(2), 2), " 2");
  EXPECT_EQ(whileRejected, (std::vector<std::string>{"0", "0", ""}));

  const std::map<int, std::string> stored = storedFall("club1.dbf");
  EXPECT_EQ(stored.at(1), "1|10|0|N|   1 1|   2 2");
  EXPECT_EQ(stored.at(2), "2|15|0|N|   2 2|   3 3 (n/o)");
  EXPECT_EQ(stored.at(3), "0|35|0|U|   3 3 (n/o)|   4 4 (n/o)");
}

// A batter who did not bat was never in: typed as a wicket's, he is
// refused with "Re-enter" only. A wicket left without a batter is out of
// sequence when the grid is finished, and may be let stand.
TEST_F(FallOfWicketsTest, ABatterWhoDidNotBatIsRefusedAndABlankOneIsOutOfSequence) {
  InningsStatus status = innings("CLUB1", caughtExcept(4, {3, 4}), 60);
  screen.press('N');
  scoreCell(10);
  batterCell(1);
  scoreCell(25);
  batterCell(9);  // nobody beyond 4 batted
  answer(key::Enter);
  screen.press({key::Up, key::F10});
  answer('A');
  run("CLUB1", status);
  EXPECT_TRUE(watch.showed("ERROR:  Invalid entry!;Batter out must be either \"2\" or \"3\"."))
      << watch.all();
  ASSERT_FALSE(watch.snapshots.empty());
  EXPECT_EQ(watch.snapshots.front().find("Accept"), std::string::npos);  // only "Re-enter"
  EXPECT_TRUE(watch.showed(
      "WARNING:  Outgoing Batter at fall of wicket 2 is out of sequence!;Such errors will lead to "
      "inaccurate Partnership Records."))
      << watch.all();
  EXPECT_EQ(storedFall("club1.dbf").at(2), "0|15|0|N|   2 2|   3 3 (n/o)");
}

TEST_F(FallOfWicketsTest, OppositionSheetsHaveTheShorterWordings) {
  InningsStatus status = innings("OPPS1", caughtExcept(5, {4, 5}), 60);
  screen.press('N');
  scoreCell(10);
  batterCell(3);
  answer(key::Enter);  // not in: refused, without the club's lines
  batterCell(1);
  scoreCell(25);
  screen.type("2").press({key::Up, key::Up, key::Up});
  scoreCell(30);
  screen.press(key::F10);
  answer(key::Enter);
  screen.press(key::Esc);
  answer('Y');
  run("OPPS1", status);
  EXPECT_TRUE(watch.showed(
      "ERROR:  Invalid entry!;Batter out must be either \"1\" or \"2\".;However, if a batter has "
      "\"Retired (not out)\";Press [Accept] to accept batter 3 as the outgoing batter at the fall "
      "of the 1st wicket."))
      << watch.all();
  EXPECT_EQ(watch.all().find("distorted"), std::string::npos);
  EXPECT_TRUE(watch.showed(
      "ERROR:   Score at fall of wicket \"2\" is less than the score recorded at the fall of the "
      "previous wicket!"))
      << watch.all();
  EXPECT_EQ(watch.all().find("Such errors"), std::string::npos);
}

// ---- Outgoing batters ----

// Batter 3 retired hurt, came back and is not out with batter 7; batter 5
// was out while 3 was off.
std::vector<std::string> retiredAndResumed() {
  return {"Caught", "Caught", "Not Out", "Caught", "Caught", "Caught", "Not Out", "Caught"};
}

TEST_F(FallOfWicketsTest, AcceptedOutgoingBatterOutOfTurnRecordsTheRetirement) {
  InningsStatus status = innings("CLUB1", retiredAndResumed(), 150);
  screen.press('N');
  scoreCell(10);
  batterCell(1);
  scoreCell(25);
  batterCell(2);
  scoreCell(40);
  batterCell(5);
  answer('A');
  answer('3');  // batter 3 retired
  scoreCell(60);
  screen.press(kPeekKey);  // "ERR" for the third wicket
  batterCell(7);
  answer(key::Enter);  // 4 and 6 are in
  batterCell(1);
  answer(key::Enter);  // out before
  batterCell(4);
  scoreCell(80);
  batterCell(7);
  answer(key::Enter);  // 7 is not out
  batterCell(6);
  scoreCell(100);
  batterCell(8);
  EXPECT_EQ(run("CLUB1", status), NextStep::kInningsFinished);

  EXPECT_TRUE(watch.showed(
      "ERROR:  Invalid entry!;Batter out must be either \"3\" or \"4\".;However, if a batter has "
      "\"Retired (not out)\";this can create distorted batting partnership records.;Accordingly, "
      "partnerships involving Retired (not out) ;Batters will be recorded as minus one (-1).;Press "
      "[Accept] to accept batter 5 as the outgoing batter at the fall of the 3rd wicket."))
      << watch.all();
  ASSERT_GE(watch.snapshots.size(), 6u);
  EXPECT_NE(watch.snapshots[1].find("Which Batter Retired (not out)?"), std::string::npos);
  EXPECT_NE(watch.snapshots[1].find("  3  "), std::string::npos);
  EXPECT_NE(watch.snapshots[1].find("Both"), std::string::npos);
  EXPECT_EQ(snapshotText(watch.snapshots[2], kPartnershipRow, columnOf(3), 3), "ERR");
  EXPECT_TRUE(watch.showed("ERROR:  Invalid entry!;Batter out must be either \"4\" or \"6\"."))
      << watch.all();
  EXPECT_TRUE(watch.showed(
      "ERROR:  Invalid entry!;Batter out must be either \"4\" or \"6\".;Batter 1 has been entered "
      "as the outgoing Batter for the 1st wicket."))
      << watch.all();
  EXPECT_EQ(watch.snapshots[4].find("Accept"), std::string::npos);  // only "Re-enter"
  EXPECT_TRUE(watch.showed("ERROR:  Invalid entry!;Batter \"7\" has been recorded as not out."))
      << watch.all();

  // The card has 3 "Not Out": he came back, and the innings is left with
  // nobody retired, whatever the grid was told on the way.
  EXPECT_TRUE(status.retired.empty());
  const std::map<int, std::string> stored = storedFall("club1.dbf");
  EXPECT_EQ(stored.at(3), "5|15|0|R|   3 3 (n/o)|   4 4");  // the true difference all the same
  EXPECT_EQ(stored.at(4), "4|20|0|N|   4 4|   6 6");
  EXPECT_EQ(stored.at(5), "6|20|0|N|   6 6|   7 7 (n/o)");
  // 3 came back in at the sixth wicket, nobody else being left: the stand
  // at the end is his and 7's own.
  EXPECT_EQ(stored.at(7), "0|50|0|U|   3 3 (n/o)|   7 7 (n/o)");
}

// Typed by hand, a retirement the grid was told of through "Accept" stays
// in the pairs when the grid is opened again and confirmed, as Edit Match
// does: batter 2 retired not out, 4 was out with 2 and 3 listed in.
TEST_F(FallOfWicketsTest, AGridOpenedAgainKeepsThePairsARetirementGaveIt) {
  InningsStatus status = innings(
      "CLUB1", {"Caught", "Retired (not out)", "Caught", "Caught", "Not Out", "Not Out"}, 60);
  InningsStatus again = status;
  screen.press('N');
  scoreCell(10);
  batterCell(1);
  scoreCell(20);
  batterCell(4);
  answer('A');
  answer('2');  // batter 2 retired: 3 and 5 are in
  scoreCell(30);
  batterCell(3);
  run("CLUB1", status);
  const std::map<int, std::string> typed = storedFall("club1.dbf");
  EXPECT_EQ(typed.at(2), "4|10|0|R|   2 2|   3 3");
  EXPECT_EQ(typed.at(3), "3|10|0|N|   3 3|   5 5 (n/o)");
  EXPECT_EQ(typed.at(4), "0|30|0|U|   5 5 (n/o)|   6 6 (n/o)");

  screen.press({'N', key::F10});
  run("CLUB1", again, "EDIT");
  EXPECT_EQ(storedFall("club1.dbf"), typed);
}

// The fall of wickets of an imported innings with a retirement, as the
// import stores it from the deliveries: A Ash (1) retired at 5 for 0 and
// never came back; Birch was out at 6 with Cole in, Cole at 8 with Dale,
// Dale at 10 with Elm, Elm at 15 with Fir; Fir and Gale were in at 44 for 4.
// Batter k made k runs.
class ImportedRetirementTest : public FallOfWicketsTest {
 protected:
  // How the innings ended: Fir and Gale in, or Gale retired hurt on its
  // last ball (the import marks the row after the last wicket "R", its
  // stand 0: no wicket fell there).
  enum class End { FirAndGaleIn, GaleRetiresOnTheLastBall };

  InningsStatus importedRetirement(End end = End::FirAndGaleIn) {
    const bool galeRetires = end == End::GaleRetiresOnTheLastBall;
    InningsStatus status = innings("CLUB1",
                                   {"Retired (not out)", "Bowled", "Bowled", "Bowled", "Bowled",
                                    "Not Out", galeRetires ? "Retired (not out)" : "Not Out"},
                                   44);
    if (galeRetires) {
      EntryData::setRow("CLUB1", 5,
                        {{"FOWTYPE", Value::text("R")}, {"STAND", Value::number(0, 3)}});
    }
    const struct {
      int batOut;
      int stand;
      const char* kind;
      const char* partnerA;
      const char* partnerB;
    } rows[] = {{2, 6, "R", "   2 2", "   3 3"},
                {3, 2, "N", "   3 3", "   4 4"},
                {4, 2, "N", "   4 4", "   5 5"},
                {5, 5, "N", "   5 5", "   6 6 (n/o)"},
                {0, 29, "U", "   6 6 (n/o)", "   7 7 (n/o)"}};
    int position = 0;
    for (const auto& row : rows) {
      if (galeRetires && position == 4) break;
      EntryData::setRow("CLUB1", ++position,
                        {{"BATOUT", Value::number(row.batOut, 2)},
                         {"STAND", Value::number(row.stand, 3)},
                         {"FOWTYPE", Value::text(row.kind)},
                         {"PARTNERA", Value::text(row.partnerA)},
                         {"PARTNERB", Value::text(row.partnerB)}});
    }
    return status;
  }

  // The seven batters' rows as importedRetirement() stores them.
  static std::map<int, std::string> asImported(End end) {
    return {{1, "2|6|0|R|   2 2|   3 3"},
            {2, "3|2|0|N|   3 3|   4 4"},
            {3, "4|2|0|N|   4 4|   5 5"},
            {4, "5|5|0|N|   5 5|   6 6 (n/o)"},
            {5, end == End::FirAndGaleIn ? "0|29|0|U|   6 6 (n/o)|   7 7 (n/o)" : "0|0|0|R||"},
            {6, "0|0|0|||"},
            {7, "0|0|0|||"}};
  }

  // A way of confirming the grid unchanged.
  struct Confirmation {
    const char* how;
    const char* mode;
    std::vector<int> keys;
  };
  static std::vector<Confirmation> everyConfirmation() {
    return {{"F10 on the import's grid", "IMPORT", {key::F10}},
            {"F10 in Edit Match", "EDIT", {key::F10}},
            // Every cell left as it was: the last one finishes the grid.
            {"Enter through every cell", "EDIT", std::vector<int>(8, key::Enter)},
            {"Enter through every cell of the import's grid", "IMPORT",
             std::vector<int>(8, key::Enter)}};
  }

  // The stored rows of the seven batters once the imported innings' grid
  // was confirmed that way.
  std::map<int, std::string> confirmed(End end, const Confirmation& way) {
    InningsStatus status = importedRetirement(end);
    screen.press('N');  // no times
    for (int code : way.keys) screen.press(code);
    EXPECT_EQ(run("CLUB1", status, way.mode), NextStep::kInningsFinished);
    std::map<int, std::string> stored = storedFall("club1.dbf");
    for (int unnamed = 8; unnamed <= 11; ++unnamed) stored.erase(unnamed);
    return stored;
  }
};

TEST_F(ImportedRetirementTest, ConfirmedUnchangedItKeepsEveryPairAndTheSplitStand) {
  for (const Confirmation& way : everyConfirmation()) {
    SCOPED_TRACE(way.how);
    EXPECT_EQ(confirmed(End::FirAndGaleIn, way), asImported(End::FirAndGaleIn));
    EXPECT_FALSE(watch.showed("Batter out must be either")) << watch.all();
  }
}

// Stored partners that do not hold their wicket's outgoing batter were left
// by something else (a batting order changed since, a damaged row): that
// pair follows from the wicket before instead.
TEST_F(ImportedRetirementTest, APairWithoutItsOutgoingBatterIsWorkedOutInstead) {
  InningsStatus status = importedRetirement();
  EntryData::setRow("CLUB1", 3,
                    {{"PARTNERA", Value::text("   1 1")}, {"PARTNERB", Value::text("   2 2")}});
  screen.press({'N', key::F10});
  EXPECT_EQ(run("CLUB1", status, "EDIT"), NextStep::kInningsFinished);
  const std::map<int, std::string> stored = storedFall("club1.dbf");
  EXPECT_EQ(stored.at(2), "3|2|0|N|   3 3|   4 4");
  EXPECT_EQ(stored.at(3), "4|2|0|N|   4 4|   5 5");
  EXPECT_EQ(stored.at(4), "5|5|0|N|   5 5|   6 6 (n/o)");
}

// A batter typed in place of an imported one changes who was in after his
// wicket; the wickets up to it keep the pairs the deliveries gave. A later
// outgoing batter who is no longer one of the two in is asked about when
// the grid is finished, as his cell would ask, and never stored with a pair
// he was not in.
TEST_F(ImportedRetirementTest, AnotherOutgoingBatterReworksThePairsAfterHisWicket) {
  InningsStatus status = importedRetirement();
  screen.press('N');
  for (int cell = 0; cell < 5; ++cell) screen.press(key::Enter);
  batterCell(5);  // Elm, not Dale, was out at 10: Dale and Fir were in next
  screen.press(key::F10);
  answer(key::Enter);  // Elm cannot be out again at 15: "Re-enter"
  for (int cell = 0; cell < 7; ++cell) screen.press(key::Enter);
  batterCell(4);  // Dale was: the last cell finishes the grid
  EXPECT_EQ(run("CLUB1", status, "EDIT"), NextStep::kInningsFinished);
  EXPECT_TRUE(watch.showed(
      "ERROR:  Invalid entry!;Batter out must be either \"4\" or \"6\".;Batter 5 has been "
      "entered as the outgoing Batter for the 3rd wicket."))
      << watch.all();
  const std::map<int, std::string> stored = storedFall("club1.dbf");
  EXPECT_EQ(stored.at(1), "2|6|0|R|   2 2|   3 3");
  EXPECT_EQ(stored.at(2), "3|2|0|N|   3 3|   4 4");
  EXPECT_EQ(stored.at(3), "5|2|0|N|   4 4|   5 5");
  EXPECT_EQ(stored.at(4), "4|5|0|N|   4 4|   6 6 (n/o)");
  EXPECT_EQ(stored.at(5), "0|29|0|U|   6 6 (n/o)|   7 7 (n/o)");
}

// Ash never came back and Gale retired on the last ball, Fir not out: with
// two retired and nobody left in with Fir, 44 for 4 is not all out, so the
// last wicket falling at 15 is no question, and the retirement after it
// stays as the import gave it, however the grid is confirmed.
TEST_F(ImportedRetirementTest, ARetirementOnTheLastBallIsNoAllOutAndKeepsItsRow) {
  for (const Confirmation& way : everyConfirmation()) {
    SCOPED_TRACE(way.how);
    EXPECT_EQ(confirmed(End::GaleRetiresOnTheLastBall, way),
              asImported(End::GaleRetiresOnTheLastBall));
    EXPECT_FALSE(watch.showed("does not match")) << watch.all();
  }
}

// The same card typed: the score cell of the last wicket asks nothing
// either.
TEST_F(FallOfWicketsTest, ALastWicketBelowTheTotalOfAnInningsNotAllOutIsNoQuestion) {
  InningsStatus status = innings(
      "CLUB1",
      {"Retired (not out)", "Bowled", "Bowled", "Bowled", "Bowled", "Not Out", "Retired (not out)"},
      44);
  screen.press('N');
  const int scores[] = {6, 8, 10, 15};
  for (int k = 1; k <= 4; ++k) {
    scoreCell(scores[k - 1]);
    batterCell(k + 1);
  }
  EXPECT_EQ(run("CLUB1", status), NextStep::kInningsFinished);
  EXPECT_FALSE(watch.showed("does not match")) << watch.all();
  // Typed, the pairs follow from batters 1 and 2: the grid was told of no
  // retirement.
  EXPECT_EQ(storedFall("club1.dbf").at(4), "5|5|0|N|   1 1|   5 5");
}

// Batter 3 retired hurt and came back when nobody else was left: 3 and 8
// are not out at 79 for 6, eight players. The stand they were in at the end
// began when he came in at the sixth wicket, so it is theirs ("U") as
// typed, and stays so when the grid is opened again and confirmed, with
// either key.
TEST_F(FallOfWicketsTest, AStandAReturnerBeganAtAWicketStaysTheTwoNotOutsOwnWhenConfirmedAgain) {
  InningsStatus status = innings(
      "CLUB1", {"Bowled", "Bowled", "Not Out", "Bowled", "Bowled", "Bowled", "Bowled", "Not Out"},
      79, 8);
  const InningsStatus fromTheCard = status;
  screen.press('N');
  scoreCell(15);
  batterCell(1);
  scoreCell(25);
  batterCell(2);
  scoreCell(55);
  batterCell(5);
  answer('A');
  answer('3');  // 3 retired: 4 and 6 were in next
  const int wickets[][2] = {{60, 4}, {65, 6}, {70, 7}};
  for (const auto& [score, batter] : wickets) {
    scoreCell(score);
    batterCell(batter);
  }
  run("CLUB1", status);
  const std::map<int, std::string> typed = storedFall("club1.dbf");
  EXPECT_EQ(typed.at(7), "0|9|0|U|   3 3 (n/o)|   8 8 (n/o)");

  const struct {
    const char* how;
    std::vector<int> keys;
  } cases[] = {
      {"F10", {key::F10}},
      // The third wicket's batter is out of turn again: accepted, 3 retired.
      {"Enter through every cell",
       {key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, 'A', '3',
        key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::Enter}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    InningsStatus again = fromTheCard;
    screen.press('N');
    for (int code : c.keys) screen.press(code);
    EXPECT_EQ(run("CLUB1", again, "EDIT"), NextStep::kInningsFinished);
    EXPECT_EQ(storedFall("club1.dbf"), typed);
  }
}

// Moving up out of the cell of a wicket accepted out of turn keeps the
// retirement it was told of (its stand shows "ERR"); going down through it
// asks again, and only another batter typed there takes the retirement
// back.
TEST_F(FallOfWicketsTest, OnlyAnotherOutgoingBatterTakesARetirementBack) {
  InningsStatus status = innings("CLUB1", retiredAndResumed(), 150);
  std::vector<std::string> thirdStandWhenProbed;
  term::console().setHotKey(kProbeKey, [&](const term::WaitContext&) {
    thirdStandWhenProbed.push_back(screen.text(kPartnershipRow, columnOf(3), 3));
  });
  screen.press('N');
  scoreCell(10);
  batterCell(1);
  scoreCell(25);
  batterCell(2);
  scoreCell(40);
  batterCell(5);
  answer('A');
  answer('3');
  screen.press({key::Up, key::Up, kProbeKey});  // up through the third batter's cell
  screen.press({key::Enter, key::Enter});       // down again: 5 asked about anew
  answer('A');
  answer('4');  // batter 4 retired this time
  screen.press(key::Up);
  screen.type("4").press({key::Up, kProbeKey});  // another batter, left upwards
  screen.press(key::Esc);
  answer('Y');
  EXPECT_EQ(run("CLUB1", status), NextStep::kInningsFinished);
  term::console().setHotKey(kProbeKey, {});
  EXPECT_EQ(thirdStandWhenProbed, (std::vector<std::string>{"ERR", " 15"}));
}

TEST_F(FallOfWicketsTest, ARetiredBatterIsInThePairAfterTheLastWicketButStaysRetired) {
  // Batter 5 retired not out, 11 not out: nine wickets.
  std::vector<std::string> howOuts = caughtExcept(11, {11});
  howOuts[4] = "Retired (not out)";
  InningsStatus status = innings("CLUB1", howOuts, 200, 12);
  typeEightWicketsWithFiveRetired();
  scoreCell(200);
  batterCell(6);  // 11 is in, and after him there is nobody but 5
  run("CLUB1", status);
  // No wicket followed to show that he came back: he is still retired.
  EXPECT_EQ(status.retired, (std::vector<int>{5}));
  EXPECT_EQ(EntryData::field("CLUB1", 9, "PARTNERA"), "   6 6");
  EXPECT_EQ(EntryData::field("CLUB1", 9, "PARTNERB"), "  11 11 (n/o)");
}

// The same with batter 5 back in and not out at the end: the tenth wicket
// fell with him in, so he left the retired list at the ninth.
TEST_F(FallOfWicketsTest, ARetiredBatterWhoCameBackInIsInTheNextPair) {
  InningsStatus status = innings("CLUB1", caughtExcept(11, {5}), 200, 12);
  typeEightWicketsWithFiveRetired();
  scoreCell(90);
  batterCell(6);
  scoreCell(200);
  batterCell(11);
  run("CLUB1", status);
  EXPECT_TRUE(status.retired.empty());
  EXPECT_EQ(EntryData::field("CLUB1", 10, "PARTNERA"), "  11 11");
  EXPECT_EQ(EntryData::field("CLUB1", 10, "PARTNERB"), "   5 5 (n/o)");
}

// Eleven to bat: batter 3 retired not out and never came back, 11 is not
// out, nine wickets fell. Whichever road and key confirmed the grid, 3 is
// still retired at the end, so that the side is all out.
TEST_F(FallOfWicketsTest, ARetiredBatterNobodyCameInAfterStaysRetiredOnEveryRoad) {
  std::vector<std::string> howOuts = caughtExcept(11, {11});
  howOuts[2] = "Retired (not out)";
  InningsStatus status = innings("CLUB1", howOuts, 85);
  EntryData::setMatch({{"ELEVENBATS", Value::logical(true)}});
  const InningsStatus fromTheCard = status;
  screen.press('N');
  scoreCell(15);
  batterCell(1);
  scoreCell(25);
  batterCell(2);
  scoreCell(40);
  batterCell(5);
  answer('A');
  answer('3');
  const int wickets[][2] = {{60, 4}, {65, 6}, {72, 7}, {76, 8}, {80, 9}, {85, 10}};
  for (const auto& [score, batter] : wickets) {
    scoreCell(score);
    batterCell(batter);
  }
  run("CLUB1", status);
  EXPECT_EQ(status.retired, (std::vector<int>{3}));
  const std::map<int, std::string> typed = storedFall("club1.dbf");

  std::vector<int> enterThrough(5, key::Enter);  // up to the third wicket's batter
  for (int code : {key::Enter, int{'A'}, int{'3'}}) enterThrough.push_back(code);
  enterThrough.resize(enterThrough.size() + 12, key::Enter);
  const struct {
    const char* how;
    std::vector<int> keys;
  } cases[] = {{"F10", {key::F10}},
               {"Enter through every cell", enterThrough},
               // The cursor moved and nothing typed: every pair stays.
               {"Enter, Up, F10", {key::Enter, key::Up, key::F10}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    InningsStatus again = fromTheCard;
    screen.press('N');
    for (int code : c.keys) screen.press(code);
    EXPECT_EQ(run("CLUB1", again, "EDIT"), NextStep::kInningsFinished);
    EXPECT_EQ(again.retired, (std::vector<int>{3}));
    EXPECT_EQ(storedFall("club1.dbf"), typed);
  }
}

// ---- Times ----

TEST_F(FallOfWicketsTest, TimesAreHoursAndMinutesOnTheTwentyFourHourClock) {
  InningsStatus status = innings("CLUB1", caughtExcept(4, {3, 4}), 60);
  answer('Y');  // "Were FOW times recorded?"
  scoreCell(10);
  batterCell(1);
  cell("9.59");
  answer(key::Enter);
  screen.press(kPeekKey);  // the refused time is not kept
  cell("14.75");
  answer(key::Enter);
  cell("25.00");
  answer(key::Enter);
  cell("14.30");
  scoreCell(25);
  batterCell(2);
  cell("14.05");
  answer('Y');                        // earlier than the first wicket: kept
  screen.press({key::Up, key::F10});  // finish from the second time
  answer('Y');
  answer('A');  // an innings into a second day: the time stands
  EXPECT_EQ(run("CLUB1", status), NextStep::kInningsFinished);

  EXPECT_TRUE(watch.showed("Were FOW times recorded?")) << watch.all();
  EXPECT_TRUE(
      watch.showed("ERROR:  Unacceptable \"Hours\" entry!;Please enter times using 24 hour clock."))
      << watch.all();
  EXPECT_EQ(snapshotText(watch.snapshots[2], kTimedTimeRow, columnOf(1) - 1, 5), " 0.00");
  EXPECT_TRUE(watch.showed("ERROR:  Invalid minutes entry!;Please use decimals as minutes."))
      << watch.all();
  EXPECT_TRUE(watch.showed("ERROR:  Unacceptable hours entry!;There are only 24 hours in a day!"))
      << watch.all();
  EXPECT_TRUE(watch.showed(
      "WARNING:  Time entry is earlier than fall of previous wicket!;Accept this entry?"))
      << watch.all();
  EXPECT_TRUE(watch.showed(
      "ERROR:   Time at fall of wicket \"2\" is earlier than the time recorded at the fall of the "
      "previous wicket!"))
      << watch.all();
  EXPECT_NE(watch.snapshots.back().find("Accept"), std::string::npos);

  const std::map<int, std::string> stored = storedFall("club1.dbf");
  EXPECT_EQ(stored.at(1), "1|10|14.3|N|   1 1|   2 2");
  EXPECT_EQ(stored.at(2), "2|15|14.05|N|   2 2|   3 3 (n/o)");
  EXPECT_EQ(screen.text(kTimedScoreRow, columnOf(2), 3), " 25");
  EXPECT_EQ(screen.text(kTimedTimeRow, columnOf(2) - 1, 5), "14.05");
}

TEST_F(FallOfWicketsTest, RefusedTimeOfTheSecondDayCanBeSentBackToTheGrid) {
  InningsStatus status = innings("CLUB1", caughtExcept(4, {3, 4}), 60);
  EntryData::setRow("CLUB1", 1, {{"TIME", Value::number(14.30, 5, 2)}});  // times recorded
  EntryData::setRow("CLUB1", 2, {{"TIME", Value::number(14.05, 5, 2)}});
  screen.press(key::F10);  // from the first score
  answer('R');             // "Re-enter": back to the grid
  screen.press(key::F10);
  answer('A');
  run("CLUB1", status);
  EXPECT_EQ(watch.snapshots.size(), 2u);  // no question about times was asked
  EXPECT_EQ(EntryData::field("CLUB1", 2, "TIME"), "14.05");
}

TEST(FowTimes, AreReadAsTheClockShowsThem) {
  struct Case {
    double typed;
    int time;
  } const cases[] = {{14.05, 1405}, {14.1, 1410}, {14.29, 1429}, {9.59, 959},
                     {14.75, 1475}, {24.0, 2400}, {0.0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(entry::timeOfDay(c.typed), c.time) << c.typed;
    EXPECT_EQ(entry::timeOfDay(entry::timeValue(c.time)), c.time) << c.time;
  }
  EXPECT_LT(entry::timeOfDay(14.05), entry::timeOfDay(14.3));
}

// ---- Leaving the grid ----

TEST_F(FallOfWicketsTest, EscapeAsksAndClearsEveryRow) {
  InningsStatus status = innings("CLUB1", caughtExcept(4, {3, 4}), 60);
  for (int k = 1; k <= 5; ++k) {  // figures of an earlier pass, row 5 did not bat
    EntryData::setRow("CLUB1", k,
                      {{"BATOUT", Value::number(k, 2)},
                       {"STAND", Value::number(7, 3)},
                       {"TIME", Value::number(12.00, 5, 2)},
                       {"FOWTYPE", Value::text("N")},
                       {"PARTNERA", Value::text("   1 1")},
                       {"PARTNERB", Value::text("   2 2")}});
  }
  scoreCell(20);
  screen.press(key::Esc);
  answer('N');
  screen.press(kPeekKey);  // the grid again, with what was typed
  screen.press(key::Esc);
  answer('Y');
  EXPECT_EQ(run("CLUB1", status), NextStep::kInningsFinished);

  EXPECT_TRUE(watch.showed("Are you sure you want to abort FOW entry?")) << watch.all();
  EXPECT_EQ(snapshotText(watch.snapshots[1], kTimedScoreRow, columnOf(1), 3), " 20");
  const std::map<int, std::string> stored = storedFall("club1.dbf");
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(stored.at(k), "0|0|0|||") << k;
  // Nor does a batter who did not bat keep an earlier pass's wicket.
  EXPECT_EQ(stored.at(5), "0|0|0|||");
  EXPECT_EQ(screen.text(kTimedScoreRow, columnOf(1), 3), "   ");
}

// The import found the first two wickets of three only.
void importedTwoWickets() {
  EntryData::setRow("OPPS1", 1,
                    {{"BATOUT", Value::number(1, 2)},
                     {"STAND", Value::number(12, 3)},
                     {"FOWTYPE", Value::text("N")}});
  EntryData::setRow("OPPS1", 2,
                    {{"BATOUT", Value::number(2, 2)},
                     {"STAND", Value::number(20, 3)},
                     {"FOWTYPE", Value::text("N")}});
}

TEST_F(FallOfWicketsTest, ImportCellsStopAtTheFirstWicketWithoutAKind) {
  InningsStatus status = innings("OPPS1", caughtExcept(5, {4, 5}), 90);
  importedTwoWickets();
  screen.press('N');
  screen.press({key::Enter, key::Enter, key::Enter, key::Enter});  // four cells, then finished
  EXPECT_EQ(run("OPPS1", status, "IMPORT"), NextStep::kInningsFinished);
  const std::map<int, std::string> stored = storedFall("opps1.dbf");
  EXPECT_EQ(stored.at(1), "1|12|0|N|   1 1|   2 2");
  EXPECT_EQ(stored.at(2), "2|20|0|N|   2 2|   3 3");
  EXPECT_EQ(stored.at(3), "0|0|0||   3 3|   4 4 (n/o)");
  EXPECT_EQ(stored.at(4), "0|58|0|U|   4 4 (n/o)|   5 5 (n/o)");
}

TEST_F(FallOfWicketsTest, ImportEscapeKeepsTheFiguresWithoutAsking) {
  InningsStatus status = innings("OPPS1", caughtExcept(5, {4, 5}), 90);
  importedTwoWickets();
  screen.press({'N', key::Enter, key::Esc});
  EXPECT_EQ(run("OPPS1", status, "IMPORT"), NextStep::kInningsFinished);
  const std::map<int, std::string> stored = storedFall("opps1.dbf");
  EXPECT_EQ(stored.at(1), "1|12|0|N||");
  EXPECT_EQ(stored.at(2), "2|20|0|N||");
}

// ---- More than ten wickets ----

TEST_F(FallOfWicketsTest, WicketsBeyondTheTenthAreOnASecondPage) {
  InningsStatus status = innings("CLUB1", caughtExcept(13, {13}), 120, 13);
  screen.press('N');
  for (int k = 1; k <= 10; ++k) {
    scoreCell(10 * k);
    batterCell(k);
  }
  screen.press(kPeekKey);                         // on the eleventh score
  screen.press({key::Up, kPeekKey, key::Enter});  // up to the tenth batter, and down again
  scoreCell(110);
  screen.press(kPeekKey);
  batterCell(11);
  scoreCell(120);
  batterCell(12);
  EXPECT_EQ(run("CLUB1", status), NextStep::kInningsFinished);

  ASSERT_EQ(watch.snapshots.size(), 3u);
  EXPECT_EQ(snapshotRow(watch.snapshots[0], 23),
            "│                    11    12    13    14    15    16    17    18    19    20  │");
  EXPECT_EQ(snapshotText(watch.snapshots[0], kScoreRow, columnOf(1), 3), "  0");
  EXPECT_EQ(snapshotText(watch.snapshots[0], kScoreRow, columnOf(2), 3), "  0");
  EXPECT_EQ(snapshotText(watch.snapshots[0], kScoreRow, columnOf(3), 3), "   ");
  EXPECT_EQ(snapshotRow(watch.snapshots[1], 23),
            "│                     1     2     3     4     5     6     7     8     9    10  │");
  EXPECT_EQ(snapshotText(watch.snapshots[1], kScoreRow, columnOf(10), 3), "100");
  EXPECT_EQ(snapshotText(watch.snapshots[2], kPartnershipRow, columnOf(1), 3), " 10");
  const std::map<int, std::string> stored = storedFall("club1.dbf");
  EXPECT_EQ(stored.at(11), "11|10|0|N|  11 11|  12 12");
  EXPECT_EQ(stored.at(12), "12|10|0|N|  12 12|  13 13 (n/o)");
  EXPECT_EQ(stored.at(13), "0|0|0|||");
}

// ---- Help, and the pieces ----

TEST_F(FallOfWicketsTest, HelpTopicWhileTheGridIsRead) {
  InningsStatus status = innings("CLUB1", caughtExcept(4, {3, 4}), 60);
  std::vector<std::string> topics;
  kit::setHelpOperation(
      [&](std::string_view topic, const term::WaitContext&) { topics.emplace_back(topic); });
  screen.press({'N', key::F1, key::Esc, 'Y'});
  run("CLUB1", status);
  kit::setHelpOperation({});
  EXPECT_EQ(topics, (std::vector<std::string>{"FALL OF WICKETS"}));
}

TEST(FowPieces, ValidateBatOutNamesTheFirstEarlierWicket) {
  const std::vector<int> outs{1, 3, 3, 5};
  EXPECT_EQ(entry::validateBatOut(outs, 3, 4),
            ";Batter 3 has been entered as the outgoing Batter for the 2nd wicket.");
  EXPECT_EQ(entry::validateBatOut(outs, 5, 4), "");  // only wickets before the fourth
  EXPECT_EQ(entry::validateBatOut(outs, 1, 1), "");
  EXPECT_EQ(entry::validateBatOut(outs, 5, 9),
            ";Batter 5 has been entered as the outgoing Batter for the 4th wicket.");
}

TEST(FowPieces, PartnerTexts) {
  EXPECT_EQ(entry::partnerText(12, 45, true), "  12 45 (n/o)");
  EXPECT_EQ(entry::partnerText(3, 0, false), "   3 0");
}

TEST_F(FallOfWicketsTest, FillFowReadsTheStandsAsRunningScores) {
  innings("CLUB1", caughtExcept(4, {3, 4}), 60);
  EntryData::setRow("CLUB1", 1, {{"STAND", Value::number(10, 3)}, {"BATOUT", Value::number(1, 2)}});
  EntryData::setRow("CLUB1", 2,
                    {{"STAND", Value::number(15, 3)}, {"TIME", Value::number(14.05, 5, 2)}});
  EntryData::setRow("CLUB1", 3, {{"STAND", Value::number(35, 3)}, {"FOWTYPE", Value::text("U")}});
  const entry::FowArray fall = entry::fillFow("CLUB1");
  ASSERT_EQ(fall.entries.size(), 4u);  // up to the first "Did Not Bat"
  EXPECT_EQ(fall.entries[0].score, 10);
  EXPECT_EQ(fall.entries[1].score, 25);
  EXPECT_EQ(fall.entries[2].score, 60);
  EXPECT_EQ(fall.entries[1].time, 1405);
  EXPECT_EQ(fall.entries[2].kind, "U");
  EXPECT_EQ(fall.entries[3].label, "   4 4 (n/o)");
  EXPECT_EQ(fall.notOuts, 2);
  EXPECT_EQ(fall.highestOut, 2);
}

}  // namespace
}  // namespace tlr::test
