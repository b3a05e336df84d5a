// Code page 437, the character set of the data files and of the screen,
// and its conversion to and from Unicode (UTF-8).
//
// Texts inside the program are code page 437 bytes. Source literals are
// UTF-8, so a literal holding box or block characters goes through cp437()
// once: say(2, 4, cp437("╡ Match Result ╞")). Plain ASCII literals need
// nothing. The edges that leave the program (terminal, PDF, CSV, the text
// files written for people to read) convert back with cp437ToUtf8().
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tlr::term {

// The character a byte shows on screen. Bytes 1-31 and 127 are the code
// page's graphic characters (16 is "►", 24 "↑", 25 "↓"); 0 shows as a blank.
char32_t cp437Glyph(unsigned char byte);

// The byte showing a Unicode character, if code page 437 has it. ASCII
// (controls included) maps to itself; the graphic characters of bytes 1-31
// and 127 ("☺", "►", "↑", "⌂" ...) map to those bytes.
std::optional<unsigned char> unicodeToCp437(char32_t codePoint);

// Text conversion for files and documents: control bytes (below 32, and
// 127) stay control characters so that line breaks and tabs survive; every
// other byte becomes its character.
std::string cp437ToUtf8(std::string_view bytes);

// Every byte as the character it shows on screen, controls included
// (screen dumps, the terminal).
std::string cp437GlyphsToUtf8(std::string_view bytes);

// UTF-8 to code page 437; a character the code page lacks, or a malformed
// UTF-8 sequence, becomes "?".
std::string utf8ToCp437(std::string_view utf8);

// Short form of utf8ToCp437 for source literals: cp437("╒═╕│╛═╘│").
inline std::string cp437(std::string_view utf8) {
  return utf8ToCp437(utf8);
}

// Appends the UTF-8 encoding of one code point.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace tlr::term
