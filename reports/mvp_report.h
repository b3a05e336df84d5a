// The printed MVP points: the ranking of the averages table AVE by one of
// its MVP orders (20 to 32), with an optional block of players who missed
// the qualification, and the MVP list of the one match whose work tables
// are open (the match card's closing list).
#pragma once

namespace tlr::reports {

// PRINTMVP: while the match work table MATCH is open, the list of that
// match's club sheets CLUB1 (and CLUB2); otherwise the ranking of AVE in its
// current order and filter. Methods: 1 the hybrid points, 2 the standard
// points, 3 the impact indices, any other the all-rounder indices. With
// `top50` the ranking ends with its first page; `note` adds the line naming
// how the points were calculated. Positions are numbered by the ranking
// operation RENUMBERORDER, called by name.
void printMvp(bool top50, bool nonQualifiers, int method, bool note = true);

// Registers every job beginning "MVP" with the report entry: the ranking,
// then, when asked for and a played threshold above 1 is set, its
// non-qualifiers; or the single match's list.
void registerMvpReport();

}  // namespace tlr::reports
