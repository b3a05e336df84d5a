/*
 * Converts between overs notation and whole balls, the unit in which sums are done. Values pass
 * through rounded tenths on the way in, and one helper supplies the balls per over throughout, so
 * a zero or negative setting cannot become a divisor.
 */
#include "data/overs.h"

#include <cmath>
#include <cstdlib>

#include "platform/dbf/workarea.h"
#include "platform/xbase/value.h"

namespace tlr {
namespace {

int effectiveBallsPerOver(int ballsPerOver) {
  return ballsPerOver > 0 ? ballsPerOver : 6;
}

// Tenths of the value rounded half away from zero: the notation has one
// decimal, and stored values carry binary noise (10.3 is 10.2999...).
long long tenths(double value) {
  return std::llround(value * 10.0);
}

}  // namespace

int ballsPerOver(dbf::Workspace& tables) {
  dbf::WorkArea* teamType = tables.find("TEAMTYPE");
  if (teamType == nullptr || teamType->eof()) return 6;
  return effectiveBallsPerOver(static_cast<int>(teamType->get("BALLSOVER").asNumber()));
}

long long oversToBalls(double overs, int ballsPerOver) {
  const long long t = tenths(overs);
  const long long magnitude = std::llabs(t);
  // At six balls an over, 10.3 is 103 tenths: 10 * 6 + 3 = 63 balls.
  const long long balls = magnitude / 10 * effectiveBallsPerOver(ballsPerOver) + magnitude % 10;
  return t < 0 ? -balls : balls;
}

double ballsToOvers(long long balls, int ballsPerOver) {
  const long long perOver = effectiveBallsPerOver(ballsPerOver);
  const long long magnitude = std::llabs(balls);
  const double overs = static_cast<double>(magnitude / perOver * 10 + magnitude % perOver) / 10.0;
  return balls < 0 ? -overs : overs;
}

double combineTwoOvers(double a, double b, int ballsPerOver) {
  // At six balls an over, 3.5 + 0.2 is 23 + 2 = 25 balls, written back as 4.1.
  return ballsToOvers(oversToBalls(a, ballsPerOver) + oversToBalls(b, ballsPerOver), ballsPerOver);
}

double realOvers(double overs, int ballsPerOver) {
  return static_cast<double>(oversToBalls(overs, ballsPerOver)) /
         effectiveBallsPerOver(ballsPerOver);
}

double calcBallsBowled(bool ballsWanted, double overs, double runs, int ballsPerOver) {
  const long long balls = oversToBalls(overs, ballsPerOver);
  if (ballsWanted) return static_cast<double>(balls);
  // Tested before the division below, where realOvers would be 0.
  if (balls == 0) return 99.99;
  return xbase::roundHalfAway(runs / realOvers(overs, ballsPerOver), 2);
}

bool oversHasDec(double overs) {
  // The remainder takes the sign of the tenths: -6.4 gives -4, which fails the test.
  return tenths(overs) % 10 > 0;
}

}  // namespace tlr
