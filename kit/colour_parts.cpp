/*
 * Hands a colour pair to the terminal layer for its attribute byte and cuts a colour string into
 * five trimmed parts.
 */
#include "kit/colour_parts.h"

namespace tlr::kit {

int attribValue(std::string_view pair) {
  return term::attrFromPair(pair).value;
}

ColourParts colSplit(std::string_view colours) {
  ColourParts parts;
  std::size_t start = 0;
  for (std::string& part : parts) {
    if (start > colours.size()) break;
    const std::size_t comma = colours.find(',', start);
    std::string_view piece = colours.substr(
        start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    const auto first = piece.find_first_not_of(' ');
    // A blank piece leaves its part empty: "W+/R,W+/B,,,W+/R" fills indexes 0, 1 and 4.
    if (first != std::string_view::npos) {
      part = std::string(piece.substr(first, piece.find_last_not_of(' ') - first + 1));
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return parts;
}

}  // namespace tlr::kit
