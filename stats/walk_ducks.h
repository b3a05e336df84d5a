// The duck records and all-rounder indices of the AVE rows, taken from the
// rows the averages walk kept. They are what the accumulation routine's
// duck walk (EVALDUCKS) gives, which reads the same rows again player by
// player from INDIV: for each row, the kept club rows of its player (and
// season) in match-key order, leaving out "Did Not Bat" and "Absent".
// Reading them once, as the walk meets them, spares a second pass over
// INDIV per player.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/xbase/date.h"

namespace tlr::stats {

class WalkDucks {
 public:
  // A kept club row of a player (code above 0) added to the AVE record.
  void innings(std::uint32_t aveRecord, xbase::Date matchDate, std::string_view howOut,
               double score);

  // Writes every AVE row's duck records (zero for a row without innings)
  // and its all-rounder indices, with the gauge "EVALUATING DUCK DATA".
  void write() const;

 private:
  struct Run {
    double innings = 0;
    xbase::Date first;
    xbase::Date last;
  };
  struct Tally {
    double ducks = 0;
    xbase::Date lastDuck;
    Run current;
    Run best;
  };
  // By AVE record number; a row without innings has none.
  std::vector<Tally> tallies_;
};

}  // namespace tlr::stats
