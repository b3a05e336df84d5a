// What the two squad analyses (player selection and retention) share: the
// "VERIFYING MATCH DATA" gauge, the walk over the period's INDIV rows, and
// the junior cut-off.
#pragma once

#include <functional>
#include <string_view>

#include "kit/screen_frame.h"
#include "platform/xbase/date.h"
#include "stats/innings_walk.h"

namespace tlr::analysis {

// The gauge of a squad analysis, in the dialog colours, over the stored
// matches (whole history) or those between the dates. The screen and colour
// come back when it goes.
class SquadGauge {
 public:
  SquadGauge(bool wholeHistory, xbase::Date start, xbase::Date end);
  ~SquadGauge();
  SquadGauge(const SquadGauge&) = delete;
  SquadGauge& operator=(const SquadGauge&) = delete;

  // A new match date or team type: one match further.
  void advance();

 private:
  kit::ScreenImage screen_;
  std::string colour_;
  int total_ = 0;
  int done_ = 0;
};

using SquadWalkEnd = stats::WalkEnd;

// The innings walk from `start` to `end`: calls `onRow` for each row for
// which `filter` is true, with INDIV on it and selected, FIXTURES on its
// match and CUMULATE on its player. `onRow` gives false to end the walk
// there (Stopped). After each such row Esc may abort the walk (Aborted).
// The gauge moves on at each new date or team type. The orders and places
// of INDIV, FIXTURES and CUMULATE come back when it ends.
SquadWalkEnd walkSquadRows(std::string_view filter, xbase::Date start, xbase::Date end,
                           SquadGauge& gauge, const std::function<bool()>& onRow);

// The junior cut-off of a match: a player is a junior when he was born on
// or after 30 August of (the match's year - 1 - the control record's junior
// age). Without a date of birth he is a senior.
bool isJunior(xbase::Date dob, xbase::Date matchDate);

}  // namespace tlr::analysis
