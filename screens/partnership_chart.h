// The partnership chart (SHOWGRAPHICPARTNER): one horizontal bar per
// wicket, either the record stands of the season row of TEAMRECS ("STATS",
// from the record partnerships) or the stands of one innings of a match in
// the card view ("VIEW", from its team sheet); and FINDPARTSHIPNAME, the
// name of a partner a team sheet refers to.
//
// The chart is drawn on the standard frame inside rows 2 to 23, so it
// holds ten wickets: two rows each from row 3. A card shown in 43 or 50
// rows is put to 30 rows for the chart and back afterwards.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/workarea.h"

namespace tlr::screens {

// The wickets the chart has room for.
inline constexpr int kChartWickets = 10;
// The cells of the longest bar.
inline constexpr int kLongestBar = 64;

struct ChartEntry {
  double stand = 0;
  std::string label;  // "" or beginning "/" in a record chart: no record for the wicket
  // An innings' stand a retirement split (kinds "R" and "B"): its runs are
  // two pairs', so it shows "ERR" in place of its bar, as on the card.
  bool distorted = false;
};

// The label of a wicket's record stands from its detail text: for each
// stand the first partner's name, "/", the second's, "  (Unbroken)" for an
// unbroken stand, and " AND " between tied stands. A text without the
// names ("<None>") gives "/". Nothing is read outside the text.
std::string recordStandLabel(std::string_view detail);

// The entries of the record chart: wickets 1 to 10 of the current
// TEAMRECS row; none when it is not open.
std::vector<ChartEntry> recordStandEntries();

// The entries of an innings chart: the stands of the batting side's sheet,
// in batting order, up to the first row without a partner (at most ten).
// A sheet in its bowling order stands for the other side's sheet of the
// same innings. The sheet's order and record are kept.
std::vector<ChartEntry> inningsStandEntries(dbf::WorkArea& sheet);

// The bar of a stand against the longest stand of the chart, which fills
// the 64 cells: whole blocks, "▌" for a fraction above a half (else a
// blank), a blank and the stand. A stand below 0, or a chart whose longest
// stand is 0, has no blocks.
std::string standBar(double stand, double longest);

// The largest stand above 0; 0 when there is none.
double longestStand(const std::vector<ChartEntry>& entries);

// SHOWGRAPHICPARTNER: mode "STATS" or "VIEW"; `rows` the console rows to
// go back to after a "VIEW" chart. Waits for Esc; gives back the screen,
// the selected table and (in "VIEW") the sheet on its first row.
void showGraphicPartner(std::string_view mode, int rows);

// FINDPARTSHIPNAME: the name of the row of the selected sheet whose CODE
// is the value of the partner reference's first four characters: on a
// club sheet his name from the register, else the row's name; "NOT FOUND"
// when no row has the code. The sheet keeps its record.
std::string findPartshipName(std::string_view partner);

// Registers SHOWGRAPHICPARTNER and FINDPARTSHIPNAME by name.
void registerPartnershipChart();

}  // namespace tlr::screens
