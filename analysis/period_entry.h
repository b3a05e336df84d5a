// The period of an analysis request, asked for the way its job wants it:
// two dates, two season years, one season, a season and the four after it,
// an effective date, or the whole history without asking. Each bound is
// checked as it is typed and kept within the stored matches.
#pragma once

#include "analysis/selection.h"
#include "platform/xbase/date.h"

namespace tlr::analysis {

struct Period {
  xbase::Date start;
  xbase::Date end;
  // "PR": the first day of the baseline season, the one before the five.
  xbase::Date baseline;
};

enum class PeriodOutcome {
  Chosen,
  Left,   // Esc: the request ends
  Again,  // a refused span: the criteria are asked again
};

// Asks for the period on a box at the bottom of the screen, starting from
// the period remembered in the control record (for "E" the oldest and
// newest stored match, shown and not asked). The checks write their notes
// on the criteria box's period rows.
PeriodOutcome enterPeriod(const AnalysisJob& job, Period& period);

}  // namespace tlr::analysis
