/*
 * Checks the dates and years typed as bounds of an analysis against the oldest and newest match
 * dates held in CONTROL, and tests day and month pairs. A bound check reads the field, then either
 * refuses it with a notice or accepts it, sometimes writing a nearer bound back through the
 * field's binding, and puts a note beside it. Season limits come from two replaceable functions
 * kept in one shared object, which starts with the plain rules. CONTROL is read again at each use,
 * so it must be standing on its settings record whenever a check runs.
 */
#include "data/validators_date.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "data/validators_support.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"
#include "platform/xbase/value.h"

namespace tlr {

namespace {

using kit::trimmed;
using validators::padRight;
using validators::refuse;
using xbase::Date;
using xbase::Value;

constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// A year every season check accepts at all.
constexpr int kFirstYear = 1700;
constexpr int kLastYear = 2200;
// Any year serves to test a day and month, as long as it has no 29 February.
constexpr int kYearWithoutLeapDay = 1993;

// Blanks after a date wipe a longer labelled note. With a ten-character date the label form takes
// 12 + 1 + 10 + 1 = 24 places, and date plus blanks covers 25.
constexpr std::size_t kBlankNote = 15;
constexpr std::size_t kClearedNote = 10;

Value controlField(std::string_view name) {
  dbf::WorkArea* control = workspace().find("CONTROL");
  return control != nullptr ? control->get(name) : Value();
}

Date oldestMatch() {
  return controlField("OLDESTFIX").asDate();
}
Date newestMatch() {
  return controlField("NEWESTFIX").asDate();
}
bool splitSeason() {
  return controlField("SPLITYEAR").asLogical();
}

// A stored day and month that don't exist in the given year yield an empty date, so callers test
// for that and fall back to calendar years.
Date seasonBreak(int year) {
  return Date::fromYmd(year, static_cast<int>(controlField("SPLITMONTH").asNumber()),
                       static_cast<int>(controlField("SPLITDAY").asNumber()));
}

// With a break on 1 September and the oldest match on 10 January 2015, the first season is 2014,
// so asking for 2010 gives 1 September 2014.
Date plainStartOfSeason(int year) {
  const int oldestYear = firstSeasonYear();
  if (year < oldestYear) year = oldestYear;
  if (splitSeason()) {
    const Date breakDay = seasonBreak(year);
    if (!breakDay.isEmpty()) return breakDay;
  }
  return Date::fromYmd(year, 1, 1);
}

Date plainEndOfSeason(int year) {
  const int newestYear = newestMatch().year();
  // In a split season the year names the one in which the season ends. With a break on 1 September
  // and the newest match on 10 October 2020, 2020 or later becomes 2021, ending on 31 August 2021.
  if (year >= newestYear) year = newestYear + (splitSeason() ? 1 : 0);
  if (splitSeason()) {
    const Date breakDay = seasonBreak(year);
    if (!breakDay.isEmpty()) return breakDay.plusDays(-1);
  }
  return Date::fromYmd(year, 12, 31);
}

// The static is built on the first call, so the plain rules are in place before anything is
// installed.
SeasonDates& installedSeasonDates() {
  static SeasonDates dates{plainStartOfSeason, plainEndOfSeason};
  return dates;
}

// A field's value as a date: a date field, or a text in the user's style.
Date fieldDate(const Value& value) {
  if (value.isText()) return xbase::ctod(value.asText());
  return value.asDate();
}

int fieldYear(const Value& value) {
  // Text without a leading number becomes 0, which the range checks then treat as a year too
  // early.
  if (value.isText()) return std::atoi(trimmed(value.asText()).c_str());
  return static_cast<int>(std::lround(value.asNumber()));
}

// Replaces the field's value, keeping the kind of value the form holds.
void setFieldDate(ui::FieldCheck& check, Date date) {
  check.field.binding.set(check.value.isText() ? Value::text(xbase::dtoc(date))
                                               : Value::date(date));
}

void setFieldYear(ui::FieldCheck& check, int year) {
  check.field.binding.set(check.value.isText() ? Value::text(xbase::str(year, 4))
                                               : Value::number(year, 4));
}

void note(int row, int col, std::string_view text) {
  term::console().say(row, col, text);
}

void noteDate(int row, int col, Date date) {
  note(row, col, xbase::dtoc(date) + std::string(kBlankNote, ' '));
}

// "Oldest      (01/05/2019)": the label padded to 12 and the date.
void noteLabelled(int row, int col, std::string_view label, Date date) {
  note(row, col, padRight(label, 12) + "(" + xbase::dtoc(date) + ")");
}

std::string quotedDate(Date date) {
  return "\"" + xbase::dtoc(date) + "\"";
}

}  // namespace

// With a break on 1 September, an oldest match on 10 January 2015 gives 2014, and one on 10
// October 2015 gives 2015.
int firstSeasonYear() {
  const Date oldest = oldestMatch();
  if (splitSeason()) {
    const Date breakDay = seasonBreak(oldest.year());
    if (!breakDay.isEmpty() && oldest < breakDay) return oldest.year() - 1;
  }
  return oldest.year();
}

void setSeasonDates(SeasonDates dates) {
  SeasonDates& installed = installedSeasonDates();
  // An empty function leaves the installed one standing, so either rule can be replaced alone.
  if (dates.startOfSeason) installed.startOfSeason = std::move(dates.startOfSeason);
  if (dates.endOfSeason) installed.endOfSeason = std::move(dates.endOfSeason);
}

const SeasonDates& seasonDates() {
  return installedSeasonDates();
}

bool periodStart(ui::FieldCheck& check, int row, int col, std::string_view job) {
  TLR_OP("PERIODSTART");
  const Date date = fieldDate(check.value);
  const Date newest = newestMatch();
  if (date > newest) {
    refuse("ERROR:  Most recent recorded fixture is " + quotedDate(newest) + " !", 'C');
    return false;
  }
  if (job == "A") {
    dbf::WorkArea* players = workspace().find("CUMULATE");
    const Date debut = players != nullptr ? players->get("DEBUT").asDate() : Date();
    // A date on or before the debut is moved up to it rather than refused.
    if (date <= debut) {
      setFieldDate(check, debut);
      noteLabelled(row, col, "Debut", debut);
    } else {
      noteDate(row, col, date);
    }
    return true;
  }
  const Date oldest = oldestMatch();
  if (date <= oldest) {
    setFieldDate(check, oldest);
    noteLabelled(row, col, "Oldest", oldest);
  } else {
    noteDate(row, col, date);
  }
  return true;
}

bool periodEnd(ui::FieldCheck& check, Date from, int row, int col, std::string_view job) {
  TLR_OP("PERIODEND");
  // Tested before the value is looked at, so an unacceptable date can't keep the user from going
  // back to the earlier field.
  if (check.leftWithUp) {
    note(row, col, std::string(kClearedNote, ' '));
    return true;
  }
  const Date date = fieldDate(check.value);
  const Date oldest = oldestMatch();
  if (date < oldest) {
    refuse("ERROR:  Oldest recorded fixtures is " + quotedDate(oldest) + " !", 'C');
    return false;
  }
  if (date < from) {
    refuse("ERROR:  Period To: date cannot be before Period From: date!", 'C');
    return false;
  }
  if (job == "A") {
    dbf::WorkArea* players = workspace().find("CUMULATE");
    const Date lastPlayed = players != nullptr ? players->get("LASTPLAYED").asDate() : Date();
    // A date on or past the last game is pulled back to it, and the note says so.
    if (date >= lastPlayed) {
      setFieldDate(check, lastPlayed);
      noteLabelled(row, col, "Last Played", lastPlayed);
    } else {
      noteDate(row, col, date);
    }
    return true;
  }
  const Date newest = newestMatch();
  if (date >= newest) {
    setFieldDate(check, newest);
    noteLabelled(row, col, "Latest", newest);
  } else {
    noteDate(row, col, date);
  }
  return true;
}

bool validYearStart(ui::FieldCheck& check, int row, int col) {
  TLR_OP("VALIDYEARSTART");
  const int year = fieldYear(check.value);
  const Date newest = newestMatch();
  const Date oldest = oldestMatch();
  if (year > newest.year()) {
    refuse("ERROR:  Most recent recorded fixture is " + quotedDate(newest) + " !", 'C');
    return false;
  }
  // A season that spans the year end starts the year before its matches of
  // January: the oldest match's season is on offer too.
  if (year < firstSeasonYear()) {
    refuse("ERROR:  Oldest recorded fixture is " + quotedDate(oldest) + " !", 'C');
    return false;
  }
  // Uses the installed rule, so the note shows the day on which the analysis will start.
  noteDate(row, col, seasonDates().startOfSeason(year));
  return true;
}

bool validYearEnd(ui::FieldCheck& check, int firstYear, int row, int col) {
  TLR_OP("VALIDYEAREND");
  if (check.leftWithUp) {
    note(row, col, std::string(kClearedNote, ' '));
    return true;
  }
  const int year = fieldYear(check.value);
  const Date oldest = oldestMatch();
  const Date newest = newestMatch();
  // This wide range is tested first, so a wild year gets a message naming the years on offer.
  if (year < kFirstYear || year > kLastYear) {
    // The years on offer run from the first one up to the newest match's.
    refuse("ERROR:  \"" + std::to_string(year) + "\" is invalid;Enter year between " +
               xbase::str(firstYear, 4) + " and " + xbase::str(newest.year(), 5) + " !",
           'C');
    return false;
  }
  if (year < oldest.year()) {
    refuse("ERROR:  Oldest recorded fixtures is " + quotedDate(oldest) + " !", 'C');
    return false;
  }
  const Date end = seasonDates().endOfSeason(year);
  // Measured from the season's computed end, not the typed year, because the rule may move it.
  // Without a split, first year 2015 and newest match in 2020, typing 2030 gives a span of 5.
  const int span = end.year() - firstYear;
  if (span < 0) {
    refuse("ERROR:  Period To: year cannot be earlier than Period From: year!", 'C');
    return false;
  }
  // An end cut back to the newest match's season is shown as the latest.
  const bool latest = end >= newest;
  if (latest) {
    // The field is rewritten before the one-season test below, so it shows the adjusted year even
    // when that test refuses it.
    setFieldYear(check, end.year());
    noteLabelled(row, col, "Latest", end);
  }
  // A split season touches two calendar years: 1 September 2019 to 31 August 2020 is a span of 1
  // but a single season. Without a split, a span of 1 is already two seasons.
  if (span == 0 || (span == 1 && splitSeason())) {
    refuse(
        "ERROR:  Cannot perform seasonal analysis where Period To: year and Period From: year "
        "cover only one season!",
        'C');
    return false;
  }
  if (!latest) noteDate(row, col, end);
  return true;
}

std::string dayOfMonthText(int day, int month) {
  // A month outside 1 to 12 gets an empty name, which keeps the index within the array.
  const std::string name = month >= 1 && month <= 12
                               ? std::string(kMonthNames[static_cast<std::size_t>(month - 1)])
                               : std::string();
  return name + " " + kit::ordinalNumber(day);
}

bool validDate(int day, int month) {
  TLR_OP("VALIDDATE");
  // An impossible day and month come back as an empty date, so the calendar rules stay in Date.
  // The year has no leap day, so 29 February fails here and gets its own message.
  if (!Date::fromYmd(kYearWithoutLeapDay, month, day).isEmpty()) return true;
  const std::string message = day == 29 && month == 2
                                  ? std::string("February 29th is only valid for leap-years!")
                                  : dayOfMonthText(day, month) + " is not a valid date!";
  kit::alertBox(message, {"Re-enter"}, kit::kDialogColour, 'B');
  return false;
}

}  // namespace tlr
