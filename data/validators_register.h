// The checks of the register forms: a player, opponent or team type may
// not take a name another record already has, and a date of birth may not
// lie in the future.
//
// Each check shows its own refusal; the form only tests the result. Modes:
// "ADD" for a new record, anything else while the current record is edited
// (it may keep its own name).
#pragma once

#include <string_view>

#include "platform/xbase/date.h"

namespace tlr {

// The players table (CUMULATE) holds no other player with the same upper-case
// surname and first name and the same initials. The arguments may be padded
// as the form holds them or trimmed.
bool uniquePlayer(std::string_view surname, std::string_view firstName, std::string_view initials,
                  std::string_view mode);

// No other opponent (OPPONENT) has the same name, case ignored.
bool uniqueOpponent(std::string_view name, std::string_view mode);

// No other team type (TEAMTYPE) has the same name, case ignored.
bool uniqueTeamType(std::string_view name, std::string_view mode);

// An empty date of birth passes; one after today is refused. A good date
// shows the age today ("23 yrs 4 mths") at (row, col).
bool goodDob(xbase::Date dateOfBirth, int row, int col);

}  // namespace tlr
