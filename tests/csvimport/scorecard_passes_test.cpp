// The scorecard passes of an imported match on sheets whose players are
// already placed: batting, extras, retirements, unknown wicket texts, a
// ball with several dismissals, a batter missing from the sheet, the not-out
// check and the fall of wickets.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "csvimport/batting_import.h"
#include "csvimport/fall_of_wickets_import.h"
#include "csvimport/name_lists.h"
#include "entry/work_tables.h"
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

// Each wicket's partners are the two batters the ball it fell on names at
// the crease, however many have retired before; the unbroken stand's are
// the two in at the end. Seven batters, A Ash (1) to G Gale (7); each ball's
// runs are the striker's.
struct Stroke {
  const char* striker;
  const char* nonStriker;
  int teamRuns;
  const char* wicket = "";
  const char* dismissed = "";  // empty: the striker
};

struct RetirementCase {
  const char* what;
  const char* sheet;  // the batting side's: the club batting first, or the opponents second
  std::vector<Stroke> balls;
  // BATOUT|STAND|FOWTYPE|PARTNERA|PARTNERB of rows 1, 2 ...
  std::vector<std::string> fall;
  friend std::ostream& operator<<(std::ostream& out, const RetirementCase& c) {
    return out << c.what << " (" << c.sheet << ")";
  }
};

const char* const kSeven[] = {"A Ash", "B Birch", "C Cole", "D Dale", "E Elm", "F Fir", "G Gale"};

// Redhill's innings of the retirement that never ended: Ash retires at 5
// for 0; Birch is out at 6 with Cole in, Cole at 8 with Dale, Dale at 10
// with Elm, Elm at 15 with Fir; Fir and Gale take it to 44 for 4.
const std::vector<Stroke> kAshNeverReturns{{"A Ash", "B Birch", 5},
                                           {"A Ash", "B Birch", 5, "Retired - Not Out"},
                                           {"B Birch", "C Cole", 6, "Bowled"},
                                           {"C Cole", "D Dale", 7},
                                           {"C Cole", "D Dale", 8, "Bowled"},
                                           {"D Dale", "E Elm", 9},
                                           {"D Dale", "E Elm", 10, "Bowled"},
                                           {"E Elm", "F Fir", 15},
                                           {"E Elm", "F Fir", 15, "Bowled"},
                                           {"F Fir", "G Gale", 30},
                                           {"G Gale", "F Fir", 44}};
const std::vector<std::string> kAshNeverReturnsFall{
    "2|6|R|   2 1|   3 2", "3|2|N|   3 2|   4 2", "4|2|N|   4 2|   5 5",
    "5|5|N|   5 5|   6 15 (n/o)", "0|29|U|   6 15 (n/o)|   7 14 (n/o)"};

// Ash retires at 5 for 0; Birch, Cole and Dale are out at 6, 8 and 10, the
// last with Elm.
const std::vector<Stroke> kAshToTheThirdWicket{{"A Ash", "B Birch", 5},
                                               {"A Ash", "B Birch", 5, "Retired - Not Out"},
                                               {"B Birch", "C Cole", 6, "Bowled"},
                                               {"C Cole", "D Dale", 7},
                                               {"C Cole", "D Dale", 8, "Bowled"},
                                               {"D Dale", "E Elm", 9},
                                               {"D Dale", "E Elm", 10, "Bowled"}};

std::vector<Stroke> then(std::vector<Stroke> balls, std::initializer_list<Stroke> more) {
  balls.insert(balls.end(), more);
  return balls;
}

// The seven batters' innings of one side, ball by ball, through the
// batting and fall-of-wickets passes.
class SevenBatters : public ScorecardPasses {
 protected:
  void importStrokes(const std::string& sheet, const std::vector<Stroke>& balls) {
    const int innings = sheet == "CLUB1" ? 1 : 2;
    const auto position = [](const std::string& name) {
      for (int at = 0; at < 7; ++at) {
        if (name == kSeven[at]) return at + 1;
      }
      return 0;
    };
    BallByBallFile file;
    int runs = 0;
    for (const Stroke& stroke : balls) {
      // A ball is worth six at most: more runs take more balls.
      do {
        const int off = std::min(stroke.teamRuns - runs, 6);
        runs += off;
        const bool last = runs == stroke.teamRuns;
        file.add({.innings = innings,
                  .over = 1,
                  .batter = stroke.striker,
                  .nonStriker = stroke.nonStriker,
                  .battingPos = position(stroke.striker),
                  .bowler = innings == 1 ? "Peter Bell" : "Alan Adams",
                  .runs = off,
                  .wicket = last ? stroke.wicket : "",
                  .dismissBat = last ? stroke.dismissed : "",
                  .teamRuns = runs});
      } while (runs < stroke.teamRuns);
    }
    load(file);
    for (int at = 1; at <= 7; ++at) {
      EntryData::setRow(sheet, at,
                        {{"CODE", Value::number(at, 4)},
                         {"NAME", Value::text(sheet == "CLUB1" ? EntryData::registerName(at)
                                                               : std::string(kSeven[at - 1]))},
                         {"IMPORTNAME", Value::text(kSeven[at - 1])}});
    }
    scorecards();
  }
};

class RetirementPartners : public SevenBatters,
                           public ::testing::WithParamInterface<RetirementCase> {};

TEST_P(RetirementPartners, EachWicketNamesThePairTheBallItFellOnHadIn) {
  const RetirementCase& c = GetParam();
  const std::string sheet = c.sheet;
  importStrokes(sheet, c.balls);
  for (std::size_t row = 1; row <= c.fall.size(); ++row) {
    const int at = static_cast<int>(row);
    std::string stored;
    for (const char* field : {"BATOUT", "STAND", "FOWTYPE", "PARTNERA", "PARTNERB"}) {
      stored += (stored.empty() ? "" : "|") + EntryData::field(sheet, at, field);
    }
    EXPECT_EQ(stored, c.fall[row - 1]) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, RetirementPartners,
    ::testing::Values(
        RetirementCase{"a batter who retires and never returns", "CLUB1", kAshNeverReturns,
                       kAshNeverReturnsFall},
        RetirementCase{"the opponents' batter who never returns", "OPPS1", kAshNeverReturns,
                       kAshNeverReturnsFall},
        RetirementCase{"a batter who returns and is out",
                       "CLUB1",
                       {{"A Ash", "B Birch", 5},
                        {"A Ash", "B Birch", 5, "Retired - Not Out"},
                        {"B Birch", "C Cole", 6, "Bowled"},
                        {"C Cole", "A Ash", 7},
                        {"C Cole", "A Ash", 8, "Bowled"},
                        {"A Ash", "D Dale", 10, "Caught"},
                        {"D Dale", "E Elm", 20}},
                       {"2|6|R|   2 1|   3 2", "3|2|N|   1 7|   3 2", "1|2|N|   1 7|   4 10 (n/o)",
                        "0|10|U|   4 10 (n/o)|   5 0 (n/o)"}},
        // He is "Not Out" on the card: he was in at the end.
        RetirementCase{"a batter who returns and is not out at the end",
                       "CLUB1",
                       {{"A Ash", "B Birch", 5},
                        {"A Ash", "B Birch", 5, "Retired - Not Out"},
                        {"B Birch", "C Cole", 6, "Bowled"},
                        {"C Cole", "D Dale", 8, "Bowled"},
                        {"D Dale", "A Ash", 10, "Bowled"},
                        {"A Ash", "E Elm", 20}},
                       {"2|6|R|   2 1|   3 2", "3|2|N|   3 2|   4 2", "4|2|N|   1 15 (n/o)|   4 2",
                        "0|10|U|   1 15 (n/o)|   5 0 (n/o)"}},
        RetirementCase{"the non-striker retiring",
                       "CLUB1",
                       {{"A Ash", "B Birch", 5},
                        {"A Ash", "B Birch", 5, "Retired - Not Out", "B Birch"},
                        {"A Ash", "C Cole", 8, "Bowled"},
                        {"C Cole", "D Dale", 12, "Caught"},
                        {"D Dale", "E Elm", 20}},
                       {"1|8|R|   1 8|   3 4", "3|4|N|   3 4|   4 8 (n/o)",
                        "0|8|U|   4 8 (n/o)|   5 0 (n/o)"}},
        RetirementCase{"two retirements in one stand's place",
                       "CLUB1",
                       {{"A Ash", "B Birch", 5},
                        {"A Ash", "B Birch", 5, "Retired - Not Out"},
                        {"B Birch", "C Cole", 7},
                        {"B Birch", "C Cole", 7, "Retired - Not Out"},
                        {"C Cole", "D Dale", 9, "Bowled"},
                        {"D Dale", "E Elm", 12, "Bowled"},
                        {"E Elm", "F Fir", 20}},
                       {"3|9|R|   3 2|   4 3", "4|3|N|   4 3|   5 8 (n/o)",
                        "0|8|U|   5 8 (n/o)|   6 0 (n/o)"}},
        // Elm's retirement after the third wicket left his
        // runs with the stand unbroken at the end: not the two
        // not-outs' own, so it is one a retirement distorted.
        RetirementCase{"a retirement after the last wicket",
                       "CLUB1",
                       then(kAshToTheThirdWicket, {{"E Elm", "F Fir", 15},
                                                   {"E Elm", "F Fir", 15, "Retired - Not Out"},
                                                   {"F Fir", "G Gale", 30},
                                                   {"G Gale", "F Fir", 44}}),
                       {"2|6|R|   2 1|   3 2", "3|2|N|   3 2|   4 2", "4|2|N|   4 2|   5 5",
                        "0|34|B|   6 15 (n/o)|   7 14 (n/o)"}},
        RetirementCase{"a batter back in at a retirement after the last wicket",
                       "CLUB1",
                       then(kAshToTheThirdWicket, {{"E Elm", "F Fir", 15},
                                                   {"E Elm", "F Fir", 15, "Retired - Not Out"},
                                                   {"F Fir", "A Ash", 30},
                                                   {"A Ash", "F Fir", 44}}),
                       {"2|6|R|   2 1|   3 2", "3|2|N|   3 2|   4 2", "4|2|N|   4 2|   5 5",
                        "0|34|B|   1 19 (n/o)|   6 15 (n/o)"}},
        // No wicket fell, so Cole came in only at Ash's retirement: the
        // stand at the end holds Ash's runs as well as Birch's and Cole's.
        RetirementCase{"a retirement and no wicket",
                       "CLUB1",
                       {{"A Ash", "B Birch", 5},
                        {"A Ash", "B Birch", 5, "Retired - Not Out"},
                        {"B Birch", "C Cole", 25},
                        {"C Cole", "B Birch", 44}},
                       {"0|44|B|   2 20 (n/o)|   3 19 (n/o)"}},
        RetirementCase{"a retirement as the innings' last event",
                       "CLUB1",
                       {{"A Ash", "B Birch", 5, "Bowled"},
                        {"C Cole", "B Birch", 9, "Caught"},
                        {"B Birch", "D Dale", 15},
                        {"B Birch", "D Dale", 15, "Retired - Not Out"}},
                       {"1|5|N|   1 5|   2 6", "3|4|N|   2 6|   3 4", "0|0|R||"}}));

// How each of the seven stands on the card at the end of an innings with a
// retirement: a batter who retired and is in on the last ball without being
// dismissed or retired on it is not out, wherever he stands.
struct EndOfInningsCase {
  const char* what;
  std::vector<Stroke> balls;
  std::vector<std::string> howOuts;  // rows 1 to 7
  friend std::ostream& operator<<(std::ostream& out, const EndOfInningsCase& c) {
    return out << c.what;
  }
};

class RetiredAtTheEnd : public SevenBatters,
                        public ::testing::WithParamInterface<EndOfInningsCase> {};

TEST_P(RetiredAtTheEnd, IsNotOutOnlyWhenInOnTheLastBall) {
  const EndOfInningsCase& c = GetParam();
  importStrokes("CLUB1", c.balls);
  std::vector<std::string> howOuts = EntryData::column("CLUB1", entry::kOrderBatters, "HOWOUT");
  howOuts.resize(7);
  EXPECT_EQ(howOuts, c.howOuts);
}

// Ash retires at 5 for 0; Birch, Cole, Dale and Elm are out at 6, 8, 10
// and 15, the last with Fir.
std::vector<Stroke> ashRetiresAndFourFall() {
  return {{"A Ash", "B Birch", 5},
          {"A Ash", "B Birch", 5, "Retired - Not Out"},
          {"B Birch", "C Cole", 6, "Bowled"},
          {"C Cole", "D Dale", 8, "Bowled"},
          {"D Dale", "E Elm", 10, "Bowled"},
          {"E Elm", "F Fir", 15, "Bowled"}};
}
INSTANTIATE_TEST_SUITE_P(
    EveryEnd, RetiredAtTheEnd,
    ::testing::Values(
        // Fir never faced: the last ball any batter faced before Ash's
        // return is Elm's, and only the innings' last ball shows Ash in.
        EndOfInningsCase{
            "back on strike at the end",
            then(ashRetiresAndFourFall(), {{"A Ash", "F Fir", 44}}),
            {"Not Out", "Bowled", "Bowled", "Bowled", "Bowled", "Not Out", "Did Not Bat"}},
        EndOfInningsCase{
            "back at the other end",
            then(ashRetiresAndFourFall(), {{"F Fir", "A Ash", 44}}),
            {"Not Out", "Bowled", "Bowled", "Bowled", "Bowled", "Not Out", "Did Not Bat"}},
        EndOfInningsCase{
            "never back",
            then(ashRetiresAndFourFall(), {{"F Fir", "G Gale", 30}, {"G Gale", "F Fir", 44}}),
            {"Retired (not out)", "Bowled", "Bowled", "Bowled", "Bowled", "Not Out", "Not Out"}},
        EndOfInningsCase{
            "another retiring on the last ball",
            then(ashRetiresAndFourFall(),
                 {{"F Fir", "G Gale", 30}, {"G Gale", "F Fir", 44, "Retired - Not Out"}}),
            {"Retired (not out)", "Bowled", "Bowled", "Bowled", "Bowled", "Not Out",
             "Retired (not out)"}},
        EndOfInningsCase{
            "back, and retiring again on the last ball",
            then(ashRetiresAndFourFall(),
                 {{"F Fir", "A Ash", 30}, {"A Ash", "F Fir", 44, "Retired - Not Out"}}),
            {"Retired (not out)", "Bowled", "Bowled", "Bowled", "Bowled", "Not Out",
             "Did Not Bat"}},
        EndOfInningsCase{
            "back, and out on the last ball",
            then(ashRetiresAndFourFall(),
                 {{"F Fir", "A Ash", 30}, {"A Ash", "F Fir", 44, "Bowled"}}),
            {"Bowled", "Bowled", "Bowled", "Bowled", "Bowled", "Not Out", "Did Not Bat"}}));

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
