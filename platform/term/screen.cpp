/*
 * Draws into a grid of character cells held row by row, and copies parts of it out and back.
 * Rectangles go through one clipping loop, on which filling, recolouring, frames and shadows are
 * built. at() checks no bounds, so the methods limit their rows and columns before they touch a
 * cell.
 */
#include "platform/term/screen.h"

#include <algorithm>
#include <cstdio>

#include "platform/term/cp437.h"

namespace tlr::term {

Screen::Screen(int rows, int cols) {
  resize(rows, cols);
}

// At least one row and one column are kept, so the grid is never empty.
void Screen::resize(int rows, int cols) {
  rows_ = std::max(rows, 1);
  cols_ = std::max(cols, 1);
  cells_.assign(static_cast<std::size_t>(rows_) * cols_, Cell{});
}

template <typename F>
void Screen::forEachCell(int top, int left, int bottom, int right, F&& f) {
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, rows_ - 1);
  right = std::min(right, cols_ - 1);
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) f(at(r, c));
  }
}

// The returned column is not clipped: "Hello" put at column 78 of 80 shows "He" and returns 83.
// Text starting left of column 0 loses only its head.
int Screen::put(int row, int col, std::string_view text, Attr attr) {
  const int end = col + static_cast<int>(text.size());
  if (row < 0 || row >= rows_) return end;
  for (int i = 0; i < static_cast<int>(text.size()); ++i) {
    const int c = col + i;
    if (c < 0) continue;
    if (c >= cols_) break;
    at(row, c) = Cell{static_cast<unsigned char>(text[i]), attr};
  }
  return end;
}

void Screen::fill(int top, int left, int bottom, int right, unsigned char ch, Attr attr) {
  forEachCell(top, left, bottom, right, [&](Cell& cell) { cell = Cell{ch, attr}; });
}

void Screen::recolour(int top, int left, int bottom, int right, Attr attr) {
  forEachCell(top, left, bottom, right, [&](Cell& cell) { cell.attr = attr; });
}

void Screen::box(int top, int left, int bottom, int right, std::string_view frame, Attr attr,
                 bool fill) {
  if (bottom < top || right < left) return;
  auto part = [&](std::size_t i) -> unsigned char {
    return i < frame.size() ? static_cast<unsigned char>(frame[i]) : ' ';
  };
  // In a box two rows high, top + 1 is past bottom - 1, so the inside and the sides draw nothing.
  if (fill) this->fill(top + 1, left + 1, bottom - 1, right - 1, part(8), attr);
  this->fill(top, left + 1, top, right - 1, part(1), attr);
  this->fill(bottom, left + 1, bottom, right - 1, part(5), attr);
  this->fill(top + 1, left, bottom - 1, left, part(7), attr);
  this->fill(top + 1, right, bottom - 1, right, part(3), attr);
  this->fill(top, left, top, left, part(0), attr);
  this->fill(top, right, top, right, part(2), attr);
  this->fill(bottom, right, bottom, right, part(4), attr);
  this->fill(bottom, left, bottom, left, part(6), attr);
}

void Screen::shadow(int top, int left, int bottom, int right) {
  recolour(bottom + 1, left + 2, bottom + 1, right + 2, kPlainAttr);
  recolour(top + 1, right + 1, bottom + 1, right + 2, kPlainAttr);
}

// The region keeps the clipped corner and size: rows 28 to 35 of a 30-row screen give top 28 and 2
// rows. Wholly off screen it is empty, and restore() does nothing.
SavedRegion Screen::save(int top, int left, int bottom, int right) const {
  SavedRegion region;
  region.top = std::max(top, 0);
  region.left = std::max(left, 0);
  region.rows = std::max(std::min(bottom, rows_ - 1) - region.top + 1, 0);
  region.cols = std::max(std::min(right, cols_ - 1) - region.left + 1, 0);
  region.cells.reserve(static_cast<std::size_t>(region.rows) * region.cols);
  for (int r = 0; r < region.rows; ++r) {
    for (int c = 0; c < region.cols; ++c)
      region.cells.push_back(at(region.top + r, region.left + c));
  }
  return region;
}

void Screen::restore(const SavedRegion& region) {
  for (int r = 0; r < region.rows; ++r) {
    for (int c = 0; c < region.cols; ++c) {
      const int row = region.top + r;
      const int col = region.left + c;
      // The screen may have been resized since the save, so each cell is checked; the index uses
      // the region's own width.
      if (contains(row, col)) at(row, col) = region.cells[r * region.cols + c];
    }
  }
}

std::string Screen::text(int row, int col, int length) const {
  std::string out;
  if (row < 0 || row >= rows_) return out;
  // A negative column still counts towards the length: column -2 with length 5 ends at 3 and gives
  // columns 0 to 2.
  const int end = length < 0 ? cols_ : std::min(cols_, col + length);
  for (int c = std::max(col, 0); c < end; ++c) out += static_cast<char>(at(row, c).ch);
  return out;
}

std::string Screen::dump() const {
  std::string out;
  char number[16];
  for (int r = 0; r < rows_; ++r) {
    std::snprintf(number, sizeof number, "%2d|", r);
    out += number;
    // Glyphs keep control bytes from breaking the line, one character for each cell.
    out += cp437GlyphsToUtf8(text(r));
    out += "|\n";
  }
  return out;
}

}  // namespace tlr::term
