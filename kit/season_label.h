// The season label: the 10-character name of a season that headings,
// analysis rows and reports carry, built from the control record's season
// break.
#pragma once

#include <cstddef>
#include <string>

namespace tlr {

inline constexpr std::size_t kSeasonLabelWidth = 10;

// "2023/2024 " when the club's season spans the year end, else "2023      ".
std::string setSeason(int startYear, int endYear);

}  // namespace tlr
