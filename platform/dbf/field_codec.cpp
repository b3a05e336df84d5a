#include "platform/dbf/field_codec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tlr::dbf {

namespace {

bool isBlankText(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\0'; });
}

bool logicalTrue(char c) {
  return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// The digits of a value already rounded to `decimals` places, as printf's
// "%.*f" gives them, written to end just before `end`; where they begin, or
// nullptr when the value is out of this way's reach. Below 10^15 units of
// the last place the value is the double nearest to an integer count of
// those units, which llround finds exactly, and its digits are those of the
// count: no general conversion is needed. 24 bytes before `end` suffice.
char* exactDigits(double value, int decimals, char* end) {
  constexpr double kExactUnits = 1e15;
  if (decimals < 0 || decimals >= static_cast<int>(std::size(kPowersOfTen)) ||
      !(std::fabs(value) * kPowersOfTen[decimals] < kExactUnits)) {
    return nullptr;
  }
  auto units = static_cast<std::uint64_t>(std::llround(std::fabs(value) * kPowersOfTen[decimals]));
  const bool zero = units == 0;
  char* first = end;
  for (int i = 0; i < decimals; ++i) {
    *--first = static_cast<char>('0' + units % 10);
    units /= 10;
  }
  if (decimals > 0) *--first = '.';
  do {
    *--first = static_cast<char>('0' + units % 10);
    units /= 10;
  } while (units != 0);
  // A value that rounds to zero is shown without a sign.
  if (value < 0 && !zero) *--first = '-';
  return first;
}

// The digits of a value already rounded to `decimals` places, as printf's
// "%.*f" gives them. Every number written to a record passes here.
std::string fixedDecimals(double value, int decimals) {
  char digits[32];
  char* const end = digits + sizeof digits;
  if (const char* first = exactDigits(value, decimals, end)) return std::string(first, end - first);
  char buffer[400];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, written.ptr);
  // A value that rounds to zero is shown without a sign.
  if (text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

// Numbers below one may drop their leading zero (".50") when the field
// has no room for it, as the xBase number conversion does.
std::string fitLeadingZero(std::string text, int width) {
  if (static_cast<int>(text.size()) <= width) return text;
  const std::size_t zero = text[0] == '-' ? 1 : 0;
  if (text.size() > zero + 1 && text[zero] == '0' && text[zero + 1] == '.') text.erase(zero, 1);
  return text;
}

}  // namespace

std::string formatNumber(double value, int width, int decimals) {
  if (std::isnan(value)) value = 0.0;
  decimals = std::clamp(decimals, 0, std::max(0, width - 1));
  // Whole numbers (most counts) need no rounding.
  const bool whole = decimals == 0 && std::fabs(value) < 1e15 && value == std::trunc(value);
  double rounded = whole || std::isinf(value) ? value : xbase::roundHalfAway(value, decimals);
  std::string text = std::isinf(rounded) ? std::string(width + 1, '9')
                                         : fitLeadingZero(fixedDecimals(rounded, decimals), width);
  if (static_cast<int>(text.size()) > width) {
    // The largest magnitude that fits, sign kept.
    const bool negative = rounded < 0;
    const int integerDigits = width - (decimals > 0 ? decimals + 1 : 0) - (negative ? 1 : 0);
    double largest = std::pow(10.0, std::max(0, integerDigits)) - std::pow(10.0, -decimals);
    if (largest < 0) largest = 0;
    text = fitLeadingZero(fixedDecimals(negative ? -largest : largest, decimals), width);
    if (static_cast<int>(text.size()) > width) text = fixedDecimals(0.0, 0);
  }
  return std::string(width - std::min<int>(width, static_cast<int>(text.size())), ' ') + text;
}

double parseNumber(std::string_view text) {
  // Most fields hold a whole number after blanks: read at once (fifteen
  // digits are exact in a double, as below).
  {
    std::size_t j = 0;
    while (j < text.size() && text[j] == ' ') ++j;
    const std::size_t first = j;
    std::uint64_t whole = 0;
    while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      whole = whole * 10 + static_cast<std::uint64_t>(text[j] - '0');
      ++j;
    }
    if (j == text.size() && j > first && j - first <= 15) return static_cast<double>(whole);
  }
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const std::size_t start = i;
  const bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  // Every numeric field of every record read passes here, so the usual
  // case is worked out without strtod: up to fifteen digits and at most
  // 22 decimals make the digits and the power of ten exact doubles, and
  // one division of exact doubles is rounded as strtod rounds the text.
  constexpr std::uint64_t kExactLimit = 100'000'000'000'000ull;  // 10^14
  std::uint64_t mantissa = 0;
  bool exact = true;
  bool any = false;
  int decimals = 0;
  auto takeDigits = [&](bool afterPoint) {
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      if (mantissa < kExactLimit)
        mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[i] - '0');
      else
        exact = false;
      if (afterPoint) ++decimals;
      any = true;
      ++i;
    }
  };
  takeDigits(false);
  if (i < text.size() && text[i] == '.') {
    ++i;
    takeDigits(true);
  }
  if (!any) return 0.0;
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (exact && decimals <= 22) {
    const double magnitude = static_cast<double>(mantissa) / kPowersOfTen[decimals];
    return negative ? -magnitude : magnitude;
  }
  return std::strtod(std::string(text.substr(start, i - start)).c_str(), nullptr);
}

Value decodeField(std::string_view bytes, const FieldDef& field) {
  switch (field.type) {
    case 'N':
    case 'F':
      return Value::number(parseNumber(bytes), field.width, field.decimals);
    case 'D':
      return Value::date(isBlankText(bytes) ? xbase::Date() : xbase::Date::fromDtos(bytes));
    case 'L':
      return Value::logical(!bytes.empty() && logicalTrue(bytes[0]));
    default:
      return Value::text(std::string(bytes));
  }
}

Value convertForField(const Value& value, const FieldDef& field) {
  switch (field.type) {
    case 'N':
    case 'F':
      if (value.isNumber()) return value;
      if (value.isText()) return Value::number(parseNumber(value.asText()));
      return Value::number(0.0);
    case 'D':
      if (value.isDate()) return value;
      if (value.isText()) return Value::date(xbase::Date::fromDtos(value.asText()));
      return Value::date(xbase::Date());
    case 'L':
      if (value.isLogical()) return value;
      if (value.isText()) {
        const std::string& t = value.asText();
        const auto first = t.find_first_not_of(' ');
        return Value::logical(first != std::string::npos && logicalTrue(t[first]));
      }
      return Value::logical(false);
    default: {
      std::string text;
      if (value.isText()) {
        text = value.asText();
      } else if (value.isNumber()) {
        const xbase::Number& n = value.asNumberWithFormat();
        text = formatNumber(n.value, n.width > 0 ? n.width : 10, n.decimals);
        text.erase(0, text.find_first_not_of(' '));
      } else if (value.isDate()) {
        text = value.asDate().dtos();
      } else if (value.isLogical()) {
        text = value.asLogical() ? "T" : "F";
      }
      return field.type == 'M' ? Value::memo(std::move(text)) : Value::text(std::move(text));
    }
  }
}

void encodeField(const Value& value, const FieldDef& field, char* out) {
  if ((field.type == 'N' || field.type == 'F') && value.isNumber()) {
    // The common case, without the copy a conversion makes.
    encodeNumber(value.asNumber(), field, out);
    return;
  }
  if (field.type == 'C' && value.isText()) {
    // A text into a text field: its bytes, cut or padded with blanks to
    // the field's width, as below, without the copies.
    const std::string& text = value.asText();
    const auto width = static_cast<std::size_t>(std::max(0, field.width));
    const std::size_t kept = std::min(text.size(), width);
    std::memcpy(out, text.data(), kept);
    std::memset(out + kept, ' ', width - kept);
    return;
  }
  const Value v = convertForField(value, field);
  std::string bytes;
  switch (field.type) {
    case 'N':
    case 'F':
      bytes = formatNumber(v.asNumber(), field.width, field.decimals);
      break;
    case 'D':
      bytes = v.asDate().dtos();
      break;
    case 'L':
      bytes = v.asLogical() ? "T" : "F";
      break;
    default:
      bytes = v.asText();
      break;
  }
  bytes.resize(static_cast<std::size_t>(field.width), ' ');
  std::copy(bytes.begin(), bytes.end(), out);
}

void encodeNumber(double value, const FieldDef& field, char* out) {
  // The usual number fits its field as its digits stand: they are written
  // in place, padded on the left, as formatNumber would give them. A number
  // too wide, not finite or out of exactDigits' reach goes the general way.
  const int width = field.width;
  const int decimals = std::clamp(field.decimals, 0, std::max(0, width - 1));
  if (std::isfinite(value)) {
    const bool whole = decimals == 0 && std::fabs(value) < 1e15 && value == std::trunc(value);
    const double rounded = whole ? value : xbase::roundHalfAway(value, decimals);
    char digits[32];
    char* const end = digits + sizeof digits;
    if (const char* first = exactDigits(rounded, decimals, end)) {
      const auto length = static_cast<int>(end - first);
      if (length <= width) {
        std::memset(out, ' ', static_cast<std::size_t>(width - length));
        std::memcpy(out + (width - length), first, static_cast<std::size_t>(length));
        return;
      }
    }
  }
  std::string bytes = formatNumber(value, field.width, field.decimals);
  bytes.resize(static_cast<std::size_t>(field.width), ' ');
  std::copy(bytes.begin(), bytes.end(), out);
}

bool isEncodedNumber(std::string_view bytes, const FieldDef& field) {
  if (field.type != 'N' && field.type != 'F') return false;
  if (field.width < 1 || bytes.size() != static_cast<std::size_t>(field.width)) return false;
  if (field.decimals < 0 || field.decimals > field.width - 1) return false;
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::size_t i = 0;
  while (i < bytes.size() && bytes[i] == ' ') ++i;
  const bool negative = i < bytes.size() && bytes[i] == '-';
  if (negative) ++i;
  const std::size_t whole = i;
  bool nonZero = false;
  while (i < bytes.size() && isDigit(bytes[i])) nonZero |= bytes[i++] != '0';
  const std::size_t wholeDigits = i - whole;
  // One digit at least, and a leading zero only alone (as in 0.50).
  if (wholeDigits == 0 || (wholeDigits > 1 && bytes[whole] == '0')) return false;
  std::size_t digits = wholeDigits;
  if (field.decimals > 0) {
    if (i == bytes.size() || bytes[i] != '.') return false;
    const std::size_t fraction = ++i;
    while (i < bytes.size() && isDigit(bytes[i])) nonZero |= bytes[i++] != '0';
    if (i - fraction != static_cast<std::size_t>(field.decimals)) return false;
    digits += i - fraction;
  }
  // Fifteen digits are read and written exactly (see parseNumber and
  // exactDigits); a minus zero is written without its sign.
  return i == bytes.size() && digits <= 15 && (nonZero || !negative);
}

double storedNumber(double value, const FieldDef& field) {
  // The usual number is the count of units of its last decimal place that
  // exactDigits writes, which parseNumber reads back as that count over the
  // power of ten: worked out here without the digits.
  const int width = field.width;
  const int decimals = std::clamp(field.decimals, 0, std::max(0, width - 1));
  if (std::isfinite(value) && decimals < static_cast<int>(std::size(kPowersOfTen))) {
    const bool whole = decimals == 0 && std::fabs(value) < 1e15 && value == std::trunc(value);
    const double rounded = whole ? value : xbase::roundHalfAway(value, decimals);
    const double scaled = std::fabs(rounded) * kPowersOfTen[decimals];
    if (scaled < 1e15) {
      const auto units = static_cast<std::uint64_t>(std::llround(scaled));
      int digits = 1;
      for (std::uint64_t rest = units / 10; rest != 0; rest /= 10) ++digits;
      const bool negative = rounded < 0 && units != 0;
      const int length =
          std::max(digits, decimals + 1) + (decimals > 0 ? 1 : 0) + (negative ? 1 : 0);
      if (length <= width) {
        const double magnitude = static_cast<double>(units) / kPowersOfTen[decimals];
        return negative ? -magnitude : magnitude;
      }
    }
  }
  std::string bytes(static_cast<std::size_t>(std::max(width, 0)), ' ');
  encodeNumber(value, field, bytes.data());
  return parseNumber(bytes);
}

std::uint32_t memoBlockOf(std::string_view pointerBytes) {
  std::uint64_t block = 0;
  for (char c : pointerBytes) {
    if (c >= '0' && c <= '9') {
      block = block * 10 + static_cast<std::uint64_t>(c - '0');
      if (block > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    } else if (c != ' ' && c != '\0') {
      break;
    } else if (block != 0) {
      break;
    }
  }
  return static_cast<std::uint32_t>(block);
}

std::string memoPointerText(std::uint32_t block) {
  if (block == 0) return std::string(10, ' ');
  std::string digits = std::to_string(block);
  return std::string(10 - digits.size(), ' ') + digits;
}

}  // namespace tlr::dbf
