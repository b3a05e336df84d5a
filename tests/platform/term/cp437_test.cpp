/*
 * Checks the conversion between UTF-8 and the single bytes of code page 437. Two functions lead to
 * UTF-8: one for text, which keeps control characters, and one for glyphs, which shows them as the
 * symbols on screen. The way back accepts both results.
 */
#include "platform/term/cp437.h"

#include <gtest/gtest.h>

#include "platform/term/screen.h"
#include "tests/support/process.h"

namespace tlr::term {
namespace {

TEST(Cp437, EveryByteSurvivesTheRoundTripThroughItsGlyph) {
  // Byte 0 is left out because its glyph is a blank, which comes back as a space.
  for (int b = 1; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    EXPECT_EQ(utf8ToCp437(cp437GlyphsToUtf8(byte)), byte) << b;
    EXPECT_EQ(utf8ToCp437(cp437ToUtf8(byte)), byte) << b;
  }
}

TEST(Cp437, UpperHalfMatchesPythonsCodec) {
  std::string bytes;
  for (int b = 128; b < 256; ++b) bytes += static_cast<char>(b);
  // Python's own codec serves as an independent reference for the 128 upper bytes.
  const auto result = test::runProgram(
      {"/usr/bin/python3", "-c",
       "import sys; sys.stdout.buffer.write(bytes(range(128,256)).decode('cp437').encode())"});
  ASSERT_EQ(result.exitCode, 0);
  EXPECT_EQ(cp437ToUtf8(bytes), result.output);
}

TEST(Cp437, ScreenLiteralsConvertToTheirBytes) {
  EXPECT_EQ(cp437("╒═╕│╛═╘│"), kBoxFrame);
  EXPECT_EQ(cp437("░▓█▐"), "\xB0\xB2\xDB\xDE");
  EXPECT_EQ(cp437("►↑↓"), "\x10\x18\x19");
  EXPECT_EQ(cp437("─┬─"), "\xC4\xC2\xC4");
  EXPECT_EQ(cp437("£ ½ é"), "\x9C \xAB \x82");
}

TEST(Cp437, TextConversionKeepsLineBreaksButGlyphsShowThem) {
  EXPECT_EQ(cp437ToUtf8("a\r\nb\t"), "a\r\nb\t");
  EXPECT_EQ(cp437GlyphsToUtf8(std::string("\x10\x7F", 2)), "►⌂");
  EXPECT_EQ(cp437GlyphsToUtf8(std::string(1, '\0')), " ");
}

TEST(Cp437, UnknownOrMalformedInputBecomesQuestionMarks) {
  EXPECT_EQ(utf8ToCp437("a€b"), "a?b");
  // Each stray byte gives its own question mark, while a valid but unknown character gives just
  // one.
  EXPECT_EQ(utf8ToCp437("x\xE2\x95"), "x??");  // cut-off sequence
  EXPECT_EQ(utf8ToCp437("\xC3(y"), "?(y");     // bad continuation
  EXPECT_EQ(utf8ToCp437("\xFF"), "?");
  EXPECT_FALSE(unicodeToCp437(0x20AC).has_value());
}

}  // namespace
}  // namespace tlr::term
