// The season break: whether the club's season spans the year end and on
// which day and month a new season begins. The season label built from it
// is the kit's (kit/season_label.h), since the extraction reads it too.
#pragma once

#include <string>

#include "kit/season_label.h"

namespace tlr {

// The setting screen. "No" clears the break; "Yes" asks for the month and
// day (a real day of every year), confirmed by the user; Esc changes
// nothing.
void setSplitYear();

}  // namespace tlr
