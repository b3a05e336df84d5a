// The entry form of one team type: its name, match format, duration, balls
// per over, and whether it is junior, can draw and earns league points; and
// the duration and balls-per-over checks the match details form shares.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tlr::registers {

// "ADD" a new team type or "EDIT" the register's current row. Returns 2 when
// a row was added, 1 when an edit was saved, 0 when nothing was saved.
int maintTeamType(std::string_view mode);

// The check of a match duration. In the team-type form (`teamTypeForm`) the
// format is the one being edited and an accepted value is shown on the
// form's duration row; elsewhere the format follows from the value (100
// balls, above 5 overs, else days) and the value is shown at (top + 3,
// left + 22) with `unitText` of it (or the unit of that format). False when
// refused.
bool validDuration(double duration, int top, int left, bool teamTypeForm,
                   const std::function<std::string(double)>& unitText = {});

// 6 and 8 balls per over are accepted; anything else is refused with its
// message.
bool validBallsPerOver(double balls);

// The unit text of a duration: " Overs ", " Day   ", " Days  ", " Balls  "
// or seven blanks. Under the format being edited while the team-type form
// runs, otherwise under the current TEAMTYPE row's PERIOD.
std::string getPeriodText(double duration);
// The same under a given format letter.
std::string getPeriodText(double duration, char period);

}  // namespace tlr::registers
