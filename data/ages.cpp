/*
 * Writes the gap between two dates as whole years plus the days since the last anniversary; the
 * overload for table values checks their types and hands on to the date version.
 */
#include "data/ages.h"

#include <utility>

#include "kit/date_text.h"
#include "kit/dialogs.h"

namespace tlr {
namespace {

// The day and month of `birth` in `year`; 1 March for a 29 February birth
// in a year without that day.
xbase::Date anniversary(xbase::Date birth, int year) {
  const xbase::Date date = xbase::Date::fromYmd(year, birth.month(), birth.day());
  return date.isEmpty() ? xbase::Date::fromYmd(year, 3, 1) : date;
}

}  // namespace

std::string calcAge(xbase::Date from, xbase::Date to) {
  if (from.isEmpty() || to.isEmpty()) return "<no DoB recorded>";
  if (from > to) std::swap(from, to);
  int years = to.year() - from.year();
  int anniversaryYear = to.year();
  // When the anniversary in the end year is still to come, both go back one: 20 August 2000 to 10
  // May 2020 gives 19 years, and 264 days counted from 20 August 2019.
  if (from.month() > to.month() || (from.month() == to.month() && from.day() > to.day())) {
    --years;
    --anniversaryYear;
  }
  const long long days = to.daysSince(anniversary(from, anniversaryYear));
  return std::to_string(years) + " yrs " + std::to_string(days) + " day" +
         kit::plural(static_cast<double>(days));
}

std::string calcAge(const xbase::Value& from, const xbase::Value& to) {
  if (!from.isDate() || !to.isDate()) {
    kit::alertBox("CODER ERROR:  Parameters passed to CalcAge() are not Dates!");
    return {};
  }
  return calcAge(from.asDate(), to.asDate());
}

}  // namespace tlr
