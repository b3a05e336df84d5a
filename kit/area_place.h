// Guards that give a work area back its place when a walk over it ends,
// however the walk ends: its record (or its place after the last record),
// and with the second guard its order too; the third keeps the related
// areas still while the walk reads. Lists and checks are often built in the
// middle of a browse of the very table they walk.
#pragma once

#include <cstdint>
#include <exception>
#include <vector>

#include "kit/network.h"
#include "platform/dbf/workarea.h"

namespace tlr::kit {

// A move can write the record left (a failed write of it throws). While
// another error is already on its way out, the place is given back as far
// as it can be and that error goes on: a second one would end the program.
class RecordKept {
 public:
  explicit RecordKept(dbf::WorkArea& area)
      : area_(area),
        atEnd_(area.eof()),
        record_(area.recordNumber()),
        errorsBefore_(std::uncaught_exceptions()) {}
  ~RecordKept() noexcept(false) {
    try {
      if (atEnd_) {
        area_.goBottom();
        if (!area_.eof()) area_.skip(1);
      } else {
        area_.goTo(record_);
      }
    } catch (...) {
      if (std::uncaught_exceptions() <= errorsBefore_) throw;
    }
  }
  RecordKept(const RecordKept&) = delete;
  RecordKept& operator=(const RecordKept&) = delete;

 private:
  dbf::WorkArea& area_;
  bool atEnd_;
  std::uint32_t record_;
  int errorsBefore_;
};

class OrderAndRecordKept {
 public:
  explicit OrderAndRecordKept(dbf::WorkArea& area)
      : area_(area), order_(area.order()), record_(area) {}
  // The order comes back first (this body runs before the members go), so
  // that the record's place is taken in the order it was found in.
  ~OrderAndRecordKept() noexcept(false) {
    try {
      area_.setOrder(order_);
    } catch (...) {
      if (std::uncaught_exceptions() <= errorsBefore_) throw;
    }
  }
  OrderAndRecordKept(const OrderAndRecordKept&) = delete;
  OrderAndRecordKept& operator=(const OrderAndRecordKept&) = delete;

 private:
  dbf::WorkArea& area_;
  int order_;
  int errorsBefore_ = std::uncaught_exceptions();
  RecordKept record_;
};

// An area's relations set aside while a walk reads its rows and nothing
// else, so that the related areas do not follow every row; they come back
// as they were, to follow the area's next move (the row a guard above
// takes it back to).
class RelationsPaused {
 public:
  explicit RelationsPaused(dbf::WorkArea& area) : area_(area), relations_(area.relations()) {
    area_.clearRelations();
  }
  ~RelationsPaused() {
    for (const auto& relation : relations_)
      if (dbf::WorkArea* child = workspace().find(relation.childAlias))
        area_.setRelation(*child, relation.keyText);
  }
  RelationsPaused(const RelationsPaused&) = delete;
  RelationsPaused& operator=(const RelationsPaused&) = delete;

 private:
  dbf::WorkArea& area_;
  std::vector<dbf::WorkArea::RelationText> relations_;
};

// After a seek, a filter or a change of order: the record itself when the
// order (and filter) holds it, else the record that follows its place, or
// the last one. Stepping back and forth is what lands there.
inline void settleInOrder(dbf::WorkArea& area) {
  area.skip(-1);
  if (area.bof()) {
    area.goTop();
  } else {
    area.skip(1);
  }
  if (area.eof()) area.goBottom();
}

}  // namespace tlr::kit
