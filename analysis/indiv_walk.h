// The walk the captaincy and appearances requests make over the stored
// innings rows: INDIV in match-key order over a period, each row tested by
// the request's record filter, the kept rows handed to the job.
#pragma once

#include <functional>
#include <string_view>

#include "platform/dbf/workarea.h"
#include "platform/xbase/date.h"
#include "stats/innings_walk.h"

namespace tlr::analysis {

// The gauge's total: every stored match, or those of the period.
int matchesToScan(bool wholeHistory, xbase::Date start, xbase::Date end);

using stats::WalkEnd;

// The innings walk from `start` (the top for an empty date) to `end`: calls
// `take` for each row for which `filter` (a condition over the INDIV row and
// its FIXTURES row; empty takes every row) is true, with INDIV on the row
// and FIXTURES (and through its relations TEAMTYPE and OPPONENT) on its
// match. The gauge of the storeUi() moves on at each new date or team type
// towards `gaugeTotal`. After each new match and each kept row the user may
// abort with Esc (Aborted). INDIV is left in its first order.
WalkEnd walkSelectedRows(
    std::string_view filter, xbase::Date start, xbase::Date end, int gaugeTotal,
    const std::function<void(dbf::WorkArea& indiv, dbf::WorkArea& fixtures)>& take);

}  // namespace tlr::analysis
