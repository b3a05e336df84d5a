// The registers typed in through Data Files: a team type, an opponent and
// the club's players.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/season_scenario.h"

namespace tlr::season {

using namespace std::chrono_literals;
using namespace e2e;

void SeasonScenario::typeRegisters(test::TmuxSession& tlr) {
  openOtherMenu(tlr);
  tlr.sendKeys({"Left"});  // from "Other" to "Data Files"
  ASSERT_TRUE(tlr.waitFor("Team-Types", kStepTimeout)) << tlr.capture();
  ASSERT_TRUE(answer(tlr, "Maintenance", {"Down", "Down", "Enter"}));
  ASSERT_TRUE(tlr.waitFor("ADD NEW TEAM-TYPE DETAILS", kStepTimeout)) << tlr.capture();
  ASSERT_TRUE(typeText(tlr, "Team-Type Name / Desc:", "Saturday League"));
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(answer(tlr, "SELECT MATCH FORMAT", {"Enter"}));  // "Limited by Overs"
  ASSERT_TRUE(waitForGone(tlr, "SELECT MATCH FORMAT"));
  tlr.sendText("40");  // the duration, then the balls per over
  ASSERT_TRUE(answer(tlr, "Match Duration: 40 Overs", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "(Adult) team?", {"A"}));
  ASSERT_TRUE(answer(tlr, "\"Match Drawn\" result possible?", {"Y"}));
  ASSERT_TRUE(answer(tlr, "League Points awarded", {"Y"}));
  ASSERT_TRUE(answer(tlr, "Is this correct?", {"Y"}));
  ASSERT_TRUE(answer(tlr, "TEAM-TYPES FOUND: 1", {"Escape"}));

  ASSERT_TRUE(answer(tlr, "Maintenance", {"Up", "Enter"}));  // "Opponents"
  ASSERT_TRUE(typeText(tlr, "ADD NEW OPPONENT'S DETAILS", "Newby CC"));
  tlr.sendKeys({"C-w"});
  ASSERT_TRUE(answer(tlr, "OPPONENTS FOUND: 1", {"Escape"}));

  ASSERT_TRUE(answer(tlr, "Maintenance", {"Up", "Enter"}));  // "Players"
  int count = 0;
  for (const auto& [surname, forename] : kPlayers) {
    if (count > 0) {
      ASSERT_TRUE(answer(tlr, "PLAYERS FOUND: " + std::to_string(count), {"Insert"}));
    }
    ASSERT_TRUE(typeText(tlr, "ADD NEW PLAYER DETAILS", surname));
    tlr.sendKeys({"Enter"});
    tlr.sendText(forename);
    tlr.sendKeys({"C-w"});
    ++count;
  }
  ASSERT_TRUE(answer(tlr, "PLAYERS FOUND: " + std::to_string(count), {"Escape"}));
  ASSERT_TRUE(tlr.waitFor("Maintenance", kStepTimeout)) << tlr.capture();
}

}  // namespace tlr::season
