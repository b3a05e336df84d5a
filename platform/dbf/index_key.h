// Turning values into index key bytes, and a compiled index definition that
// gives each record's key.
//
// Key bytes compare as plain unsigned bytes. Texts are padded or cut to the
// key size. Dates are DTOS ("YYYYMMDD", blanks when empty). Logicals are "T"
// or "F". Numbers are written at the key's width and decimals with leading
// zeros; a negative number has its digits mirrored ('0'..'9' become ','..'#',
// below every digit) and no sign, so that negatives come first and the
// larger magnitude first among them. Readers of the file format decode them
// the same way.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/xbase/expr.h"
#include "platform/xbase/value.h"

namespace tlr::dbf {

struct KeyFormat {
  xbase::Type type = xbase::Type::Text;  // Text, Number, Date or Logical
  int size = 1;
  int decimals = 0;
};

// A number as numeric key bytes of `size` bytes with `decimals` decimals.
// Numbers too large for the width become the largest (or most negative) key.
std::string numericKeyBytes(double value, int size, int decimals);

// A value as full key bytes in a given format. A value of another type than
// the key's gives a blank key (it can only come from a key text that changes
// type from record to record).
std::string keyBytes(const xbase::Value& value, const KeyFormat& format);
// The same into `out`, reusing its storage (an index build's loop).
void keyBytesInto(const xbase::Value& value, const KeyFormat& format, std::string& out);

// The bytes a seek compares with: a text as given (cut to the key size;
// a shorter text matches every key it begins), anything else as full key
// bytes.
std::string seekBytes(const xbase::Value& value, const KeyFormat& format);

// Where a key or condition finds its fields: unaliased names in one record,
// `alias->field` through the surrounding context (the workspace), if any.
class RecordContext : public xbase::EvalContext {
 public:
  RecordContext(xbase::FieldSource& record, xbase::EvalContext* outer)
      : record_(record), outer_(outer) {}
  xbase::FieldSource* currentArea() override { return &record_; }
  xbase::FieldSource* areaByAlias(std::string_view alias) override {
    return outer_ ? outer_->areaByAlias(alias) : nullptr;
  }

 private:
  xbase::FieldSource& record_;
  xbase::EvalContext* outer_;
};

// The fields of a table's empty record: blank texts, zeros at the field's
// width and decimals, the empty date, false. A key evaluated here gives the
// key's type and width.
class BlankRecord : public xbase::FieldSource {
 public:
  explicit BlankRecord(const Table& table) : table_(table) {}
  int fieldIndex(std::string_view name) const override { return table_.fieldIndex(name); }
  xbase::Value fieldValue(int index) const override;

 private:
  const Table& table_;
};

// A compiled index definition: the key and condition texts of the program's
// own definition (never a file's header), with the key's format taken from
// the key's value over the empty record.
class IndexKey {
 public:
  // Throws xbase::ExpressionError for a text that does not compile and
  // DbfError (naming `file`) for a key whose size cannot be indexed.
  IndexKey(std::string_view keyText, std::string_view conditionText, const Table& table,
           const std::filesystem::path& file);

  const KeyFormat& format() const { return format_; }
  // The record's key bytes, or nullopt when the record does not meet the
  // condition (it is then not in the index). Without `applyCondition` every
  // record has a key: the place a record left out would take in the order.
  std::optional<std::string> keyFor(xbase::FieldSource& record, xbase::EvalContext* outer,
                                    bool applyCondition = true) const;
  // The same into `out` (false, `out` unchanged, for a record left out),
  // for loops over many records that reuse one key buffer.
  bool keyInto(xbase::FieldSource& record, xbase::EvalContext* outer, std::string& out,
               bool applyCondition = true) const;
  // True when two versions of a record (raw bytes, deleted flag first) agree
  // in every field the key and the condition read, and these read nothing
  // else: the record's key, and whether it is in the index, are the same
  // for both. Rewriting a record then leaves an index alone without working
  // out its key twice.
  bool sameFor(std::string_view before, std::string_view after) const;

 private:
  struct FieldBytes {
    std::size_t offset;
    std::size_t length;
  };

  void findReads(const Table& table);
  void findPlainNumber(std::string_view keyText, const Table& table);

  xbase::CompiledExpression key_;
  xbase::CompiledExpression condition_;  // null for none
  KeyFormat format_;
  std::vector<FieldBytes> reads_;  // the bytes of the fields read
  bool readsMore_ = false;         // memo texts, other areas, the record number
  // A key that is one number field of the table it was made for: its key
  // is worked out from the field's bytes in that table's current record.
  // The table is known by its address and its layout id together (its
  // records' views share the id, a later table at the address has another).
  const xbase::FieldSource* plainTable_ = nullptr;  // null for no such key
  std::uint64_t plainLayout_ = 0;
  FieldDef plainField_;
  std::size_t plainOffset_ = 0;
};

}  // namespace tlr::dbf
