// The context a condition or filter text is evaluated in on one table's
// current row: its fields by name, and the other open tables' fields
// through their aliases (fixtures->hora).
#pragma once

#include <string_view>

#include "kit/network.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/expr.h"

namespace tlr::kit {

class RowContext : public xbase::EvalContext {
 public:
  explicit RowContext(dbf::WorkArea& area) : area_(area) {}
  xbase::FieldSource* currentArea() override { return &area_; }
  xbase::FieldSource* areaByAlias(std::string_view alias) override {
    return workspace().areaByAlias(alias);
  }

 private:
  dbf::WorkArea& area_;
};

}  // namespace tlr::kit
