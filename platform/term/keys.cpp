/*
 * Turns a key code into a readable name: the named keys are matched first, then ranges of codes
 * are worked out by arithmetic.
 */
#include "platform/term/keys.h"

#include "platform/term/cp437.h"

namespace tlr::term::key {

std::string name(int code) {
  switch (code) {
    case None:
      return "None";
    case Backspace:
      return "Backspace";
    case Tab:
      return "Tab";
    case Enter:
      return "Enter";
    case Esc:
      return "Esc";
    case CtrlBackspace:
      return "Ctrl-Backspace";
    case Up:
      return "Up";
    case Down:
      return "Down";
    case Left:
      return "Left";
    case Right:
      return "Right";
    case Home:
      return "Home";
    case End:
      return "End";
    case PgUp:
      return "PgUp";
    case PgDn:
      return "PgDn";
    case Ins:
      return "Ins";
    case Del:
      return "Del";
    case ShiftF5:
      return "Shift-F5";
    case AltC:
      return "Alt-C";
    default:
      break;
  }
  if (code >= F1 && code <= F10) return "F" + std::to_string(code - F1 + 1);
  // Backspace, Tab and Enter have returned by now, so 8 is not shown as Ctrl-H; 23 gives 'A' + 22,
  // Ctrl-W.
  if (code >= 1 && code <= 26) return std::string("Ctrl-") + static_cast<char>('A' + code - 1);
  if (code >= 32 && code <= 255) {
    return "'" + cp437ToUtf8(std::string(1, static_cast<char>(code))) + "'";
  }
  // What is left, such as 28 to 31 or a negative code, shows its number.
  return "Key " + std::to_string(code);
}

}  // namespace tlr::term::key
