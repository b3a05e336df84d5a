// One card, the same fall of wickets on every road. A card is typed into a
// new grid cell by cell, and its stored rows are then taken through Edit
// Match with the card unchanged: finished at once with F10, with Enter
// through every cell, and with the cursor taken down and back up before
// F10. Every road must store the same rows, ask the same questions of the
// whole grid, and hand the innings the same retired batters (those the
// driver asks about, and counts towards the side being all out). Then a
// card an edit changed: a stored wicket's outgoing batter whom the card
// now has not out is checked as his cell would check him, and the wickets
// after him are worked out again, however the grid is finished. Last, who
// the card lets be at the crease: the retired batter who comes back, never
// a batter not out, retired, absent or who did not bat as a wicket's batter
// or partner, and the two batters of the stand unbroken at the end.
// Headless, the stored rows read with python3-dbf.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "entry/dismissals.h"
#include "entry/fall_of_wickets.h"
#include "entry/fow_storage.h"
#include "platform/term/keys.h"
#include "tests/entry/fall_of_wickets_fixture.h"

namespace tlr::test {
namespace {

namespace key = term::key;
using testing::kPeekKey;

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

// Batters 3, 5 and 7 retired (4, 6 and 8 out in their place). When nobody
// else was left, 3, whom the card has out, came back before the two it
// still has retired, and was the last wicket with 11: eight wickets and
// two retired, all out.
const Card kOneBackTwoStillRetired{
    "two still retired, the first to retire back and out",
    "CLUB1",
    11,
    card({{4, kOut}, {1, kRetired}, {1, kOut}, {1, kRetired}, {3, kOut}, {1, kNotOut}}),
    85,
    {{15, 1}, {30, 4, '3'}, {40, 6, '5'}, {50, 8, '7'}, {55, 2}, {60, 9}, {70, 10}, {85, 3}},
    false,
    {5, 7}};
// Batters 3 and 5 retired (4 and 6 out in their place). After the eighth
// wicket 5, whom the card has not out, came back, not 3, who retired first
// but is still retired: 11 was the ninth wicket with 5.
const Card kNotOutBackBeforeTheFirstRetired{
    "the not out back before the first retired",
    "CLUB1",
    11,
    card({{2, kOut}, {1, kRetired}, {1, kOut}, {1, kNotOut}, {6, kOut}}),
    85,
    {{15, 1}, {25, 4, '3'}, {40, 6, '5'}, {50, 2}, {60, 7}, {65, 8}, {72, 9}, {80, 10}, {85, 11}},
    false,
    {3}};
// Both openers retired in the first stand and never came back: 3 and 4
// came in together, and 3 was the first wicket.
const Card kBothOpenersRetired{
    "both openers retired",
    "CLUB1",
    11,
    card({{2, kRetired}, {8, kOut}, {1, kNotOut}}),
    85,
    {{35, 3, kBothRetired}, {45, 4}, {50, 5}, {60, 6}, {70, 7}, {75, 8}, {80, 9}, {85, 10}},
    false,
    {1, 2}};
// Batter 5 absent: 6 came in at the third wicket, with 4.
const Card kFiveAbsent{
    "an absent batter",
    "CLUB1",
    11,
    card({{4, kOut}, {1, kAbsent}, {5, kOut}, {1, kNotOut}}),
    85,
    {{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 6}, {60, 7}, {70, 8}, {80, 9}, {85, 10}},
    false,
    {}};

const Card kCards[] = {
    {"no retirement", "CLUB1", 11, card({{10, kOut}, {1, kNotOut}}), 85, kTenInTurn, false, {}},
    {"a retirement before the last wicket, accepted",
     "CLUB1",
     11,
     card({{2, kOut}, {1, kRetired}, {7, kOut}, {1, kNotOut}}),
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
     card({{9, kOut}, {1, kRetired}, {1, kNotOut}}),
     85,
     kNineInTurn,
     true,
     {10}},
    {"a retirement after the last wicket, opponents",
     "OPPS1",
     11,
     card({{9, kOut}, {1, kRetired}, {1, kNotOut}}),
     85,
     kNineInTurn,
     true,
     {10}},
    {"two retirements",
     "CLUB1",
     11,
     card({{2, kOut}, {1, kRetired}, {6, kOut}, {1, kRetired}, {1, kNotOut}}),
     85,
     kThreeRetiredAtTheThird,
     true,
     {3, 10}},
    {"a retirement after the last wicket, two not out",
     "CLUB1",
     11,
     card({{8, kOut}, {1, kRetired}, {2, kNotOut}}),
     85,
     firstOf(kTenInTurn, 8),
     false,
     {9}},
    {"two returners", "CLUB1", 11, card({{10, kOut}, {1, kNotOut}}), 85, kTwoReturners, false, {}},
    {"ten players",
     "CLUB1",
     10,
     card({{8, kOut}, {1, kRetired}, {1, kNotOut}}),
     85,
     firstOf(kTenInTurn, 8),
     true,
     {9}},
    {"nine players, opponents",
     "OPPS1",
     9,
     card({{7, kOut}, {1, kRetired}, {1, kNotOut}}),
     85,
     firstOf(kTenInTurn, 7),
     true,
     {8}},
    kOneBackTwoStillRetired,
    kNotOutBackBeforeTheFirstRetired,
    kBothOpenersRetired,
};

// What a road leaves: the stored rows, the whole grid's questions, the
// retired batters the driver asks about, and the innings' retired list as
// the grid left it.
struct Outcome {
  std::map<int, std::string> rows;
  std::set<std::string> questions;
  std::vector<int> retired;
  std::vector<int> retiredList;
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
    Outcome outcome{storedFall(file(alias)), gridQuestions(watch.snapshots), {}, status.retired};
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
const std::vector<std::string> kNineDown = card({{9, kOut}, {2, kNotOut}});
const std::vector<Typed> kNineWickets = firstOf(kTenInTurn, 9);
// The same scores, 10 out as the ninth wicket.
const std::vector<Typed> kTenOutNinth = [] {
  std::vector<Typed> wickets = kNineWickets;
  wickets.back().batter = 10;
  return wickets;
}();

const Edit kEdits[] = {
    {"9 not out, 10 bowled",
     card({{8, kOut}, {1, kNotOut}, {1, kOut}, {1, kNotOut}}),
     kTenOutNinth,
     {9},
     "recorded as not out",
     false},
    {"9 retired, 10 bowled",
     card({{8, kOut}, {1, kRetired}, {1, kOut}, {1, kNotOut}}),
     kTenOutNinth,
     {9},
     "recorded as retired",
     true},
    // 5 batted through with 7, 8, 9 and 10: each later wicket's stored
    // batter is out of turn once the one before is corrected.
    {"5 not out, 10 bowled",
     card({{4, kOut}, {1, kNotOut}, {5, kOut}, {1, kNotOut}}),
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
  const std::vector<std::string> howOuts = card({{10, kOut}, {1, kNotOut}});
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
// split the stand at the end, which holds 9's runs after the wicket as
// well: shown "ERR" and stored "B".
TEST_F(RoadsTest, TheUnbrokenStandShowsTheKindItIsStoredWith) {
  const std::vector<std::string> howOuts = card({{8, kOut}, {1, kRetired}, {2, kNotOut}});
  const std::vector<Typed> eight = firstOf(kTenInTurn, 8);
  std::vector<int> keys = GridKeys(eight, false).typedCellByCell();
  keys.insert(keys.begin() + 1, kPeekKey);  // the grid as it opens
  const Outcome typed = road("CLUB1", howOuts, 85, 11, "NEW", keys);
  ASSERT_FALSE(watch.snapshots.empty());
  // Nothing typed yet: the stand is the whole total.
  EXPECT_EQ(snapshotText(watch.snapshots.front(), kPartnershipRow, columnOf(9), 3), " 85")
      << watch.all();
  EXPECT_EQ(typed.rows.at(9).substr(0, 9), "0|5|0|B| ");

  const Outcome edited = road("CLUB1", howOuts, 85, 11, "EDIT", {'N', kPeekKey, key::F10});
  ASSERT_FALSE(watch.snapshots.empty());
  EXPECT_EQ(snapshotText(watch.snapshots.front(), kPartnershipRow, columnOf(9), 3), "ERR")
      << watch.all();
  EXPECT_EQ(edited.rows, typed.rows);
}

// What a card's grid typed afresh must store at the wickets whose pair a
// retirement decides, and the retired list it leaves the innings: only
// the batters the card has "Retired (not out)", whatever the grid was told
// on the way.
struct Crease {
  const Card* card;
  std::map<int, std::string> rows;
  std::vector<int> retiredList;
  friend std::ostream& operator<<(std::ostream& out, const Crease& c) {
    return out << c.card->name;
  }
};

const Crease kCreases[] = {
    {&kOneBackTwoStillRetired,
     {{2, "4|15|0|R|   2 2|   3 3"},
      {7, "10|10|0|N|  10 10|  11 11 (n/o)"},
      {8, "3|15|0|N|  11 11 (n/o)|   3 3"}},
     {5, 7}},
    {&kNotOutBackBeforeTheFirstRetired,
     {{8, "10|8|0|N|  10 10|  11 11"}, {9, "11|5|0|N|  11 11|   5 5 (n/o)"}},
     {3}},
    {&kBothOpenersRetired,
     {{1, "3|35|0|R|   1 1|   2 2"},
      {2, "4|10|0|N|   4 4|   5 5"},
      {3, "5|5|0|N|   5 5|   6 6"},
      {4, "6|10|0|N|   6 6|   7 7"},
      {5, "7|10|0|N|   7 7|   8 8"},
      {6, "8|5|0|N|   8 8|   9 9"},
      {7, "9|5|0|N|   9 9|  10 10"},
      {8, "10|5|0|N|  10 10|  11 11 (n/o)"},
      {9, "0|0|0|||"}},
     {1, 2}},
};

class RetirementPairsTest : public RoadsTest, public ::testing::WithParamInterface<Crease> {};

// Every batter typed out of turn is offered "Accept" and nobody is refused;
// the stored pairs follow from the card and the answers, and the innings is
// left all out with the card's retired batters and no penalty-runs
// question.
TEST_P(RetirementPairsTest, TypedAfreshTheGridStoresThePairsTheCardAndTheAnswersGive) {
  const Card& c = *GetParam().card;
  const Outcome typed = road(c.alias, c.howOuts, c.total, c.players, "NEW",
                             GridKeys(c.wickets, c.penalty).typedCellByCell());
  for (const auto& [wicket, row] : GetParam().rows) {
    EXPECT_EQ(typed.rows.at(wicket), row) << "wicket " << wicket;
  }
  EXPECT_EQ(typed.retiredList, GetParam().retiredList);
  EXPECT_TRUE(typed.questions.empty()) << watch.all();

  const auto outOfTurn = std::count_if(c.wickets.begin(), c.wickets.end(),
                                       [](const Typed& wicket) { return wicket.retired != 0; });
  std::ptrdiff_t offered = 0;
  for (const std::string& shot : watch.snapshots) {
    if (shot.find("Invalid entry!") == std::string::npos) continue;
    EXPECT_NE(shot.find("Accept"), std::string::npos) << shot;
    ++offered;
  }
  EXPECT_EQ(offered, outOfTurn) << watch.all();
}

std::string creaseName(const ::testing::TestParamInfo<Crease>& info) {
  static const char* const kNames[] = {"OneBackTwoStillRetired", "NotOutBackBeforeTheFirstRetired",
                                       "BothOpenersRetired"};
  return kNames[info.index];
}

INSTANTIATE_TEST_SUITE_P(EveryRetirement, RetirementPairsTest, ::testing::ValuesIn(kCreases),
                         creaseName);

// A batter the card has not out, or "Retired (not out)", typed as the
// first wicket's outgoing batter while 1 and 2 are in is refused for what
// the card says of him, and never offered as out of turn.
TEST_F(RoadsTest, ABatterTheCardHasNotOutIsRefusedBeforeAnyOutOfTurnQuestion) {
  const std::pair<std::string, const char*> cases[] = {
      {kNotOut, "ERROR:  Invalid entry!;Batter \"4\" has been recorded as not out."},
      {kRetired, "ERROR:  Invalid entry!;Batter \"4\" has been recorded as \"Retired (not out)\"."},
  };
  for (const auto& [howOut, refusal] : cases) {
    SCOPED_TRACE(howOut);
    // The first wicket's score, 4 refused ("Re-enter"), the grid abandoned.
    road("CLUB1", card({{3, kOut}, {1, howOut}, {6, kOut}, {1, kNotOut}}), 85, 11, "NEW",
         {'N', '1', '0', key::Enter, '4', key::Enter, kPeekKey, key::Enter, key::Esc, 'Y'});
    ASSERT_FALSE(watch.snapshots.empty());
    EXPECT_TRUE(testing::BoxWatcher::boxShownIn(watch.snapshots.front(), refusal)) << watch.all();
    EXPECT_EQ(watch.snapshots.front().find("Accept"), std::string::npos) << watch.all();
  }
}

// An absent batter never came in: 6 did at the third wicket, in his place.
// Typed as the fourth wicket's, 5 is refused with "Re-enter" only, and no
// stored pair names him.
TEST_F(RoadsTest, AnAbsentBatterIsNeverInAndNeverAWicketsBatter) {
  std::vector<int> keys{'N'};
  for (const Typed& wicket : kFiveAbsent.wickets) {
    addNumber(keys, wicket.score);
    keys.push_back(key::Enter);
    if (wicket.batter == 4) keys.insert(keys.end(), {'5', key::Enter, kPeekKey, key::Enter});
    addNumber(keys, wicket.batter);
    keys.push_back(key::Enter);
  }
  const Outcome typed = road(kFiveAbsent.alias, kFiveAbsent.howOuts, kFiveAbsent.total,
                             kFiveAbsent.players, "NEW", keys);
  ASSERT_EQ(watch.snapshots.size(), 1u) << watch.all();
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(
      watch.snapshots.front(), "ERROR:  Invalid entry!;Batter out must be either \"4\" or \"6\"."))
      << watch.all();
  EXPECT_EQ(watch.snapshots.front().find("Accept"), std::string::npos);
  EXPECT_EQ(typed.rows.at(3), "3|10|0|N|   3 3|   4 4");
  EXPECT_EQ(typed.rows.at(4), "4|10|0|N|   4 4|   6 6");
  for (const auto& [position, row] : typed.rows) {
    const std::vector<std::string> fields = fieldsOf(row);
    EXPECT_NE(entry::partnerCode(fields[4]).value_or(0), 5) << position << ": " << row;
    EXPECT_NE(entry::partnerCode(fields[5]).value_or(0), 5) << position << ": " << row;
  }
}

// The stand unbroken at the end names the earlier of its two batters in
// the order first, whichever of them the innings' status names first (as a
// live edit of the card can leave them): typed afresh and confirmed
// unchanged on Edit Match alike.
TEST_F(RoadsTest, TheUnbrokenStandNamesTheEarlierOfItsBattersFirst) {
  const std::vector<std::string> howOuts = card({{4, kOut}, {1, kNotOut}, {5, kOut}, {1, kNotOut}});
  const std::vector<Typed> wickets{{10, 1}, {20, 2}, {30, 3}, {40, 4}, {50, 6},
                                   {60, 7}, {70, 8}, {80, 9}, {83, 10}};
  const auto grid = [&](std::string_view mode, const std::vector<int>& keys) {
    InningsStatus status = innings("CLUB1", howOuts, 85);
    status.firstNotOut = 11;
    status.secondNotOut = 5;
    for (int code : keys) screen.press(code);
    EXPECT_EQ(run("CLUB1", status, mode), NextStep::kInningsFinished);
    return storedFall("club1.dbf");
  };
  const std::map<int, std::string> typed = grid("NEW", GridKeys(wickets, false).typedCellByCell());
  EXPECT_EQ(typed.at(10), "0|2|0|U|   5 5 (n/o)|  11 11 (n/o)");
  EXPECT_EQ(grid("EDIT", GridKeys(wickets, false).finishedWithF10()), typed);
}

// A grid nobody typed into, finished at once: no wicket was recorded, so
// the stand unbroken at the end has no kind either, and no record counts a
// stand that runs to the whole total.
TEST_F(RoadsTest, AGridFinishedUntypedGivesTheUnbrokenStandNoKind) {
  const Outcome untyped = road("CLUB1", kNineDown, 85, 11, "NEW", {'N', key::F10});
  ASSERT_EQ(untyped.rows.count(10), 1u);
  for (const auto& [position, row] : untyped.rows) {
    EXPECT_EQ(fieldsOf(row)[3], "") << position << ": " << row;
  }
  EXPECT_TRUE(untyped.questions.empty()) << watch.all();
}

// An edit that leaves batters "Did Not Bat" leaves them nothing of the
// fall of wickets stored before: their rows hold no wicket, stand, kind or
// partners, and the row after the last wicket is the two not-outs' stand.
TEST_F(RoadsTest, BattersAnEditLeavesDidNotBatKeepNoFallOfWickets) {
  const Outcome before =
      road("CLUB1", kNineDown, 85, 11, "NEW", GridKeys(kNineWickets, false).typedCellByCell());
  ASSERT_EQ(before.rows.at(9), "9|3|0|N|   9 9|  10 10 (n/o)");
  storeFall("CLUB1", before.rows);
  const Outcome edited =
      road("CLUB1", card({{5, kOut}, {2, kNotOut}}), 85, 11, "EDIT", {'N', key::F10});
  EXPECT_EQ(edited.rows.at(5), "5|10|0|N|   5 5|   6 6 (n/o)");
  EXPECT_EQ(edited.rows.at(6), "0|35|0|U|   6 6 (n/o)|   7 7 (n/o)");
  for (int position = 7; position <= 11; ++position) {
    EXPECT_EQ(edited.rows.at(position), "0|0|0|||") << "batter " << position;
  }
  EXPECT_TRUE(edited.questions.empty()) << watch.all();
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
