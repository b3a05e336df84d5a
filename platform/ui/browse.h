// The browse: rows of a data source shown in columns inside a screen
// rectangle, with a current row and a current column.
//
// The browse knows nothing of tables: the caller hands it a data source
// (go to the first row, go to the last, skip n rows and tell how many were
// skipped), positioned on the current row. browse_workarea.h makes one for
// a work area, honouring its order and filter; arraySource() one for rows
// held in memory. Columns read their value from the source's current row
// through a closure each time a row is shown.
//
// Movement (up(), pageDown(), goTop() ...) moves the data source at once;
// the screen follows at the next stabilize(). A move that cannot be made
// sets hitTop() or hitBottom() until the next move.
//
//   Browse b(5, 2, 24, 77, workAreaSource(area));
//   b.setColours("GR+/B , N/BG , B/B , W+/B , GR+/B , N/BG , R+/B , R+/BG");
//   b.setSeparators("\xC4\xC2\xC4", " \xB3 ");
//   b.addColumn({.heading = "RUNS;SCORED", .value = [&] { return area.get("BATRUNS"); },
//                .picture = "@Z 99,999", .colour = numberColours});
//   while (true) { b.stabilize(); int k = console().waitKey(); if (!b.applyKey(k)) ...; }
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/term/colour.h"
#include "platform/xbase/value.h"

namespace tlr::ui {

struct BrowseSource {
  std::function<void()> goTop{};
  std::function<void()> goBottom{};
  // Moves up to `rows` rows (negative: backwards) and returns the rows moved.
  std::function<long(long rows)> skip{};
  // True when there is no row to show at all; absent means never.
  std::function<bool()> isEmpty{};
};

// Pair numbers (1-based, of the browse's colour string) a cell is drawn in.
struct CellColours {
  int normal = 1;
  int current = 2;
};
using ColourBlock = std::function<CellColours(const xbase::Value&)>;

// Numbers in pairs 5 and 6, negative numbers in pairs 7 and 8; other
// values in pairs 1 and 2.
CellColours numberColours(const xbase::Value& value);

struct BrowseColumn {
  std::string heading{};  // ";" starts a second heading line
  std::function<xbase::Value()> value{};
  std::string picture{};
  int width = 0;  // 0: the widest heading line or the first value shown
  ColourBlock colour{};
  int cargo = 0;  // the caller's own number (field position, array column)
};

// Where the current cell is on the screen, for editing it in place.
struct CellPlace {
  int row = 0;
  int col = 0;
  int width = 0;
};

class Browse {
 public:
  Browse(int top, int left, int bottom, int right, BrowseSource source);

  // The browse's own colour string; the console's current one by default.
  void setColours(std::string_view colours);
  const term::ColourString& colours() const { return colours_; }
  // Under the headings (drawn at each column separator, its first character
  // repeated under the columns; empty for no separator line) and between
  // columns (a blank by default).
  void setSeparators(std::string headingSeparator, std::string columnSeparator);
  void addColumn(BrowseColumn column);
  int columnCount() const { return static_cast<int>(columns_.size()); }
  BrowseColumn& column(int number) { return columns_[static_cast<std::size_t>(number - 1)]; }
  // The first `count` columns stay on screen while the others pan.
  void setFrozen(int count);
  // Whether stabilize() highlights the current cell (on by default).
  void setAutoHighlight(bool on) { autoHighlight_ = on; }

  // ---- Movement ----
  void up();
  void down();
  void pageUp();
  void pageDown();
  void goTop();
  void goBottom();
  void left();
  void right();
  void panLeft();
  void panRight();
  void setColumn(int number);
  // Up, Down, PgUp, PgDn, Home (first row), End (last row), Left and Right;
  // false for any other key.
  bool applyKey(int code);

  bool hitTop() const { return hitTop_; }
  bool hitBottom() const { return hitBottom_; }

  // ---- Display ----
  // Shows the moves made since the last call; returns true (the display is
  // then stable).
  bool stabilize();
  // The rows are read again from the source at the next stabilize(); the
  // current row keeps its place in the window where the data allows.
  void refreshAll();
  // The current row is read again and redrawn now.
  void refreshCurrent();
  // Rewrites the colours of the current row's cells now (characters kept);
  // the next redraw of the row puts the browse's colours back.
  void recolourCurrentRow(int pair);
  // Draws everything again at the next stabilize() (after the screen under
  // the browse was overwritten).
  void invalidate();

  int rowPos() const { return rowPos_; }  // 1-based row in the window
  int colPos() const { return colPos_; }  // 1-based column number
  int rowCount() const;                   // data rows the window holds
  int rowsShown() const { return static_cast<int>(rows_.size()); }
  CellPlace currentCell() const;
  // The text a row of the window shows (row 1 is the first data row), for
  // callers and tests that read the screen through the browse.
  int dataTop() const;

 private:
  struct Placed {
    int column;  // 1-based
    int x;       // screen column
  };
  void moved();
  void configureWidths();
  int headingLines() const;
  std::vector<Placed> layout() const;
  void keepColumnVisible();
  std::vector<xbase::Value> readRow() const;
  void refill();
  void drawHeadings() const;
  void drawRow(int index) const;  // 0-based row of the window
  std::string cellText(int column, const xbase::Value& value) const;
  term::Attr pairAttr(int pair) const;

  int top_, left_, bottom_, right_;
  BrowseSource source_;
  term::ColourString colours_;
  std::string headingSeparator_;
  std::string columnSeparator_ = " ";
  std::vector<BrowseColumn> columns_;
  int frozen_ = 0;
  bool autoHighlight_ = true;

  std::vector<std::vector<xbase::Value>> rows_;
  int rowPos_ = 1;
  int drawnRowPos_ = 0;
  int colPos_ = 1;
  int firstScrollColumn_ = 1;  // first non-frozen column shown
  bool configured_ = false;
  bool needRefill_ = true;
  bool needFullDraw_ = true;
  bool hitTop_ = false;
  bool hitBottom_ = false;
};

// A data source over rows held in memory: `current` is the 1-based current
// row, moved by the browse; rowCount() may change between stabilizations.
BrowseSource arraySource(int& current, std::function<int()> rowCount);

}  // namespace tlr::ui
