// The version upgrade: the copy of the data, the rebuild from it, the
// re-index, the patches and the validation, with the status box that shows
// each step. Every step checks its result; a failure never reports success.
//
// The copy is what makes the upgrade safe. It is made in a work folder,
// every file compared with its source, and only then renamed "BACKUP", so a
// "BACKUP" folder is always a whole copy. It is removed only after the
// upgrade succeeded, or after a failure put every file of it back and the
// files compared equal. A "BACKUP" found at the start (an upgrade stopped by
// Alt-C or a crash) is therefore never erased first: it is put back.
#include "data/upgrade.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "data/create.h"
#include "data/file_names.h"
#include "data/open_files.h"
#include "data/reindex.h"
#include "data/tables.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "platform/dbf/table.h"
#include "platform/dbf/workarea.h"
#include "platform/os/files.h"
#include "platform/os/wildcard.h"
#include "platform/term/cp437.h"

namespace tlr {

namespace {

namespace fs = std::filesystem;
using xbase::Value;

constexpr std::string_view kLineColour = "GR+/B,N/BG,,,GR+/B";
constexpr std::string_view kBlinkColour = "b/bg*";
constexpr std::string_view kBoxColour = "B/BG,BG+/N,,,B/BG";
constexpr std::string_view kProcessing = "Processing ...";
constexpr std::string_view kCompleted = "Completed     ";
constexpr int kValueColumn = kStatusValueColumn;

// The files the copy holds: the data files, their indexes (so that indexes
// put back match their tables), the program and the PDF files.
constexpr std::string_view kCopiedPatterns[] = {"*.DB?", "*.NTX", "*.EXE", "*.PDF"};

const std::string_view kNotCompleted =
    "WARNING: Database Upgrade not completed.;;You will need to resolve the issue and re-start "
    "TLR.";

std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool sameBytes(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  if (fs::file_size(a, ec) != fs::file_size(b, ec) || ec) return false;
  return fileBytes(a) == fileBytes(b);
}

std::vector<fs::path> folderFiles(const fs::path& folder) {
  const fs::path found = os::findExisting(folder);
  if (found.empty()) return {};
  return os::listMatching(found, "*.*");
}

// Erases every file of a folder and the folder; true when it is gone.
bool removeWholeFolder(const fs::path& folder) {
  const fs::path found = os::findExisting(folder);
  if (found.empty()) return true;
  if (!os::eraseByWildcard(found / "*.*").ok()) return false;
  return os::removeFolder(found) == 0;
}

void say(int row, std::string_view text) {
  storeUi().say(row, kValueColumn, text, text == kProcessing ? kBlinkColour : kLineColour);
}

// The copy, made in the work folder and renamed "BACKUP" once every file
// compared equal with its source. False (and no "BACKUP") when it failed.
bool makeUpgradeCopy() {
  const fs::path work(kUpgradeCopyWorkFolder);
  if (os::folderExists(work) && !removeWholeFolder(work)) return false;
  if (os::makeFolder(work) != 0) return false;
  std::vector<fs::path> sources;
  for (std::string_view pattern : kCopiedPatterns) {
    for (const fs::path& file : os::listMatching({}, pattern)) sources.push_back(file);
  }
  bool whole = true;
  for (const fs::path& source : sources) {
    const fs::path copy = os::findExisting(work) / source.filename();
    if (os::copyFile(source, copy) != 0 || !sameBytes(source, copy)) whole = false;
  }
  if (!whole || os::renameFile(work, fs::path(kUpgradeCopyFolder)) != 0) {
    removeWholeFolder(work);
    return false;
  }
  return true;
}

// Makes the data files exactly the copy's: every data file of either naming
// scheme is erased, every file of the copy put back and compared. "BACKUP"
// is removed only when all came back; false leaves it in place.
bool restoreUpgradeCopy() {
  workspace().closeAll();
  const fs::path copyFolder = os::findExisting(fs::path(kUpgradeCopyFolder));
  const std::vector<fs::path> copies = folderFiles(copyFolder);
  if (copyFolder.empty() || copies.empty()) return false;
  std::set<std::string> names;
  for (const DataFileName& name : kDataFileNames) {
    names.emplace(name.numbered);
    names.emplace(name.legacy);
  }
  for (const std::string& name : names) {
    if (const fs::path existing = os::findExisting(name); !existing.empty()) {
      if (os::eraseFile(existing) != 0) return false;
    }
  }
  bool whole = true;
  for (const fs::path& copy : copies) {
    const fs::path target = copy.filename();
    if (os::copyFile(copy, target) != 0 || !sameBytes(copy, os::findExisting(target))) {
      whole = false;
    }
  }
  return whole && removeWholeFolder(copyFolder);
}

// "error.log" joins the gathered reports of earlier upgrades in "error.all".
// False after the notice when the log could not be given that name.
bool gatherErrorLog() {
  const fs::path log = os::findExisting("error.log");
  if (log.empty()) return true;
  const fs::path all = os::findExisting("error.all");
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
  switchFileNames(false);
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

bool openControl() {
  const char* name = dataFileExists("control.dbf") ? "control" : "TLR010";
  return netOpenFiles(true, name, "CONTROL");
}

}  // namespace

bool upgradeAppend(int tableNumber) {
  TLR_OP("UPGRADEAPPEND");
  static constexpr std::string_view copied[] = {"",       "TLR010", "TLR030", "",
                                                "TLR060", "TLR070", "TLR080", "TLR090"};
  if (tableNumber < 1 || tableNumber > 7 || tableNumber == kHelpTable) return true;
  dbf::WorkArea* target = workspace().selected();
  if (target == nullptr) return false;
  const fs::path source =
      os::findExisting(fs::path(kUpgradeCopyFolder) / (std::string(copied[tableNumber]) + ".DBF"));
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
  say(8, kProcessing);
  if (!folderFiles(fs::path(kUpgradeCopyFolder)).empty()) {
    ui.errorBeep();
    const int answer = ui.alertBox(
        "WARNING:  Backup folder found from previous upgrade!; Are you sure you wish to "
        "continue?",
        {"Yes", "No"});
    // The earlier copy is the data as they were before that upgrade: it is
    // put back whatever the answer, and with "Yes" it serves as this one's.
    ok = answer == 1 && restoreUpgradeCopy() && makeUpgradeCopy();
    // The tables open at the start were those of the stopped upgrade: the
    // version that counts is the one of the data put back.
    if (ok) {
      fromVersion = versionOfDataFiles();
      say(6, fromVersion);
    }
  } else {
    if (os::folderExists(fs::path(kUpgradeCopyFolder)))
      removeWholeFolder(fs::path(kUpgradeCopyFolder));
    if (dataFileExists("control.dbf")) {
      legacyNames = true;
      switchFileNames(true);
    }
    ok = makeUpgradeCopy();
  }
  if (ok) ok = gatherErrorLog();
  if (ok) say(8, kCompleted);

  int corrections = 0;
  if (ok) ok = rebuildPatchAndValidate(fromVersion, hooks, corrections);

  if (ok) {
    ui.successTones();
    say(13, corrections == 0 ? std::string(kCompleted) : completedCount(corrections));
    ui.alertBox("Database Upgrade successful.", {}, kBoxColour);
    removeWholeFolder(fs::path(kUpgradeCopyFolder));
    if (legacyNames) switchFileNames(false);
    if (!openControl()) return UpgradeOutcome::Failed;
    return UpgradeOutcome::Succeeded;
  }

  ui.errorBeep();
  workspace().closeAll();
  // Without a copy nothing was changed yet (a failed copy leaves none); with
  // one, the data become the copy again, and only a copy put back whole is
  // removed.
  const bool restored = folderFiles(fs::path(kUpgradeCopyFolder)).empty() || restoreUpgradeCopy();
  if (restored) {
    ui.alertBox(kNotCompleted);
  } else {
    ui.alertBox(std::string(kNotCompleted) +
                ";;Your data could not all be put back: the copy taken before the upgrade "
                "is kept in the \"BACKUP\" folder.");
  }
  if (restored && legacyNames) switchFileNames(false);
  return UpgradeOutcome::Failed;
}

}  // namespace tlr
