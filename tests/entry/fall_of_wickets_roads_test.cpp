// One card, the same fall of wickets on every road. A card is typed into a
// new grid cell by cell, and its stored rows are then taken through Edit
// Match with the card unchanged: finished at once with F10, with Enter
// through every cell, and with the cursor taken down and back up before
// F10. Every road must store the same rows, ask the same questions of the
// whole grid, and hand the innings the same retired batters (those the
// driver asks about, and counts towards the side being all out). Then a
// card an edit changed: a stored wicket's outgoing batter whom the card
// now has not out is checked as his cell would check him, and the wickets
// after him are worked out again, however the grid is finished.
// Headless, the stored rows read with python3-dbf.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "entry/dismissals.h"
#include "entry/fall_of_wickets.h"
#include "platform/term/keys.h"
#include "tests/entry/fall_of_wickets_fixture.h"

namespace tlr::test {
namespace {

namespace key = term::key;
using testing::kPeekKey;

const std::string kOut = "Bowled";
const std::string kIn = "Not Out";
const std::string kRetired = "Retired (not out)";

// A card: its sheet and side, the dismissals (batter k makes k runs), the
// total, the grid as it is typed, whether its last wicket fell short of
// the total of an all-out innings (the penalty-runs question), and the
// batters the innings is left with "Retired (not out)", whom the driver
// asks about.
struct Card {
  const char* name;
  const char* alias;
  int players;
  std::vector<std::string> howOuts;
  int total;
  std::vector<Typed> wickets;
  bool penalty;
  std::vector<int> retired;
  friend std::ostream& operator<<(std::ostream& out, const Card& c) { return out << c.name; }
};

std::vector<std::string> card(std::initializer_list<std::pair<int, std::string>> runs) {
  std::vector<std::string> howOuts;
  for (const auto& [count, howOut] : runs) howOuts.insert(howOuts.end(), count, howOut);
  return howOuts;
}

const std::vector<Typed> kTenInTurn{{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 5},
                                    {60, 6}, {70, 7}, {80, 8}, {83, 9}, {85, 10}};
// Nine wickets in turn; 10 came in at the eighth and retired after the
// ninth, with 11 in.
const std::vector<Typed> kNineInTurn{{15, 1}, {25, 2}, {45, 3}, {60, 4}, {60, 5},
                                     {68, 6}, {76, 7}, {80, 8}, {83, 9}};
const std::vector<Typed> kThreeRetiredAtTheThird{{10, 1}, {20, 2}, {30, 5, '3'}, {40, 4},
                                                 {50, 6}, {60, 7}, {70, 8},      {80, 9}};

std::vector<Typed> firstOf(const std::vector<Typed>& wickets, std::size_t count) {
  return {wickets.begin(), wickets.begin() + static_cast<std::ptrdiff_t>(count)};
}

const Card kCards[] = {
    {"no retirement", "CLUB1", 11, card({{10, kOut}, {1, kIn}}), 85, kTenInTurn, false, {}},
    {"a retirement before the last wicket, accepted",
     "CLUB1",
     11,
     card({{2, kOut}, {1, kRetired}, {7, kOut}, {1, kIn}}),
     85,
     [] {
       std::vector<Typed> wickets = kThreeRetiredAtTheThird;
       wickets.push_back({85, 10});
       return wickets;
     }(),
     false,
     {3}},
    {"a retirement after the last wicket",
     "CLUB1",
     11,
     card({{9, kOut}, {1, kRetired}, {1, kIn}}),
     85,
     kNineInTurn,
     true,
     {10}},
    {"a retirement after the last wicket, opponents",
     "OPPS1",
     11,
     card({{9, kOut}, {1, kRetired}, {1, kIn}}),
     85,
     kNineInTurn,
     true,
     {10}},
    {"two retirements",
     "CLUB1",
     11,
     card({{2, kOut}, {1, kRetired}, {6, kOut}, {1, kRetired}, {1, kIn}}),
     85,
     kThreeRetiredAtTheThird,
     true,
     {3, 10}},
    {"a retirement after the last wicket, two not out",
     "CLUB1",
     11,
     card({{8, kOut}, {1, kRetired}, {2, kIn}}),
     85,
     firstOf(kTenInTurn, 8),
     false,
     {9}},
    {"two returners", "CLUB1", 11, card({{10, kOut}, {1, kIn}}), 85, kTwoReturners, false, {}},
    {"ten players",
     "CLUB1",
     10,
     card({{8, kOut}, {1, kRetired}, {1, kIn}}),
     85,
     firstOf(kTenInTurn, 8),
     true,
     {9}},
    {"nine players, opponents",
     "OPPS1",
     9,
     card({{7, kOut}, {1, kRetired}, {1, kIn}}),
     85,
     firstOf(kTenInTurn, 7),
     true,
     {8}},
};

// What a road leaves: the stored rows, the whole grid's questions, and the
// retired batters the innings is handed.
struct Outcome {
  std::map<int, std::string> rows;
  std::set<std::string> questions;
  std::vector<int> retired;
};

// The questions a screen copy shows that the grid asks of the card as a
// whole; those a cell asks only when it is left (who was out, who retired)
// depend on the road.
std::set<std::string> gridQuestions(const std::vector<std::string>& snapshots) {
  static const std::pair<const char*, const char*> kKinds[] = {
      {"penalty runs", "penalty runs"},
      {"is out of sequence!", "out of sequence"},
      {"has been recorded as not out.", "recorded as not out"},
      {"has been recorded as \"Retired (not out)\".", "recorded as retired"},
  };
  std::set<std::string> kinds;
  for (const std::string& shot : snapshots) {
    for (const auto& [text, kind] : kKinds) {
      if (shot.find(text) != std::string::npos) kinds.insert(kind);
    }
  }
  return kinds;
}

void addNumber(std::vector<int>& keys, int number) {
  for (char digit : std::to_string(number)) keys.push_back(digit);
}

// The keys of a grid: no times, then what each road types. Where a cell is
// left with Enter its questions are answered: the penalty-runs question at
// the last score when `penalty`, and who retired when the outgoing batter is
// out of turn; the whole grid's penalty-runs question when it is finished.
class GridKeys {
 public:
  GridKeys(const std::vector<Typed>& wickets, bool penalty)
      : wickets_(wickets), penalty_(penalty) {}

  // A new card: every cell typed.
  std::vector<int> typedCellByCell() {
    for (std::size_t i = 0; i < wickets_.size(); ++i) {
      addNumber(keys_, wickets_[i].score);
      leaveScore(i);
      addNumber(keys_, wickets_[i].batter);
      leaveBatter(i);
    }
    return finished();
  }
  std::vector<int> finishedWithF10() {
    keys_.push_back(key::F10);
    return finished();
  }
  std::vector<int> enterThroughEveryCell() {
    leaveWicketsBefore(wickets_.size());
    return finished();
  }
  // Down to the last cell, out of it upwards, up to the first, F10.
  std::vector<int> downAndUpThenF10() {
    const std::size_t last = wickets_.size() - 1;
    leaveWicketsBefore(last);
    leaveScore(last);
    keys_.insert(keys_.end(), 2 * last + 1, key::Up);
    return finishedWithF10();
  }

  // Edit Match of a card whose stored outgoing batters `corrected` (wicket
  // numbers, in order) the grid refuses: each refusal answered, and the
  // batter the card now has out typed from the first cell, then F10 again.
  // The road starts with F10 or, with `enterUpFirst`, with Enter, Up, F10.
  std::vector<int> correctedAfterF10(const std::vector<int>& corrected, bool enterUpFirst) {
    if (enterUpFirst) keys_.insert(keys_.end(), {key::Enter, key::Up});
    keys_.push_back(key::F10);
    for (const int wicket : corrected) {
      // The whole grid's check comes to the last wicket's score first.
      if (penalty_ && wicket == static_cast<int>(wickets_.size())) {
        keys_.insert(keys_.end(), {kPeekKey, 'A'});
      }
      keys_.insert(keys_.end(), {kPeekKey, key::Enter});  // "Re-enter"
      const std::size_t at = static_cast<std::size_t>(wicket - 1);
      leaveWicketsBefore(at);
      leaveScore(at);
      addNumber(keys_, wickets_[at].batter);
      keys_.push_back(key::F10);
    }
    return finished();
  }
  // The same with Enter through every cell: a refused batter answered and
  // typed where his cell refuses him.
  std::vector<int> correctedEnteringThrough(const std::vector<int>& corrected) {
    for (std::size_t i = 0; i < wickets_.size(); ++i) {
      leaveScore(i);
      if (std::find(corrected.begin(), corrected.end(), static_cast<int>(i) + 1) !=
          corrected.end()) {
        keys_.insert(keys_.end(), {key::Enter, kPeekKey, key::Enter});
        addNumber(keys_, wickets_[i].batter);
      }
      leaveBatter(i);
    }
    return finished();
  }

 private:
  // Enter out of both cells of the first `count` wickets, from the first.
  void leaveWicketsBefore(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      leaveScore(i);
      leaveBatter(i);
    }
  }
  void leaveScore(std::size_t i) {
    keys_.push_back(key::Enter);
    if (penalty_ && i + 1 == wickets_.size()) keys_.insert(keys_.end(), {kPeekKey, 'A'});
  }
  void leaveBatter(std::size_t i) {
    keys_.push_back(key::Enter);
    if (wickets_[i].retired != 0) {
      keys_.insert(keys_.end(), {kPeekKey, 'A', kPeekKey, wickets_[i].retired});
    }
  }
  std::vector<int> finished() {
    if (penalty_) keys_.insert(keys_.end(), {kPeekKey, 'A'});
    return keys_;
  }

  const std::vector<Typed>& wickets_;
  bool penalty_;
  std::vector<int> keys_{'N'};  // "Were FOW times recorded?"
};

class RoadsTest : public FallOfWicketsTest {
 protected:
  // One road of the grid over the sheet `alias` holding `howOuts`; the
  // rows the sheet held are the grid's stored figures.
  Outcome road(std::string_view alias, const std::vector<std::string>& howOuts, int total,
               int players, std::string_view mode, const std::vector<int>& keys) {
    watch.snapshots.clear();
    InningsStatus status = innings(alias, howOuts, total, players);
    for (int code : keys) screen.press(code);
    EXPECT_EQ(run(alias, status, mode), NextStep::kInningsFinished);
    Outcome outcome{storedFall(file(alias)), gridQuestions(watch.snapshots), {}};
    // The driver asks only about a batter the card still has retired.
    for (int batter : status.retired) {
      if (howOuts[static_cast<std::size_t>(batter - 1)] == kRetired) {
        outcome.retired.push_back(batter);
      }
    }
    std::sort(outcome.retired.begin(), outcome.retired.end());
    return outcome;
  }

  static std::string file(std::string_view alias) {
    return entry::isClubSheet(alias) ? "club1.dbf" : "opps1.dbf";
  }
};

class FallOfWicketsRoadsTest : public RoadsTest, public ::testing::WithParamInterface<Card> {
 protected:
  const Card& shape() const { return GetParam(); }
  GridKeys keys() const { return GridKeys(shape().wickets, shape().penalty); }
  Outcome road(std::string_view mode, const std::vector<int>& keys) {
    return RoadsTest::road(shape().alias, shape().howOuts, shape().total, shape().players, mode,
                           keys);
  }
};

TEST_P(FallOfWicketsRoadsTest, EveryRoadStoresTheSameRowsAsksTheSameAndLeavesTheSameRetired) {
  const Outcome typed = road("NEW", keys().typedCellByCell());
  EXPECT_EQ(typed.retired, shape().retired);
  const std::set<std::string> penaltyOnly =
      shape().penalty ? std::set<std::string>{"penalty runs"} : std::set<std::string>{};
  EXPECT_EQ(typed.questions, penaltyOnly) << watch.all();

  const std::pair<const char*, std::vector<int>> roads[] = {
      {"F10", keys().finishedWithF10()},
      {"Enter through every cell", keys().enterThroughEveryCell()},
      {"down, up and F10", keys().downAndUpThenF10()},
  };
  for (const auto& [name, keys] : roads) {
    SCOPED_TRACE(name);
    storeFall(shape().alias, typed.rows);
    const Outcome edited = road("EDIT", keys);
    EXPECT_EQ(edited.rows, typed.rows);
    EXPECT_EQ(edited.questions, typed.questions) << watch.all();
    EXPECT_EQ(edited.retired, typed.retired);
  }
}

// An edit of a stored card: the card as it now stands, the grid it is
// typed with afresh, and the stored wickets whose outgoing batter the card
// no longer has out, in the order the grid refuses them.
struct Edit {
  const char* name;
  std::vector<std::string> howOuts;
  std::vector<Typed> wickets;
  std::vector<int> refused;
  const char* refusal;
  bool penalty;
  friend std::ostream& operator<<(std::ostream& out, const Edit& e) { return out << e.name; }
};

// The stored card: nine wickets in turn, 10 and 11 not out, 85 for 9.
const std::vector<std::string> kNineDown = card({{9, kOut}, {2, kIn}});
const std::vector<Typed> kNineWickets = firstOf(kTenInTurn, 9);
// The same scores, 10 out as the ninth wicket.
const std::vector<Typed> kTenOutNinth = [] {
  std::vector<Typed> wickets = kNineWickets;
  wickets.back().batter = 10;
  return wickets;
}();

const Edit kEdits[] = {
    {"9 not out, 10 bowled",
     card({{8, kOut}, {1, kIn}, {1, kOut}, {1, kIn}}),
     kTenOutNinth,
     {9},
     "recorded as not out",
     false},
    {"9 retired, 10 bowled",
     card({{8, kOut}, {1, kRetired}, {1, kOut}, {1, kIn}}),
     kTenOutNinth,
     {9},
     "recorded as retired",
     true},
    // 5 batted through with 7, 8, 9 and 10: each later wicket's stored
    // batter is out of turn once the one before is corrected.
    {"5 not out, 10 bowled",
     card({{4, kOut}, {1, kIn}, {5, kOut}, {1, kIn}}),
     {{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 6}, {60, 7}, {70, 8}, {80, 9}, {83, 10}},
     {5, 6, 7, 8, 9},
     "recorded as not out",
     false},
};

class ChangedCardTest : public RoadsTest, public ::testing::WithParamInterface<Edit> {
 protected:
  const Edit& edit() const { return GetParam(); }
  GridKeys keys() const { return GridKeys(edit().wickets, edit().penalty); }
  Outcome road(std::string_view mode, const std::vector<int>& keys) {
    return RoadsTest::road("CLUB1", edit().howOuts, 85, 11, mode, keys);
  }
  static void clearRows() {
    std::map<int, std::string> blank;
    for (int position = 1; position <= 11; ++position) blank[position] = "0|0|0|||";
    storeFall("CLUB1", blank);
  }
};

// A stored wicket whose outgoing batter the edited card has not out (not
// out, or retired) is never taken as settled: however the grid is
// finished, it is checked as its cell would be, the wickets after it are
// worked out again from the card, and the rows stored are those of the
// edited card typed afresh.
TEST_P(ChangedCardTest, AWicketWhoseBatterTheCardHasNotOutIsCheckedOnEveryRoad) {
  const Outcome fresh = road("NEW", keys().typedCellByCell());
  clearRows();
  const std::map<int, std::string> before =
      RoadsTest::road("CLUB1", kNineDown, 85, 11, "NEW",
                      GridKeys(kNineWickets, false).typedCellByCell())
          .rows;

  const std::pair<const char*, std::vector<int>> roads[] = {
      {"F10", keys().correctedAfterF10(edit().refused, false)},
      {"Enter, Up, F10", keys().correctedAfterF10(edit().refused, true)},
      {"Enter through every cell", keys().correctedEnteringThrough(edit().refused)},
  };
  for (const auto& [name, keys] : roads) {
    SCOPED_TRACE(name);
    storeFall("CLUB1", before);
    const Outcome edited = road("EDIT", keys);
    EXPECT_EQ(edited.rows, fresh.rows);
    EXPECT_EQ(edited.retired, fresh.retired);
    EXPECT_EQ(edited.questions.count(edit().refusal), 1u) << watch.all();
  }
}

std::string editName(const ::testing::TestParamInfo<Edit>& info) {
  static const char* const kNames[] = {"NineNotOut", "NineRetired", "FiveNotOut"};
  return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(EveryEdit, ChangedCardTest, ::testing::ValuesIn(kEdits), editName);

// A new card's grid typed but for its last outgoing batter, whose cell is
// left upwards blank: F10 finds that wicket out of sequence, as Edit Match
// of the same card does, and both store it as a wicket.
TEST_F(RoadsTest, ALastBatterLeftBlankIsOutOfSequenceOnTheNewCardAsOnTheEdit) {
  const std::vector<std::string> howOuts = card({{10, kOut}, {1, kIn}});
  std::vector<int> keys{'N'};
  for (const Typed& wicket : kTenInTurn) {
    addNumber(keys, wicket.score);
    keys.push_back(key::Enter);
    if (wicket.batter == 10) break;
    addNumber(keys, wicket.batter);
    keys.push_back(key::Enter);
  }
  keys.insert(keys.end(), {key::Up, key::F10, kPeekKey, 'A'});  // "Accept"
  const Outcome typed = road("CLUB1", howOuts, 85, 11, "NEW", keys);
  EXPECT_EQ(typed.questions, std::set<std::string>{"out of sequence"}) << watch.all();
  EXPECT_TRUE(watch.showed(
      "WARNING:  Outgoing Batter at fall of wicket 10 is out of sequence!;Such errors will lead "
      "to inaccurate Partnership Records."));
  EXPECT_EQ(typed.rows.at(10).substr(0, 9), "0|2|0|N| ");

  const Outcome edited = road("CLUB1", howOuts, 85, 11, "EDIT", {'N', key::F10, kPeekKey, 'A'});
  EXPECT_EQ(edited.questions, typed.questions);
  EXPECT_EQ(edited.rows, typed.rows);
}

// The stand unbroken at the end shows, when the grid opens, the kind it is
// stored with: 9 retired after the last wicket while 10 and 11 are not out
// leaves a stand of two not-outs, shown with its runs and stored "U".
TEST_F(RoadsTest, TheUnbrokenStandShowsTheKindItIsStoredWith) {
  const std::vector<std::string> howOuts = card({{8, kOut}, {1, kRetired}, {2, kIn}});
  const std::vector<Typed> eight = firstOf(kTenInTurn, 8);
  std::vector<int> keys = GridKeys(eight, false).typedCellByCell();
  keys.insert(keys.begin() + 1, kPeekKey);  // the grid as it opens
  const Outcome typed = road("CLUB1", howOuts, 85, 11, "NEW", keys);
  ASSERT_FALSE(watch.snapshots.empty());
  // Nothing typed yet: the stand is the whole total.
  EXPECT_EQ(snapshotText(watch.snapshots.front(), kPartnershipRow, columnOf(9), 3), " 85")
      << watch.all();
  EXPECT_EQ(typed.rows.at(9).substr(0, 9), "0|5|0|U| ");

  const Outcome edited = road("CLUB1", howOuts, 85, 11, "EDIT", {'N', kPeekKey, key::F10});
  ASSERT_FALSE(watch.snapshots.empty());
  EXPECT_EQ(snapshotText(watch.snapshots.front(), kPartnershipRow, columnOf(9), 3), "  5")
      << watch.all();
  EXPECT_EQ(edited.rows, typed.rows);
}

std::string cardName(const ::testing::TestParamInfo<Card>& info) {
  std::string name;
  bool upper = true;
  for (const char c : std::string(info.param.name)) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      upper = true;
      continue;
    }
    name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryCard, FallOfWicketsRoadsTest, ::testing::ValuesIn(kCards), cardName);

}  // namespace
}  // namespace tlr::test
