// The batting card's totals: the innings total line ("TOTAL 123 all out",
// "TOTAL 7 (dec) for 250"), whether the innings may show as declared, and
// the column totals under the card.
#pragma once

#include <string>
#include <string_view>

#include "entry/batting_sheet.h"

namespace tlr::entry {

struct TotalFacts {
  int total = 0;
  int wickets = 0;
  int retired = 0;  // batters retired not out
  int players = 0;
  bool elevenToBat = false;
  bool australian = false;  // wickets before runs
  bool declared = false;    // WASINNSDECLARED said the innings may have been declared
};

// The total line: English style left-aligned in 24 characters with the
// runs in its first 9 ("  TOTAL 5 for 0", "TOTAL 123 all out (8)");
// Australian style right-aligned in 22 ("TOTAL 7 (dec) for 250"). The all-out
// test here only decides what is shown.
std::string totalLine(const TotalFacts& facts);

// WASINNSDECLARED: whether the innings of the batting sheet `alias` may be
// shown as declared: never for the match's last innings, always in a days
// match, else when the fielding side has bowled fewer overs than the match
// allows (or in a two-innings match).
bool wasInnsDeclared(std::string_view alias);

// Where the totals go: the browse's last row and the first column of the
// runs column and of the balls column.
struct TotalsPlace {
  int browseBottom = 0;
  int runsColumn = 0;
  int ballsColumn = 0;
};

// SHOWBATTOTALS: the rule and the total line under the runs column, and the
// totals of balls faced, dots, fours and sixes beside the extras rows. The
// sheet is left on its row.
void showBatTotals(const BattingSheet& card, const TotalsPlace& place);

}  // namespace tlr::entry
