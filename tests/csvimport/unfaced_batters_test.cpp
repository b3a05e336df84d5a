// Batters the export never names as striker: a non-striker run out before
// he faced, a non-striker not out at the end who never faced, and a
// dismissed batter the file names nowhere else. Each gets a row, so that
// his wicket counts and his innings is on the card.

#include "csvimport/reader/unfaced_batters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csvimport/import_players.h"
#include "platform/term/keys.h"
#include "tests/csvimport/scorecard_fixture.h"

namespace tlr::csvimport {
namespace {

using test::Ball;
using test::BallByBallFile;
using test::EntryData;

TEST(UnfacedBattersTest, NonStrikersAndLoneDismissedBattersWhoNeverFaced) {
  struct Case {
    const char* what;
    std::vector<DeliveryNames> innings;
    std::vector<std::string> names;
    std::vector<std::string> strangers;  // "delivery:name"
  };
  const std::vector<Case> cases = {
      {"everyone faced", {{"A", "B", "", ""}, {"B", "A", "Bowled", "B"}}, {}, {}},
      {"a non-striker run out before he faced",
       {{"A", "B", "", ""}, {"A", "C", "", ""}, {"A", "C", "Run Out", "C"}},
       {"B", "C"},
       {}},
      {"the striker's wicket given by the start of his name",
       {{"Ann Archer", "B", "Bowled", "Ann"}},
       {"B"},
       {}},
      {"several dismissed on one ball are left to the multi-wicket rules",
       {{"A", "B", "Run Out,Run Out", "A,B"}},
       {"B"},
       {}},
      {"a dismissed batter named nowhere else, twice",
       {{"A", "B", "", ""}, {"A", "B", "Caught", "Bee"}, {"C", "B", "Bowled", "Bee"}},
       {"B", "Bee"},
       {"1:Bee"}},
      {"no names, no wicket", {{"", "", "", ""}}, {}, {}},
  };
  for (const Case& c : cases) {
    const UnfacedBatters found = unfacedBatters(c.innings);
    EXPECT_EQ(found.names, c.names) << c.what;
    std::vector<std::string> strangers;
    for (const auto& s : found.strangers) {
      strangers.push_back(std::to_string(s.delivery) + ":" + s.name);
    }
    EXPECT_EQ(strangers, c.strangers) << c.what;
  }
}

// Newby CC bat first against Alan Adams and Brian Baker (club players 1
// and 2). "Bat Two" (2) stays in from the first ball; numbers 1 and 3 to 10
// each face until bowled; "Bat Eleven" comes in as non-striker and is run
// out by Colin Clarke (3) off the last ball, after Two ran one: all out,
// the last stand 1. Then Anytown CC bat: Alan Adams
// faces every ball, Brian Baker never does and is not out at the end.
BallByBallFile allOutByARunOutAtTheOtherEnd() {
  BallByBallFile file;
  file.match.firstBatTeam = "Newby CC";
  file.match.secondBatTeam = "Anytown CC";
  const char* batters[] = {"Bat One",  "Bat Two", "Bat Three", "Bat Four",
                           "Bat Five", "Bat Six", "Bat Seven", "Bat Eight",
                           "Bat Nine", "Bat Ten", "Bat Eleven"};
  const auto ball = [](int over, const char* striker, int position, const char* nonStriker,
                       const char* bowler, int runs = 0) {
    return Ball{.innings = 1,
                .over = over,
                .batter = striker,
                .nonStriker = nonStriker,
                .battingPos = position,
                .bowler = bowler,
                .runs = runs,
                .timeStamp = "10/06/23 14:00:00"};
  };
  file.add(ball(1, batters[1], 2, batters[0], "Alan Adams", 1));
  int over = 1;
  for (int i = 0; i < 10; ++i) {
    if (i == 1) continue;
    over = 1 + i / 3;
    const char* bowler = over % 2 == 1 ? "Alan Adams" : "Brian Baker";
    file.add(ball(over, batters[i], i + 1, batters[1], bowler, 1));
    Ball out = ball(over, batters[i], i + 1, batters[1], bowler);
    out.wicket = "Bowled";
    file.add(out);
  }
  Ball runOut = ball(over, batters[1], 2, batters[10], "Brian Baker", 1);
  runOut.wicket = "Run Out";
  runOut.dismissBat = batters[10];
  runOut.fielder1 = "Colin Clarke";
  runOut.timeStamp = "10/06/23 14:50:00";
  file.add(runOut);

  for (int i = 0; i < 3; ++i) {
    file.add({.innings = 2,
              .over = 1,
              .batter = "Alan Adams",
              .nonStriker = "Brian Baker",
              .battingPos = 1,
              .bowler = "Bat One",
              .runs = 2,
              .timeStamp = "10/06/23 15:10:00"});
  }
  return file;
}

class UnfacedBatterRows : public test::ScorecardImportTest {
 protected:
  UnfacedBatterRows() { EntryData::addPlayers(6); }

  static std::string opps(int position, std::string_view field) {
    return EntryData::field("OPPS1", position, field);
  }
};

TEST_F(UnfacedBatterRows, TheLastManRunOutAtTheOtherEndCompletesTenWickets) {
  load(allOutByARunOutAtTheOtherEnd());
  confirmNames(true);     // OPPS1: nobody seen keeping wicket for them
  confirmNames(true, 3);  // CLUB1: Adams, Baker, Clarke
  EXPECT_FALSE(importPlayers());

  // Number 11 on his own row: run out by Clarke, no runs, no balls.
  EXPECT_EQ(opps(11, "IMPORTNAME"), "Bat Eleven");
  EXPECT_EQ(opps(11, "NAME"), "B.ELEVEN");
  EXPECT_EQ(opps(11, "HOWOUT"), "Run Out");
  EXPECT_EQ(opps(11, "FIELDER"), "3");
  EXPECT_EQ(opps(11, "BOWLER"), "");
  EXPECT_EQ(opps(11, "SCORE"), "0");
  EXPECT_EQ(opps(11, "BALLSFACED"), "0");
  int out = 0;
  for (int position = 1; position <= 11; ++position) {
    const std::string howOut = opps(position, "HOWOUT");
    if (howOut != "Not Out" && howOut != "Did Not Bat") ++out;
  }
  EXPECT_EQ(out, 10);
  EXPECT_EQ(opps(2, "HOWOUT"), "Not Out");
  // The tenth wicket: number 11 out, the last stand the one run of the ball.
  EXPECT_EQ(opps(9, "BATOUT"), "10");
  EXPECT_EQ(opps(10, "BATOUT"), "11");
  EXPECT_EQ(opps(10, "STAND"), "1");
  EXPECT_EQ(opps(10, "TIME"), "14.5");
  EXPECT_EQ(opps(10, "FOWTYPE"), "N");

  // At the other end of the club's innings Baker never faced: not out.
  EXPECT_EQ(EntryData::field("CLUB1", 2, "IMPORTNAME"), "Brian Baker");
  EXPECT_EQ(EntryData::field("CLUB1", 2, "HOWOUT"), "Not Out");
  EXPECT_EQ(EntryData::field("CLUB1", 2, "BALLSFACED"), "0");
}

// "Bat Tree" is caught off the last ball, a name neither batter of the ball
// carries: the warning names his line and name, once, and the wicket stays
// counted on a row of his own (the two wickets the file counts).
TEST_F(UnfacedBatterRows, ADismissedBatterNamedNowhereElseIsWarnedOfAndKeepsHisWicket) {
  BallByBallFile file;
  file.match.firstBatTeam = "Newby CC";
  file.match.secondBatTeam = "Anytown CC";
  const auto ball = [](const char* striker, int position) {
    return Ball{.innings = 1,
                .over = 1,
                .batter = striker,
                .nonStriker = "Bat Two",
                .battingPos = position,
                .bowler = "Alan Adams"};
  };
  Ball bowled = ball("Bat One", 1);
  bowled.wicket = "Bowled";
  Ball caught = ball("Bat Three", 3);
  caught.wicket = "Caught";
  caught.dismissBat = "Bat Tree";
  caught.fielder1 = "Brian Baker";
  file.add(ball("Bat One", 1)).add(bowled).add(ball("Bat Three", 3)).add(caught);
  load(file);
  // The warning, before the names screens; a second one would take their
  // keys.
  screen.press({testing::kPeekKey, term::key::Enter});
  confirmNames(true, 4);  // OPPS1: One, Two, Three, Tree
  confirmNames(true, 2);  // CLUB1: Adams, Baker
  EXPECT_FALSE(importPlayers());

  const std::string warning =
      "WARNING:  The import file names a dismissed batter who is not at the crease:;"
      "line 5: \"Bat Tree\";;The wicket is kept on a row of the batter's own.;Check the team "
      "sheet and the batting card against the PCS Pro scorecard.";
  EXPECT_TRUE(watch.showed(warning)) << watch.all();
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_EQ(opps(4, "IMPORTNAME"), "Bat Tree");
  EXPECT_EQ(opps(4, "HOWOUT"), "Caught");
  EXPECT_EQ(opps(4, "FIELDER"), "2");
  EXPECT_EQ(opps(2, "BATOUT"), "4");
  EXPECT_EQ(opps(3, "HOWOUT"), "Not Out");
  EXPECT_EQ(opps(1, "HOWOUT"), "Bowled");
}

}  // namespace
}  // namespace tlr::csvimport
