/*
 * Turns numbers, dates and xbase values into the texts that screens and reports show. The date
 * texts share one set of month and day names, and shortDateReverse reads back what shortDate
 * writes by matching the first three letters of those names, so the two must change together.
 * setPicture builds its mask through groupThousands, and fullDate takes its day number from
 * ordinalNumber. Nothing is kept between calls.
 */
#include "kit/date_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "kit/dialogs.h"

namespace tlr::kit {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

std::string trimLeft(std::string text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// The value of a text of digits; -1 when it holds anything else.
int wholeNumber(std::string_view digits) {
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // Both tests are needed: an overflow or an empty text sets the error, while "1x" parses as 1 but
  // stops short of the end. A leading minus is accepted, so callers must also refuse negative
  // results.
  return error == std::errc() && end == digits.data() + digits.size() ? value : -1;
}

}  // namespace

std::string groupThousands(std::string_view digits) {
  std::string grouped;
  const std::size_t count = digits.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A comma goes in wherever a multiple of three digits remains: in "12345" that is at i = 2,
    // with three left. The i > 0 test keeps "123" from starting with a comma.
    if (i > 0 && (count - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

std::string plural(double count) {
  return count == 1 ? "" : "s";
}

std::string ordinalNumber(double number) {
  if (number != std::trunc(number)) {
    errorBeep();
    alertBox("CODE ERROR:  Only integer values may be converted to ordinal numbers!");
    return "ERROR";
  }
  const long long whole = static_cast<long long>(number);
  const long long lastTwo = std::llabs(whole) % 100;
  std::string_view ending = "th";
  // 11, 12 and 13 keep "th" whatever their last digit: 111 gives lastTwo 11 and "111th", while 121
  // gives 21 and "121st".
  if (lastTwo < 11 || lastTwo > 13) {
    switch (lastTwo % 10) {
      case 1:
        ending = "st";
        break;
      case 2:
        ending = "nd";
        break;
      case 3:
        ending = "rd";
        break;
      default:
        break;
    }
  }
  return std::to_string(whole) + std::string(ending);
}

std::string fullDate(xbase::Date date) {
  if (date.isEmpty()) return {};
  // Weekdays and months count from 1, with Sunday as 1, hence the - 1 on each index.
  return std::string(kDayNames[date.dayOfWeek() - 1]) + ", " + ordinalNumber(date.day()) + " " +
         std::string(kMonthNames[date.month() - 1]) + " " + std::to_string(date.year());
}

std::string_view dayName(xbase::Date date) {
  return date.isEmpty() ? std::string_view() : kDayNames[date.dayOfWeek() - 1];
}

std::string_view monthName(xbase::Date date) {
  return date.isEmpty() ? std::string_view() : kMonthNames[date.month() - 1];
}

std::string shortDate(xbase::Date date) {
  if (date.isEmpty()) return "< no-date >";
  const int day = date.day();
  std::string text;
  text += static_cast<char>('0' + day / 10);
  text += static_cast<char>('0' + day % 10);
  text += '-';
  text += kMonthNames[date.month() - 1].substr(0, 3);
  text += '-';
  text += std::to_string(date.year());
  return text;
}

std::string shortDateReverse(std::string_view shortDateText) {
  xbase::Date date;
  const auto dash = shortDateText.find('-');
  // The length test keeps size() - 4 below from wrapping round. For "< no-date >" the letters
  // after the dash are "dat", which match no month, so month stays 0 and the date stays empty.
  if (shortDateText.size() >= 4 && dash != std::string_view::npos) {
    const std::string_view monthText = shortDateText.substr(dash + 1, 3);
    int month = 0;
    for (std::size_t m = 0; m < kMonthNames.size(); ++m) {
      if (kMonthNames[m].substr(0, 3) == monthText) month = static_cast<int>(m) + 1;
    }
    // The text always comes from shortDate(), so it is read day first
    // whatever style the user chose.
    const int day = wholeNumber(shortDateText.substr(0, 2));
    const int year = wholeNumber(shortDateText.substr(shortDateText.size() - 4));
    if (month > 0 && day > 0 && year > 0) date = xbase::Date::fromYmd(year, month, day);
  }
  return xbase::dtoc(date);
}

std::string dateFormatText(xbase::DateStyle style) {
  static constexpr std::array<std::string_view, 7> kFormats = {
      "DD/MM/YYYY", "DD.MM.YYYY", "DD-MM-YYYY", "MM/DD/YYYY",
      "MM-DD-YYYY", "YYYY.MM.DD", "YYYY/MM/DD"};
  const int index = static_cast<int>(style) - 1;
  // An enum can hold a value outside its named ones, so the index is checked.
  if (index < 0 || index >= static_cast<int>(kFormats.size())) return {};
  return std::string(kFormats[static_cast<std::size_t>(index)]);
}

std::string xtos(const xbase::Value& value) {
  switch (value.type()) {
    case xbase::Type::Text:
    case xbase::Type::Memo:
      return value.asText();
    case xbase::Type::Number:
      return trimLeft(xbase::str(value.asNumberWithFormat()));
    case xbase::Type::Date:
      return xbase::dtoc(value.asDate());
    case xbase::Type::Logical:
      return value.asLogical() ? ".t." : ".f.";
    case xbase::Type::Nil:
      break;
  }
  return {};
}

std::string setPicture(double number) {
  const double whole = std::trunc(std::fabs(number));
  std::size_t digits = std::to_string(static_cast<unsigned long long>(whole)).size();
  // The sign takes a digit position of its own: -123.4 has three whole digits, counts four and
  // gives "@S8 9,999.99". 0.5 still counts one digit and gives "@S4 9.99".
  if (number < 0) ++digits;
  const std::string mask = groupThousands(std::string(digits, '9')) + ".99";
  return "@S" + std::to_string(mask.size()) + " " + mask;
}

}  // namespace tlr::kit
