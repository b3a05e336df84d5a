// Calendar dates as xBase tables and expressions hold them: a day number,
// where 0 is the empty date, plus the program-wide date style used when a
// date is shown or typed.
#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tlr::xbase {

class Date {
 public:
  constexpr Date() = default;  // the empty date

  // A date from its parts; the empty date when the parts name no real day
  // (31 April, 29 February outside a leap year, month 13 ...).
  static Date fromYmd(int year, int month, int day);
  // Julian day number, as the xBase day arithmetic uses it (0 = empty).
  static constexpr Date fromDayNumber(std::int32_t dayNumber) { return Date(dayNumber); }
  // "YYYYMMDD" as stored in a DBF date field; blanks or garbage give the empty date.
  static Date fromDtos(std::string_view text);
  // The local date now, by the program's clock (see setClock()).
  static Date today();

  constexpr bool isEmpty() const { return dayNumber_ == 0; }
  constexpr std::int32_t dayNumber() const { return dayNumber_; }
  int year() const;       // 0 for the empty date
  int month() const;      // 0 for the empty date
  int day() const;        // 0 for the empty date
  int dayOfWeek() const;  // 1 = Sunday ... 7 = Saturday; 0 for the empty date

  // "YYYYMMDD", or eight blanks for the empty date.
  std::string dtos() const;

  // Day arithmetic; the empty date stays empty.
  Date plusDays(std::int64_t days) const;
  // Days between two dates (this - other); 0 when either is empty.
  std::int64_t daysSince(Date other) const;

  constexpr auto operator<=>(const Date&) const = default;

 private:
  constexpr explicit Date(std::int32_t dayNumber) : dayNumber_(dayNumber) {}
  std::int32_t dayNumber_ = 0;
};

// The clock the program reads today's date and the time of day from: the
// system's, unless another is set (a test that crosses midnight sets its
// own); an empty function puts the system's back.
void setClock(std::function<std::time_t()> clock);
// The local date and time now, by that clock.
std::tm localTimeNow();

// The seven date styles the club can choose from; every date shown or typed
// follows the current one. Years always have four digits.
enum class DateStyle : int {
  DayMonthYearSlash = 1,  // dd/mm/yyyy
  DayMonthYearDot = 2,    // dd.mm.yyyy
  DayMonthYearDash = 3,   // dd-mm-yyyy
  MonthDayYearSlash = 4,  // mm/dd/yyyy
  MonthDayYearDash = 5,   // mm-dd-yyyy
  YearMonthDayDot = 6,    // yyyy.mm.dd
  YearMonthDaySlash = 7,  // yyyy/mm/dd
};

// Program-wide date settings: the current style and the first year of the
// hundred-year window that two-digit years fall in.
struct DateSettings {
  DateStyle style = DateStyle::DayMonthYearSlash;
  int epochYear = 1900;
};
DateSettings& dateSettings();

// The date in the current style ("09/05/2026"), or the style's blank mask
// ("  /  /    ") for the empty date.
std::string dtoc(Date date);
std::string dtoc(Date date, DateStyle style);
// A date typed in the current style; two-digit years fall in the epoch
// window. Blank or malformed text gives the empty date.
Date ctod(std::string_view text);
Date ctod(std::string_view text, DateStyle style);
// The blank entry mask of a style: "  /  /    ".
std::string emptyDateMask(DateStyle style);

}  // namespace tlr::xbase
