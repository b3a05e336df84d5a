/*
 * Turns values into fixed-width bytes whose plain byte order is the index order, and works out
 * such keys for a table's records from a compiled key text and condition. The IndexKey constructor
 * fixes the format by evaluating the key over a BlankRecord, then notes which field bytes are read
 * and whether the key is a lone number field. keyInto later makes a record's key straight from the
 * field's bytes where it can, and by evaluation otherwise. Both routes have to give the same bytes
 * for the same number, or its place in the order would depend on the route.
 */
#include "platform/dbf/index_key.h"

#include <cmath>

#include "platform/dbf/field_codec.h"
#include "platform/dbf/ntx.h"

namespace tlr::dbf {

using xbase::Type;
using xbase::Value;

// Rounding comes first so that the sign test sees the value the key will hold, and mirroring comes
// last, once blanks are zeros. At size 6 with 2 decimals, 12.5 gives "012.50" and -12.5 gives
// ",+*.',".
std::string numericKeyBytes(double value, int size, int decimals) {
  double rounded = xbase::roundHalfAway(value, decimals);
  bool negative = rounded < 0;
  std::string digits = xbase::str(std::fabs(rounded), size, decimals);
  if (digits.find('*') != std::string::npos) {
    // Too wide for the key: the largest magnitude that fits, sign kept.
    for (char& c : digits) c = '9';
    // Every character is a nine by now, so the point has to be put back: size 6 with 2 decimals
    // puts it at index 3, giving 999.99.
    if (decimals > 0 && size > decimals)
      digits[static_cast<std::size_t>(size - decimals - 1)] = '.';
  }
  bool allZero = true;
  for (char& c : digits) {
    if (c == ' ') c = '0';
    if (c >= '1' && c <= '9') allZero = false;
  }
  // A value left with nothing but zeros is not mirrored, so zero has one key whatever its sign.
  // 0x5C is the sum of '0' and ',', so subtracting from it reverses the order of the digits; the
  // point keeps its column and its byte.
  if (negative && !allZero) {
    for (char& c : digits)
      if (c >= '0' && c <= '9') c = static_cast<char>(0x5C - c);
  }
  return digits;
}

// A value of the wrong type skips the switch and leaves as nothing but the padding of the last
// line. A memo counts as text here.
void keyBytesInto(const Value& value, const KeyFormat& format, std::string& out) {
  const std::size_t size = static_cast<std::size_t>(format.size);
  out.clear();
  if (value.type() == format.type || (format.type == Type::Text && value.type() == Type::Memo)) {
    switch (format.type) {
      case Type::Number:
        out = numericKeyBytes(value.asNumber(), format.size, format.decimals);
        return;
      case Type::Date:
        out = value.asDate().dtos();
        break;
      case Type::Logical:
        out = value.asLogical() ? "T" : "F";
        break;
      default:
        out.append(value.asText(), 0, size);
        break;
    }
  }
  out.resize(size, ' ');
}

std::string keyBytes(const Value& value, const KeyFormat& format) {
  std::string out;
  keyBytesInto(value, format, out);
  return out;
}

// The value's type decides first, not the key's. A number sought in a key of another type is
// compared as its text in its own width and decimals, cut but not padded.
std::string seekBytes(const Value& value, const KeyFormat& format) {
  const std::size_t size = static_cast<std::size_t>(format.size);
  switch (value.type()) {
    case Type::Text:
    case Type::Memo:
      return value.asText().substr(0, size);
    case Type::Number:
      if (format.type == Type::Number) return keyBytes(value, format);
      return xbase::str(value.asNumberWithFormat()).substr(0, size);
    case Type::Date:
      if (format.type == Type::Date) return keyBytes(value, format);
      return value.asDate().dtos().substr(0, size);
    case Type::Logical:
      return std::string(value.asLogical() ? "T" : "F").substr(0, size);
    case Type::Nil:
      return {};
  }
  return {};
}

// Texts come back at full field width because the sample key's length becomes the key size: a
// 10-wide text joined to a 5-wide one has to measure 15.
Value BlankRecord::fieldValue(int index) const {
  if (index < 0 || index >= static_cast<int>(table_.fields().size())) return Value();
  const FieldDef& f = table_.fields()[static_cast<std::size_t>(index)];
  switch (f.type) {
    case 'N':
    case 'F':
      return Value::number(0.0, f.width, f.decimals);
    case 'D':
      return Value::date(xbase::Date());
    case 'L':
      return Value::logical(false);
    case 'M':
      return Value::memo("");
    default:
      return Value::text(std::string(static_cast<std::size_t>(f.width), ' '));
  }
}

IndexKey::IndexKey(std::string_view keyText, std::string_view conditionText, const Table& table,
                   const std::filesystem::path& file) {
  key_ = xbase::compile(keyText);
  bool hasCondition = conditionText.find_first_not_of(' ') != std::string_view::npos;
  if (hasCondition) condition_ = xbase::compile(conditionText);

  BlankRecord blank(table);
  RecordContext context(blank, nullptr);
  Value sample;
  try {
    // Only the key is tried on the blank record; the condition is just compiled. There is no outer
    // context, so an aliased field finds no area here.
    sample = key_->evaluate(context);
  } catch (const xbase::EvaluationError& e) {
    throw DbfError(file, std::string("the index key cannot be evaluated: ") + e.what());
  }
  switch (sample.type()) {
    case Type::Number: {
      const xbase::Number& n = sample.asNumberWithFormat();
      format_.type = Type::Number;
      format_.decimals = n.decimals;
      // The size is the printed length of the sample: a field of width 8 with 2 decimals gives 8.
      format_.size = static_cast<int>(xbase::str(n).size());
      break;
    }
    case Type::Date:
      format_.type = Type::Date;
      format_.size = 8;
      break;
    case Type::Logical:
      format_.type = Type::Logical;
      format_.size = 1;
      break;
    default:
      format_.type = Type::Text;
      format_.size = static_cast<int>(sample.asText().size());
      break;
  }
  findReads(table);
  // Needs format_ as set by the switch above, so it cannot move before it.
  findPlainNumber(keyText, table);
  if (format_.size < 1 || format_.size > NtxFile::kMaxKeySize)
    throw DbfError(file, "the index key \"" + std::string(keyText) + "\" gives " +
                             std::to_string(format_.size) +
                             " characters; an index key takes 1 to " +
                             std::to_string(NtxFile::kMaxKeySize));
}

// Collects the byte ranges that sameFor compares. A name this table lacks sets readsMore_, after
// which sameFor answers false and the key has to be worked out.
void IndexKey::findReads(const Table& table) {
  for (const xbase::CompiledExpression& expression : {key_, condition_}) {
    if (!expression) continue;
    const xbase::ExpressionReads& reads = expression->reads();
    readsMore_ = readsMore_ || reads.more;
    for (const std::string& name : reads.fields) {
      const int index = table.fieldIndex(name);
      // A memo's text can change behind the same block number.
      if (index < 0 || table.fields()[static_cast<std::size_t>(index)].type == 'M') {
        readsMore_ = true;
        continue;
      }
      const auto at = static_cast<std::size_t>(index);
      reads_.push_back(
          {table.fieldOffset(index), static_cast<std::size_t>(table.fields()[at].width)});
    }
  }
}

// The whole text, less outer blanks, must be a field name: " QTY " can qualify, "QTY + 1" cannot.
// Width and decimals must equal the key's because plainNumberKey copies the bytes without
// reformatting them.
void IndexKey::findPlainNumber(std::string_view keyText, const Table& table) {
  const std::size_t first = keyText.find_first_not_of(' ');
  if (first == std::string_view::npos) return;
  const std::string_view name = keyText.substr(first, keyText.find_last_not_of(' ') + 1 - first);
  const int index = table.fieldIndex(name);
  if (index < 0) return;
  const FieldDef& field = table.fields()[static_cast<std::size_t>(index)];
  if ((field.type != 'N' && field.type != 'F') || format_.type != Type::Number ||
      format_.size != field.width || format_.decimals != field.decimals)
    return;
  plainTable_ = &table;
  plainLayout_ = table.layoutId();
  plainField_ = field;
  plainOffset_ = table.fieldOffset(index);
}

namespace {

// The key of a number as it stands in a field of the key's width and
// decimals, written the usual way (isEncodedNumber): the digits of its
// magnitude with zeros for the blanks, mirrored when it is below zero, as
// numericKeyBytes gives them. False for any other bytes.
bool plainNumberKey(std::string_view bytes, const FieldDef& field, std::string& out) {
  if (!isEncodedNumber(bytes, field)) return false;
  out.assign(bytes);
  bool negative = false;
  bool nonZero = false;
  // The minus sign turns into a zero like the blanks: "  -2.50" becomes "0002.50", then ",,,*.',".
  for (char& c : out) {
    if (c == '-') negative = true;
    if (c == ' ' || c == '-') c = '0';
    if (c >= '1' && c <= '9') nonZero = true;
  }
  if (negative && nonZero) {
    for (char& c : out)
      if (c >= '0' && c <= '9') c = static_cast<char>(0x5C - c);
  }
  return true;
}

}  // namespace

bool IndexKey::sameFor(std::string_view before, std::string_view after) const {
  if (readsMore_ || before.size() != after.size()) return false;
  for (const FieldBytes& field : reads_) {
    // Both versions have the same size, so this one test keeps both comparisons inside the record.
    if (field.offset + field.length > before.size()) return false;
    if (before.compare(field.offset, field.length, after, field.offset, field.length) != 0)
      return false;
  }
  return true;
}

bool IndexKey::keyInto(xbase::FieldSource& record, xbase::EvalContext* outer, std::string& out,
                       bool applyCondition) const {
  RecordContext context(record, outer);
  // Tested before either route writes to the buffer, which is what leaves it unchanged for a
  // record left out.
  if (applyCondition && condition_ && !condition_->evaluate(context).asLogical()) return false;
  // The address match is what allows the cast to Table below. A record too short for the field, or
  // bytes not written the usual way, falls through to evaluation.
  if (&record == plainTable_ && record.layoutId() == plainLayout_) {
    const std::string_view raw = static_cast<const Table&>(record).rawRecord();
    const auto width = static_cast<std::size_t>(plainField_.width);
    if (raw.size() >= plainOffset_ + width &&
        plainNumberKey(raw.substr(plainOffset_, width), plainField_, out))
      return true;
  }
  if (format_.type != Type::Text) {
    keyBytesInto(key_->evaluate(context), format_, out);
    return true;
  }
  // A text key is made in the buffer itself, cut or padded to its size as
  // keyBytesInto does; a record whose key is no text gets what
  // keyBytesInto gives its value (blanks).
  out.clear();
  Value other;
  if (key_->appendText(context, out, other)) {
    out.resize(static_cast<std::size_t>(format_.size), ' ');
  } else {
    keyBytesInto(other, format_, out);
  }
  return true;
}

// An empty result means the condition left the record out; a blank key is still a key.
std::optional<std::string> IndexKey::keyFor(xbase::FieldSource& record, xbase::EvalContext* outer,
                                            bool applyCondition) const {
  std::string key;
  if (!keyInto(record, outer, key, applyCondition)) return std::nullopt;
  return key;
}

}  // namespace tlr::dbf
