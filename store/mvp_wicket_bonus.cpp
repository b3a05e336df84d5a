// MVWKTBONUS: the worth of the opponents' batters a club player dismissed,
// by how far each fell short of the par score of his position.
#include <string>

#include "store/mvp_sections.h"

namespace tlr::store {

WicketBonus mvWktBonus(std::string_view job, double oppTotal, const MvpRow& subject,
                       const std::vector<MvpRow>& opponentsRows, bool junior) {
  WicketBonus bonus;
  const bool bowling = job == "BOWL";
  if (bowling && subject.wickets <= 0) return bonus;
  // An opponents' row names the club player by his code as text; only the
  // whole text counts, so code 1 is not credited with the victims of 11.
  const std::string reference = std::to_string(subject.code);
  for (const MvpRow& row : opponentsRows) {
    if (row.clubPlayer) continue;
    if ((bowling ? row.bowler : row.fielder) != reference) continue;
    const double shortfall = parScore(oppTotal, row.batOrder, junior) - row.score;
    const double worth = shortfall > 0 ? shortfall : 0;
    // Dismissals the player made alone count in full; shared ones (the
    // catch of a bowler's wicket, a bowler's caught or stumped) in half.
    const bool full =
        bowling ? (row.howOut == "BOWLED" || row.howOut == "L.B.W." || row.howOut == "HIT WICKET")
                : row.howOut == "RUN OUT";
    if (full) {
      bonus.runs += worth;
      ++bonus.full;
    } else {
      bonus.runs += worth / 2;
      ++bonus.half;
    }
  }
  return bonus;
}

}  // namespace tlr::store
