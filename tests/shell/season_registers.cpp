// The registers typed in through Data Files: the club's team types,
// opponents and players.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/shell/season_scenario.h"

namespace tlr::season {

// Fills the club's team types, opponents and players by two routes and compares the outcome.
// seedSeasonRegisters hands the rows to RegisterSeeding for a given folder, while typeRegisters
// enters the same constants through the program's own screens. checkTypedRegisters then reads the
// tables of both folders with Python and wants them equal, so it needs both routes to have run.
// The order of the constants matters: an opponent's or player's code is expected to be its place
// in the list, counted from 1.
void seedSeasonRegisters(const std::filesystem::path& folder) {
  e2e::RegisterSeeding seeding(folder);
  for (const TeamType& type : kTeamTypes) {
    seeding.add("TEAMTYPE", {{"TEAMNAME", dbf::Value::text(type.name)},
                             {"PERIOD", dbf::Value::text(std::string(1, type.format))},
                             {"DURATION", dbf::Value::number(type.duration, 3)},
                             {"BALLSOVER", dbf::Value::number(6, 1)},
                             {"JUNIORTEAM", dbf::Value::logical(false)},
                             {"DRAW", dbf::Value::logical(type.draw)},
                             {"POINTS", dbf::Value::logical(type.points)}});
  }
  for (const char* club : kOpponentClubs) {
    seeding.add("OPPONENT", {{"TEAMNAME", dbf::Value::text(club)}});
  }
  for (std::size_t player = 0; player < std::size(kPlayers); ++player) {
    seeding.addPlayer(playerName(static_cast<int>(player)));
  }
}

using namespace std::chrono_literals;
using namespace e2e;

// Expects empty registers, since the counts start from nought. The three are taken from the lowest
// menu entry upwards, so one Up leads from each to the next.
void SeasonScenario::typeRegisters(test::TmuxSession& tlr) {
  openDataFilesMenu(tlr);
  ASSERT_TRUE(answer(tlr, "Maintenance", {"Down", "Down", "Enter"}));  // "Team-Types"
  int count = 0;
  for (const TeamType& type : kTeamTypes) {
    // An empty register opens its entry form by itself, so Insert is pressed only from the second
    // row on. The count in the heading also shows that the row before was stored.
    if (count > 0) {
      ASSERT_TRUE(answer(tlr, "TEAM-TYPES FOUND: " + std::to_string(count), {"Insert"}));
    }
    ASSERT_TRUE(tlr.waitFor("ADD NEW TEAM-TYPE DETAILS", kStepTimeout)) << tlr.capture();
    ASSERT_TRUE(typeText(tlr, "Team-Type Name / Desc:", type.name));
    tlr.sendKeys({"Enter"});
    // The list starts on "Limited by Overs"; "Limited by Days (Time)" is next.
    ASSERT_TRUE(answer(tlr, "Limited by Days (Time)",
                       type.format == 'D' ? std::vector<std::string>{"Down", "Enter"}
                                          : std::vector<std::string>{"Enter"}));
    // The duration is typed without waiting for a prompt, so the format list has to be gone first
    // or it would receive the keys.
    ASSERT_TRUE(waitForGone(tlr, "SELECT MATCH FORMAT"));
    // The duration, then the balls per over as offered.
    tlr.sendText(std::to_string(type.duration));
    tlr.sendKeys({"Enter"});
    // A type of format D lasting 2 reads "Match Duration: 2 Days"; other formats read "Overs".
    ASSERT_TRUE(answer(tlr,
                       "Match Duration: " + std::to_string(type.duration) +
                           (type.format == 'D' ? " Days" : " Overs"),
                       {"Enter"}));
    ASSERT_TRUE(answer(tlr, "(Adult) team?", {"A"}));
    ASSERT_TRUE(answer(tlr, "\"Match Drawn\" result possible?", {type.draw ? "Y" : "N"}));
    ASSERT_TRUE(answer(tlr, "League Points awarded", {type.points ? "Y" : "N"}));
    ASSERT_TRUE(answer(tlr, "Is this correct?", {"Y"}));
    ++count;
  }
  ASSERT_TRUE(answer(tlr, "TEAM-TYPES FOUND: " + std::to_string(count), {"Escape"}));

  ASSERT_TRUE(answer(tlr, "Maintenance", {"Up", "Enter"}));  // "Opponents"
  count = 0;
  for (const char* club : kOpponentClubs) {
    if (count > 0) {
      ASSERT_TRUE(answer(tlr, "OPPONENTS FOUND: " + std::to_string(count), {"Insert"}));
    }
    ASSERT_TRUE(typeText(tlr, "ADD NEW OPPONENT'S DETAILS", club));
    // Ctrl-W stores the form from whichever field the cursor is in; the next list heading must
    // then show one more.
    tlr.sendKeys({"C-w"});
    ++count;
  }
  ASSERT_TRUE(answer(tlr, "OPPONENTS FOUND: " + std::to_string(count), {"Escape"}));

  ASSERT_TRUE(answer(tlr, "Maintenance", {"Up", "Enter"}));  // "Players"
  count = 0;
  for (const auto& [surname, forename] : kPlayers) {
    if (count > 0) {
      ASSERT_TRUE(answer(tlr, "PLAYERS FOUND: " + std::to_string(count), {"Insert"}));
    }
    ASSERT_TRUE(typeText(tlr, "ADD NEW PLAYER DETAILS", surname));
    tlr.sendKeys({"Enter"});
    tlr.sendText(forename);
    // Reaching the initials fills them from the forename ("A.").
    tlr.sendKeys({"Enter"});
    const std::string initial = std::string(1, forename[0]) + ".";
    // Waits for the initials to appear before the form is stored, as Ctrl-W sent too early could
    // save the player without them.
    ASSERT_TRUE(tlr.waitUntil([&initial](const std::string& pane) {
      const auto words = wordsAfter(lineWith(pane, "Initials:"), "Initials:");
      return !words.empty() && words.front() == initial;
    })) << tlr.capture();
    tlr.sendKeys({"C-w"});
    ++count;
  }
  ASSERT_TRUE(answer(tlr, "PLAYERS FOUND: " + std::to_string(count), {"Escape"}));
  // Back on the main menu, the "Data Files" pull-down showing.
  ASSERT_TRUE(tlr.waitFor("Maintenance", kStepTimeout)) << tlr.capture();
}

// Runs on data_, the folder typed into, and on the seeded one, which must hold the same rows under
// the same codes.
void SeasonScenario::checkTypedRegisters(const std::filesystem::path& seeded) {
  // What matters of each register row, one line a row in code order.
  const auto rows = [](const std::filesystem::path& folder) {
    // The folder arrives as argv[1]. Sorting by code makes the output independent of the order of
    // records, deleted rows are left out, and strip removes the padding of the fixed width fields.
    const test::ProgramResult read = test::runProgram(
        {"/usr/bin/python3", "-c",
         "import sys, dbf\n"
         "def rows(name, fields):\n"
         "  t = dbf.Table(sys.argv[1] + '/' + name, codepage='cp437')\n"
         "  t.open(dbf.READ_ONLY)\n"
         "  for r in sorted(t, key=lambda r: r['code']):\n"
         "    if dbf.is_deleted(r): continue\n"
         "    print(name, '|'.join(str(r[f]).strip() for f in fields))\n"
         "rows('TLR060.DBF', ['code', 'teamname', 'period', 'duration', 'ballsover', 'juniorteam',"
         " 'draw', 'points'])\n"
         "rows('TLR080.DBF', ['code', 'teamname'])\n"
         "rows('TLR070.DBF', ['code', 'surname', 'firstname', 'initials'])\n",
         folder.string()});
    // An EXPECT, because the lambda returns a value and gtest's ASSERT works only in functions
    // returning void.
    EXPECT_EQ(read.exitCode, 0) << read.output;
    return read.output;
  };
  const std::string typed = rows(data_);
  EXPECT_EQ(typed, rows(seeded));
  // And both hold the club's registers as the test knows them.
  for (const TeamType& type : kTeamTypes) {
    // The code is left out here. A type "League" of format D, duration 2, with draws and without
    // points is looked for as "|League|D|2|6|False|True|False".
    EXPECT_NE(typed.find(std::string("|") + type.name + "|" + type.format + "|" +
                         std::to_string(type.duration) + "|6|False|" +
                         (type.draw ? "True" : "False") + "|" + (type.points ? "True" : "False")),
              std::string::npos)
        << type.name << "\n"
        << typed;
  }
  for (std::size_t club = 0; club < std::size(kOpponentClubs); ++club) {
    EXPECT_NE(
        typed.find("TLR080.DBF " + std::to_string(club + 1) + "|" + kOpponentClubs[club] + "\n"),
        std::string::npos)
        << typed;
  }
  for (std::size_t player = 0; player < std::size(kPlayers); ++player) {
    const auto& [surname, forename] = kPlayers[player];
    // Were Alan Adams the first player, the row would be "TLR070.DBF 1|Adams|Alan|A.", the initial
    // being the one the program filled in itself.
    EXPECT_NE(typed.find("TLR070.DBF " + std::to_string(player + 1) + "|" + surname + "|" +
                         forename + "|" + forename[0] + ".\n"),
              std::string::npos)
        << typed;
  }
}

}  // namespace tlr::season
