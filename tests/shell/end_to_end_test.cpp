// The real program in a real terminal: tmux at 80 x 30, in an empty data
// folder holding only the delivered help files, with HOME pointing at a
// temporary folder so that nothing of the user's is touched.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/shell/end_to_end_fixture.h"

namespace tlr {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace e2e;

// The folder is inspected only after quit(), so the checks see what a finished run leaves behind.
// The second start comes while the first session is still open, because that is the only time the
// refusal can appear.
TEST_F(EndToEnd, FirstInstallationReachesTheMenuAndQuits) {
  auto tlr = start();
  // A fatal assertion inside a helper only returns from the helper. This wrapper ends the test as
  // well, so no keys are sent to a menu that never came up.
  ASSERT_NO_FATAL_FAILURE(installToMenu(*tlr));
  EXPECT_TRUE(tlr->waitFor("LITTLE SNORING CRICKET CLUB", kStepTimeout)) << tlr->capture();

  // A second instance on the same folder is refused while the first runs.
  {
    // This handle lives only in the inner block, so the refused session is gone before the first
    // one is told to quit.
    auto second = start();
    ASSERT_TRUE(
        second->waitFor("Running more than one \"TLR\" session is not permitted.", kStepTimeout))
        << second->capture();
    // The refusal stays up until it is acknowledged. After Enter the second program must end by
    // itself, without ever showing a menu.
    second->sendKeys({"Enter"});
    EXPECT_TRUE(second->waitForExit(kStepTimeout)) << second->capture();
  }

  quit(*tlr);
  for (const std::string& name : numberedFileNames()) EXPECT_TRUE(fs::exists(data_ / name)) << name;
  // The numbered files must survive the run, while these two must not be in the folder once the
  // program has ended.
  EXPECT_FALSE(fs::exists(data_ / "MENU.DBF"));
  EXPECT_FALSE(fs::exists(data_ / "MENU.NTX"));
  EXPECT_EQ(readControl(data_, "LASTUSED").asDate(), xbase::Date::today());
  EXPECT_EQ(readControl(data_, "DATEFORMAT").asNumber(), 1);
  // The name has exactly 27 characters, so whatever follows it in the stored value, such as
  // padding, does not affect the comparison. The menu shows the name in capitals, but it is stored
  // in mixed case.
  EXPECT_EQ(readControl(data_, "CLUBNAME").asText().substr(0, 27), "Little Snoring Cricket Club");
}

// Goes down two levels, from the menu to the technical screen to the database page, and comes back
// one level for each Escape. Each key is sent only after the screen it is meant for has been seen.
TEST_F(EndToEnd, ShiftF5ShowsTheTechnicalScreenOverTheMenu) {
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(installToMenu(*tlr));
  tlr->sendKeys({"S-F5"});
  ASSERT_TRUE(tlr->waitFor("RUN-TIME TECHNICAL INFORMATION", kStepTimeout)) << tlr->capture();
  // The title may be drawn before the list can take keys, so the list's own prompt is awaited
  // before D is sent.
  ASSERT_TRUE(tlr->waitFor("SELECT OPTION", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"D"});  // the first topic beginning with D: "DataBase"
  tlr->sendKeys({"Enter"});
  ASSERT_TRUE(tlr->waitFor("CURRENT DATABASE INFORMATION", kStepTimeout)) << tlr->capture();
  EXPECT_TRUE(tlr->waitFor("DATABASE  1 = CONTROL", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"Escape"});
  ASSERT_TRUE(tlr->waitFor("RUN-TIME TECHNICAL INFORMATION", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"Escape"});
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  EXPECT_EQ(tlr->capture().find("RUN-TIME TECHNICAL INFORMATION"), std::string::npos);
  quit(*tlr);
}

// tmux sends Home and End as ESC [ 1 ~ and ESC [ 4 ~, which the xterm
// description does not name: they still move the list.
TEST_F(EndToEnd, EndReachesQuitUnderAnXtermDescription) {
  // The terminal type is the point of this test: under it the program has to recognise the two
  // sequences without help from the terminal description.
  auto tlr = startWith({"TERM=xterm-256color"});
  ASSERT_TRUE(answerInstallation(*tlr));
  ASSERT_TRUE(tlr->waitFor("SELECT FORMAT", kStepTimeout)) << tlr->capture();
  // Fixes the starting row, so that the bar on "Quit" afterwards can only come from the End key.
  ASSERT_TRUE(waitForBar(*tlr, "dd/mm/yyyy"));
  tlr->sendKeys({"End"});
  ASSERT_TRUE(waitForBar(*tlr, "Quit"));
  // "Quit" is no choice at the first start: the list comes back.
  tlr->sendKeys({"Enter"});
  // The list returns with the bar on its first row, not on "Quit", so the next End has to move it
  // again.
  ASSERT_TRUE(waitForBar(*tlr, "dd/mm/yyyy"));
  tlr->sendKeys({"End"});
  ASSERT_TRUE(waitForBar(*tlr, "Quit"));
  tlr->sendKeys({"Up"});
  ASSERT_TRUE(waitForBar(*tlr, "yyyy/mm/dd"));
  tlr->sendKeys({"Home"});
  ASSERT_TRUE(waitForBar(*tlr, "dd/mm/yyyy"));
  // End alone would stop on "Quit", where Enter only brings the list back. Up moves to
  // "yyyy/mm/dd", the last real format, and Enter takes it.
  tlr->sendKeys({"End", "Up", "Enter"});
  ASSERT_TRUE(tlr->waitFor("Club name:", kStepTimeout)) << tlr->capture();
  tlr->sendText("Little Snoring cc");
  tlr->sendKeys({"Enter"});
  ASSERT_TRUE(tlr->waitFor("Would you like to do this?", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"Y"});
  waitForMenuBar(*tlr);
  quit(*tlr);
  // The row just above "Quit" is stored as 7, which shows that the choice made with End and Up
  // reached the control data and not the first row's value.
  EXPECT_EQ(readControl(data_, "DATEFORMAT").asNumber(), 7);
}

// Three starts share one folder: "RO", no word, then "full". Only what is stored there can carry
// the view-only state from one run to the next. Installing first means that none of them meets the
// first-start questions.
TEST_F(EndToEnd, ViewOnlyWordLeavesOnlyTheViewingRowsAndFullGivesThemBack) {
  ASSERT_NO_FATAL_FAILURE(installAndQuit());

  auto viewOnly = start("RO");
  waitForMenuBar(*viewOnly);
  std::string other = openOtherMenu(*viewOnly);
  // Finding a row that must be there proves the menu is open. Without this, a blank screen would
  // pass all the checks for missing rows.
  EXPECT_NE(other.find("User Guide"), std::string::npos) << other;
  for (const char* hidden : {"Set Junior Age", "Date Format", "Score Format", "Season Break"})
    EXPECT_EQ(other.find(hidden), std::string::npos) << hidden << "\n" << other;
  const std::string matches = openMatchesMenu(*viewOnly);
  for (const char* hidden : {"Add New Match", "Import Match", "Edit Match"})
    EXPECT_EQ(matches.find(hidden), std::string::npos) << hidden << "\n" << matches;
  quit(*viewOnly);
  EXPECT_TRUE(readControl(data_, "VIEWONLY").asLogical());

  // The flag is remembered: a plain start stays view-only.
  auto again = start();
  waitForMenuBar(*again);
  other = openOtherMenu(*again);
  EXPECT_EQ(other.find("Set Junior Age"), std::string::npos) << other;
  quit(*again);

  auto full = start("full");
  waitForMenuBar(*full);
  other = openOtherMenu(*full);
  EXPECT_NE(other.find("Set Junior Age"), std::string::npos) << other;
  EXPECT_NE(openMatchesMenu(*full).find("Add New Match"), std::string::npos);
  quit(*full);
  // "full" has to clear the stored flag as well as show the rows again, or the next plain start
  // would be view-only once more.
  EXPECT_FALSE(readControl(data_, "VIEWONLY").asLogical());
}

TEST_F(EndToEnd, CumulativeValidationOfACleanFolderFindsNothing) {
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(installToMenu(*tlr));
  openOtherMenu(*tlr);
  tlr->sendKeys({"Left"});  // from "Other" to "Data Files"
  ASSERT_TRUE(tlr->waitFor("Team-Types", kStepTimeout)) << tlr->capture();
  // Three Downs lead from the first row to the fourth. The wait for "Cumulative Validation"
  // confirms that the right submenu opened.
  tlr->sendKeys({"Down", "Down", "Down", "Enter"});  // "Maintenance"
  ASSERT_TRUE(tlr->waitFor("Cumulative Validation", kStepTimeout)) << tlr->capture();
  // The bar is checked after the six Downs and before Enter. If the rows of this menu change, the
  // test stops here instead of running some other maintenance task.
  for (int row = 0; row < 6; ++row) tlr->sendKeys({"Down"});
  ASSERT_TRUE(waitForBar(*tlr, "Cumulative Validation"));
  tlr->sendKeys({"Enter"});
  ASSERT_TRUE(tlr->waitFor("No discrepancies found.", kStepTimeout)) << tlr->capture();
  EXPECT_NE(tlr->capture().find("CUMULATIVE DATA VALIDATION CHECK"), std::string::npos)
      << tlr->capture();
  tlr->sendKeys({"Enter"});
  // Back in the menu where it was chosen.
  const auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
  // Two things must be true of the same capture: the message is gone and the menu row is back.
  // Waiting for a text to appear cannot show that another has left, so the screen is polled until
  // both hold or the time is up.
  std::string screen = tlr->capture();
  while ((screen.find("No discrepancies found.") != std::string::npos ||
          screen.find("Cumulative Validation") == std::string::npos) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(100ms);
    screen = tlr->capture();
  }
  // The loop also ends when time runs out, so both conditions are checked again on the last
  // capture, which is printed if either fails.
  EXPECT_EQ(screen.find("No discrepancies found."), std::string::npos) << screen;
  EXPECT_NE(screen.find("Cumulative Validation"), std::string::npos) << screen;
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  tlr->sendKeys({"Escape"});  // out of "Maintenance"
  // The submenu must have left the screen before quit() starts sending its own keys.
  ASSERT_TRUE(waitForGone(*tlr, "Data Backup"));
  quit(*tlr);
  // None of these files may be left in the data folder after the validation.
  for (const char* left : {"ave.dbf", "teamrecs.dbf", "teamres.dbf", "temptt.dbf", "tempop.dbf"}) {
    EXPECT_FALSE(fs::exists(data_ / left)) << left;
  }
}

TEST_F(EndToEnd, AnyOtherWordReindexesAndEndsWithoutTheMenu) {
  ASSERT_NO_FATAL_FAILURE(installAndQuit());
  // A date long past cannot be mistaken for today. If this start stamped LASTUSED as an ordinary
  // one does, the final check would see it.
  const xbase::Date sentinel = xbase::Date::fromYmd(2001, 2, 3);
  writeControl(data_, "LASTUSED", dbf::Value::date(sentinel));
  // An empty index file is still present, so only the re-index utility
  // asked for by the word can rebuild it.
  { std::ofstream truncate(data_ / "TLR072.NTX", std::ios::trunc); }
  // Confirms the starting point: the file exists but holds nothing. Otherwise the later check for
  // more than 0 bytes would prove no rebuild.
  ASSERT_EQ(fs::file_size(data_ / "TLR072.NTX"), 0u);

  auto tlr = start("X");
  // No key is sent after the start, so the program has to finish the work and end on its own.
  ASSERT_TRUE(tlr->waitForExit(kStepTimeout)) << tlr->capture();
  EXPECT_EQ(tlr->capture().find("Matches"), std::string::npos);
  EXPECT_GT(fs::file_size(data_ / "TLR072.NTX"), 0u);
  EXPECT_EQ(readControl(data_, "LASTUSED").asDate(), sentinel);
}

TEST_F(EndToEnd, DataOfANewerVersionIsRefusedAndLeftUntouched) {
  ASSERT_NO_FATAL_FAILURE(installAndQuit());
  writeControl(data_, "VERSION", dbf::Value::text("4.31"));
  // Taken after the version has been written, so any difference found later comes from the refused
  // start and not from the test's own change.
  const std::string before = fileBytes(data_ / "TLR010.DBF");

  auto tlr = start();
  ASSERT_TRUE(tlr->waitFor("You are using an older version of TLR !", kStepTimeout))
      << tlr->capture();
  EXPECT_TRUE(tlr->waitFor("4.31 or newer.", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"Enter"});
  ASSERT_TRUE(tlr->waitForExit(kStepTimeout)) << tlr->capture();
  EXPECT_EQ(fileBytes(data_ / "TLR010.DBF"), before);
  EXPECT_EQ(readControl(data_, "VERSION").asText().substr(0, 4), "4.31");
}

// ---- A match typed in and saved ---------------------------------------------

TEST_F(EndToEnd, AMatchTypedInIsSavedIntoTheFixturesAndPerformances) {
  ASSERT_NO_FATAL_FAILURE(installAndQuit());
  // The registers are filled between two runs, while no program has the folder open, so the next
  // start finds them in place.
  ASSERT_NO_FATAL_FAILURE(seedRegisters(data_));
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  openOtherMenu(*tlr);
  openMatchesMenu(*tlr);
  // The details: team type, match type, duration, date, start time,
  // opponents, home, toss won, batted first, venue and the rest left.
  ASSERT_TRUE(enterNewMatchDetails(*tlr, /*wonToss=*/true, /*battedFirst=*/true));

  // The club's players picked in turn from the register; captain the first,
  // keeper the last; the first two bowl.
  for (const char* name :
       {"A. ADAMS", "B. BAKER", "C. CLARKE", "D. DAVIES", "E. EVANS", "F. FLETCHER", "G. GREEN",
        "H. HARRIS", "I. IRVING", "J. JONES", "K. KING"}) {
    // The last one left offers all players again, from the top.
    const bool last = std::string_view(name) == "K. KING";
    // Enter takes the row under the bar, which is the next name in the register for the first ten
    // picks. For the eleventh the list is full again with the bar on top, so End is needed to
    // reach K. KING.
    ASSERT_TRUE(answer(
        *tlr, "Press: <Enter> to SELECT",
        last ? std::vector<std::string>{"End", "Enter"} : std::vector<std::string>{"Enter"}));
    ASSERT_TRUE(tlr->waitFor(name, kStepTimeout)) << name << "\n" << tlr->capture();
  }
  // Home goes to row 1 and ten Downs lead to row 11, the last of the eleven players, wherever the
  // bar stood before.
  const std::vector<std::string> toLast = {"Home", "Down", "Down", "Down", "Down", "Down",
                                           "Down", "Down", "Down", "Down", "Down", "Enter"};
  ASSERT_TRUE(answer(*tlr, "<Ins>=ADD PLAYER", {"F10"}));
  ASSERT_TRUE(answer(*tlr, "Is this batting order correct?", {"Y"}));
  ASSERT_TRUE(answer(*tlr, "WHO WAS CAPTAIN?", {"Enter"}));
  ASSERT_TRUE(answer(*tlr, "WHO WAS WICKET KEEPER?", toLast));
  ASSERT_TRUE(answer(*tlr, "SELECT BOWLER 1", {"Enter"}));
  ASSERT_TRUE(answer(*tlr, "SELECT BOWLER 2", {"Enter"}));
  // The program goes on asking for bowlers; Escape ends the list with two.
  ASSERT_TRUE(answer(*tlr, "SELECT BOWLER 3", {"Escape"}));
  ASSERT_TRUE(answer(*tlr, "Are all the bowlers correctly shown?", {"Y"}));

  // The opponents' names typed; the same marks and bowlers.
  ASSERT_TRUE(tlr->waitFor("BATTING ORDER for NEWBY CC", kStepTimeout)) << tlr->capture();
  for (const char* name : kOpponents) {
    tlr->sendText(name);
    tlr->sendKeys({"Enter"});
    ASSERT_TRUE(tlr->waitFor(name, kStepTimeout)) << name << "\n" << tlr->capture();
  }
  // This prompt has a blank before the equals sign and the club's has none. The text must match
  // the screen exactly, so the two cannot share one string.
  ASSERT_TRUE(answer(*tlr, "<Ins> =ADD PLAYER", {"F10"}));
  ASSERT_TRUE(answer(*tlr, "Is this batting order correct?", {"Y"}));
  ASSERT_TRUE(answer(*tlr, "WHO WAS CAPTAIN?", {"Enter"}));
  ASSERT_TRUE(answer(*tlr, "WHO WAS WICKET KEEPER?", toLast));
  ASSERT_TRUE(answer(*tlr, "SELECT BOWLER 1", {"Enter"}));
  ASSERT_TRUE(answer(*tlr, "SELECT BOWLER 2", {"Enter"}));
  ASSERT_TRUE(answer(*tlr, "SELECT BOWLER 3", {"Escape"}));
  ASSERT_TRUE(answer(*tlr, "Are all the bowlers correctly shown?", {"Y"}));

  // The club bats: 45 bowled, 40 and 10 not out, 5 byes; the rest did not
  // bat. No balls faced.
  ASSERT_TRUE(answer(*tlr, "BATTING ANALYSIS of LITTLE SNORING", {"Enter"}));
  ASSERT_TRUE(answer(*tlr, "HOW WAS BATTER OUT?", {"Down", "Down", "Enter"}));
  ASSERT_TRUE(answer(*tlr, "SELECT BOWLER", {"Enter"}));
  ASSERT_TRUE(answer(*tlr, "J ARCHER", {"Down", "Enter"}));
  ASSERT_TRUE(answer(*tlr, "HOW WAS BATTER OUT?", {"Enter"}));
  ASSERT_TRUE(answer(*tlr, "Not Out", {"Down", "Enter"}));
  ASSERT_TRUE(answer(*tlr, "HOW WAS BATTER OUT?", {"Enter"}));
  // With the second "Not Out" nobody else can have batted, and the rest are marked without being
  // asked about. The bar is on the third batter: two Ups return to the first and two Rights reach
  // the runs.
  ASSERT_TRUE(answer(*tlr, "Did Not Bat", {"Up", "Up", "Right", "Right"}));
  tlr->sendText("45");
  tlr->sendKeys({"Enter", "Down"});
  tlr->sendText("40");
  tlr->sendKeys({"Enter", "Down"});
  tlr->sendText("10");
  // The second Down passes from the batters to the extras, where the 5 byes are typed.
  tlr->sendKeys({"Enter", "Down", "Down"});
  tlr->sendText("5");
  tlr->sendKeys({"Enter"});
  // 45 + 40 + 10 + 5 byes = 100, and only the first batter was out, hence "for 1".
  ASSERT_TRUE(answer(*tlr, "TOTAL 100 for 1", {"F10"}));
  ASSERT_TRUE(answer(*tlr, "Do you wish to enter this data?", {"N"}));
  ASSERT_TRUE(answer(*tlr, "This missing Data", {"Enter"}));

  // Their bowlers: 10 overs for 50, 10 overs for 45.
  ASSERT_TRUE(answer(*tlr, "BOWLING ANALYSIS of NEWBY CC", {}));
  tlr->sendText("10");
  tlr->sendKeys({"Enter", "Right"});
  ASSERT_TRUE(answer(*tlr, "DATA ENTRY TIP", {"Enter"}));
  // The runs lie two columns right of the overs, as the second bowler's keys below show. The Right
  // sent earlier only brought up the tip, so both moves are still to be made.
  tlr->sendKeys({"Right", "Right"});
  tlr->sendText("50");
  tlr->sendKeys({"Enter", "Left", "Left", "Down"});
  tlr->sendText("10");
  tlr->sendKeys({"Enter", "Right", "Right"});
  tlr->sendText("45");
  tlr->sendKeys({"Enter"});
  // The bowlers conceded 50 + 45 = 95. Byes are not charged to a bowler, so 95 + 5 matches the
  // total of 100.
  ASSERT_TRUE(answer(*tlr, "Bowling runs are balanced", {"F10"}));
  ASSERT_TRUE(answer(*tlr, "Were Fall of Wickets recorded?", {"N"}));
  ASSERT_TRUE(answer(*tlr, "Missing or inaccurate Fall of Wickets", {"Enter"}));
  ASSERT_TRUE(answer(*tlr, "100 for 1 (dec) in 20 overs", {"Y"}));

  // The opponents: 60 and 41 not out, no extras, no boundaries.
  ASSERT_TRUE(answer(*tlr, "BATTING ANALYSIS of NEWBY CC", {"Enter"}));
  ASSERT_TRUE(answer(*tlr, "HOW WAS BATTER OUT?", {"Enter"}));
  ASSERT_TRUE(answer(*tlr, "Not Out", {"Down", "Enter"}));
  ASSERT_TRUE(answer(*tlr, "HOW WAS BATTER OUT?", {"Enter"}));
  // Only two batters were needed this time, so the bar is on the second and one Up returns to the
  // first.
  ASSERT_TRUE(answer(*tlr, "Did Not Bat", {"Up", "Right", "Right"}));
  tlr->sendText("60");
  tlr->sendKeys({"Enter", "Down"});
  tlr->sendText("41");
  tlr->sendKeys({"Enter"});
  // 60 + 41 = 101 with both batters not out, hence "for 0".
  ASSERT_TRUE(answer(*tlr, "TOTAL 101 for 0", {"F10"}));
  ASSERT_TRUE(answer(*tlr, "No \"Extras\" have been entered", {"I"}));
  ASSERT_TRUE(answer(*tlr, "No \"4s\" or \"6s\"", {"N"}));

  // The club's bowlers: 10 overs for 51, 9.3 overs for 50; no dot balls.
  ASSERT_TRUE(answer(*tlr, "BOWLING ANALYSIS of LITTLE SNORING", {}));
  tlr->sendText("10");
  tlr->sendKeys({"Enter", "Right"});
  ASSERT_TRUE(answer(*tlr, "DATA ENTRY TIP", {"Enter"}));
  tlr->sendKeys({"Right", "Right"});
  tlr->sendText("51");
  tlr->sendKeys({"Enter", "Left", "Left", "Down"});
  // Cricket notation, not a decimal: 9 overs and 3 balls. With the other bowler's 10 it gives the
  // 19.3 overs confirmed below.
  tlr->sendText("9.3");
  tlr->sendKeys({"Enter", "Right", "Right"});
  tlr->sendText("50");
  tlr->sendKeys({"Enter"});
  // With no extras the bowlers' 51 + 50 must equal the whole total of 101.
  ASSERT_TRUE(answer(*tlr, "Bowling runs are balanced", {"F10"}));
  // No wicket fell in this innings, so the question about the fall of wickets does not come up
  // here as it did for the first.
  ASSERT_TRUE(answer(*tlr, "\"Dot Balls Bowled\"", {"N"}));
  ASSERT_TRUE(answer(*tlr, "This missing Data", {"Enter"}));
  ASSERT_TRUE(answer(*tlr, "101 for 0 in 19.3 overs", {"Y"}));

  // The result, confirmed and saved; the card recorded as incomplete.
  ASSERT_TRUE(tlr->waitFor("Is this the correct result?", kStepTimeout)) << tlr->capture();
  // The side batting second passed 100 without losing a wicket, so it won with all 10 in hand. The
  // result is worded from the club's side.
  EXPECT_NE(tlr->capture().find("RESULT: Lost by 10 wickets"), std::string::npos) << tlr->capture();
  ASSERT_TRUE(answer(*tlr, "Is this the correct result?", {"Y"}));
  // Balls faced, fall of wickets and dot balls were all declined above, so the card has to be
  // accepted as incomplete before it is saved.
  ASSERT_TRUE(answer(*tlr, "Incomplete data identified", {"I"}));
  ASSERT_TRUE(tlr->waitFor("Add New Match", kStepTimeout)) << tlr->capture();
  quit(*tlr);

  // The saved tables are read with Python's dbf module after the program has ended, so the check
  // does not depend on the program's own reading code.
  const test::ProgramResult fixtures =
      test::runProgram({"/usr/bin/python3", "-c",
                        "import sys, dbf\n"
                        "t = dbf.Table(sys.argv[1], codepage='cp437')\n"
                        "t.open(dbf.READ_ONLY)\n"
                        "for r in t: print(r['result'].strip(), r['total1st'], r['total2nd'])\n"
                        "i = dbf.Table(sys.argv[2], codepage='cp437')\n"
                        "i.open(dbf.READ_ONLY)\n"
                        "print(len(i), sorted(set(r['innings'] for r in i)))\n",
                        (data_ / "TLR090.DBF").string(), (data_ / "TLR030.DBF").string()});
  // The whole output is compared: a second fixture would add a line, and the performances must
  // number exactly 32 and belong to innings 1 and 2 only.
  EXPECT_EQ(fixtures.output, "Lost by 10 wickets 100 101\n32 [1, 2]\n");
  // The files used while the match was being typed in must be gone once it is saved.
  for (const char* work : {"match.dbf", "club1.dbf", "opps1.dbf", "clubcrd.ntx", "oppscrd.ntx"}) {
    EXPECT_FALSE(fs::exists(data_ / work)) << work;
  }
}

}  // namespace
}  // namespace tlr
