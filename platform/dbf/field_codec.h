// Field bytes <-> values: how each field type is stored inside a record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dbf/table.h"

namespace tlr::dbf {

// The value of a C, N, F, D or L field from its stored bytes (a memo field's
// bytes are its block pointer; see memoBlockOf). Blank numbers read 0, blank
// or unreadable dates the empty date, logicals true for T, t, Y, y.
Value decodeField(std::string_view bytes, const FieldDef& field);

// Writes `value` into the field's `field.width` bytes at `out`, converting it
// to the field's type first (see convertForField). Not for memo fields.
void encodeField(const Value& value, const FieldDef& field, char* out);

// Writes a number into a numeric (N or F) field's `field.width` bytes at
// `out`, as encodeField does.
void encodeNumber(double value, const FieldDef& field, char* out);

// The value as the field's type holds it: a number given to a text field is
// written as its digits, a text given to a number field is read as VAL()
// reads it, a text given to a date field as "YYYYMMDD", and so on. This is
// what copying by position between tables of other structures does.
Value convertForField(const Value& value, const FieldDef& field);

// What a numeric field reads back once `value` is written into it (as
// parseNumber reads what encodeNumber writes), without writing it.
double storedNumber(double value, const FieldDef& field);

// Whether a numeric field's bytes are exactly what encodeNumber writes for
// the number parseNumber reads from them: right-aligned digits without
// leading zeros, the field's decimals, a minus only before a number other
// than zero, at most fifteen digits. Such bytes may be copied into a field
// of the same width and decimals as they stand.
bool isEncodedNumber(std::string_view bytes, const FieldDef& field);

// A number right-aligned in `width` with `decimals` decimals, rounded half
// away from zero. A number too wide for the field is stored as the largest
// that fits, sign kept, never as asterisks.
std::string formatNumber(double value, int width, int decimals);

// The number at the start of a text (blanks, sign, digits, point, digits);
// 0 when there is none, as VAL() reads it.
double parseNumber(std::string_view text);

// A memo field's block number; 0 for none (blanks or zero).
std::uint32_t memoBlockOf(std::string_view pointerBytes);
// Ten characters: the block number right-aligned, or blanks for none.
std::string memoPointerText(std::uint32_t block);

}  // namespace tlr::dbf
