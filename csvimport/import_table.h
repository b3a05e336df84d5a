// The import work table IMPORT ("import.dbf"): one record per delivery of
// the ball-by-ball export read from "import.csv" in the Downloads folder,
// with the 156 columns of the export as its fields in file order. It lives
// from `createImportDbf` until the driver erases the work files with the
// mode "IMPORT", which closes it and erases its three files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "csvimport/reader/import_columns.h"
#include "platform/dbf/table.h"

namespace tlr::csvimport {

inline constexpr std::string_view kImportAlias = "IMPORT";
inline constexpr std::string_view kImportTableFile = "import.dbf";
inline constexpr std::string_view kImportFileName = "import.csv";

// Both orders have the key "STR( innings ) + STR( battingpos )": order 1
// ("import1") every delivery, order 2 ("import2", unique) the first delivery
// of each innings and batting position.
inline constexpr std::string_view kImportKey = "STR( innings ) + STR( battingpos )";
enum ImportOrder : int { kOrderEveryDelivery = 1, kOrderBatters = 2 };

// The 156 fields: each column's name in capitals, its type and width.
std::vector<dbf::FieldDef> importTableStructure();

// Reads "import.csv" from the Downloads folder into IMPORT (open
// exclusively, in natural order, on the last delivery, with both orders
// attached), then creates the scorecard work tables of a new match with one
// innings pair, or two when the file reaches innings 3, and sets MATCH's
// FOLLOWON and SUPEROVER from the first and last delivery. Returns the work
// aliases `createEntryFiles` opened; empty when the import cannot go on (the
// user has been told, and no "import.dbf" is left behind).
std::vector<std::string> createImportDbf();

// The line of "import.csv" that record `record` of IMPORT was read from
// (the header is line 1; blank lines count), for messages that point the
// user into the file.
std::size_t importFileLine(std::uint32_t record);

}  // namespace tlr::csvimport
