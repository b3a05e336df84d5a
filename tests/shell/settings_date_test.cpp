// The date style setting: the first start must choose one; a later change
// revalidates the players' figures once; the stored style is applied.

#include <gtest/gtest.h>

#include "shell/settings_date.h"
#include "tests/shell/settings_fixture.h"

namespace tlr::testing {
namespace {

namespace key = term::key;
using xbase::DateStyle;
using xbase::Value;

constexpr std::string_view kChanged =
    "Date format has been changed!;TLR must now adjust players database to reflect this choice.";

class DateFormatSetting : public ClubDataTest {
 protected:
  // Stands in for the registered SumCheck operation while a test runs, so a test can count the
  // calls and read their arguments without the real one running.
  OperationSpy sumCheck{"SumCheck"};

  // Sets the stored number and the live format apart from each other: the live one starts as
  // DayMonthYearSlash whatever the number, so a test using another style can see whether the
  // stored one was applied.
  void storeStyle(int style) {
    ClubData::setControl("DATEFORMAT", Value::number(style, 1));
    xbase::dateSettings().style = DateStyle::DayMonthYearSlash;
  }
  void runEdit() {
    ASSERT_TRUE(screen.run([] { setDateFormat("EDIT"); }));
    EXPECT_TRUE(screen.scriptFinished());
  }
};

TEST_F(DateFormatSetting, FirstStartCannotLeaveTheListWithoutAStyle) {
  // Style 0 stands for none chosen yet, which makes this a first start.
  storeStyle(0);
  // Esc, then "Quit" (the last entry), then the second style.
  screen.press({key::Esc, key::End, key::Enter, key::Down, key::Enter});
  runEdit();
  // Esc and "Quit" were both refused, and one Down from the top of the list then reached the
  // second style.
  EXPECT_EQ(controlValue("DATEFORMAT").asNumber(), 2);
  EXPECT_EQ(xbase::dateSettings().style, DateStyle::DayMonthYearDot);
  EXPECT_TRUE(sumCheck.calls.empty());
  EXPECT_TRUE(watch.snapshots.empty());
  EXPECT_TRUE(screen.contains("SET DATE DISPLAY FORMAT STYLE"));
  EXPECT_TRUE(screen.contains("Application running for the first time")) << screen.dump();
}

TEST_F(DateFormatSetting, ListOffersTheSevenStylesAndQuit) {
  storeStyle(0);
  screen.press({kPeekKey, key::Enter});
  runEdit();
  ASSERT_EQ(watch.snapshots.size(), 1u);
  for (std::string_view style :
       {"dd/mm/yyyy", "dd.mm.yyyy", "dd-mm-yyyy", "mm/dd/yyyy", "mm-dd-yyyy", "yyyy.mm.dd",
        "yyyy/mm/dd", "SELECT FORMAT", "Quit"}) {
    EXPECT_NE(watch.snapshots[0].find(style), std::string::npos) << style;
  }
  EXPECT_EQ(controlValue("DATEFORMAT").asNumber(), 1);
}

TEST_F(DateFormatSetting, LaterChangeRevalidatesThePlayersOnce) {
  storeStyle(1);
  // Three steps down from style 1 reach style 4. The peek key then records the message box and the
  // last Enter closes it.
  screen.press({key::Down, key::Down, key::Down, key::Enter, kPeekKey, key::Enter});
  runEdit();
  EXPECT_EQ(controlValue("DATEFORMAT").asNumber(), 4);
  EXPECT_EQ(xbase::dateSettings().style, DateStyle::MonthDayYearSlash);
  EXPECT_TRUE(watch.showed(kChanged)) << watch.all();
  ASSERT_EQ(sumCheck.calls.size(), 1u);
  ASSERT_EQ(sumCheck.calls[0].size(), 1u);
  EXPECT_EQ(sumCheck.calls[0][0].asText(), "DATE");
}

TEST_F(DateFormatSetting, SameStyleOrNoChoiceChangesNothing) {
  storeStyle(3);
  screen.press(key::Enter);  // the list starts on the stored style
  runEdit();
  screen.press(key::Esc);
  runEdit();
  screen.press({key::End, key::Enter});
  runEdit();
  EXPECT_EQ(controlValue("DATEFORMAT").asNumber(), 3);
  // The live format was set to slashes by storeStyle, so dashes here show that the stored style is
  // applied even when the choice does not change.
  EXPECT_EQ(xbase::dateSettings().style, DateStyle::DayMonthYearDash);
  EXPECT_TRUE(sumCheck.calls.empty());
  EXPECT_TRUE(watch.snapshots.empty());
}

TEST_F(DateFormatSetting, WithoutEditTheStoredStyleIsApplied) {
  storeStyle(6);
  dbf::WorkArea& fixtures = ClubData::table("FIXTURES");
  // Another table is selected first, to show that reading the setting leaves the caller's
  // selection as it was.
  workspace().select(&fixtures);
  setDateFormat("");
  EXPECT_EQ(xbase::dateSettings().style, DateStyle::YearMonthDayDot);
  EXPECT_EQ(xbase::dtoc(xbase::Date::fromYmd(2024, 3, 9)), "2024.03.09");
  EXPECT_EQ(workspace().selected(), &fixtures);
}

TEST_F(DateFormatSetting, StoredStyleOutOfRangeIsReportedAndLeavesTheFormat) {
  storeStyle(9);
  // Differs from the format storeStyle sets, so a fall back to that one would not pass for an
  // unchanged format.
  xbase::dateSettings().style = DateStyle::MonthDayYearDash;
  // The error box waits for a key even without "EDIT", so it is recorded and then closed.
  screen.press({kPeekKey, key::Enter});
  ASSERT_TRUE(screen.run([] { setDateFormat(""); }));
  EXPECT_TRUE(watch.showed("CODER ERROR!  In SetDateFormat()")) << watch.all();
  EXPECT_EQ(xbase::dateSettings().style, DateStyle::MonthDayYearDash);
}

}  // namespace
}  // namespace tlr::testing
