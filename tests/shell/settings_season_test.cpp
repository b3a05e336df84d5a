// The season break setting and the season label.

#include <gtest/gtest.h>

#include "shell/settings_season.h"
#include "tests/shell/settings_fixture.h"

namespace tlr::testing {
namespace {

namespace key = term::key;
using xbase::Value;

// Plays the season break dialogue: a Yes/No question, then month and day fields, then a box that
// confirms or refuses the date. The helpers queue keys in that order, and runSetting must come
// after them because it plays the script and expects it to be used up. The outcome is read from
// three control fields that belong together: SPLITYEAR, SPLITMONTH and SPLITDAY.
class SeasonBreakSetting : public ClubDataTest {
 protected:
  // The question opens on "No", so Right is needed to reach "Yes".
  void answerYes() { screen.press({key::Right, key::Enter}); }
  // Clears a two-digit field, types into it and ends it with Enter.
  void typeField(std::string_view digits) {
    screen.press({key::Home, key::ctrl('Y')}).type(digits).press(key::Enter);
  }
  // A failed ASSERT leaves only this helper, so the checks that follow in the test still run.
  void runSetting() {
    ASSERT_TRUE(screen.run([] { setSplitYear(); }));
    EXPECT_TRUE(screen.scriptFinished());
  }
  void storeBreak(bool split, int month, int day) {
    ClubData::setControl("SPLITYEAR", Value::logical(split));
    ClubData::setControl("SPLITMONTH", Value::number(month, 2));
    ClubData::setControl("SPLITDAY", Value::number(day, 2));
  }
  void expectBreak(bool split, int month, int day) {
    EXPECT_EQ(controlValue("SPLITYEAR").asLogical(), split);
    EXPECT_EQ(controlValue("SPLITMONTH").asNumber(), month);
    EXPECT_EQ(controlValue("SPLITDAY").asNumber(), day);
  }
};

TEST_F(SeasonBreakSetting, OctoberFirstIsConfirmedAndStored) {
  answerYes();
  typeField("10");
  typeField("1");
  screen.press({kPeekKey, key::Enter});
  runSetting();
  EXPECT_TRUE(watch.showed("Break between seasons using October 1st;Is this correct?"))
      << watch.all();
  EXPECT_NE(watch.snapshots[0].find("  Month in which break occurs:"), std::string::npos);
  EXPECT_NE(watch.snapshots[0].find("Day in the Month break occurs:"), std::string::npos);
  expectBreak(true, 10, 1);
}

TEST_F(SeasonBreakSetting, ImpossibleDaysAreRefusedAndTheFormComesBack) {
  answerYes();
  typeField("2");
  typeField("29");
  screen.press({kPeekKey, key::Enter});
  // After a refusal the form starts again at the month, so both fields are typed anew.
  typeField("4");
  typeField("31");
  screen.press({kPeekKey, key::Enter});
  // Leaves the form that came back after the second refusal; nothing is stored, hence false, 0 and
  // 0 below.
  screen.press(key::Esc);
  runSetting();
  EXPECT_TRUE(watch.showed("February 29th is only valid for leap-years!")) << watch.all();
  EXPECT_TRUE(watch.showed("April 31st is not a valid date!")) << watch.all();
  expectBreak(false, 0, 0);
}

TEST_F(SeasonBreakSetting, MonthOutsideTheYearIsNotAccepted) {
  answerYes();
  // No box appears, so no key is queued to close one; the next typeField clears the 13 and enters
  // 11 in the same field.
  typeField("13");  // refused without a word: the cursor stays
  typeField("11");
  typeField("5");
  screen.press({kPeekKey, key::Enter});
  runSetting();
  EXPECT_TRUE(watch.showed("Break between seasons using November 5th;Is this correct?"))
      << watch.all();
  expectBreak(true, 11, 5);
}

TEST_F(SeasonBreakSetting, NotConfirmedAsksAgainFromTheTypedDay) {
  storeBreak(true, 9, 15);
  answerYes();
  screen.press({key::Enter, key::Enter});            // keeps September 15th
  // Unlike the first question, this box opens on "Yes", so Right moves to "No".
  screen.press({kPeekKey, key::Right, key::Enter});  // "No"
  // The "No" brings the form back, and Esc leaves it with the stored September 15th untouched.
  screen.press(key::Esc);
  runSetting();
  EXPECT_TRUE(watch.showed("Break between seasons using September 15th;Is this correct?"))
      << watch.all();
  expectBreak(true, 9, 15);
}

TEST_F(SeasonBreakSetting, NoClearsTheBreakAndEscKeepsIt) {
  storeBreak(true, 10, 1);
  screen.press(key::Esc);
  runSetting();
  expectBreak(true, 10, 1);
  // Enter alone takes the highlighted "No", which resets the month and day to 0 along with the
  // flag.
  screen.press({kPeekKey, key::Enter});
  runSetting();
  expectBreak(false, 0, 0);
  EXPECT_TRUE(watch.showed("Is your normal Cricket season split over two calander years?"));
  EXPECT_NE(watch.snapshots[0].find("SET CLOSED SEASON BREAK POINT"), std::string::npos);
}

TEST_F(SeasonBreakSetting, SeasonLabelFollowsTheBreak) {
  // Without a split only the first year counts, even for 2023 and 2024. Labels are padded to ten
  // characters: four digits and six blanks here, "2023/2024" and one blank below.
  EXPECT_EQ(setSeason(2023, 2023), "2023      ");
  EXPECT_EQ(setSeason(2023, 2024), "2023      ");
  storeBreak(true, 10, 1);
  EXPECT_EQ(setSeason(2023, 2024), "2023/2024 ");
}

}  // namespace
}  // namespace tlr::testing
