// The escape sequences terminals send for the keys without a character,
// decoded by their common forms rather than by the terminal description:
// a terminal whose TERM names another family (tmux or screen started with
// TERM=xterm-256color send Home as ESC [ 1 ~, which xterm's description
// calls nothing) still gives Home and End, and no part of an unknown
// sequence is ever taken for typed text.
//
// Forms understood, after ESC:
//   [ A..D  O A..D          arrows (VT100 normal and application modes)
//   [ H  [ F  O H  O F      Home, End (xterm)
//   [ 1~ [ 7~  [ 4~ [ 8~    Home, End (VT220, tmux, screen, Linux; rxvt)
//   [ 2~ [ 3~ [ 5~ [ 6~     Ins, Del, PgUp, PgDn
//   O P..S  [ 11~..[ 15~    F1-F4 (xterm), F1-F5 (VT220, rxvt)
//   [ [ A..E                F1-F5 (Linux console)
//   [ 17~..[ 21~            F6-F10
//   [ 15;2~  [ 28~          Shift-F5 (xterm; Linux console and rxvt)
//   O M, O p..y ...         the keypad's Enter, digits and signs
// F11, F12, other shifted keys and keys with Ctrl or Alt held are read
// whole and ignored: the program has no use for them.
#pragma once

#include <string_view>

namespace tlr::term {

struct KeySequence {
  enum class State {
    Key,      // a whole sequence: `code` is its key, or 0 for one to ignore
    Partial,  // the start of a sequence: read on
    NotOne,   // ESC and something that begins no sequence
  };
  State state = State::NotOne;
  int code = 0;
};

// Decodes the bytes read so far, ESC first.
KeySequence decodeKeySequence(std::string_view bytes);

}  // namespace tlr::term
