// The averages layout of the analysis work table AVE: every field of the
// player register in its order, then the analysis-only fields (keeping
// figures, wickets by the victim's batting position, score bands, ranking
// position, MVP points, batting and bowling indices and the all-rounder
// indices). The accumulation routine writes into it as into the register.
#pragma once

#include <vector>

#include "platform/dbf/table.h"

namespace tlr::store {

// The 125 fields of the averages layout, in order.
std::vector<dbf::FieldDef> averagesStructure();

}  // namespace tlr::store
