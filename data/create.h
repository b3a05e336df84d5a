// Creating the permanent tables of a new data folder and their seed rows.
#pragma once

#include <functional>
#include <string_view>

namespace tlr {

// Appends the seed rows of a table to the selected (newly created) table:
// the control record (1) and the eight reserved register rows -7 to 0 (5);
// the other tables start empty. Any number outside 1..7 is a faulty call:
// "CODING ERROR!" and nothing is appended.
void prepopNewDbf(int tableNumber, std::string_view tableName);

// Fills a newly created table (by table number) from the copy of the data
// taken before an upgrade.
using UpgradeAppend = std::function<void(int tableNumber)>;

// Creates the six tables under their legacy names ("CONTROL.DBF" ...),
// replacing files of those names, and fills each: seeded for a new
// installation, or by `upgradeAppend` when one is given (the upgrade). The
// help table is delivered and never created. Closes every table at the end;
// the start-up re-index then gives the files their numbered names and builds
// the indexes.
void appBuild(const UpgradeAppend& upgradeAppend = {});

// Counts one deleting operation (a deleted register record, an edited or
// deleted match) in the control record, whose two digits hold at most 99.
void countDeletingOperation();

}  // namespace tlr
