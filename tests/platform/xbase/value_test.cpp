/*
 * Pins down how xBase values are written, rounded, compared and turned into index bytes. Numbers
 * go through str and roundHalfAway, which must agree on rounding halves away from zero and on
 * never giving a negative zero. The Value tests cover reading a value as another type, emptiness
 * and equality. The last tests cover descendText and keyText, on whose exact bytes the order of an
 * index depends.
 */
#include "platform/xbase/value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tlr::xbase {
namespace {

// A width of 0 means none was given, and str then picks its own.
struct StrCase {
  double value;
  int width;
  int decimals;
  const char* expected;
};

class StrTest : public ::testing::TestWithParam<StrCase> {};

TEST_P(StrTest, FormatsRightAlignedAndRoundedHalfAwayFromZero) {
  const StrCase& c = GetParam();
  EXPECT_EQ(str(c.value, c.width, c.decimals), c.expected)
      << c.value << " in " << c.width << "," << c.decimals;
}

// Stars appear when the rounded text does not fit: 99.996 becomes 100.00, six places in a width of
// 5, and -100 needs a fourth place for its sign. -0.004 rounds to zero and loses its minus.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrTest,
    ::testing::Values(StrCase{1, 3, 0, "  1"}, StrCase{14.3, 5, 2, "14.30"},
                      StrCase{0, 4, 0, "   0"}, StrCase{-7, 4, 0, "  -7"},
                      StrCase{2.5, 3, 0, "  3"}, StrCase{-2.5, 3, 0, " -3"},
                      StrCase{14.305, 6, 2, " 14.31"},  // binary 14.30499999...
                      StrCase{1.005, 5, 2, " 1.01"}, StrCase{-1.005, 5, 2, "-1.01"},
                      StrCase{0.125, 4, 2, "0.13"}, StrCase{-0.004, 5, 2, " 0.00"},
                      StrCase{1234, 3, 0, "***"}, StrCase{-100, 3, 0, "***"},
                      StrCase{99.996, 5, 2, "*****"}, StrCase{12345.678, 9, 1, "  12345.7"},
                      StrCase{7, 0, 0, "         7"},  // no width: 10
                      StrCase{2.5, 0, 2, "         2.50"}, StrCase{1e20, 10, 0, "**********"},
                      StrCase{123456789012.0, 12, 0, "123456789012"}));

// Without a width there are 10 places, plus the point and the decimals if any: 13 for two
// decimals. A given width is used as it is.
TEST(StrTest, NumberWithoutWidthUsesTenPlusDecimals) {
  EXPECT_EQ(str(Number{3, 0, 0}), "         3");
  EXPECT_EQ(str(Number{3.14, 0, 2}), "         3.14");
  EXPECT_EQ(str(Number{-3.14, 0, 2}), "        -3.14");
  EXPECT_EQ(str(Number{14.3, 5, 2}), "14.30");
}

TEST(RoundHalfAwayTest, RoundsHalvesAwayFromZero) {
  EXPECT_DOUBLE_EQ(roundHalfAway(2.5, 0), 3);
  EXPECT_DOUBLE_EQ(roundHalfAway(-2.5, 0), -3);
  EXPECT_DOUBLE_EQ(roundHalfAway(2.675, 2), 2.68);  // stored as 2.67499999...
  EXPECT_DOUBLE_EQ(roundHalfAway(1234.5, 0), 1235);
  EXPECT_DOUBLE_EQ(roundHalfAway(2.4999, 0), 2);
  // Negative zero equals zero in a comparison, so only the sign bit can show it.
  EXPECT_FALSE(std::signbit(roundHalfAway(-0.001, 2)));
}

TEST(ValueTest, AccessorsGiveNeutralValuesForOtherTypes) {
  const Value n = Value::number(5, 3, 0);
  EXPECT_EQ(n.asText(), "");
  EXPECT_EQ(n.asDate(), Date());
  EXPECT_FALSE(n.asLogical());
  EXPECT_EQ(Value::text("x").asNumber(), 0);
  EXPECT_EQ(Value::number(14.3, 5, 2).asNumberWithFormat().width, 5);
  // A memo counts as text but keeps its own type, so code that must tell them apart has to ask
  // type().
  EXPECT_TRUE(Value::memo("m").isText());
  EXPECT_EQ(Value::memo("m").type(), Type::Memo);
}

TEST(ValueTest, EmptyMeansBlankZeroEmptyDateFalseOrNil) {
  EXPECT_TRUE(Value().isEmpty());
  EXPECT_TRUE(Value::text("   ").isEmpty());
  EXPECT_TRUE(Value::text("").isEmpty());
  EXPECT_TRUE(Value::memo(" \r\n").isEmpty());
  EXPECT_FALSE(Value::text("  a").isEmpty());
  EXPECT_TRUE(Value::number(0, 4).isEmpty());
  EXPECT_FALSE(Value::number(-1, 4).isEmpty());
  EXPECT_TRUE(Value::date(Date()).isEmpty());
  EXPECT_FALSE(Value::date(Date::fromYmd(2026, 5, 9)).isEmpty());
  EXPECT_TRUE(Value::logical(false).isEmpty());
  EXPECT_FALSE(Value::logical(true).isEmpty());
}

// Trailing blanks count in texts, while width and decimals are ignored in numbers. Values of
// different types are unequal even when both are empty.
TEST(ValueTest, EqualityIsExactOnTextsAndByValueOnNumbers) {
  EXPECT_EQ(Value::text("AB"), Value::text("AB"));
  EXPECT_FALSE(Value::text("AB ") == Value::text("AB"));
  EXPECT_EQ(Value::number(3, 4, 0), Value::number(3, 0, 2));
  EXPECT_FALSE(Value::number(0) == Value::logical(false));
  EXPECT_EQ(Value(), Value());
}

TEST(DescendTextTest, ReversesByteOrderAndIsItsOwnInverse) {
  // All keys are five bytes long. A key that is the beginning of a longer one sorts first even
  // with its bytes reversed, so mixed lengths would not give the exact opposite order.
  std::vector<std::string> keys = {"   10", "  100", "    9",      "ABC  ",
                                   "ABD  ", "abc  ", "\xFF\x01xy "};
  std::vector<std::string> ascending = keys;
  std::sort(ascending.begin(), ascending.end());
  std::vector<std::string> descended;
  for (const auto& k : keys) descended.push_back(descendText(k));
  std::sort(descended.begin(), descended.end());
  std::vector<std::string> back;
  for (const auto& d : descended) back.push_back(descendText(d));
  std::reverse(ascending.begin(), ascending.end());
  EXPECT_EQ(back, ascending);
}

TEST(KeyTextTest, EachTypeAsAnIndexStoresIt) {
  EXPECT_EQ(keyText(Value::text("Ab ")), "Ab ");
  EXPECT_EQ(keyText(Value::number(14.3, 5, 2)), "14.30");
  EXPECT_EQ(keyText(Value::number(7, 4, 0)), "   7");
  EXPECT_EQ(keyText(Value::date(Date::fromYmd(2026, 5, 9))), "20260509");
  // An empty date still fills eight blanks, so the parts after it in a joined key keep their
  // place.
  EXPECT_EQ(keyText(Value::date(Date())), "        ");
  EXPECT_EQ(keyText(Value::logical(true)), "T");
  EXPECT_EQ(keyText(Value()), "");
}

}  // namespace
}  // namespace tlr::xbase
