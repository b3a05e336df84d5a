/*
 * Keeps a date as one Julian day number and works out year, month and day from it on demand.
 * Parsed text and the clock's day go through fromYmd(), which checks the calendar; whatever it
 * refuses becomes the empty Date(). Day arithmetic works on the number directly. The date settings
 * and the replaceable clock are shared by the whole program, so changing them affects later calls
 * everywhere.
 */
#include "platform/xbase/date.h"

#include <ctime>
#include <utility>

namespace tlr::xbase {
namespace {

// The first and last days a four-digit year can name: 1 January 0001 and
// 31 December 9999. Anything outside is not a date a table can store.
constexpr std::int32_t kFirstDay = 1721426;
constexpr std::int32_t kLastDay = 5373484;

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be 1 to 12, since it indexes the table; fromYmd() checks it first.
int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && isLeapYear(year)) return 29;
  return kDays[month - 1];
}

// Gregorian calendar date to Julian day number and back (integer arithmetic
// on the proleptic Gregorian calendar).
std::int32_t toDayNumber(int year, int month, int day) {
  // a is 1 for January and February, which are counted as months 10 and 11 of the year before. The
  // counted year thus starts in March and a leap day falls at its very end.
  const int a = (14 - month) / 12;
  const int y = year + 4800 - a;
  const int m = month + 12 * a - 3;
  // (153 * m + 2) / 5 is the number of days before month m counted from March: 0 for March, 31 for
  // April, 61 for May. 1 March 2024 gives y = 6824, m = 0 and day number 2460371.
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

struct Ymd {
  int year = 0;
  int month = 0;
  int day = 0;
};

Ymd fromDayNumberToYmd(std::int32_t jdn) {
  // Day number 0 stands for no date, so year(), month() and day() all give 0 for it.
  if (jdn == 0) return {};
  const std::int64_t a = static_cast<std::int64_t>(jdn) + 32044;
  // Peels off centuries (b), years within the century (d) and months from March (m), leaving the
  // day. For 2460371, b = 68, d = 24, e = 0 and m = 0, which is 1 March 2024.
  const std::int64_t b = (4 * a + 3) / 146097;
  const std::int64_t c = a - 146097 * b / 4;
  const std::int64_t d = (4 * c + 3) / 1461;
  const std::int64_t e = c - 1461 * d / 4;
  const std::int64_t m = (5 * e + 2) / 153;
  Ymd out;
  out.day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
  // m / 10 is 1 only for January and February (m = 10 and 11); it brings the month back to 1 or 2
  // and moves the year on by one.
  out.month = static_cast<int>(m + 3 - 12 * (m / 10));
  out.year = static_cast<int>(100 * b + d - 4800 + m / 10);
  return out;
}

enum class Order { DayMonthYear, MonthDayYear, YearMonthDay };

struct StyleShape {
  Order order;
  char separator;
};

StyleShape shapeOf(DateStyle style) {
  switch (style) {
    case DateStyle::DayMonthYearSlash:
      return {Order::DayMonthYear, '/'};
    case DateStyle::DayMonthYearDot:
      return {Order::DayMonthYear, '.'};
    case DateStyle::DayMonthYearDash:
      return {Order::DayMonthYear, '-'};
    case DateStyle::MonthDayYearSlash:
      return {Order::MonthDayYear, '/'};
    case DateStyle::MonthDayYearDash:
      return {Order::MonthDayYear, '-'};
    case DateStyle::YearMonthDayDot:
      return {Order::YearMonthDay, '.'};
    case DateStyle::YearMonthDaySlash:
      return {Order::YearMonthDay, '/'};
  }
  // Reached only by a value that is none of the enumerators.
  return {Order::DayMonthYear, '/'};
}

// Fills from the right, so short values get leading zeros (5 in two digits is "05") and excess
// high digits drop off. digits may be at most 8, the buffer's size.
void appendDigits(std::string& out, int value, int digits) {
  char buffer[8];
  for (int i = digits - 1; i >= 0; --i) {
    buffer[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(buffer, static_cast<std::size_t>(digits));
}

// A two-digit year falls in the hundred years starting at the epoch year.
int widenYear(int twoDigitYear, int epochYear) {
  // With an epoch year of 1980, 80 gives 1980, while 79 first gives 1979, which is too early and
  // becomes 2079.
  int year = (epochYear / 100) * 100 + twoDigitYear;
  if (year < epochYear) year += 100;
  return year;
}

}  // namespace

Date Date::fromYmd(int year, int month, int day) {
  // The month is checked here before daysInMonth() uses it as an index.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return Date();
  if (day > daysInMonth(year, month)) return Date();
  return Date(toDayNumber(year, month, day));
}

Date Date::fromDtos(std::string_view text) {
  // Only the first eight characters are read, and anything after them is ignored. A blank field
  // fails at its first character and gives the empty date.
  if (text.size() < 8) return Date();
  int parts[3] = {0, 0, 0};
  static constexpr int kStart[] = {0, 4, 6};
  static constexpr int kLength[] = {4, 2, 2};
  for (int p = 0; p < 3; ++p) {
    for (int i = 0; i < kLength[p]; ++i) {
      const char c = text[static_cast<std::size_t>(kStart[p] + i)];
      if (c < '0' || c > '9') return Date();
      parts[p] = parts[p] * 10 + (c - '0');
    }
  }
  return fromYmd(parts[0], parts[1], parts[2]);
}

namespace {

std::function<std::time_t()>& clockInUse() {
  // Created on first use, so it is ready even when called during static initialisation. An empty
  // function means the system clock.
  static std::function<std::time_t()> clock;
  return clock;
}

}  // namespace

void setClock(std::function<std::time_t()> clock) {
  clockInUse() = std::move(clock);
}

std::tm localTimeNow() {
  const std::function<std::time_t()>& clock = clockInUse();
  const std::time_t now = clock ? clock() : std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

Date Date::today() {
  const std::tm local = localTimeNow();
  return fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int Date::year() const {
  return fromDayNumberToYmd(dayNumber_).year;
}
int Date::month() const {
  return fromDayNumberToYmd(dayNumber_).month;
}
int Date::day() const {
  return fromDayNumberToYmd(dayNumber_).day;
}

// Counts from Sunday as 1 to Saturday as 7, with 0 for the empty date. Day number 2460371 gives
// 2460372 % 7 = 5, plus 1 is 6, a Friday.
int Date::dayOfWeek() const {
  if (isEmpty()) return 0;
  // Day number 0 of the Julian count was a Monday; +1 makes Sunday 0.
  return static_cast<int>((static_cast<std::int64_t>(dayNumber_) + 1) % 7) + 1;
}

// The text sorts in date order, with blanks before any digits, and fromDtos() reads both forms
// back.
std::string Date::dtos() const {
  if (isEmpty()) return std::string(8, ' ');
  const Ymd ymd = fromDayNumberToYmd(dayNumber_);
  std::string out;
  out.reserve(8);
  appendDigits(out, ymd.year, 4);
  appendDigits(out, ymd.month, 2);
  appendDigits(out, ymd.day, 2);
  return out;
}

Date Date::plusDays(std::int64_t days) const {
  if (isEmpty()) return Date();
  // Added in 64 bits and range-checked before narrowing, so a large step gives the empty date
  // instead of a wrapped day number.
  const std::int64_t result = static_cast<std::int64_t>(dayNumber_) + days;
  if (result < kFirstDay || result > kLastDay) return Date();
  return Date(static_cast<std::int32_t>(result));
}

std::int64_t Date::daysSince(Date other) const {
  // 0 therefore means either the same day or that one of the dates is empty.
  if (isEmpty() || other.isEmpty()) return 0;
  return static_cast<std::int64_t>(dayNumber_) - other.dayNumber_;
}

DateSettings& dateSettings() {
  static DateSettings settings;
  return settings;
}

std::string dtoc(Date date) {
  return dtoc(date, dateSettings().style);
}

std::string dtoc(Date date, DateStyle style) {
  // The mask is ten characters wide like a filled date, so columns keep their width.
  if (date.isEmpty()) return emptyDateMask(style);
  const Ymd ymd = fromDayNumberToYmd(date.dayNumber());
  const StyleShape shape = shapeOf(style);
  std::string out;
  out.reserve(10);
  switch (shape.order) {
    case Order::DayMonthYear:
      appendDigits(out, ymd.day, 2);
      out += shape.separator;
      appendDigits(out, ymd.month, 2);
      out += shape.separator;
      appendDigits(out, ymd.year, 4);
      break;
    case Order::MonthDayYear:
      appendDigits(out, ymd.month, 2);
      out += shape.separator;
      appendDigits(out, ymd.day, 2);
      out += shape.separator;
      appendDigits(out, ymd.year, 4);
      break;
    case Order::YearMonthDay:
      appendDigits(out, ymd.year, 4);
      out += shape.separator;
      appendDigits(out, ymd.month, 2);
      out += shape.separator;
      appendDigits(out, ymd.day, 2);
      break;
  }
  return out;
}

std::string emptyDateMask(DateStyle style) {
  const StyleShape shape = shapeOf(style);
  const std::string sep(1, shape.separator);
  if (shape.order == Order::YearMonthDay) return "    " + sep + "  " + sep + "  ";
  return "  " + sep + "  " + sep + "    ";
}

Date ctod(std::string_view text) {
  return ctod(text, dateSettings().style);
}

Date ctod(std::string_view text, DateStyle style) {
  // Three groups of digits in the style's order; whatever stands between
  // them separates them, so "9/5/26" and "09-05-2026" both read.
  int values[3] = {0, 0, 0};
  int lengths[3] = {0, 0, 0};
  // Index of the digit group being read; -1 until the first digit, so text without digits, such as
  // an empty mask, fails the final group check.
  int group = -1;
  bool inDigits = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (!inDigits) {
        if (++group > 2) return Date();
        inDigits = true;
      }
      // Counts digits, leading zeros included. A fifth one in a run is refused, so "09052026"
      // without separators gives the empty date.
      if (++lengths[group] > 4) return Date();
      values[group] = values[group] * 10 + (c - '0');
    } else {
      inDigits = false;
    }
  }
  if (group != 2) return Date();

  int year = 0, month = 0, day = 0, yearDigits = 0;
  switch (shapeOf(style).order) {
    case Order::DayMonthYear:
      day = values[0], month = values[1], year = values[2], yearDigits = lengths[2];
      break;
    case Order::MonthDayYear:
      month = values[0], day = values[1], year = values[2], yearDigits = lengths[2];
      break;
    case Order::YearMonthDay:
      year = values[0], month = values[1], day = values[2], yearDigits = lengths[0];
      break;
  }
  // Decided by the digits written, not the value: "26" is widened but "0026" stays the year 26.
  // The epoch comes from the shared settings even when the caller passes a style.
  if (yearDigits <= 2) year = widenYear(year, dateSettings().epochYear);
  // Impossible days such as 31 February are turned into the empty date here.
  return Date::fromYmd(year, month, day);
}

}  // namespace tlr::xbase
