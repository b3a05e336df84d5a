/*
 * Runs the program as one straight sequence in which a stage that cannot go on ends the process
 * through appExit() instead of returning. The start-up check yields the view-only and read-only
 * flags that decide how the tables are opened. The control record is read only after initFiles()
 * has succeeded, since both the date style and the club name come from it.
 */
#include "shell/app_main.h"

#include <cstdlib>

#include "data/open_files.h"
#include "data/reindex.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/technical_screen.h"
#include "kit/title.h"
#include "platform/term/console.h"
#include "platform/xbase/date.h"
#include "shell/app_exit.h"
#include "shell/menu_table.h"
#include "shell/settings_club.h"
#include "shell/settings_date.h"
#include "shell/shell_operations.h"
#include "shell/startup_checks.h"

namespace tlr {

namespace {

constexpr int kScreenRows = 30;
// Counted back from the current year: a run in 2025 hands 1945 to the start-up.
constexpr int kEpochYearsBack = 80;

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  // Empty or all-blank text stops here; substr() would throw if given npos as its start.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

void askClubNameWhenUnset(bool viewOnly) {
  if (viewOnly) return;
  dbf::WorkArea* control = workspace().find("CONTROL");
  // Trimmed so that blanks around the stored name cannot defeat the comparison.
  if (control != nullptr && trimmed(control->get("CLUBNAME").asText()) == kClubNamePlaceholder)
    setClubName();
}

void appMain(const std::optional<std::string>& word) {
  TLR_OP("MAIN");
  kit::aPageSet() = kit::PageSettings{};
  kit::setTechnicalScreen(kit::sysInfo);
  kit::stdStartup(xbase::Date::today().year() - kEpochYearsBack, false, kScreenRows);
  kit::setHelp();
  term::console().setColour(kit::kMainColour);

  // A start that was refused, or whose re-index did not do its work, ends
  // as a failure, so that whatever started the program can tell it from a
  // run that did.
  const StartupCheck check = checkBeforeStart(word);
  if (!check.goOn) appExit(EXIT_FAILURE);
  // A re-index run ends here, before the permanent tables are opened or the menu is built.
  if (asksForReindex(word)) {
    appExit(reindexFiles("") == ReindexResult::Completed ? EXIT_SUCCESS : EXIT_FAILURE);
  }

  callOperation("APPWELCOME");
  if (!initFiles("FUNC", check.viewOnly, check.readOnly)) {
    kit::errorBeep();
    kit::alertBox(
        "SYSTEM ERROR:  Unable to open all necessary data files.;If missing file(s) were \".NTX\" "
        "run the \"REINDEX\" utility otherwise you must do a full Re-Install!");
    appExit(EXIT_FAILURE);
  }

  dbf::WorkArea* control = workspace().find("CONTROL");
  setDateFormat(control->get("DATEFORMAT").asNumber() == 0 ? "EDIT" : "");
  askClubNameWhenUnset(check.viewOnly);

  kit::resetScreen(titleText());
  menu("A");
  // Reached when menu() returns; this function is [[noreturn]], so it must not run off its end.
  appExit();
}

}  // namespace tlr
