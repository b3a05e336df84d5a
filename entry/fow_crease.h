// Who was at the crease at each wicket of an innings, worked out in one
// place: a replay of the innings from the batting card as it now stands and
// what the scorer told the fall-of-wickets grid (each wicket's outgoing
// batter, the answers to "Which Batter Retired (not out)?", and what the
// stored rows show of retirements). Every road into the grid (a new card,
// an import, an edit) asks the same replay, so the same card and the same
// answers always give the same pairs.
//
// The rules the replay follows:
// - Batters 1 and 2 open. A batter who did not bat or was absent never
//   comes in; the others come in in batting order, up to the last who may
//   bat.
// - When nobody is left to come in, a batter who retired earlier comes back:
//   of those the card shows batting again (out or not out), the first to
//   have retired; a batter the card still has "Retired (not out)" comes back
//   only when no other can (he came back and retired again). A stored row
//   that names one of them says which came back when the card cannot.
// - A retirement the scorer answered at wicket k happened in the stand that
//   wicket ended: the pair named for the wicket is the one the stand began
//   with, and the batter accepted out of turn came in for the one who
//   retired (for both, with the next in order).
// - A retirement an imported row shows happened before the pair that row
//   names: the pair named is the one in when the wicket fell.
#pragma once

#include <vector>

namespace tlr::entry {

// Two batting positions at the crease (0: nobody).
struct CreasePair {
  int a = 0;
  int b = 0;
  bool holds(int position) const { return position > 0 && (position == a || position == b); }
  // The same two batters, in either order.
  bool sameBatters(CreasePair other) const {
    return (a == other.a && b == other.b) || (a == other.b && b == other.a);
  }
  friend bool operator==(const CreasePair&, const CreasePair&) = default;
};

// What the batting card says of a batter who batted.
enum class CardWord { Out, NotOut, Retired, Absent };

// The side as the replay needs it: the word of the card on each batter up
// to the first who did not bat ([p - 1] for batting position p), and the
// last batting position that may come in.
struct CreaseSide {
  std::vector<CardWord> card;
  int lastToBat = 0;
};

// What the scorer told the grid of one wicket, and what its stored row
// shows.
struct WicketAnswers {
  int out = 0;  // the outgoing batter (0: none typed)
  // Retired in the stand this wicket ended, as "Which Batter Retired (not
  // out)?" was answered (or a stored row the grid confirmed shows).
  std::vector<int> retired;
  // Retired in the stand before the pair the stored row names (an import's
  // row, which knows who was in when the wicket fell).
  std::vector<int> retiredBefore;
  // The outgoing batter was accepted out of turn, when the pair was
  // `acceptedAgainst`: a changed pair asks again.
  bool outOfTurn = false;
  CreasePair acceptedAgainst;
  // The stored row marks the stand split by a retirement ("R") for this
  // outgoing batter, whether or not the replay can say where.
  bool storedSplit = false;
  // The pair the stored row names ({0, 0}: none): who came back in when
  // the card alone cannot tell.
  CreasePair storedPair;
};

// The crease at every wicket replayed.
struct Replay {
  std::vector<CreasePair> pairs;  // [k - 1]: the pair in when wicket k fell
  std::vector<bool> split;        // [k - 1]: a retirement or an out-of-turn batter split stand k
  // Who came in after the last wicket replayed fell (the openers when none
  // did): the stand unbroken at the end is theirs unless a retirement split
  // it.
  CreasePair atEnd;
};

// Replays the wickets given, from the first; `namedAtEnd` is the pair the
// row of the stand unbroken at the end names, as a wicket's row names its
// own.
Replay replayInnings(const CreaseSide& side, const std::vector<WicketAnswers>& wickets,
                     CreasePair namedAtEnd = {});

}  // namespace tlr::entry
