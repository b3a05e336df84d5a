// Finding a player of an imported match on a team sheet by the name the
// export gives him, and putting dismissed batters in their batting order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "csvimport/delivery.h"
#include "platform/dbf/workarea.h"

namespace tlr::csvimport {

// FINDTEAMPLAYER: true with the sheet (in batting order) on the first row
// whose trimmed import name is the name. A name of several parts is first
// narrowed to the one at the crease on the delivery; when none is, the user
// is warned to proceed with extra diligence and the answer is false.
bool findTeamPlayer(dbf::WorkArea& sheet, std::string_view name, const Delivery& delivery);

// IMPORTBATORDERARRAY: the names in the order of their rows' batting
// positions on the sheet; names without a row come last. The sheet is left
// in batting order.
std::vector<std::string> importBatOrderArray(dbf::WorkArea& sheet,
                                             const std::vector<std::string>& names,
                                             const Delivery& delivery);

}  // namespace tlr::csvimport
