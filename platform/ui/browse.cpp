/*
 * Shows rows of a data source as columns in a screen rectangle. Movement methods step the source
 * at once and only mark what has become stale; stabilize() then settles widths, reads rows if
 * needed and draws. Between calls the source stands on the row that rowPos_ marks in the window,
 * and refill() moves it about but must bring it back there. Cell values are kept in rows_, so
 * panning or recolouring redraws without reading the source again. Drawing and column movement
 * both take their positions from layout(), so they agree on which columns are visible.
 */
#include "platform/ui/browse.h"

#include <algorithm>

#include "platform/term/console.h"
#include "platform/ui/picture.h"

namespace tlr::ui {

namespace {
namespace key = term::key;

// Splits at each ";": "RUNS;SCORED" gives "RUNS" and "SCORED". An empty heading gives no lines at
// all, so it adds nothing to the heading height, while a trailing ";" adds an empty last line.
std::vector<std::string> headingLinesOf(const std::string& heading) {
  std::vector<std::string> lines;
  if (heading.empty()) return lines;
  std::size_t start = 0;
  while (true) {
    const auto semi = heading.find(';', start);
    lines.push_back(
        heading.substr(start, semi == std::string::npos ? std::string::npos : semi - start));
    if (semi == std::string::npos) break;
    start = semi + 1;
  }
  return lines;
}

// The result is exactly `width` characters: "42" at width 5, right-aligned, becomes three blanks
// and "42". Longer text keeps its first characters under either alignment, and a negative width
// gives an empty string.
std::string fitted(std::string text, int width, bool alignRight) {
  const auto w = static_cast<std::size_t>(std::max(width, 0));
  if (text.size() > w) {
    text.resize(w);
  } else if (alignRight) {
    text.insert(0, w - text.size(), ' ');
  } else {
    text.resize(w, ' ');
  }
  return text;
}
}  // namespace

CellColours numberColours(const xbase::Value& value) {
  if (!value.isNumber()) return {1, 2};
  if (value.asNumber() < 0) return {7, 8};
  return {5, 6};
}

Browse::Browse(int top, int left, int bottom, int right, BrowseSource source)
    : top_(top),
      left_(left),
      bottom_(bottom),
      right_(right),
      source_(std::move(source)),
      colours_(term::console().colour()) {}

void Browse::setColours(std::string_view colours) {
  colours_ = term::ColourString(colours).over(term::console().colour());
  needFullDraw_ = true;
}

void Browse::setSeparators(std::string headingSeparator, std::string columnSeparator) {
  headingSeparator_ = std::move(headingSeparator);
  columnSeparator_ = std::move(columnSeparator);
  needFullDraw_ = true;
}

void Browse::addColumn(BrowseColumn column) {
  columns_.push_back(std::move(column));
  // Has the next stabilize() measure widths again. Columns already measured keep theirs, because
  // configureWidths() passes over widths above 0.
  configured_ = false;
  needFullDraw_ = true;
}

void Browse::setFrozen(int count) {
  // The count is limited to the columns added so far, so columns must be added first: on an empty
  // browse every count becomes 0.
  frozen_ = std::clamp(count, 0, columnCount());
  firstScrollColumn_ = std::max(firstScrollColumn_, frozen_ + 1);
  needFullDraw_ = true;
}

term::Attr Browse::pairAttr(int pair) const {
  // A colour block may return any number; those outside 1 to 8 take the nearest valid pair.
  return colours_.pair(std::clamp(pair, 1, 8));
}

int Browse::headingLines() const {
  std::size_t lines = 0;
  for (const BrowseColumn& c : columns_) lines = std::max(lines, headingLinesOf(c.heading).size());
  return static_cast<int>(lines);
}

int Browse::dataTop() const {
  // With top 5, two heading lines and a separator line, data starts at row 8.
  return top_ + headingLines() + (headingSeparator_.empty() ? 0 : 1);
}

int Browse::rowCount() const {
  // Never below 1, even when the headings fill the rectangle, so that refill() has a valid range
  // to clamp rowPos_ to; drawRow() then refuses rows below bottom_.
  return std::max(bottom_ - dataTop() + 1, 1);
}

// ---- Movement ---------------------------------------------------------------

void Browse::moved() {
  hitTop_ = false;
  hitBottom_ = false;
}

void Browse::down() {
  moved();
  if (source_.skip(1) != 1) {
    hitBottom_ = true;
    return;
  }
  // The next row is already held in rows_, so only the marker moves and stabilize() redraws just
  // two rows.
  if (rowPos_ < rowsShown()) {
    ++rowPos_;
  } else {
    needRefill_ = true;  // scroll: the new row comes in at the bottom
    // refill() keeps the current row at this place, so the new row lands on the last line with the
    // earlier ones above it.
    rowPos_ = rowCount();
  }
}

void Browse::up() {
  moved();
  if (source_.skip(-1) != -1) {
    hitTop_ = true;
    return;
  }
  if (rowPos_ > 1) {
    --rowPos_;
  } else {
    // rowPos_ stays 1, so refill() starts the window at the row just reached and the others shift
    // down.
    needRefill_ = true;
  }
}

void Browse::pageDown() {
  moved();
  // A shortened jump still counts as a move: with 5 rows left in a 17-row window it goes 5 rows
  // and hitBottom_ stays false. Only the next attempt, which moves nothing, sets it.
  if (source_.skip(rowCount()) == 0) {
    hitBottom_ = true;
    return;
  }
  needRefill_ = true;
}

void Browse::pageUp() {
  moved();
  if (source_.skip(-rowCount()) == 0) {
    hitTop_ = true;
    return;
  }
  needRefill_ = true;
}

void Browse::goTop() {
  moved();
  source_.goTop();
  rowPos_ = 1;
  needRefill_ = true;
}

void Browse::goBottom() {
  moved();
  source_.goBottom();
  // Asks for the last line; refill() lowers this when there are fewer rows. With 3 rows in a
  // 17-row window it can step back only 2, so rowPos_ becomes 3.
  rowPos_ = rowCount();
  needRefill_ = true;
}

void Browse::keepColumnVisible() {
  if (colPos_ <= frozen_) return;
  if (colPos_ < firstScrollColumn_) firstScrollColumn_ = colPos_;
  // Column widths differ, so the first column is advanced one at a time and the layout tried again
  // until the current column fits. The loop ends at the latest when the current column is itself
  // the first scrolled one.
  while (firstScrollColumn_ < colPos_) {
    bool visible = false;
    for (const Placed& p : layout()) visible = visible || p.column == colPos_;
    if (visible) break;
    ++firstScrollColumn_;
  }
}

void Browse::left() {
  moved();
  if (colPos_ > 1) setColumn(colPos_ - 1);
}

void Browse::right() {
  moved();
  if (colPos_ < columnCount()) setColumn(colPos_ + 1);
}

void Browse::setColumn(int number) {
  colPos_ = std::clamp(number, 1, std::max(columnCount(), 1));
  keepColumnVisible();
  needFullDraw_ = true;  // the highlighted cell moves, maybe the columns too
}

void Browse::panLeft() {
  moved();
  if (firstScrollColumn_ <= frozen_ + 1) return;
  --firstScrollColumn_;
  needFullDraw_ = true;
  const auto shown = layout();
  // Panning left can push the current column off the right edge; the last column still shown then
  // becomes current. A frozen column does not pan, so it is left alone.
  if (colPos_ > frozen_ && std::none_of(shown.begin(), shown.end(),
                                        [&](const Placed& p) { return p.column == colPos_; })) {
    colPos_ = shown.back().column;
  }
}

void Browse::panRight() {
  moved();
  const auto shown = layout();
  // Stops once the last column is on screen.
  if (shown.empty() || shown.back().column >= columnCount()) return;
  ++firstScrollColumn_;
  needFullDraw_ = true;
  if (colPos_ > frozen_ && colPos_ < firstScrollColumn_) colPos_ = firstScrollColumn_;
}

// True means the key was a movement key, not that the move succeeded; hitTop() and hitBottom()
// tell that.
bool Browse::applyKey(int code) {
  switch (code) {
    case key::Up:
      up();
      return true;
    case key::Down:
      down();
      return true;
    case key::PgUp:
      pageUp();
      return true;
    case key::PgDn:
      pageDown();
      return true;
    case key::Home:
      goTop();
      return true;
    case key::End:
      goBottom();
      return true;
    case key::Left:
      left();
      return true;
    case key::Right:
      right();
      return true;
    default:
      return false;
  }
}

// ---- Reading rows -----------------------------------------------------------

std::vector<xbase::Value> Browse::readRow() const {
  std::vector<xbase::Value> row;
  row.reserve(columns_.size());
  // A column without a value closure still gets an entry, so column n is found at index n - 1 of
  // every row read.
  for (const BrowseColumn& c : columns_) row.push_back(c.value ? c.value() : xbase::Value());
  return row;
}

// Measures against the row the source stands on now, so a longer value met later is cut to this
// width. A heading "RUNS;SCORED" over a 4-character value gives width 6.
void Browse::configureWidths() {
  const bool empty = source_.isEmpty && source_.isEmpty();
  for (BrowseColumn& c : columns_) {
    if (c.width > 0) continue;
    int width = 0;
    for (const std::string& line : headingLinesOf(c.heading)) {
      width = std::max(width, static_cast<int>(line.size()));
    }
    if (!empty && c.value) {
      width = std::max(width, static_cast<int>(transform(c.value(), c.picture).size()));
    }
    // At least 1, since 0 means "not measured yet".
    c.width = std::max(width, 1);
  }
  configured_ = true;
  // Unmeasured columns counted as width 0 in layout(), so a column chosen earlier may no longer
  // fit on screen.
  keepColumnVisible();
}

// Fills the window around the current row: the current row stays at its
// place in the window where the data allows, and the window is kept full
// when the data ends before its bottom.
void Browse::refill() {
  rows_.clear();
  needRefill_ = false;
  needFullDraw_ = true;
  if (source_.isEmpty && source_.isEmpty()) {
    rowPos_ = 1;
    return;
  }
  const int window = rowCount();
  rowPos_ = std::clamp(rowPos_, 1, window);
  // Counts the rows that really exist above, at most rowPos_ - 1. Example with a window of 5, 7
  // records, record 7 current and rowPos_ 3: back is 2 and the reading below collects records 5, 6
  // and 7, leaving `at` at 2.
  const long back = -source_.skip(-(rowPos_ - 1));
  std::vector<std::vector<xbase::Value>> rows;
  rows.push_back(readRow());
  long at = 0;  // the row the source stands on
  while (static_cast<int>(rows.size()) < window && source_.skip(1) == 1) {
    rows.push_back(readRow());
    ++at;
  }
  long current = back;
  if (static_cast<int>(rows.size()) < window) {
    // The data ended first: bring in rows from above the top.
    source_.skip(-at);
    at = 0;
    // In the example the source is back on record 5 and steps up 2 more to record 3. Records 3 and
    // 4 are read and put in front, so `current` becomes 4.
    const long extra = -source_.skip(-(window - static_cast<long>(rows.size())));
    std::vector<std::vector<xbase::Value>> above;
    for (long i = 0; i < extra; ++i) {
      above.push_back(readRow());
      source_.skip(1);
    }
    rows.insert(rows.begin(), above.begin(), above.end());
    current += extra;
    // The loop stepped past each added row, so the source again stands on the first row read
    // originally, now at index `extra`.
    at = extra;
  }
  // Returns the source to the row it stood on at entry, which column closures and later moves rely
  // on. In the example it skips 4 - 2 = 2, to record 7, and rowPos_ becomes 5.
  source_.skip(current - at);
  rows_ = std::move(rows);
  rowPos_ = static_cast<int>(current) + 1;
}

void Browse::refreshAll() {
  needRefill_ = true;
}

void Browse::refreshCurrent() {
  // Nothing to redraw when the source is empty or no rows have been read yet. Call this after
  // stabilize(): with a refill pending, the source may already stand on a row that rows_ does not
  // hold.
  if (rowPos_ < 1 || rowPos_ > rowsShown()) return;
  rows_[static_cast<std::size_t>(rowPos_ - 1)] = readRow();
  drawRow(rowPos_ - 1);
  term::console().flush();
}

void Browse::invalidate() {
  needFullDraw_ = true;
}

// ---- Drawing ----------------------------------------------------------------

std::vector<Browse::Placed> Browse::layout() const {
  std::vector<Placed> placed;
  const int sepWidth = static_cast<int>(columnSeparator_.size());
  int x = left_;
  auto place = [&](int number) {
    const int width = columns_[static_cast<std::size_t>(number - 1)].width;
    const int start = placed.empty() ? x : x + sepWidth;
    // Always show at least the first column, cut at the right edge.
    if (start + width - 1 > right_ && !placed.empty()) return false;
    placed.push_back({number, start});
    x = start + width;
    return true;
  };
  for (int c = 1; c <= frozen_ && c <= columnCount(); ++c) {
    // When the frozen columns already use up the width, no scrolling column is placed.
    if (!place(c)) return placed;
  }
  for (int c = std::max(firstScrollColumn_, frozen_ + 1); c <= columnCount(); ++c) {
    if (!place(c)) break;
  }
  return placed;
}

std::string Browse::cellText(int column, const xbase::Value& value) const {
  const BrowseColumn& c = columns_[static_cast<std::size_t>(column - 1)];
  return fitted(transform(value, c.picture), c.width, value.isNumber());
}

void Browse::drawHeadings() const {
  auto& con = term::console();
  const int lines = headingLines();
  const term::Attr attr = pairAttr(1);
  const auto shown = layout();
  const int sepWidth = static_cast<int>(columnSeparator_.size());
  for (int r = 0; r < lines; ++r) con.fill(top_ + r, left_, top_ + r, right_, ' ', attr);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const BrowseColumn& c = columns_[static_cast<std::size_t>(shown[i].column - 1)];
    const auto headLines = headingLinesOf(c.heading);
    // Headings stand on the separator: a one-line heading on the last line.
    const int offset = lines - static_cast<int>(headLines.size());
    for (int r = 0; r < lines; ++r) {
      if (i > 0) con.say(top_ + r, shown[i].x - sepWidth, columnSeparator_, attr);
      // Negative on the lines above a shorter heading: with two lines and a one-line heading, r =
      // 0 gives -1 and a blank, r = 1 gives its text.
      const int index = r - offset;
      const std::string text =
          index >= 0 ? headLines[static_cast<std::size_t>(index)] : std::string();
      con.say(top_ + r, shown[i].x, fitted(text, std::min(c.width, right_ - shown[i].x + 1), false),
              attr);
    }
  }
  if (headingSeparator_.empty()) return;
  const int row = top_ + lines;
  con.fill(row, left_, row, right_, ' ', attr);
  const char fillChar = headingSeparator_[0];
  std::string joint = headingSeparator_;
  // Forced to the width of the column separator so that the joint sits exactly in the gap between
  // columns: it is cut when longer and filled with its first character when shorter.
  joint.resize(static_cast<std::size_t>(sepWidth), fillChar);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const BrowseColumn& c = columns_[static_cast<std::size_t>(shown[i].column - 1)];
    if (i > 0) con.say(row, shown[i].x - sepWidth, joint, attr);
    const int width = std::min(c.width, right_ - shown[i].x + 1);
    con.say(row, shown[i].x, std::string(static_cast<std::size_t>(std::max(width, 0)), fillChar),
            attr);
  }
}

void Browse::drawRow(int index) const {
  auto& con = term::console();
  const int row = dataTop() + index;
  if (row > bottom_) return;
  const term::Attr standard = pairAttr(1);
  // Blanking the whole line first also clears the space right of the last column and the lines
  // below the last row of data.
  con.fill(row, left_, row, right_, ' ', standard);
  if (index >= rowsShown()) return;
  const auto& values = rows_[static_cast<std::size_t>(index)];
  const auto shown = layout();
  const int sepWidth = static_cast<int>(columnSeparator_.size());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const int number = shown[i].column;
    const BrowseColumn& c = columns_[static_cast<std::size_t>(number - 1)];
    const xbase::Value& value = values[static_cast<std::size_t>(number - 1)];
    const CellColours pairs = c.colour ? c.colour(value) : CellColours{};
    const bool current = autoHighlight_ && index + 1 == rowPos_ && number == colPos_;
    if (i > 0) con.say(row, shown[i].x - sepWidth, columnSeparator_, standard);
    std::string text = cellText(number, value);
    // Only the first placed column can be wider than the room left; it is cut at the right edge
    // here so that nothing is drawn outside the rectangle.
    text.resize(static_cast<std::size_t>(std::max(std::min(c.width, right_ - shown[i].x + 1), 0)));
    con.say(row, shown[i].x, text, pairAttr(current ? pairs.current : pairs.normal));
  }
}

bool Browse::stabilize() {
  auto& con = term::console();
  term::Console::Batch batch;
  if (!configured_) configureWidths();
  // Must come before the drawing test: refill() may change rowPos_ and always asks for a full
  // draw.
  if (needRefill_) refill();
  if (needFullDraw_) {
    drawHeadings();
    for (int i = 0; i < rowCount(); ++i) drawRow(i);
    needFullDraw_ = false;
  } else if (drawnRowPos_ != rowPos_) {
    // The row drawn as current before is redrawn to lose its highlight, then the new one to gain
    // it.
    if (drawnRowPos_ >= 1) drawRow(drawnRowPos_ - 1);
    drawRow(rowPos_ - 1);
  }
  drawnRowPos_ = rowPos_;
  const CellPlace cell = currentCell();
  con.setCursorPos(cell.row, cell.col);
  return true;
}

void Browse::recolourCurrentRow(int pair) {
  const auto shown = layout();
  if (shown.empty()) return;
  const int row = dataTop() + rowPos_ - 1;
  const BrowseColumn& last = columns_[static_cast<std::size_t>(shown.back().column - 1)];
  // Colours run from the left edge through the separators to the end of the last visible column,
  // not to the end of the rectangle.
  const int end = std::min(shown.back().x + last.width - 1, right_);
  term::console().recolour(row, left_, row, end, pairAttr(pair));
}

CellPlace Browse::currentCell() const {
  // Width stays 0 when the current column is not on screen or there are no columns, which a caller
  // can test before editing in place.
  CellPlace place{dataTop() + rowPos_ - 1, left_, 0};
  for (const Placed& p : layout()) {
    if (p.column == colPos_) {
      place.col = p.x;
      place.width =
          std::min(columns_[static_cast<std::size_t>(p.column - 1)].width, right_ - p.x + 1);
    }
  }
  return place;
}

// `current` is captured by reference and must outlive the source and any browse holding it.
BrowseSource arraySource(int& current, std::function<int()> rowCount) {
  BrowseSource source;
  source.goTop = [&current] { current = 1; };
  source.goBottom = [&current, rowCount] { current = std::max(rowCount(), 1); };
  source.skip = [&current, rowCount](long rows) -> long {
    const int count = rowCount();
    // Without this, clamp would get an upper bound of 0 below its lower bound of 1, which is
    // undefined.
    if (count == 0) return 0;
    // From row 9 of 10, a skip of 5 stops at row 10 and returns 1.
    const long target = std::clamp<long>(current + rows, 1, count);
    const long moved = target - current;
    current = static_cast<int>(target);
    return moved;
  };
  source.isEmpty = [rowCount] { return rowCount() == 0; };
  return source;
}

}  // namespace tlr::ui
