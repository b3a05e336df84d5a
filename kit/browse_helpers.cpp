// Browse set-up, skip actions, columns, the centred window, recentring and
// the in-place cell edit.

#include "kit/browse_helpers.h"

#include "kit/text_layout.h"

#include <algorithm>

#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/startup.h"
#include "platform/term/console.h"
#include "platform/ui/form_reader.h"
#include "platform/xbase/date.h"

namespace tlr::kit {

namespace {

namespace key = term::key;

// Array browses stop at this number of columns: newArrayColumn answers a request for column 51
// with a message and no column, and setupBrowse then adds no more.
constexpr int kMaxArrayColumns = 50;

// Unlike fatalBrowseError this one returns, so each caller has to go on with a usable fallback: a
// preset window, a width found so far, or no column.
void callingError(const std::string& message) {
  errorBeep();
  alertBox(message);
}

// The two calling errors after which a browse cannot be built at all.
[[noreturn]] void fatalBrowseError(const std::string& message) {
  errorBeep();
  alertBox(message, {"Quit"});
  sysExit();
}

// Returns only when both checks pass. Code after the call may therefore take the kind to be 'D' or
// 'A' and, in browseMiddle, follow the matching pointer without testing it again.
void checkBrowseCall(bool hasColumns, char kind) {
  if (!hasColumns) fatalBrowseError("PROGRAMMER ERROR:  Nothing passed to browse!");
  if (kind != 'D' && kind != 'A') fatalBrowseError("SYNTAX ERROR:  Invalid brouse type passed!");
}


// Dates are shown in the current date style, as wide as its mask.
int dateWidth() {
  return static_cast<int>(xbase::emptyDateMask(xbase::dateSettings().style).size());
}

// Both numbers are printed as given; callers holding indexes from 0 add 1 first, so indexes 2 and
// 0 are reported as [3][1].
std::string cellAt(int row, int column) {
  return "[" + std::to_string(row) + "][" + std::to_string(column) + "]";
}

// The width array data needs in one column; its texts are trimmed and padded
// to the longest in place. 0 with a message for data that cannot be shown.
int arrayColumnWidth(ArrayRows& data, std::size_t column) {
  // Counts the rows that passed the checks. The padding pass below stops there, so a faulty row
  // and the rows after it keep their contents.
  std::size_t measured = 0;
  int width = 0;
  bool numeric = false;
  for (std::size_t r = 0; r < data.size(); ++r) {
    const xbase::Value* value = column < data[r].size() ? &data[r][column] : nullptr;
    if (value == nullptr || value->isNil()) {
      callingError("PROGRAMMER ERROR:  Cannot browse NIL data types!;Error located at " +
                   cellAt(static_cast<int>(r) + 1, static_cast<int>(column) + 1) +
                   " in the array.");
      // The width of the rows already measured still goes back to the caller; it is still 0 when
      // the fault is in the first row.
      break;
    }
    // The first row decides whether the column is numeric. Text, dates and other non-numeric
    // values may be mixed with one another, but not with numbers.
    if (r == 0) {
      numeric = value->isNumber();
    } else if (value->isNumber() != numeric) {
      callingError(
          "PROGRAMMER ERROR:  Cannot mix numeric with other data types!;Error located at " +
          cellAt(static_cast<int>(r) + 1, static_cast<int>(column) + 1) + " in the array.");
      break;
    }
    measured = r + 1;
    if (value->isText()) {
      // The trimmed text is stored before it is measured, so blanks that trimming removes do not
      // widen the column.
      data[r][column] = xbase::Value::text(trimmed(value->asText()));
      width = std::max(width, static_cast<int>(data[r][column].asText().size()));
    } else if (value->isDate()) {
      width = std::max(width, dateWidth());
    } else if (value->isNumber()) {
      width = std::max(width, static_cast<int>(xbase::str(value->asNumberWithFormat()).size()));
    } else {
      width = std::max(width, 1);
    }
  }
  // A second pass is needed because the longest value is known only after the first. Texts of 3
  // and 6 characters both end up 6 long. The width is at least the length of each measured text,
  // so resize never cuts one.
  for (std::size_t r = 0; r < measured; ++r) {
    if (data[r][column].isText()) {
      std::string text = data[r][column].asText();
      text.resize(static_cast<std::size_t>(width), ' ');
      data[r][column] = xbase::Value::text(std::move(text));
    }
  }
  return width;
}

// Serves both setBrowseMiddle overloads: fields come with kind 'D', data with kind 'A', and the
// other pointer is null. The window is centred from the row count and the column widths. A calling
// error that is not fatal gives back the full-width window set at the start.
BrowseWindow browseMiddle(int rows, const std::vector<std::string>* fields, ArrayRows* data,
                          const std::vector<std::string>& headings, char kind) {
  TLR_OP("SETBROWSEMIDDLE");
  auto& con = term::console();
  const int lastRow = con.lastRow();
  const int lastCol = con.lastCol();
  // For an unknown kind either source counts as columns, so that the user is told of the wrong
  // kind and not that nothing was passed.
  const bool hasColumns = kind == 'A' ? data != nullptr && !data->empty() && !data->front().empty()
                          : kind == 'D' ? fields != nullptr && !fields->empty()
                                        : (fields != nullptr && !fields->empty()) ||
                                              (data != nullptr && !data->empty());
  checkBrowseCall(hasColumns, kind);

  BrowseWindow window{lastRow / 2 - (rows + 2) / 2, lastRow / 2 + (rows + 1) / 2, 2, lastCol - 3};
  const std::size_t columns = kind == 'A' ? data->front().size() : fields->size();
  if (columns != headings.size()) {
    callingError("PROGRAMMER ERROR:  Field and header arrays are of different length!");
    return window;
  }

  int width = 0;
  if (kind == 'D') {
    dbf::WorkArea* area = workspace().selected();
    if (area == nullptr) {
      callingError("PROGRAMMER ERROR:  No database file currently selected!");
      return window;
    }
    for (std::size_t i = 0; i < columns; ++i) {
      const std::string& field = (*fields)[i];
      const int index = area->fieldIndex(trimmed(field));
      if (index < 0) {
        callingError("PROGRAMMER ERROR:  Cannot find (" + field + ") field in (" + area->alias() +
                     ") database file");
        return window;
      }
      const dbf::FieldDef& def = area->table().fields()[static_cast<std::size_t>(index)];
      const int fieldWidth = def.type == 'D' ? dateWidth() : def.width;
      // A column is as wide as the larger of its field and its heading, plus 3 for the gap to the
      // next one.
      width += std::max(fieldWidth, static_cast<int>(headings[i].size())) + 3;
    }
  } else {
    for (std::size_t c = 0; c < columns; ++c) {
      // Measuring also trims and pads the texts in the caller's own array, so the array is changed
      // by asking for a window.
      const int columnWidth =
          std::max(arrayColumnWidth(*data, c), static_cast<int>(headings[c].size()));
      if (columnWidth > lastCol - 4) {
        // Only a message: the width is still added, which makes the total too large for centring
        // and leads to the full-width window below.
        callingError("PROGRAMMER ERROR:  Column width for array element [" + std::to_string(c + 1) +
                     "] exceeds maximum displayable screen width!");
      }
      width += columnWidth + 3;
    }
  }
  // Of the 3 added for the last column, 1 stays. Columns of 10 and 20 make 13 + 23 - 2 = 34.
  width -= 2;

  if (width > lastCol - 5) {
    window.left = 2;
    window.right = lastCol - 3;
  } else {
    // With lastCol 79 a width of 34 gives left 21 and right 56, one column more than the contents
    // on either side.
    window.left = (lastCol - width) / 2 - 1;
    window.right = (lastCol - width) / 2 + width;
  }
  // Keeps lines free above and below the window. With lastRow 24, 30 rows would give -4 to 27,
  // which becomes 4 to 20.
  window.top = std::max(window.top, 4);
  window.bottom = std::min(window.bottom, lastRow - 4);
  return window;
}

// The current position of a browse's data and the moves REPOSITION needs,
// for either kind.
struct Position {
  BrowseObject& browse;
  // The number identifies the place for goTo: a row from 1 for an array, a record number for a
  // table. It says nothing of how far a record is from the first in the current order.
  long current() const {
    return browse.kind == 'A' ? arrayBrowseRow() : static_cast<long>(browse.area->recordNumber());
  }
  long skip(long rows) const {
    if (browse.kind == 'A') {
      return arraySkipper(static_cast<int>(browse.data->size()), arrayBrowseRow(), rows);
    }
    // No append row here, so counting the rows ahead stops on the last record and not on the empty
    // row after it.
    return skipper(rows, false, browse.area);
  }
  void goTo(long where) const {
    if (browse.kind == 'A') {
      arrayBrowseRow() = static_cast<int>(where);
    } else {
      browse.area->goTo(static_cast<std::uint32_t>(where));
    }
  }
};

}  // namespace

// One row number shared by all array browses. setupBrowse puts it back to 1, so building a second
// array browse loses the place of the first unless the caller saves it.
int& arrayBrowseRow() {
  static int row = 1;
  return row;
}

// Returns the signed number of rows really moved, which can be fewer than asked for. Without an
// area it uses the selected one, and with none selected it moves nothing.
long skipper(long rows, bool appendRow, dbf::WorkArea* area) {
  if (area == nullptr) area = workspace().selected();
  if (area == nullptr) return 0;
  // End and beginning of file together mean that there is no record to move to.
  if (rows == 0 || (area->eof() && area->bof())) {
    area->skip(0);  // read the record again
    return 0;
  }
  long moved = 0;
  if (rows > 0) {
    if (area->eof()) return 0;  // already on the empty row after the last record
    while (moved < rows) {
      area->skip(1);
      if (area->eof()) {
        // The empty row counts as a step only when rows may be appended; otherwise the area steps
        // back to the last record. From the 8th of 10 records, 5 rows down gives 3 with the append
        // row and 2 without.
        if (appendRow) {
          ++moved;
        } else {
          area->skip(-1);
        }
        break;
      }
      ++moved;
    }
  } else {
    // From the 3rd record, 5 rows up moves to the 2nd and 1st, then meets the beginning and
    // returns -2.
    while (moved > rows) {
      area->skip(-1);
      if (area->bof()) break;  // stays on the first record; that step does not count
      --moved;
    }
  }
  return moved;
}

// Limits the target to 1 to rowCount and changes currentRow itself. From row 8 of 10, a move of 5
// lands on 10 and returns 2. An empty array leaves currentRow as it was.
long arraySkipper(int rowCount, int& currentRow, long rows) {
  if (rowCount <= 0) return 0;
  const long target = std::clamp<long>(currentRow + rows, 1, rowCount);
  const long moved = target - currentRow;
  currentRow = static_cast<int>(target);
  return moved;
}

std::optional<ui::BrowseColumn> newArrayColumn(int column, const ArrayRows& data,
                                               const std::vector<std::string>& headings) {
  if (column > kMaxArrayColumns) {
    callingError(
        "PROGRAMMING ERROR:  The library version cannot handle more than 50 columns for the "
        "array browse!");
    return std::nullopt;
  }
  ui::BrowseColumn result;
  if (column >= 1 && column <= static_cast<int>(headings.size())) {
    result.heading = headings[static_cast<std::size_t>(column - 1)];
  }
  // The array is held by reference, so it must outlive the column. The row is looked up at each
  // call, and a row or cell outside the array gives an empty value.
  result.value = [&data, column]() -> xbase::Value {
    const int row = arrayBrowseRow();
    if (row < 1 || row > static_cast<int>(data.size())) return {};
    const auto& cells = data[static_cast<std::size_t>(row - 1)];
    if (column < 1 || column > static_cast<int>(cells.size())) return {};
    return cells[static_cast<std::size_t>(column - 1)];
  };
  result.colour = ui::numberColours;
  // doGet finds the cell to edit by this number, which counts from 1.
  result.cargo = column;
  return result;
}

// Headings decide how many columns are made. The functions given to the browse hold the array or
// area by pointer, not the returned object, so that object may be moved, but the array and area
// must outlive it. The kind must be a capital here; setBrowseMiddle takes small letters too.
BrowseObject setupBrowse(int top, int left, int bottom, int right, const BrowseSpec& setup) {
  TLR_OP("SETUPBROWSE");
  const bool hasContent = setup.kind == 'A' ? setup.data != nullptr : !setup.fields.empty();
  checkBrowseCall(hasContent && !setup.headings.empty(), setup.kind);

  BrowseObject result;
  result.top = top;
  result.left = left;
  result.bottom = bottom;
  result.right = right;
  result.kind = setup.kind;
  result.appendRow = setup.appendRow;

  ui::BrowseSource source;
  if (setup.kind == 'A') {
    ArrayRows* data = setup.data;
    result.data = data;
    arrayBrowseRow() = 1;
    source.goTop = [] { arrayBrowseRow() = 1; };
    // An empty array still gets row 1, never 0.
    source.goBottom = [data] { arrayBrowseRow() = std::max(static_cast<int>(data->size()), 1); };
    source.skip = [data](long rows) {
      return arraySkipper(static_cast<int>(data->size()), arrayBrowseRow(), rows);
    };
    source.isEmpty = [data] { return data->empty(); };
  } else {
    dbf::WorkArea* area = workspace().selected();
    // Set-up goes on after the message with no area: the functions below test for that, and the
    // browse reports itself empty.
    if (area == nullptr) callingError("PROGRAMMER ERROR:  No database file currently selected!");
    result.area = area;
    const bool appendRow = setup.appendRow;
    source.goTop = [area] {
      if (area != nullptr) area->goTop();
    };
    source.goBottom = [area] {
      if (area != nullptr) area->goBottom();
    };
    source.skip = [area, appendRow](long rows) {
      return area != nullptr ? skipper(rows, appendRow, area) : 0L;
    };
    // With an append row the place after the last record is a row to show, so a table without
    // records does not count as empty.
    source.isEmpty = [area, appendRow] { return area == nullptr || (!appendRow && area->eof()); };
  }

  result.browse = std::make_unique<ui::Browse>(top, left, bottom, right, std::move(source));
  ui::Browse& browse = *result.browse;
  if (!setup.colours.empty()) browse.setColours(setup.colours);
  browse.setSeparators(setup.headingSeparator, setup.columnSeparator);

  for (std::size_t i = 0; i < setup.headings.size(); ++i) {
    if (setup.kind == 'A') {
      std::optional<ui::BrowseColumn> column =
          newArrayColumn(static_cast<int>(i) + 1, *setup.data, setup.headings);
      if (!column) break;  // the columns beyond the 50th are left out
      browse.addColumn(std::move(*column));
      continue;
    }
    ui::BrowseColumn column;
    column.heading = setup.headings[i];
    // A heading without a field, or without an area, still gets its column, with empty values.
    if (i < setup.fields.size() && result.area != nullptr) {
      dbf::WorkArea* area = result.area;
      const std::string name = trimmed(setup.fields[i]);
      const int index = area->fieldIndex(name);
      column.value = [area, index]() {
        return index >= 0 ? area->fieldValue(index) : xbase::Value();
      };
      // Field indexes count from 0 and cargo from 1. An unknown field has a negative index, so its
      // cargo is below 1 and doGet refuses to edit it.
      column.cargo = index + 1;
    } else {
      column.value = [] { return xbase::Value(); };
    }
    column.colour = ui::numberColours;
    browse.addColumn(std::move(column));
  }
  if (setup.frozen > 0) browse.setFrozen(setup.frozen);
  return result;
}

BrowseWindow setBrowseMiddle(int rows, const std::vector<std::string>& fields,
                             const std::vector<std::string>& headings, char kind) {
  return browseMiddle(rows, &fields, nullptr, headings, upperCase(std::string(1, kind))[0]);
}

BrowseWindow setBrowseMiddle(int rows, ArrayRows& data, const std::vector<std::string>& headings,
                             char kind) {
  return browseMiddle(rows, nullptr, &data, headings, upperCase(std::string(1, kind))[0]);
}

BrowseObject& reposition(BrowseObject& browse) {
  if (!browse.browse || (browse.kind == 'A' ? browse.data == nullptr : browse.area == nullptr))
    return browse;
  const Position position{browse};
  const long half = (browse.bottom - browse.top) / 2;
  const long here = position.current();
  // Stepping never goes further than the window's half in either direction.
  const long fromFirst = -position.skip(-half);
  // Counting moved the data, so the place is restored before the view is touched or the other
  // direction is counted.
  position.goTo(here);
  ui::Browse& view = *browse.browse;
  auto bringBack = [&](bool fromTop) {
    if (fromTop) {
      view.goTop();
    } else {
      view.goBottom();
    }
    view.stabilize();
    // The limit ends the loop even if the row is never met. Each move is stabilized before the
    // position is compared.
    for (long step = 0; step <= half && position.current() != here; ++step) {
      if (fromTop) {
        view.down();
      } else {
        view.up();
      }
      view.stabilize();
    }
  };
  if (fromFirst < half) {
    bringBack(true);
    return browse;
  }
  const long fromLast = position.skip(half);
  position.goTo(here);
  if (fromLast < half) bringBack(false);
  return browse;
}

// Edits the current cell in a one-field form: finds the cell, locks the record if it will be
// written, reads, stores a changed value, then restores the screen state and passes the exit key
// on.
void doGet(BrowseObject& browse, bool write, std::string_view picture, const CellCheck& check,
           ArrayRows* data) {
  TLR_OP("DOGET");
  if (!browse.browse) return;
  auto& con = term::console();
  ui::Browse& view = *browse.browse;
  view.stabilize();
  if (view.columnCount() == 0) return;
  const int cargo = view.column(view.colPos()).cargo;
  const bool isArray = browse.kind == 'A';
  ArrayRows* rows = data != nullptr ? data : browse.data;
  dbf::WorkArea* area = browse.area;

  xbase::Value original;
  std::string fieldName;
  bool locked = false;
  bool onEmptyRow = false;
  if (isArray) {
    const int row = arrayBrowseRow();
    if (rows == nullptr || row < 1 || row > static_cast<int>(rows->size())) return;
    auto& cells = (*rows)[static_cast<std::size_t>(row - 1)];
    if (cargo < 1 || cargo > static_cast<int>(cells.size())) return;
    original = cells[static_cast<std::size_t>(cargo - 1)];
  } else {
    if (area == nullptr || cargo < 1) return;
    onEmptyRow = area->eof();
    if (write && !onEmptyRow) {
      // The empty row has no record to lock; the append locks the new one.
      workspace().select(area);
      // The lock comes before the value is read and before the screen state is changed, so a
      // refused lock can simply leave.
      if (!networkRecordLock()) return;
      locked = true;
    }
    original = area->fieldValue(cargo - 1);
    fieldName = area->table().fields()[static_cast<std::size_t>(cargo - 1)].name;
  }

  const bool insertBefore = ui::insertMode();
  const term::ColourString colourBefore = con.setColour(view.colours());
  const ui::CellPlace cell = view.currentCell();
  // The form works on this copy; the original is kept to tell whether anything changed.
  xbase::Value edited = original;
  ui::FormReader form;
  ui::FormField field;
  field.name = fieldName;
  field.row = cell.row;
  field.col = cell.col;
  field.picture = std::string(picture);
  field.binding = ui::FieldBinding::variable(edited);
  if (check) field.exitCheck = [&check](ui::FieldCheck& c) { return check(c.value); };
  form.add(std::move(field));
  ui::ReadOptions options;
  options.upDownExit = true;
  options.operation = "DOGET";
  const ui::ReadResult result = form.read(options);

  // Escape, an unchanged value or a call without write stores nothing, and so leaving the empty
  // row untouched adds no record.
  if (write && !result.escaped() && !(edited == original)) {
    if (isArray) {
      (*rows)[static_cast<std::size_t>(arrayBrowseRow() - 1)][static_cast<std::size_t>(cargo - 1)] =
          edited;
    } else {
      if (onEmptyRow) {
        area->appendBlank();
        // Makes the common unlock below release the new record as well.
        locked = true;
      }
      area->set(cargo - 1, edited);
    }
  }
  if (locked) area->unlockRecord();
  con.setCursorShape(term::CursorShape::Hidden);
  ui::setInsertMode(insertBefore);
  con.setColour(colourBefore);
  view.refreshCurrent();

  const int exitKey = result.exitKey;
  // These keys ended the edit but were meant as moves too, so they go back into the type-ahead for
  // whatever reads the next key.
  if (exitKey == key::Up || exitKey == key::Down || exitKey == key::PgUp || exitKey == key::PgDn) {
    con.stuffKey(exitKey);
  }
}

}  // namespace tlr::kit
