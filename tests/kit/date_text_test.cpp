/*
 * Checks how dates, numbers and other values become display text, by comparing results with the
 * exact strings expected. Some of these texts follow the program-wide date style, so a test that
 * depends on a style first creates a DateStyleGuard, which sets it and puts the old settings back
 * at the end of its scope. The short date form is checked in both directions, from a date to text
 * and from that text to the user's style.
 */
#include "kit/date_text.h"

#include <gtest/gtest.h>

#include "platform/xbase/date.h"
#include "platform/xbase/value.h"

namespace tlr::kit {
namespace {

using xbase::Date;
using xbase::DateStyle;
using xbase::Value;

// Restores the program-wide date style after a test that changes it.
class DateStyleGuard {
 public:
  // The settings are copied before the body changes the style, so saved_ holds the old ones.
  explicit DateStyleGuard(DateStyle style) : saved_(xbase::dateSettings()) {
    xbase::dateSettings().style = style;
  }
  ~DateStyleGuard() { xbase::dateSettings() = saved_; }

 private:
  // A copy, not a reference, which would follow the change and leave nothing to restore.
  xbase::DateSettings saved_;
};

TEST(PluralTest, OnlyOneHasNoEnding) {
  EXPECT_EQ(plural(1), "");
  EXPECT_EQ(plural(0), "s");
  EXPECT_EQ(plural(2), "s");
  // Only exactly 1 counts as singular; -1 does not.
  EXPECT_EQ(plural(-1), "s");
}

TEST(OrdinalNumberTest, EndingsFollowTheLastDigitsExceptTheTeens) {
  // The last two digits decide before the last one does: 111 ends in 11 and takes "th", while 101
  // takes "st".
  const std::pair<int, const char*> cases[] = {
      {1, "1st"},     {2, "2nd"},     {3, "3rd"},      {4, "4th"},     {10, "10th"},
      {11, "11th"},   {12, "12th"},   {13, "13th"},    {21, "21st"},   {22, "22nd"},
      {23, "23rd"},   {101, "101st"}, {103, "103rd"},  {111, "111th"}, {112, "112th"},
      {113, "113th"}, {0, "0th"},     {1000, "1000th"}};
  for (const auto& [number, expected] : cases) {
    EXPECT_EQ(ordinalNumber(number), expected) << number;
  }
}

TEST(FullDateTest, DayNameOrdinalMonthAndYear) {
  EXPECT_EQ(fullDate(Date::fromYmd(2026, 1, 1)), "Thursday, 1st January 2026");
  EXPECT_EQ(fullDate(Date::fromYmd(2026, 1, 5)), "Monday, 5th January 2026");
  EXPECT_EQ(fullDate(Date::fromYmd(2000, 2, 29)), "Tuesday, 29th February 2000");
  EXPECT_EQ(fullDate(Date::fromYmd(2025, 12, 22)), "Monday, 22nd December 2025");
}

TEST(FullDateTest, IgnoresTheDateStyle) {
  // A month-first style would put the 3 before the 13; the full date keeps its own order.
  DateStyleGuard style(DateStyle::MonthDayYearSlash);
  EXPECT_EQ(fullDate(Date::fromYmd(2026, 3, 13)), "Friday, 13th March 2026");
}

TEST(ShortDateTest, TwoDigitDayThreeLetterMonthFullYear) {
  EXPECT_EQ(shortDate(Date::fromYmd(2026, 3, 9)), "09-Mar-2026");
  EXPECT_EQ(shortDate(Date::fromYmd(2026, 1, 5)), "05-Jan-2026");
  EXPECT_EQ(shortDate(Date::fromYmd(1999, 12, 31)), "31-Dec-1999");
  // The empty date gives a fixed text, which shortDateReverse must in turn read as no date.
  EXPECT_EQ(shortDate(Date()), "< no-date >");
}

TEST(ShortDateReverseTest, WritesTheDateInTheUsersStyle) {
  {
    // Each block ends its guard before the next style is set.
    DateStyleGuard style(DateStyle::MonthDayYearSlash);
    EXPECT_EQ(shortDateReverse("09-Mar-2026"), "03/09/2026");
  }
  {
    DateStyleGuard style(DateStyle::DayMonthYearSlash);
    EXPECT_EQ(shortDateReverse("09-Mar-2026"), "09/03/2026");
    EXPECT_EQ(shortDateReverse("31-Dec-1999"), "31/12/1999");
  }
  {
    DateStyleGuard style(DateStyle::YearMonthDayDot);
    EXPECT_EQ(shortDateReverse("05-Jan-2026"), "2026.01.05");
  }
}

TEST(ShortDateReverseTest, TextsThatHoldNoDateGiveTheEmptyDate) {
  DateStyleGuard style(DateStyle::DayMonthYearSlash);
  // Taken from dtoc under the same style, so the test does not spell out how an empty date looks.
  const std::string empty = xbase::dtoc(Date());
  EXPECT_EQ(shortDateReverse(""), empty);
  EXPECT_EQ(shortDateReverse("< no-date >"), empty);
  EXPECT_EQ(shortDateReverse("09-MAR-2026"), empty);  // the month's case is exact
  EXPECT_EQ(shortDateReverse("09-Foo-2026"), empty);
  // The form is right, but the day does not exist.
  EXPECT_EQ(shortDateReverse("31-Feb-2026"), empty);
}

TEST(XtosTest, EachTypeHasItsTextForm) {
  DateStyleGuard style(DateStyle::DayMonthYearSlash);
  EXPECT_EQ(xtos(Value::number(5)), "5");
  // The width of 4 adds no leading blanks, while the decimals in the next case are kept: -12.5
  // with two becomes "-12.50".
  EXPECT_EQ(xtos(Value::number(5, 4, 0)), "5");
  EXPECT_EQ(xtos(Value::number(-12.5, 6, 2)), "-12.50");
  EXPECT_EQ(xtos(Value::text("  AB ")), "  AB ");
  EXPECT_EQ(xtos(Value::logical(true)), ".t.");
  EXPECT_EQ(xtos(Value::logical(false)), ".f.");
  EXPECT_EQ(xtos(Value::date(Date::fromYmd(2026, 3, 9))), "09/03/2026");
  EXPECT_EQ(xtos(Value()), "");
}

TEST(SetPictureTest, MaskSizedToTheWholeDigitsWithCommas) {
  // The number after @S is the length of the mask: 12345.6 needs "99,999.99", which is 9
  // characters. A minus sign takes a digit place, so -123.4 gets four places and with them a
  // comma.
  const std::pair<double, const char*> cases[] = {
      {123.4, "@S6 999.99"},           {12345.6, "@S9 99,999.99"},
      {-123.4, "@S8 9,999.99"},        {0.5, "@S4 9.99"},
      {999.99, "@S6 999.99"},          {1000, "@S8 9,999.99"},
      {1234567.8, "@S12 9,999,999.99"}};
  for (const auto& [number, expected] : cases) {
    EXPECT_EQ(setPicture(number), expected) << number;
  }
}

TEST(GroupThousandsTest, CommasBetweenGroupsOfThree) {
  EXPECT_EQ(groupThousands(""), "");
  EXPECT_EQ(groupThousands("999"), "999");
  // Groups are counted from the right, so the short group comes first.
  EXPECT_EQ(groupThousands("1000"), "1,000");
  EXPECT_EQ(groupThousands("123456789"), "123,456,789");
}

}  // namespace
}  // namespace tlr::kit
