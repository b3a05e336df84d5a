// The batting section of the MVP points: a strike rate against the side's,
// runs above the par of the position, and milestones.
#include <algorithm>
#include <cmath>

#include "store/mvp_sections.h"

namespace tlr::store {

void battingPoints(const MvpRow& row, const MvpContext& context, MvpPoints& points) {
  if (row.howOut == "DID NOT BAT" || row.howOut == "ABSENT") return;
  const SideTotals& side = context.side;

  // Scoring faster than the side, weighted by the share of its balls he faced.
  double strikeRate = divideOrZero(row.score, row.ballsFaced) * 100 -
                      divideOrZero(side.runs, side.ballsFaced) * 100;
  strikeRate = strikeRate * divideOrZero(row.ballsFaced, side.ballsFaced) *
               (1 + strikeRateBonus(context.matchLength));

  double par = std::max(0.0, row.score - parScore(context.clubTotal, row.batOrder, context.junior));
  par = par * (1 + parScoreBonus(context.matchLength)) + std::trunc(row.score / 10);

  points.bat = std::max(-999.0, strikeRate + par);
  // "Retired (not out)" is not a not-out innings here.
  if (row.howOut == "NOT OUT") points.bat += 1;
  if (row.score >= 50) points.bat += 1;
  if (row.score >= 100) points.bat += 1;

  if (row.score >= 50) points.pcBat += 1;
  if (row.score >= 100) points.pcBat += 1;
  points.pcBat += static_cast<int>(std::trunc(row.score / 20));
  if (divideOrZero(row.score, context.clubTotal) > 0.2) points.pcBat += 1;
  if (row.fours + row.sixes >= 8) points.pcBat += 1;
}

}  // namespace tlr::store
