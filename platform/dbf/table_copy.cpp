// Records read from raw bytes, and copying a record between tables of
// different structures.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/dbf/header.h"
#include "platform/dbf/table.h"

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
  for (std::size_t i = 0; i < shared; ++i)
    to.set(static_cast<int>(i), from.fieldValue(static_cast<int>(i)));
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
