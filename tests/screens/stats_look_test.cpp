// The shared look of the statistics browses: box rows from the row count,
// border texts, the end-of-list tone.
#include "screens/stats_look.h"

#include <gtest/gtest.h>

#include "platform/term/console.h"
#include "tests/support/headless.h"

namespace tlr::screens {
namespace {

struct BoxCase {
  int count;
  BoxRowRule rule;
  BoxRows expected;
};

class BoxRowsFromCount : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxRowsFromCount, CentreOnTheScreenWithinItsLimits) {
  EXPECT_EQ(statsBoxRows(GetParam().count, 29, GetParam().rule), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxRowsFromCount,
    ::testing::Values(BoxCase{1, {}, {12, 16}},  // border, heading, rule, row
                      BoxCase{2, {}, {12, 17}}, BoxCase{20, {}, {3, 26}},
                      BoxCase{40, {}, {3, 26}},                   // scrolls inside
                      BoxCase{1, {.oneHigher = true}, {11, 16}},  // two-line heading
                      BoxCase{1, {.oneLower = true}, {12, 17}},   // impact
                      BoxCase{40, {.oneLower = true}, {3, 26}},   // still clamped
                      BoxCase{0, {}, {13, 16}}));

TEST(BorderText, IsCentredBetweenItsMarksAndPaddedWithDoubleRules) {
  EXPECT_EQ(borderText("1 PLAYERS ARE INCLUDED", 30),
            "\xCD\xCD\xB5 1 PLAYERS ARE INCLUDED \xC6\xCD\xCD");
  EXPECT_EQ(borderText("AB", 9), "\xCD\xB5 AB \xC6\xCD\xCD");
  EXPECT_EQ(borderText("LONG TEXT", 6), "\xB5 LONG");
}

TEST(EndOfListTone, SoundsLowAndDropsTypedAheadKeys) {
  test::HeadlessConsole screen;
  term::console().stuffKeys("ab");
  endOfListTone();
  ASSERT_FALSE(screen.tones().empty());
  EXPECT_EQ(screen.tones().back(), (term::ToneRecord{125, 0}));
  EXPECT_TRUE(term::console().typeAheadEmpty());
}

}  // namespace
}  // namespace tlr::screens
