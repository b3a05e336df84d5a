// Colour attributes and colour strings.
//
// An attribute is the byte a cell is shown in: foreground in bits 0-3
// (bit 3 bright), background in bits 4-6, bit 7 blink (shown as a bright
// background where the terminal cannot blink). Colour numbers: N 0, B 1,
// G 2, BG 3, R 4, RB 5, GR 6, W 7.
//
// A colour string is the comma-separated list of pairs the screens are
// written with, e.g. "GR+/B,N/BG,,,GR+/B": pair 1 standard text, 2 the
// highlight (selected field or option), 3 border, 4 background, 5 fields
// not being edited; browses use 8 pairs (5/6 for numbers, 7/8 for negative
// numbers). An empty pair is "not given".
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tlr::term {

struct Attr {
  std::uint8_t value = 7;

  constexpr int foreground() const { return value & 0x0F; }  // 0-15
  constexpr int background() const { return (value >> 4) & 0x07; }
  constexpr bool blink() const { return (value & 0x80) != 0; }
  friend constexpr bool operator==(Attr, Attr) = default;
};

// Light grey on black: the shadow under boxes and the plain screen.
inline constexpr Attr kPlainAttr{7};

// The attribute of one pair "fg/bg": letters in any case, blanks ignored,
// "+" anywhere adds 8 (bright), "*" anywhere adds 128 (blink); a missing
// or unknown colour counts as N. "GR+/B" is 30, "N/BG" 48, "b/bg*" 177.
Attr attrFromPair(std::string_view pair);

// Pairs of a colour string by position; the first five have their usual names.
enum class Slot : int {
  Pair1 = 1,
  Pair2,
  Pair3,
  Pair4,
  Pair5,
  Pair6,
  Pair7,
  Pair8,
  Standard = Pair1,
  Enhanced = Pair2,
  Border = Pair3,
  Background = Pair4,
  Unselected = Pair5,
};

class ColourString {
 public:
  static constexpr int kMaxPairs = 8;

  // The start-up colours: "W/N,N/W,N/N,N/N,N/W", pairs 6-8 as pairs 1, 2, 1.
  ColourString();
  // Parses up to eight comma-separated pairs; blanks around commas are
  // ignored and pairs beyond the eighth are dropped.
  explicit ColourString(std::string_view text);

  // The pair's attribute; a pair not given falls back to the start-up one.
  Attr pair(Slot slot) const;
  Attr pair(int number) const { return pair(static_cast<Slot>(number)); }
  Attr standard() const { return pair(Slot::Standard); }
  Attr enhanced() const { return pair(Slot::Enhanced); }
  bool given(Slot slot) const;

  // This string with the pairs it does not give taken from `base`; this is
  // what setting a colour string on the console does.
  ColourString over(const ColourString& base) const;

  // The text as written (or rebuilt by over()).
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::array<std::optional<Attr>, kMaxPairs> pairs_{};
};

// The pair text of an attribute ("GR+/B"; "*" added before "/" for blink).
std::string pairText(Attr attr);

}  // namespace tlr::term
