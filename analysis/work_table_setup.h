// How the player analyses (form, selection, retention) get their work
// tables: a table already open under its alias in the wanted layout is
// emptied and kept with its orders and relations, as a repeated request
// wants it; anything else (a table of another layout, or none) is made
// afresh and opened exclusively with its indexes.
#pragma once

#include <string_view>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/dbf/workarea.h"

namespace tlr::analysis {

struct WorkTableLayout {
  std::string_view alias;
  std::string_view file;
  std::vector<dbf::FieldDef> fields;
  std::vector<dbf::IndexDef> indexes;  // order 1 first; may be empty
};

enum class WorkTableSetUp {
  Failed,   // what went wrong has been told
  Emptied,  // it was open in this layout: its relations stand
  Created,  // made afresh and open in order 1: the caller sets its relations
};

WorkTableSetUp setUpWorkTable(const WorkTableLayout& layout);

// A new row's figures start at 0 rather than blank, so that other tools
// read numbers in them too.
void zeroNumericFields(dbf::WorkArea& area);

}  // namespace tlr::analysis
