// Records read from raw bytes, and copying a record between tables of
// different structures.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/dbf/field_codec.h"
#include "platform/dbf/header.h"
#include "platform/dbf/table.h"
#include "platform/dbf/table_impl.h"

namespace tlr::dbf {

int RecordView::fieldIndex(std::string_view name) const {
  return table_.fieldIndex(name);
}

Value RecordView::fieldValue(int index) const {
  return table_.fieldValueIn(bytes_, index);
}

bool RecordView::isDeleted() const {
  return !bytes_.empty() && bytes_[0] == kDeletedFlag;
}

void copyRecordByPosition(const Table& from, Table& to) {
  const std::size_t shared = std::min(from.fields().size(), to.fields().size());
  const Table::Impl& source = *from.impl_;
  Table::Impl& target = *to.impl_;
  for (std::size_t i = 0; i < shared; ++i) {
    const int field = static_cast<int>(i);
    const FieldDef& fromField = from.fields()[i];
    const FieldDef& toField = to.fields()[i];
    const bool fromNumber = fromField.type == 'N' || fromField.type == 'F';
    const bool toNumber = toField.type == 'N' || toField.type == 'F';
    // A text into a text field of its width, a logical T or F, and a number
    // as encodeNumber writes it into a number field of its width and
    // decimals, are stored as they stand: what reading and writing them
    // would store.
    const std::string_view bytes = source.fieldBytes(source.buffer, field);
    const bool sameNumber = fromNumber && toNumber && fromField.width == toField.width &&
                            fromField.decimals == toField.decimals && !target.phantom &&
                            !source.phantom && isEncodedNumber(bytes, toField);
    // Any other number into a number field goes as the number, without a
    // value.
    if (fromNumber && toNumber && !sameNumber) {
      to.setNumber(field, from.number(field));
      continue;
    }
    const bool sameText =
        fromField.type == 'C' && toField.type == 'C' && fromField.width == toField.width;
    const bool plainLogical = fromField.type == 'L' && toField.type == 'L' && toField.width == 1 &&
                              bytes.size() == 1 && (bytes[0] == 'T' || bytes[0] == 'F');
    if ((sameText || plainLogical || sameNumber) && !target.phantom && !source.phantom) {
      target.requireWritable();
      target.beginChange();
      std::copy(bytes.begin(), bytes.end(),
                target.buffer.begin() + static_cast<std::ptrdiff_t>(
                                            target.layout.offsets[static_cast<std::size_t>(i)]));
      continue;
    }
    to.set(field, from.fieldValue(field));
  }
}

std::uint32_t appendByFieldName(Table& from, Table& to) {
  // The pairs of field numbers are worked out once: a table of many rows
  // must not look every name up again on every row.
  std::vector<std::pair<int, int>> pairs;
  for (std::size_t i = 0; i < from.fields().size(); ++i) {
    const int target = to.fieldIndex(from.fields()[i].name);
    if (target >= 0) pairs.emplace_back(static_cast<int>(i), target);
  }
  std::uint32_t appended = 0;
  const std::uint32_t count = from.recordCount();
  for (std::uint32_t record = 1; record <= count; ++record) {
    from.goTo(record);
    if (from.isDeleted()) continue;
    to.appendBlank();
    for (const auto& [source, target] : pairs) to.set(target, from.fieldValue(source));
    ++appended;
  }
  to.flushRecord();
  return appended;
}

}  // namespace tlr::dbf
