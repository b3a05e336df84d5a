/*
 * Translates text between code page 437 bytes and UTF-8, with Unicode code points as the step
 * between. Two tables plus the ASCII range turn a byte into its glyph, and a hash map made from
 * the same tables does the reverse, so a table edit changes both directions. Control bytes can go
 * out as controls or as their glyphs; either form comes back as the same byte, except that the
 * glyph of byte 0 returns as a space.
 */
#include "platform/term/cp437.h"

#include <array>
#include <unordered_map>

namespace tlr::term {
namespace {

// The characters of bytes 0-31 and 127-255; 32-126 are ASCII.
constexpr std::array<char32_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  //
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  //
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  //
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

constexpr char32_t kDel = 0x2302;  // byte 127, "⌂"

constexpr std::array<char32_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  //
};

const std::unordered_map<char32_t, unsigned char>& reverseTable() {
  static const auto table = [] {
    std::unordered_map<char32_t, unsigned char> t;
    // Starts at 1 because kLow[0] is a plain space, which belongs to byte 32.
    for (int b = 1; b < 32; ++b) t.emplace(kLow[b], static_cast<unsigned char>(b));
    t.emplace(kDel, 127);
    for (int b = 128; b < 256; ++b) t.emplace(kHigh[b - 128], static_cast<unsigned char>(b));
    return t;
  }();
  return table;
}

// Decodes one UTF-8 sequence at `pos`, advancing it; nullopt for a
// malformed sequence (pos then moves past one byte).
std::optional<char32_t> decodeUtf8(std::string_view s, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  int extra = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    ++pos;
    return std::nullopt;
  }
  // The last continuation byte sits at pos + extra and must exist: for a text of the single byte
  // C3, 0 + 1 >= 1 makes it malformed.
  if (pos + extra >= s.size()) {
    ++pos;
    return std::nullopt;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto c = static_cast<unsigned char>(s[pos + i]);
    if ((c & 0xC0) != 0x80) {
      // Only the lead is passed over, so the bytes after it are tried again: E2 82 41 gives two
      // failures and then the letter A.
      ++pos;
      return std::nullopt;
    }
    // Each step adds six bits: C3 A9 starts with 3 and gives 3 * 64 + 41 = 233, which is U+00E9.
    cp = (cp << 6) | (c & 0x3F);
  }
  pos += extra + 1;
  return cp;
}

}  // namespace

char32_t cp437Glyph(unsigned char byte) {
  if (byte < 32) return kLow[byte];
  if (byte < 127) return byte;
  if (byte == 127) return kDel;
  return kHigh[byte - 128];
}

std::optional<unsigned char> unicodeToCp437(char32_t codePoint) {
  // Control codes pass straight through as well. The table is needed only from 128 up, where it
  // also takes symbols such as U+263A back to byte 1.
  if (codePoint < 128) return static_cast<unsigned char>(codePoint);
  const auto& table = reverseTable();
  if (auto it = table.find(codePoint); it != table.end()) return it->second;
  return std::nullopt;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+2302 takes this branch and becomes E2 8C 82.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // Controls stay controls here, so text keeps its line breaks; cp437GlyphsToUtf8() turns byte
    // 10 into U+25D9 instead.
    appendUtf8(out, b < 32 || b == 127 ? char32_t{b} : cp437Glyph(b));
  }
  return out;
}

std::string cp437GlyphsToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) appendUtf8(out, cp437Glyph(static_cast<unsigned char>(c)));
  return out;
}

std::string utf8ToCp437(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const auto cp = decodeUtf8(utf8, pos);
    const auto byte = cp ? unicodeToCp437(*cp) : std::nullopt;
    // Each pass consumes at least one byte and adds exactly one, so the loop ends and the reserved
    // size is enough. A well-formed character with no byte gives one question mark; a malformed
    // sequence can give several.
    out += byte ? static_cast<char>(*byte) : '?';
  }
  return out;
}

}  // namespace tlr::term
