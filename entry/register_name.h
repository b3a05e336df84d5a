// The name form a club player takes on a team sheet and in bowler lists:
// the trimmed initials and one blank when the initials say more than one
// character, then the trimmed surname, all in capitals ("J. SMITH",
// "SMITH").
#pragma once

#include <string>

#include "platform/dbf/workarea.h"

namespace tlr::entry {

// The form of the player register row `players` stands on.
std::string registerNameForm(const dbf::WorkArea& players);

}  // namespace tlr::entry
