// The bowling section of the MVP points: the batters he dismissed, his
// economy against the opponents' run rate, and his dot balls against the
// side's (or, where no dot balls were recorded, his maidens).
#include <cmath>

#include "data/overs.h"
#include "store/mvp_sections.h"

namespace tlr::store {

BowlingParts bowlingPoints(const MvpRow& row, const MvpContext& context,
                           const std::vector<MvpRow>& opponentsRows, MvpPoints& points) {
  BowlingParts parts;
  if (row.bowlOrder <= 0) return parts;

  const WicketBonus bonus =
      mvWktBonus("BOWL", context.oppTotal, row, opponentsRows, context.junior);
  parts.wicketBonus = bonus.runs;
  parts.wickets = bonus.full * 2.5 + bonus.half * 1.25;
  // A single wicket earns no standard point; two or more earn one each.
  if (row.wickets > 1) {
    parts.wickets += parts.wickets * (row.wickets - 1) * 0.1;
    points.pcBowl += static_cast<int>(row.wickets);
    if (row.wickets >= 3) points.pcBowl += 1;
    if (row.wickets >= 5) points.pcBowl += 1;
  }
  points.pcBowl += static_cast<int>(std::trunc(row.maidens / 2));

  double economy = 0;
  double oversLength = 0;
  double balls = 0;
  double inningsBalls = 0;
  if (context.hundredBall) {
    economy = divideOrZero(row.runs, row.hundBalls) * 5;
    oversLength = row.hundBalls / 6;
    balls = row.hundBalls;
    inningsBalls = context.oppBalls;
  } else {
    economy = row.economy;
    balls = static_cast<double>(oversToBalls(row.overs, context.ballsPerOver));
    oversLength = balls / context.ballsPerOver;
    inningsBalls = static_cast<double>(oversToBalls(context.oppLength, context.ballsPerOver));
  }
  parts.economy = (context.oppRunRate - economy) * oversLength;
  if (economy <= 3) points.pcBowl += 1;

  const SideTotals& side = context.side;
  if (side.dotBallsBowled > 0) {
    parts.dotBalls = (divideOrZero(row.dotBallsBowled, balls) -
                      divideOrZero(side.dotBallsBowled, inningsBalls)) *
                     100;
  } else if (side.maidens > 0 && row.maidens > 0) {
    parts.maidens = divideOrZero(50, context.matchLength) * row.maidens *
                    (1 + strikeRateBonus(context.oppLength));
  }
  points.bowl = parts.wicketBonus + parts.economy + parts.dotBalls + parts.wickets + parts.maidens;
  return parts;
}

}  // namespace tlr::store
