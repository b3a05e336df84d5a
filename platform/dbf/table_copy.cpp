// Records read from raw bytes, and copying a record between tables of
// different structures.
#include <algorithm>
#include <cstring>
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

namespace {

// What copying one field stores, field by field through values: a number
// into a number field as the number, anything else as its value.
void copyFieldByValue(const Table& from, Table& to, int field) {
  const char fromType = from.fields()[static_cast<std::size_t>(field)].type;
  const char toType = to.fields()[static_cast<std::size_t>(field)].type;
  if ((fromType == 'N' || fromType == 'F') && (toType == 'N' || toType == 'F')) {
    to.setNumber(field, from.number(field));
  } else {
    to.set(field, from.fieldValue(field));
  }
}

// A blank number field reads as zero, which encodeNumber writes as its
// digits on the right of the field ("  0", " 0.00"): false, nothing
// written, for anything else or a field too narrow for them.
bool writeBlankAsZero(std::string_view bytes, const FieldDef& field, char* out) {
  if (bytes.find_first_not_of(' ') != std::string_view::npos) return false;
  const int decimals = std::clamp(field.decimals, 0, std::max(0, field.width - 1));
  const int length = decimals > 0 ? decimals + 2 : 1;
  if (length > field.width) return false;
  const auto blanks = static_cast<std::size_t>(field.width - length);
  std::memset(out, ' ', blanks);
  std::memset(out + blanks, '0', static_cast<std::size_t>(length));
  if (decimals > 0) out[blanks + 1] = '.';
  return true;
}

// How one field, or a run of text fields side by side in both records, is
// copied: worked out once for a pair of tables.
struct CopyStep {
  enum class Kind { Bytes, Number, Logical, Other, Memo };
  Kind kind;
  int field;  // the first field of the step
  std::size_t from;
  std::size_t to;
  std::size_t width;  // of the run, for Bytes
};

std::vector<CopyStep> copySteps(const TableLayout& source, const TableLayout& target) {
  const std::size_t shared = std::min(source.fields.size(), target.fields.size());
  std::vector<CopyStep> steps;
  for (std::size_t i = 0; i < shared; ++i) {
    const FieldDef& fromField = source.fields[i];
    const FieldDef& toField = target.fields[i];
    const auto from = static_cast<std::size_t>(source.offsets[i]);
    const auto to = static_cast<std::size_t>(target.offsets[i]);
    const auto width = static_cast<std::size_t>(toField.width);
    const bool fromNumber = fromField.type == 'N' || fromField.type == 'F';
    const bool toNumber = toField.type == 'N' || toField.type == 'F';
    CopyStep::Kind kind = CopyStep::Kind::Other;
    if (fromField.type == 'M' || toField.type == 'M') {
      kind = CopyStep::Kind::Memo;
    } else if (fromNumber && toNumber) {
      kind = CopyStep::Kind::Number;
    } else if (fromField.type == 'C' && toField.type == 'C' && fromField.width == toField.width) {
      kind = CopyStep::Kind::Bytes;
      if (!steps.empty() && steps.back().kind == kind &&
          steps.back().from + steps.back().width == from &&
          steps.back().to + steps.back().width == to) {
        steps.back().width += width;
        continue;
      }
    } else if (fromField.type == 'L' && toField.type == 'L') {
      kind = CopyStep::Kind::Logical;
    }
    steps.push_back({kind, static_cast<int>(i), from, to, width});
  }
  return steps;
}

}  // namespace

void copyRecordByPosition(const Table& from, Table& to) {
  const Table::Impl& source = *from.impl_;
  Table::Impl& target = *to.impl_;
  const std::size_t shared = std::min(source.layout.fields.size(), target.layout.fields.size());
  if (shared == 0) return;
  if (source.phantom || target.phantom) {
    for (std::size_t i = 0; i < shared; ++i) copyFieldByValue(from, to, static_cast<int>(i));
    return;
  }
  target.requireWritable();
  target.beginChange();
  // Each field stores what copyFieldByValue would, worked out from its
  // bytes without the values in between: the copy of a match row into a
  // work table runs for every match of an extraction. A text into a text
  // field of its width, and a number as encodeNumber writes it into a
  // number field of its width and decimals, are stored as they stand. A
  // memo on either side goes through the memo file. The steps are worked
  // out once for the last pair of tables (a table's layout id is its own
  // and changes with its fields).
  thread_local std::uint64_t stepsFrom = 0, stepsTo = 0;
  thread_local std::vector<CopyStep> steps;
  if (stepsFrom != from.layoutId() || stepsTo != to.layoutId()) {
    steps = copySteps(source.layout, target.layout);
    stepsFrom = from.layoutId();
    stepsTo = to.layoutId();
  }
  const std::string_view record = source.buffer;
  char* const out = target.buffer.data();
  for (const CopyStep& step : steps) {
    if (step.kind == CopyStep::Kind::Memo) {
      copyFieldByValue(from, to, step.field);
      continue;
    }
    char* const into = out + step.to;
    if (step.kind == CopyStep::Kind::Bytes) {
      std::memcpy(into, record.data() + step.from, step.width);
      continue;
    }
    const FieldDef& fromField = source.layout.fields[static_cast<std::size_t>(step.field)];
    const FieldDef& toField = target.layout.fields[static_cast<std::size_t>(step.field)];
    const std::string_view bytes =
        record.substr(step.from, static_cast<std::size_t>(fromField.width));
    if (step.kind == CopyStep::Kind::Number) {
      if (fromField.width == toField.width && fromField.decimals == toField.decimals &&
          isEncodedNumber(bytes, toField)) {
        std::memcpy(into, bytes.data(), bytes.size());
      } else if (!writeBlankAsZero(bytes, toField, into)) {
        encodeNumber(parseNumber(bytes), toField, into);
      }
    } else if (step.kind == CopyStep::Kind::Logical) {
      // A logical reads true from T, t, Y or y, false from anything else
      // (a blank too), and is written T or F.
      const char c = bytes.empty() ? ' ' : bytes[0];
      std::memset(into, ' ', step.width);
      if (step.width > 0) into[0] = c == 'T' || c == 't' || c == 'Y' || c == 'y' ? 'T' : 'F';
    } else if (fromField.type == 'D' && toField.type == 'D' && toField.width == 8 &&
               bytes.find_first_not_of(' ') == std::string_view::npos) {
      std::memset(into, ' ', 8);  // the empty date
    } else {
      encodeField(decodeField(bytes, fromField), toField, into);
    }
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
