// The registers typed in through Data Files: a team type, an opponent and
// the club's players.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/season_scenario.h"

namespace tlr::season {

void seedSeasonRegisters(const std::filesystem::path& folder) {
  struct Back {
    std::filesystem::path previous = std::filesystem::current_path();
    ~Back() {
      workspace().closeAll();
      std::filesystem::current_path(previous);
    }
  } back;
  std::filesystem::current_path(folder);
  ASSERT_TRUE(initFiles("FUNC"));
  const auto addRow = [](std::string_view alias,
                         std::initializer_list<std::pair<const char*, dbf::Value>> fields) {
    workspace().select(alias);
    ASSERT_TRUE(registers::newCodeNumber());
    dbf::WorkArea& area = *workspace().selected();
    for (const auto& [name, value] : fields) area.set(name, value);
    area.commit();
  };
  for (const TeamType& type : kTeamTypes) {
    addRow("TEAMTYPE", {{"TEAMNAME", dbf::Value::text(type.name)},
                        {"PERIOD", dbf::Value::text(std::string(1, type.format))},
                        {"DURATION", dbf::Value::number(type.duration, 3)},
                        {"BALLSOVER", dbf::Value::number(6, 1)},
                        {"JUNIORTEAM", dbf::Value::logical(false)},
                        {"DRAW", dbf::Value::logical(type.draw)},
                        {"POINTS", dbf::Value::logical(type.points)}});
  }
  for (const char* club : kOpponentClubs) {
    addRow("OPPONENT", {{"TEAMNAME", dbf::Value::text(club)}});
  }
  for (std::size_t player = 0; player < std::size(kPlayers); ++player) {
    ASSERT_TRUE(registers::addNewPlayer("IMPORT", playerName(static_cast<int>(player))));
  }
}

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
