// The printed match card: one page per innings of the match loaded in the
// scorecard work tables (MATCH and the team sheets), each with the match
// heading, the batting card with its extras and total, the fall of wickets
// and the bowling analysis; the result line under the last innings; then
// the match's MVP list.
//
// The card only reads the work tables. It runs inside a print run that the
// print entry opened (job "CARD"), on a printer or into a text file; the
// layout is told in cells of the print grid from the run's left margin,
// which is 0 on a text file.
#pragma once

#include <string>
#include <vector>

namespace tlr::reports {

// PRINTCARD: the whole card, then the MVP list by `mvpMethod` (1 or 2).
void printCard(int mvpMethod);

// PRINTMATCHSUMMARY: the heading block of innings `innings` (1 to 4) from
// row 1 of the page; `sequence` is the team sheets in batting order. The
// match work table is left selected.
void printMatchSummary(int innings, const std::vector<std::string>& sequence);

// PRINTFALL: the fall-of-wickets grid of the selected batting sheet, whose
// innings lost `wickets` wickets.
void printFall(int wickets);

}  // namespace tlr::reports
