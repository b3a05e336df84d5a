// MVP points of a match's club players by the two point methods, stored per
// innings row in the eight MV* and MVPC* fields.
#pragma once

#include <string_view>

namespace tlr::store {

// MVPCALC. With no key: the current row of CLUB1 or CLUB2 during a save,
// its context from that sheet and MATCH. With a stored match's key (date
// as YYYYMMDD, team-type code and start time as number texts): every row of
// that match in INDIV, its context from INDIV and FIXTURES. TEAMTYPE is the
// match's team type in both cases.
void mvpCalc(std::string_view matchKey = {});

// WHICHMVPREQUIRED: 1 "CricHQ Hybrid", 2 "Play-Cricket Std", 0 on Esc.
int whichMvpRequired();

}  // namespace tlr::store
