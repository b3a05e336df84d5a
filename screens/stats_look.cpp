/*
 * Places the box of a statistics browse, builds the text set into its border and colours its
 * current row. statsBoxRows() is plain arithmetic, and sayInBorder() draws what borderText()
 * makes, which in turn leaves the centring to centredInRule(). The browse itself stays the
 * caller's: keys go to it through moveStatsBrowse(), and no state is kept here between calls.
 */
#include "screens/stats_look.h"

#include <algorithm>

#include "kit/screen_frame.h"
#include "platform/term/console.h"
#include "platform/term/keys.h"
#include "platform/ui/browse.h"

namespace tlr::screens {

namespace {

// Marks and rule are single bytes of code page 437, so size() counts screen cells; UTF-8 text
// would be centred wrongly.
constexpr std::string_view kLeftMark = "\xB5 ";   // "╡ "
constexpr std::string_view kRightMark = " \xC6";  // " ╞"
constexpr char kDoubleRule = '\xCD';              // "═"

}  // namespace

BoxRows statsBoxRows(int count, int lastRow, BoxRowRule rule) {
  const int half = lastRow / 2;
  BoxRows rows;
  // With count 10 and lastRow 24, half is 12, top 12 - 5 - 1 = 6 and bottom 12 + 6 + 1 = 19.
  rows.top = half - (count + 1) / 2 - 1 - (rule.oneHigher ? 1 : 0);
  rows.bottom = half + (count + 2) / 2 + 1 + (rule.oneLower ? 1 : 0);
  // Limited last, so that neither rule can push the box past these rows.
  rows.top = std::max(rows.top, 3);
  rows.bottom = std::min(rows.bottom, lastRow - 3);
  return rows;
}

std::string borderText(std::string_view text, int width) {
  std::string marked;
  marked.reserve(text.size() + 4);
  marked.append(kLeftMark).append(text).append(kRightMark);
  return centredInRule(marked, width);
}

std::string centredInRule(std::string_view marked, int width) {
  // A negative width must become 0 before the cast, which would otherwise turn it into a huge
  // unsigned size.
  const auto cells = static_cast<std::size_t>(std::max(width, 0));
  if (marked.size() >= cells) return std::string(marked.substr(0, cells));
  const std::size_t spare = cells - marked.size();
  return std::string(spare / 2, kDoubleRule) + std::string(marked) +
         std::string(spare - spare / 2, kDoubleRule);
}

void sayInBorder(int row, int left, int right, std::string_view text, std::string_view colours) {
  const term::ColourString paint(colours);
  term::console().say(row, left + 1, borderText(text, right - left - 1), paint);
}

void markCurrentRow(int top, int bottom, int left, int right, int row, term::Attr plain) {
  // The whole block is put back first; in the other order this would wipe out the new mark. A row
  // outside top to bottom gets no mark.
  if (top <= bottom) kit::attribSet(top, left, bottom, right, plain);
  if (row >= top && row <= bottom) kit::attribSet(row, left, row, right, term::kPlainAttr);
}

void endOfListTone() {
  auto& con = term::console();
  con.tone(125, 0);
  con.clearTypeAhead();
}

void redrawStatsBrowse(ui::Browse& browse) {
  browse.refreshAll();
  browse.invalidate();
  browse.stabilize();
  if (browse.hitTop() || browse.hitBottom()) endOfListTone();
}

bool moveStatsBrowse(ui::Browse& browse, int key) {
  namespace k = term::key;
  switch (key) {
    case k::Up:
    case k::Down:
    case k::PgUp:
    case k::PgDn:
    case k::Home:
    case k::End:
      return browse.applyKey(key);
    default:
      return false;
  }
}

}  // namespace tlr::screens
