// The stand at the end of an innings. A row's kind says what it is: a
// wicket's row is never taken for the unbroken stand's, nor the other way
// round, when an edit of the batting card makes the last outgoing batter
// not out and then out again; and an innings in which no wicket fell but a
// batter retired ends with a stand the retirement split. Headless, the
// stored rows read with python3-dbf.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "entry/fall_of_wickets.h"
#include "entry/fow_storage.h"
#include "platform/term/keys.h"
#include "tests/entry/fall_of_wickets_fixture.h"

namespace tlr::test {
namespace {

namespace key = term::key;

// An innings whose last wicket an edit takes away (its batter made "Not
// Out") and brings back. Batter k makes k runs; the last player is not out.
struct LastWicket {
  const char* what;
  std::vector<std::string> howOuts;  // the card with every wicket
  int total;
  std::vector<Typed> wickets;
  const char* unbrokenKind;  // the stand's kind while the last batter is not out
  friend std::ostream& operator<<(std::ostream& out, const LastWicket& c) { return out << c.what; }
};

// Eleven, 1 to 10 bowled in turn, 85 all out: 10 and 11 add 2.
const LastWicket kNoRetirement{
    "no retirement",
    {"Bowled", "Bowled", "Bowled", "Bowled", "Bowled", "Bowled", "Bowled", "Bowled", "Bowled",
     "Bowled", "Not Out"},
    85,
    {{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5}, {60, 6}, {70, 7}, {80, 8}, {83, 9}, {85, 10}},
    "U"};

// Batter 3 retired not out when 5 was out with 3 and 4 in, and never came
// back: nine wickets, 10 out with 11 as the last at 85.
const LastWicket kThreeRetired{
    "batter 3 retired",
    {"Bowled", "Bowled", "Retired (not out)", "Bowled", "Bowled", "Bowled", "Bowled", "Bowled",
     "Bowled", "Bowled", "Not Out"},
    85,
    {{10, 1}, {20, 2}, {30, 5, '3'}, {40, 4}, {50, 6}, {60, 7}, {70, 8}, {80, 9}, {85, 10}},
    "U"};

// Batters 3 and 6 retired (5 and 7 accepted out of turn) and came back
// when nobody else was left: 3 out as the ninth wicket, 6 as the tenth with
// 11, the two adding 2. With 6 not out, the stand at the end is 6's and
// 11's own: he came in at the ninth wicket like any batter.
const LastWicket kTwoBackIn{"batters 3 and 6 retired and came back",
                            {"Bowled", "Bowled", "Bowled", "Bowled", "Bowled", "Bowled", "Bowled",
                             "Bowled", "Bowled", "Bowled", "Not Out"},
                            85,
                            kTwoReturners,
                            "U"};

class EndOfInningsTest : public FallOfWicketsTest {
 protected:
  const LastWicket& card() const { return *card_; }
  int lastBatter() const { return card().wickets.back().batter; }
  int wickets() const { return static_cast<int>(card().wickets.size()); }
  std::vector<std::string> withLastBatterNotOut() const {
    std::vector<std::string> howOuts = card().howOuts;
    howOuts[static_cast<std::size_t>(lastBatter() - 1)] = "Not Out";
    return howOuts;
  }

  // The whole card typed as a new match, every cell left with Enter.
  void typeEveryWicket() {
    for (const Typed& wicket : card().wickets) {
      scoreCell(wicket.score);
      batterCell(wicket.batter);
      if (wicket.retired != 0) {
        answer('A');
        answer(wicket.retired);
      }
    }
  }

  // The rows a new match stores when every wicket is typed.
  std::map<int, std::string> typedFresh() {
    InningsStatus status = innings("CLUB1", card().howOuts, card().total);
    screen.press('N');
    typeEveryWicket();
    EXPECT_EQ(run("CLUB1", status), NextStep::kInningsFinished);
    watch.snapshots.clear();
    return storedFall("club1.dbf");
  }

  // Writes rows as they were stored.
  static void store(const std::map<int, std::string>& rows) { storeFall("CLUB1", rows); }

  // Edit Match of the stored card with `howOuts`, the grid finished with
  // `keys` (no times).
  std::map<int, std::string> edit(const std::vector<std::string>& howOuts,
                                  const std::vector<int>& keys) {
    InningsStatus status = innings("CLUB1", howOuts, card().total);
    screen.press('N');
    for (int code : keys) screen.press(code);
    EXPECT_EQ(run("CLUB1", status, "EDIT"), NextStep::kInningsFinished);
    return storedFall("club1.dbf");
  }

  const LastWicket* card_ = &kNoRetirement;
};

class LastWicketTest : public EndOfInningsTest, public ::testing::WithParamInterface<LastWicket> {
 protected:
  void SetUp() override {
    EndOfInningsTest::SetUp();
    card_ = &GetParam();
  }
};

// BATOUT|STAND|TIME|FOWTYPE: the partner texts follow the card, and a
// batter made not out is "(n/o)" in them.
std::string figures(const std::string& row) {
  const std::vector<std::string> fields = fieldsOf(row);
  return fields[0] + "|" + fields[1] + "|" + fields[2] + "|" + fields[3];
}

// Enter out of every cell of the first `upTo` wickets, answering again as
// the card was typed where a batter was accepted out of turn; the last
// batter typed when `typeLast` is set.
std::vector<int> throughEveryCell(const std::vector<Typed>& wickets, std::size_t upTo,
                                  bool typeLast = false) {
  std::vector<int> keys;
  for (std::size_t i = 0; i < upTo; ++i) {
    keys.push_back(key::Enter);
    if (typeLast && i + 1 == upTo) {
      for (char digit : std::to_string(wickets[i].batter)) keys.push_back(digit);
    }
    keys.push_back(key::Enter);
    if (wickets[i].retired != 0) {
      keys.insert(keys.end(), {testing::kPeekKey, 'A', testing::kPeekKey, wickets[i].retired});
    }
  }
  return keys;
}

// Made not out, the last batter leaves his row to the stand unbroken at the
// end: it holds no outgoing batter, whether the grid is finished with F10
// or with Enter through every cell.
TEST_P(LastWicketTest, TheUnbrokenStandsRowHoldsNoOutgoingBatter) {
  const std::map<int, std::string> fresh = typedFresh();
  const int row = wickets();
  const std::string unbroken = "0|" + fieldsOf(fresh.at(row))[1] + "|0|" + card().unbrokenKind;

  const std::vector<int> f10{key::F10};
  const std::vector<int> everyCell = throughEveryCell(card().wickets, wickets() - 1);
  for (const std::vector<int>* keys : {&f10, &everyCell}) {
    SCOPED_TRACE(keys == &f10 ? "F10" : "Enter through every cell");
    store(fresh);
    const std::map<int, std::string> edited = edit(withLastBatterNotOut(), *keys);
    EXPECT_EQ(figures(edited.at(row)), unbroken) << edited.at(row);
    for (int before = 1; before < row; ++before) {
      EXPECT_EQ(figures(edited.at(before)), figures(fresh.at(before)));
    }
  }
}

// The wicket the edit brings back is checked as its cell would be: its
// blank batter is out of sequence, and once typed it is stored as the card
// typed afresh stores it, never with the unbroken stand's kind.
TEST_P(LastWicketTest, AWicketBroughtBackIsCheckedAsItsCellWouldBe) {
  const std::map<int, std::string> fresh = typedFresh();
  store(fresh);
  const std::map<int, std::string> unbroken = edit(withLastBatterNotOut(), {key::F10});
  const std::vector<int> typeTheBatter =
      throughEveryCell(card().wickets, card().wickets.size(), true);

  // F10 at once: the warning, then the batter typed.
  store(unbroken);
  std::vector<int> keys{key::F10, testing::kPeekKey, 'R'};
  keys.insert(keys.end(), typeTheBatter.begin(), typeTheBatter.end());
  EXPECT_EQ(edit(card().howOuts, keys), fresh);
  EXPECT_TRUE(watch.showed("Outgoing Batter at fall of wicket " + std::to_string(wickets()) +
                           " is out of sequence!"))
      << watch.all();

  // Enter through every cell, the batter typed where the cell is blank.
  store(unbroken);
  EXPECT_EQ(edit(card().howOuts, typeTheBatter), fresh);
}

// A card stored while a former wicket's batter stayed on the unbroken
// stand's row reads right: the wicket brought back is stored as the card
// typed afresh stores it, by F10, by Enter through every cell and after
// the cursor went down and up again, with no question.
TEST_P(LastWicketTest, AStandStoredWithAFormerWicketsBatterReadsRight) {
  const std::map<int, std::string> fresh = typedFresh();
  std::map<int, std::string> stale = fresh;
  const int row = wickets();
  // The wicket's row as an earlier program left it when the edit made its
  // batter not out: his number kept, the unbroken stand's kind and pair.
  stale[row] = std::to_string(lastBatter()) + "|" + fieldsOf(fresh.at(row))[1] + "|0|" +
               card().unbrokenKind + "|" + entry::partnerText(lastBatter(), lastBatter(), true) +
               "|" + entry::partnerText(11, 11, true);

  const std::vector<int> everyCell = throughEveryCell(card().wickets, wickets());
  std::vector<int> downAndUp = everyCell;
  downAndUp.back() = key::Up;  // out of the last cell upwards ...
  downAndUp.insert(downAndUp.end(), static_cast<std::size_t>(2 * wickets() - 2), key::Up);
  downAndUp.push_back(key::F10);  // ... to the first, and finished
  const std::vector<std::vector<int>> roads{{key::F10}, everyCell, downAndUp};
  for (const std::vector<int>& keys : roads) {
    SCOPED_TRACE(keys.size());
    store(stale);
    // A question would be left waiting for keys the script no longer has.
    EXPECT_EQ(edit(card().howOuts, keys), fresh);
  }
}

// Batter 3, "Retired (not out)" when the card was stored, is made
// "Bowled": he came back when nobody else was left and was out as a tenth
// wicket. Its column, which the stored card did not have, is checked as its
// cell would be: blank, it is out of sequence; typed, it is his wicket with
// 11, as Enter out of its cell stores it.
TEST_F(EndOfInningsTest, AWicketColumnAnEditAddsIsCheckedAsItsCellWouldBe) {
  card_ = &kThreeRetired;
  const std::map<int, std::string> stored = typedFresh();
  std::vector<std::string> backAndOut = card().howOuts;
  backAndOut[2] = "Bowled";
  std::vector<Typed> tenWickets = card().wickets;
  tenWickets.push_back({85, 3});

  std::vector<int> keys{key::F10, testing::kPeekKey, 'R'};
  const std::vector<int> typeTheBatter = throughEveryCell(tenWickets, tenWickets.size(), true);
  keys.insert(keys.end(), typeTheBatter.begin(), typeTheBatter.end());
  const std::map<int, std::string> edited = edit(backAndOut, keys);
  EXPECT_TRUE(watch.showed("Outgoing Batter at fall of wicket 10 is out of sequence!"))
      << watch.all();
  EXPECT_EQ(edited.at(10), "3|0|0|N|  11 11 (n/o)|   3 3");
  for (int before = 1; before < 10; ++before) {
    EXPECT_EQ(figures(edited.at(before)), figures(stored.at(before)));
  }

  store(stored);
  EXPECT_EQ(edit(backAndOut, typeTheBatter), edited);
}

std::string lastWicketName(const ::testing::TestParamInfo<LastWicket>& info) {
  static const char* const kNames[] = {"NoRetirement", "ThreeRetired", "TwoBackIn"};
  return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(EveryCard, LastWicketTest,
                         ::testing::Values(kNoRetirement, kThreeRetired, kTwoBackIn),
                         lastWicketName);

// An innings in which no wicket fell: the grid has no cell, and the stand
// at the end is the whole total. A third batter could only have come in at
// a retirement, so with one still retired the stand is one the retirement
// split, not the two not-outs' own: whether the card is new, imported or
// edited.
struct NoWicket {
  const char* what;
  std::vector<std::string> howOuts;
  const char* mode;
  const char* storedKind;  // the first row's kind as the card came to the grid
  const char* firstRow;
  friend std::ostream& operator<<(std::ostream& out, const NoWicket& c) { return out << c.what; }
};

class NoWicketTest : public FallOfWicketsTest, public ::testing::WithParamInterface<NoWicket> {};

TEST_P(NoWicketTest, TheStandAtTheEndIsSplitOnlyByARetirement) {
  const NoWicket& card = GetParam();
  InningsStatus status = innings("CLUB1", card.howOuts, 44);
  EntryData::setRow("CLUB1", 1, {{"FOWTYPE", Value::text(card.storedKind)}});
  EXPECT_EQ(run("CLUB1", status, card.mode), NextStep::kInningsFinished);
  EXPECT_EQ(storedFall("club1.dbf").at(1), card.firstRow);
}

std::string noWicketName(const ::testing::TestParamInfo<NoWicket>& info) {
  static const char* const kNames[] = {
      "Typed", "Imported", "Edited", "StoredAsUnbroken", "NobodyRetired", "NobodyRetiredEdited"};
  return kNames[info.index];
}

const std::vector<std::string> kOneRetired{"Retired (not out)", "Not Out", "Not Out"};

INSTANTIATE_TEST_SUITE_P(
    EveryRoad, NoWicketTest,
    ::testing::Values(
        NoWicket{"typed", kOneRetired, "NEW", "", "0|44|0|B|   2 2 (n/o)|   3 3 (n/o)"},
        NoWicket{"imported", kOneRetired, "IMPORT", "B", "0|44|0|B|   2 2 (n/o)|   3 3 (n/o)"},
        NoWicket{"edited", kOneRetired, "EDIT", "B", "0|44|0|B|   2 2 (n/o)|   3 3 (n/o)"},
        NoWicket{"stored before as unbroken", kOneRetired, "EDIT", "U",
                 "0|44|0|B|   2 2 (n/o)|   3 3 (n/o)"},
        NoWicket{"nobody retired",
                 {"Not Out", "Not Out"},
                 "NEW",
                 "",
                 "0|44|0|U|   1 1 (n/o)|   2 2 (n/o)"},
        NoWicket{"nobody retired, edited",
                 {"Not Out", "Not Out"},
                 "EDIT",
                 "U",
                 "0|44|0|U|   1 1 (n/o)|   2 2 (n/o)"}),
    noWicketName);

}  // namespace
}  // namespace tlr::test
