/*
 * Runs a change of several tables under a rollback journal chosen by the kind of unit, and turns a
 * failure into a message. An ordinary failure returns false to the caller; one that only the
 * journal can mend goes to closeForTheJournal, which does not return.
 */
#include "kit/write_unit.h"

#include <exception>
#include <string>

#include "kit/dialogs.h"
#include "kit/file_system_text.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "platform/dbf/journal.h"

namespace tlr::kit {

std::string_view unitJournal(UnitKind kind) {
  for (const UnitJournal& journal : kUnitJournals)
    if (journal.kind == kind) return journal.file;
  return kUnitJournal;
}

bool writeAsOneUnit(UnitKind kind, std::string_view heading,
                    const std::vector<dbf::WorkArea*>& areas, const std::function<void()>& change) {
  const ScreenImage screen = screenSave();
  try {
    // Declared inside the try, so its destructor has run before either handler starts.
    dbf::Journal unit(std::string(unitJournal(kind)), areas);
    change();
    unit.commit();
    return true;
  } catch (const dbf::JournalLeftBehind& error) {
    // Caught ahead of std::exception, its base, which would otherwise take it and report that
    // nothing has changed.
    closeForTheJournal(screen, heading, error);
  } catch (const std::exception& error) {
    // The unit's destructor has rolled it back: the areas read their files
    // afresh, as they were before it.
    screenRest(screen);
    errorBeep();
    alertBox("ERROR:  " + std::string(heading) + ";" + fileSystemText(error.what()) +
                 ";;Nothing has been changed.",
             {}, kErrorColour);
  }
  return false;
}

void closeForTheJournal(const ScreenImage& screen, std::string_view heading,
                        const std::exception& error) {
  screenRest(screen);
  errorBeep();
  alertBox("ERROR:  " + std::string(heading) + ";" + fileSystemText(error.what()) +
               ";;TLR will now close. The tables are put back as they were;when TLR is "
               "next started.",
           {}, kErrorColour);
  endProgram(1);
}

}  // namespace tlr::kit
