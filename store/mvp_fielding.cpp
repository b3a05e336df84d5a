// The fielding section of the MVP points, with the points for a win and for
// captaining it, which count once a match: in the first innings pair only.
#include "store/mvp_sections.h"

namespace tlr::store {

void fieldingPoints(const MvpRow& row, const MvpContext& context,
                    const std::vector<MvpRow>& opponentsRows, MvpPoints& points) {
  const WicketBonus bonus =
      mvWktBonus("FIELD", context.oppTotal, row, opponentsRows, context.junior);
  double field =
      (bonus.full * 2.5 + bonus.half * 1.25) * (1 + (bonus.full + bonus.half - 1) * 0.1) +
      bonus.runs;

  const int dismissals = static_cast<int>(row.catches + row.stumpings + row.fieldRunOuts);
  points.pcField += dismissals;
  if (dismissals >= 3) points.pcField += 1;

  if (context.firstPair && context.result.compare(0, 3, "Won") == 0) {
    field += 1;
    points.pcWin += 1;
    if (row.captain == "*") {
      field += 1;
      points.pcCapt += 1;
    }
  }
  points.field = field;
}

}  // namespace tlr::store
