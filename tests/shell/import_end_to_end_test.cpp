// Matches > Import Match in the real program, through every screen to the
// save: an innings whose last wicket is the number 11 run out at the
// non-striker's end before he faced a ball. The stored tables are read back
// with python3-dbf.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/csvimport/ball_by_ball_file.h"
#include "tests/shell/end_to_end_fixture.h"

namespace tlr {
namespace {

using namespace e2e;

// Little Snoring bat first. Brian Baker (2) stays in from the first ball,
// a four and a wide; numbers 1 and 3 to 10 each score one and are out next
// ball, bowled or caught by the keeper Kev Grant; Keith King (11) comes in
// as non-striker and is run out by Sam Drake off the last ball after Baker
// ran one: 15 all out in 3.2 overs. Newby CC make 16 without loss in 1.1
// overs off Alan Adams and Brian Baker, David Davies keeping wicket; the
// file names six of their players, so they win by five wickets.
test::BallByBallFile runOutAtTheOtherEnd() {
  test::BallByBallFile file;
  file.match.title = "Little Snoring CC v Newby CC";
  file.match.tossWonBy = "Little Snoring CC";
  file.match.result = "Newby CC won by 10 wickets";
  file.match.firstBatTeam = "Little Snoring CC";
  file.match.secondBatTeam = "Newby CC";
  const char* club[] = {"Alan Adams",   "Brian Baker",    "Colin Clarke", "David Davies",
                        "Edward Evans", "Frank Fletcher", "George Green", "Henry Harris",
                        "Ian Irving",   "James Jones",    "Keith King"};
  int legal = 0;
  const auto ball = [&legal](const char* striker, int position, const char* nonStriker, int runs,
                             bool isLegal = true) {
    const int over = 1 + legal / 6;
    if (isLegal) ++legal;
    return test::Ball{.innings = 1,
                      .over = over,
                      .batter = striker,
                      .nonStriker = nonStriker,
                      .battingPos = position,
                      .bowler = over % 2 == 1 ? "Pete Bell" : "Roy Cook",
                      .runs = runs};
  };
  file.add(ball(club[1], 2, club[0], 4));
  test::Ball wide = ball(club[1], 2, club[0], 0, false);
  wide.extra = "Wide";
  wide.extraRuns = 1;
  wide.bowlerExtr = 1;
  file.add(wide);
  for (int i = 0; i < 10; ++i) {
    if (i == 1) continue;
    file.add(ball(club[i], i + 1, club[1], 1));
    test::Ball out = ball(club[i], i + 1, club[1], 0);
    out.wicket = i % 2 == 0 ? "Bowled" : "Caught";
    if (i % 2 == 1) {
      out.fielder1 = "Kev Grant";
      out.field1Pos = "Wicketkeeper";
    }
    file.add(out);
  }
  test::Ball runOut = ball(club[1], 2, club[10], 1);
  runOut.wicket = "Run Out";
  runOut.dismissBat = club[10];
  runOut.fielder1 = "Sam Drake";
  runOut.timeStamp = "10/06/23 14:50:00";
  file.add(runOut);

  const auto reply = [](int over, const char* striker, int position, const char* nonStriker,
                        int runs) {
    return test::Ball{.innings = 2,
                      .over = over,
                      .batter = striker,
                      .nonStriker = nonStriker,
                      .battingPos = position,
                      .bowler = over == 1 ? "Alan Adams" : "Brian Baker",
                      .runs = runs,
                      .timeStamp = "10/06/23 15:20:00"};
  };
  file.add(reply(1, "Ann Archer", 1, "Bob Bush", 4));
  test::Ball kept = reply(1, "Ann Archer", 1, "Bob Bush", 0);
  kept.fielder1 = "David Davies";
  kept.field1Pos = "Wicketkeeper";
  file.add(kept);
  test::Ball replyWide = reply(1, "Ann Archer", 1, "Bob Bush", 0);
  replyWide.extra = "Wide";
  replyWide.extraRuns = 1;
  replyWide.bowlerExtr = 1;
  file.add(replyWide);
  file.add(reply(1, "Ann Archer", 1, "Bob Bush", 4));
  file.add(reply(1, "Ann Archer", 1, "Bob Bush", 1));
  file.add(reply(1, "Bob Bush", 2, "Ann Archer", 4));
  file.add(reply(1, "Bob Bush", 2, "Ann Archer", 1));
  file.add(reply(2, "Ann Archer", 1, "Bob Bush", 1));
  return file;
}

// A python3-dbf listing of a table's live records: the fields asked for,
// "a|b|c" a line, texts trimmed.
std::string storedRows(const fs::path& file, const std::string& fields) {
  const test::ProgramResult listed =
      test::runProgram({"/usr/bin/python3", "-c",
                        "import sys, dbf\n"
                        "t = dbf.Table(sys.argv[1], codepage='cp437')\n"
                        "t.open(dbf.READ_ONLY)\n"
                        "names = sys.argv[2].split(',')\n"
                        "for r in t:\n"
                        "    if dbf.is_deleted(r): continue\n"
                        "    print('|'.join(str(r[n]).strip() for n in names))\n",
                        file.string(), fields});
  EXPECT_EQ(listed.exitCode, 0) << listed.output;
  return listed.output;
}

// F10 on a names screen, sent again until the screen has taken it (the
// screen clears keys typed while it is drawn): true once `next` shows.
bool finishNames(test::TmuxSession& tlr, std::string_view next) {
  const auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    tlr.sendKeys({"F10"});
    if (tlr.waitFor(next, kRetypeAfter)) return true;
  }
  return false;
}

// Matches > Import Match from the "Matches" pull-down, through the details
// form: the team type and the opponents, which the file cannot give, are
// the first offered; the rest as imported.
::testing::AssertionResult importThroughTheDetails(test::TmuxSession& tlr) {
  tlr.sendKeys({"Home", "Down"});
  if (::testing::AssertionResult bar = waitForBar(tlr, "Import Match"); !bar) return bar;
  tlr.sendKeys({"Enter"});
  ::testing::AssertionResult done = answer(tlr, "SELECT TEAM-TYPE FOR THIS FIXTURE", {"Enter"});
  if (!done || !(done = answer(tlr, "SELECT OPPONENTS", {"Enter"}))) return done;
  if (!tlr.waitFor("Weather conditions:", kStepTimeout)) {
    return ::testing::AssertionFailure() << "no details form:\n" << tlr.capture();
  }
  tlr.sendKeys({"Enter", "Enter", "Enter", "Enter", "Enter", "Enter"});
  return answer(tlr, "Are all the above details correct?", {"Y"});
}

// One side's names screen finished as imported, its first player captain.
::testing::AssertionResult confirmNames(test::TmuxSession& tlr, std::string_view heading) {
  if (!tlr.waitFor(heading, kStepTimeout) || !tlr.waitFor("FINISH", kStepTimeout) ||
      !finishNames(tlr, "Is this batting order correct?")) {
    return ::testing::AssertionFailure() << "no names screen to finish:\n" << tlr.capture();
  }
  ::testing::AssertionResult done = answer(tlr, "Is this batting order correct?", {"Y"});
  if (!done || !(done = answer(tlr, "WHO WAS CAPTAIN?", {"Enter"}))) return done;
  return waitForGone(tlr, "WHO WAS CAPTAIN?");
}

TEST_F(EndToEnd, AnImportedNumberElevenRunOutAtTheOtherEndCompletesTheInnings) {
  ASSERT_NO_FATAL_FAILURE(installAndQuit());
  ASSERT_NO_FATAL_FAILURE(seedRegisters(data_));
  runOutAtTheOtherEnd().write(home_ / "Downloads" / "import.csv");
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  openOtherMenu(*tlr);
  openMatchesMenu(*tlr);
  ASSERT_TRUE(importThroughTheDetails(*tlr));

  // The club's sheet holds all eleven, King last; the opponents' six.
  ASSERT_TRUE(tlr->waitFor("IN BATTING ORDER for LITTLE SNORING", kStepTimeout)) << tlr->capture();
  ASSERT_TRUE(tlr->waitFor("FINISH", kStepTimeout)) << tlr->capture();
  EXPECT_NE(tlr->capture().find("K. KING"), std::string::npos) << tlr->capture();
  ASSERT_TRUE(confirmNames(*tlr, "IN BATTING ORDER for LITTLE SNORING"));
  ASSERT_TRUE(confirmNames(*tlr, "IN BATTING ORDER for NEWBY CC"));

  // The cards as the deliveries made them: ten wickets, all out.
  ASSERT_TRUE(answer(*tlr, "TOTAL 15 all out", {"F10"}));
  ASSERT_TRUE(answer(*tlr, "Batting runs and Bowling runs are balanced", {"F10"}));
  ASSERT_TRUE(answer(*tlr, "Score at Fall", {"F10"}));
  ASSERT_TRUE(tlr->waitFor("15 all out in 3.2 overs", kStepTimeout)) << tlr->capture();
  ASSERT_TRUE(answer(*tlr, "Is this correct?", {"Y"}));
  ASSERT_TRUE(answer(*tlr, "TOTAL 16 for 0", {"F10"}));
  ASSERT_TRUE(answer(*tlr, "Batting runs and Bowling runs are balanced", {"F10"}));
  // No wicket fell: the grid has nothing to type and goes straight on.
  ASSERT_TRUE(tlr->waitFor("Score at Fall", kStepTimeout)) << tlr->capture();
  ASSERT_TRUE(tlr->waitFor("16 for 0 in 1.1 overs", kStepTimeout)) << tlr->capture();
  ASSERT_TRUE(answer(*tlr, "Is this correct?", {"Y"}));
  ASSERT_TRUE(tlr->waitFor("Is this the correct result?", kStepTimeout)) << tlr->capture();
  EXPECT_NE(tlr->capture().find("RESULT: Lost by 5 wickets"), std::string::npos) << tlr->capture();
  ASSERT_TRUE(answer(*tlr, "Is this the correct result?", {"Y"}));
  ASSERT_TRUE(tlr->waitFor("Add New Match", kStepTimeout)) << tlr->capture();
  quit(*tlr);

  EXPECT_EQ(storedRows(data_ / "TLR090.DBF", "total1st,wkts1st,overs1st,allout1st,result"),
            "15|10|3.2|True|Lost by 5 wickets\n");
  // The club's innings: King's row, and the tenth wicket falling on it.
  const std::string rows =
      storedRows(data_ / "TLR030.DBF",
                 "innings,clubplayer,batorder,howout,fielder,score,ballsfaced,batout,stand");
  EXPECT_NE(rows.find("1|True|11|Run Out|S.DRAKE|0|0|0|0\n"), std::string::npos) << rows;
  EXPECT_NE(rows.find("1|True|10|Caught|K.GRANT|1|2|11|1\n"), std::string::npos) << rows;
  EXPECT_NE(rows.find("1|True|2|Not Out||5|2|3|1\n"), std::string::npos) << rows;
  int out = 0;
  std::istringstream lines(rows);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("1|True|")) continue;
    for (const char* howOut : {"|Bowled|", "|Caught|", "|Run Out|"}) {
      if (line.find(howOut) != std::string::npos) ++out;
    }
  }
  EXPECT_EQ(out, 10) << rows;
}

// The balls of one innings in file order: six legal ones an over, two
// bowlers taking alternate overs, batters given by batting position.
class InningsBalls {
 public:
  InningsBalls(int innings, std::vector<const char*> batters, const char* oddOvers,
               const char* evenOvers, std::string timeStamp = {})
      : innings_(innings),
        batters_(std::move(batters)),
        bowlers_{evenOvers, oddOvers},
        timeStamp_(std::move(timeStamp)) {}

  test::Ball operator()(int striker, int nonStriker, int runs, const char* wicket = "") {
    const int over = 1 + legal_ / 6;
    ++legal_;
    return test::Ball{.innings = innings_,
                      .over = over,
                      .batter = batters_[static_cast<std::size_t>(striker - 1)],
                      .nonStriker = batters_[static_cast<std::size_t>(nonStriker - 1)],
                      .battingPos = striker,
                      .bowler = bowlers_[over % 2],
                      .runs = runs,
                      .wicket = wicket,
                      .timeStamp = timeStamp_};
  }
  // A wide of one run: no ball of the over.
  test::Ball wide(int striker, int nonStriker) {
    test::Ball ball = (*this)(striker, nonStriker, 0);
    --legal_;
    ball.extra = "Wide";
    ball.extraRuns = 1;
    ball.bowlerExtr = 1;
    return ball;
  }
  // A dot ball the fielding side's keeper takes.
  test::Ball kept(int striker, int nonStriker, const char* keeper) {
    test::Ball ball = (*this)(striker, nonStriker, 0);
    ball.fielder1 = keeper;
    ball.field1Pos = "Wicketkeeper";
    return ball;
  }

 private:
  int innings_;
  std::vector<const char*> batters_;
  const char* bowlers_[2];
  std::string timeStamp_;
  int legal_ = 0;
};

// How the club's innings with the retirement ends, at 44 for 4.
enum class InningsEnd {
  FletcherAndGreenIn,         // Adams never came back
  AdamsBackIn,                // Adams came back at the fourth wicket, in with Fletcher
  GreenRetiresOnTheLastBall,  // Adams never came back; Fletcher not out
  EvansRetiresAtFifteen,      // Adams never came back; Evans retired, not out, at 15 for 3
  NoWicket,                   // Adams never came back; Baker and Clarke take it to 44 for 0
};

// Little Snoring bat first. Alan Adams (1) retires hurt in the second over
// at 5 for 0; Brian Baker (2) is out at 6 with Colin Clarke (3) in, Clarke
// at 8 with David Davies (4), Davies at 10 with Edward Evans (5), Evans at
// 15 with Frank Fletcher (6); then 29 more to 44 for 4, as `end` says
// (or Evans retires at 15 for 3, and it is 44 for 3; or no wicket falls,
// and Baker and Clarke make it 44 for 0).
// Newby CC make 20 for 2 in 3 overs: a draw. Each side's keeper takes a
// ball, so the names screens do not ask for one, and each innings has a
// wide. Where Green retires, Newby CC's bowlers, keeper and a fielder are
// four more of the club, so that eleven are named and two retired leave
// the innings short of all out.
test::BallByBallFile retirementInTheSecondOver(InningsEnd end = InningsEnd::FletcherAndGreenIn) {
  test::BallByBallFile file;
  file.match.title = "Little Snoring CC v Newby CC";
  file.match.tossWonBy = "Little Snoring CC";
  file.match.result = "Match drawn";
  file.match.firstBatTeam = "Little Snoring CC";
  file.match.secondBatTeam = "Newby CC";
  const auto add = [&file](test::Ball b) { file.add(std::move(b)); };

  InningsBalls ball(1,
                    {"Alan Adams", "Brian Baker", "Colin Clarke", "David Davies", "Edward Evans",
                     "Frank Fletcher", "George Green"},
                    "Pete Bell", "Roy Cook");
  add(ball(1, 2, 4));
  add(ball.kept(1, 2, "Kev Grant"));
  add(ball(1, 2, 1));
  add(ball.wide(2, 1));
  for (int i = 0; i < 3; ++i) add(ball(2, 1, 0));
  add(ball(1, 2, 0));
  add(ball(1, 2, 0, "Retired - Not Out"));  // 6 for 0: the wide counts
  if (end == InningsEnd::NoWicket) {
    for (int runs : {4, 4, 4, 4, 1}) add(ball(3, 2, runs));     // Clarke 17
    for (int runs : {4, 4, 4, 4, 4, 1}) add(ball(2, 3, runs));  // Baker 21: 44 for 0
  } else {
    add(ball(3, 2, 0));
    add(ball(2, 3, 0, "Bowled"));  // 6 for 1
    add(ball(3, 4, 1));
    add(ball(4, 3, 0));
    add(ball(4, 3, 0));
    add(ball(3, 4, 1, "Bowled"));  // 8 for 2
    add(ball(5, 4, 1));
    add(ball(5, 4, 0));
    add(ball(4, 5, 1));
    add(ball(4, 5, 0, "Bowled"));  // 10 for 3
    add(ball(6, 5, 0));
    add(ball(6, 5, 0));
    add(ball(5, 6, 4));
    add(ball(5, 6, 0));
    add(ball(5, 6, 1, end == InningsEnd::EvansRetiresAtFifteen ? "Retired - Not Out" : "Bowled"));
    // Fletcher's partner to the end: Green, or Adams back in.
    const int partner = end == InningsEnd::AdamsBackIn ? 1 : 7;
    for (int runs : {4, 4, 1}) add(ball(6, partner, runs));
    const std::vector<int> partnerRuns{4, 0, 1, 4, 4, 1, 4, 0, 2, 0, 0, 0, 0};
    for (std::size_t i = 0; i < partnerRuns.size(); ++i) {
      const bool last = i + 1 == partnerRuns.size();
      add(ball(partner, 6, partnerRuns[i],
               last && end == InningsEnd::GreenRetiresOnTheLastBall ? "Retired - Not Out" : ""));
    }
  }

  const bool elevenNamed = end == InningsEnd::GreenRetiresOnTheLastBall;
  InningsBalls reply(2, {"Ann Archer", "Bob Bush", "Cy Cobb", "Di Dunn"},
                     elevenNamed ? "Henry Harris" : "Alan Adams",
                     elevenNamed ? "Ian Irving" : "Brian Baker", "10/06/23 16:00:00");
  add(reply.kept(1, 2, elevenNamed ? "Keith King" : "David Davies"));
  add(reply.wide(1, 2));
  add(reply(1, 2, 4));
  add(reply(1, 2, 0, "Bowled"));  // 5 for 1
  add(reply(3, 2, 4));
  add(reply(3, 2, 1));
  add(reply(2, 3, 4));
  add(reply(2, 3, 1, "Bowled"));  // 15 for 2
  add(reply(4, 3, 4));
  add(reply(4, 3, 1));
  for (int i = 0; i < 8; ++i) {
    test::Ball dot = reply(3, 4, 0);
    if (elevenNamed && i == 0) {
      dot.fielder1 = "James Jones";
      dot.field1Pos = "Point";
    }
    add(std::move(dot));
  }
  return file;
}

// The club's stored fall of wickets: "batorder|batout|stand|fowtype|partnera|partnerb"
// for each of its batters, texts trimmed.
std::string clubFall(const fs::path& data) {
  const std::string rows =
      storedRows(data / "TLR030.DBF", "clubplayer,batorder,batout,stand,fowtype,partnera,partnerb");
  std::string club;
  std::istringstream lines(rows);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("True|") && line.size() > 5 && std::stoi(line.substr(5)) < 90) {
      club += line.substr(5) + "\n";
    }
  }
  return club;
}

// The cards of the imported match, each confirmed as the import or the
// stored match gives it; the batters asked about are said not to have
// resumed, and the club's summary is the one expected. A club innings
// without a wicket has no fall-of-wickets cell to confirm: its grid
// finishes by itself.
::testing::AssertionResult confirmTheCards(test::TmuxSession& tlr,
                                           const std::vector<int>& askedToResume = {1},
                                           std::string_view summary = "44 for 4") {
  ::testing::AssertionResult done = ::testing::AssertionSuccess();
  if (!(done = answer(tlr, "TOTAL " + std::string(summary), {"F10"}))) return done;
  if (!(done = answer(tlr, "Batting runs and Bowling runs are balanced", {"F10"}))) return done;
  if (!summary.ends_with(" for 0") && !(done = answer(tlr, "Score at Fall", {"F10"}))) return done;
  for (int batter : askedToResume) {
    const std::string question =
        "Did Batter \"" + std::to_string(batter) + "\" resume their innings?";
    if (!(done = answer(tlr, question, {"N"}))) return done;
  }
  if (!tlr.waitFor("Is this correct?", kStepTimeout)) {
    return ::testing::AssertionFailure() << "no summary:\n" << tlr.capture();
  }
  const std::string shown = tlr.capture();
  if (shown.find(summary) == std::string::npos || shown.find("all out") != std::string::npos) {
    return ::testing::AssertionFailure() << "not \"" << summary << "\":\n" << shown;
  }
  if (!(done = answer(tlr, "Is this correct?", {"Y"}))) return done;
  if (!(done = answer(tlr, "TOTAL 20 for 2", {"F10"}))) return done;
  if (!(done = answer(tlr, "Batting runs and Bowling runs are balanced", {"F10"}))) return done;
  if (!(done = answer(tlr, "Score at Fall", {"F10"}))) return done;
  if (!(done = answer(tlr, "Is this correct?", {"Y"}))) return done;
  if (!(done = answer(tlr, "Was this match abandoned?", {"N"}))) return done;
  return answer(tlr, "Is this the correct result?", {"Y"});
}

// Matches > Import Match of the file from the open "Matches" pull-down,
// every screen confirmed as imported.
void importRetirement(test::TmuxSession& tlr, const std::vector<int>& askedToResume = {1},
                      std::string_view summary = "44 for 4") {
  ASSERT_TRUE(importThroughTheDetails(tlr));
  ASSERT_TRUE(confirmNames(tlr, "IN BATTING ORDER for LITTLE SNORING"));
  ASSERT_TRUE(confirmNames(tlr, "IN BATTING ORDER for NEWBY CC"));
  ASSERT_TRUE(confirmTheCards(tlr, askedToResume, summary));
  ASSERT_TRUE(tlr.waitFor("Add New Match", kStepTimeout)) << tlr.capture();
}

// Matches > Edit Match of the one stored match from the open "Matches"
// pull-down, its details confirmed and the captains kept, to its first
// batting card.
void openTheStoredMatch(test::TmuxSession& tlr) {
  tlr.sendKeys({"Home", "Down", "Down"});
  ASSERT_TRUE(waitForBar(tlr, "Edit Match"));
  tlr.sendKeys({"Enter"});
  ASSERT_TRUE(answer(tlr, "EDIT MATCH FIXTURES", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "Continue", {"C"}));
  ASSERT_TRUE(answer(tlr, "Are all the above details correct?", {"Y"}));
  ASSERT_TRUE(answer(tlr, "Do you wish to re-select Captains and Wicketkeepers?", {"N"}));
}

// Matches > Edit Match of the one stored match, every screen and the grid
// confirmed as stored.
void editRetirement(test::TmuxSession& tlr, const std::vector<int>& askedToResume = {1},
                    std::string_view summary = "44 for 4") {
  ASSERT_NO_FATAL_FAILURE(openTheStoredMatch(tlr));
  ASSERT_TRUE(confirmTheCards(tlr, askedToResume, summary));
  ASSERT_TRUE(answer(tlr, "EDIT MATCH FIXTURES", {"Escape"}));
  ASSERT_TRUE(tlr.waitFor("Add New Match", kStepTimeout)) << tlr.capture();
}

// The club's first innings as stored: wickets, all out, and how each of
// the first seven batters stands.
std::string clubInnings(const fs::path& data) {
  std::string howOuts;
  std::istringstream lines(storedRows(data / "TLR030.DBF", "clubplayer,innings,batorder,howout"));
  for (std::string line; std::getline(lines, line);) {
    const std::string bat = line.substr(std::min(line.size(), std::string("True|1|").size()));
    if (line.starts_with("True|1|") && std::stoi(bat) <= 7) howOuts += bat + "\n";
  }
  return storedRows(data / "TLR090.DBF", "wkts1st,allout1st") + howOuts;
}

TEST_F(EndToEnd, AnImportedRetirementLeavesEveryLaterStandToTheTwoWhoMadeIt) {
  ASSERT_NO_FATAL_FAILURE(installAndQuit());
  ASSERT_NO_FATAL_FAILURE(seedRegisters(data_));
  retirementInTheSecondOver().write(home_ / "Downloads" / "import.csv");
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  openOtherMenu(*tlr);
  openMatchesMenu(*tlr);
  ASSERT_NO_FATAL_FAILURE(importRetirement(*tlr));

  // Adams's retirement split the first stand, which fell with Baker and
  // Clarke in; every later one is the pair that made it.
  const std::string imported = clubFall(data_);
  EXPECT_EQ(imported,
            "1|2|6|R|2 0|3 2\n"
            "2|3|2|N|3 2|4 1\n"
            "3|4|2|N|4 1|5 6\n"
            "4|5|5|N|5 6|6 9 (n/o)\n"
            "5|0|29|U|6 9 (n/o)|7 20 (n/o)\n"
            "6|0|0|||\n"
            "7|0|0|||\n");

  ASSERT_NO_FATAL_FAILURE(editRetirement(*tlr));
  quit(*tlr);
  EXPECT_EQ(clubFall(data_), imported);
}

// Adams came back at Evans's wicket and is in with Fletcher at the end: he
// is not out, nobody is asked about, and the unbroken stand is theirs,
// through the import and an Edit Match alike.
TEST_F(EndToEnd, AnImportedBatterWhoRetiredAndCameBackIsNotOutInTheUnbrokenStand) {
  ASSERT_NO_FATAL_FAILURE(installAndQuit());
  ASSERT_NO_FATAL_FAILURE(seedRegisters(data_));
  retirementInTheSecondOver(InningsEnd::AdamsBackIn).write(home_ / "Downloads" / "import.csv");
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  openOtherMenu(*tlr);
  openMatchesMenu(*tlr);
  ASSERT_NO_FATAL_FAILURE(importRetirement(*tlr, {}));
  const std::string fall =
      "1|2|6|R|2 0|3 2\n"
      "2|3|2|N|3 2|4 1\n"
      "3|4|2|N|4 1|5 6\n"
      "4|5|5|N|5 6|6 9 (n/o)\n"
      "5|0|29|U|1 25 (n/o)|6 9 (n/o)\n"
      "6|0|0|||\n";
  const std::string innings =
      "4|False\n1|Not Out\n2|Bowled\n3|Bowled\n4|Bowled\n5|Bowled\n6|Not Out\n";
  EXPECT_EQ(clubFall(data_), fall);
  EXPECT_EQ(clubInnings(data_), innings);
  ASSERT_NO_FATAL_FAILURE(editRetirement(*tlr, {}));
  quit(*tlr);
  EXPECT_EQ(clubFall(data_), fall);
  EXPECT_EQ(clubInnings(data_), innings);
}

// Adams never came back and Green retired on the last ball, Fletcher not
// out, eleven named: 44 for 4 is not all out, so the grid gives no warning
// and keeps the retirement after the last wicket as the import stored it.
TEST_F(EndToEnd, AnImportedRetirementOnTheLastBallLeavesTheInningsNotAllOut) {
  ASSERT_NO_FATAL_FAILURE(installAndQuit());
  ASSERT_NO_FATAL_FAILURE(seedRegisters(data_));
  retirementInTheSecondOver(InningsEnd::GreenRetiresOnTheLastBall)
      .write(home_ / "Downloads" / "import.csv");
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  openOtherMenu(*tlr);
  openMatchesMenu(*tlr);
  ASSERT_NO_FATAL_FAILURE(importRetirement(*tlr, {1, 7}));
  const std::string fall =
      "1|2|6|R|2 0|3 2\n"
      "2|3|2|N|3 2|4 1\n"
      "3|4|2|N|4 1|5 6\n"
      "4|5|5|N|5 6|6 9 (n/o)\n"
      "5|0|0|R||\n"
      "6|0|0|||\n"
      "7|0|0|||\n";
  const std::string innings =
      "4|False\n1|Retired (not out)\n2|Bowled\n3|Bowled\n4|Bowled\n5|Bowled\n6|Not Out\n"
      "7|Retired (not out)\n";
  EXPECT_EQ(clubFall(data_).substr(0, fall.size()), fall);
  EXPECT_EQ(clubInnings(data_), innings);
  ASSERT_NO_FATAL_FAILURE(editRetirement(*tlr, {1, 7}));
  quit(*tlr);
  EXPECT_EQ(clubFall(data_).substr(0, fall.size()), fall);
  EXPECT_EQ(clubInnings(data_), innings);
}

// Adams never came back, Evans retired at 15 for 3 and Green came in:
// Fletcher and Green are not out at 44, but the 34 since the third wicket
// are Evans's and Fletcher's as well as theirs. The unbroken stand is stored
// as one a retirement distorted, which no record counts, through the
// import and an Edit Match alike.
TEST_F(EndToEnd, AnImportedRetirementAfterTheLastWicketLeavesTheUnbrokenStandDistorted) {
  ASSERT_NO_FATAL_FAILURE(installAndQuit());
  ASSERT_NO_FATAL_FAILURE(seedRegisters(data_));
  retirementInTheSecondOver(InningsEnd::EvansRetiresAtFifteen)
      .write(home_ / "Downloads" / "import.csv");
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  openOtherMenu(*tlr);
  openMatchesMenu(*tlr);
  ASSERT_NO_FATAL_FAILURE(importRetirement(*tlr, {1, 5}, "44 for 3"));
  const std::string fall =
      "1|2|6|R|2 0|3 2\n"
      "2|3|2|N|3 2|4 1\n"
      "3|4|2|N|4 1|5 6\n"
      "4|0|34|B|6 9 (n/o)|7 20 (n/o)\n";
  EXPECT_EQ(clubFall(data_).substr(0, fall.size()), fall);
  ASSERT_NO_FATAL_FAILURE(editRetirement(*tlr, {1, 5}, "44 for 3"));
  quit(*tlr);
  EXPECT_EQ(clubFall(data_).substr(0, fall.size()), fall);
}

// No wicket fell: Adams retired at 6 for 0, and Baker and Clarke are not
// out at 44. Clarke came in only at the retirement, so the stand at the end
// holds Adams's runs as well: it is stored as one a retirement distorted,
// with the two not-outs as its partners, through the import and an Edit
// Match alike.
TEST_F(EndToEnd, AnImportedRetirementWithNoWicketLeavesTheStandDistorted) {
  ASSERT_NO_FATAL_FAILURE(installAndQuit());
  ASSERT_NO_FATAL_FAILURE(seedRegisters(data_));
  retirementInTheSecondOver(InningsEnd::NoWicket).write(home_ / "Downloads" / "import.csv");
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  openOtherMenu(*tlr);
  openMatchesMenu(*tlr);
  ASSERT_NO_FATAL_FAILURE(importRetirement(*tlr, {1}, "44 for 0"));
  const std::string fall = "1|0|44|B|2 21 (n/o)|3 17 (n/o)\n";
  EXPECT_EQ(clubFall(data_).substr(0, fall.size()), fall);
  ASSERT_NO_FATAL_FAILURE(editRetirement(*tlr, {1}, "44 for 0"));
  quit(*tlr);
  EXPECT_EQ(clubFall(data_).substr(0, fall.size()), fall);
}

// Edit Match of the imported match: Evans, the fourth wicket's outgoing
// batter, is made "Not Out" and Fletcher "Bowled". F10 in the grid does not
// keep Evans as the fourth wicket's batter: the grid refuses him as his
// cell would, and once Fletcher is typed the stand at the end is Evans's
// and Green's.
TEST_F(EndToEnd, AnEditMakingAWicketsBatterNotOutIsCheckedWhenTheGridIsFinished) {
  ASSERT_NO_FATAL_FAILURE(installAndQuit());
  ASSERT_NO_FATAL_FAILURE(seedRegisters(data_));
  retirementInTheSecondOver().write(home_ / "Downloads" / "import.csv");
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  openOtherMenu(*tlr);
  openMatchesMenu(*tlr);
  ASSERT_NO_FATAL_FAILURE(importRetirement(*tlr));

  ASSERT_NO_FATAL_FAILURE(openTheStoredMatch(*tlr));
  // Fletcher first: the card takes no third batter "Not Out".
  ASSERT_TRUE(answer(*tlr, "TOTAL 44 for 4", {"Down", "Down", "Down", "Down", "Down", "Enter"}));
  ASSERT_TRUE(answer(*tlr, "HOW WAS BATTER OUT?", {"Home", "Down", "Down", "Enter"}));  // "Bowled"
  ASSERT_TRUE(answer(*tlr, "SELECT BOWLER", {"Home", "Enter"}));
  ASSERT_TRUE(answer(*tlr, "TOTAL 44 all out (5)", {"Up", "Enter"}));
  ASSERT_TRUE(answer(*tlr, "HOW WAS BATTER OUT?", {"Home", "Enter"}));  // "Not Out"
  ASSERT_TRUE(answer(*tlr, "TOTAL 44 for 4", {"F10"}));
  ASSERT_TRUE(answer(*tlr, "Batting runs and Bowling runs are balanced", {"F10"}));
  ASSERT_TRUE(answer(*tlr, "Score at Fall", {"F10"}));
  ASSERT_TRUE(answer(*tlr, "has been recorded as not out.", {"Enter"})) << tlr->capture();
  // Back at the first cell: down to the fourth wicket's batter (three
  // cells a wicket, with the times), Fletcher.
  std::vector<std::string> keys(10, "Enter");
  keys.insert(keys.end(), {"6", "F10"});
  ASSERT_TRUE(answer(*tlr, "Score at Fall", keys));
  ASSERT_TRUE(answer(*tlr, "Did Batter \"1\" resume their innings?", {"N"}));
  ASSERT_TRUE(answer(*tlr, "Is this correct?", {"Y"}));
  ASSERT_TRUE(answer(*tlr, "TOTAL 20 for 2", {"F10"}));
  ASSERT_TRUE(answer(*tlr, "Batting runs and Bowling runs are balanced", {"F10"}));
  ASSERT_TRUE(answer(*tlr, "Score at Fall", {"F10"}));
  ASSERT_TRUE(answer(*tlr, "Is this correct?", {"Y"}));
  ASSERT_TRUE(answer(*tlr, "Was this match abandoned?", {"N"}));
  ASSERT_TRUE(answer(*tlr, "Is this the correct result?", {"Y"}));
  ASSERT_TRUE(answer(*tlr, "EDIT MATCH FIXTURES", {"Escape"}));
  ASSERT_TRUE(tlr->waitFor("Add New Match", kStepTimeout)) << tlr->capture();
  quit(*tlr);
  // The partner texts follow the card as it now stands: Evans is not out.
  const std::string fall =
      "1|2|6|R|2 0|3 2\n"
      "2|3|2|N|3 2|4 1\n"
      "3|4|2|N|4 1|5 6 (n/o)\n"
      "4|6|5|N|5 6 (n/o)|6 9\n"
      "5|0|29|U|5 6 (n/o)|7 20 (n/o)\n";
  EXPECT_EQ(clubFall(data_).substr(0, fall.size()), fall);
}

}  // namespace
}  // namespace tlr
