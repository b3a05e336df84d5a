// Small helpers the extraction's files share: reading and adding to fields
// of the open work areas, and lifting a work area's relations while a walk
// moves it on its own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/network.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"

namespace tlr::stats {

// A field the code names, its number found once for each table it is
// asked of: the walks' steps read the same fields row after row. A field
// the table lacks is reported as reading it by name reports it.
class FieldOf {
 public:
  explicit FieldOf(const char* name) : name_(name) {}
  int operator()(const dbf::WorkArea& area) const {
    if (!found_ || layout_ != area.layoutId()) {
      number_ = area.fieldIndex(name_);
      if (number_ < 0) area.get(name_);  // throws, naming the field
      layout_ = area.layoutId();
      found_ = true;
    }
    return number_;
  }

 private:
  const char* name_;
  mutable bool found_ = false;
  mutable std::uint64_t layout_ = 0;
  mutable int number_ = -1;
};

inline double num(const dbf::WorkArea& area, const FieldOf& field) {
  return area.number(field(area));
}
inline bool logical(const dbf::WorkArea& area, const FieldOf& field) {
  return area.fieldValue(field(area)).asLogical();
}

inline double num(const dbf::WorkArea& area, std::string_view field) {
  return area.get(field).asNumber();
}
inline void put(dbf::WorkArea& area, std::string_view field, double value) {
  area.set(field, xbase::Value::number(value));
}
inline void add(dbf::WorkArea& area, std::string_view field, double delta) {
  if (delta != 0) put(area, field, num(area, field) + delta);
}
inline void putText(dbf::WorkArea& area, std::string_view field, std::string_view text) {
  area.set(field, xbase::Value::text(std::string(text)));
}

inline std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}
inline std::string trimmedField(const dbf::WorkArea& area, std::string_view field) {
  return trimmed(area.get(field).asText());
}

// A hold on a work table (one of dbf::Table's hold calls) while the guard
// lives. release() ends it where a failure must be heard; the guard's end
// ends it otherwise (an error is already on its way, or the table is
// written again later), and cannot report.
template <void (dbf::Table::*Hold)(bool)>
class TableHold {
 public:
  explicit TableHold(dbf::WorkArea& area) : table_(&area.table()) { (table_->*Hold)(true); }
  ~TableHold() {
    try {
      release();
    } catch (...) {
    }
  }
  void release() {
    if (table_ == nullptr) return;
    dbf::Table* table = table_;
    table_ = nullptr;
    (table->*Hold)(false);
  }
  TableHold(const TableHold&) = delete;
  TableHold& operator=(const TableHold&) = delete;

 private:
  dbf::Table* table_;
};

// The memo header held back (dbf::Table::holdMemoHeader).
using MemoHeaderHold = TableHold<&dbf::Table::holdMemoHeader>;
// Every write to the table's files held back (dbf::Table::holdWrites).
using WritesHold = TableHold<&dbf::Table::holdWrites>;

}  // namespace tlr::stats
