/*
 * Pins the text calcAge returns for the span between two dates: whole years, then the days since
 * the last anniversary. A table covers ordinary dates, and further tests cover a 29 February
 * birth, empty dates and dates wrapped in xbase::Value.
 */
#include "data/ages.h"

#include <gtest/gtest.h>

namespace tlr {
namespace {

using xbase::Date;

struct AgeCase {
  Date from;
  Date to;
  const char* expected;
};

TEST(CalcAgeTest, YearsAndDaysSinceTheLastBirthday) {
  // From 13 Dec 2010 to 12 Dec 2026 the last anniversary is 13 Dec 2025, which leaves 364 days.
  const AgeCase cases[] = {
      {Date::fromYmd(2010, 12, 13), Date::fromYmd(2026, 12, 12), "15 yrs 364 days"},
      {Date::fromYmd(2010, 12, 13), Date::fromYmd(2026, 12, 13), "16 yrs 0 days"},
      {Date::fromYmd(2010, 12, 13), Date::fromYmd(2026, 12, 14), "16 yrs 1 day"},
      {Date::fromYmd(2000, 6, 1), Date::fromYmd(2000, 6, 1), "0 yrs 0 days"},
      {Date::fromYmd(1990, 3, 10), Date::fromYmd(2014, 3, 9), "23 yrs 364 days"},
      {Date::fromYmd(1990, 3, 10), Date::fromYmd(2016, 3, 9), "25 yrs 365 days"},  // via 29 Feb
      {Date::fromYmd(1999, 1, 31), Date::fromYmd(1999, 2, 1), "0 yrs 1 day"},
  };
  for (const AgeCase& c : cases) {
    EXPECT_EQ(calcAge(c.from, c.to), c.expected) << c.from.dtos() << " " << c.to.dtos();
    // Swapped arguments must give the same text, never a negative age.
    EXPECT_EQ(calcAge(c.to, c.from), c.expected) << "reversed " << c.from.dtos();
  }
}

// In a common year the anniversary falls on 1 March, so 28 Feb 2004 is 364 days after 1 March
// 2003.
TEST(CalcAgeTest, BornOnTheTwentyNinthOfFebruary) {
  const Date born = Date::fromYmd(2000, 2, 29);
  EXPECT_EQ(calcAge(born, Date::fromYmd(2001, 2, 28)), "0 yrs 365 days");
  EXPECT_EQ(calcAge(born, Date::fromYmd(2001, 3, 1)), "1 yrs 0 days");
  EXPECT_EQ(calcAge(born, Date::fromYmd(2004, 2, 28)), "3 yrs 364 days");
  EXPECT_EQ(calcAge(born, Date::fromYmd(2004, 2, 29)), "4 yrs 0 days");
}

TEST(CalcAgeTest, EmptyDateMeansNoDateOfBirth) {
  const Date day = Date::fromYmd(2026, 1, 1);
  EXPECT_EQ(calcAge(Date(), day), "<no DoB recorded>");
  // One empty date on either side is enough.
  EXPECT_EQ(calcAge(day, Date()), "<no DoB recorded>");
  EXPECT_EQ(calcAge(Date(), Date()), "<no DoB recorded>");
  EXPECT_EQ(calcAge(xbase::Value::date(Date()), xbase::Value::date(day)), "<no DoB recorded>");
}

TEST(CalcAgeTest, DateValuesFromTableFields) {
  EXPECT_EQ(calcAge(xbase::Value::date(Date::fromYmd(2010, 12, 13)),
                    xbase::Value::date(Date::fromYmd(2026, 12, 12))),
            "15 yrs 364 days");
}

}  // namespace
}  // namespace tlr
