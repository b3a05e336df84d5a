// Address labels of the opponents or the players: seven lines a label, one
// to three labels side by side, a row of labels every nine print rows
// (38 mm at 6 lines per inch).
#pragma once

#include <array>
#include <string>

#include "platform/dbf/workarea.h"

namespace tlr::reports {

enum class LabelKind { Players, Opponents };

// The seven lines of the label of the area's current row. Line 1 stays
// blank; an opponent's label has its contact on line 2 and its name on
// line 3, a player's label his name on line 2; the address lines that are
// not empty follow without gaps. An opponent with all five address lines
// has its contact on line 1, so that the label keeps to seven lines.
std::array<std::string, 7> labelLines(LabelKind kind, const dbf::WorkArea& row);

// PRINTLABELS: a label for every row of the selected table from its first
// row, `across` (1 to 3) labels to a row of labels. On a printer a row of
// labels that would run past the page's foot starts a new page: with A4
// sheets once the print row is past page rows - 5, on continuous
// stationery when the row's last line would not fit. A text file runs on.
void printLabels(LabelKind kind, int across, bool continuous);

}  // namespace tlr::reports
