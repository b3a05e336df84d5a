/*
 * Builds tagged values, reads them back and turns them into fixed-width text and index keys. A
 * factory sets the tag and the one payload that goes with it; the accessors test the tag before
 * they touch a payload. Numbers become text through `str`, which settles the format, rounds with
 * `roundHalfAway` and then lays out the digits. `keyText` takes that same route, so a numeric key
 * carries the same rounding and padding as the number on screen. `descendText` works on bytes
 * alone.
 */
#include "platform/xbase/value.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace tlr::xbase {
namespace {

constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                   1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
// Past this limit the two callers differ: `roundHalfAway` hands the value back unrounded, while
// `str` lowers the request to 15.
constexpr int kMaxDecimals = 15;

double powerOfTen(int exponent) {
  if (exponent >= 0 && exponent <= 18) return kPowersOfTen[exponent];
  return std::pow(10.0, exponent);
}

// Whether |value| * 10^decimals lies so close to a half that binary noise
// could decide the rounding (14.305 is stored as 14.30499999...).
bool nearHalf(double scaled) {
  const double fraction = scaled - std::floor(scaled);
  return std::fabs(fraction - 0.5) < 1e-7;
}

// Rounds |value| at `decimals` places by looking at its shortest decimal
// form, so a value written as ...5 rounds up whatever its binary form is.
double roundViaDecimalText(double magnitude, int decimals) {
  // For 14.305 at 2 places the text is "14.30500": "14.30" is kept, the next digit is 5, and 0.01
  // is added to give 14.31. The caller keeps `decimals` within 0 to 15, so a point and three spare
  // digits are always printed.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", magnitude);
  const double reparsed = std::strtod(buffer, nullptr);
  // The 15-digit form is the value the user meant; add half a unit of the
  // last kept place to it in decimal and cut.
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals + 3, reparsed);
  std::string digits(buffer);
  const std::size_t point = digits.find('.');
  std::string kept = digits.substr(0, point + 1 + static_cast<std::size_t>(decimals));
  const char next = digits[point + 1 + static_cast<std::size_t>(decimals)];
  double result = std::strtod(kept.c_str(), nullptr);
  // Adding a unit to the number, not to the last digit, lets a carry run through: 9.995 is cut to
  // 9.99 and becomes 10.
  if (next >= '5') result += 1.0 / powerOfTen(decimals);
  return result;
}

// A static, because `asText` returns a reference that must outlive the call.
const std::string& emptyText() {
  static const std::string empty;
  return empty;
}

const Number& zeroNumber() {
  static const Number zero;
  return zero;
}

}  // namespace

Value Value::text(std::string bytes) {
  Value v;
  v.type_ = Type::Text;
  v.text_ = std::move(bytes);
  return v;
}

Value Value::memo(std::string bytes) {
  Value v;
  v.type_ = Type::Memo;
  v.text_ = std::move(bytes);
  return v;
}

Value Value::number(double value, int width, int decimals) {
  Value v;
  v.type_ = Type::Number;
  v.number_ = Number{value, width, decimals};
  return v;
}

Value Value::date(Date date) {
  Value v;
  v.type_ = Type::Date;
  v.date_ = date;
  return v;
}

Value Value::logical(bool value) {
  Value v;
  v.type_ = Type::Logical;
  v.logical_ = value;
  return v;
}

const std::string& Value::asText() const {
  return isText() ? text_ : emptyText();
}
double Value::asNumber() const {
  return isNumber() ? number_.value : 0.0;
}
const Number& Value::asNumberWithFormat() const {
  return isNumber() ? number_ : zeroNumber();
}
Date Value::asDate() const {
  return isDate() ? date_ : Date();
}
bool Value::asLogical() const {
  return isLogical() && logical_;
}

bool Value::isEmpty() const {
  switch (type_) {
    case Type::Nil:
      return true;
    case Type::Text:
    case Type::Memo:
      for (char c : text_) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
      }
      return true;
    case Type::Number:
      return number_.value == 0.0;
    case Type::Date:
      return date_.isEmpty();
    case Type::Logical:
      return !logical_;
  }
  return true;
}

bool Value::operator==(const Value& other) const {
  // Tested before the tags are compared, so a Text and a Memo with the same bytes are equal.
  if (isText() && other.isText()) return text_ == other.text_;
  if (type_ != other.type_) return false;
  switch (type_) {
    case Type::Nil:
      return true;
    case Type::Number:
      // Width and decimals are ignored, so two equal numbers can still give different `keyText`
      // results.
      return number_.value == other.number_.value;
    case Type::Date:
      return date_ == other.date_;
    case Type::Logical:
      return logical_ == other.logical_;
    default:
      return false;
  }
}

double roundHalfAway(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxDecimals) return value;
  // Working on the magnitude makes halves move away from zero on both sides: -2.5 at 0 places is
  // rounded as 2.5 to 3, then gets its sign back.
  const double magnitude = std::fabs(value);
  const double scale = powerOfTen(decimals);
  const double scaled = magnitude * scale;
  if (scaled >= 9e15) return value;  // no fractional part left to round
  double rounded;
  if (nearHalf(scaled)) {
    rounded = roundViaDecimalText(magnitude, decimals);
  } else {
    rounded = std::floor(scaled + 0.5) / scale;
  }
  if (rounded == 0.0) return 0.0;  // never a negative zero
  return value < 0 ? -rounded : rounded;
}

std::string str(double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > kMaxDecimals) decimals = kMaxDecimals;
  // Decimals are clamped first because the default width counts them: 2 decimals give 13
  // characters.
  if (width <= 0) width = decimals > 0 ? 10 + decimals + 1 : 10;
  if (width > 255) width = 255;
  if (!std::isfinite(value)) return std::string(static_cast<std::size_t>(width), '*');

  const double rounded = roundHalfAway(value, decimals);
  // The sign comes from the rounded number, so -0.004 at 2 decimals prints as 0.00 without a
  // minus.
  const bool negative = rounded < 0;
  const double magnitude = std::fabs(rounded);
  const double scale = powerOfTen(decimals);

  // Digits right to left, built in a local buffer: this runs for every key of
  // an index build.
  char buffer[64];
  int pos = sizeof buffer;
  // Below this bound the scaled number is a whole number a double holds exactly, and `llround`
  // removes the noise of the multiplication.
  if (magnitude * scale < 9e15) {
    auto scaled = static_cast<std::uint64_t>(std::llround(magnitude * scale));
    for (int i = 0; i < decimals; ++i) {
      buffer[--pos] = static_cast<char>('0' + scaled % 10);
      scaled /= 10;
    }
    if (decimals > 0) buffer[--pos] = '.';
    // Runs at least once, which puts the zero before the point in 0.05.
    do {
      buffer[--pos] = static_cast<char>('0' + scaled % 10);
      scaled /= 10;
    } while (scaled != 0 && pos > 1);
  } else {
    char wide[400];
    const int length = std::snprintf(wide, sizeof wide, "%.*f", decimals, magnitude);
    // At most 59 characters go on, which leaves room in the 64-byte buffer for the minus sign.
    if (length <= 0 || length >= 60) return std::string(static_cast<std::size_t>(width), '*');
    pos = static_cast<int>(sizeof buffer) - length;
    for (int i = 0; i < length; ++i) buffer[pos + i] = wide[i];
  }
  if (negative) buffer[--pos] = '-';

  const int length = static_cast<int>(sizeof buffer) - pos;
  // The sign and the point count towards the width: -1234 in width 4 gives four asterisks.
  if (length > width) return std::string(static_cast<std::size_t>(width), '*');
  std::string out(static_cast<std::size_t>(width - length), ' ');
  out.append(buffer + pos, static_cast<std::size_t>(length));
  return out;
}

std::string str(const Number& number) {
  return str(number.value, number.width, number.decimals);
}

}  // namespace tlr::xbase

namespace tlr::xbase {

std::string descendText(std::string_view bytes) {
  std::string out(bytes.size(), '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // 'A' (65) becomes 191 and 'B' (66) becomes 190, so B now sorts first. The mask folds the 256
    // that byte 0 gives back to 0.
    out[i] = static_cast<char>((256 - static_cast<unsigned char>(bytes[i])) & 0xFF);
  }
  return out;
}

std::string keyText(const Value& value) {
  switch (value.type()) {
    case Type::Text:
    case Type::Memo:
      return value.asText();
    case Type::Number:
      // Padding on the left makes byte order follow numeric order for non-negative numbers of one
      // format: in width 4, "   7" sorts before "  12". Numbers too wide for their field all share
      // the asterisk key.
      return str(value.asNumberWithFormat());
    case Type::Date:
      return value.asDate().dtos();
    case Type::Logical:
      return value.asLogical() ? "T" : "F";
    case Type::Nil:
      return {};
  }
  return {};
}

}  // namespace tlr::xbase
