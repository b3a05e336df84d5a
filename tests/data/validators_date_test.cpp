// The date checks: day-and-month pairs, and the period and season bounds
// of the analyses within the stored matches.

#include <gtest/gtest.h>

#include <ostream>

#include "data/validators_date.h"
#include "tests/data/validators_fixture.h"

namespace tlr::testing {
namespace {

namespace key = term::key;
using xbase::Date;
using xbase::Value;

constexpr int kRow = 12;
constexpr int kCol = 40;

// ---- Day and month ---------------------------------------------------

struct DayMonthCase {
  int day;
  int month;
  std::string_view message;  // empty: valid
  friend void PrintTo(const DayMonthCase& c, std::ostream* os) { *os << c.day << "/" << c.month; }
};

class DayAndMonth : public ::testing::TestWithParam<DayMonthCase> {};

TEST_P(DayAndMonth, MustBeADayOfEveryYear) {
  test::HeadlessConsole screen;
  BoxWatcher watch(screen);
  const DayMonthCase& c = GetParam();
  // A refusal waits in a box. The first key makes the watcher copy the screen while the box
  // stands, the second closes it; without the copy nothing would be left to compare after the
  // call. Valid pairs queue no keys.
  if (!c.message.empty()) screen.press({kPeekKey, key::Enter});
  bool valid = false;
  ASSERT_TRUE(screen.run([&] { valid = validDate(c.day, c.month); }));
  EXPECT_EQ(valid, c.message.empty());
  if (!c.message.empty()) {
    EXPECT_TRUE(watch.showed(c.message)) << watch.all();
    EXPECT_TRUE(watch.showed("Re-enter"));
  }
  EXPECT_TRUE(screen.tones().empty());  // no error tone for these
  EXPECT_TRUE(screen.scriptFinished());
}

// February 29th gets a wording of its own, since it exists in some years, while the 30th exists in
// none. The valid pairs include the last day of a 28-day and of a 31-day month.
INSTANTIATE_TEST_SUITE_P(
    Table, DayAndMonth,
    ::testing::Values(DayMonthCase{29, 2, "February 29th is only valid for leap-years!"},
                      DayMonthCase{31, 4, "April 31st is not a valid date!"},
                      DayMonthCase{30, 2, "February 30th is not a valid date!"},
                      DayMonthCase{31, 11, "November 31st is not a valid date!"},
                      DayMonthCase{1, 10, ""}, DayMonthCase{28, 2, ""}, DayMonthCase{31, 12, ""},
                      DayMonthCase{31, 1, ""}));

TEST(DayOfMonthText, MonthNameAndOrdinalDay) {
  EXPECT_EQ(dayOfMonthText(1, 10), "October 1st");
  EXPECT_EQ(dayOfMonthText(22, 3), "March 22nd");
  EXPECT_EQ(dayOfMonthText(13, 12), "December 13th");
}

// ---- Period and season bounds -------------------------------------------

// Stored matches from 1 May 2019 to 15 August 2023.
class AnalysisBounds : public ClubDataTest {
 protected:
  const Date oldest = Date::fromYmd(2019, 5, 1);
  const Date newest = Date::fromYmd(2023, 8, 15);
  Value value;
  ui::FormField field{.name = "dFrom", .binding = ui::FieldBinding::variable(value)};

  void SetUp() override {
    ClubData::setControl("OLDESTFIX", Value::date(oldest));
    ClubData::setControl("NEWESTFIX", Value::date(newest));
  }

  // Seasons now run from 1 October to 30 September: the one starting in 2019 goes from 01/10/2019
  // to 30/09/2020.
  void splitSeasonOnOctober1st() {
    ClubData::setControl("SPLITYEAR", Value::logical(true));
    ClubData::setControl("SPLITMONTH", Value::number(10, 2));
    ClubData::setControl("SPLITDAY", Value::number(1, 2));
  }

  // Runs a check on a typed value; answers a refusal when one is expected.
  bool run(const Value& typed, const std::function<bool(ui::FieldCheck&)>& validator,
           bool refusal = false, bool leftWithUp = false) {
    value = typed;
    ui::FieldCheck check{field, value, leftWithUp ? key::Up : key::Enter, leftWithUp};
    if (refusal) screen.press({kPeekKey, key::Enter});
    bool accepted = false;
    // EXPECT, since ASSERT returns without a value and does not compile in a function with a
    // result.
    EXPECT_TRUE(screen.run([&] { accepted = validator(check); }));
    EXPECT_TRUE(screen.scriptFinished());
    return accepted;
  }
  std::string note(int length = 25) const { return screen.text(kRow, kCol, length); }
};

// Too early a date is corrected and accepted, too late a one is refused: 01/01/2010 becomes
// 01/05/2019, while 16/08/2023, one day past the newest match, brings up the box.
TEST_F(AnalysisBounds, PeriodStartIsRaisedToTheOldestMatch) {
  auto start = [](ui::FieldCheck& c) { return periodStart(c, kRow, kCol, "CI"); };
  EXPECT_TRUE(run(Value::date(Date::fromYmd(2010, 1, 1)), start));
  EXPECT_EQ(value.asDate(), oldest);
  EXPECT_EQ(note(24), "Oldest      (01/05/2019)");

  EXPECT_TRUE(run(Value::date(Date::fromYmd(2020, 3, 4)), start));
  EXPECT_EQ(value.asDate(), Date::fromYmd(2020, 3, 4));
  // The 15 blanks after the date make sure that the longer note of the previous call has been
  // overwritten.
  EXPECT_EQ(note(), "04/03/2020               ");

  EXPECT_FALSE(run(Value::date(Date::fromYmd(2023, 8, 16)), start, true));
  EXPECT_TRUE(watch.showed("ERROR:  Most recent recorded fixture is \"15/08/2023\" !"))
      << watch.all();
}

// addPlayer leaves CUMULATE on the new row, so both dates go into that player's record and the
// checks find them there. The typed dates lie inside the club's matches, so only the player's own
// dates can have moved them.
TEST_F(AnalysisBounds, AppearancesStartAtThePlayersDebut) {
  ClubData::addPlayer(1, "Smith", "John", "J");
  dbf::WorkArea& players = ClubData::table("CUMULATE");
  players.set("DEBUT", Value::date(Date::fromYmd(2021, 6, 6)));
  players.set("LASTPLAYED", Value::date(Date::fromYmd(2022, 7, 7)));
  auto start = [](ui::FieldCheck& c) { return periodStart(c, kRow, kCol, "A"); };
  auto end = [](ui::FieldCheck& c) {
    return periodEnd(c, Date::fromYmd(2021, 6, 6), kRow, kCol, "A");
  };
  EXPECT_TRUE(run(Value::date(Date::fromYmd(2020, 1, 1)), start));
  EXPECT_EQ(value.asDate(), Date::fromYmd(2021, 6, 6));
  EXPECT_EQ(note(24), "Debut       (06/06/2021)");
  EXPECT_TRUE(run(Value::date(Date::fromYmd(2023, 1, 1)), end));
  EXPECT_EQ(value.asDate(), Date::fromYmd(2022, 7, 7));
  EXPECT_EQ(note(24), "Last Played (07/07/2022)");
}

TEST_F(AnalysisBounds, PeriodEndWithinTheMatchesAndAfterTheStart) {
  const Date from = Date::fromYmd(2021, 1, 1);
  auto end = [from](ui::FieldCheck& c) { return periodEnd(c, from, kRow, kCol, "CI"); };
  EXPECT_TRUE(run(Value::date(Date::fromYmd(2024, 1, 1)), end));
  EXPECT_EQ(value.asDate(), newest);
  EXPECT_EQ(note(24), "Latest      (15/08/2023)");

  EXPECT_TRUE(run(Value::date(Date::fromYmd(2022, 2, 2)), end));
  EXPECT_EQ(note(), "02/02/2022               ");

  // 30/04/2019 lies before the oldest match and before the start date as well; the message about
  // the oldest match comes first. 31/12/2020 breaks only the rule on the start.
  EXPECT_FALSE(run(Value::date(Date::fromYmd(2019, 4, 30)), end, true));
  EXPECT_TRUE(watch.showed("ERROR:  Oldest recorded fixtures is \"01/05/2019\" !")) << watch.all();
  EXPECT_FALSE(run(Value::date(Date::fromYmd(2020, 12, 31)), end, true));
  EXPECT_TRUE(watch.showed("ERROR:  Period To: date cannot be before Period From: date!"));

  // Going back to the start date is always allowed and clears the note.
  EXPECT_TRUE(run(Value::date(Date::fromYmd(2019, 1, 1)), end, false, true));
  EXPECT_EQ(note(10), std::string(10, ' '));
}

TEST_F(AnalysisBounds, DatesTypedAsTextFollowTheStyle) {
  // ClubData's destructor sets the day-first style again, so the change ends with this test.
  xbase::dateSettings().style = xbase::DateStyle::MonthDayYearSlash;
  auto start = [](ui::FieldCheck& c) { return periodStart(c, kRow, kCol, "T"); };
  EXPECT_TRUE(run(Value::text("03/04/2020"), start));
  EXPECT_EQ(note(), "03/04/2020               ");
  // 31 can only be a day here. The date is before the oldest match, and the replacement, 1 May
  // 2019, is written back as text with the month first.
  EXPECT_TRUE(run(Value::text("12/31/2018"), start));
  EXPECT_EQ(value.asText(), "05/01/2019");
}

// A year is turned into the first day of its season: 2020 gives 01/01/2020 for calendar years,
// 2019 gives 01/10/2019 once seasons are split. With the split, 2018 becomes the first accepted
// year and 2017 is refused.
TEST_F(AnalysisBounds, FirstYearWithinTheYearsOfTheMatches) {
  auto start = [](ui::FieldCheck& c) { return validYearStart(c, kRow, kCol); };
  EXPECT_TRUE(run(Value::number(2020, 4), start));
  EXPECT_EQ(note(), "01/01/2020               ");
  splitSeasonOnOctober1st();
  EXPECT_TRUE(run(Value::number(2019, 4), start));
  EXPECT_EQ(note(10), "01/10/2019");

  EXPECT_FALSE(run(Value::number(2024, 4), start, true));
  EXPECT_TRUE(watch.showed("ERROR:  Most recent recorded fixture is \"15/08/2023\" !"));
  // The oldest match, 01/05/2019, belongs to the season 2018/2019.
  EXPECT_TRUE(run(Value::number(2018, 4), start));
  EXPECT_EQ(note(10), "01/10/2018");
  EXPECT_FALSE(run(Value::number(2017, 4), start, true));
  EXPECT_TRUE(watch.showed("ERROR:  Oldest recorded fixture is \"01/05/2019\" !")) << watch.all();
}

// 1 May comes before the break on 1 October, so the oldest match counts towards the season begun
// the year before: 2019 - 1 = 2018.
TEST_F(AnalysisBounds, FirstSeasonYearIsTheOldestMatchsSeason) {
  EXPECT_EQ(firstSeasonYear(), 2019);
  splitSeasonOnOctober1st();
  EXPECT_EQ(firstSeasonYear(), 2018);
  // Without an installed rule the plain one starts that season on its break day.
  EXPECT_EQ(seasonDates().startOfSeason(2000), Date::fromYmd(2018, 10, 1));
}

TEST_F(AnalysisBounds, InstalledSeasonDatesAreUsed) {
  // The season rule is not part of the fixture, so it is saved here and put back before the last
  // check; otherwise later tests in the same process would start their seasons on 1 April.
  const SeasonDates before = seasonDates();
  setSeasonDates(
      {.startOfSeason = [](int year) { return Date::fromYmd(year, 4, 1); }, .endOfSeason = {}});
  auto start = [](ui::FieldCheck& c) { return validYearStart(c, kRow, kCol); };
  EXPECT_TRUE(run(Value::number(2021, 4), start));
  setSeasonDates(before);
  EXPECT_EQ(note(10), "01/04/2021");
}

// The 2020 handed over is the Period From year. In calendar years 2020 to 2021 covers two seasons;
// split on 1 October it covers only 01/10/2020 to 30/09/2021, so 2022 is the first end year
// accepted.
TEST_F(AnalysisBounds, TwoYearsAreOneSeasonWhenTheSeasonSpansTheYearEnd) {
  auto end = [](ui::FieldCheck& c) { return validYearEnd(c, 2020, kRow, kCol); };
  EXPECT_TRUE(run(Value::number(2021, 4), end));
  EXPECT_EQ(note(), "31/12/2021               ");

  splitSeasonOnOctober1st();
  EXPECT_FALSE(run(Value::number(2021, 4), end, true));
  EXPECT_TRUE(
      watch.showed("ERROR:  Cannot perform seasonal analysis where Period To: year and "
                   "Period From: year cover only one season!"))
      << watch.all();
  EXPECT_TRUE(run(Value::number(2022, 4), end));
  EXPECT_EQ(note(), "30/09/2022               ");
}

// The message depends on which limit applies first. 2030 is lowered to 2023, and the note gives
// the end of that year, not the newest match. 2020 equals the start year and makes one season.
// 1600 gets the message with the range, whose lower end is the start year 2020, whereas 2018 gets
// the one on the oldest match.
TEST_F(AnalysisBounds, LastYearIsBoundedByTheNewestMatch) {
  auto end = [](ui::FieldCheck& c) { return validYearEnd(c, 2020, kRow, kCol); };
  EXPECT_TRUE(run(Value::number(2030, 4), end));
  EXPECT_EQ(value.asNumber(), 2023);
  EXPECT_EQ(note(24), "Latest      (31/12/2023)");

  EXPECT_FALSE(run(Value::number(2020, 4), end, true));
  EXPECT_TRUE(
      watch.showed("ERROR:  Cannot perform seasonal analysis where Period To: year and "
                   "Period From: year cover only one season!"));
  EXPECT_FALSE(run(Value::number(1600, 4), end, true));
  EXPECT_TRUE(watch.showed("ERROR:  \"1600\" is invalid;Enter year between 2020 and  2023 !"))
      << watch.all();
  EXPECT_FALSE(run(Value::number(2018, 4), end, true));
  EXPECT_TRUE(watch.showed("ERROR:  Oldest recorded fixtures is \"01/05/2019\" !"));

  // A start in 2022 is needed here: 2021 lies within the matches, so only the order of the two
  // years can refuse it.
  auto endAfterLaterStart = [](ui::FieldCheck& c) { return validYearEnd(c, 2022, kRow, kCol); };
  EXPECT_FALSE(run(Value::number(2021, 4), endAfterLaterStart, true));
  EXPECT_TRUE(watch.showed("ERROR:  Period To: year cannot be earlier than Period From: year!"));

  EXPECT_TRUE(run(Value::number(0, 4), end, false, true));
  EXPECT_EQ(note(10), std::string(10, ' '));
}

}  // namespace
}  // namespace tlr::testing
