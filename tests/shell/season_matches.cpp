// The matches typed through "Add New Match", one of them edited and one
// deleted and typed again, the way a statistician keeps the season's
// scorecards. The typing is driven by the scorecards alone: every pick is
// found from the lists as the program builds them (the register in name
// order less the players already picked, a sheet's players in batting
// order, the bowlers in bowling order), and the bar is seen on the item
// before it is taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/shell/season_scenario.h"

namespace tlr::season {

using namespace std::chrono_literals;
using namespace e2e;

namespace {

// ---- The scorecards ------------------------------------------------------

constexpr const char* kOldhamGreen[] = {"R ASHTON", "T BRIGGS", "M CROFT", "P DOYLE",
                                        "S EDGE",   "G FROST",  "W GIBBS", "N HOLT",
                                        "B INCE",   "C JARVIS", "D KERR"};
constexpr const char* kPuddleby[] = {"A PARRY", "J QUINN", "L ROWE",  "K SHAW",
                                     "F TATE",  "H UPTON", "E VANCE", "O WARD",
                                     "R YATES", "S YOUNG", "T ZANE"};
constexpr const char* kQuarryBank[] = {"M ABBOTT",  "P BRYANT", "C CHAMBERS", "D DUNN",
                                       "G ELLIOTT", "H FORD",   "J GRAY",     "K HILL",
                                       "L IRWIN",   "N JAMES",  "P KNOX"};

BatLine caught(int batter, int runs, int fielder, int bowler) {
  return {batter, Out::Caught, runs, bowler, fielder};
}
BatLine stumped(int batter, int runs, int keeper, int bowler) {
  return {batter, Out::Stumped, runs, bowler, keeper};
}
BatLine bowled(int batter, int runs, int bowler) {
  return {batter, Out::Bowled, runs, bowler};
}
BatLine lbw(int batter, int runs, int bowler) {
  return {batter, Out::Lbw, runs, bowler};
}
BatLine runOut(int batter, int runs, int fielder) {
  return {batter, Out::RunOut, runs, -1, fielder};
}
BatLine notOut(int batter, int runs) {
  return {batter, Out::NotOut, runs};
}
BatLine didNotBat(int batter) {
  return {batter};
}

// (a) A 40-over league game at home to Oldham Green: the club wins the
// toss, bats, makes 188 for 7 (Davies `davies` not out) and bowls them out
// for 163. `kerr` is their first bowler's runs, which keep the two sides of
// the card in balance when Davies's score changes.
Match saturdayLeagueWin(int davies, int kerr, const char* result) {
  Match match;
  match.date = "13052023";
  match.start = "13.30";
  match.teamType = 0;
  match.club = 1;
  match.opponents.assign(std::begin(kOldhamGreen), std::end(kOldhamGreen));
  match.captain = 0;
  match.keeper = 10;
  match.oppCaptain = 0;
  match.oppKeeper = 1;
  match.toss = 1;
  match.clubPoints = 20;
  match.oppsPoints = 5;
  Innings club;
  club.batting = {caught(0, 34, 3, 10), bowled(1, 12, 9), lbw(2, 45, 8),   notOut(3, davies),
                  caught(4, 18, 0, 10), runOut(5, 7, 5),  bowled(6, 4, 7), caught(7, 2, 9, 6),
                  notOut(8, 1),         didNotBat(9),     didNotBat(10)};
  club.byes = 4;
  club.legByes = 3;
  club.wides = 5;
  club.noBalls = 1;
  club.bowling = {{10, 8, 0, 1, kerr, 0, 2},
                  {9, 8, 0, 0, 35, 1, 0},
                  {8, 8, 0, 0, 40, 0, 3},
                  {7, 8, 0, 1, 30},
                  {6, 8, 0, 0, 38}};
  Innings theirs;
  theirs.clubBats = false;
  theirs.batting = {caught(0, 23, 10, 4), bowled(1, 8, 5),     lbw(2, 31, 4),   caught(3, 40, 9, 6),
                    runOut(4, 12, 1),     caught(5, 19, 7, 7), bowled(6, 5, 6), caught(7, 9, 0, 7),
                    notOut(8, 6),         bowled(9, 0, 5),     lbw(10, 2, 7)};
  theirs.byes = 2;
  theirs.legByes = 3;
  theirs.wides = 2;
  theirs.noBalls = 1;
  theirs.bowling = {{4, 8, 0, 1, 30, 0, 1},
                    {5, 8, 0, 0, 35, 1, 0},
                    {6, 8, 0, 0, 41},
                    {7, 7, 3, 0, 28},
                    {3, 6, 0, 0, 24, 0, 1}};
  match.innings = {club, theirs};
  match.result = result;
  return match;
}

// (b) A 35-over friendly away at Puddleby, with Larry Lewis playing: they
// win the toss and make 176 for 6 (one stumped by King behind the stumps,
// one run out by Davies); the club is bowled out for 146 with Clarke run
// out.
Match sundayFriendlyLoss() {
  Match match;
  match.date = "21052023";
  match.start = "13.00";
  match.teamType = 1;
  match.club = 2;
  match.home = false;
  match.opponents.assign(std::begin(kPuddleby), std::end(kPuddleby));
  match.captain = 2;
  match.keeper = 10;
  match.oppCaptain = 0;
  match.oppKeeper = 2;
  match.toss = 2;
  match.venue = "Puddleby Common";
  Innings theirs;
  theirs.clubBats = false;
  theirs.batting = {caught(0, 45, 1, 11), stumped(1, 28, 10, 6), runOut(2, 15, 3),
                    bowled(3, 33, 4),     notOut(4, 26),         lbw(5, 4, 11),
                    caught(6, 9, 10, 5),  notOut(7, 3),          didNotBat(8),
                    didNotBat(9),         didNotBat(10)};
  theirs.byes = 3;
  theirs.legByes = 2;
  theirs.wides = 6;
  theirs.noBalls = 2;
  theirs.bowling = {{4, 7, 0, 1, 30, 0, 2},
                    {5, 7, 0, 0, 38, 2, 0},
                    {11, 7, 0, 0, 35, 0, 3},
                    {6, 7, 0, 0, 34},
                    {7, 7, 0, 0, 34, 0, 1}};
  Innings club;
  club.batting = {bowled(1, 12, 10),    caught(0, 38, 4, 9),  runOut(2, 21, 6), lbw(3, 0, 8),
                  stumped(4, 17, 2, 7), caught(5, 25, 0, 10), bowled(6, 6, 9),  notOut(10, 11),
                  caught(7, 4, 2, 8),   bowled(11, 1, 10),    lbw(8, 0, 9)};
  club.byes = 4;
  club.legByes = 2;
  club.wides = 3;
  club.noBalls = 2;
  club.bowling = {{10, 7, 0, 1, 32, 0, 1},
                  {9, 7, 0, 0, 36, 2, 0},
                  {8, 7, 0, 0, 30, 0, 2},
                  {7, 7, 0, 0, 27},
                  {6, 5, 2, 0, 15}};
  match.innings = {theirs, club};
  match.result = "Lost by 30 runs";
  return match;
}

// (c) A two-day game at home to Quarry Bank: they win the toss and bowl,
// the club declares at 312 for 8, bowls them out for 140, enforces the
// follow-on and bowls them out again for 151.
Match twoDayWinByAnInnings() {
  Match match;
  match.date = "03062023";
  match.start = "11.00";
  match.teamType = 2;
  match.club = 3;
  match.inningsPerSide = 2;
  match.opponents.assign(std::begin(kQuarryBank), std::end(kQuarryBank));
  match.captain = 0;
  match.keeper = 10;
  match.oppCaptain = 0;
  match.oppKeeper = 5;
  match.toss = 2;
  match.followOn = true;
  match.venue = "The Park";
  Innings club;
  club.batting = {caught(0, 56, 0, 10), lbw(1, 23, 9),       caught(2, 78, 5, 8), bowled(3, 41, 10),
                  runOut(4, 9, 3),      caught(5, 33, 1, 7), notOut(6, 38),       bowled(11, 12, 9),
                  lbw(8, 2, 10),        notOut(9, 5),        didNotBat(10)};
  club.byes = 6;
  club.legByes = 4;
  club.wides = 3;
  club.noBalls = 2;
  club.declared = true;
  club.bowling = {{10, 22, 0, 4, 80, 0, 1},
                  {9, 20, 0, 3, 75, 2, 0},
                  {8, 18, 0, 2, 70},
                  {7, 15, 0, 1, 50, 0, 2},
                  {6, 10, 0, 0, 27}};
  Innings theirs;
  theirs.clubBats = false;
  theirs.batting = {caught(0, 12, 10, 4), bowled(1, 30, 5),      lbw(2, 5, 6),
                    caught(3, 22, 2, 11), stumped(4, 18, 10, 3), bowled(5, 0, 4),
                    caught(6, 14, 1, 6),  runOut(7, 7, 0),       lbw(8, 9, 5),
                    notOut(9, 11),        bowled(10, 1, 11)};
  theirs.byes = 4;
  theirs.legByes = 3;
  theirs.wides = 2;
  theirs.noBalls = 2;
  theirs.bowling = {{4, 14, 0, 3, 35, 0, 1},
                    {5, 13, 0, 4, 30, 2, 0},
                    {6, 12, 0, 2, 33},
                    {11, 8, 4, 1, 20, 0, 1},
                    {3, 5, 0, 0, 15}};
  Innings followingOn;
  followingOn.clubBats = false;
  followingOn.batting = {caught(1, 35, 9, 4), bowled(0, 20, 6),    caught(2, 11, 10, 5),
                         lbw(3, 27, 4),       caught(4, 6, 11, 3), notOut(5, 24),
                         bowled(6, 3, 5),     caught(7, 8, 5, 6),  runOut(8, 2, 8),
                         bowled(10, 0, 11),   lbw(9, 4, 11)};
  followingOn.byes = 5;
  followingOn.legByes = 2;
  followingOn.wides = 3;
  followingOn.noBalls = 1;
  followingOn.bowling = {{5, 15, 0, 3, 38, 1, 0},
                         {4, 14, 0, 2, 36, 0, 2},
                         {11, 12, 5, 2, 30},
                         {6, 10, 0, 1, 25, 0, 1},
                         {3, 7, 0, 1, 15}};
  match.innings = {club, theirs, followingOn};
  match.result = "Won by an innings and 21 runs";
  return match;
}

// The league win as first typed, before Davies's score was corrected from
// 52 to 62.
Match leagueWinAsFirstTyped() {
  return saturdayLeagueWin(52, 38, "Won by 25 runs");
}

// ---- Reading the scorecards ----------------------------------------------

std::string upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// A club player's name as the sheets and their lists show it ("A. ADAMS").
std::string sheetName(int player) {
  const auto& [surname, forename] = kPlayers[static_cast<std::size_t>(player)];
  return std::string(1, forename[0]) + ". " + upper(surname);
}

// A player of either side as the sheets show him.
std::string sheetName(const Match& match, bool club, int player) {
  return club ? sheetName(player) : match.opponents[static_cast<std::size_t>(player)];
}

// The heading's name of a side ("LITTLE SNORING", "QUARRY BANK CC").
std::string teamHeading(const Match& match, bool club) {
  return club ? "LITTLE SNORING" : upper(kOpponentClubs[match.club]);
}

// The innings of the match, in the order played, of the pair (1 or 2) in
// which the side bats; nullptr when it did not bat in that pair.
const Innings* battingIn(const Match& match, bool club, int pair) {
  for (std::size_t i = (pair - 1) * 2u; i < match.innings.size() && i < pair * 2u; ++i) {
    if (match.innings[i].clubBats == club) return &match.innings[i];
  }
  return nullptr;
}

// The innings in which the side fields in the pair; nullptr when none.
const Innings* fieldingIn(const Match& match, bool club, int pair) {
  return battingIn(match, !club, pair);
}

// A side's sheet of a pair in batting order: the order it batted in, or,
// for a second innings it never had, the order of its first.
std::vector<int> sheetOrder(const Match& match, bool club, int pair) {
  const Innings* innings = battingIn(match, club, pair);
  if (innings == nullptr) innings = battingIn(match, club, 1);
  std::vector<int> order;
  for (const BatLine& line : innings->batting) order.push_back(line.batter);
  return order;
}

int placeIn(const std::vector<int>& list, int item) {
  return static_cast<int>(std::find(list.begin(), list.end(), item) - list.begin());
}

int balls(const Innings& innings) {
  int total = 0;
  for (const BowlLine& line : innings.bowling) total += line.overs * 6 + line.balls;
  return total;
}

// The dismissal's place in the "HOW WAS BATTER OUT?" list and its text.
std::pair<int, const char*> dismissal(Out how) {
  switch (how) {
    case Out::NotOut:
      return {0, "Not Out"};
    case Out::Caught:
      return {1, "Caught"};
    case Out::Bowled:
      return {2, "Bowled"};
    case Out::Lbw:
      return {3, "L.B.W."};
    case Out::RunOut:
      return {4, "Run Out"};
    case Out::Stumped:
      return {5, "Stumped"};
    case Out::DidNotBat:
      break;
  }
  return {-1, ""};
}

bool creditsBowler(Out how) {
  return how == Out::Caught || how == Out::Bowled || how == Out::Lbw || how == Out::Stumped;
}

// The innings' score as its summary gives it: "188 for 7 in 40 overs",
// "163 all out in 37.3 overs", "312 for 8 (dec) in 85 overs".
std::string summaryScore(const Innings& innings) {
  int runs = innings.byes + innings.legByes + innings.wides + innings.noBalls;
  int wickets = 0;
  for (const BatLine& line : innings.batting) {
    runs += line.runs;
    if (line.how != Out::NotOut && line.how != Out::DidNotBat) ++wickets;
  }
  std::string text = std::to_string(runs);
  text += wickets >= 10 ? " all out" : " for " + std::to_string(wickets);
  if (innings.declared) text += " (dec)";
  const int bowled = balls(innings);
  text += " in " + std::to_string(bowled / 6);
  if (bowled % 6 != 0) text += "." + std::to_string(bowled % 6);
  return text + (bowled == 6 ? " over" : " overs");
}

std::string padded(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

// A figure typed into the field or cell being read, ended with Enter as
// every typed field is, full or not.
void typeFigure(test::TmuxSession& tlr, const std::string& text) {
  tlr.sendText(text);
  tlr.sendKeys({"Enter"});
}

std::vector<std::string> repeated(const std::string& key, int times) {
  return std::vector<std::string>(static_cast<std::size_t>(std::max(times, 0)), key);
}

// ---- Driving the screens -------------------------------------------------

// Picks item `place` (from 0) of the list titled `title` once the bar
// stands on `item`.
::testing::AssertionResult pick(test::TmuxSession& tlr, std::string_view title, int place,
                                std::string_view item) {
  if (!tlr.waitFor(title, kStepTimeout)) {
    return ::testing::AssertionFailure() << "no \"" << title << "\":\n" << tlr.capture();
  }
  std::vector<std::string> keys = {"Home"};
  for (const std::string& key : repeated("Down", place)) keys.push_back(key);
  tlr.sendKeys(keys);
  if (auto onItem = waitForBar(tlr, item); !onItem) return onItem << " in " << title;
  tlr.sendKeys({"Enter"});
  return ::testing::AssertionSuccess();
}

// Waits until `wanted` shows on a screen that stands still, answering on
// the way every question of `answers` (a text it shows, the keys).
using Answers = std::vector<std::pair<std::string, std::vector<std::string>>>;
::testing::AssertionResult answerOnTheWay(test::TmuxSession& tlr, std::string_view wanted,
                                          const Answers& answers) {
  const auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    const std::optional<std::string> screen = settledScreen(tlr, 200ms, deadline);
    if (!screen) break;
    const auto asked = std::find_if(answers.begin(), answers.end(), [&](const auto& question) {
      return screen->find(question.first) != std::string::npos;
    });
    if (asked != answers.end()) {
      const std::string before = tlr.snapshot();
      tlr.sendKeys(asked->second);
      // The next answer only once this one is taken: a slow machine may
      // take longer than the moment above to take it.
      if (!tlr.waitForChange(before, kStepTimeout)) break;
      continue;
    }
    if (screen->find(wanted) != std::string::npos) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no \"" << wanted << "\":\n" << tlr.capture();
}

// The questions every card may ask on finishing, answered as a
// statistician without balls faced, dots or fall of wickets does.
const Answers kMissingData = {{"Do you wish to enter this data?", {"N"}},
                              {"This missing Data", {"Enter"}},
                              {"Were Fall of Wickets recorded?", {"N"}},
                              {"Missing or inaccurate Fall of Wickets", {"Enter"}}};

// The details form of a new match, from "Add New Match" to its confirmation.
void typeDetails(test::TmuxSession& tlr, const Match& match) {
  const TeamType& type = kTeamTypes[match.teamType];
  ASSERT_TRUE(answer(tlr, "How many innings per side was this match?",
                     {match.inningsPerSide == 2 ? "T" : "Enter"}));
  ASSERT_TRUE(pick(tlr, "SELECT TEAM-TYPE FOR THIS FIXTURE", match.teamType, type.name));
  ASSERT_TRUE(tlr.waitFor(std::string("Team-Type: ") + type.name, kStepTimeout)) << tlr.capture();
  // The match type stays unrecorded; the duration is the team type's.
  tlr.sendKeys({"Enter", "Enter"});
  ASSERT_TRUE(tlr.waitFor(std::to_string(type.duration) + (type.format == 'D' ? " Days" : " Overs"),
                          kStepTimeout))
      << tlr.capture();
  typeFigure(tlr, match.date);
  typeFigure(tlr, match.start);
  ASSERT_TRUE(pick(tlr, "SELECT OPPONENT", match.club, kOpponentClubs[match.club]));
  ASSERT_TRUE(answer(tlr, "Where was match played?", {match.home ? "H" : "A"}));
  const std::vector<std::vector<std::string>> tossKeys = {
      {"Y"}, {"N"}, {"Right", "Right", "Right", "Enter"}, {"U"}};
  ASSERT_TRUE(answer(tlr, "win the toss?", tossKeys[static_cast<std::size_t>(match.toss - 1)]));
  const bool clubFirst = match.innings.front().clubBats;
  ASSERT_TRUE(answer(tlr, "bat first?", {clubFirst ? "Y" : "N"}));
  std::string decision = "batted first";
  if (match.toss == 1 || match.toss == 2) {
    decision = clubFirst == (match.toss == 1) ? "Elected to Bat" : "Elected to Bowl";
  }
  ASSERT_TRUE(typeText(tlr, "Toss Decision: " + decision, match.venue));
  // The venue, then weather, pitch, umpires and scorers left unrecorded.
  tlr.sendKeys({"Enter", "Enter", "Enter", "Enter", "Enter", "Enter", "Enter"});
  ASSERT_TRUE(answer(tlr, "Are all the above details correct?", {"Y"}));
}

// A side's first sheet: its names in batting order, captain and keeper;
// with two innings a side, the batting order of its second innings.
void typeTeamSheet(test::TmuxSession& tlr, const Match& match, bool club) {
  const std::vector<int> order = sheetOrder(match, club, 1);
  if (club) {
    // The register's players in name order, less those already picked;
    // with fewer than two left it lists them all.
    std::vector<int> left;
    for (int player = 0; player < static_cast<int>(std::size(kPlayers)); ++player) {
      left.push_back(player);
    }
    for (int player : order) {
      std::vector<int> listed = left;
      if (listed.size() < 2) {
        listed.clear();
        for (int all = 0; all < static_cast<int>(std::size(kPlayers)); ++all) listed.push_back(all);
      }
      const auto& [surname, forename] = kPlayers[static_cast<std::size_t>(player)];
      ASSERT_TRUE(pick(tlr, "PLAYERS FOUND: " + std::to_string(listed.size()) + " ",
                       placeIn(listed, player), std::string(surname) + ", " + forename));
      left.erase(std::find(left.begin(), left.end(), player));
      ASSERT_TRUE(tlr.waitFor(sheetName(player), kStepTimeout)) << tlr.capture();
    }
    ASSERT_TRUE(answer(tlr, "<Ins>=ADD PLAYER", {"F10"}));
  } else {
    ASSERT_TRUE(tlr.waitFor("BATTING ORDER for " + teamHeading(match, false), kStepTimeout))
        << tlr.capture();
    for (int player : order) {
      const std::string name = sheetName(match, false, player);
      tlr.sendText(name);
      tlr.sendKeys({"Enter"});
      ASSERT_TRUE(tlr.waitFor(name, kStepTimeout)) << name << "\n" << tlr.capture();
    }
    ASSERT_TRUE(answer(tlr, "<Ins> =ADD PLAYER", {"F10"}));
  }
  ASSERT_TRUE(answer(tlr, "Is this batting order correct?", {"Y"}));

  // Captain and keeper from the sheet in batting order, then "Not known".
  const int captain = club ? match.captain : match.oppCaptain;
  const int keeper = club ? match.keeper : match.oppKeeper;
  const int n = static_cast<int>(order.size());
  ASSERT_TRUE(pick(tlr, "WHO WAS CAPTAIN?", captain < 0 ? n : placeIn(order, captain),
                   captain < 0 ? "Not known" : sheetName(match, club, captain)));
  ASSERT_TRUE(waitForGone(tlr, "WHO WAS CAPTAIN?"));
  ASSERT_TRUE(pick(tlr, "WHO WAS WICKET KEEPER?", keeper < 0 ? n : placeIn(order, keeper),
                   keeper < 0 ? "Not known" : sheetName(match, club, keeper)));
  ASSERT_TRUE(waitForGone(tlr, "WHO WAS WICKET KEEPER?"));

  if (match.inningsPerSide == 2) {
    // The second sheet starts in the first one's order; each batter is
    // raised ("R") to his place, the bar moving with him.
    ASSERT_TRUE(tlr.waitFor("SET BATTING ORDER for 2nd INNINGS", kStepTimeout)) << tlr.capture();
    std::vector<int> now = order;
    const std::vector<int> wanted = sheetOrder(match, club, 2);
    int at = 0;
    for (int place = 0; place < n; ++place) {
      const int from = placeIn(now, wanted[static_cast<std::size_t>(place)]);
      std::vector<std::string> keys = repeated(from > at ? "Down" : "Up", std::abs(from - at));
      for (const std::string& key : repeated("R", from - place)) keys.push_back(key);
      if (!keys.empty()) tlr.sendKeys(keys);
      std::rotate(now.begin() + place, now.begin() + from, now.begin() + from + 1);
      at = place;
    }
    ASSERT_TRUE(waitForBar(tlr, sheetName(match, club, now[static_cast<std::size_t>(at)])));
    tlr.sendKeys({"F10"});
    ASSERT_TRUE(answer(tlr, "Is this batting order correct?", {"Y"}));
  }
}

// The side's bowlers of a pair, chosen in bowling order from its sheet's
// players less those already chosen.
void typeBowlerChoice(test::TmuxSession& tlr, const Match& match, bool club, int pair) {
  std::vector<int> left = sheetOrder(match, club, pair);
  const Innings* fielding = fieldingIn(match, club, pair);
  int number = 1;
  if (fielding != nullptr) {
    for (const BowlLine& line : fielding->bowling) {
      ASSERT_TRUE(pick(tlr, "SELECT BOWLER " + std::to_string(number) + " ",
                       placeIn(left, line.bowler), sheetName(match, club, line.bowler)));
      left.erase(left.begin() + placeIn(left, line.bowler));
      ++number;
    }
  }
  ASSERT_TRUE(answer(tlr, "SELECT BOWLER " + std::to_string(number) + " ", {"Escape"}));
  if (fielding == nullptr) {
    // Nobody bowled in this side's second innings in the field: the other
    // side never had its fourth innings.
    ASSERT_TRUE(answer(tlr, "Was there a 4th innings?", {"N"}));
  } else {
    ASSERT_TRUE(answer(tlr, "Are all the bowlers correctly shown?", {"Y"}));
  }
}

// The extras rows after the last batter: penalty runs, byes, leg byes,
// wides, no balls; Down from the last batter comes to the first of them.
void typeExtras(test::TmuxSession& tlr, const Innings& innings) {
  tlr.sendKeys({"Down"});
  for (int value : {innings.byes, innings.legByes, innings.wides, innings.noBalls}) {
    tlr.sendKeys({"Down"});
    if (value > 0) typeFigure(tlr, padded(value, 3));
  }
}

// The batting card of innings `number` (from 0): how each batter was out,
// in batting order, then their runs and the extras; finished with F10 and
// the questions after it, up to the bowling card.
void typeBattingCard(test::TmuxSession& tlr, const Match& match, int number) {
  const Innings& innings = match.innings[static_cast<std::size_t>(number)];
  const int pair = number / 2 + 1;
  const bool club = innings.clubBats;
  const bool twoInnings = match.inningsPerSide == 2;
  const std::string label = !twoInnings ? "Only" : pair == 1 ? "1st" : "2nd";
  ASSERT_TRUE(
      tlr.waitFor(label + " INNINGS BATTING ANALYSIS of " + teamHeading(match, club), kStepTimeout))
      << tlr.capture();
  const std::vector<int> fielders = sheetOrder(match, !club, pair);
  std::vector<int> bowlers;
  for (const BowlLine& line : innings.bowling) bowlers.push_back(line.bowler);

  // How out, row by row; the rows after a second not-out batter become
  // "Did Not Bat" by themselves.
  int row = 0;
  int lastRow = 0;
  for (const BatLine& line : innings.batting) {
    if (line.how == Out::DidNotBat) break;
    if (row > 0) tlr.sendKeys({"Down"});
    const auto [place, text] = dismissal(line.how);
    tlr.sendKeys({"Enter"});
    ASSERT_TRUE(pick(tlr, "HOW WAS BATTER OUT?", place, text));
    ASSERT_TRUE(waitForGone(tlr, "HOW WAS BATTER OUT?"));
    if (line.how == Out::Caught || line.how == Out::Stumped || line.how == Out::RunOut) {
      const std::string title = upper(text) + " BY WHO?";
      ASSERT_TRUE(
          pick(tlr, title, placeIn(fielders, line.fielder), sheetName(match, !club, line.fielder)));
      ASSERT_TRUE(waitForGone(tlr, title));
    }
    if (creditsBowler(line.how)) {
      ASSERT_TRUE(pick(tlr, "SELECT BOWLER", placeIn(bowlers, line.bowler),
                       sheetName(match, !club, line.bowler)));
      ASSERT_TRUE(waitForGone(tlr, "SELECT BOWLER"));
    }
    lastRow = row++;
  }

  // The runs, from the first row down; Down from the last batter goes to
  // the first extras row.
  std::vector<std::string> keys = repeated("Up", lastRow);
  keys.push_back("Right");
  keys.push_back("Right");
  tlr.sendKeys(keys);
  for (int r = 0; r <= lastRow; ++r) {
    const BatLine& line = innings.batting[static_cast<std::size_t>(r)];
    if (r > 0) tlr.sendKeys({"Down"});
    if (line.runs > 0) typeFigure(tlr, padded(line.runs, 3));
  }
  typeExtras(tlr, innings);
  int runs = innings.byes + innings.legByes + innings.wides + innings.noBalls;
  for (const BatLine& line : innings.batting) runs += line.runs;
  ASSERT_TRUE(tlr.waitFor("TOTAL " + std::to_string(runs), kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"F10"});
  ASSERT_TRUE(
      answerOnTheWay(tlr, "BOWLING ANALYSIS of " + teamHeading(match, !club), kMissingData));
}

// The bowling card: each column typed down or up the bowlers in turn
// (overs, maidens, runs, no balls, wides), then F10 and the questions up to
// the innings' summary, which must read as the scorecard says.
void typeBowlingCard(test::TmuxSession& tlr, const Innings& innings) {
  const int last = static_cast<int>(innings.bowling.size()) - 1;
  const auto column = [&](auto value, int width, bool down) {
    for (int i = 0; i <= last; ++i) {
      const BowlLine& line = innings.bowling[static_cast<std::size_t>(down ? i : last - i)];
      if (i > 0) tlr.sendKeys({down ? "Down" : "Up"});
      if (const std::string text = value(line, width); !text.empty()) typeFigure(tlr, text);
    }
    tlr.sendKeys({"Right"});
  };
  const auto overs = [](const BowlLine& line, int) {
    return padded(line.overs, 2) + "." + std::to_string(line.balls);
  };
  const auto figure = [](int BowlLine::*field) {
    return [field](const BowlLine& line, int width) {
      return line.*field > 0 ? padded(line.*field, width) : std::string();
    };
  };
  column(overs, 0, true);
  column(figure(&BowlLine::maidens), 2, false);
  column(figure(&BowlLine::runs), 3, true);
  column(figure(&BowlLine::noBalls), 2, false);
  column(figure(&BowlLine::wides), 2, true);
  ASSERT_TRUE(tlr.waitFor("Bowling runs are balanced", kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"F10"});
  ASSERT_TRUE(answerOnTheWay(tlr, "Is this correct?", kMissingData));
  ASSERT_TRUE(tlr.waitFor(summaryScore(innings), kStepTimeout)) << tlr.capture();
  tlr.sendKeys({"Y"});
}

// After the last innings: the league points when the team type awards
// them and the result as the scorecard says, up to the question that
// saves the match.
void confirmResult(test::TmuxSession& tlr, const Match& match) {
  const Answers answers = {{"Did any play take place on the First day", {"Y"}},
                           {"Was the Follow-on enforced?", {match.followOn ? "Y" : "N"}},
                           {"Was there a 4th innings?", {match.innings.size() == 4 ? "Y" : "N"}}};
  if (kTeamTypes[match.teamType].points) {
    ASSERT_TRUE(answerOnTheWay(tlr, "PLEASE ENTER LEAGUE POINTS.", answers));
    typeFigure(tlr, padded(match.clubPoints, 2));
    typeFigure(tlr, padded(match.oppsPoints, 2));
  }
  ASSERT_TRUE(answerOnTheWay(tlr, "Is this the correct result?", answers));
  EXPECT_NE(tlr.capture().find(match.result), std::string::npos) << tlr.capture();
  ASSERT_TRUE(answer(tlr, "Is this the correct result?", {"Y"}));
}

// The incomplete data kept as such: the match is saved.
void saveAsIncomplete(test::TmuxSession& tlr) {
  ASSERT_TRUE(answer(tlr, "Incomplete data identified", {"I"}));
}

// From the matches menu to the list of recorded matches, its bar on the
// match found with F4 by its date.
void seekMatch(test::TmuxSession& tlr, const Match& match) {
  tlr.sendKeys({"Down", "Down"});
  ASSERT_TRUE(waitForBar(tlr, "Edit Match"));
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(answer(tlr, "FIXTURES FOUND", {"F4"}));
  ASSERT_TRUE(typeText(tlr, "Enter match date:", match.date));
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(waitForGone(tlr, "Enter match date:"));
  const std::string date(match.date);
  ASSERT_TRUE(waitForBar(tlr, date.substr(0, 2) + "/" + date.substr(2, 2) + "/" + date.substr(4)));
}

}  // namespace

std::vector<Match> typedMatches() {
  return {saturdayLeagueWin(62, 48, "Won by 35 runs"), sundayFriendlyLoss(),
          twoDayWinByAnInnings()};
}

void SeasonScenario::typeMatch(test::TmuxSession& tlr, const Match& match) {
  ASSERT_NO_FATAL_FAILURE(typeMatchUpToSave(tlr, match));
  ASSERT_NO_FATAL_FAILURE(saveAsIncomplete(tlr));
  ASSERT_TRUE(tlr.waitFor("Add New Match", kStepTimeout)) << tlr.capture();
}

void SeasonScenario::typeMatchUpToSave(test::TmuxSession& tlr, const Match& match) {
  openOtherMenu(tlr);
  openMatchesMenu(tlr);
  ASSERT_TRUE(answer(tlr, "Add New Match", {"Enter"}));
  ASSERT_NO_FATAL_FAILURE(typeDetails(tlr, match));

  // The two sides' sheets in the order they batted, each with its bowlers
  // of the first pair and, with two innings a side, of the second.
  for (const bool club : {match.innings[0].clubBats, match.innings[1].clubBats}) {
    ASSERT_NO_FATAL_FAILURE(typeTeamSheet(tlr, match, club));
    ASSERT_NO_FATAL_FAILURE(typeBowlerChoice(tlr, match, club, 1));
    if (match.inningsPerSide == 2) {
      ASSERT_NO_FATAL_FAILURE(typeBowlerChoice(tlr, match, club, 2));
    }
  }

  for (int number = 0; number < static_cast<int>(match.innings.size()); ++number) {
    ASSERT_NO_FATAL_FAILURE(typeBattingCard(tlr, match, number));
    ASSERT_NO_FATAL_FAILURE(typeBowlingCard(tlr, match.innings[static_cast<std::size_t>(number)]));
    if (number == 1 && match.inningsPerSide == 2) {
      // The follow-on is settled after the second innings.
      const Answers answers = {
          {"Did any play take place on the First day", {"Y"}},
          {"Was the Follow-on enforced?", {match.followOn ? "Y" : "N"}},
          {"Was there a 4th innings?", {match.innings.size() == 4 ? "Y" : "N"}}};
      if (match.innings.size() > 2) {
        ASSERT_TRUE(answerOnTheWay(tlr, "INNINGS BATTING ANALYSIS of", answers));
      }
    }
  }
  ASSERT_NO_FATAL_FAILURE(confirmResult(tlr, match));
}

void SeasonScenario::editMatch(test::TmuxSession& tlr, const Match& before, const Match& after) {
  openOtherMenu(tlr);
  openMatchesMenu(tlr);
  ASSERT_NO_FATAL_FAILURE(seekMatch(tlr, before));
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(answer(tlr, "Continue", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "Are all the above details correct?", {"Y"}));
  ASSERT_TRUE(answer(tlr, "re-select Captains and Wicketkeepers?", {"N"}));

  for (std::size_t number = 0; number < after.innings.size(); ++number) {
    const Innings& was = before.innings[number];
    const Innings& now = after.innings[number];
    const bool club = now.clubBats;
    ASSERT_TRUE(
        tlr.waitFor("INNINGS BATTING ANALYSIS of " + teamHeading(after, club), kStepTimeout))
        << tlr.capture();
    // The card opens on the first row's dismissal; its runs are two
    // columns to the right.
    tlr.sendKeys({"Right", "Right"});
    int at = 0;
    int runs = now.byes + now.legByes + now.wides + now.noBalls;
    for (std::size_t row = 0; row < now.batting.size(); ++row) {
      runs += now.batting[row].runs;
      if (now.batting[row].runs == was.batting[row].runs) continue;
      tlr.sendKeys(repeated("Down", static_cast<int>(row) - at));
      typeFigure(tlr, padded(now.batting[row].runs, 3));
      at = static_cast<int>(row);
    }
    ASSERT_TRUE(tlr.waitFor("TOTAL " + std::to_string(runs), kStepTimeout)) << tlr.capture();
    tlr.sendKeys({"F10"});
    ASSERT_TRUE(
        answerOnTheWay(tlr, "BOWLING ANALYSIS of " + teamHeading(after, !club), kMissingData));
    tlr.sendKeys({"Right", "Right"});
    at = 0;
    for (std::size_t row = 0; row < now.bowling.size(); ++row) {
      if (now.bowling[row].runs == was.bowling[row].runs) continue;
      tlr.sendKeys(repeated("Down", static_cast<int>(row) - at));
      typeFigure(tlr, padded(now.bowling[row].runs, 3));
      at = static_cast<int>(row);
    }
    ASSERT_TRUE(tlr.waitFor("Bowling runs are balanced", kStepTimeout)) << tlr.capture();
    tlr.sendKeys({"F10"});
    ASSERT_TRUE(answerOnTheWay(tlr, "Is this correct?", kMissingData));
    ASSERT_TRUE(tlr.waitFor(summaryScore(now), kStepTimeout)) << tlr.capture();
    tlr.sendKeys({"Y"});
  }
  ASSERT_NO_FATAL_FAILURE(confirmResult(tlr, after));
  ASSERT_NO_FATAL_FAILURE(saveAsIncomplete(tlr));
  ASSERT_TRUE(answer(tlr, "FIXTURES FOUND", {"Escape"}));
  ASSERT_TRUE(tlr.waitFor("Add New Match", kStepTimeout)) << tlr.capture();
}

void SeasonScenario::deleteMatch(test::TmuxSession& tlr, const Match& match) {
  openOtherMenu(tlr);
  openMatchesMenu(tlr);
  ASSERT_NO_FATAL_FAILURE(seekMatch(tlr, match));
  tlr.sendKeys({"F9"});
  ASSERT_TRUE(answer(tlr, "Are you absolutely sure you want to delete this fixture?", {"Y"}));
  ASSERT_TRUE(answerOnTheWay(tlr, "FIXTURES FOUND", {}));
  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(tlr.waitFor("Add New Match", kStepTimeout)) << tlr.capture();
}

void SeasonScenario::typeSeasonMatch(test::TmuxSession& tlr, std::size_t which) {
  const Match asFirstTyped[] = {leagueWinAsFirstTyped(), sundayFriendlyLoss(),
                                twoDayWinByAnInnings()};
  ASSERT_LT(which, std::size(asFirstTyped));
  ASSERT_NO_FATAL_FAILURE(typeMatch(tlr, asFirstTyped[which]));
}

void SeasonScenario::editSeasonMatch(test::TmuxSession& tlr) {
  ASSERT_NO_FATAL_FAILURE(editMatch(tlr, leagueWinAsFirstTyped(), typedMatches()[0]));
}

void SeasonScenario::retypeSeasonMatch(test::TmuxSession& tlr) {
  ASSERT_NO_FATAL_FAILURE(deleteMatch(tlr, sundayFriendlyLoss()));
  ASSERT_NO_FATAL_FAILURE(typeMatch(tlr, sundayFriendlyLoss()));
}

}  // namespace tlr::season
