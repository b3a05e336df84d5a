// A club's season on one data folder, the way its statistician works, with
// the real program in tmux at 80 x 30: the first installation, the
// registers, two limited-overs matches typed through "Add New Match", the
// season's batting averages on screen and printed to a plain text file, the
// cumulative validation, and the tables read back with python3-dbf. Every
// figure checked is worked out here from what was typed in.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/shell/end_to_end_fixture.h"

namespace tlr {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace e2e;

// One of the club's matches: a 40-over game against Newby CC in which the
// club's first three batters score `scores` (the first out, bowled; the
// other two not out) with 5 byes, always 100 for 1, and loses by ten
// wickets to 101 for 0.
struct TypedMatch {
  const char* date;  // as typed: ddmmyyyy then the start time
  int scores[3];
};
constexpr int kByes = 5;
constexpr TypedMatch kMatches[] = {{"1006202313.30", {45, 40, 10}},
                                   {"1706202313.30", {30, 55, 10}}};

// The club's players as typed into the register (surname, forename).
constexpr std::pair<const char*, const char*> kPlayers[] = {
    {"Adams", "Alan"},   {"Baker", "Brian"},    {"Clarke", "Colin"}, {"Davies", "David"},
    {"Evans", "Edward"}, {"Fletcher", "Frank"}, {"Green", "George"}, {"Harris", "Henry"},
    {"Irving", "Ian"},   {"Jones", "James"},    {"King", "Keith"}};

// The figures a batter's row of the averages shows, from the matches above.
struct Batting {
  const char* name;  // as the averages show it
  int innings = 0;
  int notOuts = 0;
  int runs = 0;
  int best = 0;
  bool bestNotOut = false;
};

std::vector<Batting> expectedBatting() {
  std::vector<Batting> batters = {{"Alan Adams"}, {"Brian Baker"}, {"Colin Clarke"}};
  for (const TypedMatch& match : kMatches) {
    for (int k = 0; k < 3; ++k) {
      Batting& batter = batters[static_cast<std::size_t>(k)];
      const bool notOut = k > 0;
      ++batter.innings;
      batter.notOuts += notOut ? 1 : 0;
      batter.runs += match.scores[k];
      if (match.scores[k] > batter.best || (match.scores[k] == batter.best && notOut)) {
        batter.best = match.scores[k];
        batter.bestNotOut = notOut;
      }
    }
  }
  return batters;
}

// The average as the screens and reports write it ("37.50"), or empty for
// a batter never out.
std::string averageText(const Batting& batter) {
  if (batter.innings == batter.notOuts) return {};
  char text[16];
  std::snprintf(text, sizeof text, "%.2f",
                static_cast<double>(batter.runs) / (batter.innings - batter.notOuts));
  return text;
}

// The line of `text` that holds `name`, or empty.
std::string lineWith(const std::string& text, std::string_view name) {
  const std::size_t at = text.find(name);
  if (at == std::string::npos) return {};
  const std::size_t begin = text.rfind('\n', at);
  const std::size_t end = text.find('\n', at);
  return text.substr(begin == std::string::npos ? 0 : begin + 1,
                     end == std::string::npos ? std::string::npos : end - begin - 1);
}

// The numbers on a line, in order ("45*" gives 45).
std::vector<std::string> wordsAfter(const std::string& line, std::string_view name) {
  std::vector<std::string> words;
  std::size_t at = line.find(name);
  if (at == std::string::npos) return words;
  at += name.size();
  while (at < line.size()) {
    while (at < line.size() && line[at] == ' ') ++at;
    std::size_t end = at;
    while (end < line.size() && line[end] != ' ') ++end;
    // The screen's column rules are no figures.
    if (end > at && line.substr(at, end - at) != "│") words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

class SeasonScenario : public EndToEnd {
 protected:
  // The registers typed in through Data Files: the team type, the
  // opponents and the players, from the main menu back to it. An empty
  // register opens its form at once; Ins adds the rest.
  void typeRegisters(test::TmuxSession& tlr) {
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

  // One match typed through "Add New Match", from the main menu back to it.
  void typeMatch(test::TmuxSession& tlr, const TypedMatch& match) {
    openOtherMenu(tlr);
    openMatchesMenu(tlr);
    ASSERT_TRUE(answer(tlr, "Add New Match", {"Enter"}));
    ASSERT_TRUE(answer(tlr, "How many innings per side was this match?", {"Enter"}));
    ASSERT_TRUE(answer(tlr, "SELECT TEAM-TYPE FOR THIS FIXTURE", {"Enter"}));
    ASSERT_TRUE(answer(tlr, "Match Duration: 40", {"Enter", "Enter"}));
    ASSERT_TRUE(typeText(tlr, "Match Date:", match.date));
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
    tlr.sendText(std::to_string(match.scores[0]));
    tlr.sendKeys({"Enter", "Down"});
    tlr.sendText(std::to_string(match.scores[1]));
    tlr.sendKeys({"Enter", "Down"});
    tlr.sendText(std::to_string(match.scores[2]));
    tlr.sendKeys({"Enter", "Down", "Down"});
    tlr.sendText(std::to_string(kByes));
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
    ASSERT_TRUE(answer(tlr, "Incomplete data identified", {"I"}));
    ASSERT_TRUE(tlr.waitFor("Add New Match", kStepTimeout)) << tlr.capture();
  }

  // From the main menu: Analysis > Team > Cumulative, the criteria as
  // offered, "3. Batting", "Averages".
  void openBattingAverages(test::TmuxSession& tlr) {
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

  // F7 on the averages screen: no criteria page, the plain text file
  // `name`.TXT; back on the screen when printed.
  void printToTextFile(test::TmuxSession& tlr, const std::string& name) {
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

  // Data Files > Maintenance > "Cumulative Validation": nothing to repair.
  void validate(test::TmuxSession& tlr) {
    openOtherMenu(tlr);
    tlr.sendKeys({"Left"});  // from "Other" to "Data Files"
    ASSERT_TRUE(tlr.waitFor("Team-Types", kStepTimeout)) << tlr.capture();
    tlr.sendKeys({"Down", "Down", "Down", "Enter"});  // "Maintenance"
    ASSERT_TRUE(tlr.waitFor("Cumulative Validation", kStepTimeout)) << tlr.capture();
    for (int row = 0; row < 6; ++row) tlr.sendKeys({"Down"});
    ASSERT_TRUE(waitForBar(tlr, "Cumulative Validation"));
    tlr.sendKeys({"Enter"});
    ASSERT_TRUE(tlr.waitFor("No discrepancies found.", 60s)) << tlr.capture();
    tlr.sendKeys({"Enter"});
    ASSERT_TRUE(waitForGone(tlr, "No discrepancies found."));
    tlr.sendKeys({"Escape"});  // out of "Maintenance"
    ASSERT_TRUE(waitForGone(tlr, "Data Backup"));
  }
};

TEST_F(SeasonScenario, ASeasonTypedInComesOutInTheAveragesOnScreenInPrintAndInTheTables) {
  ASSERT_NO_FATAL_FAILURE(installAndQuit());
  ASSERT_NO_FATAL_FAILURE(seedRegisters(data_));
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));

  for (const TypedMatch& match : kMatches) ASSERT_NO_FATAL_FAILURE(typeMatch(*tlr, match));

  // The season's batting averages on screen.
  ASSERT_NO_FATAL_FAILURE(openBattingAverages(*tlr));
  const std::vector<Batting> batters = expectedBatting();
  const std::string shown = tlr->capture();
  for (const Batting& batter : batters) {
    // Played, innings, not outs (blank for none), runs, the average or
    // "Open" for a batter never out.
    const std::vector<std::string> words = wordsAfter(lineWith(shown, batter.name), batter.name);
    ASSERT_GE(words.size(), 4u) << batter.name << "\n" << shown;
    EXPECT_EQ(words[0], std::to_string(std::size(kMatches))) << shown;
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

  // The same averages printed to a plain text file.
  ASSERT_NO_FATAL_FAILURE(printToTextFile(*tlr, "AVERAGES"));
  ASSERT_TRUE(fs::exists(data_ / "AVERAGES.TXT"));
  const std::string printed = fileBytes(data_ / "AVERAGES.TXT");
  EXPECT_NE(printed.find("BATTING - AVERAGES"), std::string::npos) << printed;
  for (const Batting& batter : batters) {
    const std::vector<std::string> words = wordsAfter(lineWith(printed, batter.name), batter.name);
    ASSERT_GE(words.size(), 4u) << batter.name << "\n" << printed;
    EXPECT_EQ(words[0], "2") << printed;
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

  // Back to the main menu.
  tlr->sendKeys({"Escape"});
  ASSERT_TRUE(tlr->waitFor("AVES & STATS MENU", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"Escape"});
  ASSERT_TRUE(tlr->waitFor("Enter another search criteria?", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"Right", "Enter"});  // "No"
  ASSERT_TRUE(tlr->waitFor("All Records", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"Escape"});
  ASSERT_TRUE(waitForGone(*tlr, "All Records"));
  // The cumulative validation finds nothing to repair.
  ASSERT_NO_FATAL_FAILURE(validate(*tlr));
  quit(*tlr);

  // The tables agree: two fixtures, and each batter's innings, not outs
  // and runs summed from the club's INDIV rows.
  const test::ProgramResult tables = test::runProgram(
      {"/usr/bin/python3", "-c",
       "import sys, dbf\n"
       "f = dbf.Table(sys.argv[1], codepage='cp437')\n"
       "f.open(dbf.READ_ONLY)\n"
       "print(len(f), sorted(r['result'].strip() for r in f))\n"
       "p = dbf.Table(sys.argv[3], codepage='cp437')\n"
       "p.open(dbf.READ_ONLY)\n"
       "names = {r['code']: r['surname'].strip() for r in p}\n"
       "i = dbf.Table(sys.argv[2], codepage='cp437')\n"
       "i.open(dbf.READ_ONLY)\n"
       "out = {}\n"
       "for r in i:\n"
       "  if not r['clubplayer'] or r['howout'].strip() in ('Did Not Bat', 'Absent', ''): "
       "continue\n"
       "  n = names.get(r['code'], '?')\n"
       "  s = out.setdefault(n, [0, 0, 0])\n"
       "  s[0] += 1; s[1] += r['howout'].strip() == 'Not Out'; s[2] += int(r['score'])\n"
       "for n in sorted(out): print(n, *out[n])\n",
       (data_ / "TLR090.DBF").string(), (data_ / "TLR030.DBF").string(),
       (data_ / "TLR070.DBF").string()});
  std::string expected = "2 ['Lost by 10 wickets', 'Lost by 10 wickets']\n";
  for (const Batting& batter : batters) {
    const std::string name(batter.name);
    expected += name.substr(name.find(' ') + 1) + " " + std::to_string(batter.innings) + " " +
                std::to_string(batter.notOuts) + " " + std::to_string(batter.runs) + "\n";
  }
  EXPECT_EQ(tables.output, expected) << tables.exitCode;
}

}  // namespace
}  // namespace tlr
