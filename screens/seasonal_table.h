// The seasonal comparison table (MAKESTATS, CUMAVESTATS): after a team
// analysis by season, TEAMRECS holds a row per season and a last row of all
// seasons together; the table has 63 labelled statistic rows, a cell per
// season and a last cell with the average per season and the total. The
// comparisons browse shows it and the printed team-season report prints it.
// Texts only; nothing is drawn.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tlr::screens {

// Each row: its 15-character label, then its cells.
using StatsRows = std::vector<std::vector<std::string>>;

inline constexpr int kSeasonalRows = 63;
inline constexpr int kSeasonCellWidth = 12;

// MAKESTATS( .T. ): 15 blanks, each season's label trimmed and centred in
// 12, then "   AVERAGE / TOTAL  % ". With two rows or fewer in TEAMRECS only
// the 15 blanks.
std::vector<std::string> makeStatsHeader();

// MAKESTATS( .F. ): the 63 rows with their season cells (each right-aligned
// in 12); with two rows or fewer the labels alone. TEAMRECS is left on the
// record it was on.
StatsRows makeStats();

// CUMAVESTATS: puts the average-and-total cell of every row, from the
// all-seasons row (the last), at `column` (0 is the label); TEAMRECS is left
// on that last row.
void cumAveStats(StatsRows& rows, std::size_t column);

// The whole table as the browse and the report want it: the header and the
// rows with their average-and-total cells; TEAMRECS is left on its record.
struct SeasonalComparison {
  std::vector<std::string> header;
  StatsRows rows;
};
SeasonalComparison seasonalComparison();

}  // namespace tlr::screens
