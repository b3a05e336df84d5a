// The percentage gauge of long operations.

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/dialogs.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"

namespace tlr::kit {

namespace {

// The last whole percentage shown; one gauge at a time in the program.
int lastShown = 0;

// drawGauge(), updateGauge() and indexBar() work from the same middle, so their offsets must
// change together.
int middleRow() { return term::console().lastRow() / 2; }
int middleCol() { return term::console().lastCol() / 2; }

}  // namespace

// The clamp matters at the end: at 100 percent updateGauge() asks for 1 + 40 = 41 blocks and gets
// 40.
std::string gaugeBar(int blocks) {
  blocks = std::clamp(blocks, 0, 40);
  return std::string(static_cast<std::size_t>(blocks), '\xB2') +       // "▓"
         std::string(static_cast<std::size_t>(40 - blocks), '\xB0');  // "░"
}

void drawGauge(std::string_view title, std::string_view colour) {
  auto& con = term::console();
  const term::ColourString before = con.colour();
  if (colour.size() >= 3) con.setColour(colour);
  const int r = middleRow();
  const int c = middleCol();
  {
    term::Console::Batch batch;
    con.box(r + 2, c - 21, r + 8, c + 22, term::kBoxFrame, term::Slot::Standard, true);
    con.shadow(r + 2, c - 21, r + 8, c + 22);
    con.say(r + 3, c - 19, padCentre(title, 40));
    con.say(r + 4, c - 21, "\xC3" + std::string(42, '\xC4') + "\xB4");  // "├──┤"
    con.say(r + 5, c - 19, "               0% Complete               ");
    con.say(r + 6, c - 19, "0        25        50        75      100");
    con.say(r + 7, c - 19, gaugeBar(1));
  }
  // Without this reset a second gauge would stand still until it passed the last percentage of the
  // one before.
  lastShown = 0;
  con.setColour(before);
}

// Redraws only when the whole percentage rises, so a lower or repeated value changes nothing.
void updateGauge(double percent) {
  const int whole = static_cast<int>(std::floor(percent));
  if (whole <= lastShown) return;
  lastShown = whole;
  auto& con = term::console();
  const int r = middleRow();
  const int c = middleCol();
  // Right-aligned in three cells, so its last digit replaces the "0" in front of "% Complete".
  std::string number = std::to_string(static_cast<long>(std::lround(percent)));
  if (number.size() < 3) number.insert(0, 3 - number.size(), ' ');
  {
    term::Console::Batch batch;
    con.say(r + 5, c - 6, number);
    // One block shows from the start; a full gauge is exactly 40 cells.
    con.say(r + 7, c - 19, gaugeBar(1 + static_cast<int>(std::floor(percent * 0.4))));
  }
  // Keys typed during the work are dropped first, or one of them would end the pause on the full
  // gauge at once.
  if (whole == 100) {
    con.clearTypeAhead();
    con.waitKey(1);
  }
}

}  // namespace tlr::kit
