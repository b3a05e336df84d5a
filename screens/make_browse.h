// MAKEBROWSE: the boxed, read-only browse over the averages work table AVE
// that shows one report of one ranking job ("BAT", "BOWL", "MVP",
// "WKEEPER", "CATCH", "APPEAR"). It draws the box and its title ("╡ 12
// PLAYERS ARE INCLUDED ╞") and sets up the browse with the statistics
// screens' look and the report's columns. The caller has set the report's
// order and filter and numbered the positions first; it stabilises and
// drives the browse itself (makeBrowse reads no keys and leaves the record
// pointer where it is), and marks the current row (currentRow()).
//
// Every layout is a row of one table: the job, the report, how it moves
// the caller's base columns, its box rules and its columns, each a heading
// (";" between two lines), a width, a picture for numbers and where the
// value comes from. Values are read whenever a row is shown.
//
//   const int count = renumberOrder("BATAVERAGES");
//   std::optional<StatsBrowse> shown = makeBrowse("BAT", "AVERAGES", 1, lastCol - 3, count);
//   shown->view->stabilize();
//   markCurrentRow(row, row, shown->view.left, shown->view.right, shown->currentRow(), plain);
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "kit/browse_helpers.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"
#include "screens/stats_look.h"

namespace tlr::screens {

// A cell's value worked out from the current AVE row: a number is shown
// through the column's picture and right-aligned, a text as it is.
using CellValue = xbase::Value (*)(const dbf::WorkArea& ave);

struct StatsColumn {
  std::string_view heading;
  int width;                   // the stated width, or the heading's or widest value's
  std::string_view picture{};  // for numbers; empty: as stored
  std::string_view field{};    // the AVE field shown, when there is no value function
  CellValue value = nullptr;
};

struct BrowseLayout {
  std::string_view job;
  std::string_view report;  // compared exactly; empty for the job's one layout
  // How the box's columns lie from the caller's base columns (the averages
  // screen hands in 1 and the last column less 3, the last column itself
  // for the batting dismissals; the other ranking screens 3 and the last
  // column less 3).
  int leftShift;
  int rightShift;
  BoxRowRule rows{};
  bool shadow = true;
  std::span<const StatsColumn> columns{};
  // The columns with the Australian score style (CONTROL->AUSSCORE), when
  // they differ: wickets before runs.
  std::span<const StatsColumn> wicketsFirst{};
};

// The layout of a job's report; nullptr when there is none.
const BrowseLayout* browseLayout(std::string_view job, std::string_view report);
// Every layout, for tests and for screens that list them.
std::span<const BrowseLayout> browseLayouts();

// The text a cell of the column shows for a value: numbers through the
// picture, right-aligned; texts left-aligned; both cut on the right to the
// width.
std::string cellText(const StatsColumn& column, const xbase::Value& value);

struct StatsBrowse {
  kit::BrowseObject view;                        // the browse and its rectangle inside the box
  int top = 0, left = 0, bottom = 0, right = 0;  // the box
  const BrowseLayout* layout = nullptr;          // none for a browse not over AVE

  // The screen row of the browse's current data row (the mark's row).
  int currentRow() const { return view->dataTop() + view->rowPos() - 1; }
};

// A browse column of `def` over the table's current row: the cell's text
// as cellText() gives it, a formatted negative number in the browse's
// negative colours. `def` and `area` outlive the browse.
ui::BrowseColumn statsColumn(const StatsColumn& def, const dbf::WorkArea& area);

// The browse of the statistics screens over the table's rows (through its
// filter and order) in the rectangle: heading separator "─┬─", column
// separator " │ ", the browse colours, no highlight of its own (the screens
// mark the current row), the columns of `columns`.
kit::BrowseObject statsBrowse(dbf::WorkArea& area, int top, int left, int bottom, int right,
                              std::span<const StatsColumn> columns);

// A statistics box and the browse inside it over `area`: the box drawn at
// `rows` from column left to right with the frame "╒═╕│╛═╘│" in
// "W+/B,N/BG,,,W+/B" (with its shadow unless told), `title` centred in its
// top border between "╡ " and " ╞", and statsBrowse() one column inside the
// frame on each side. `columns` must outlive the browse.
StatsBrowse boxedStatsBrowse(dbf::WorkArea& area, BoxRows rows, int left, int right,
                             std::string_view title, std::span<const StatsColumn> columns,
                             bool withShadow = true);

// Draws the box for `count` rows (its rows follow from the count) and sets
// up the browse over AVE. Nothing when the job has no such report or AVE is
// not open.
std::optional<StatsBrowse> makeBrowse(std::string_view job, std::string_view report, int left,
                                      int right, int count);

}  // namespace tlr::screens
