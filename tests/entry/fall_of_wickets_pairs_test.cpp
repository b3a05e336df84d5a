// Who was in at each wicket, and the kind of each wicket, as the card holds
// them: moving the cursor about the grid changes none of it, only a changed
// outgoing batter makes the grid work the later pairs out again, and the
// batter who comes back in when nobody else is left is one on the sheet,
// however short the side. Headless, the stored rows read with python3-dbf.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "entry/fall_of_wickets.h"
#include "platform/term/keys.h"
#include "tests/entry/fall_of_wickets_fixture.h"

namespace tlr::test {
namespace {

namespace key = term::key;

// One row's fall of wickets as a card stores it.
struct FallRow {
  int batOut;
  int stand;
  const char* kind;
  const char* partnerA;
  const char* partnerB;
};

// A card whose fall of wickets was stored before the grid opens: the
// batters' dismissals (batter k made k runs), the total and the rows from
// the first in batting order.
struct StoredCard {
  const char* what;
  std::vector<std::string> howOuts;
  int total;
  std::vector<FallRow> rows;
  int players = 11;
};

// A way through the grid that changes no outgoing batter.
struct Road {
  const char* how;
  const char* mode;
  std::vector<int> keys;
};

std::vector<int> repeated(int code, int times) {
  return std::vector<int>(static_cast<std::size_t>(times), code);
}

std::vector<int> joined(std::vector<std::vector<int>> parts) {
  std::vector<int> keys;
  for (const std::vector<int>& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// Every road over a grid of `cells` cells (no times).
std::vector<Road> everyRoad(int cells) {
  return {{"F10 on the import's grid", "IMPORT", {key::F10}},
          {"F10 in Edit Match", "EDIT", {key::F10}},
          {"Enter through every cell", "EDIT", repeated(key::Enter, cells)},
          {"Enter, Up, F10", "EDIT", {key::Enter, key::Up, key::F10}},
          {"down to the last cell, up to the first, F10", "EDIT",
           joined({repeated(key::Enter, cells - 1), repeated(key::Up, cells - 1), {key::F10}})}};
}

// A. Two retirements, imported: A Ash (1) retires at 5 for 0 and never
// comes back; Birch, Cole, Dale and Elm are out at 6, 8, 10 and 15; F Fir
// retires, and the fifth wicket (Gale's, at 30) falls with G Gale and
// H Hale in; Hale and Ivy are not out at 60.
const StoredCard kTwoRetirements{"two retirements",
                                 {"Retired (not out)", "Bowled", "Bowled", "Bowled", "Bowled",
                                  "Retired (not out)", "Bowled", "Not Out", "Not Out"},
                                 60,
                                 {{2, 6, "R", "   2 2", "   3 3"},
                                  {3, 2, "N", "   3 3", "   4 4"},
                                  {4, 2, "N", "   4 4", "   5 5"},
                                  {5, 5, "N", "   5 5", "   6 6"},
                                  {7, 15, "R", "   7 7", "   8 8 (n/o)"},
                                  {0, 30, "U", "   8 8 (n/o)", "   9 9 (n/o)"}}};

// B. A stand a retirement split after the last wicket, imported: Ash
// retires at 5 for 0; Birch, Cole and Dale are out at 6, 8 and 10; E Elm
// retires at 15 and G Gale comes in; Fir and Gale are not out at 44. The
// unbroken stand holds runs of two pairs, so it is not the two's own.
const StoredCard kSplitUnbrokenStand{
    "an unbroken stand split by a retirement",
    {"Retired (not out)", "Bowled", "Bowled", "Bowled", "Retired (not out)", "Not Out", "Not Out"},
    44,
    {{2, 6, "R", "   2 2", "   3 3"},
     {3, 2, "N", "   3 3", "   4 4"},
     {4, 2, "N", "   4 4", "   5 5"},
     {0, 34, "B", "   6 6 (n/o)", "   7 7 (n/o)"}}};

class GridPairsTest : public FallOfWicketsTest, public ::testing::WithParamInterface<StoredCard> {
 protected:
  InningsStatus storedCard(const StoredCard& card) {
    InningsStatus status = innings("CLUB1", card.howOuts, card.total, card.players);
    // Every batter's row as a confirmed grid leaves it: the rows after the
    // stands hold nothing.
    for (std::size_t i = 0; i < card.howOuts.size(); ++i) {
      const FallRow row = i < card.rows.size() ? card.rows[i] : FallRow{0, 0, "", "", ""};
      EntryData::setRow("CLUB1", static_cast<int>(i) + 1,
                        {{"BATOUT", Value::number(row.batOut, 2)},
                         {"STAND", Value::number(row.stand, 3)},
                         {"TIME", Value::number(0, 5, 2)},
                         {"FOWTYPE", Value::text(row.kind)},
                         {"PARTNERA", Value::text(row.partnerA)},
                         {"PARTNERB", Value::text(row.partnerB)}});
    }
    return status;
  }
};

TEST_P(GridPairsTest, NoRoadThatChangesNoOutgoingBatterChangesAStoredRow) {
  const StoredCard& card = GetParam();
  InningsStatus fromTheCard = storedCard(card);
  const std::map<int, std::string> stored = storedFall("club1.dbf");
  const int cells = 2 * fromTheCard.wickets;
  for (const Road& road : everyRoad(cells)) {
    SCOPED_TRACE(road.how);
    InningsStatus status = fromTheCard;
    screen.press('N');  // no times
    for (int code : road.keys) screen.press(code);
    EXPECT_EQ(run("CLUB1", status, road.mode), NextStep::kInningsFinished);
    EXPECT_EQ(storedFall("club1.dbf"), stored);
    EXPECT_FALSE(watch.showed("Invalid entry")) << watch.all();
  }
}

INSTANTIATE_TEST_SUITE_P(ImportedCards, GridPairsTest,
                         ::testing::Values(kTwoRetirements, kSplitUnbrokenStand),
                         [](const ::testing::TestParamInfo<StoredCard>& info) {
                           return info.index == 0 ? "TwoRetirements" : "SplitUnbrokenStand";
                         });

// Eight players: batter 3 retired hurt at the third wicket (batter 5 is
// accepted out of turn), came back and is not out at 79 with 8. The last
// outgoing batter is typed and left upwards, the cursor taken to the first
// cell and the grid finished: what is stored is what Enter out of the last
// cell stores, and the retirement the grid was told of stays.
TEST_F(FallOfWicketsTest, ABatterTypedAndLeftUpwardsIsCheckedWhenTheGridIsFinished) {
  const std::vector<std::string> card{"Bowled", "Bowled", "Not Out", "Bowled",
                                      "Bowled", "Bowled", "Bowled",  "Not Out"};
  const auto typeUpToTheLastBatter = [this] {
    screen.press('N');
    const int wickets[][2] = {{15, 1}, {25, 2}, {55, 5}, {60, 4}, {65, 6}};
    for (const auto& [score, batter] : wickets) {
      scoreCell(score);
      batterCell(batter);
      if (batter == 5) {
        answer('A');
        answer('3');  // 3 retired: 4 and 6 were in next
      }
    }
    scoreCell(70);
    screen.type("7");
  };

  InningsStatus byEnter = innings("CLUB1", card, 79, 8);
  typeUpToTheLastBatter();
  screen.press(key::Enter);
  run("CLUB1", byEnter);
  const std::map<int, std::string> expected = storedFall("club1.dbf");
  EXPECT_EQ(expected.at(6), "7|5|0|N|   7 7|   8 8 (n/o)");
  EXPECT_EQ(expected.at(7), "0|9|0|U|   3 3 (n/o)|   8 8 (n/o)");  // 3 came in at the 6th

  InningsStatus byUp = innings("CLUB1", card, 79, 8);
  typeUpToTheLastBatter();
  for (int cell = 1; cell < 12; ++cell) screen.press(key::Up);
  screen.press(key::F10);
  run("CLUB1", byUp);
  EXPECT_EQ(storedFall("club1.dbf"), expected);
  EXPECT_EQ(byUp.retired, byEnter.retired);
}

// Batter 4 retired when 5 was out at the third wicket, came back and was
// out at the fourth with 3 and 6 in. Accepted out of turn though he is not
// past both of them, his wicket's stand is marked split by a retirement:
// never stored as theirs with him missing from it.
TEST_F(FallOfWicketsTest, ABatterAcceptedOutOfTurnBelowThePairMarksHisStandSplit) {
  InningsStatus status =
      innings("CLUB1", {"Bowled", "Bowled", "Not Out", "Bowled", "Bowled", "Not Out"}, 60, 6);
  typeThreeWicketsTheThirdFiveOutOfTurn('4');  // 3 and 6 were in next
  scoreCell(40);
  batterCell(4);
  answer('A');
  EXPECT_EQ(run("CLUB1", status), NextStep::kInningsFinished);
  const std::map<int, std::string> stored = storedFall("club1.dbf");
  EXPECT_EQ(stored.at(4), "4|10|0|R|   3 3 (n/o)|   6 6 (n/o)");
  EXPECT_EQ(stored.at(5), "0|20|0|U|   3 3 (n/o)|   6 6 (n/o)");
}

// Batter 3 retired at the third wicket (5 accepted out of turn), came back
// when nobody else was left and was out as the last wicket, the last
// player not out. The next batter would have been past the sheet's last
// player, or past the eleventh of a side of eleven whose match does not
// say only eleven bat: 3 comes back in, and no box and no pair names a
// batter the sheet lacks.
struct ShortSide {
  const char* what;
  int players;
  int total;
  std::vector<std::vector<int>> laterWickets;  // {score, outgoing batter} after the third
  const char* lastRow;
  const char* missing;  // the batter who does not exist, as a box would quote him
};

class ShortSideTest : public FallOfWicketsTest, public ::testing::WithParamInterface<ShortSide> {};

TEST_P(ShortSideTest, TheRetiredBatterComesBackInPastTheLastPlayer) {
  const ShortSide& side = GetParam();
  std::vector<std::string> card(static_cast<std::size_t>(side.players), "Bowled");
  card.back() = "Not Out";
  InningsStatus status = innings("CLUB1", card, side.total, side.players);
  typeThreeWicketsTheThirdFiveOutOfTurn('3');
  for (const std::vector<int>& wicket : side.laterWickets) {
    scoreCell(wicket[0]);
    batterCell(wicket[1]);
  }
  EXPECT_EQ(run("CLUB1", status), NextStep::kInningsFinished);

  // The only boxes: the third wicket's batter out of turn, and who retired.
  EXPECT_EQ(watch.snapshots.size(), 2u) << watch.all();
  EXPECT_FALSE(watch.showed(side.missing)) << watch.all();
  const std::map<int, std::string> stored = storedFall("club1.dbf");
  EXPECT_EQ(stored.at(side.players - 1), side.lastRow);
  EXPECT_TRUE(status.retired.empty());  // he came back: nobody is still retired
}

INSTANTIATE_TEST_SUITE_P(
    EverySize, ShortSideTest,
    ::testing::Values(ShortSide{"nine players",
                                9,
                                82,
                                {{40, 4}, {50, 6}, {60, 7}, {70, 8}, {82, 3}},
                                "3|12|0|N|   9 9 (n/o)|   3 3",
                                "\"10\""},
                      ShortSide{"eleven players, eleven not the limit",
                                11,
                                85,
                                {{40, 4}, {50, 6}, {60, 7}, {70, 8}, {75, 9}, {80, 10}, {85, 3}},
                                "3|5|0|N|  11 11 (n/o)|   3 3",
                                "\"12\""}),
    [](const ::testing::TestParamInfo<ShortSide>& info) {
      return info.index == 0 ? "NinePlayers" : "ElevenWithoutTheElevenLimit";
    });

// The nine players' card as a grid that did not bring 3 back in stored it:
// the last wicket's pair holds batter 9 and nobody. Finished unchanged, the
// grid reads 3's retirement from the stored pairs, brings him back in after
// the seventh wicket and stores the pair he was out with, asking nothing.
TEST_F(GridPairsTest, ACardStoredWithoutTheLastManBackIsPutRightWhenFinished) {
  const StoredCard stored{
      "nine players, the last pair without 3",
      {"Bowled", "Bowled", "Bowled", "Bowled", "Bowled", "Bowled", "Bowled", "Bowled", "Not Out"},
      82,
      {{1, 10, "N", "   1 1", "   2 2"},
       {2, 10, "N", "   2 2", "   3 3"},
       {5, 10, "R", "   3 3", "   4 4"},
       {4, 10, "N", "   4 4", "   6 6"},
       {6, 10, "N", "   6 6", "   7 7"},
       {7, 10, "N", "   7 7", "   8 8"},
       {8, 10, "N", "   8 8", "   9 9 (n/o)"},
       {3, 12, "N", "   9 9 (n/o)", ""}},
      9};
  InningsStatus status = storedCard(stored);
  screen.press({'N', key::F10});
  EXPECT_EQ(run("CLUB1", status, "EDIT"), NextStep::kInningsFinished);
  EXPECT_TRUE(watch.snapshots.empty()) << watch.all();
  EXPECT_EQ(storedFall("club1.dbf").at(8), "3|12|0|N|   9 9 (n/o)|   3 3");
  EXPECT_TRUE(status.retired.empty());
}

}  // namespace
}  // namespace tlr::test
