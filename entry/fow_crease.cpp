// The replay of an innings' crease. It keeps three things as it goes: who
// is in (the survivor first, the newcomer second), the next batter in the
// order who has not come in, and who retired and is not back in.
#include "entry/fow_crease.h"

#include <algorithm>
#include <cassert>
#include <functional>

namespace tlr::entry {
namespace {

bool contains(const std::vector<int>& batters, int batter) {
  return std::find(batters.begin(), batters.end(), batter) != batters.end();
}

class Crease {
 public:
  explicit Crease(const CreaseSide& side)
      : side_(side), lastNew_(std::min<int>(side.lastToBat, static_cast<int>(side.card.size()))) {}

  // Brings batters in until two are in, or nobody is left; `named` is the
  // pair the row of the wicket about to fall names.
  void fill(CreasePair named) {
    while (in_.size() < 2) {
      const int batter = nextIn(named);
      if (batter == 0) return;
      in_.push_back(batter);
    }
  }

  // `batter` retired not out, when he is in; whether he was.
  bool retire(int batter) {
    if (!contains(in_, batter)) return false;
    std::erase(in_, batter);
    away_.push_back(batter);
    return true;
  }

  // The batter accepted out of turn came in for the batters who retired.
  // Any before him in the order who had not come in did come in and went
  // without being out: they retired in the same stand, and may come back.
  void letInNext(int out) {
    const int places = 2 - static_cast<int>(in_.size());
    if (places <= 0 || out > lastNew_) return;
    for (; next_ < out - places + 1; ++next_) {
      if (word(next_) != CardWord::Absent) away_.push_back(next_);
    }
  }

  // `batter` is out, when he is in; whether he was.
  bool out(int batter) {
    if (!contains(in_, batter)) return false;
    std::erase(in_, batter);
    return true;
  }

  CreasePair pair() const { return {in_.size() > 0 ? in_[0] : 0, in_.size() > 1 ? in_[1] : 0}; }
  const std::vector<int>& away() const { return away_; }

 private:
  CardWord word(int position) const { return side_.card[static_cast<std::size_t>(position - 1)]; }

  // The next batter in the order, or one who retired coming back; 0 when
  // nobody is left.
  int nextIn(CreasePair named) {
    while (next_ <= lastNew_ && word(next_) == CardWord::Absent) ++next_;
    if (next_ <= lastNew_) return next_++;
    return comeBack(named);
  }

  // Of those who retired and are not back in: one the card shows batting
  // again before one it still has retired, one the stored row names before
  // one it does not, and the first to have retired before the others.
  int comeBack(CreasePair named) {
    const auto battedAgain = [this](int batter) { return word(batter) != CardWord::Retired; };
    const auto isNamed = [named](int batter) { return named.holds(batter); };
    const std::function<bool(int)> preferences[] = {
        [&](int batter) { return battedAgain(batter) && isNamed(batter); },
        battedAgain,
        isNamed,
        [](int) { return true; },
    };
    for (const auto& preferred : preferences) {
      const auto found = std::find_if(away_.begin(), away_.end(), preferred);
      if (found == away_.end()) continue;
      const int batter = *found;
      away_.erase(found);
      return batter;
    }
    return 0;
  }

  const CreaseSide& side_;
  const int lastNew_;  // the last batting position that may come in
  int next_ = 1;       // the next batter in the order who has not come in
  std::vector<int> in_;
  std::vector<int> away_;  // retired and not back in, in the order they retired
};

}  // namespace

Replay replayInnings(const CreaseSide& side, const std::vector<WicketAnswers>& wickets,
                     CreasePair namedAtEnd) {
  Replay replay;
  Crease crease(side);
  for (const WicketAnswers& wicket : wickets) {
    crease.fill(wicket.storedPair);
    bool split = wicket.outOfTurn || wicket.storedSplit;
    for (const int batter : wicket.retiredBefore) split = crease.retire(batter) || split;
    crease.fill(wicket.storedPair);
    const CreasePair in = crease.pair();
    replay.pairs.push_back(in);

    bool retired = false;
    for (const int batter : wicket.retired) {
      if (batter != wicket.out) retired = crease.retire(batter) || retired;
    }
    if (retired) {
      crease.letInNext(wicket.out);
      crease.fill(wicket.storedPair);
    }
    split = split || retired;
    // An outgoing batter who was not in (accepted out of turn, or not yet
    // checked) leaves the pair as it was.
    crease.out(wicket.out);
    replay.split.push_back(split);
  }
  crease.fill(namedAtEnd);
  replay.atEnd = crease.pair();
  assert(replay.pairs.size() == wickets.size() && replay.split.size() == wickets.size());
  return replay;
}

}  // namespace tlr::entry
