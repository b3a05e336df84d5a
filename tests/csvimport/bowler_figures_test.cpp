// A bowler's figures counted from the deliveries of an imported match.

#include "csvimport/bowler_figures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/csvimport/scorecard_fixture.h"

namespace tlr::csvimport {
namespace {

using test::Ball;
using test::BallByBallFile;
using test::EntryData;

constexpr const char* kBowler = "Peter Bell";
constexpr const char* kOtherBowler = "Roy Cook";

// A delivery of the club's innings bowled by `bowler` in `over`.
Ball delivery(const char* bowler, int over, int runs = 0) {
  return {.innings = 1,
          .over = over,
          .batter = "Alan Adams",
          .nonStriker = "Brian Baker",
          .bowler = bowler,
          .runs = runs};
}

// An over of six legal balls, runs off the bat as given.
void over(BallByBallFile& file, const char* bowler, int number, std::vector<int> runs) {
  for (int r : runs) file.add(delivery(bowler, number, r));
}

// The figures are kept as the texts read back from the table's fields, so part of an over compares
// as "3.3". The order of the members matters: figuresOf() and the expected values below fill them
// by position.
struct Figures {
  std::string overs, maidens, runs, wides, noBalls, dots, hundBalls;
  friend bool operator==(const Figures&, const Figures&) = default;
  // GoogleTest prints both sides with this when a comparison fails.
  friend std::ostream& operator<<(std::ostream& out, const Figures& f) {
    return out << "overs " << f.overs << " maidens " << f.maidens << " runs " << f.runs << " wides "
               << f.wides << " noballs " << f.noBalls << " dots " << f.dots << " hundballs "
               << f.hundBalls;
  }
};

class BowlerFigures : public test::ScorecardImportTest {
 protected:
  // The figures IMPORTBOWLERDATA gives the bowler on a row of OPPS1.
  Figures figuresOf(const BallByBallFile& file, const char* bowler, char period = 'O') {
    // The match has to be loaded before the figures can be counted from it. The row is then given
    // the bowler's name, because the import call receives only the sheet and the name, not a row
    // number.
    load(file, period);
    EntryData::setRow("OPPS1", 1, {{"IMPORTNAME", xbase::Value::text(bowler)}});
    importBowlerData("OPPS1", bowler);
    const auto f = [](const char* name) { return EntryData::field("OPPS1", 1, name); };
    return {f("OVERS"),   f("MAIDENS"),    f("RUNS"),     f("WIDES"),
            f("NOBALLS"), f("DOTBALLSBO"), f("HUNDBALLS")};
  }

  // Over `first`: 0, 4, a wide, 0, 1, 0, 0; another bowler's over; over
  // `first` + 2: six balls without a run, one of them a leg bye.
  static BallByBallFile sixBallBowler(int first) {
    BallByBallFile file;
    over(file, kBowler, first, {0, 4});
    // add() marks a wide as not legal, so this over has seven deliveries but still six legal
    // balls.
    file.add({.innings = 1,
              .over = first,
              .batter = "Brian Baker",
              .nonStriker = "Alan Adams",
              .bowler = kBowler,
              .extraRuns = 1,
              .bowlerExtr = 1,
              .extra = "Wide"});
    over(file, kBowler, first, {0, 1, 0, 0});
    over(file, kOtherBowler, first + 1, {1, 1, 1, 1, 1, 1});
    over(file, kBowler, first + 2, {0, 0, 0});
    // bowlerExtr stays 0, which separates this run from the wide's: it counts for the team but not
    // against the bowler.
    Ball legBye = delivery(kBowler, first + 2);
    legBye.extraRuns = 1;
    legBye.extra = "Leg Bye";
    file.add(legBye);
    over(file, kBowler, first + 2, {0, 0});
    return file;
  }
};

// Runs are 0+4+0+1+0+0 off the bat plus 1 for the wide, 6 in all. Dots are 4 in the first over and
// 6 in the second, where the leg bye spoils neither its dot nor the maiden.
TEST_F(BowlerFigures, SixBallOversWithAWideAndALegByeInAMaiden) {
  EXPECT_EQ(figuresOf(sixBallBowler(1), kBowler), (Figures{"2", "1", "6", "1", "0", "10", "0"}));
}

// The same deliveries in overs 0, 1 and 2 must give the same figures.
TEST_F(BowlerFigures, OversNumberedFromNoughtLoseNoOver) {
  EXPECT_EQ(figuresOf(sixBallBowler(0), kBowler), (Figures{"2", "1", "6", "1", "0", "10", "0"}));
}

TEST_F(BowlerFigures, FourOversEveryOtherOneOfThemAMaiden) {
  BallByBallFile file;
  for (int number : {1, 3, 5, 7}) {
    over(file, kBowler, number,
         number == 3 ? std::vector<int>{0, 0, 0, 0, 0, 0} : std::vector<int>{0, 1, 0, 0, 2, 0});
    over(file, kOtherBowler, number + 1, {1, 1, 1, 1, 1, 1});
  }
  // Three overs of 3 runs and 4 dots, and a maiden of 6 dots: 9 runs and 18 dots.
  EXPECT_EQ(figuresOf(file, kBowler), (Figures{"4", "1", "9", "0", "0", "18", "0"}));
}

TEST_F(BowlerFigures, ALastOverCutShortAfterThreeBallsCountsThemAsTenths) {
  BallByBallFile file;
  for (int number : {1, 3, 5}) {
    over(file, kBowler, number,
         number == 3 ? std::vector<int>{0, 0, 0, 0, 0, 0} : std::vector<int>{0, 1, 0, 0, 2, 0});
    over(file, kOtherBowler, number + 1, {1, 1, 1, 1, 1, 1});
  }
  over(file, kBowler, 7, {0, 0, 0});
  // Three overs and three balls read "3.3", not 3.5. The last three balls cost nothing but are no
  // maiden, being short of an over; dots are 4+6+4+3 = 17.
  EXPECT_EQ(figuresOf(file, kBowler), (Figures{"3.3", "1", "6", "0", "0", "17", "0"}));
}

TEST_F(BowlerFigures, FiveLegalBallsAndHisNextOverFromItsFirstBallMakeAWholeOver) {
  BallByBallFile file;
  over(file, kBowler, 1, {0, 1, 0, 0, 0});
  over(file, kOtherBowler, 2, {1, 1, 1, 1, 1, 1});
  over(file, kBowler, 3, {0, 0, 0, 0, 0, 0});
  // Eleven legal balls would be "1.5" if simply added up; the short over counts as whole because
  // he starts a new one afterwards.
  EXPECT_EQ(figuresOf(file, kBowler).overs, "2");
}

TEST_F(BowlerFigures, ANoBallHitForFourCostsBothAndTheMaiden) {
  BallByBallFile file;
  over(file, kBowler, 1, {0, 0, 0});
  file.add({.innings = 1,
            .over = 1,
            .batter = "Alan Adams",
            .nonStriker = "Brian Baker",
            .bowler = kBowler,
            .runs = 4,
            .extraRuns = 1,
            .bowlerExtr = 1,
            .extra = "No Ball"});
  // The same over number continues the over, and these three bring it to six legal balls.
  over(file, kBowler, 1, {0, 0, 0});
  // Byes off a legal ball are no runs of his and keep nothing from a dot.
  Ball byes = delivery(kBowler, 2);
  byes.extraRuns = 2;
  byes.extra = "Bye";
  file.add(byes);
  over(file, kBowler, 2, {0, 0, 0, 0, 0});
  // The no-ball costs 4+1 = 5 but counts once under NOBALLS. Each over has 6 dots, and only the
  // second is a maiden.
  EXPECT_EQ(figuresOf(file, kBowler), (Figures{"2", "1", "5", "0", "1", "12", "0"}));
}

TEST_F(BowlerFigures, AMatchCountedInBallsCountsLegalBallsAndNoOvers) {
  BallByBallFile file = sixBallBowler(1);
  // With period 'B' the 12 legal balls go to HUNDBALLS, while overs and maidens stay 0; runs,
  // wides and dots are unchanged.
  EXPECT_EQ(figuresOf(file, kBowler, 'B'), (Figures{"0", "0", "6", "1", "0", "10", "12"}));
}

TEST_F(BowlerFigures, OnlyHisOwnDeliveriesOfTheSheetsPairCount) {
  BallByBallFile file = sixBallBowler(1);
  // The same name bowling in the club's second innings is another pair's.
  file.add(
      {.innings = 2, .over = 1, .batter = "N One", .nonStriker = "N Two", .bowler = "Alan Adams"});
  // His own six in the third innings belongs to the second pair of sheets; counted here, it would
  // make the runs 12.
  file.add({.innings = 3,
            .over = 1,
            .batter = "Alan Adams",
            .nonStriker = "Brian Baker",
            .bowler = kBowler,
            .runs = 6});
  EXPECT_EQ(figuresOf(file, kBowler).runs, "6");
}

}  // namespace
}  // namespace tlr::csvimport
