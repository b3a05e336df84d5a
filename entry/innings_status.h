// The state of one innings passed between the batting card, the bowling
// card and the fall-of-wickets grid. The batting card rebuilds it from the
// sheet each time it opens and keeps it in step with every dismissal and
// runs edit; the driver sets the next step to the batting card at the start
// of every innings.
#pragma once

#include <algorithm>
#include <vector>

namespace tlr::entry {

enum class NextStep : int {
  kAbandon = 0,
  kBattingCard = 1,
  kBowlingCard = 2,
  kFallOfWickets = 3,
  kInningsFinished = 4,
};

struct InningsStatus {
  int firstNotOut = 0;       // batting position of the first batter "Not Out", 0 when none
  int secondNotOut = 0;      // batting position of the second batter "Not Out", 0 when none
  int laterNotOut = 0;       // the greater of the two once both are set, else 0
  int lastBatter = 0;        // position of the last batter with a dismissal other than
                             // "Did Not Bat" (while nobody has one: the first
                             // "Did Not Bat" position, else 0)
  int players = 0;           // player rows on the batting sheet (position below 90)
  int total = 0;             // innings total: runs of every row, extras included
  int wickets = 0;           // batters out: anything but "Not Out", "Retired (not out)",
                             // "Absent" and "Did Not Bat"
  std::vector<int> retired;  // positions of batters "Retired (not out)"
  double overs = 0;          // overs notation, or balls in a hundred-ball match; set by the
                             // bowling card
  NextStep next = NextStep::kAbandon;
  int absent = 0;  // batters "Absent"

  bool isRetired(int position) const {
    return std::find(retired.begin(), retired.end(), position) != retired.end();
  }
  void removeRetired(int position) { std::erase(retired, position); }

  // Whether nobody is left to bat, given how many batters are still
  // retired (not out): ten out, retired or absent when only eleven of a
  // larger side may bat, otherwise all the players but one. One batter
  // "Not Out" does not make an innings all out: a batter who retired at the
  // end may have left him without a partner.
  bool allOut(bool elevenToBat, int stillRetired) const {
    const int gone = wickets + stillRetired + absent;
    return elevenToBat ? gone >= 10 : gone >= players - 1;
  }
};

}  // namespace tlr::entry
