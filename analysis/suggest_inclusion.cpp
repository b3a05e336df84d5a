#include "analysis/suggest_inclusion.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "analysis/threshold_texts.h"
#include "kit/network.h"
#include "kit/operation_frame.h"

namespace tlr::analysis {
namespace {

// The AVE orders the suggestions rank by (most first).
constexpr int kOrderRuns = 3;
constexpr int kOrderWickets = 5;
constexpr int kOrderPlayed = 7;
constexpr int kOrderInnings = 13;
constexpr int kOrderOvers = 15;

double figure(const dbf::WorkArea& row, std::string_view field) {
  return row.get(field).asNumber();
}

// To the nearest ten, halves away from zero.
int nearestTen(double runs) {
  return static_cast<int>(std::round(runs / 10) * 10);
}

// The row `skip` rows below the top of an order among the candidates; the
// decision reads its figures, or blank ones past the end.
struct Ranking {
  int order;
  std::function<bool(const dbf::WorkArea&)> candidate;
  std::function<int(const dbf::WorkArea&)> suggestion;
};

int suggestFromRanking(dbf::WorkArea& ave, const Ranking& ranking) {
  ave.setOrder(ranking.order);
  int candidates = 0;
  for (ave.goTop(); !ave.eof(); ave.skip()) candidates += ranking.candidate(ave) ? 1 : 0;
  int skip = suggestionCutOff(candidates);
  for (ave.goTop(); !ave.eof(); ave.skip()) {
    if (!ranking.candidate(ave)) continue;
    if (skip-- == 0) break;
  }
  return ranking.suggestion(ave);
}

// The keepers in order of innings kept, most first: the value of the row at
// the cut-off, one more when the row above it kept more (so that exactly
// the rows above qualify), else that value, so that ties qualify together.
int suggestKeeper(dbf::WorkArea& ave) {
  std::vector<int> kept;
  ave.setOrder(0);
  for (ave.goTop(); !ave.eof(); ave.skip()) {
    const double innings = figure(ave, "KEPTWKT");
    if (innings > 0) kept.push_back(static_cast<int>(innings));
  }
  if (kept.empty()) return 1;
  std::sort(kept.begin(), kept.end(), std::greater<>());
  const auto at = static_cast<std::size_t>(suggestionCutOff(static_cast<int>(kept.size())));
  const int value = kept[at];
  const int above = kept[at == 0 ? 0 : at - 1];
  return above != value ? value + 1 : value;
}

}  // namespace

int suggestionCutOff(int candidates) {
  if (candidates > 100) return 48;
  const double share = candidates > 75   ? 0.4
                       : candidates > 50 ? 0.45
                       : candidates > 30 ? 0.5
                       : candidates > 20 ? 0.6
                                         : 0.7;
  return static_cast<int>(std::floor(candidates * share + 1e-9));
}

int suggestInclusion(std::string_view kind) {
  TLR_OP("SUGGESTINCLUSION");
  dbf::WorkArea* ave = workspace().find("AVE");
  if (ave == nullptr) return kind == "BAT" || kind == "BOWL" ? 0 : 1;
  const Thresholds t = currentThresholds();
  const int order = ave->order();
  ave->setFilter("code > 0");
  int suggestion = 1;
  if (kind == "PLAY") {
    suggestion = suggestFromRanking(
        *ave, {kOrderPlayed, [](const dbf::WorkArea& r) { return figure(r, "PLAYED") > 0; },
               [](const dbf::WorkArea& r) {
                 return std::max(static_cast<int>(figure(r, "PLAYED")) - 1, 1);
               }});
  } else if (kind == "BAT") {
    suggestion =
        suggestFromRanking(*ave, {t.battingByRuns ? kOrderRuns : kOrderInnings,
                                  [](const dbf::WorkArea& r) { return figure(r, "INNINGS") > 0; },
                                  [byRuns = t.battingByRuns](const dbf::WorkArea& r) {
                                    return byRuns ? nearestTen(figure(r, "BATRUNS"))
                                                  : static_cast<int>(figure(r, "COMPINNS")) + 1;
                                  }});
  } else if (kind == "BOWL") {
    suggestion = suggestFromRanking(
        *ave, {t.bowlingByWickets ? kOrderWickets : kOrderOvers,
               [](const dbf::WorkArea& r) { return figure(r, "MATCHESBLD") > 0; },
               [byWickets = t.bowlingByWickets](const dbf::WorkArea& r) {
                 return byWickets ? static_cast<int>(figure(r, "BOWLWKTS")) + 1
                                  : static_cast<int>(std::floor(figure(r, "OVERS"))) + 2;
               }});
  } else if (kind == "KEEP") {
    suggestion = suggestKeeper(*ave);
  }
  ave->setFilter("");
  ave->setOrder(order);
  return suggestion;
}

}  // namespace tlr::analysis
