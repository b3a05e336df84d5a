// The one value type shared by tables, expressions, screens and reports.
//
// Texts are bytes in code page 437, exactly as stored in the tables. Numbers
// keep the width and decimals of the field they came from, because turning a
// number into text (keys, seeks, filters, report columns) uses them: STR() of
// an N4 field is four characters wide.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/xbase/date.h"

namespace tlr::xbase {

enum class Type : std::uint8_t { Nil, Text, Number, Date, Logical, Memo };

// A number with the width and decimals it is shown with. Width 0 means "no
// field width": STR() then uses the default width of 10 (plus decimals).
struct Number {
  double value = 0.0;
  int width = 0;
  int decimals = 0;
};

class Value {
 public:
  Value() = default;  // nil
  static Value text(std::string bytes);
  static Value memo(std::string bytes);
  static Value number(double value, int width = 0, int decimals = 0);
  static Value date(Date date);
  static Value logical(bool value);

  Type type() const { return type_; }
  bool isNil() const { return type_ == Type::Nil; }
  bool isText() const { return type_ == Type::Text || type_ == Type::Memo; }
  bool isNumber() const { return type_ == Type::Number; }
  bool isDate() const { return type_ == Type::Date; }
  bool isLogical() const { return type_ == Type::Logical; }

  // Accessors give the neutral value (empty text, 0, empty date, false) when
  // the value is of another type, so a caller never has to guard a read.
  const std::string& asText() const;
  double asNumber() const;
  const Number& asNumberWithFormat() const;
  Date asDate() const;
  bool asLogical() const;

  // EMPTY(): blank text, zero, empty date, false, nil.
  bool isEmpty() const;

  // Equality of type and content; texts compare exactly (the xBase "=="),
  // numbers by value only.
  bool operator==(const Value& other) const;

 private:
  Type type_ = Type::Nil;
  std::string text_;
  Number number_;
  Date date_;
  bool logical_ = false;
};

// STR(): a number right-aligned in `width` characters with `decimals`
// decimals, rounded half away from zero; asterisks when it does not fit.
std::string str(double value, int width, int decimals = 0);
// STR() of a value with its own format (field width, or 10 when it has none).
std::string str(const Number& number);
// STR() of a number without a field width (literals and computed values)
// is 10 characters for the whole part, plus a point and the decimals when it
// has any: STR(7) is "         7", STR(10/4) is "         2.50".
// How computed numbers carry decimals: + and - the larger of the two; * the
// sum of both (at most 15); / at least 2 (the larger of 2 and either
// operand's); % the larger; unary minus, ABS, MAX and MIN keep their
// operand's width and decimals; INT has none; ROUND(n, d) has d.

// Rounding half away from zero at `decimals` places, as every number shown
// or stored by the program is rounded.
double roundHalfAway(double value, int decimals);

// DESCEND() of a text: every byte b becomes (256 - b) mod 256, so that the
// plain byte order of results is the reverse of the originals' order (among
// texts of equal length, as index keys are). Byte 0, which no text holds,
// stays 0. Applied twice it gives the text back.
std::string descendText(std::string_view bytes);

// A value as the bytes of an index key: a text as it is, a number as STR()
// with its own width and decimals, a date as DTOS(), a logical as "T" or "F",
// nil as an empty text. (How an index file orders negative numbers is the
// index format's business, not this helper's.)
std::string keyText(const Value& value);

}  // namespace tlr::xbase
