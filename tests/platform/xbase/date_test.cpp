/*
 * Checks calendar dates, their day numbers and their conversion to and from text. Dates built from
 * parts, day numbers or text are compared with each other, and impossible input is expected to
 * give an empty date instead of an error. One parameterised test takes each display style through
 * writing, reading and the empty mask. The current style and the century window are program-wide
 * settings, so tests that change them first create a guard that restores them.
 */
#include "platform/xbase/date.h"

#include <gtest/gtest.h>

namespace tlr::xbase {
namespace {

// Restores the program-wide date settings a test changed.
class DateSettingsGuard {
 public:
  DateSettingsGuard() : saved_(dateSettings()) {}
  ~DateSettingsGuard() { dateSettings() = saved_; }

 private:
  // Held by value, since dateSettings() hands out the live settings and a reference would change
  // along with them.
  DateSettings saved_;
};

TEST(DateTest, DayNumbersAreJulianDays) {
  // These are the standard Julian day numbers for the two dates, so an error in the starting point
  // shows even where differences between dates would still be right.
  EXPECT_EQ(Date::fromYmd(2000, 1, 1).dayNumber(), 2451545);
  EXPECT_EQ(Date::fromYmd(1970, 1, 1).dayNumber(), 2440588);
  EXPECT_EQ(Date::fromDayNumber(2451545), Date::fromYmd(2000, 1, 1));
  const Date d = Date::fromYmd(2026, 5, 9);
  EXPECT_EQ(d.year(), 2026);
  EXPECT_EQ(d.month(), 5);
  EXPECT_EQ(d.day(), 9);
}

TEST(DateTest, ImpossibleDatesAreEmpty) {
  // An impossible day is not carried over into 1 May.
  EXPECT_TRUE(Date::fromYmd(2026, 4, 31).isEmpty());
  EXPECT_TRUE(Date::fromYmd(2023, 2, 29).isEmpty());
  EXPECT_FALSE(Date::fromYmd(2024, 2, 29).isEmpty());
  // Century years are leap years only when divisible by 400: 1900 is not, 2000 is.
  EXPECT_TRUE(Date::fromYmd(1900, 2, 29).isEmpty());
  EXPECT_FALSE(Date::fromYmd(2000, 2, 29).isEmpty());
  EXPECT_TRUE(Date::fromYmd(2026, 13, 1).isEmpty());
  EXPECT_TRUE(Date::fromYmd(2026, 0, 1).isEmpty());
  EXPECT_TRUE(Date::fromYmd(2026, 1, 0).isEmpty());
  // Years run from 1 to 9999, and both neighbours of that range are refused.
  EXPECT_TRUE(Date::fromYmd(0, 1, 1).isEmpty());
  EXPECT_TRUE(Date::fromYmd(10000, 1, 1).isEmpty());
}

TEST(DateTest, EmptyDateHasNoParts) {
  const Date empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.year(), 0);
  EXPECT_EQ(empty.month(), 0);
  EXPECT_EQ(empty.day(), 0);
  EXPECT_EQ(empty.dayOfWeek(), 0);
  // Eight blanks, as wide as a real date, and fromDtos() reads them back as empty.
  EXPECT_EQ(empty.dtos(), "        ");
  // Emptiness carries through arithmetic, and a difference involving an empty date is 0.
  EXPECT_TRUE(empty.plusDays(5).isEmpty());
  EXPECT_EQ(empty.daysSince(Date::fromYmd(2026, 1, 1)), 0);
  // Empty sorts before the earliest possible date.
  EXPECT_LT(empty, Date::fromYmd(1, 1, 1));
}

// Days count from 1 to 7, which leaves 0 free for the empty date.
TEST(DateTest, DayOfWeekStartsOnSunday) {
  EXPECT_EQ(Date::fromYmd(2026, 1, 1).dayOfWeek(), 5);   // Thursday
  EXPECT_EQ(Date::fromYmd(2026, 5, 10).dayOfWeek(), 1);  // Sunday
  EXPECT_EQ(Date::fromYmd(2026, 5, 9).dayOfWeek(), 7);   // Saturday
}

TEST(DateTest, DtosRoundTripsAndRejectsGarbage) {
  EXPECT_EQ(Date::fromYmd(2026, 5, 9).dtos(), "20260509");
  EXPECT_EQ(Date::fromDtos("20260509"), Date::fromYmd(2026, 5, 9));
  EXPECT_TRUE(Date::fromDtos("        ").isEmpty());
  EXPECT_TRUE(Date::fromDtos("2026").isEmpty());
  // The fifth character is a capital letter O, not a zero.
  EXPECT_TRUE(Date::fromDtos("2026O509").isEmpty());
  EXPECT_TRUE(Date::fromDtos("20260231").isEmpty());
}

TEST(DateTest, DayArithmeticCrossesMonthsAndLeapDays) {
  const Date d = Date::fromYmd(2024, 2, 28);
  EXPECT_EQ(d.plusDays(1), Date::fromYmd(2024, 2, 29));
  EXPECT_EQ(d.plusDays(2), Date::fromYmd(2024, 3, 1));
  // 28 February is day 59 of the year (31 + 28), so going back 59 days lands on the last day of
  // the year before.
  EXPECT_EQ(d.plusDays(-59), Date::fromYmd(2023, 12, 31));
  EXPECT_EQ(Date::fromYmd(2026, 5, 9).daysSince(Date::fromYmd(2025, 5, 9)), 365);
  // A step past the last supported year gives an empty date.
  EXPECT_TRUE(Date::fromYmd(9999, 12, 31).plusDays(1).isEmpty());
}

// For one style, the text of 9 May 2026 and what an empty date looks like.
struct StyleCase {
  DateStyle style;
  const char* text;
  const char* mask;
};

class DateStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(DateStyleTest, WritesAndReadsTheStyle) {
  const StyleCase& c = GetParam();
  const Date d = Date::fromYmd(2026, 5, 9);
  EXPECT_EQ(dtoc(d, c.style), c.text);
  // Reading back would give 5 September if day and month were swapped.
  EXPECT_EQ(ctod(c.text, c.style), d);
  EXPECT_EQ(emptyDateMask(c.style), c.mask);
  EXPECT_EQ(dtoc(Date(), c.style), c.mask);
  EXPECT_TRUE(ctod(c.mask, c.style).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    AllSeven, DateStyleTest,
    ::testing::Values(StyleCase{DateStyle::DayMonthYearSlash, "09/05/2026", "  /  /    "},
                      StyleCase{DateStyle::DayMonthYearDot, "09.05.2026", "  .  .    "},
                      StyleCase{DateStyle::DayMonthYearDash, "09-05-2026", "  -  -    "},
                      StyleCase{DateStyle::MonthDayYearSlash, "05/09/2026", "  /  /    "},
                      StyleCase{DateStyle::MonthDayYearDash, "05-09-2026", "  -  -    "},
                      StyleCase{DateStyle::YearMonthDayDot, "2026.05.09", "    .  .  "},
                      StyleCase{DateStyle::YearMonthDaySlash, "2026/05/09", "    /  /  "}));

TEST(DateStyleTest, CurrentStyleIsUsedByDefault) {
  DateSettingsGuard guard;
  const Date d = Date::fromYmd(2026, 5, 9);
  dateSettings().style = DateStyle::MonthDayYearSlash;
  EXPECT_EQ(dtoc(d), "05/09/2026");
  EXPECT_EQ(ctod("05/09/2026"), d);
  dateSettings().style = DateStyle::DayMonthYearSlash;
  EXPECT_EQ(dtoc(d), "09/05/2026");
  // The same text that meant 9 May under the month-first style is 5 September here.
  EXPECT_EQ(ctod("05/09/2026"), Date::fromYmd(2026, 9, 5));
}

TEST(CtodTest, MalformedTextGivesEmptyDate) {
  EXPECT_TRUE(ctod("", DateStyle::DayMonthYearSlash).isEmpty());
  EXPECT_TRUE(ctod("31/04/2026", DateStyle::DayMonthYearSlash).isEmpty());
  // Exactly three parts are needed: two and four are both refused, as is a year of five digits.
  EXPECT_TRUE(ctod("09/05", DateStyle::DayMonthYearSlash).isEmpty());
  EXPECT_TRUE(ctod("09/05/2026/1", DateStyle::DayMonthYearSlash).isEmpty());
  EXPECT_TRUE(ctod("09/05/20261", DateStyle::DayMonthYearSlash).isEmpty());
  // A leading blank and single-digit parts are accepted.
  EXPECT_EQ(ctod(" 9/5/2026", DateStyle::DayMonthYearSlash), Date::fromYmd(2026, 5, 9));
}

TEST(CtodTest, TwoDigitYearsFallInTheEpochWindow) {
  DateSettingsGuard guard;
  // Two-digit years fall in the hundred years starting here, 1946 to 2045: 46 is the first year of
  // the window and 45 the last.
  dateSettings().epochYear = 1946;  // current year - 80 in 2026
  EXPECT_EQ(ctod("09/05/26", DateStyle::DayMonthYearSlash).year(), 2026);
  EXPECT_EQ(ctod("09/05/46", DateStyle::DayMonthYearSlash).year(), 1946);
  EXPECT_EQ(ctod("09/05/45", DateStyle::DayMonthYearSlash).year(), 2045);
  EXPECT_EQ(ctod("09/05/99", DateStyle::DayMonthYearSlash).year(), 1999);
  EXPECT_EQ(ctod("26.05.09", DateStyle::YearMonthDayDot), Date::fromYmd(2026, 5, 9));
  // Moving the window to 1900 to 1999 turns the same "26" into 1926.
  dateSettings().epochYear = 1900;
  EXPECT_EQ(ctod("09/05/26", DateStyle::DayMonthYearSlash).year(), 1926);
  // Four-digit years are taken as written.
  EXPECT_EQ(ctod("09/05/1926", DateStyle::DayMonthYearSlash).year(), 1926);
}

}  // namespace
}  // namespace tlr::xbase
