/*
 * Works out the turnout figures for the season of the current TEAMRECS row. playedStats adds up
 * each player's matches from AVE and counts the matches in TEAMRES, then sorts the players into
 * bands whose limits playedBandLimits picks from the highest figure. The team sizes come straight
 * from the TEAMRECS row. Without TEAMRECS the result is empty; if AVE or TEAMRES is not open, the
 * figures taken from it stay 0.
 */
#include "screens/played_stats.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "kit/area_place.h"
#include "kit/network.h"
#include "kit/text_layout.h"
#include "stats/team_records.h"

namespace tlr::screens {

namespace {

// A walk over every row of a work table, whatever filter and order a
// screen left on it; both, and the record, come back afterwards.
class WholeTableWalk {
 public:
  // Filter, order and record are noted in the initialiser list, before the body changes them.
  explicit WholeTableWalk(dbf::WorkArea& area)
      : area_(area), filter_(area.filterText()), kept_(area) {
    area_.setFilter("");
    area_.setOrder(0);
  }
  // The filter goes back first; kept_ is destroyed after this body, so order and record return
  // with the filter in place.
  ~WholeTableWalk() { area_.setFilter(filter_); }
  WholeTableWalk(const WholeTableWalk&) = delete;
  WholeTableWalk& operator=(const WholeTableWalk&) = delete;

  void each(const std::function<void(const dbf::WorkArea&)>& visit) {
    for (area_.goTop(); !area_.eof(); area_.skip()) visit(area_);
  }

 private:
  dbf::WorkArea& area_;
  std::string filter_;
  kit::OrderAndRecordKept kept_;
};

// The first `width` characters of a label, padded: the averages rows keep
// only 8 characters of their season label, the match rows 10.
std::string labelPart(std::string_view label, std::size_t width) {
  // Padding makes a short label equal to the same label stored with trailing blanks.
  std::string part(label.substr(0, std::min(width, label.size())));
  part.resize(width, ' ');
  return part;
}

// `upper` is where the next band begins, so the label ends one below it: 15 and 20 give " 15-19 ".
std::string bandLabel(int lower, int upper) {
  std::string low = std::to_string(lower);
  std::string high = std::to_string(upper - 1);
  low.insert(0, low.size() < 3 ? 3 - low.size() : 0, ' ');
  high.resize(std::max<std::size_t>(high.size(), 3), ' ');
  return low + "-" + high;
}

// Stands for the missing upper limit of the top band and selects the label " >  500" in place of a
// range.
constexpr int kOpenTop = 9999;

}  // namespace

// Each list starts above `highest`, the open top aside, and ends with 2. For 23 the limits 30, 25,
// 20, 15, 10, 2 make the bands 25-29, 20-24, 15-19, 10-14 and 2-9, with the "1" band added by the
// caller.
std::vector<int> playedBandLimits(int highest) {
  if (highest < 10) return {10, 8, 6, 4, 2};
  if (highest < 20) return {20, 15, 10, 5, 2};
  if (highest < 30) return {30, 25, 20, 15, 10, 2};
  if (highest < 40) return {40, 30, 20, 15, 10, 2};
  if (highest < 50) return {50, 40, 30, 20, 10, 2};
  if (highest < 75) return {75, 50, 30, 20, 10, 2};
  if (highest < 100) return {100, 75, 50, 20, 10, 2};
  if (highest < 150) return {150, 100, 75, 50, 20, 2};
  if (highest < 250) return {250, 150, 100, 75, 50, 20, 2};
  if (highest < 500) return {500, 400, 300, 200, 100, 50, 2};
  return {kOpenTop, 500, 400, 300, 200, 100, 50, 2};
}

TurnoutStats playedStats() {
  TurnoutStats stats;
  dbf::WorkArea* teamRecs = workspace().find("TEAMRECS");
  if (teamRecs == nullptr) return stats;
  workspace().select(teamRecs);
  // At the end of the table the season is blank, and then only rows with a blank label match it.
  const std::string season = teamRecs->eof() ? std::string() : teamRecs->get("SEASON").asText();
  const bool allSeasons = kit::trimmed(season) == stats::kAllSeasons;
  const bool cumulative = kit::trimmed(season) == "CUMULATIVE";

  // Matches played per player of the season; in the all-seasons view one
  // player has a row for each season he played in.
  std::map<int, int> playedByCode;
  std::set<int> seasonPlayers;
  if (dbf::WorkArea* ave = workspace().find("AVE")) {
    WholeTableWalk walk(*ave);
    walk.each([&](const dbf::WorkArea& row) {
      const int code = static_cast<int>(row.get("CODE").asNumber());
      const bool ofSeason = labelPart(row.get("POSTCODE").asText(), 8) == labelPart(season, 8);
      if (code >= 0 && (allSeasons || cumulative || ofSeason)) {
        playedByCode[code] += static_cast<int>(row.get("PLAYED").asNumber());
      }
      if (allSeasons ? code > 0 : code >= 0 && ofSeason) seasonPlayers.insert(code);
    });
  }
  stats.players = static_cast<int>(seasonPlayers.size());
  if (dbf::WorkArea* matches = workspace().find("TEAMRES")) {
    WholeTableWalk walk(*matches);
    walk.each([&](const dbf::WorkArea& row) {
      if (allSeasons || labelPart(row.get("SEASON").asText(), 10) == labelPart(season, 10)) {
        ++stats.matches;
      }
    });
  }
  workspace().select(teamRecs);

  // Players per distinct number of matches played, most first.
  std::map<int, int, std::greater<>> playersByPlayed;
  for (const auto& [code, played] : playedByCode) ++playersByPlayed[played];
  const int highest = playersByPlayed.empty() ? 0 : playersByPlayed.begin()->first;
  const std::vector<int> limits = playedBandLimits(highest);
  for (std::size_t i = 0; i + 1 < limits.size(); ++i) {
    stats.bands.push_back(
        {limits[i] == kOpenTop ? " >  500" : bandLabel(limits[i + 1], limits[i]), 0});
  }
  stats.bands.push_back({"   1   ", 0});
  for (const auto& [played, players] : playersByPlayed) {
    // Moves down until the band's lower limit is reached. With the limits for 23, a player with 12
    // matches stops at index 3, " 10-14 "; one with fewer than 2 runs on to the last index, the
    // "1" band.
    std::size_t band = 0;
    while (band + 1 < limits.size() && played < limits[band + 1]) ++band;
    stats.bands[band].players += players;
  }

  if (!teamRecs->eof()) {
    for (int size = 6; size <= 15; ++size) {
      const int matches = static_cast<int>(teamRecs->get("PLAY" + std::to_string(size)).asNumber());
      if (matches <= 0) continue;
      stats.sizes.push_back({size, matches});
      stats.sizedMatches += matches;
    }
  }
  return stats;
}

}  // namespace tlr::screens
