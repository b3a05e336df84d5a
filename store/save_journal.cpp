// Undoing a save that was interrupted while it wrote the tables (the
// process was killed, the machine stopped): its journal is still in the
// data folder, and the tables go back to what they held before that save.
#include <string>

#include "kit/dialogs.h"
#include "platform/dbf/journal.h"
#include "store/save_match.h"

namespace tlr::store {

bool undoInterruptedSave(const std::filesystem::path& controlFile) {
  try {
    if (dbf::undoJournalWhenAlone(std::string(kSaveJournal), controlFile) !=
        dbf::JournalRecovery::Undone)
      return false;
  } catch (const std::exception& error) {
    // The tables cannot be put back now: the journal stays for the next
    // start, and this run works on the tables as they are.
    kit::errorBeep();
    kit::alertBox(std::string("ERROR:  ") + error.what(), {}, kit::kErrorColour);
    return false;
  }
  kit::alertBox("WARNING:  An interrupted match save has been undone.", {}, kit::kErrorColour);
  return true;
}

}  // namespace tlr::store
