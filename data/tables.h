// The permanent tables: their numbers, aliases and field layouts.
//
// Existing data folders must stay readable and work tables copy these
// layouts field by field by position, so every name, type, width, decimals
// and the order of the fields are fixed.
#pragma once

#include <string_view>
#include <vector>

#include "platform/dbf/table.h"

namespace tlr {

// Table numbers as every list of the program counts them.
enum TableNumber : int {
  kControlTable = 1,
  kIndivTable = 2,
  kHelpTable = 3,
  kTeamTypeTable = 4,
  kCumulateTable = 5,
  kOpponentTable = 6,
  kFixturesTable = 7,
};

// The alias (also the legacy table name) of a table number; empty outside 1..7.
std::string_view tableAlias(int tableNumber);

// The structure of a table as (name, type, width, decimals) in field order.
// The help table is delivered, never created: number 3 yields an empty list.
// Any other number is a faulty call: "Coding Error!!" and an empty list.
std::vector<dbf::FieldDef> createStructure(int tableNumber);

// The help table is delivered with the program and only read: of its fields
// the program uses the topic key (indexed on "topic") and the memo text. Its
// other fields and the topic's width are whatever the delivered file has.
inline constexpr std::string_view kHelpTopicField = "TOPIC";
inline constexpr std::string_view kHelpDetailsField = "DETAILS";

// The data version these structures belong to.
inline constexpr std::string_view kDataVersion = "4.30";

// A players table with fewer fields than this holds data of an older version.
inline constexpr int kLeastCurrentPlayerFields = 78;

}  // namespace tlr
