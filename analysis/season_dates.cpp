/*
 * Works out the first and last day of a period from a season year or a date, reading the CONTROL
 * record afresh at each call. The year forms share breakDay, whose empty date makes them fall back
 * to calendar years, while the date forms only clamp to the stored matches. installSeasonDates
 * passes the year forms on as callbacks.
 */
#include "analysis/season_dates.h"

#include <string_view>

#include "data/validators_date.h"
#include "kit/network.h"
#include "platform/xbase/value.h"

namespace tlr::analysis {
namespace {

using xbase::Date;

xbase::Value control(std::string_view field) {
  dbf::WorkArea* area = workspace().find("CONTROL");
  return area != nullptr ? area->get(field) : xbase::Value();
}

bool seasonSpansYearEnd() {
  return control("SPLITYEAR").asLogical();
}

// The break day of a year, or the empty date without a usable break.
Date breakDay(int year) {
  if (!seasonSpansYearEnd()) return {};
  return Date::fromYmd(year, static_cast<int>(control("SPLITMONTH").asNumber()),
                       static_cast<int>(control("SPLITDAY").asNumber()));
}

}  // namespace

Date calcStartDate(int year) {
  const int first = firstSeasonYear();
  if (year < first) year = first;
  const Date start = breakDay(year);
  return start.isEmpty() ? Date::fromYmd(year, 1, 1) : start;
}

Date calcStartDate(Date date) {
  const Date oldest = control("OLDESTFIX").asDate();
  return date <= oldest ? oldest : date;
}

Date calcEndDate(int year) {
  const int newestYear = control("NEWESTFIX").asDate().year();
  // With the newest match in 2021 and a break on 1 September, 2021 and 2023 both become 2022 and
  // end on 31/08/2022; without a break both end on 31/12/2021.
  if (year >= newestYear) year = newestYear + (seasonSpansYearEnd() ? 1 : 0);
  const Date nextStart = breakDay(year);
  return nextStart.isEmpty() ? Date::fromYmd(year, 12, 31) : nextStart.plusDays(-1);
}

Date calcEndDate(Date date) {
  const Date newest = control("NEWESTFIX").asDate();
  return date >= newest ? newest : date;
}

void installSeasonDates() {
  setSeasonDates({.startOfSeason = [](int year) { return calcStartDate(year); },
                  .endOfSeason = [](int year) { return calcEndDate(year); }});
}

}  // namespace tlr::analysis
