// The match card view: what can be seen of a stored match once it is
// loaded into the scorecard work tables (the overview, each innings'
// scorecard, the two MVP rankings, a print of the card), and the scorecard
// of one innings on screen, on one page in a 43- or 50-line console mode
// when the console has one, or on two pages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/analysis_params.h"

namespace tlr::store {

// VIEWSELECT: the view options over the loaded match (`aliases` are the
// work tables opened for it), offered again after each choice until Esc.
void viewSelect(const std::vector<std::string>& aliases);

// The criteria a single-match MVP screen is given: nothing sought, every
// criterion empty but the team types (one empty text), innings 0, and
// every data flag set.
AnalysisParams singleMatchCriteria();

// SETLINEMODE: how the card of the batting sheet `bat` and its bowling
// sheet `bowl` is laid out. The user chooses one or two pages; one page
// switches the console to 43 or 50 rows, or falls back to two pages with
// a notice when the console has neither.
struct LineMode {
  bool twoPages = false;
  int gap = 0;          // blank rows between the batting and the bowling
  int screenRows = 30;  // the rows the console shows the card in
};
LineMode setLineMode(std::string_view bat, std::string_view bowl);

// VIEWMATCHCARD: one innings' scorecard: the batting sheet `bat` and the
// other side's sheet of the same pair `bowl`. The console is back at 30
// rows, and the screen cleared, when it returns.
void viewMatchCard(std::string_view bat, std::string_view bowl);

}  // namespace tlr::store
