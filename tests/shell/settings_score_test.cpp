// The score style setting.

#include <gtest/gtest.h>

#include "shell/settings_score.h"
#include "tests/shell/settings_fixture.h"

namespace tlr::testing {
namespace {

namespace key = term::key;
using xbase::Value;

// Drives the score style list with arrow keys and reads the choice back from AUSSCORE, where true
// is the Aus style and false the Eng one. The keys are queued before each run, and a peek key
// ahead of them captures the list as it first appears.
class ScoreFormatSetting : public ClubDataTest {};

TEST_F(ScoreFormatSetting, PickingAusStoresWicketsForRuns) {
  // The peek precedes Down, so the snapshot still describes Eng as the current style although Aus
  // is then picked.
  screen.press({kPeekKey, key::Down, key::Enter});
  ASSERT_TRUE(screen.run([] { setScoreFormat(); }));
  EXPECT_TRUE(controlValue("AUSSCORE").asLogical());
  ASSERT_EQ(watch.snapshots.size(), 1u);
  const std::string& shown = watch.snapshots[0];
  for (std::string_view text :
       {"SET SCORE DISPLAY FORMAT STYLE", "Format is currently set as:", "(Eng) R-W and O-M-R-W",
        "Runs for Wickets", "EXTRAS not SUNDRIES", "Eng = runs for wickets",
        "Aus = wickets for runs", "SELECT FORMAT"}) {
    EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
  }
}

TEST_F(ScoreFormatSetting, TheListStartsOnTheCurrentStyle) {
  ClubData::setControl("AUSSCORE", Value::logical(true));
  // Enter without an arrow takes the highlighted line, so AUSSCORE stays true only if the list
  // opened on Aus.
  screen.press({kPeekKey, key::Enter});
  ASSERT_TRUE(screen.run([] { setScoreFormat(); }));
  EXPECT_TRUE(controlValue("AUSSCORE").asLogical());
  EXPECT_NE(watch.snapshots[0].find("SUNDRIES not EXTRAS"), std::string::npos);
  // The second run opens on Aus again, and Up leads to Eng, which stores false.
  screen.press({key::Up, key::Enter});
  ASSERT_TRUE(screen.run([] { setScoreFormat(); }));
  EXPECT_FALSE(controlValue("AUSSCORE").asLogical());
}

TEST_F(ScoreFormatSetting, EscChangesNothing) {
  ClubData::setControl("AUSSCORE", Value::logical(true));
  screen.press(key::Esc).waitSeconds(2);
  ASSERT_TRUE(screen.run([] { setScoreFormat(); }));
  EXPECT_TRUE(controlValue("AUSSCORE").asLogical());
  EXPECT_TRUE(screen.contains("No change made!"));
}

}  // namespace
}  // namespace tlr::testing
