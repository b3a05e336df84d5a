// The summary text ALL of a TEAMRECS row, which the records screen and
// report show: the team's oldest and latest matches and its highest and
// lowest scores, the individual records with their holders, and the ages.
// Lines of 76 columns, ended by CR LF.
#pragma once

#include <string>
#include <string_view>

namespace tlr::stats {

inline constexpr int kSummaryWidth = 76;
// More holders than this are not listed.
inline constexpr std::size_t kMostHoldersListed = 25;

// MAKEONEMEMO: writes ALL of the current TEAMRECS row.
void makeOneMemo();

// ADDALLNAMES: the holder lines of a record (a memo field of the current
// row) as they follow its value: the first as it is, each further one on
// its own line from column 31; "More than 25 names!" instead of more.
std::string addAllNames(std::string_view holdersField);

}  // namespace tlr::stats
