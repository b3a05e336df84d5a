// The fixed tables of the MVP points: the par-score shares of the batting
// positions and the bonus factors by the length of an innings.
#include <algorithm>
#include <array>

#include "platform/xbase/value.h"
#include "store/mvp_context.h"

namespace tlr::store {
namespace {

// The share of the team total expected of positions 1 to 11. Junior sides
// lean a little less on the top order.
constexpr std::array<double, 11> kSeniorShares{0.159, 0.141, 0.138, 0.118, 0.1,  0.08,
                                               0.058, 0.044, 0.03,  0.018, 0.008};
constexpr std::array<double, 11> kJuniorShares{0.158, 0.132, 0.129, 0.107, 0.089, 0.065,
                                               0.054, 0.038, 0.027, 0.018, 0.008};

struct LengthFactors {
  double upToOvers;  // the band runs up to and including this length
  double strikeRate;
  double parScore;
};
// Short matches reward scoring fast, long ones reward a big score.
constexpr std::array<LengthFactors, 5> kBands{{
    {20, 0.1, 0.02},
    {30, 0.09, 0.03},
    {40, 0.08, 0.04},
    {45, 0.07, 0.05},
    {50, 0.06, 0.06},
}};
constexpr LengthFactors kLonger{0, 0.02, 0.1};

const LengthFactors& factorsFor(double overs) {
  for (const LengthFactors& band : kBands) {
    if (overs <= band.upToOvers) return band;
  }
  return kLonger;
}

}  // namespace

double parScore(double teamTotal, int batOrder, bool junior) {
  const auto& shares = junior ? kJuniorShares : kSeniorShares;
  const std::size_t position = static_cast<std::size_t>(std::clamp(batOrder, 1, 11));
  return xbase::roundHalfAway(teamTotal * shares[position - 1], 3);
}

double parScoreBonus(double overs) {
  return factorsFor(overs).parScore;
}

double strikeRateBonus(double overs) {
  return factorsFor(overs).strikeRate;
}

}  // namespace tlr::store
