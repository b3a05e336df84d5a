// The season's reports printed from the program and read back.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/season_scenario.h"

namespace tlr::season {

using namespace std::chrono_literals;
using namespace e2e;

void SeasonScenario::printToTextFile(test::TmuxSession& tlr, const std::string& name) {
  tlr.sendKeys({"F7"});
  const auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
  std::string last;
  bool named = false;
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(300ms);
    const std::string screen = tlr.capture();
    if (screen != last) {
      last = screen;
      continue;  // answered once it stands still
    }
    if (screen.find("criteria details?") != std::string::npos) {
      tlr.sendKeys({"N"});
    } else if (screen.find("No installed printers found!") != std::string::npos) {
      tlr.sendKeys({"Enter"});
    } else if (screen.find("Enter TXT file name:") != std::string::npos) {
      tlr.sendText(name);
      tlr.sendKeys({"Enter"});
      named = true;
    } else if (screen.find("Accept file name") != std::string::npos) {
      tlr.sendKeys({"Y"});
    } else if (screen.find("Plain Text File") != std::string::npos) {
      tlr.sendKeys({"P", "Enter"});  // the list moves to its first item with the letter
    } else if (named && screen.find("BATTING AVERAGES:") != std::string::npos) {
      return;
    }
    last.clear();
  }
  ADD_FAILURE() << "the print did not come back:\n" << tlr.capture();
}

void SeasonScenario::checkPrintedBattingAverages(const std::string& printed,
                                                 const std::vector<Batting>& figures) {
  EXPECT_NE(printed.find("BATTING - AVERAGES"), std::string::npos) << printed;
  for (const Batting& batter : figures) {
    const std::string name = playerName(batter.player);
    const std::vector<std::string> words = wordsAfter(lineWith(printed, name), name);
    ASSERT_GE(words.size(), 4u) << name << "\n" << printed;
    EXPECT_EQ(words[0], std::to_string(batter.played)) << printed;
    EXPECT_EQ(words[1], std::to_string(batter.innings)) << printed;
    std::size_t next = 2;
    if (batter.notOuts > 0) {
      EXPECT_EQ(words[next++], std::to_string(batter.notOuts)) << printed;
    }
    EXPECT_EQ(words[next++], std::to_string(batter.runs)) << printed;
    EXPECT_EQ(words[next++], std::to_string(batter.best)) << printed;
    if (batter.bestNotOut) {
      ASSERT_LT(next, words.size()) << printed;
      EXPECT_EQ(words[next++], "*") << printed;
    }
    const std::string average = averageText(batter);
    ASSERT_LT(next, words.size()) << printed;
    EXPECT_EQ(words.back(), average.empty() ? "Open" : average) << printed;
  }
}

}  // namespace tlr::season
