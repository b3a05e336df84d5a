// Colour strings taken apart: the five comma-separated parts of a colour
// string and the attribute byte of one "fg/bg" pair.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/term/colour.h"

namespace tlr::kit {

// The attribute byte of a pair "fg/bg": N 0, B 1, G 2, BG 3, R 4, RB 5,
// GR 6, W 7 (any case); "+" anywhere adds 8, "*" anywhere 128; the byte is
// fg + 16 x bg ("GR+/B" is 30, "N/BG" 48).
int attribValue(std::string_view pair);

// The first five parts of a colour string, cut at its commas and trimmed of
// blanks; parts it does not give are empty. Part 1 (index 0) is the
// standard pair, part 2 the highlight.
using ColourParts = std::array<std::string, 5>;
ColourParts colSplit(std::string_view colours);

}  // namespace tlr::kit
