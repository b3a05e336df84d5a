// CREATEFILES: loads one stored match into the scorecard work tables, to be
// viewed, edited or deleted. For an edit or a deletion it also keeps
// backup copies of the stored club and opposition sheets, which the save
// takes out of the totals before it stores the new version.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tlr::store {

// `mode` is "EDIT", "VIEW", "SELECT" or "DEL"; FIXTURES is the current table,
// on the match to load. Returns the work aliases opened (with "EDIT" and
// "DEL" the backup copies CLUB1A, OPPS1A ... too), or an empty list when the
// match could not be loaded (the work tables are then closed and erased).
std::vector<std::string> createFiles(std::string_view mode);

}  // namespace tlr::store
