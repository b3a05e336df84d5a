/*
 * Checks arithmetic in overs notation, where the digit after the point counts balls and not
 * tenths: 10.4 is ten overs and four balls. Sums, conversions to and from balls, economy rates and
 * the test for a balls part are each compared with worked values, for overs of five, six and eight
 * balls.
 */
#include "data/overs.h"

#include <gtest/gtest.h>

namespace tlr {
namespace {

struct OversCase {
  double a;
  double b;
  int ballsPerOver;
  double expected;
};

// At six balls, 10.4 + 3.4 has 4 + 4 = 8 balls, one over and two, so 14.2. 10.2 - 3.4 is 62 - 22 =
// 40 balls, so 6.4. The rows with 0 balls per over expect the results for six.
TEST(CombineTwoOversTest, CarriesAndBorrowsAtTheBallsPerOver) {
  const OversCase cases[] = {
      {10.4, 3.4, 6, 14.2},  {10.2, -3.4, 6, 6.4},  {10.0, -3.4, 6, 6.2}, {10.4, -3.2, 6, 7.2},
      {10.7, 0.1, 8, 11.0},  {2.4, 0.3, 5, 3.2},    {0.5, 0.1, 6, 1.0},   {0.5, 0.1, 8, 0.6},
      {10.4, 3.4, 0, 14.2},  {0.5, 0.1, 0, 1.0},    {0.0, 0.0, 6, 0.0},   {7.3, -7.3, 6, 0.0},
      {19.5, 0.1, 6, 20.0},  {3.4, -10.2, 6, -6.4}, {0.0, -0.1, 6, -0.1}, {-6.4, 10.2, 6, 3.4},
      {99.7, 0.1, 8, 100.0}, {1.2, 1.2, 5, 2.4},    {4.4, 0.1, 5, 5.0}};
  for (const OversCase& c : cases) {
    EXPECT_DOUBLE_EQ(combineTwoOvers(c.a, c.b, c.ballsPerOver), c.expected)
        << c.a << " + " << c.b << " at " << c.ballsPerOver;
  }
}

TEST(CombineTwoOversTest, RunningTotalOfABowlingCardStaysInTheNotation) {
  // Stored values carry binary noise; adding many of them must not drift.
  double total = 0;
  // A hundred single balls are 16 overs and 4 balls; plain addition of 0.1 would give about 10.
  for (int i = 0; i < 100; ++i) total = combineTwoOvers(total, 0.1, 6);
  EXPECT_DOUBLE_EQ(total, 16.4);
  for (int i = 0; i < 100; ++i) total = combineTwoOvers(total, -0.1, 6);
  EXPECT_DOUBLE_EQ(total, 0.0);
}

TEST(OversToBallsTest, WholeOversTimesBallsPerOverPlusTheBalls) {
  EXPECT_EQ(oversToBalls(10.3, 6), 63);
  EXPECT_EQ(oversToBalls(10.3, 8), 83);
  EXPECT_EQ(oversToBalls(-6.4, 6), -40);
  EXPECT_EQ(oversToBalls(3.2, 5), 17);
  EXPECT_DOUBLE_EQ(ballsToOvers(17, 5), 3.2);
  EXPECT_DOUBLE_EQ(ballsToOvers(-40, 6), -6.4);
}

// The first argument picks the result: true gives balls bowled, false gives runs per over. With no
// balls bowled the rate is 99.99, not a division by zero.
TEST(CalcBallsBowledTest, BallsOrEconomy) {
  EXPECT_EQ(calcBallsBowled(true, 0, 0, 6), 0);
  EXPECT_DOUBLE_EQ(calcBallsBowled(false, 0, 12, 6), 99.99);
  EXPECT_EQ(calcBallsBowled(true, 10.3, 0, 6), 63);
  EXPECT_EQ(calcBallsBowled(true, 10.3, 0, 0), 63);  // 0 counts as 6
  EXPECT_EQ(calcBallsBowled(true, 10.3, 0, 8), 83);
  EXPECT_DOUBLE_EQ(calcBallsBowled(false, 7.3, 45, 6), 6.0);  // 45 runs in 7.5 overs
  EXPECT_DOUBLE_EQ(calcBallsBowled(false, 4.0, 31, 6), 7.75);
  EXPECT_DOUBLE_EQ(calcBallsBowled(false, 3.1, 20, 6), 6.32);  // 6.3157... rounded
  EXPECT_DOUBLE_EQ(calcBallsBowled(false, 2.4, 10, 8), 4.0);   // 20 balls of 8: 2.5 overs
}

TEST(OversHasDecTest, TrueOnlyForABallsPart) {
  EXPECT_TRUE(oversHasDec(10.3));
  EXPECT_TRUE(oversHasDec(0.1));
  EXPECT_FALSE(oversHasDec(10.0));
  EXPECT_FALSE(oversHasDec(0.0));
  EXPECT_FALSE(oversHasDec(-3.4));  // a negative value gives false
  // Sums must come out clean enough for this test: 14.2 has a balls part, while 10.7 + 0.1 at
  // eight balls carries to 11.0 and has none.
  EXPECT_TRUE(oversHasDec(combineTwoOvers(10.4, 3.4, 6)));
  EXPECT_FALSE(oversHasDec(combineTwoOvers(10.7, 0.1, 8)));
}

}  // namespace
}  // namespace tlr
