// Every index of the permanent tables: its file, key and condition, in the
// order the tables open them, so that a table's n-th definition is its order
// number n. These texts are the only ones ever compiled for these files; what
// an existing index file's header says is not trusted.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/workarea.h"

namespace tlr {

struct PermanentIndex {
  std::string_view alias;  // the table's alias
  int fileNumber;          // position of the .NTX in the 32-name list (1-based)
  std::string_view key;
  std::string_view condition;  // empty: every record
};

// All 23 indexes: the register's 14, then team types, opponents, matches,
// innings rows and the help table, each table's in order-number order.
std::span<const PermanentIndex> permanentIndexes();

// The definitions of one table's indexes in order-number order, with the
// file names taken from `fileNames` (the 32-name list in use).
std::vector<dbf::IndexDef> indexDefsFor(std::string_view alias,
                                        const std::vector<std::string>& fileNames);

}  // namespace tlr
