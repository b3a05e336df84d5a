// The junior age setting: 5 to 18, Esc changes nothing.

#include <gtest/gtest.h>

#include "shell/settings_junior.h"
#include "tests/shell/settings_fixture.h"

namespace tlr::testing {
namespace {

namespace key = term::key;

// Checks the junior age setting from the keyboard inwards. The tests queue keys, typed text and
// waits on the screen first, and then run the setting, which uses them up in that order. Queuing
// kPeekKey ahead of the answer to a box puts that box into the watcher's snapshots. Afterwards the
// stored JUNIORAGE, the screen and the snapshots are compared with what was typed.
constexpr std::string_view kRefusal =
    "ERROR:  \"Junior Age\" definition must be between 5 and 18 years old!";

class JuniorAgeSetting : public ClubDataTest {
 protected:
  // Clears the field, types an age and ends the field with Enter.
  void typeAge(std::string_view age) {
    // Home comes first because Ctrl-Y clears from the cursor onwards; digits of the old age left
    // in the field would mix with the typed ones.
    screen.press({key::Home, key::ctrl('Y')}).type(age).press(key::Enter);
  }
};

TEST_F(JuniorAgeSetting, FourAndNineteenAreRefusedEighteenIsKept) {
  typeAge("4");
  // Captures the refusal and closes it with Enter, after which the field takes the next age in the
  // same run.
  screen.press({kPeekKey, key::Enter});
  typeAge("19");
  screen.press({kPeekKey, key::Enter});
  typeAge("18");
  screen.waitSeconds(2);
  ASSERT_TRUE(screen.run([] { setJuniorAge(); }));
  EXPECT_TRUE(screen.scriptFinished());
  // Must stop here on failure, since snapshots[1] is read below to show that 19 was refused as
  // well as 4.
  ASSERT_EQ(watch.snapshots.size(), 2u);
  EXPECT_TRUE(watch.showed(kRefusal)) << watch.all();
  EXPECT_NE(watch.snapshots[1].find("ERROR:  \"Junior Age\""), std::string::npos);
  EXPECT_EQ(controlValue("JUNIORAGE").asNumber(), 18);
  EXPECT_TRUE(screen.contains("Junior age definition set to \"Under 18\"")) << screen.dump();
}

TEST_F(JuniorAgeSetting, ShowsTheCurrentAgeAndAcceptsFive) {
  typeAge("5");
  screen.waitSeconds(2);
  ASSERT_TRUE(screen.run([] { setJuniorAge(); }));
  EXPECT_TRUE(watch.snapshots.empty());
  EXPECT_EQ(controlValue("JUNIORAGE").asNumber(), 5);
  EXPECT_TRUE(screen.contains("Junior age definition set to \"Under 5\"")) << screen.dump();
}

TEST_F(JuniorAgeSetting, EscChangesNothing) {
  screen.press({kPeekKey, key::Esc}).waitSeconds(2);
  ASSERT_TRUE(screen.run([] { setJuniorAge(); }));
  // The age before the run is 16, as the "Under 16" in the snapshot confirms.
  EXPECT_EQ(controlValue("JUNIORAGE").asNumber(), 16);
  EXPECT_TRUE(screen.contains("No change made!"));
  ASSERT_EQ(watch.snapshots.size(), 1u);
  const std::string& shown = watch.snapshots[0];
  EXPECT_NE(shown.find("SET JUNIOR AGE DEFINITION"), std::string::npos);
  EXPECT_NE(shown.find("Enter age or press <Esc> to abort without changing"), std::string::npos);
  EXPECT_NE(shown.find("\"Under 16\""), std::string::npos) << shown;
}

TEST(ValidJuniorAge, FiveToEighteen) {
  test::HeadlessConsole screen;
  for (int age : {5, 10, 18}) EXPECT_TRUE(validJuniorAge(age)) << age;
  for (int age : {4, 19, 0}) {
    // A refusal waits for a key, so each bad age needs its own Enter; the good ages above are
    // checked with none queued.
    screen.press(key::Enter);
    // Starts as true so that a false can only come from the call.
    bool valid = true;
    ASSERT_TRUE(screen.run([&] { valid = validJuniorAge(age); }));
    EXPECT_FALSE(valid) << age;
  }
  // One tone for each of 4, 19 and 0, and none for 5, 10 and 18.
  EXPECT_EQ(screen.tones().size(), 3u);
}

}  // namespace
}  // namespace tlr::testing
