// The terminal back end (ncursesw): code page 437 cells shown as their
// Unicode characters, the 16 foreground and 8 background colours (blink
// where the terminal has it, else a bright background), and the keys
// decoded into the codes of keys.h from what xterm, tmux, screen, rxvt and
// the Linux console send, whatever TERM names (key_sequences.h). A terminal smaller than the screen
// shows a request to be enlarged and waits until it is; Esc or Ctrl-C there gives the terminal
// back and ends the process at once with a failure status, writing nothing more. Tones: a bell
// for the low error tones (below 200 Hz, at least a tick long); other tones are silent.
#pragma once

#include <memory>

#include "platform/term/backend.h"

namespace tlr::term {

// True when standard input and standard output are both a terminal: the
// back end reads keys from the one and draws on the other, and without them
// (a script, cron, a pipe) no key could ever come to end the program.
bool terminalAttached();

// Takes over the terminal until the back end is destroyed (the console
// owns it: console().setBackend(makeTerminalBackend())).
std::unique_ptr<Backend> makeTerminalBackend();

}  // namespace tlr::term
