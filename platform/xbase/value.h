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
// Rounding half away from zero at `decimals` places, as every number shown
// or stored by the program is rounded.
double roundHalfAway(double value, int decimals);

}  // namespace tlr::xbase
