/*
 * Locates the team sheet row of a player named in the import, and sorts dismissed batters by the
 * batting positions on those rows. A name with a comma is first narrowed with the help of the
 * delivery. The sort runs this lookup for each name, so it moves the sheet's record.
 */
#include "csvimport/team_player.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "csvimport/name_lists.h"
#include "kit/dialogs.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"

namespace tlr::csvimport {

bool findTeamPlayer(dbf::WorkArea& sheet, std::string_view name, const Delivery& delivery) {
  TLR_OP("FINDTEAMPLAYER");
  std::string sought = kit::trimmed(name);
  if (sought.find(',') != std::string::npos) {
    sought = moreThanOneName(sought, delivery);
    if (sought.empty()) {
      kit::errorBeep();
      kit::alertBox(
          "WARNING:  Proceed with extra diligence!;Import has identified unusual dismissal.");
      return false;
    }
  }
  return goToImportName(sheet, sought);
}

std::vector<std::string> importBatOrderArray(dbf::WorkArea& sheet,
                                             const std::vector<std::string>& names,
                                             const Delivery& delivery) {
  TLR_OP("IMPORTBATORDERARRAY");
  std::vector<std::pair<int, std::string>> placed;
  for (const std::string& name : names) {
    // A name without a row takes INT_MAX and so sorts last: positions 4, missing, 2 become 2, 4,
    // missing.
    const int position =
        findTeamPlayer(sheet, name, delivery) ? numberOf(sheet, "BATORDER") : INT_MAX;
    placed.emplace_back(position, name);
  }
  // Names with equal positions, such as several missing ones, keep their incoming order.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> ordered;
  for (auto& [position, name] : placed) ordered.push_back(std::move(name));
  return ordered;
}

}  // namespace tlr::csvimport
