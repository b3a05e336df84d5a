/*
 * Swaps the console's display state: the current one is captured before a saved one is applied, so
 * the returned value can itself be restored later.
 */
#include "kit/screen_environment.h"

namespace tlr::kit {

ScreenEnvironment setScrEnv(const std::optional<ScreenEnvironment>& saved) {
  term::Console& con = term::console();
  ScreenEnvironment current{con.cursorShape(), con.colour(), con.cursorRow(), con.cursorCol(),
                            con.saveScreen()};
  if (saved) {
    con.restore(saved->screen);
    con.setColour(saved->colour);
    con.setCursorPos(saved->row, saved->col);
    con.setCursorShape(saved->cursorShape);
  }
  return current;
}

}  // namespace tlr::kit
