// How many stored matches a period holds, for the gauges of the extractions.
#pragma once

#include "platform/xbase/date.h"

namespace tlr::stats {

// HOWMANYMATCHES: the rows of the selected table, in its match-date order,
// from the first dated on or after `from` (the top for an empty date) up to
// the last dated on or before `to`. The table keeps its place.
int howManyMatches(xbase::Date from, xbase::Date to);

}  // namespace tlr::stats
