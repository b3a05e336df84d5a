// Guards that put back what a screen changes on the console, however the
// screen is left (a return, an error box, an abort).
#pragma once

#include "platform/term/console.h"

namespace tlr::kit {

// Restores the colour string in force when it was made.
class ColourGuard {
 public:
  ColourGuard() : colour_(term::console().colour()) {}
  ~ColourGuard() { term::console().setColour(colour_); }
  ColourGuard(const ColourGuard&) = delete;
  ColourGuard& operator=(const ColourGuard&) = delete;

 private:
  term::ColourString colour_;
};

// Restores the colour string and the cursor shape.
class ColourAndCursorGuard {
 public:
  ColourAndCursorGuard() : cursor_(term::console().cursorShape()) {}
  ~ColourAndCursorGuard() { term::console().setCursorShape(cursor_); }
  ColourAndCursorGuard(const ColourAndCursorGuard&) = delete;
  ColourAndCursorGuard& operator=(const ColourAndCursorGuard&) = delete;

 private:
  ColourGuard colour_;
  term::CursorShape cursor_;
};

}  // namespace tlr::kit
