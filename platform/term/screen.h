// The screen as a grid of cells: what every drawing operation writes and
// what a back end shows. Rows and columns count from 0; rectangles are
// given inclusive as (top, left, bottom, right) and clipped to the screen,
// so drawing partly or wholly off screen is harmless.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/term/colour.h"

namespace tlr::term {

inline constexpr int kDefaultRows = 30;
inline constexpr int kColumns = 80;

struct Cell {
  unsigned char ch = ' ';  // code page 437
  Attr attr = kPlainAttr;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A saved rectangle of cells and where it came from.
struct SavedRegion {
  int top = 0;
  int left = 0;
  int rows = 0;
  int cols = 0;
  std::vector<Cell> cells;  // row by row
};

// The box frame of every dialog: double horizontal, single vertical lines,
// in the order top-left, top, top-right, right, bottom-right, bottom,
// bottom-left, left ("╒═╕│╛═╘│" in code page 437).
inline constexpr std::string_view kBoxFrame = "\xD5\xCD\xB8\xB3\xBE\xCD\xD4\xB3";

class Screen {
 public:
  explicit Screen(int rows = kDefaultRows, int cols = kColumns);

  int rows() const { return rows_; }
  int cols() const { return cols_; }
  // Changes the size; every cell becomes a blank in light grey on black.
  void resize(int rows, int cols);

  bool contains(int row, int col) const {
    return row >= 0 && row < rows_ && col >= 0 && col < cols_;
  }
  const Cell& at(int row, int col) const { return cells_[row * cols_ + col]; }
  Cell& at(int row, int col) { return cells_[row * cols_ + col]; }

  // Writes code page 437 text from (row, col); what passes the last column
  // is cut off. Returns the column after the text.
  int put(int row, int col, std::string_view text, Attr attr);
  void fill(int top, int left, int bottom, int right, unsigned char ch, Attr attr);
  // New attribute, characters kept.
  void recolour(int top, int left, int bottom, int right, Attr attr);
  // A frame of eight characters (see kBoxFrame) on the rectangle's edge; a
  // ninth character, or a blank when there is none, fills the inside when
  // `fill` is set.
  void box(int top, int left, int bottom, int right, std::string_view frame, Attr attr, bool fill);
  // The shadow of the box (top, left, bottom, right): light grey on black
  // laid over the row below it (columns left + 2 to right + 2) and the two
  // columns right of it (rows top + 1 to bottom + 1); characters stay.
  void shadow(int top, int left, int bottom, int right);

  SavedRegion save(int top, int left, int bottom, int right) const;
  SavedRegion saveAll() const { return save(0, 0, rows_ - 1, cols_ - 1); }
  // Puts the cells back where they were taken from, clipped to the screen
  // as it is now.
  void restore(const SavedRegion& region);

  // Code page 437 text of a stretch of a row (the rest of the row when
  // `length` is negative).
  std::string text(int row, int col = 0, int length = -1) const;
  // Every row as UTF-8, numbered, for test failure messages.
  std::string dump() const;

 private:
  template <typename F>
  void forEachCell(int top, int left, int bottom, int right, F&& f);

  int rows_;
  int cols_;
  std::vector<Cell> cells_;
};

}  // namespace tlr::term
