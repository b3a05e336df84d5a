// CREATEFILES: a stored match loaded into the scorecard work tables. Its
// rows are found by the match key whatever filter the calling list has put
// on FIXTURES or INDIV, and a match with stored rows of the third or fourth
// innings gets the second pair of sheets even when its innings totals say
// nothing of them.
#include "store/create_files.h"

#include <cstring>

#include <optional>

#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "platform/os/files.h"
#include "store/match_sheets.h"
#include "store/stored_match.h"

namespace tlr::store {

namespace {

// The backup copies an edit or a deletion removes from the totals, with the
// relation each has to the register.
struct BackupCopy {
  std::string_view sheet;
  std::string_view copy;
  std::string_view file;
  std::string_view relation;
};
constexpr BackupCopy kBackupCopies[] = {
    {entry::kClub1, "CLUB1A", "club1a.dbf", "code"},
    {entry::kOpps1, "OPPS1A", "opps1a.dbf", "VAL( bowler )"},
    {entry::kClub2, "CLUB2A", "club2a.dbf", "code"},
    {entry::kOpps2, "OPPS2A", "opps2a.dbf", "VAL( bowler )"},
};

std::string lowerFile(std::string_view alias) {
  std::string file(alias);
  for (char& c : file)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return file + ".dbf";
}

// Copies the stored rows into the sheets of their innings; false when a
// row names no sheet that is open.
bool fillSheets(const std::vector<std::uint32_t>& rows, bool batFirst, bool followOn) {
  dbf::WorkArea& indiv = openArea("INDIV");
  for (std::uint32_t row : rows) {
    indiv.goTo(row);
    const int innings = static_cast<int>(indiv.get("INNINGS").asNumber());
    dbf::WorkArea* sheet = workspace().find(sheetOfInnings(innings, batFirst, followOn));
    if (sheet == nullptr) return false;
    sheet->appendBlank();
    dbf::copyRecordByPosition(indiv.table(), sheet->table());
    sheet->table().flushRecord();
  }
  return true;
}

// Writes each sheet to disk, copies it to its backup file and opens the
// copy related to the register; the aliases opened join `opened`.
bool makeBackupCopies(std::vector<std::string>& opened) {
  for (const BackupCopy& backup : kBackupCopies) {
    dbf::WorkArea* sheet = workspace().find(backup.sheet);
    if (sheet == nullptr) continue;
    sheet->commit();
    if (const int error = os::copyFile(lowerFile(backup.sheet), std::string(backup.file));
        error != 0) {
      kit::errorBeep();
      kit::alertBox("ERROR:  Database (" + std::string(backup.file) + ") cannot be created.;" +
                    std::strerror(error));
      return false;
    }
    if (!netOpenFiles(true, backup.file, backup.copy)) return false;
    opened.emplace_back(backup.copy);
    if (dbf::WorkArea* players = workspace().find("CUMULATE"))
      workspace().find(backup.copy)->setRelation(*players, backup.relation);
  }
  return true;
}

}  // namespace

std::vector<std::string> createFiles(std::string_view mode) {
  TLR_OP("CREATEFILES");
  const kit::ScreenImage screen = kit::screenSave();
  dbf::WorkArea* current = workspace().selected();
  const std::uint32_t currentRecord =
      current != nullptr && !current->eof() ? current->recordNumber() : 0;
  const bool backups = mode == "EDIT" || mode == "DEL";
  if (mode != "DEL") kit::variMessage("Generating Files", kit::kDialogColour);

  dbf::WorkArea& fixtures = openArea("FIXTURES");
  dbf::WorkArea& indiv = openArea("INDIV");
  std::vector<std::string> opened;
  bool loaded = false;
  {
    FilterAside fixturesFilter(fixtures);
    FilterAside indivFilter(indiv);
    const std::uint32_t fixtureRecord = fixtures.recordNumber();
    const std::vector<std::uint32_t> rows = storedMatchRows(matchKey(fixtures));
    fixtures.goTo(fixtureRecord);
    bool secondPair = fixtures.get("OVERS3RD").asNumber() + fixtures.get("OVERS4TH").asNumber() > 0;
    for (std::uint32_t row : rows) {
      indiv.goTo(row);
      if (indiv.get("INNINGS").asNumber() > 2) secondPair = true;
    }
    fixtures.goTo(fixtureRecord);

    opened = entry::createEntryFiles(secondPair ? 2 : 1, mode);
    // A work table that cannot be written is told; nothing is loaded then.
    const bool written = !opened.empty() && entry::writeWorkTables([&] {
      dbf::WorkArea& match = openArea(entry::kMatchAlias);
      match.goTop();
      dbf::copyRecordByPosition(fixtures.table(), match.table());
      match.commit();
      if (rows.empty()) {
        kit::errorBeep();
        kit::alertBox("SEEK ERROR:  Fixture details not found!", {"Try Re-index"},
                      kit::kErrorColour);
      } else {
        loaded = fillSheets(rows, fixtures.get("BATFIRST").asLogical(),
                            fixtures.get("FOLLOWON").asLogical());
        if (loaded && backups) loaded = makeBackupCopies(opened);
      }
    });
    if (!written) loaded = false;
  }

  if (!loaded) {
    closeDbf(opened);
    entry::deleteTempFiles(mode);
    opened.clear();
  }
  if (current != nullptr) {
    workspace().select(current);
    current->goTo(currentRecord);
  }
  kit::screenRest(screen);
  return opened;
}

}  // namespace tlr::store
