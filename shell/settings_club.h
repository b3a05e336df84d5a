// The club's name: the setting that asks for it and the tidying of what was
// typed.
#pragma once

#include <string>
#include <string_view>

namespace tlr {

// Tidies a typed club name: trims it, writes the endings "cc", "c.c.",
// "c. c." and "C. C." as "C.C." (or "CC" when the name would not fit), offers
// to add " C.C." to a name that does not end in "CLUB", and offers "Cricket
// Club" in full when there is room. Asks the user up to two questions.
std::string tidyName(std::string_view typed);

// The club-name setting: asks for a name of up to 34 characters in the
// control record (Esc leaves it unchanged), tidies it and stores it.
void setClubName();

}  // namespace tlr
