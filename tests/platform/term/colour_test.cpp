/*
 * Checks how colour text such as "GR+/B" turns into a screen attribute byte and back. One pair
 * gives one attribute; a colour string holds up to eight pairs separated by commas and remembers
 * which of them were given. That record decides what happens when one string is laid over another:
 * pairs left empty take the value from below. The single-pair tests come first, as the others rely
 * on that parsing.
 */
#include "platform/term/colour.h"

#include <gtest/gtest.h>

#include <array>

namespace tlr::term {
namespace {

TEST(AttrFromPair, FollowsTheColourNumbersBrightAndBlink) {
  struct Case {
    const char* pair;
    int value;
  } cases[] = {
      {"GR+/B", 30}, {"N/BG", 48},  {"W+/R", 79},   {"w+/r", 79},    {"b/bg*", 177},
      {"w/n", 7},    {"N+/W", 120}, {"W+*/R", 207}, {"RB/W", 117},   {"GR+/RB", 94},
      {"BG+/N", 11}, {"W", 7},      {"", 0},        {" B / B ", 17}, {"X/Y", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(attrFromPair(c.pair).value, c.value) << c.pair;
  }
}

TEST(AttrFromPair, PlusOrStarAnywhereCounts) {
  EXPECT_EQ(attrFromPair("W/R+").value, attrFromPair("W+/R").value);
  EXPECT_EQ(attrFromPair("*W/R").value, attrFromPair("W*/R").value);
}

struct ColourCase {
  const char* text;
  std::array<int, 8> pairs;  // -1: not given
};

class ColourStringTest : public ::testing::TestWithParam<ColourCase> {};

// Pairs are numbered from 1 but stored from 0. A value is compared only for a pair that was given.
TEST_P(ColourStringTest, GivesEachPairItsAttribute) {
  const ColourCase& c = GetParam();
  const ColourString colours(c.text);
  for (int n = 1; n <= 8; ++n) {
    const int expected = c.pairs[n - 1];
    EXPECT_EQ(colours.given(static_cast<Slot>(n)), expected >= 0) << c.text << " pair " << n;
    if (expected >= 0) {
      EXPECT_EQ(colours.pair(n).value, expected) << c.text << " pair " << n;
    }
  }
}

// An empty pair between commas and one past the end of the text both count as not given. A ninth
// pair is ignored.
INSTANTIATE_TEST_SUITE_P(
    ScreenColours, ColourStringTest,
    ::testing::Values(ColourCase{"GR+/B,N/BG,,,GR+/B", {30, 48, -1, -1, 30, -1, -1, -1}},
                      ColourCase{"W+/R,W+/B,,,W+/R", {79, 31, -1, -1, 79, -1, -1, -1}},
                      ColourCase{"GR+/B , N/BG , B/B , W+/B , GR+/B , N/BG , R+/B , R+/BG",
                                 {30, 48, 17, 31, 30, 48, 28, 60}},
                      ColourCase{"b/bg*", {177, -1, -1, -1, -1, -1, -1, -1}},
                      ColourCase{"w/n", {7, -1, -1, -1, -1, -1, -1, -1}},
                      ColourCase{"W+/G,G+/N", {47, 10, -1, -1, -1, -1, -1, -1}},
                      ColourCase{",,,,,,,,W/N", {-1, -1, -1, -1, -1, -1, -1, -1}},
                      ColourCase{"", {-1, -1, -1, -1, -1, -1, -1, -1}}));

// A string without any pairs gives 7 for standard and its reverse, 0x70, for enhanced.
TEST(ColourString, PairsNotGivenFallBackToTheStartUpColours) {
  const ColourString colours("GR+/B,N/BG,,,GR+/B");
  EXPECT_EQ(colours.pair(Slot::Border).value, 0);
  EXPECT_EQ(ColourString().standard().value, 7);
  EXPECT_EQ(ColourString().enhanced().value, 0x70);
}

TEST(ColourString, OverKeepsTheBasePairsThatAreLeftEmpty) {
  const ColourString base("GR+/B , N/BG , B/B , W+/B , GR+/B , N/BG , R+/B , R+/BG");
  const ColourString merged = ColourString("W+/R,,,,W/N").over(base);
  EXPECT_EQ(merged.pair(1).value, 79);
  EXPECT_EQ(merged.pair(2).value, 48);
  EXPECT_EQ(merged.pair(3).value, 17);
  EXPECT_EQ(merged.pair(5).value, 7);
  EXPECT_EQ(merged.pair(8).value, 60);
  // The rebuilt text parses back to the same pairs.
  const ColourString reparsed(merged.text());
  for (int n = 1; n <= 8; ++n) EXPECT_EQ(reparsed.pair(n), merged.pair(n)) << n;
}

// Only this direction is exact: several texts, such as "w+/r" and "W+/R", share one attribute.
TEST(PairText, ReadsBackAsTheSameAttribute) {
  for (int value = 0; value < 256; ++value) {
    const Attr attr{static_cast<std::uint8_t>(value)};
    EXPECT_EQ(attrFromPair(pairText(attr)), attr) << pairText(attr);
  }
}

}  // namespace
}  // namespace tlr::term
