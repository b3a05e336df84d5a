// The players' membership-paid flags: cleared for every player at the
// start of a season, and listed with the matches each player has played
// since the season began.
#pragma once

#include "platform/xbase/date.h"

namespace tlr::registers {

// The first day of the season `today` falls in: with a season break, the
// break's day and month of this year when today is on or after it, else of
// the year before; without one, 1 January of this year.
xbase::Date membershipSeasonStart(xbase::Date today, bool seasonBreak, int breakMonth,
                                  int breakDay);

// ResetMemberships: asks, then sets MEMBER false on every real player.
void resetMemberships();

// MembershipCheck: the players of the club's matches since the season
// start, with their membership flag and matches played, in the browser's
// MEMBERSHIP list. The work table is erased afterwards.
void membershipCheck(xbase::Date today = xbase::Date::today());

}  // namespace tlr::registers
