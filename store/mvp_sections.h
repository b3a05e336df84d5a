// The MVP points of one club row, section by section (batting, bowling,
// fielding with win and captaincy), worked out from its figures, the
// context of its innings and the opponents' batting rows of its pair.
#pragma once

#include <string_view>
#include <vector>

#include "platform/dbf/workarea.h"
#include "store/mvp_context.h"

namespace tlr::store {

// The eight stored fields.
struct MvpPoints {
  double bat = 0;    // MVBAT
  double bowl = 0;   // MVBOWL
  double field = 0;  // MVFIELD
  int pcBat = 0;     // MVPCBAT
  int pcBowl = 0;    // MVPCBOWL
  int pcField = 0;   // MVPCFIELD
  int pcCapt = 0;    // MVPCCAPT
  int pcWin = 0;     // MVPCWIN
};

// The bowling section's parts, kept for the checks of each rule.
struct BowlingParts {
  double wicketBonus = 0;  // B
  double economy = 0;      // C
  double dotBalls = 0;     // X
  double wickets = 0;      // K
  double maidens = 0;      // Y
};

// MVWKTBONUS: what the subject's dismissals of opponents' batters are worth.
struct WicketBonus {
  double runs = 0;  // the batters' shortfalls against par
  int full = 0;     // full dismissals
  int half = 0;     // half dismissals
};
// `job` "BOWL" (dismissals credited to the subject as bowler, only when he
// took wickets) or "FIELD" (as fielder); `opponentsRows` the opponents'
// batting rows of the pair; `oppTotal` their total, for the par scores.
WicketBonus mvWktBonus(std::string_view job, double oppTotal, const MvpRow& subject,
                       const std::vector<MvpRow>& opponentsRows, bool junior);

// The sections, each adding to `points`. Batting runs unless the batter
// did not bat or was absent; bowling only for a bowler; fielding always.
void battingPoints(const MvpRow& row, const MvpContext& context, MvpPoints& points);
BowlingParts bowlingPoints(const MvpRow& row, const MvpContext& context,
                           const std::vector<MvpRow>& opponentsRows, MvpPoints& points);
void fieldingPoints(const MvpRow& row, const MvpContext& context,
                    const std::vector<MvpRow>& opponentsRows, MvpPoints& points);

// All the points of one row: zero unless it is a club player's (CODE > 0).
MvpPoints mvpPoints(const MvpRow& row, const MvpContext& context,
                    const std::vector<MvpRow>& opponentsRows);

// Writes the eight fields on the area's current row, each rounded to its
// field's decimals.
void writeMvpPoints(dbf::WorkArea& area, const MvpPoints& points);

}  // namespace tlr::store
