/*
 * Works in two passes over an innings: the first collects every striker and non-striker, the
 * second picks out the names that never occur as striker. The sets must be complete first, because
 * a non-striker may face only later in the innings.
 */
#include "csvimport/reader/unfaced_batters.h"

#include <algorithm>
#include <set>

namespace tlr::csvimport {

namespace {

bool listed(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// The striker's own wicket: the export may give DismissBat as the start of
// the striker's name.
bool strikersWicket(const DeliveryNames& d) {
  // An empty DismissBat would match any striker, so the caller rules it out beforehand; "J Sm"
  // matches "J Smith".
  return d.batter.starts_with(d.dismissBat);
}

}  // namespace

UnfacedBatters unfacedBatters(const std::vector<DeliveryNames>& innings) {
  std::set<std::string_view> strikers;
  std::set<std::string_view> nonStrikers;
  for (const DeliveryNames& d : innings) {
    if (!d.batter.empty()) strikers.insert(d.batter);
    if (!d.nonStriker.empty()) nonStrikers.insert(d.nonStriker);
  }
  UnfacedBatters found;
  const auto add = [&found](std::string_view name) {
    if (!listed(found.names, name)) found.names.emplace_back(name);
  };
  for (std::size_t i = 0; i < innings.size(); ++i) {
    const DeliveryNames& d = innings[i];
    if (!d.nonStriker.empty() && !strikers.contains(d.nonStriker)) add(d.nonStriker);
    if (d.wicket.empty() || d.dismissBat.empty() ||
        d.dismissBat.find(',') != std::string_view::npos || strikersWicket(d) ||
        strikers.contains(d.dismissBat)) {
      continue;
    }
    // This test must precede add(), which would put the name on the list and hide the stranger.
    if (!nonStrikers.contains(d.dismissBat) && !listed(found.names, d.dismissBat)) {
      found.strangers.push_back({i, std::string(d.dismissBat)});
    }
    add(d.dismissBat);
  }
  return found;
}

}  // namespace tlr::csvimport
