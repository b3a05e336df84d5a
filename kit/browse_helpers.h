// Browse helpers shared by most screens: a browse set up over the current
// table or over rows held in memory, its skip actions and columns, a browse
// window centred on the screen, recentring near the ends of a table, and the
// in-place edit of one cell.
//
//   const BrowseWindow w = setBrowseMiddle(rows, fields, headings);
//   BrowseObject b = setupBrowse(w.top, w.left, w.bottom, w.right, {.fields = fields,
//                                .headings = headings, .colours = kBrowseColour});
//   b->stabilize();
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/workarea.h"
#include "platform/ui/browse.h"
#include "platform/xbase/value.h"

namespace tlr::kit {

// Rows of an array browse: each a list of column values, one kind of value
// per column, at most 50 columns.
using ArrayRows = std::vector<std::vector<xbase::Value>>;

// The browse colours: negative numbers bright red.
inline constexpr std::string_view kBrowseColour =
    "GR+/B , N/BG , B/B , W+/B , GR+/B , N/BG , R+/B , R+/BG";

struct BrowseSpec {
  std::vector<std::string> fields{};  // kind 'D': field names of the current table
  ArrayRows* data = nullptr;          // kind 'A': the rows shown
  std::vector<std::string> headings{};
  int frozen = 0;
  std::string colours{};
  char kind = 'D';
  bool appendRow = false;  // a table browse may step onto an empty row after the last record
  std::string headingSeparator = "\xC4\xC2\xC4";  // "─┬─"
  std::string columnSeparator = " \xB3 ";         // " │ "
};

// A browse and what the helpers need to know about it.
struct BrowseObject {
  std::unique_ptr<ui::Browse> browse;
  int top = 0, left = 0, bottom = 0, right = 0;
  char kind = 'D';
  dbf::WorkArea* area = nullptr;  // table browse
  ArrayRows* data = nullptr;      // array browse
  bool appendRow = false;

  ui::Browse* operator->() const { return browse.get(); }
  ui::Browse& operator*() const { return *browse; }
};

// Creates the browse over the rectangle. A call without columns or with a
// kind other than 'D' and 'A' ends the program.
BrowseObject setupBrowse(int top, int left, int bottom, int right, const BrowseSpec& setup);

// The skip action of a table browse (the current table when no area is
// given): moves up to `rows` records and returns the rows moved.
long skipper(long rows, bool appendRow = false, dbf::WorkArea* area = nullptr);

// The row shown as current by the array browse; one for the whole kit.
int& arrayBrowseRow();

// The skip action of an array browse: forward stopping at the last row,
// backward stopping at row 1; `currentRow` follows. Returns the rows moved.
long arraySkipper(int rowCount, int& currentRow, long rows);

// Column `column` (1-based) of an array browse: heading headings[column],
// value data[current row][column]. Nothing beyond the 50th column.
std::optional<ui::BrowseColumn> newArrayColumn(int column, const ArrayRows& data,
                                               const std::vector<std::string>& headings);

// A browse window centred on the screen; note the corner order.
struct BrowseWindow {
  int top = 0;
  int bottom = 0;
  int left = 0;
  int right = 0;
  friend bool operator==(const BrowseWindow&, const BrowseWindow&) = default;
};

// The window for `rows` rows of the table's fields (kind 'D') or of array
// data (kind 'A'; its texts are trimmed and padded to the longest of their
// column in place). Calling errors are shown; no columns or an unknown kind
// end the program.
BrowseWindow setBrowseMiddle(int rows, const std::vector<std::string>& fields,
                             const std::vector<std::string>& headings, char kind = 'D');
BrowseWindow setBrowseMiddle(int rows, ArrayRows& data, const std::vector<std::string>& headings,
                             char kind = 'A');

// Near either end of the table, moves the browse so that the first (or last)
// record sits on the first (or last) row, keeping the current record.
BrowseObject& reposition(BrowseObject& browse);

// Edits the current cell in place. With `write`, a changed value is stored
// (a table row under a record lock, appended first on the empty row after the
// last record). `check` may refuse the typed value. An edit left with Up,
// Down, PgUp or PgDn puts that key back so that the browse moves on.
using CellCheck = std::function<bool(const xbase::Value& value)>;
void doGet(BrowseObject& browse, bool write, std::string_view picture = {},
           const CellCheck& check = {}, ArrayRows* data = nullptr);

}  // namespace tlr::kit
