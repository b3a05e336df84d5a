// The names an import gathers from the deliveries before it builds the team
// sheets: each side's fielders, bowlers and batters dismissed together on
// one ball, per innings pair, and each side's wicket-keeper.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "csvimport/delivery.h"

namespace tlr::csvimport {

// One side's names of one innings pair, each in order of first appearance.
// Fielders, bowlers and batters are listed once (names compared exactly);
// the batters dismissed on a ball with several dismissals are listed as
// often as they come.
struct PairNames {
  std::vector<std::string> fielders;
  std::vector<std::string> bowlers;
  // Strikers, non-strikers and batters dismissed alone on a ball: every
  // batter the side's innings names.
  std::vector<std::string> batters;
  std::vector<std::string> multiDismissed;
};

// The keeper is empty while none was seen, and "#" once more than one was.
inline constexpr std::string_view kSeveralKeepers = "#";

struct SideNames {
  std::string keeper;
  std::array<PairNames, 2> pairs;  // [0] the first innings pair, [1] the second
};

struct NameLists {
  SideNames club;
  SideNames opposition;
};

// IMPORTPLAYERARRAY: adds a delivery's names to the lists. `battingAlias`
// is the sheet of the side batting on it ("CLUB1", "OPPS2" ...): its bowler
// and fielder belong to the other side, its striker and dismissed batters
// to this one.
// A fielder left empty or given as "UNKNOWN" (any capitals) is no player;
// nor is an empty bowler.
void importPlayerArray(NameLists& lists, std::string_view battingAlias, const Delivery& delivery);

// MORETHANONENAME over a list of names several at once ("A Smith,B Jones"):
// every part, each trimmed.
std::vector<std::string> moreThanOneName(std::string_view names);
// ... only the first part naming the delivery's striker or non-striker, or
// an empty text when none does.
std::string moreThanOneName(std::string_view names, const Delivery& delivery);
// ... every part appended to a list of names.
void moreThanOneName(std::vector<std::string>& list, std::string_view names);

}  // namespace tlr::csvimport
