// The season label: the 10-character name of a season that headings,
// analysis rows and reports carry, built from the control record's season
// break.
#pragma once

#include <cstddef>
#include <string>

#include "platform/xbase/date.h"

namespace tlr {

inline constexpr std::size_t kSeasonLabelWidth = 10;

// "2023/2024 " when the club's season spans the year end, else "2023      ".
std::string setSeason(int startYear, int endYear);

// The label of the season a date lies in: with a season break, the season
// whose first year is the date's year when the date falls on or after that
// year's break day and month, else the year before; without one, the
// calendar year.
std::string seasonOf(xbase::Date date);

}  // namespace tlr
