// Demonstration of the terminal back end, driven by the tmux test: draws a
// shadowed box on the standard background and names every key read, until
// "q" is pressed.
#include <string>

#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "platform/term/terminal.h"

using namespace tlr::term;

namespace {

constexpr int kTop = 8;
constexpr int kLeft = 15;
constexpr int kBottom = 17;
constexpr int kRight = 64;

// Resizing cuts as well as fills: text longer than width loses its tail, so the result is exactly
// width bytes and covers whatever a longer earlier string left in the field.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

}  // namespace

int main() {
  Console& con = console();
  con.setBackend(makeTerminalBackend());
  con.setCursorShape(CursorShape::Hidden);
  {
    // The enclosing braces end this batch before the loop first waits for a key.
    Console::Batch batch;
    con.clear(attrFromPair("w/n"));
    con.fill(1, 0, con.lastRow(), con.lastCol(), cp437("░")[0], attrFromPair("N+/W"));
    con.say(0, 0, padded("  TERMINAL DEMONSTRATION", kColumns), attrFromPair("W+/R"));
    con.setColour("W+/B,N/BG,,,W+/B");
    con.box(kTop, kLeft, kBottom, kRight);
    con.shadow(kTop, kLeft, kBottom, kRight);
    con.say(kTop, kLeft + 3, cp437("╡ Keyboard ╞"));
    con.say(kTop + 2, kLeft + 3, "Press keys to see their names; q quits.");
    con.say(kTop + 4, kLeft + 3, "Last key: ");
  }
  std::string history;
  while (true) {
    const int code = con.waitKey();
    if (code == 'q') break;
    const std::string name = key::name(code);
    history = history.empty() ? name : history + " " + name;
    // Drops the oldest bytes, possibly in mid-name, to keep the newest 44; drawn from column 18
    // they end at column 61, inside the right border at 64.
    if (history.size() > 44) history.erase(0, history.size() - 44);
    Console::Batch batch;
    // Column 28 follows directly on the ten-character label drawn from column 18.
    con.say(kTop + 4, kLeft + 13, padded(name, 20), Slot::Enhanced);
    con.say(kTop + 6, kLeft + 3, padded(history, 44));
  }
  return 0;
}
