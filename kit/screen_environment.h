// The screen environment a handler saves before it draws over everything
// and puts back afterwards: cursor shape, colour, cursor position and the
// whole screen image.
//
// Namespace tlr::kit.
#pragma once

#include <optional>

#include "platform/term/console.h"

namespace tlr::kit {

struct ScreenEnvironment {
  term::CursorShape cursorShape = term::CursorShape::Normal;
  term::ColourString colour;
  int row = 0;
  int col = 0;
  term::SavedRegion screen;
};

// The current environment; when a saved one is given it is put back (and
// the environment found before is returned).
ScreenEnvironment setScrEnv(const std::optional<ScreenEnvironment>& saved = std::nullopt);

}  // namespace tlr::kit
