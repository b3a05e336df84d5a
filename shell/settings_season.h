// The season break: whether the club's season spans the year end and on
// which day and month a new season begins; and the season label built from
// it.
#pragma once

#include <string>

namespace tlr {

// The setting screen. "No" clears the break; "Yes" asks for the month and
// day (a real day of every year), confirmed by the user; Esc changes
// nothing.
void setSplitYear();

// The season label, 10 characters: "2023/2024 " when the season spans the
// year end, else "2023      ".
std::string setSeason(int startYear, int endYear);

}  // namespace tlr
