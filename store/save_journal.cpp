// Undoing a save that was interrupted while it wrote the tables (the
// process was killed, the machine stopped): its journal is still in the
// data folder, and the tables go back to what they held before that save.
#include <string>

#include "kit/dialogs.h"
#include "kit/file_system_text.h"
#include "kit/write_unit.h"
#include "platform/dbf/journal.h"
#include "store/save_match.h"

namespace tlr::store {

bool undoInterruptedSave(const std::filesystem::path& controlFile) {
  bool undone = false;
  // One unit is written at a time, so at most one journal is found; each
  // kind says what it undid.
  for (const kit::UnitJournal& journal : kit::kUnitJournals) {
    try {
      if (dbf::undoJournalWhenAlone(std::string(journal.file), controlFile) !=
          dbf::JournalRecovery::Undone)
        continue;
    } catch (const std::exception& error) {
      // The tables cannot be put back now: the journal stays for the next
      // start, and this run works on the tables as they are.
      kit::errorBeep();
      kit::alertBox(kit::errorText(error), {}, kit::kErrorColour);
      continue;
    }
    kit::alertBox(std::string(journal.undoneNotice), {}, kit::kErrorColour);
    undone = true;
  }
  return undone;
}

}  // namespace tlr::store
