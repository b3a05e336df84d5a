// The statistics screens of the season, read from the pane and checked
// against the figures worked out from the scorecards.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/season_scenario.h"

namespace tlr::season {

using namespace std::chrono_literals;
using namespace e2e;

void SeasonScenario::openBattingAverages(test::TmuxSession& tlr) {
  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(tlr.waitFor("About TLR", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Left", "Left"});  // from "Other" to "Analysis"
  ASSERT_TRUE(tlr.waitFor("Individual", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Down", "Enter"});  // "Team"
  ASSERT_TRUE(tlr.waitFor("All Records", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Enter"});  // "Cumulative"
  ASSERT_TRUE(tlr.waitFor("SELECTION CRITERIA", kStepTimeout)) << tlr.capture();
  ASSERT_TRUE(answerUntil(tlr, "AVES & STATS MENU")) << tlr.capture();
  ASSERT_TRUE(tlr.waitFor("3. Batting", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Down", "Down", "Enter"});
  ASSERT_TRUE(tlr.waitFor("Select BATTING data to view?", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Enter"});  // "Averages"
  ASSERT_TRUE(tlr.waitFor("BATTING AVERAGES:", kStepTimeout)) << tlr.capture();
}

void SeasonScenario::leaveAverages(test::TmuxSession& tlr) {
  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(tlr.waitFor("AVES & STATS MENU", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(tlr.waitFor("Enter another search criteria?", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Right", "Enter"});  // "No"
  ASSERT_TRUE(tlr.waitFor("All Records", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(waitForGone(tlr, "All Records"));
}

void SeasonScenario::checkBattingAveragesOnScreen(test::TmuxSession& tlr,
                                                  const std::vector<Batting>& figures) {
  const std::string shown = tlr.capture();
  for (const Batting& batter : figures) {
    // Played, innings, not outs (blank for none), runs, the average or
    // "Open" for a batter never out.
    const std::string name = playerName(batter.player);
    const std::vector<std::string> words = wordsAfter(lineWith(shown, name), name);
    ASSERT_GE(words.size(), 4u) << name << "\n" << shown;
    EXPECT_EQ(words[0], std::to_string(batter.played)) << shown;
    EXPECT_EQ(words[1], std::to_string(batter.innings)) << shown;
    std::size_t next = 2;
    if (batter.notOuts > 0) {
      EXPECT_EQ(words[next++], std::to_string(batter.notOuts)) << shown;
    }
    EXPECT_EQ(words[next++], std::to_string(batter.runs)) << shown;
    const std::string average = averageText(batter);
    ASSERT_LT(next, words.size()) << shown;
    EXPECT_EQ(words[next], average.empty() ? "Open" : average) << shown;
  }
}

}  // namespace tlr::season
