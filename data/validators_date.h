// The checks of dates and years typed as analysis bounds (within the stored
// matches), and of a day and month pair (the season break).
//
// The bound checks are exit checks of form fields: they read the field's
// value, may replace it by the nearest stored match (or the player's debut
// or last game) and write a short note beside it at (row, col): the date and
// blanks, or a label such as "Oldest      (01/05/2019)". Refusals are
// centred error notices.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/form_reader.h"
#include "platform/xbase/date.h"

namespace tlr {

// The first and last day of the season a year names, as the analysis entry
// works them out from the stored matches and the season break. The analysis
// entry installs its own; until it does, the checks use the plain rule: the
// year raised to the first year of the oldest match's season and starting on the break day (or
// 1 January), and the year lowered to the newest match's year (plus one when
// the season spans the year end) and ending the day before the break (or on
// 31 December).
struct SeasonDates {
  std::function<xbase::Date(int year)> startOfSeason;
  std::function<xbase::Date(int year)> endOfSeason;
};
void setSeasonDates(SeasonDates dates);
const SeasonDates& seasonDates();

// The first year of the oldest stored match's season: its year, or the year
// before when the season spans the year end and the match falls before that
// year's break.
int firstSeasonYear();

// Start of a period of dates. Job "A" (a player's appearances) bounds it by
// the player's debut (CUMULATE's current record), other jobs by the oldest
// stored match; a date after the newest match is refused.
bool periodStart(ui::FieldCheck& check, int row, int col, std::string_view job);

// End of a period of dates that starts on `from`. Leaving upwards is always
// allowed. Job "A" bounds it by the player's last game, other jobs by the
// newest stored match.
bool periodEnd(ui::FieldCheck& check, xbase::Date from, int row, int col, std::string_view job);

// First year of a span of seasons: within the years of the stored matches.
bool validYearStart(ui::FieldCheck& check, int row, int col);

// Last year of a span of seasons from `firstYear`: at least two seasons, up
// to the newest match's year.
bool validYearEnd(ui::FieldCheck& check, int firstYear, int row, int col);

// Whether day and month name a day of every year (29 February does not).
bool validDate(int day, int month);

// "October 1st", "April 31st": the English month name and the ordinal day.
std::string dayOfMonthText(int day, int month);

}  // namespace tlr
