// The "ALL SEASONS" row of a seasonal team analysis: the season rows of
// TEAMRECS summed, their best team scores, ages and partnerships, and the
// best individual records of any season with the season each was set in.
#pragma once

namespace tlr::stats {

// FILLTOTALS: adds the "ALL SEASONS" row, unless there is one, and fills
// its team figures from the season rows. TEAMRECS is left on it.
void fillTotals();

// SETCRITERIATOTALS: the individual records of the "ALL SEASONS" row, the
// best of the season rows; each holder line ends with its season in
// brackets (the best score's lines end with their date already).
void setCriteriaTotals();

}  // namespace tlr::stats
