// An in-memory record with named fields, and an evaluation context over
// several of them by alias: lets tests evaluate expression texts without a
// table on disk.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/xbase/expr.h"

namespace tlr::testing {

inline bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
    if (up(a[i]) != up(b[i])) return false;
  }
  return true;
}

class MemoryRecord : public xbase::FieldSource {
 public:
  MemoryRecord() = default;

  // Adds the field, or replaces its value when it exists.
  MemoryRecord& set(std::string name, xbase::Value value) {
    const int index = fieldIndex(name);
    if (index >= 0) {
      fields_[static_cast<std::size_t>(index)].second = std::move(value);
    } else {
      fields_.emplace_back(std::move(name), std::move(value));
    }
    return *this;
  }
  MemoryRecord& text(std::string name, std::string value) {
    return set(std::move(name), xbase::Value::text(std::move(value)));
  }
  MemoryRecord& number(std::string name, double value, int width, int decimals = 0) {
    return set(std::move(name), xbase::Value::number(value, width, decimals));
  }
  MemoryRecord& date(std::string name, xbase::Date value) {
    return set(std::move(name), xbase::Value::date(value));
  }
  MemoryRecord& logical(std::string name, bool value) {
    return set(std::move(name), xbase::Value::logical(value));
  }

  // Drops every field: the next evaluation must look the names up again.
  void clear() {
    fields_.clear();
    fieldsChanged();
  }

  int fieldIndex(std::string_view name) const override {
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (sameNameIgnoringCase(fields_[i].first, name)) return static_cast<int>(i);
    }
    return -1;
  }
  xbase::Value fieldValue(int index) const override {
    if (index < 0 || static_cast<std::size_t>(index) >= fields_.size()) return {};
    return fields_[static_cast<std::size_t>(index)].second;
  }
  std::uint32_t recordNumber() const override { return recordNumber_; }
  bool isDeleted() const override { return deleted_; }

  void setRecordNumber(std::uint32_t n) { recordNumber_ = n; }
  void setDeleted(bool deleted) { deleted_ = deleted; }

 private:
  std::vector<std::pair<std::string, xbase::Value>> fields_;
  std::uint32_t recordNumber_ = 1;
  bool deleted_ = false;
};

// The current record plus other records reachable as alias->field.
class MemoryContext : public xbase::EvalContext {
 public:
  explicit MemoryContext(xbase::FieldSource& current) : current_(&current) {}
  MemoryContext& alias(std::string name, xbase::FieldSource& area) {
    aliases_.emplace_back(std::move(name), &area);
    return *this;
  }
  xbase::FieldSource* currentArea() override { return current_; }
  xbase::FieldSource* areaByAlias(std::string_view name) override {
    for (auto& [alias, area] : aliases_) {
      if (sameNameIgnoringCase(alias, name)) return area;
    }
    return nullptr;
  }

 private:
  xbase::FieldSource* current_;
  std::vector<std::pair<std::string, xbase::FieldSource*>> aliases_;
};

}  // namespace tlr::testing
