// The entry form of one player of the register (add and edit), and the
// correction of the ages in his narratives when his date of birth changes.
#pragma once

#include <string>
#include <string_view>

#include "platform/xbase/date.h"

namespace tlr::registers {

// The player form: "ADD" a new player, or "EDIT" the register's current row
// (PgUp and PgDn then walk the register's current order). Returns 2 when a
// player was added, 1 when an edit was saved, 0 when nothing was saved. The
// table selected on entry is selected again and the screen restored.
int maintPlayers(std::string_view mode);

// The entry check of the initials: empty initials are preset to the first
// name's first letter and ".", or "?." without a first name.
std::string setInitial(std::string_view initials, std::string_view firstName);

// Recomputes DEBUTAGE and LASTPLDAGE of the current register row from its
// DOB and rewrites the ages in its three narratives.
void reviseDobData();

// Rewrites the age part of one narrative ("DEBUT", "BAT" or "BOWL") of the
// current register row for its DOB.
void textCorrectAge(std::string_view narrative);

// The narrative with its age part made right for a date of birth (empty:
// no age) at the performance's date. Never-played placeholders and texts
// without "play" come back unchanged.
std::string correctedAgeText(std::string_view text, xbase::Date dateOfBirth,
                             xbase::Date performanceDate);

}  // namespace tlr::registers
