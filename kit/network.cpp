/*
 * Resolves table and index names to real files, opens them in the program-wide workspace and tells
 * the user about each refusal through the installed StoreUi. netOpenFiles runs the two steps in
 * order: the table first, then openIndexes, which takes no table argument and works on whichever
 * area is selected. Record locking relies on the selected area in the same way. Refusals by other
 * users loop until the user gives up, so these calls can block on a box.
 */
#include "kit/network.h"

#include "kit/file_system_text.h"
#include "kit/text_layout.h"

#include <algorithm>
#include <filesystem>

#include "platform/os/name_case.h"

namespace tlr {

StoreUi& kitStoreUi();  // the kit's boxes and frame (network_screen.cpp)

namespace {

StoreUi* installedUi = nullptr;

using kit::trimmed;
using kit::upperCase;

// A name whose last four characters hold no "." gets the extension.
std::string withDefaultExtension(std::string_view name, std::string_view extension) {
  // Four characters cover a dot and an extension of up to three letters: "STOCK.DBF" stays as it
  // is, "STOCK" becomes "STOCK.DBF", and "STOCK.DATA" becomes "STOCK.DATA.DBF".
  const std::string_view tail = name.size() > 4 ? name.substr(name.size() - 4) : name;
  std::string result(name);
  if (tail.find('.') == std::string_view::npos) result += extension;
  return result;
}

// The bare file name: no folder part (either separator), no extension.
std::string bareName(std::string_view name) {
  // The folder goes first so that a dot inside a folder name is not taken for the extension:
  // "C:\V1.2\STOCK" gives "STOCK".
  const auto separator = name.find_last_of("\\/");
  if (separator != std::string_view::npos) name.remove_prefix(separator + 1);
  const auto dot = name.rfind('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  return std::string(name);
}

// Folder separators of the old data folders ("C:\DATA\X.DBF") are turned into
// the system's, so that such a name still finds its file.
std::filesystem::path toPath(std::string_view name) {
  std::string text(name);
  std::replace(text.begin(), text.end(), '\\', '/');
  return std::filesystem::path(text);
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  // Compares the files themselves, not the spelling of their paths. An error, such as a file that
  // has vanished, counts as different.
  std::error_code error;
  const bool same = std::filesystem::equivalent(a, b, error);
  return !error && same;
}

void reportNotFound(const std::string& upperFile) {
  storeUi().errorBeep();
  storeUi().alertBox("ERROR:  Database (" + upperFile +
                     ") not found!;Contact Customer Support (see manual for details).");
}

}  // namespace

dbf::Workspace& workspace() {
  static dbf::Workspace programWorkspace;
  return programWorkspace;
}

StoreUi& storeUi() {
  return installedUi != nullptr ? *installedUi : kitStoreUi();
}
void setStoreUi(StoreUi* ui) {
  // The pointer is kept, not owned: the display must outlive its use here or be replaced first.
  installedUi = ui;
}

bool exclusiveOrShared(std::string_view file, bool shared, std::string_view alias, bool readOnly,
                       bool newArea) {
  const std::string fileName = withDefaultExtension(file, ".DBF");
  const std::string upperFile = upperCase(fileName);
  // With no alias given, "data\stock" becomes "DATA\STOCK.DBF" and then the alias "STOCK".
  const std::string areaAlias = alias.empty() ? bareName(upperFile) : std::string(alias);

  // Resolved before any area is touched, so a missing file leaves the current table open even when
  // newArea is false.
  const auto found = os::resolveNameCase(toPath(fileName));
  if (!found) {
    reportNotFound(upperFile);
    return false;
  }

  // Another pass happens only after "Try again"; every other outcome returns.
  for (;;) {
    if (dbf::WorkArea* open = workspace().find(areaAlias)) {
      storeUi().errorBeep();
      workspace().select(open);
      // Answering "already open" for another file under the same alias would
      // let the caller work on the wrong table.
      if (!sameFile(open->table().path(), *found)) {
        storeUi().alertBox(
            "ERROR:  Database (" + upperFile + ") cannot be opened;Alias (" + upperCase(areaAlias) +
            ") is already in use by database (" +
            upperCase(kit::fileSystemText(open->table().path().filename().string())) + ").");
        return false;
      }
      // The table keeps the sharing and access it was opened with; the arguments of this call are
      // not applied to it.
      storeUi().alertBox("Database (" + upperFile + ") is already open.");
      return true;
    }

    // Reusing the area closes its table before the open is tried, so a refused open does not bring
    // the old table back.
    if (!newArea) {
      if (dbf::WorkArea* current = workspace().selected()) workspace().close(current->alias());
    }
    const auto outcome =
        workspace().use(*found, areaAlias, shared ? dbf::Sharing::Shared : dbf::Sharing::Exclusive,
                        readOnly ? dbf::Access::ReadOnly : dbf::Access::ReadWrite);
    switch (outcome.status) {
      case dbf::OpenStatus::Opened:
        return true;
      case dbf::OpenStatus::NotFound:
        reportNotFound(upperFile);
        return false;
      case dbf::OpenStatus::RefusedExclusive:
      case dbf::OpenStatus::RefusedShared: {
        storeUi().errorBeep();
        const int choice =
            storeUi().alertBox("ERROR: Database (" + upperFile + ") cannot be opened " +
                                   (shared ? "SHARED" : "EXCLUSIVELY") +
                                   "; as it is being used EXCLUSIVELY by someone else.",
                               {"Try again", "Abort"});
        // Only button 1 retries; "Abort" (2) and Esc (0) both give up.
        if (choice != 1) return false;
        break;  // try again
      }
      case dbf::OpenStatus::Damaged:
      case dbf::OpenStatus::OsError:
        storeUi().errorBeep();
        storeUi().alertBox("ERROR:  " + kit::fileSystemText(outcome.message));
        return false;
    }
  }
}

bool openIndexes(const std::vector<dbf::IndexDef>& indexes) {
  if (indexes.empty()) return true;
  dbf::WorkArea* area = workspace().selected();
  for (const dbf::IndexDef& index : indexes) {
    const std::string name = withDefaultExtension(index.file.string(), ".ntx");
    const auto found = os::resolveNameCase(toPath(name));
    // Having no selected area is reported in the same words as a missing index file.
    if (!found || area == nullptr) {
      storeUi().errorBeep();
      storeUi().alertBox("ERROR:  Index (\"" + upperCase(name) +
                         "\") not found!;Contact Customer Support (see manual for details).");
      // Indexes attached earlier in the loop go with the table, so the caller never gets one that
      // carries only part of its list.
      if (area != nullptr) workspace().close(area->alias());
      return false;
    }
    // The caller's list is const, so the resolved path goes into a copy.
    dbf::IndexDef def = index;
    def.file = *found;
    area->openIndex(def);
  }
  area->setOrder(1);
  return true;
}

bool netOpenFiles(bool newArea, std::string_view file, std::string_view alias, bool shared,
                  bool readOnly, const std::vector<dbf::IndexDef>& indexes) {
  if (!exclusiveOrShared(file, shared, alias, readOnly, newArea)) return false;
  return indexes.empty() || openIndexes(indexes);
}

void closeDbf(const std::vector<std::string>& aliases) {
  for (const std::string& alias : aliases) {
    // Aliases that are not open are skipped, which also makes a repeated alias harmless.
    if (workspace().find(alias) != nullptr) workspace().close(alias);
  }
}

bool networkRecordLock() {
  dbf::WorkArea* area = workspace().selected();
  if (area == nullptr) return false;
  for (;;) {
    if (area->lockRecord()) return true;
    storeUi().errorBeep();
    const int choice = storeUi().alertBox("ERROR:  Unable to lock record in (" +
                                              upperCase(trimmed(area->alias())) +
                                              ") database!;Locked by another user.",
                                          {"Try again", "Abort"});
    // As with opening a table, Esc counts as giving up.
    if (choice != 1) return false;
  }
}

}  // namespace tlr
