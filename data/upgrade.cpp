// The version upgrade: the copy of the data, the rebuild from it, the
// re-index, the patches and the validation, with the status box that shows
// each step. Every step checks its result; a failure never reports success,
// and a failed write is told with the file and the reason.
//
// The upgraded tables are built in a folder beside the data (the rebuild,
// re-index, patches and validation run there), synced, and come in by
// renames once a marker listing them is complete: until then the data
// folder holds the old data untouched, after it the next start finishes the
// renames (data/pack_aside.h). So a crash or a failed write anywhere leaves
// the data wholly old or wholly upgraded.
//
// The copy in "BACKUP" (data/upgrade_copy.h) is whole and the program's own
// only when its list of what it holds says so. It goes out of use by one
// rename ("BACKUP.OLD") before it is erased, only after the upgrade came in,
// or after a failure when every data file is the copy's. Such a copy found
// at the start (an upgrade stopped by Alt-C or a crash) is therefore never
// erased first: it is put back. Anything else of that name is in the way:
// it is left as it is, and the upgrade does not start.
#include "data/upgrade.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/create.h"
#include "data/file_names.h"
#include "data/open_files.h"
#include "data/pack_aside.h"
#include "data/reindex.h"
#include "data/tables.h"
#include "data/upgrade_copy.h"
#include "kit/file_system_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "platform/dbf/table.h"
#include "platform/dbf/workarea.h"
#include "platform/os/case_path.h"
#include "platform/os/files.h"
#include "platform/os/own_file.h"
#include "platform/term/cp437.h"

namespace tlr {

namespace {

namespace fs = std::filesystem;
using xbase::Value;

constexpr std::string_view kLineColour = "GR+/B,N/BG,,,GR+/B";
constexpr std::string_view kBlinkColour = "b/bg*";
constexpr std::string_view kBoxColour = "B/BG,BG+/N,,,B/BG";
constexpr std::string_view kAlertColour = "w+/r,w+/b";  // the question box's own
constexpr std::string_view kProcessing = "Processing ...";
constexpr std::string_view kCompleted = "Completed     ";
constexpr int kValueColumn = kStatusValueColumn;

const std::string_view kNotCompleted =
    "WARNING: Database Upgrade not completed.;;You will need to resolve the issue and re-start "
    "TLR.";

[[noreturn]] void failOn(const fs::path& file, std::string_view what, int error) {
  throw std::runtime_error(file.string() + ": " + std::string(what) + ": " + std::strerror(error));
}

// A failed step of the upgrade, told with its file and reason.
void tellFailure(std::string_view why) {
  storeUi().errorBeep();
  storeUi().alertBox("ERROR:  The data files could not be upgraded!;" + kit::fileSystemText(why),
                     {}, kit::kErrorColour);
}

// Closes every table; a close that fails after a failed write changes
// nothing that is kept.
void closeAllQuietly() {
  try {
    workspace().closeAll();
  } catch (...) {
  }
}

// Where UPGRADEAPPEND finds the copy: "BACKUP" of the working folder, or,
// while the tables are built in the upgrade's own folder, the data folder's.
fs::path appendCopyFolder{kUpgradeCopyFolder};

// The process works in `folder` while this lives: the rebuild, re-index,
// patches and validation find their tables by name in the working folder.
class WorkingIn {
 public:
  explicit WorkingIn(const fs::path& folder)
      : back_(fs::current_path()), copyBefore_(appendCopyFolder) {
    appendCopyFolder = fs::absolute(appendCopyFolder);
    fs::current_path(folder);
  }
  ~WorkingIn() {
    closeAllQuietly();
    std::error_code ignored;
    fs::current_path(back_, ignored);
    appendCopyFolder = copyBefore_;
  }
  WorkingIn(const WorkingIn&) = delete;
  WorkingIn& operator=(const WorkingIn&) = delete;

 private:
  fs::path back_;
  fs::path copyBefore_;
};

void say(int row, std::string_view text) {
  storeUi().say(row, kValueColumn, text, text == kProcessing ? kBlinkColour : kLineColour);
}

// The copy of the data; false (and no "BACKUP") after the notice when it
// could not be made.
bool makeCopy() {
  if (const std::string failure = makeUpgradeCopy(); !failure.empty()) {
    tellFailure(failure);
    return false;
  }
  return true;
}

// A folder under the copy's name that is not the upgrade's own, named.
void tellInTheWay(const CopyFolderInTheWay& refusal) {
  storeUi().errorBeep();
  storeUi().alertBox("ERROR:  " + kit::fileSystemText(refusal.what()), {}, kit::kErrorColour);
}

// The log of that name when it is a file of the program's own. A link under
// the name, or a second name of a file that has others, may lead outside the
// data folder: that name alone is taken away and nothing is read through it.
// Empty when there is no such log (any more).
fs::path ownLog(std::string_view name) {
  const fs::path found = os::findExisting(name);
  if (found.empty() || os::removeIfNotOwnFile(found)) return {};
  return found;
}

// "error.log" joins the gathered reports of earlier upgrades in "error.all",
// both only as files of the program's own (the gathered reports are what a
// user sends with a report of a fault). False after the notice when the log
// could not be given that name.
bool gatherErrorLog() {
  const fs::path all = ownLog("error.all");
  const fs::path log = ownLog("error.log");
  if (log.empty()) return true;
  std::string renamed = log.filename().string();
  int error = 0;
  if (!all.empty()) {
    renamed = "error.new";
    error = os::concatenateFiles({all, log}, "error.new");
    if (error == 0) error = os::eraseFile(log);
    if (error == 0) error = os::eraseFile(all);
    if (error == 0) error = os::renameFile("error.new", "error.all");
  } else {
    error = os::renameFile(log, "error.all");
  }
  if (error == 0) return true;
  storeUi().alertBox("ERROR: Rename of " + renamed +
                     " to error.all failed with DOS Error: " + std::to_string(error));
  return false;
}

void drawStatusBox(std::string_view fromVersion) {
  StoreUi& ui = storeUi();
  constexpr int kLeftBorder = 22;
  ui.box(5, kLeftBorder, 14, kStatusRightBorder, "W+/B,N/BG,,,W+/B");
  std::string title = term::cp437("╡ DATABASE UPGRADE IN PROGRESS ╞");
  while (title.size() < static_cast<std::size_t>(kStatusRightBorder - kLeftBorder + 1))
    title += term::cp437("═");
  ui.say(5, 22, title, "W+/B,N/BG,,,W+/B");
  constexpr std::string_view labels[] = {
      "      FROM VERSION: ", "        TO VERSION: ", " DATA FILES BACKUP: ",
      "  DATABASE UPGRADE: ", "REINDEX DATA FILES: ", "     DATA PATCHING: ",
      "MVP RE-CALCULATION: ", "DATA RE-VALIDATION: "};
  for (int i = 0; i < 8; ++i) ui.say(6 + i, 23, labels[i], "W+/B,N/BG,,,W+/B");
  say(6, fromVersion);
  say(7, kDataVersion);
}

std::string fromVersionOf(std::string_view mode) {
  if (mode == "OLD") return "<Unknown>";
  dbf::WorkArea* control = workspace().find("CONTROL");
  if (control == nullptr) return "<Unknown>";
  control->goTop();
  return kit::trimmed(control->get("VERSION").asText());
}

// The version of the data now in the folder, read from its control table.
std::string versionOfDataFiles() {
  const fs::path control =
      os::findExisting(dataFileExists("control.dbf") ? "control.dbf" : "TLR010.DBF");
  if (control.empty()) return "<Unknown>";
  dbf::OpenOutcome opened = dbf::Table::open(control, dbf::Sharing::Shared, dbf::Access::ReadOnly);
  if (!opened.table) return "<Unknown>";
  const auto& fields = opened.table->fields();
  if (fields.size() < 4 || fields[3].name != "VERSION") return "<Unknown>";
  opened.table->goTo(1);
  return kit::trimmed(opened.table->get("VERSION").asText());
}

// The steps between the copy and the stamp; false at the first that failed.
bool rebuildPatchAndValidate(const std::string& fromVersion, const UpgradeHooks& hooks,
                             int& corrections) {
  say(9, kProcessing);
  int renamesFailed = 0;
  switchFileNames(false, &renamesFailed);  // told
  if (renamesFailed != 0) return false;
  std::set<int> filled;
  bool appended = true;
  appBuild([&](int number) {
    filled.insert(number);
    if (!upgradeAppend(number)) appended = false;
  });
  if (!appended || filled.size() != 6) return false;
  say(9, kCompleted);

  say(10, kProcessing);
  storeUi().saveScreen();
  const ReindexResult reindexed = reindexFiles("UPGRADE");
  storeUi().restoreScreen();
  if (reindexed != ReindexResult::Completed) return false;
  say(10, kCompleted);

  say(11, kProcessing);
  if (!initFiles("FUNC")) return false;
  if (!patchCommon(5, kValueColumn, fromVersion, hooks)) return false;

  say(13, kProcessing);
  storeUi().saveScreen();
  corrections = hooks.validate ? hooks.validate() : 0;
  storeUi().restoreScreen();
  if (corrections < 0) return false;

  dbf::WorkArea* control = workspace().find("CONTROL");
  if (control == nullptr) return false;
  control->goTop();
  control->set("VERSION", Value::text(std::string(kDataVersion)));
  workspace().closeAll();
  return true;
}

// The help table's files: the upgrade leaves them as they are, but the
// re-index opens them with the others.
constexpr std::string_view kHelpFiles[] = {"TLR050.DBF", "TLR050.DBT", "TLR051.NTX"};

// Builds the upgraded data files in the upgrade's folder from the copy,
// leaving the data folder as it is. On success `files` names them as they
// are to be called in the data folder. False when a step failed (told);
// throws std::exception naming the file when a write failed.
bool buildUpgradeAside(const std::string& fromVersion, const UpgradeHooks& hooks, int& corrections,
                       std::vector<fs::path>& files) {
  const fs::path folder(kUpgradeFolder);
  std::error_code ignored;
  if (fs::is_symlink(fs::symlink_status(folder, ignored)))
    throw std::runtime_error(folder.string() + ": is a link");
  fs::remove_all(folder, ignored);
  if (::mkdir(folder.c_str(), 0777) != 0) failOn(folder, "cannot be made", errno);
  for (std::string_view name : kHelpFiles) {
    const fs::path source = os::findExisting(name);
    if (source.empty()) continue;
    if (const int error = os::copyFile(source, folder / name); error != 0)
      failOn(folder / name, "cannot be written", error);
  }
  {
    const WorkingIn inFolder(folder);
    if (!rebuildPatchAndValidate(fromVersion, hooks, corrections)) return false;
    for (const DataFileName& pair : kDataFileNames) {
      if (!dataFileExists(pair.numbered) || dataFileExists(pair.legacy)) {
        tellFailure(std::string(pair.numbered) + ": not made");
        return false;
      }
    }
  }
  // Each file takes the spelling its old one has in the data folder.
  files.clear();
  for (const DataFileName& pair : kDataFileNames) {
    const fs::path made = os::findExisting(folder / pair.numbered);
    const fs::path old = os::findExisting(pair.numbered);
    const fs::path name = old.empty() ? made.filename() : old.filename();
    if (name != made.filename() && ::rename(made.c_str(), (folder / name).c_str()) != 0)
      failOn(made, "cannot be renamed", errno);
    files.push_back(name);
  }
  if (const fs::path orphans = os::findExisting(folder / kOrphansReport); !orphans.empty())
    files.push_back(orphans.filename());
  return true;
}

// What keeps the data from being upgraded, told before anything is copied
// or built: a table or memo file the data lack, or a file the upgrade would
// put its own over that is anything but a regular file of one spelling (the
// finish would refuse it once the upgrade was decided). Empty when nothing
// does.
std::string whatKeepsTheUpgradeOut() {
  if (std::string missing = dataFileNotFound(); !missing.empty()) return missing;
  // Under the legacy names the data keep until they are switched.
  const bool legacy = dataFileExists("control.dbf");
  try {
    for (const DataFileName& pair : kDataFileNames)
      expectReplaceable(os::findCaseInsensitive(legacy ? pair.legacy : pair.numbered));
    expectReplaceable(os::findCaseInsensitive(kOrphansReport));
  } catch (const std::exception& refusal) {
    return refusal.what();
  }
  return {};
}

// The upgrade decided: the files come in and the copy goes out of use.
void bringUpgradeIn() {
  finishAside(kUpgradeFolder, kUpgradeMarker, {}, retireUpgradeCopy);
}

bool openControl() {
  const char* name = dataFileExists("control.dbf") ? "control" : "TLR010";
  return netOpenFiles(true, name, "CONTROL");
}

}  // namespace

void finishInterruptedUpgrade(const fs::path& guardFile) {
  finishAside(kUpgradeFolder, kUpgradeMarker, guardFile, retireUpgradeCopy);
  eraseRetiredUpgradeCopy();
}

bool upgradeAppend(int tableNumber) {
  TLR_OP("UPGRADEAPPEND");
  static constexpr std::string_view copied[] = {"",       "TLR010", "TLR030", "",
                                                "TLR060", "TLR070", "TLR080", "TLR090"};
  if (tableNumber < 1 || tableNumber > 7 || tableNumber == kHelpTable) return true;
  dbf::WorkArea* target = workspace().selected();
  if (target == nullptr) return false;
  const fs::path source =
      os::findExisting(appendCopyFolder / (std::string(copied[tableNumber]) + ".DBF"));
  if (source.empty()) return false;
  dbf::OpenOutcome opened =
      dbf::Table::open(source, dbf::Sharing::Exclusive, dbf::Access::ReadOnly);
  if (!opened.table) return false;
  std::uint32_t live = 0;
  for (std::uint32_t record = 1; record <= opened.table->recordCount(); ++record) {
    opened.table->goTo(record);
    if (!opened.table->isDeleted()) ++live;
  }
  const std::uint32_t before = target->recordCount();
  dbf::appendByFieldName(*opened.table, target->table());
  target->commit();
  return target->recordCount() - before == live;
}

UpgradeOutcome upgradeApp(std::string_view mode, const UpgradeHooks& hooks) {
  TLR_OP("UPGRADEAPP");
  StoreUi& ui = storeUi();
  std::string fromVersion = fromVersionOf(mode);
  ui.resetScreen(titleText());
  ui.centreTop("APPLICATION AND DATABASE UPGRADE MODULE", {});
  drawStatusBox(fromVersion);
  workspace().closeAll();

  bool legacyNames = false;
  bool ok = true;
  // "BACKUP" holds the upgrade's own whole copy, which a failure puts back.
  bool copyKept = false;
  say(8, kProcessing);
  bool copyFound = false;
  try {
    // What a stop left of a retired copy goes first: it would be in the
    // way of this upgrade's.
    eraseRetiredUpgradeCopy();
    copyFound = upgradeCopyFound();
  } catch (const CopyFolderInTheWay& refusal) {
    tellInTheWay(refusal);
    ok = false;
  } catch (const std::exception& error) {
    tellFailure(error.what());
    ok = false;
  }
  if (ok && copyFound) {
    ui.errorBeep();
    const int answer = ui.alertBox(
        "WARNING:  Backup folder found from previous upgrade!; Are you sure you wish to "
        "continue?",
        {"Yes", "No"}, kAlertColour, 'B');
    // The earlier copy is the data as they were before that upgrade: it is
    // put back whatever the answer, and with "Yes" it serves as this one's.
    ok = answer == 1;
    copyKept = true;
    if (ok) {
      if (const std::string notBack = restoreUpgradeCopy(); !notBack.empty()) {
        tellFailure(notBack);
        ok = false;
      } else {
        copyKept = false;
      }
    }
    if (ok) {
      if (const std::string keptOut = whatKeepsTheUpgradeOut(); !keptOut.empty()) {
        tellFailure(keptOut);
        ok = false;
      }
    }
    if (ok) copyKept = ok = makeCopy();
    // The tables open at the start were those of the stopped upgrade: the
    // version that counts is the one of the data put back.
    if (ok) {
      fromVersion = versionOfDataFiles();
      say(6, fromVersion);
    }
  } else if (ok) {
    // Data without a table or memo file, or with a file the upgrade could
    // not put its own over, are not upgraded and nothing is changed: the
    // file is named as the folder names it.
    const std::string keptOut = whatKeepsTheUpgradeOut();
    int renamesFailed = 0;
    if (!keptOut.empty()) {
      tellFailure(keptOut);
    } else if (dataFileExists("control.dbf")) {
      legacyNames = true;
      switchFileNames(true, &renamesFailed);  // told
    }
    copyKept = ok = keptOut.empty() && renamesFailed == 0 && makeCopy();
  }
  if (ok) ok = gatherErrorLog();
  if (ok) say(8, kCompleted);

  int corrections = 0;
  std::vector<fs::path> files;
  if (ok) {
    try {
      ok = buildUpgradeAside(fromVersion, hooks, corrections, files);
      if (ok) writeAsideMarker(kUpgradeFolder, kUpgradeMarker, files);
    } catch (const std::exception& error) {
      closeAllQuietly();
      tellFailure(error.what());
      ok = false;
    }
  }

  if (ok) {
    // Decided: what is not brought in now, the next start brings in.
    try {
      bringUpgradeIn();
    } catch (const std::exception& error) {
      ui.errorBeep();
      ui.alertBox("ERROR:  The data files could not be upgraded!;" +
                      kit::fileSystemText(error.what()) +
                      ";;TLR will now close. The upgrade is finished when TLR is next started.",
                  {}, kit::kErrorColour);
      return UpgradeOutcome::Failed;
    }
    ui.successTones();
    say(13, corrections == 0 ? std::string(kCompleted) : completedCount(corrections));
    ui.alertBox("Database Upgrade successful.", {}, kBoxColour, 'B');
    if (legacyNames) switchFileNames(false);
    if (!openControl()) return UpgradeOutcome::Failed;
    return UpgradeOutcome::Succeeded;
  }

  ui.errorBeep();
  closeAllQuietly();
  // What was built beside the data goes, never through a link of its name.
  std::error_code ignored;
  if (!fs::is_symlink(fs::symlink_status(kUpgradeFolder, ignored)))
    fs::remove_all(kUpgradeFolder, ignored);
  if (fs::is_regular_file(fs::symlink_status(kUpgradeMarker, ignored)))
    fs::remove(kUpgradeMarker, ignored);
  // Without a copy of its own nothing was changed yet (a failed copy leaves
  // none, a folder in the way is not the upgrade's); with one, the data
  // become the copy's again (they are unless an earlier upgrade left them
  // changed), and only a copy put back whole goes.
  const std::string notBack = copyKept ? restoreUpgradeCopy() : std::string();
  const bool restored = notBack.empty();
  if (restored) {
    ui.alertBox(kNotCompleted, {}, kAlertColour, 'B');
  } else {
    ui.alertBox(std::string(kNotCompleted) +
                    ";;Your data could not all be put back: the copy taken before the upgrade "
                    "is kept in the \"BACKUP\" folder.;" +
                    notBack,
                {}, kAlertColour, 'B');
  }
  if (restored && legacyNames) switchFileNames(false);
  return UpgradeOutcome::Failed;
}

}  // namespace tlr
