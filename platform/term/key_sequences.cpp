#include "platform/term/key_sequences.h"

#include <string>

#include "platform/term/keys.h"

namespace tlr::term {

namespace {

using State = KeySequence::State;

constexpr char kEsc = '\x1b';
// Longer than any key sends: what runs on is dropped, not read for ever.
constexpr std::size_t kLongestSequence = 32;

KeySequence keyOf(int code) {
  return {State::Key, code};
}

const KeySequence kPartial{State::Partial, 0};

// Arrows, Home and End by the final letter of ESC [ or ESC O.
int cursorLetterKey(char c) {
  switch (c) {
    case 'A':
      return key::Up;
    case 'B':
      return key::Down;
    case 'C':
      return key::Right;
    case 'D':
      return key::Left;
    case 'H':
      return key::Home;
    case 'F':
      return key::End;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return key::F1 + (c - 'P');
    default:
      return 0;
  }
}

// ESC [ n ~, numbered as on the VT220 (rxvt adds 7 and 8).
int tildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return key::Home;
    case 2:
      return key::Ins;
    case 3:
      return key::Del;
    case 4:
    case 8:
      return key::End;
    case 5:
      return key::PgUp;
    case 6:
      return key::PgDn;
    case 28:  // F15: Shift-F5 on the Linux console and rxvt
      return key::ShiftF5;
    default:
      break;
  }
  if (n >= 11 && n <= 15) return key::F1 + (n - 11);
  if (n >= 17 && n <= 21) return key::F6 + (n - 17);
  return 0;
}

// ESC O and a letter of the keypad in application mode.
int keypadKey(char c) {
  if (c >= 'p' && c <= 'y') return '0' + (c - 'p');
  switch (c) {
    case 'M':
      return key::Enter;
    case 'j':
      return '*';
    case 'k':
      return '+';
    case 'l':
      return ',';
    case 'm':
      return '-';
    case 'n':
      return '.';
    case 'o':
      return '/';
    case 'X':
      return '=';
    default:
      return 0;
  }
}

bool isFinalByte(char c) {
  return c >= 0x40 && c <= 0x7E;
}

// The numbers of a parameter text such as "15;2"; false for anything but
// digits and semicolons (private forms such as mouse reports).
bool parseNumbers(std::string_view text, int& first, int& modifier) {
  first = 1;
  modifier = 1;
  int field = 0;
  int value = -1;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ';') {
      if (value >= 0) (field == 0 ? first : modifier) = value;
      ++field;
      value = -1;
      continue;
    }
    if (text[i] < '0' || text[i] > '9') return false;
    value = (value < 0 ? 0 : value * 10) + (text[i] - '0');
    if (value > 9999) return false;
  }
  return field <= 2;
}

// ESC [ ...: parameters, intermediates, then one final byte.
KeySequence decodeCsi(std::string_view bytes) {
  if (bytes.size() == 2) return kPartial;
  if (bytes[2] == '[') {  // the Linux console's F1-F5: ESC [ [ A .. E
    if (bytes.size() == 3) return kPartial;
    const char c = bytes[3];
    return keyOf(c >= 'A' && c <= 'E' ? key::F1 + (c - 'A') : 0);
  }
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
  const std::size_t paramsEnd = i;
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;
  if (i == bytes.size()) return kPartial;
  if (!isFinalByte(bytes[i]) || i != paramsEnd) return keyOf(0);  // garbled or unknown

  int n = 1;
  int modifier = 1;
  if (!parseNumbers(bytes.substr(2, paramsEnd - 2), n, modifier)) return keyOf(0);
  const char final = bytes[i];
  if (final == '~') {
    if (n == 15 && modifier == 2) return keyOf(key::ShiftF5);  // xterm
    return keyOf(modifier == 1 ? tildeKey(n) : 0);
  }
  // ESC [ H and the like; "1;5H" and such carry Ctrl, Alt or Shift.
  if (modifier != 1 || n != 1) return keyOf(0);
  return keyOf(cursorLetterKey(final));
}

// ESC O ...: an optional modifier digit, then one final byte.
KeySequence decodeSs3(std::string_view bytes) {
  std::size_t i = 2;
  while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') ++i;
  if (i == bytes.size()) return kPartial;
  if (!isFinalByte(bytes[i])) return keyOf(0);
  if (i != 2) return keyOf(0);  // a modified key
  const char final = bytes[i];
  const int cursor = cursorLetterKey(final);
  return keyOf(cursor != 0 ? cursor : keypadKey(final));
}

}  // namespace

KeySequence decodeKeySequence(std::string_view bytes) {
  if (bytes.empty() || bytes[0] != kEsc) return {};
  if (bytes.size() == 1) return kPartial;
  if (bytes.size() > kLongestSequence) return keyOf(0);
  switch (bytes[1]) {
    case '[':
      return decodeCsi(bytes);
    case 'O':
      return decodeSs3(bytes);
    default:
      return {};
  }
}

}  // namespace tlr::term
