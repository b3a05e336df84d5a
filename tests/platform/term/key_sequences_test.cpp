// The key sequences of the common terminal families, decoded the same way
// whatever the terminal description says.
#include "platform/term/key_sequences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/term/keys.h"

namespace tlr::term {
namespace {

using State = KeySequence::State;

struct Case {
  const char* bytes;
  int code;  // 0: read whole and ignored
};

TEST(KeySequences, EveryCommonFormGivesItsKey) {
  const std::vector<Case> cases = {
      // Home and End: VT220 (tmux, screen, Linux console), rxvt, xterm.
      {"\x1b[1~", key::Home},
      {"\x1b[7~", key::Home},
      {"\x1b[H", key::Home},
      {"\x1bOH", key::Home},
      {"\x1b[4~", key::End},
      {"\x1b[8~", key::End},
      {"\x1b[F", key::End},
      {"\x1bOF", key::End},
      // Ins, Del, PgUp, PgDn.
      {"\x1b[2~", key::Ins},
      {"\x1b[3~", key::Del},
      {"\x1b[5~", key::PgUp},
      {"\x1b[6~", key::PgDn},
      // Arrows, normal and application cursor modes.
      {"\x1b[A", key::Up},
      {"\x1b[B", key::Down},
      {"\x1b[C", key::Right},
      {"\x1b[D", key::Left},
      {"\x1bOA", key::Up},
      {"\x1bOB", key::Down},
      {"\x1bOC", key::Right},
      {"\x1bOD", key::Left},
      // F1-F4: xterm, VT220 and rxvt, the Linux console.
      {"\x1bOP", key::F1},
      {"\x1bOQ", key::F2},
      {"\x1bOR", key::F3},
      {"\x1bOS", key::F4},
      {"\x1b[11~", key::F1},
      {"\x1b[12~", key::F2},
      {"\x1b[13~", key::F3},
      {"\x1b[14~", key::F4},
      {"\x1b[[A", key::F1},
      {"\x1b[[B", key::F2},
      {"\x1b[[C", key::F3},
      {"\x1b[[D", key::F4},
      // F5-F10.
      {"\x1b[15~", key::F5},
      {"\x1b[[E", key::F5},
      {"\x1b[17~", key::F6},
      {"\x1b[18~", key::F7},
      {"\x1b[19~", key::F8},
      {"\x1b[20~", key::F9},
      {"\x1b[21~", key::F10},
      // Shift-F5: xterm; the Linux console and rxvt.
      {"\x1b[15;2~", key::ShiftF5},
      {"\x1b[28~", key::ShiftF5},
      // The keypad in application mode.
      {"\x1bOM", key::Enter},
      {"\x1bOp", '0'},
      {"\x1bOy", '9'},
      {"\x1bOn", '.'},
      {"\x1bOm", '-'},
      // Keys the program has no use for: F11, F12, modified keys, mouse
      // reports, a back-tab.
      {"\x1b[23~", 0},
      {"\x1b[24~", 0},
      {"\x1b[1;5H", 0},
      {"\x1b[6;5~", 0},
      {"\x1b[1;2P", 0},
      {"\x1bO2P", 0},
      {"\x1b[<0;10;5M", 0},
      {"\x1b[Z", 0},
  };
  for (const Case& c : cases) {
    const KeySequence decoded = decodeKeySequence(c.bytes);
    EXPECT_EQ(decoded.state, State::Key) << key::name(c.code) << " " << c.bytes + 1;
    EXPECT_EQ(decoded.code, c.code) << c.bytes + 1 << " gave " << key::name(decoded.code);
  }
}

TEST(KeySequences, AStartIsReadOnAndAnythingElseIsNoSequence) {
  for (const char* start : {"\x1b", "\x1b[", "\x1bO", "\x1b[1", "\x1b[15;", "\x1b[[", "\x1bO2"})
    EXPECT_EQ(decodeKeySequence(start).state, State::Partial) << start + 1;
  for (const char* other : {"\x1b"
                            "c",
                            "\x1bx", "a"})
    EXPECT_EQ(decodeKeySequence(other).state, State::NotOne) << other;
}

}  // namespace
}  // namespace tlr::term
