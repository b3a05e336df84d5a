// The scorecard passes of an imported match on sheets whose players are
// already placed: batting, extras, retirements, unknown wicket texts, a
// ball with several dismissals, a batter missing from the sheet, the not-out
// check and the fall of wickets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csvimport/batting_import.h"
#include "csvimport/fall_of_wickets_import.h"
#include "csvimport/name_lists.h"
#include "platform/term/keys.h"
#include "tests/csvimport/scorecard_fixture.h"

namespace tlr::csvimport {
namespace {

namespace key = term::key;
using test::Ball;
using test::BallByBallFile;
using test::EntryData;
using xbase::Value;

const std::vector<std::string> kSequence{"CLUB1", "OPPS1"};

class ScorecardPasses : public test::ScorecardImportTest {
 protected:
  // The club's batting sheet holds these export names at positions 1, 2 ...
  static void placeClub(std::initializer_list<const char*> names) {
    int position = 0;
    for (const char* name : names) {
      ++position;
      EntryData::setRow("CLUB1", position,
                        {{"CODE", Value::number(position, 4)},
                         {"NAME", Value::text(EntryData::registerName(position))},
                         {"IMPORTNAME", Value::text(name)}});
    }
  }

  // A club delivery of innings 1 at a team score.
  static Ball ball(const char* striker, int position, const char* nonStriker, int teamRuns,
                   const char* time = "10/06/23 14:00:00") {
    return {.innings = 1,
            .over = 1,
            .batter = striker,
            .nonStriker = nonStriker,
            .battingPos = position,
            .bowler = "Peter Bell",
            .timeStamp = time,
            .teamRuns = teamRuns};
  }

  // The batting and fall-of-wickets passes on the scripted screen.
  void scorecards() {
    EXPECT_TRUE(screen.run([] {
      importBattingCards(kSequence);
      importCheckNo(kSequence);
      importFow(kSequence);
    })) << watch.all();
  }

  static std::string club(int position, std::string_view field) {
    return EntryData::field("CLUB1", position, field);
  }
  // BATOUT|STAND|TIME|FOWTYPE of a row.
  static std::string fow(int position) {
    return club(position, "BATOUT") + "|" + club(position, "STAND") + "|" + club(position, "TIME") +
           "|" + club(position, "FOWTYPE");
  }
};

TEST_F(ScorecardPasses, FallOfWicketsWithTimesAndTheUnbrokenStandAtTheEnd) {
  BallByBallFile file;
  Ball bowled = ball("Brian Baker", 2, "Alan Adams", 23, "10/06/23 14:35:10");
  bowled.wicket = "Bowled";
  file.add(ball("Alan Adams", 1, "Brian Baker", 22)).add(bowled);
  Ball caught = ball("Alan Adams", 1, "Colin Clarke", 60, "10/06/23 15:02:44");
  caught.wicket = "Caught";
  caught.fielder1 = "Kevin Grant";
  file.add(ball("Colin Clarke", 3, "Alan Adams", 50)).add(caught);
  file.add(ball("Colin Clarke", 3, "David Davies", 84))
      .add(ball("David Davies", 4, "Colin Clarke", 85, "10/06/23 15:40:00"));
  load(file);
  placeClub({"Alan Adams", "Brian Baker", "Colin Clarke", "David Davies"});
  scorecards();
  EXPECT_EQ(fow(1), "2|23|14.35|N");
  EXPECT_EQ(fow(2), "1|37|15.02|N");
  EXPECT_EQ(fow(3), "0|25|15.4|U");
  EXPECT_EQ(fow(4), "0|0|0|");
  EXPECT_EQ(club(3, "HOWOUT"), "Not Out");
  EXPECT_EQ(club(4, "HOWOUT"), "Not Out");
  EXPECT_EQ(club(5, "HOWOUT"), "Did Not Bat");
}

TEST_F(ScorecardPasses, AnInningsWithoutAWicketKeepsOnlyItsLastTime) {
  BallByBallFile file;
  file.add(ball("Alan Adams", 1, "Brian Baker", 4))
      .add(ball("Brian Baker", 2, "Alan Adams", 9, "10/06/23 15:10:00"));
  load(file);
  placeClub({"Alan Adams", "Brian Baker"});
  scorecards();
  EXPECT_EQ(fow(1), "0|0|15.1|");
  EXPECT_EQ(fow(2), "0|0|0|");
}

TEST_F(ScorecardPasses, ABatterWhoRetiredAndCameBackIsOutAndTheRetirementIsNoWicket) {
  BallByBallFile file;
  Ball retires = ball("Alan Adams", 1, "Brian Baker", 10);
  retires.wicket = "Retired - Not Out";
  file.add(retires);
  Ball bowled = ball("Brian Baker", 2, "Colin Clarke", 20, "10/06/23 14:20:00");
  bowled.wicket = "Bowled";
  file.add(ball("Colin Clarke", 3, "Brian Baker", 15)).add(bowled);
  Ball caught = ball("Alan Adams", 1, "Colin Clarke", 30, "10/06/23 14:30:00");
  caught.wicket = "Caught";
  caught.fielder1 = "Kevin Grant";
  file.add(caught).add(ball("Colin Clarke", 3, "David Davies", 35, "10/06/23 14:45:00"));
  load(file);
  placeClub({"Alan Adams", "Brian Baker", "Colin Clarke", "David Davies"});
  scorecards();
  EXPECT_EQ(club(1, "HOWOUT"), "Caught");
  EXPECT_EQ(club(1, "FIELDER"), "K.GRANT");
  EXPECT_EQ(club(1, "BOWLER"), "P.BELL");
  EXPECT_EQ(club(2, "HOWOUT"), "Bowled");
  // The first wicket to fall lands in row 1, marked as a partnership the
  // retirement broke; the returning batter's dismissal is the second.
  EXPECT_EQ(fow(1), "2|20|14.2|R");
  EXPECT_EQ(fow(2), "1|10|14.3|N");
  EXPECT_EQ(fow(3), "0|5|14.45|U");
}

TEST_F(ScorecardPasses, RetiredHurtIsUnidentifiedAfterTheWarning) {
  BallByBallFile file;
  Ball hurt = ball("Alan Adams", 1, "Brian Baker", 0);
  hurt.wicket = "Retired Hurt";
  file.add(hurt).add(ball("Brian Baker", 2, "Colin Clarke", 1));
  load(file);
  placeClub({"Alan Adams", "Brian Baker", "Colin Clarke"});
  screen.press({tlr::testing::kPeekKey, key::Enter});
  scorecards();
  EXPECT_EQ(club(1, "HOWOUT"), "UNIDENTIFIED!");
  EXPECT_TRUE(watch.showed(
      "WARNING:  Coding update required to account for PCS Pro wicket text of \"Retired Hurt\""))
      << watch.all();
}

TEST_F(ScorecardPasses, ExtrasGoToTheirRowsAndPenaltyRunsToTheSideAwarded) {
  BallByBallFile file;
  Ball noBallBye = ball("Alan Adams", 1, "Brian Baker", 3);
  noBallBye.extra = "No Ball,Bye";
  noBallBye.extraRuns = 3;
  noBallBye.bowlerExtr = 1;
  Ball legBye = ball("Alan Adams", 1, "Brian Baker", 4);
  legBye.extra = "Leg Bye";
  legBye.extraRuns = 1;
  Ball toFielders = ball("Alan Adams", 1, "Brian Baker", 4);
  toFielders.penalty = "Ball hit helmet";
  toFielders.penaltyRun = 5;
  toFielders.runsAward = "Newby CC";
  Ball toBatters = ball("Alan Adams", 1, "Brian Baker", 9);
  toBatters.penalty = "Time wasting";
  toBatters.penaltyRun = 5;
  toBatters.runsAward = "Anytown CC";
  file.add(noBallBye).add(legBye).add(toFielders).add(toBatters);
  load(file);
  placeClub({"Alan Adams", "Brian Baker"});
  scorecards();
  EXPECT_EQ(club(96, "SCORE"), "2");  // ExtraRuns less BowlerExtr
  EXPECT_EQ(club(97, "SCORE"), "1");
  EXPECT_EQ(club(98, "SCORE"), "0");
  EXPECT_EQ(club(99, "SCORE"), "1");
  EXPECT_EQ(club(95, "SCORE"), "5");
  EXPECT_EQ(EntryData::field("OPPS1", 95, "SCORE"), "5");
  // The no-ball was faced; the batter scored nothing off the bat.
  EXPECT_EQ(club(1, "BALLSFACED"), "4");
  EXPECT_EQ(club(1, "SCORE"), "0");
}

TEST_F(ScorecardPasses, APositionTheSheetLacksIsToldAndOnlyItsExtrasCount) {
  BallByBallFile file;
  // Position 12: the sheet's rows end at 11.
  Ball wide = ball("Zak Zephyr", 12, "Alan Adams", 1);
  wide.extra = "Wide";
  wide.extraRuns = 1;
  wide.bowlerExtr = 1;
  Ball out = ball("Zak Zephyr", 12, "Alan Adams", 5);
  out.runs = 4;
  out.wicket = "Bowled";
  file.add(wide).add(out).add(ball("Alan Adams", 1, "Brian Baker", 5));
  load(file);
  placeClub({"Alan Adams", "Brian Baker"});
  screen.press({tlr::testing::kPeekKey, key::Enter});
  scorecards();
  EXPECT_TRUE(watch.showed("CODING ERROR:  Batter not found!")) << watch.all();
  EXPECT_EQ(club(98, "SCORE"), "1");
  EXPECT_EQ(EntryData::column("CLUB1", 1, "SCORE"),
            (std::vector<std::string>{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                                      "0", "0", "1", "0"}));
}

TEST_F(ScorecardPasses, TheLastNonStrikerWhoNeverFacedABallIsNotOut) {
  BallByBallFile file;
  // Batting positions are visited in order, so the pair noted at the end
  // is that of position 3's last ball (Clarke and Adams); Baker, who never
  // faced, is left "Did Not Bat" until the last ball's non-striker is
  // checked.
  file.add(ball("Colin Clarke", 3, "Alan Adams", 0)).add(ball("Alan Adams", 1, "Brian Baker", 0));
  load(file);
  placeClub({"Alan Adams", "Brian Baker", "Colin Clarke", "David Davies"});
  scorecards();
  EXPECT_EQ(club(1, "HOWOUT"), "Not Out");
  EXPECT_EQ(club(2, "HOWOUT"), "Not Out");
  EXPECT_EQ(club(4, "HOWOUT"), "Did Not Bat");
}

TEST_F(ScorecardPasses, SeveralDismissalsOnOneBallAreSetOnScreen) {
  BallByBallFile file;
  Ball both = ball("Alan Adams", 1, "Brian Baker", 5, "10/06/23 14:50:00");
  both.wicket = "Retired - Out,Absent";
  both.dismissBat = "Brian Baker,Alan Adams";
  file.add(ball("Alan Adams", 1, "Brian Baker", 5)).add(both);
  file.add(ball("Colin Clarke", 3, "David Davies", 6, "10/06/23 15:00:00"));
  load(file);
  placeClub({"Alan Adams", "Brian Baker", "Colin Clarke", "David Davies"});
  // Neither kind warns. Baker first: "Retired Out" (12th), then Adams:
  // "Absent" (14th).
  screen.press(tlr::testing::kPeekKey);
  for (int down = 1; down < 12; ++down) screen.press(key::Down);
  screen.press({key::Enter, tlr::testing::kPeekKey});
  for (int down = 1; down < 14; ++down) screen.press(key::Down);
  screen.press(key::Enter);
  scorecards();
  EXPECT_EQ(club(2, "HOWOUT"), "Retired Out");
  EXPECT_EQ(club(1, "HOWOUT"), "Absent");
  const std::string shot = shotWith("HOW WAS \"BRIAN BAKER\" OUT?");
  ASSERT_FALSE(shot.empty()) << watch.all();
  EXPECT_NE(shot.find("HOW-OUT VALIDATION"), std::string::npos) << shot;
  EXPECT_NE(shot.find("WARNING: The IMPORT routine has found a rare MULTI-WICKET ball!"),
            std::string::npos)
      << shot;
  EXPECT_FALSE(shotWith("HOW WAS \"ALAN ADAMS\" OUT?").empty());
  // Adams (1) comes before Baker (2) in the fall of wickets: the absence is
  // no wicket, Baker's retirement out is the first.
  EXPECT_EQ(fow(1), "2|5|14.5|R");
  EXPECT_EQ(fow(2), "0|1|15|U");
}

TEST_F(ScorecardPasses, AStumpingChosenForABallOfTwoDismissalsIsNeverTheBowlersOwn) {
  BallByBallFile file;
  Ball both = ball("Alan Adams", 1, "Brian Baker", 0);
  both.wicket = "Stumped,Retired - Out";
  both.dismissBat = "Alan Adams,Brian Baker";
  file.add(both).add(ball("Colin Clarke", 3, "David Davies", 0));
  load(file);
  placeClub({"Alan Adams", "Brian Baker", "Colin Clarke", "David Davies"});
  // The fielding side: its keeper and its bowler.
  EntryData::setRow("OPPS1", 1, {{"NAME", Value::text("K.GRANT")}, {"WKEEPER", Value::text("+")}});
  EntryData::setRow("OPPS1", 2, {{"NAME", Value::text("P.BELL")}, {"BOWLORDER", Value::number(1)}});
  // Adams: "Stumped" (6th), the bowler P.BELL; as stumper first P.BELL
  // himself (refused), then nobody (refused), then the keeper, on whom the
  // list starts. Baker: "Retired Out" (12th).
  for (int down = 1; down < 6; ++down) screen.press(key::Down);
  screen.press({key::Enter, tlr::testing::kPeekKey, key::Enter, tlr::testing::kPeekKey, key::Down,
                key::Enter, tlr::testing::kPeekKey, key::Enter, key::Esc, tlr::testing::kPeekKey,
                key::Enter, key::Enter});
  for (int down = 1; down < 12; ++down) screen.press(key::Down);
  screen.press(key::Enter);
  scorecards();
  EXPECT_EQ(club(1, "HOWOUT"), "Stumped");
  EXPECT_EQ(club(1, "BOWLER"), "P.BELL");
  EXPECT_EQ(club(1, "FIELDER"), "K.GRANT");
  EXPECT_EQ(club(2, "HOWOUT"), "Retired Out");
  EXPECT_EQ(club(2, "BOWLER"), "");
  EXPECT_FALSE(shotWith("SELECT BOWLER").empty()) << watch.all();
  EXPECT_FALSE(shotWith("STUMPED BY WHO?").empty()) << watch.all();
  EXPECT_TRUE(watch.showed("ERROR:  A bowler cannot make a \"Stumping\" of their own bowling!"))
      << watch.all();
  EXPECT_TRUE(watch.showed("ERROR:  A selection must be made!")) << watch.all();
}

TEST(NameLists, GatheredPerSideAndPairOnceEachAndTheKeeperOrSeveral) {
  NameLists lists;
  const auto delivery = [](const char* bowler, const char* fielder, const char* position,
                           const char* dismissed = "") {
    Delivery d;
    d.bowler = bowler;
    d.fielder1 = fielder;
    d.field1Pos = position;
    d.dismissBat = dismissed;
    return d;
  };
  importPlayerArray(lists, "CLUB1", delivery("Peter Bell", "Kevin Grant", "Wicketkeeper"));
  importPlayerArray(lists, "CLUB1", delivery("Roy Cook", "unknown", ""));
  importPlayerArray(lists, "CLUB1", delivery("Peter Bell", "", "", "A Adams,B Baker"));
  importPlayerArray(lists, "OPPS1", delivery("Edward Evans", "Alan Adams", "Wicketkeeper"));
  importPlayerArray(lists, "OPPS1", delivery("Edward Evans", "Brian Baker", "Wicketkeeper"));
  importPlayerArray(lists, "OPPS1", delivery("Edward Evans", "Alan Adams", "Wicketkeeper"));
  importPlayerArray(lists, "OPPS2", delivery("Frank Fletcher", "Colin Clarke", ""));
  using Names = std::vector<std::string>;
  EXPECT_EQ(lists.opposition.pairs[0].bowlers, (Names{"Peter Bell", "Roy Cook"}));
  EXPECT_EQ(lists.opposition.pairs[0].fielders, (Names{"Kevin Grant"}));
  EXPECT_EQ(lists.opposition.keeper, "Kevin Grant");
  EXPECT_EQ(lists.club.pairs[0].multiDismissed, (Names{"A Adams", "B Baker"}));
  EXPECT_EQ(lists.club.pairs[0].bowlers, (Names{"Edward Evans"}));
  EXPECT_EQ(lists.club.pairs[0].fielders, (Names{"Alan Adams", "Brian Baker"}));
  EXPECT_EQ(lists.club.keeper, "#");  // two keepers seen: nobody is marked or asked for
  EXPECT_EQ(lists.club.pairs[1].bowlers, (Names{"Frank Fletcher"}));
  EXPECT_EQ(lists.club.pairs[1].fielders, (Names{"Colin Clarke"}));
}

}  // namespace
}  // namespace tlr::csvimport
