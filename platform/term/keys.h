// Key codes: the integers every key read returns.
//
// A printable key is its code page 437 character code (so 'A' is 65 and "£"
// is 156). Ctrl+letter is 1 to 26 (Ctrl+W is 23), and the keys that share
// those codes on every keyboard keep them: Backspace 8, Tab 9, Enter 13,
// Esc 27. Ctrl+Backspace is 127. The keys without a character (arrows,
// Home, End, PgUp, PgDn, Ins, Del, F1 to F10, Shift-F5 and Alt-C) get the
// named values above 255 below, so no code is ever read two ways.
// 0 means "no key" (a read that timed out).
#pragma once

#include <string>

namespace tlr::term::key {

inline constexpr int None = 0;

// Ctrl+letter for 'A'..'Z' or 'a'..'z': ctrl('W') is 23.
constexpr int ctrl(char letter) {
  return (letter | 0x20) - 'a' + 1;
}

inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int Esc = 27;
inline constexpr int CtrlW = 23;
// Also the "neutral" key a screen sets as the last key so that a caller
// does not see the key that closed a nested screen.
inline constexpr int CtrlBackspace = 127;

inline constexpr int Up = 0x101;
inline constexpr int Down = 0x102;
inline constexpr int Left = 0x103;
inline constexpr int Right = 0x104;
inline constexpr int Home = 0x105;
inline constexpr int End = 0x106;
inline constexpr int PgUp = 0x107;
inline constexpr int PgDn = 0x108;
inline constexpr int Ins = 0x109;
inline constexpr int Del = 0x10A;

// F1 .. F10 are consecutive: F1 + 4 is F5.
inline constexpr int F1 = 0x111;
inline constexpr int F2 = F1 + 1;
inline constexpr int F3 = F1 + 2;
inline constexpr int F4 = F1 + 3;
inline constexpr int F5 = F1 + 4;
inline constexpr int F6 = F1 + 5;
inline constexpr int F7 = F1 + 6;
inline constexpr int F8 = F1 + 7;
inline constexpr int F9 = F1 + 8;
inline constexpr int F10 = F1 + 9;

inline constexpr int ShiftF5 = 0x125;
inline constexpr int AltC = 0x130;

// A readable name for messages, test failures and the demonstration
// program: "F1", "Shift-F5", "Alt-C", "Up", "Enter", "Ctrl-W", "'a'", ...
std::string name(int code);

}  // namespace tlr::term::key
