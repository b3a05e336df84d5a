// The matches typed through "Add New Match".
#include <gtest/gtest.h>

#include <chrono>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/season_scenario.h"

namespace tlr::season {

using namespace std::chrono_literals;
using namespace e2e;

namespace {

// A 40-over game against Newby CC in which the club's first three batters
// score `first`, `second` and `third` (the first bowled, the other two not
// out) with 5 byes, declares at 100 for 1 and loses by ten wickets to 101
// for 0.
Match lostByTenWickets(const char* date, int first, int second, int third) {
  Match match;
  match.date = date;
  match.start = "13.30";
  match.opponents.assign(std::begin(kOpponents), std::end(kOpponents));
  match.captain = 0;
  match.keeper = 10;
  Innings club;
  club.batting = {{0, Out::Bowled, first, 0}, {1, Out::NotOut, second}, {2, Out::NotOut, third}};
  for (int player = 3; player < 11; ++player) club.batting.push_back({player});
  club.byes = 5;
  club.bowling = {{0, 10, 0, 0, 50}, {1, 10, 0, 0, 45}};
  club.declared = true;
  Innings theirs;
  theirs.clubBats = false;
  theirs.batting = {{0, Out::NotOut, 60}, {1, Out::NotOut, 41}};
  for (int batter = 2; batter < 11; ++batter) theirs.batting.push_back({batter});
  theirs.bowling = {{0, 10, 0, 0, 51}, {1, 9, 3, 0, 50}};
  match.innings = {club, theirs};
  match.result = "Lost by 10 wickets";
  return match;
}

}  // namespace

std::vector<Match> typedMatches() {
  return {lostByTenWickets("10062023", 45, 40, 10), lostByTenWickets("17062023", 30, 55, 10)};
}

void SeasonScenario::typeMatch(test::TmuxSession& tlr, const Match& match) {
  ASSERT_NO_FATAL_FAILURE(typeMatchUpToSave(tlr, match));
  ASSERT_TRUE(answer(tlr, "Incomplete data identified", {"I"}));
  ASSERT_TRUE(tlr.waitFor("Add New Match", kStepTimeout)) << tlr.capture();
}

void SeasonScenario::typeMatchUpToSave(test::TmuxSession& tlr, const Match& match) {
  openOtherMenu(tlr);
  openMatchesMenu(tlr);
  ASSERT_TRUE(answer(tlr, "Add New Match", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "How many innings per side was this match?", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "SELECT TEAM-TYPE FOR THIS FIXTURE", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "Match Duration: 40", {"Enter", "Enter"}));
  ASSERT_TRUE(typeText(tlr, "Match Date:", std::string(match.date) + match.start));
  ASSERT_TRUE(answer(tlr, "SELECT OPPONENTS", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "Where was match played?", {"H"}));
  ASSERT_TRUE(answer(tlr, "win the toss?", {"Y"}));
  ASSERT_TRUE(answer(tlr, "bat first?", {"Y"}));
  ASSERT_TRUE(typeText(tlr, "Toss Decision: Elected to Bat", "The Park"));
  tlr.sendKeys({"Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter"});
  ASSERT_TRUE(answer(tlr, "Are all the above details correct?", {"Y"}));

  for (const char* name :
       {"A. ADAMS", "B. BAKER", "C. CLARKE", "D. DAVIES", "E. EVANS", "F. FLETCHER", "G. GREEN",
        "H. HARRIS", "I. IRVING", "J. JONES", "K. KING"}) {
    const bool last = std::string_view(name) == "K. KING";
    ASSERT_TRUE(answer(
        tlr, "Press: <Enter> to SELECT",
        last ? std::vector<std::string>{"End", "Enter"} : std::vector<std::string>{"Enter"}));
    ASSERT_TRUE(tlr.waitFor(name, kStepTimeout)) << name << "\n" << tlr.capture();
  }
  const std::vector<std::string> toLast = {"Home", "Down", "Down", "Down", "Down", "Down",
                                           "Down", "Down", "Down", "Down", "Down", "Enter"};
  ASSERT_TRUE(answer(tlr, "<Ins>=ADD PLAYER", {"F10"}));
  ASSERT_TRUE(answer(tlr, "Is this batting order correct?", {"Y"}));
  ASSERT_TRUE(answer(tlr, "WHO WAS CAPTAIN?", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "WHO WAS WICKET KEEPER?", toLast));
  ASSERT_TRUE(answer(tlr, "SELECT BOWLER 1", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "SELECT BOWLER 2", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "SELECT BOWLER 3", {"Escape"}));
  ASSERT_TRUE(answer(tlr, "Are all the bowlers correctly shown?", {"Y"}));

  ASSERT_TRUE(tlr.waitFor("BATTING ORDER for NEWBY CC", kStepTimeout)) << tlr.capture();
  for (const char* name : kOpponents) {
    tlr.sendText(name);
    tlr.sendKeys({"Enter"});
    ASSERT_TRUE(tlr.waitFor(name, kStepTimeout)) << name << "\n" << tlr.capture();
  }
  ASSERT_TRUE(answer(tlr, "<Ins> =ADD PLAYER", {"F10"}));
  ASSERT_TRUE(answer(tlr, "Is this batting order correct?", {"Y"}));
  ASSERT_TRUE(answer(tlr, "WHO WAS CAPTAIN?", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "WHO WAS WICKET KEEPER?", toLast));
  ASSERT_TRUE(answer(tlr, "SELECT BOWLER 1", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "SELECT BOWLER 2", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "SELECT BOWLER 3", {"Escape"}));
  ASSERT_TRUE(answer(tlr, "Are all the bowlers correctly shown?", {"Y"}));

  // The club bats: the first bowled, the next two not out, the byes.
  ASSERT_TRUE(answer(tlr, "BATTING ANALYSIS of LITTLE SNORING", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "HOW WAS BATTER OUT?", {"Down", "Down", "Enter"}));
  ASSERT_TRUE(answer(tlr, "SELECT BOWLER", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "J ARCHER", {"Down", "Enter"}));
  ASSERT_TRUE(answer(tlr, "HOW WAS BATTER OUT?", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "Not Out", {"Down", "Enter"}));
  ASSERT_TRUE(answer(tlr, "HOW WAS BATTER OUT?", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "Did Not Bat", {"Up", "Up", "Right", "Right"}));
  tlr.sendText(std::to_string(match.innings[0].batting[0].runs));
  tlr.sendKeys({"Enter", "Down"});
  tlr.sendText(std::to_string(match.innings[0].batting[1].runs));
  tlr.sendKeys({"Enter", "Down"});
  tlr.sendText(std::to_string(match.innings[0].batting[2].runs));
  tlr.sendKeys({"Enter", "Down", "Down"});
  tlr.sendText(std::to_string(match.innings[0].byes));
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(answer(tlr, "TOTAL 100 for 1", {"F10"}));
  ASSERT_TRUE(answer(tlr, "Do you wish to enter this data?", {"N"}));
  ASSERT_TRUE(answer(tlr, "This missing Data", {"Enter"}));

  // Their bowlers: 10 overs for 50, 10 overs for 45.
  ASSERT_TRUE(answer(tlr, "BOWLING ANALYSIS of NEWBY CC", {}));
  tlr.sendText("10");
  tlr.sendKeys({"Enter", "Right"});
  ASSERT_TRUE(answer(tlr, "DATA ENTRY TIP", {"Enter"}));
  tlr.sendKeys({"Right", "Right"});
  tlr.sendText("50");
  tlr.sendKeys({"Enter", "Left", "Left", "Down"});
  tlr.sendText("10");
  tlr.sendKeys({"Enter", "Right", "Right"});
  tlr.sendText("45");
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(answer(tlr, "Bowling runs are balanced", {"F10"}));
  ASSERT_TRUE(answer(tlr, "Were Fall of Wickets recorded?", {"N"}));
  ASSERT_TRUE(answer(tlr, "Missing or inaccurate Fall of Wickets", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "100 for 1 (dec) in 20 overs", {"Y"}));

  // The opponents: 60 and 41 not out.
  ASSERT_TRUE(answer(tlr, "BATTING ANALYSIS of NEWBY CC", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "HOW WAS BATTER OUT?", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "Not Out", {"Down", "Enter"}));
  ASSERT_TRUE(answer(tlr, "HOW WAS BATTER OUT?", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "Did Not Bat", {"Up", "Right", "Right"}));
  tlr.sendText("60");
  tlr.sendKeys({"Enter", "Down"});
  tlr.sendText("41");
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(answer(tlr, "TOTAL 101 for 0", {"F10"}));
  ASSERT_TRUE(answer(tlr, "No \"Extras\" have been entered", {"I"}));
  ASSERT_TRUE(answer(tlr, "No \"4s\" or \"6s\"", {"N"}));

  // The club's bowlers: 10 overs for 51, 9.3 overs for 50.
  ASSERT_TRUE(answer(tlr, "BOWLING ANALYSIS of LITTLE SNORING", {}));
  tlr.sendText("10");
  tlr.sendKeys({"Enter", "Right"});
  ASSERT_TRUE(answer(tlr, "DATA ENTRY TIP", {"Enter"}));
  tlr.sendKeys({"Right", "Right"});
  tlr.sendText("51");
  tlr.sendKeys({"Enter", "Left", "Left", "Down"});
  tlr.sendText("9.3");
  tlr.sendKeys({"Right", "Right"});
  tlr.sendText("50");
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(answer(tlr, "Bowling runs are balanced", {"F10"}));
  ASSERT_TRUE(answer(tlr, "\"Dot Balls Bowled\"", {"N"}));
  ASSERT_TRUE(answer(tlr, "This missing Data", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "101 for 0 in 19.3 overs", {"Y"}));

  ASSERT_TRUE(tlr.waitFor("Is this the correct result?", kStepTimeout)) << tlr.capture();
  EXPECT_NE(tlr.capture().find("RESULT: Lost by 10 wickets"), std::string::npos) << tlr.capture();
  ASSERT_TRUE(answer(tlr, "Is this the correct result?", {"Y"}));
}

}  // namespace tlr::season
