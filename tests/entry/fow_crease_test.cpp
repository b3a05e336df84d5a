// The replay of the crease on its own: a card, the answers, and the pairs,
// splits and retired batters they must give.
#include "entry/fow_crease.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tlr::test {
namespace {

using entry::CardWord;
using entry::CreasePair;
using entry::WicketAnswers;

// A card lists the batters in order from 1, so {O, O, A, O, N} has number 3 absent and number 5
// not out.
constexpr CardWord O = CardWord::Out;
constexpr CardWord N = CardWord::NotOut;
constexpr CardWord R = CardWord::Retired;
constexpr CardWord A = CardWord::Absent;

// A wicket in turn.
WicketAnswers out(int batter) {
  // Everything except `out` keeps its default, so the replay is told of no retirement with this
  // wicket.
  WicketAnswers wicket;
  wicket.out = batter;
  return wicket;
}
// A wicket whose batter was accepted out of turn, `retired` retiring.
WicketAnswers accepted(int batter, std::vector<int> retired) {
  // The retired batters left during the stand that this wicket ended. With 3 and 4 in, accepted(5,
  // {3}) means 5 came in for 3 and was then out, which leaves 4.
  WicketAnswers wicket = out(batter);
  wicket.retired = std::move(retired);
  wicket.outOfTurn = true;
  return wicket;
}

// `pairs` and `split` hold one entry per wicket, in the order of `wickets`. Batters are numbered
// from 1, and 0 in a pair stands for an empty end.
struct Case {
  const char* what;
  std::vector<CardWord> card;
  // The highest number that may come in: with 2, the fall of 1 leaves {2, 0} although the card
  // goes on to 5.
  int lastToBat;
  std::vector<WicketAnswers> wickets;
  // Each is the pair the stand began with, even when one of them retired during it: accepted(5,
  // {3}) is listed against {3, 4}, not {4, 5}.
  std::vector<CreasePair> pairs;
  // True where a retirement came during the stand, so the batter out need not belong to the pair
  // listed for that wicket.
  std::vector<bool> split;
  // The pair left after the last wicket has been applied.
  CreasePair atEnd;
  // GoogleTest prints a parameter through this operator, so a failing case is named by its text
  // instead of a dump of its bytes.
  friend std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.what; }
};

// Once the order is used up, retired batters come back in the order they left, but one the card
// still marks R waits behind the others. With 3 and 5 retired and 3 still R, the fall of 10 gives
// {11, 5} and the fall of 11 then gives {5, 3}.
const Case kCases[] = {
    {"in turn: the survivor first, the next in order second",
     {O, O, O, N},
     4,
     {out(1), out(3), out(2)},
     {{1, 2}, {2, 3}, {2, 4}},
     {false, false, false},
     {4, 0}},
    {"a retirement answered: the pair the stand began with, the batter out came in for him",
     {O, O, N, O, O, O, N},
     7,
     {out(1), out(2), accepted(5, {3}), out(4), out(6)},
     {{1, 2}, {2, 3}, {3, 4}, {4, 6}, {6, 7}},
     {false, false, true, false, false},
     {7, 3}},
    {"both retired: the two who came in are in next",
     {R, R, O, O, O, N},
     6,
     {accepted(3, {1, 2}), out(4), out(5)},
     {{1, 2}, {4, 5}, {5, 6}},
     {true, false, false},
     {6, 1}},
    {"nobody left: the first retired whom the card shows batting again comes back",
     {O, O, O, O, R, O, R, O, O, O, N},
     11,
     {out(1), accepted(4, {3}), accepted(6, {5}), accepted(8, {7}), out(2), out(9), out(10),
      out(3)},
     {{1, 2}, {2, 3}, {2, 5}, {2, 7}, {2, 9}, {9, 10}, {10, 11}, {11, 3}},
     {false, true, true, true, false, false, false, false},
     {11, 5}},
    {"nobody left: a batter the card still has retired is passed over",
     {O, O, R, O, N, O, O, O, O, O, O},
     11,
     {out(1), accepted(4, {3}), accepted(6, {5}), out(2), out(7), out(8), out(9), out(10), out(11)},
     {{1, 2}, {2, 3}, {2, 5}, {2, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 11}, {11, 5}},
     {false, true, true, false, false, false, false, false, false},
     {5, 3}},
    {"nobody left and only a batter the card has retired: he comes back",
     {O, O, R, O, O, O},
     6,
     {out(1), accepted(4, {3}), out(2), out(5), out(6)},
     {{1, 2}, {2, 3}, {2, 5}, {5, 6}, {6, 3}},
     {false, true, false, false, false},
     {3, 0}},
    {"a batter passed over by the one accepted out of turn came in and retired too",
     {O, O, R, O, O, O, O, O, O, O, N},
     11,
     {out(1), accepted(5, {3}), out(2), out(6), out(7), out(8), out(9), out(10), out(4)},
     {{1, 2}, {2, 3}, {2, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 11}, {11, 4}},
     {false, true, false, false, false, false, false, false, false},
     {11, 3}},
    {"an absent batter never comes in",
     {O, O, A, O, N},
     5,
     {out(1), out(2), out(4)},
     {{1, 2}, {2, 4}, {4, 5}},
     {false, false, false},
     {5, 0}},
    {"nobody past the last who may bat",
     {O, O, N, O, O},
     2,
     {out(1), out(2)},
     {{1, 2}, {2, 0}},
     {false, false},
     {0, 0}},
    {"an outgoing batter not in leaves the pair as it was",
     {O, O, O, N},
     4,
     {out(1), out(4), out(2)},
     {{1, 2}, {2, 3}, {2, 3}},
     {false, false, false},
     {3, 4}},
};

class CreaseReplayTest : public ::testing::TestWithParam<Case> {};

TEST_P(CreaseReplayTest, GivesThePairsTheCardAndTheAnswersMake) {
  const Case& c = GetParam();
  const entry::Replay replay = entry::replayInnings({c.card, c.lastToBat}, c.wickets);
  EXPECT_EQ(replay.pairs, c.pairs);
  EXPECT_EQ(replay.split, c.split);
  EXPECT_EQ(replay.atEnd, c.atEnd);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CreaseReplayTest, ::testing::ValuesIn(kCases));

// A row that names the pair in when the wicket fell (an import's) shows a
// retirement before it; a row that names who came back picks him when the
// card cannot tell.
TEST(CreaseReplay, StoredRowsSayWhatTheCardCannot) {
  // After two wickets 3 and 4 are in. Here 3 retires before the wicket, so 5 joins 4 and the row's
  // pair is {4, 5}; an accepted batter would have left {3, 4} there.
  WicketAnswers third = out(5);
  third.retiredBefore = {3};
  third.storedSplit = true;
  const entry::Replay imported =
      entry::replayInnings({{O, O, R, O, O, N}, 6}, {out(1), out(2), third, out(4)});
  EXPECT_EQ(imported.pairs, (std::vector<CreasePair>{{1, 2}, {2, 3}, {4, 5}, {4, 6}}));
  EXPECT_EQ(imported.split, (std::vector<bool>{false, false, true, false}));

  // 3 and 5 retired and both batted again: the row names 5 as back first.
  const std::vector<WicketAnswers> before{out(1), accepted(4, {3}), accepted(6, {5}), out(2)};
  // The four wickets leave 7 alone with the order used up, so a retired batter must return for the
  // fifth. The card shows both 3 and 5 as out and cannot say which came first.
  std::vector<WicketAnswers> wickets = before;
  wickets.push_back(out(5));
  const entry::CreaseSide side{{O, O, O, O, O, O, N}, 7};
  EXPECT_EQ(entry::replayInnings(side, wickets).pairs.back(), (CreasePair{7, 3}));
  // Without this the replay takes 3, the first to retire, and the fifth wicket's batter is not
  // even in the pair {7, 3}.
  wickets.back().storedPair = {7, 5};
  const entry::Replay named = entry::replayInnings(side, wickets);
  EXPECT_EQ(named.pairs.back(), (CreasePair{7, 5}));
  // With 5 in and then out, 3 is the one still waiting, so he joins 7.
  EXPECT_EQ(named.atEnd, (CreasePair{7, 3}));
}

}  // namespace
}  // namespace tlr::test
