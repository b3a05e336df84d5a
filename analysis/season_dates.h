// The first and last day of an analysis period given as season years or as
// dates, kept within the stored matches and the club's season break. The
// season checks of the criteria entry use the same rule once installed.
#pragma once

#include "platform/xbase/date.h"

namespace tlr::analysis {

// CALCSTARTDATE: a year is raised to the first year of the oldest stored
// match's season when not later, then becomes its season's first day: the
// break day and month when the club's season spans the year end, else
// 1 January. A date comes back as it is unless it is on or before the
// oldest stored match, which it then becomes.
xbase::Date calcStartDate(int year);
xbase::Date calcStartDate(xbase::Date date);

// CALCENDDATE: a year on or after the newest stored match's year becomes
// that year (plus one when the season spans the year end); then the day
// before that year's break when the season spans the year end, else
// 31 December. A date comes back as it is unless it is on or after the
// newest stored match, which it then becomes.
xbase::Date calcEndDate(int year);
xbase::Date calcEndDate(xbase::Date date);

// Hands the two year rules to the season checks of the criteria entry.
void installSeasonDates();

}  // namespace tlr::analysis
