// The look every statistics browse shares: the box rows worked out from the
// number of rows shown, a text centred in a box's border between "╡ " and
// " ╞", the mark of the current row, and the low tone at either end of a
// list (with the type-ahead dropped, so that a held key does not run on).
#pragma once

#include <string>
#include <string_view>

#include "platform/term/colour.h"

namespace tlr::ui {
class Browse;
}

namespace tlr::screens {

// How a layout moves the box off its centred rows.
struct BoxRowRule {
  bool oneHigher = false;  // two-line headings ("WKEEPER", "ALL-ROUNDER ...", "BATTER OUT")
  bool oneLower = false;   // an extra row at the foot ("... IMPACT")
};

struct BoxRows {
  int top = 0;
  int bottom = 0;
  friend bool operator==(const BoxRows&, const BoxRows&) = default;
};

// The rows of a box holding `count` rows of a browse, centred on the middle
// of the screen: with h = lastRow / 2, top h - (count + 1) / 2 - 1 (one
// higher by the rule), at least 3; bottom h + (count + 2) / 2 + 1 (one lower
// by the rule), at most lastRow - 3.
BoxRows statsBoxRows(int count, int lastRow, BoxRowRule rule = {});

// The border text "╡ " + text + " ╞" centred in `width` cells, padded on
// both sides with "═" (the extra cell of an odd difference on the right). A
// text too long for the width is cut on the right.
std::string borderText(std::string_view text, int width);
// The same for a text that carries its own marks (" ╡1 SEASONS ARE
// INCLUDED ╞").
std::string centredInRule(std::string_view marked, int width);

// Writes borderText() into the border row `row` of the box spanning columns
// left to right, between its corners, in `colours` (the colour string's
// first pair).
void sayInBorder(int row, int left, int right, std::string_view text,
                 std::string_view colours = "W+/B,N/BG,,,W+/B");

// The mark of the current row: the attribute of the cells of `row` from
// `left` to `right` set to 7 (white on black), the other rows of the browse
// (top to bottom) put back to `plain`.
void markCurrentRow(int top, int bottom, int left, int right, int row, term::Attr plain);

// The end-of-list tone: 125 Hz, length 0, and the keys typed ahead dropped.
void endOfListTone();

// The browse drawn again completely (the screen under it may have been
// written over) and, when it stands on its first or last row, the
// end-of-list tone.
void redrawStatsBrowse(ui::Browse& browse);

// The keys that move every statistics browse alike: Up, Down, PgUp, PgDn
// (a row or a page), Home and End (first and last row). False, and nothing
// done, for any other key.
bool moveStatsBrowse(ui::Browse& browse, int key);

}  // namespace tlr::screens
