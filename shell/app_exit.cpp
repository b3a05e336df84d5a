#include "shell/app_exit.h"

#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "data/reindex.h"
#include "kit/dialogs.h"
#include "kit/file_system_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/startup.h"
#include "platform/term/console.h"

namespace tlr {

namespace {

constexpr double kDeletesBeforePack = 10;

bool permanentTablesOpen() {
  for (std::string_view alias :
       {"CONTROL", "HELP", "CUMULATE", "TEAMTYPE", "OPPONENT", "FIXTURES", "INDIV"}) {
    if (workspace().find(alias) == nullptr) return false;
  }
  return true;
}

}  // namespace

bool packDueAtExit(bool viewOnly, double deleteCount) {
  return !viewOnly && deleteCount > kDeletesBeforePack;
}

void appExit(int status) {
  TLR_OP("APPEXIT");
  if (dbf::WorkArea* control = workspace().find("CONTROL")) {
    workspace().select(control);
    control->goTop();
    bool stamped = true;
    if (control->lockRecord()) {
      try {
        control->set("LASTUSED", xbase::Value::date(xbase::Date::today()));
        control->commit();
      } catch (const std::exception& error) {
        // The way out stays open; a disk that refused this write gets no
        // pack either, and the tables stay as they are.
        stamped = false;
        kit::errorBeep();
        kit::alertBox(kit::errorText(error), {}, kit::kErrorColour);
      }
      control->unlockRecord();
    }
    // The pack works on the open tables; when they could not all be opened
    // at start there is nothing it could safely pack.
    if (stamped &&
        packDueAtExit(control->get("VIEWONLY").asLogical(), control->get("DELCOUNT").asNumber()) &&
        permanentTablesOpen()) {
      // Tables that could not be opened again after the pack end the run
      // as a failure; a pack that was not made leaves the status alone.
      if (reindexFiles("PACK") == ReindexResult::ReopenFailed) status = EXIT_FAILURE;
    }
  }
  appEnd(status);
}

void appEnd(int status) {
  workspace().closeAll();
  auto& con = term::console();
  con.setColour("w/n");
  con.clear();
  kit::endProgram(status);
}

}  // namespace tlr
