/*
 * Sorts the names on a delivery into lists by side and innings pair, and splits texts that hold
 * several names separated by commas. importPlayerArray credits the bowler, fielder and keeper to
 * the side not batting and the batters to the other, adding to lists that the caller keeps from
 * one delivery to the next. The three forms of moreThanOneName share one splitter.
 */
#include "csvimport/name_lists.h"

#include <algorithm>

#include "entry/work_tables.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"

namespace tlr::csvimport {

namespace {

void addOnce(std::vector<std::string>& list, const std::string& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

}  // namespace

void importPlayerArray(NameLists& lists, std::string_view battingAlias, const Delivery& delivery) {
  TLR_OP("IMPORTPLAYERARRAY");
  const bool clubBatting = entry::isClubSheet(battingAlias);
  SideNames& fielding = clubBatting ? lists.opposition : lists.club;
  SideNames& batting = clubBatting ? lists.club : lists.opposition;
  // Pair 2, as for "CLUB2", uses index 1; any other result uses index 0.
  const std::size_t pair = entry::sheetPair(battingAlias) == 2 ? 1 : 0;

  if (!delivery.bowler.empty()) addOnce(fielding.pairs[pair].bowlers, delivery.bowler);
  if (!delivery.fielder1.empty() && kit::upperCase(delivery.fielder1) != "UNKNOWN") {
    addOnce(fielding.pairs[pair].fielders, delivery.fielder1);
  }
  // The keeper goes from empty to a name to kSeveralKeepers, and the last state is final: a later
  // delivery cannot turn it back into a name.
  if (delivery.field1Pos == "Wicketkeeper" && fielding.keeper != kSeveralKeepers) {
    if (fielding.keeper.empty()) {
      fielding.keeper = delivery.fielder1;
    } else if (fielding.keeper != delivery.fielder1) {
      fielding.keeper = std::string(kSeveralKeepers);
    }
  }
  std::vector<std::string>& batters = batting.pairs[pair].batters;
  if (!delivery.batter.empty()) addOnce(batters, delivery.batter);
  if (!delivery.nonStriker.empty()) addOnce(batters, delivery.nonStriker);
  // A dismissed name that begins the striker's name counts as the striker: "A Smi" beside "A
  // Smith" adds no second batter.
  if (!delivery.wicket.empty() && !delivery.dismissBat.empty() &&
      delivery.dismissBat.find(',') == std::string::npos &&
      !delivery.batter.starts_with(delivery.dismissBat)) {
    addOnce(batters, delivery.dismissBat);
  }
  if (delivery.dismissBat.find(',') != std::string::npos) {
    moreThanOneName(batting.pairs[pair].multiDismissed, delivery.dismissBat);
  }
}

std::vector<std::string> moreThanOneName(std::string_view names) {
  TLR_OP("MORETHANONENAME");
  std::vector<std::string> parts;
  std::size_t from = 0;
  // "A Smith,B Jones" splits at index 7, and the next part starts at 8. Empty parts are kept, so
  // an empty text gives one empty part.
  while (true) {
    const std::size_t comma = names.find(',', from);
    parts.push_back(kit::trimmed(names.substr(
        from, comma == std::string_view::npos ? std::string_view::npos : comma - from)));
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  return parts;
}

std::string moreThanOneName(std::string_view names, const Delivery& delivery) {
  // The order of the names decides, not whether the match is the striker or the non-striker.
  for (std::string& part : moreThanOneName(names)) {
    if (part == delivery.batter || part == delivery.nonStriker) return part;
  }
  return {};
}

void moreThanOneName(std::vector<std::string>& list, std::string_view names) {
  for (std::string& part : moreThanOneName(names)) list.push_back(std::move(part));
}

}  // namespace tlr::csvimport
