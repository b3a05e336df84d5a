// Ages in years and days between two dates, as cards, narratives and
// reports print them: "23 yrs 365 days", "16 yrs 1 day".
//
// Namespace tlr.
#pragma once

#include <string>

#include "platform/xbase/date.h"
#include "platform/xbase/value.h"

namespace tlr {

// The age text from one date to the other, in either order;
// "<no DoB recorded>" when either date is empty. A birthday of 29 February
// falls on 1 March in a year without that day, so the days never pass a
// year.
std::string calcAge(xbase::Date from, xbase::Date to);

// The same for two values (table fields): an argument that is not a date is
// a faulty call, told to the user, and gives an empty text.
std::string calcAge(const xbase::Value& from, const xbase::Value& to);

}  // namespace tlr
