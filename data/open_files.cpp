/*
 * Picks one list of file names, then opens each permanent table through a single lambda that adds
 * the index definitions and active order when the mode asks for them. The first failed open
 * returns at once, before any relation is set. Relations come last because they link work areas
 * that must already be in the shared workspace.
 */
#include "data/open_files.h"

#include <string>
#include <vector>

#include "data/file_names.h"
#include "data/index_defs.h"
#include "kit/network.h"

namespace tlr {

bool initFiles(std::string_view mode, bool shared, bool readOnly) {
  const std::vector<std::string> names =
      dataFileExists("CONTROL.DBF") ? legacyFileNames() : numberedFileNames();
  const bool withIndexes = mode == "FUNC";
  auto name = [&](int fileNumber) -> const std::string& {
    // File numbers count from 1 and the list from 0, so number 1 reads names[0].
    return names[static_cast<std::size_t>(fileNumber - 1)];
  };
  auto open = [&](int fileNumber, std::string_view alias, bool openShared, int order) {
    const std::vector<dbf::IndexDef> indexes =
        withIndexes ? indexDefsFor(alias, names) : std::vector<dbf::IndexDef>{};
    const bool tableReadOnly = readOnly && alias != "CONTROL";
    if (!netOpenFiles(true, name(fileNumber), alias, openShared, tableReadOnly, indexes))
      return false;
    if (withIndexes && order > 0) workspace().find(alias)->setOrder(order);
    return true;
  };

  // The lookup comes first, so a CONTROL already open keeps the sharing it was opened with,
  // whatever `shared` says.
  if (workspace().find("CONTROL") == nullptr && !open(kControlDbf, "CONTROL", shared, 0)) {
    return false;
  }
  if (!open(kHelpDbf, "HELP", true, 1)) return false;
  if (!open(kCumulateDbf, "CUMULATE", shared, 1)) return false;
  if (!open(kTeamTypeDbf, "TEAMTYPE", shared, 1)) return false;
  if (!open(kOpponentDbf, "OPPONENT", shared, 2)) return false;
  if (!open(kFixturesDbf, "FIXTURES", shared, 1)) return false;
  if (!open(kIndivDbf, "INDIV", shared, 1)) return false;
  setupRelations();
  return true;
}

void setupRelations() {
  dbf::Workspace& areas = workspace();
  dbf::WorkArea* fixtures = areas.find("FIXTURES");
  dbf::WorkArea* indiv = areas.find("INDIV");
  if (fixtures != nullptr) {
    // Old relations are dropped first, so a repeated call starts from none.
    fixtures->clearRelations();
    if (dbf::WorkArea* teamType = areas.find("TEAMTYPE"))
      fixtures->setRelation(*teamType, "teamtype");
    if (dbf::WorkArea* opponent = areas.find("OPPONENT")) fixtures->setRelation(*opponent, "opps");
  }
  if (indiv != nullptr) {
    indiv->clearRelations();
    if (dbf::WorkArea* players = areas.find("CUMULATE")) indiv->setRelation(*players, "code");
    if (fixtures != nullptr) {
      // DTOS gives the date as YYYYMMDD text, so the three parts join into one string key.
      indiv->setRelation(*fixtures, "DTOS( matchdate ) + STR( teamtype ) + STR( starttime )");
    }
  }
}

}  // namespace tlr
