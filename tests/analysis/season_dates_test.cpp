// The first and last days of an analysis period given as season years or
// dates, within the stored matches (15/01/2010 to 05/05/2012) and the season
// break.

#include "analysis/season_dates.h"

#include <gtest/gtest.h>

#include "data/validators_date.h"
#include "tests/analysis/analysis_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;

class SeasonDates : public AnalysisTest {
 protected:
  void SetUp() override {
    data.startClub(1);
    data.storeMatch(Date::fromYmd(2010, 1, 15));
    data.storeMatch(Date::fromYmd(2012, 5, 5));
  }
};

TEST_F(SeasonDates, CalendarSeasonsWithoutABreak) {
  EXPECT_EQ(analysis::calcStartDate(2009), Date::fromYmd(2010, 1, 1));
  EXPECT_EQ(analysis::calcStartDate(2011), Date::fromYmd(2011, 1, 1));
  EXPECT_EQ(analysis::calcEndDate(2011), Date::fromYmd(2011, 12, 31));
  EXPECT_EQ(analysis::calcEndDate(2015), Date::fromYmd(2012, 12, 31));
}

TEST_F(SeasonDates, WithABreakTheFirstSeasonIsTheOldestMatchs) {
  StatsData::setSeasonBreak(9, 1);
  EXPECT_EQ(firstSeasonYear(), 2009);
  EXPECT_EQ(analysis::calcStartDate(2005), Date::fromYmd(2009, 9, 1));
  EXPECT_EQ(analysis::calcStartDate(2009), Date::fromYmd(2009, 9, 1));
  EXPECT_EQ(analysis::calcStartDate(2011), Date::fromYmd(2011, 9, 1));
  // A year names the season that ends in it; the newest match's year
  // reaches to the end of the season after.
  EXPECT_EQ(analysis::calcEndDate(2011), Date::fromYmd(2011, 8, 31));
  EXPECT_EQ(analysis::calcEndDate(2012), Date::fromYmd(2013, 8, 31));
}

TEST_F(SeasonDates, DatesAreKeptWithinTheStoredMatches) {
  EXPECT_EQ(analysis::calcStartDate(Date::fromYmd(2000, 1, 1)), Date::fromYmd(2010, 1, 15));
  EXPECT_EQ(analysis::calcStartDate(Date::fromYmd(2010, 1, 15)), Date::fromYmd(2010, 1, 15));
  EXPECT_EQ(analysis::calcStartDate(Date::fromYmd(2011, 3, 1)), Date::fromYmd(2011, 3, 1));
  EXPECT_EQ(analysis::calcEndDate(Date::fromYmd(2011, 3, 1)), Date::fromYmd(2011, 3, 1));
  EXPECT_EQ(analysis::calcEndDate(Date::fromYmd(2030, 1, 1)), Date::fromYmd(2012, 5, 5));
}

TEST_F(SeasonDates, TheSeasonChecksUseThem) {
  StatsData::setSeasonBreak(9, 1);
  EXPECT_EQ(seasonDates().startOfSeason(2009), Date::fromYmd(2009, 9, 1));
  EXPECT_EQ(seasonDates().endOfSeason(2012), Date::fromYmd(2013, 8, 31));
}

}  // namespace
}  // namespace tlr::test
