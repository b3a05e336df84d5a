// The work tables of the player form analysis, in one place for the
// analysis that fills them and for the list, screen and report that read
// them:
// - AVE in its form layout ("ave.dbf"), one row per player with his form
//   points and his batting and bowling over the period; orders 1 code,
//   2 name, 3 batting points (most first), 4 bowling points (most first);
// - TEAMRECS in its form-rows layout ("teamrecs.dbf"), the INDIV rows of the
//   period as they are stored, in code order ("ave6.ntx"), related to
//   CUMULATE by the player code and to FIXTURES by the match key, so that
//   the register row, the match and (through FIXTURES) its team type and
//   opponent follow the current row.
//
//   if (!analysis::createFormTables()) return false;   // emptied or made
//   workspace().find("AVE")->setOrder(analysis::kFormBattingOrder);
#pragma once

#include <string_view>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/dbf/workarea.h"

namespace tlr::analysis {

inline constexpr std::string_view kFormFile = "ave.dbf";
inline constexpr std::string_view kFormRowsFile = "teamrecs.dbf";
inline constexpr std::string_view kFormRowsIndexFile = "ave6.ntx";

// The orders of AVE in its form layout.
inline constexpr int kFormCodeOrder = 1;
inline constexpr int kFormNameOrder = 2;
inline constexpr int kFormBattingOrder = 3;
inline constexpr int kFormBowlingOrder = 4;

// The 17 fields of AVE's form layout, in order.
std::vector<dbf::FieldDef> formStructure();
// Its four orders, in order-number order ("ave1.ntx" to "ave4.ntx").
std::vector<dbf::IndexDef> formIndexes();

// TEAMRECS's form-rows layout: the fields of INDIV, and its one order.
std::vector<dbf::FieldDef> formRowsStructure();
dbf::IndexDef formRowsIndex();

// AVE (form layout, alias AVE) and TEAMRECS (form rows, alias TEAMRECS),
// both opened exclusively: emptied when a repeated request finds them open
// in these layouts, else made afresh with their orders and TEAMRECS's
// relations. False when either could not be set up (what went wrong has
// been told).
bool createFormTables();

}  // namespace tlr::analysis
