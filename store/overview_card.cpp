/*
 * Shows the match outline and, on Continue, loads, opens, closes and erases its work tables, with
 * createFiles' aliases passed to both opening and closing.
 */
#include "store/overview_card.h"

#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "store/create_files.h"
#include "store/match_card.h"
#include "store/match_outline.h"

namespace tlr::store {

bool overviewToCard(const OverviewRoad& road) {
  const std::string outline = displayOutline("OVERVIEW");
  if (kit::alertBox(outline, {"Continue", "Abort"}, kit::kDialogColour) != 1) return false;
  if (road.beforeLoad) road.beforeLoad();
  const std::vector<std::string> aliases = createFiles(road.mode);
  // Still true: the user chose Continue, and only the other answers give false.
  if (aliases.empty()) return true;
  if (road.open) {
    road.open(aliases);
  } else {
    viewSelect(aliases);
  }
  closeDbf(aliases);
  entry::deleteTempFiles(road.mode);
  return true;
}

}  // namespace tlr::store
