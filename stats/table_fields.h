// Small helpers the extraction's files share: reading and adding to fields
// of the open work areas, and lifting a work area's relations while a walk
// moves it on its own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/network.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"

namespace tlr::stats {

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

// Lifts an area's relations for the life of the guard and sets them back
// as they were, in their order (setting them moves nothing).
class RelationPause {
 public:
  explicit RelationPause(dbf::WorkArea& area) : area_(area), saved_(area.relations()) {
    area_.clearRelations();
  }
  ~RelationPause() {
    area_.clearRelations();
    for (const auto& relation : saved_) {
      if (dbf::WorkArea* child = workspace().find(relation.childAlias)) {
        area_.setRelation(*child, relation.keyText);
      }
    }
  }
  RelationPause(const RelationPause&) = delete;
  RelationPause& operator=(const RelationPause&) = delete;

 private:
  dbf::WorkArea& area_;
  std::vector<dbf::WorkArea::RelationText> saved_;
};

}  // namespace tlr::stats
