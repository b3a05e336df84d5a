// Small text helpers shared by screens, narratives and reports: plurals and
// ordinals, the two date texts every report prints, the text form of any
// value and a display picture sized to a number.
//
// Namespace tlr::kit, like the rest of the screen and dialog kit.
#pragma once

#include <string>
#include <string_view>

#include "platform/xbase/date.h"
#include "platform/xbase/value.h"

namespace tlr::kit {

// "" when the count is 1, otherwise "s": "1 run", "0 runs", "2 runs".
std::string plural(double count);

// The number followed by its English ordinal ending: 1st 2nd 3rd 4th 11th
// 12th 13th 21st 103rd 111th. A number with a fractional part is a faulty
// call: the error box is shown and the result is "ERROR".
std::string ordinalNumber(double number);

// "Thursday, 1st January 2026"; empty for the empty date.
std::string fullDate(xbase::Date date);

// The English names of a date's weekday and month ("Monday", "March");
// empty for the empty date.
std::string_view dayName(xbase::Date date);
std::string_view monthName(xbase::Date date);

// "09-Mar-2026": the form narratives, duck-run lines and reports store and
// print; "< no-date >" for the empty date.
std::string shortDate(xbase::Date date);

// A short date text ("09-Mar-2026") written in the current date style; a
// text that does not hold such a date gives the empty date's text.
std::string shortDateReverse(std::string_view shortDateText);

// How a date is written in a style: "DD/MM/YYYY", "YYYY.MM.DD" ...; empty
// for a style outside the seven.
std::string dateFormatText(xbase::DateStyle style);

// The text form of a value: texts as they are, numbers without leading
// blanks, dates in the current style, logicals ".t." / ".f.", nil "".
std::string xtos(const xbase::Value& value);

// A display picture wide enough for the number with two decimals and
// thousands commas: 123.4 -> "@S6 999.99", 12345.6 -> "@S9 99,999.99".
std::string setPicture(double number);

// Whole digits with a comma between groups of three: "12345" -> "12,345".
std::string groupThousands(std::string_view digits);

}  // namespace tlr::kit
