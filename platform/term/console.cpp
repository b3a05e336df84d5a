/*
 * Holds the drawing, cursor and colour state of the console and passes it to the device. Drawing
 * calls update the cell buffer and any cursor move first, then call changed(), which marks the
 * console dirty and flushes unless a Batch is open. A flush sends the cells and then the cursor,
 * so both must be up to date by then. Installing a device resets the state through the same
 * routine the constructor uses.
 */
#include "platform/term/console.h"

#include <cmath>

#include "platform/term/headless.h"

namespace tlr::term {

Ticks ticksFromSeconds(double seconds) {
  // Short times can round to nothing: 0.02 s is 0.36 ticks and gives 0, while 0.1 s is 1.82 and
  // gives 2.
  return static_cast<Ticks>(std::llround(seconds * kTicksPerSecond));
}

Console::Console() : backend_(std::make_unique<HeadlessBackend>()) {
  resetState(kDefaultRows);
}

// Ending the terminal back end gives the terminal back to the shell.
Console::~Console() = default;

Console& console() {
  static Console instance;
  return instance;
}

void Console::setBackend(std::unique_ptr<Backend> backend) {
  // The old device is destroyed here, before the new one is first drawn on. The pointer must not
  // be null, as resetState() uses it at once.
  backend_ = std::move(backend);
  resetState(kDefaultRows);
}

void Console::resetState(int rows) {
  screen_.resize(rows, kColumns);
  colour_ = ColourString();
  cursorShape_ = CursorShape::Normal;
  cursorRow_ = 0;
  cursorCol_ = 0;
  batchDepth_ = 0;
  typeAhead_.clear();
  lastKey_ = 0;
  hotKeys_.clear();
  runningHotKeys_.clear();
  periodicAction_ = nullptr;
  periodicRunning_ = false;
  backend_->invalidate();
  dirty_ = true;
  flush();
}

bool Console::setRows(int rows) {
  // Asked before anything changes, so a refusal leaves screen and cursor alone. Unlike
  // resetState(), a switch keeps colours, type-ahead and hot keys.
  if (!backend_->supportsRows(rows)) return false;
  screen_.resize(rows, kColumns);
  cursorRow_ = 0;
  cursorCol_ = 0;
  backend_->invalidate();
  changed();
  return true;
}

ColourString Console::setColour(std::string_view colours) {
  return setColour(ColourString(colours));
}

ColourString Console::setColour(const ColourString& colours) {
  ColourString before = colour_;
  // colour_ starts with all eight pairs given and over() keeps it so; the returned string
  // therefore replaces every pair when it is set again.
  colour_ = colours.over(colour_);
  return before;
}

Attr Console::attr(const Paint& paint) const {
  if (const Attr* a = std::get_if<Attr>(&paint.value())) return *a;
  // A slot is looked up at drawing time, so it follows setColour(); cells already drawn keep their
  // attribute.
  return colour_.pair(std::get<Slot>(paint.value()));
}

void Console::say(int row, int col, std::string_view text, const Paint& paint) {
  cursorCol_ = screen_.put(row, col, text, attr(paint));
  cursorRow_ = row;
  changed();
}

void Console::say(std::string_view text, const Paint& paint) {
  say(cursorRow_, cursorCol_, text, paint);
}

void Console::fill(int top, int left, int bottom, int right, unsigned char ch, const Paint& paint) {
  screen_.fill(top, left, bottom, right, ch, attr(paint));
  changed();
}

void Console::clear(int top, int left, int bottom, int right, const Paint& paint) {
  screen_.fill(top, left, bottom, right, ' ', attr(paint));
  cursorRow_ = top;
  cursorCol_ = left;
  changed();
}

void Console::clear(const Paint& paint) {
  clear(0, 0, lastRow(), lastCol(), paint);
}

void Console::box(int top, int left, int bottom, int right, std::string_view frame,
                  const Paint& paint, bool fill) {
  screen_.box(top, left, bottom, right, frame, attr(paint), fill);
  changed();
}

void Console::shadow(int top, int left, int bottom, int right) {
  screen_.shadow(top, left, bottom, right);
  changed();
}

void Console::recolour(int top, int left, int bottom, int right, Attr attr) {
  screen_.recolour(top, left, bottom, right, attr);
  changed();
}

SavedRegion Console::saveRegion(int top, int left, int bottom, int right) const {
  return screen_.save(top, left, bottom, right);
}

void Console::restore(const SavedRegion& region) {
  screen_.restore(region);
  changed();
}

void Console::changed() {
  dirty_ = true;
  if (batchDepth_ == 0) flush();
}

void Console::flush() {
  if (!dirty_) return;
  dirty_ = false;
  backend_->present(screen_);
  backend_->setCursor(cursorShape_, cursorRow_, cursorCol_);
}

Console::Batch::Batch() {
  ++console().batchDepth_;
}

Console::Batch::~Batch() {
  Console& con = console();
  // With two nested batches the count goes 2, 1, 0 and only the last step flushes, which does
  // nothing if no change is pending.
  if (--con.batchDepth_ == 0) con.flush();
}

CursorShape Console::setCursorShape(CursorShape shape) {
  const CursorShape before = cursorShape_;
  cursorShape_ = shape;
  changed();
  return before;
}

void Console::setCursorPos(int row, int col) {
  cursorRow_ = row;
  cursorCol_ = col;
  changed();
}

}  // namespace tlr::term
