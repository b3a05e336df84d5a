/*
 * Converts between colour text such as "GR+/B" and attribute bytes, and fills the gaps in partly
 * written colour strings. Parsing leaves an empty position unset rather than black, and pair() or
 * over() supplies its value later. The start-up string is the last fallback and is read without a
 * check, so all eight of its pairs must stay filled in.
 */
#include "platform/term/colour.h"

#include <cctype>

namespace tlr::term {
namespace {

constexpr std::array<std::string_view, 8> kColourLetters = {"N", "B",  "G",  "BG",
                                                            "R", "RB", "GR", "W"};

int colourNumber(std::string_view part) {
  std::string letters;
  for (char c : part) {
    if (std::isalpha(static_cast<unsigned char>(c))) {
      letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
  }
  for (int i = 0; i < 8; ++i) {
    if (letters == kColourLetters[i]) return i;
  }
  return 0;
}

std::string_view trimBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

const ColourString& startupColours() {
  static const ColourString colours("W/N,N/W,N/N,N/N,N/W,W/N,N/W,W/N");
  return colours;
}

}  // namespace

Attr attrFromPair(std::string_view pair) {
  const auto slash = pair.find('/');
  const std::string_view fg = pair.substr(0, slash);
  const std::string_view bg = slash == std::string_view::npos ? "" : pair.substr(slash + 1);
  // For "W+/RB" this is 7 + 16 * 5 = 87, and the plus sign makes it 95. The largest sum, 7 + 112 +
  // 8 + 128 = 255, still fits the byte.
  int value = colourNumber(fg) + 16 * colourNumber(bg);
  if (pair.find('+') != std::string_view::npos) value += 8;
  if (pair.find('*') != std::string_view::npos) value += 128;
  return Attr{static_cast<std::uint8_t>(value)};
}

ColourString::ColourString() : ColourString(startupColours()) {}

ColourString::ColourString(std::string_view text) : text_(text) {
  int index = 0;
  while (index < kMaxPairs) {
    const auto comma = text.find(',');
    const auto pair = trimBlanks(text.substr(0, comma));
    if (!pair.empty()) pairs_[index] = attrFromPair(pair);
    // An empty pair still uses up its position: in "W/B,,N/G" the last pair lands at index 2.
    ++index;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
}

Attr ColourString::pair(Slot slot) const {
  const int i = static_cast<int>(slot) - 1;
  if (i < 0 || i >= kMaxPairs) return kPlainAttr;
  if (pairs_[i]) return *pairs_[i];
  return *startupColours().pairs_[i];
}

bool ColourString::given(Slot slot) const {
  const int i = static_cast<int>(slot) - 1;
  return i >= 0 && i < kMaxPairs && pairs_[i].has_value();
}

ColourString ColourString::over(const ColourString& base) const {
  ColourString merged = *this;
  merged.text_.clear();
  for (int i = 0; i < kMaxPairs; ++i) {
    // base.pair() has a value for each position, so the result gives all eight pairs and its text
    // can be rebuilt from them.
    if (!merged.pairs_[i]) merged.pairs_[i] = base.pair(i + 1);
    if (i > 0) merged.text_ += ',';
    merged.text_ += pairText(*merged.pairs_[i]);
  }
  return merged;
}

std::string pairText(Attr attr) {
  // Attribute 30 has foreground 14, which is 6 plus the bright bit, and background 1, hence
  // "GR+/B".
  std::string text(kColourLetters[attr.foreground() & 7]);
  if (attr.foreground() & 8) text += '+';
  if (attr.blink()) text += '*';
  text += '/';
  text += kColourLetters[attr.background()];
  return text;
}

}  // namespace tlr::term
