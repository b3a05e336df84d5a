// Records read from raw bytes, and copying a record between tables of
// different structures.
#include <algorithm>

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

}  // namespace tlr::dbf
