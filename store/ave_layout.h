// The averages layout of the analysis work table AVE: every field of the
// player register in its order, then the analysis-only fields (keeping
// figures, wickets by the victim's batting position, score bands, ranking
// position, MVP points, batting and bowling indices and the all-rounder
// indices). The accumulation routine writes into it as into the register.
#pragma once

#include <string_view>
#include <vector>

#include "platform/dbf/table.h"
#include "platform/dbf/workarea.h"

namespace tlr::store {

// The 125 fields of the averages layout, in order.
std::vector<dbf::FieldDef> averagesStructure();

// The table's file and the first of its 32 index files ("ave1.ntx" to
// "ave32.ntx"), in the working folder.
inline constexpr std::string_view kAveFile = "ave.dbf";
inline constexpr int kAveIndexCount = 32;

// The 32 orders of the averages layout, in order-number order. Order 1 is
// the player code, or code and season label ("STR( code ) + postcode") in
// the seasonal jobs "SI", "ST" and "E"; orders 2 to 32 rank the players
// (conditions keep the reserved rows, codes below 0, out of all but the
// fielding order 6). Order 8, the name order, is unique per player, not
// per name: a player shows once however many seasons he has, and two
// players of the same name both show.
std::vector<dbf::IndexDef> averagesIndexes(std::string_view job);

// Whether a job keeps one averages row per player and season.
bool isSeasonalJob(std::string_view job);

}  // namespace tlr::store
