#include "data/reindex.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/file_names.h"
#include "data/index_defs.h"
#include "data/open_files.h"
#include "data/pack_aside.h"
#include "data/tables.h"
#include "kit/file_system_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/startup.h"
#include "platform/dbf/ntx_temporary.h"
#include "platform/dbf/recovery_files.h"
#include "platform/os/name_case.h"

namespace tlr {
namespace {

// The tables the work goes through, in order, with their number of indexes:
// the progress of a re-index counts records, each table's weighted by the
// indexes built over it, so the gauge advances evenly.
struct WorkTable {
  std::string_view alias;
  int indexCount;
};
constexpr std::array<WorkTable, 5> kWorkTables{{
    {"CUMULATE", 14},
    {"TEAMTYPE", 2},
    {"OPPONENT", 2},
    {"FIXTURES", 3},
    {"INDIV", 1},
}};

constexpr std::string_view kUtilityTitle = "REINDEX UTILITY \xDE TALLORA Ver: 4.30";
constexpr std::string_view kHeadingColour = "W+/B,N/BG,,,W+/B";
constexpr std::string_view kWorkColour = "B/BG,BG+/N,,,B/BG";

std::string trimmedUpper(std::string text) {
  const auto first = text.find_first_not_of(' ');
  const auto last = text.find_last_not_of(' ');
  text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The title of every screen: the club name, then the program and version.
std::string mainTitle() {
  std::string club;
  if (dbf::WorkArea* control = workspace().find("CONTROL"))
    club = control->get("CLUBNAME").asText();
  return trimmedUpper(club) + " \xDE TALLORA Ver: " + std::string(kDataVersion);
}

// The start-up utility refuses a players table of an older layout, which
// only the upgrade may rebuild.
bool playersTableIsCurrent(const std::vector<std::string>& names) {
  if (!netOpenFiles(true, names[kCumulateDbf - 1], "CUMULATE")) return false;
  const std::size_t fieldCount = workspace().find("CUMULATE")->table().fields().size();
  workspace().close("CUMULATE");
  if (fieldCount < static_cast<std::size_t>(kLeastCurrentPlayerFields)) {
    storeUi().errorBeep();
    storeUi().alertBox(
        "SYSTEM VERSION MISMATCH ERROR:;The Re-index utility has detected that the data files "
        "are from an earlier version of TLR",
        {"Upgrade Required"});
    return false;
  }
  return true;
}

bool permanentTablesOpen() {
  for (std::string_view alias :
       {"CONTROL", "HELP", "CUMULATE", "TEAMTYPE", "OPPONENT", "FIXTURES", "INDIV"}) {
    if (workspace().find(alias) == nullptr) return false;
  }
  return true;
}

// The pack is all or nothing (pack_aside.h): the tables stay open on their
// old files until the caller opens them again. The gauge is drawn only once
// the pack has passed its checks: a pack refused before it starts is told
// on the screen as it was.
void packTables(const std::vector<std::string>& names) {
  StoreUi& ui = storeUi();
  std::vector<std::string_view> aliases;
  for (const WorkTable& table : kWorkTables) aliases.push_back(table.alias);
  int step = 0;
  packAside(
      aliases, names, [&] { ui.drawGauge("REMOVING DELETED RECORDS"); },
      [&] {
        ui.updateGauge(20.0 * ++step);
        ui.pause(0.5);
      });
}

class IndexBuilder {
 public:
  explicit IndexBuilder(std::uint64_t total) : total_(total) {}

  // Builds the definitions over the area afresh, in order, so that the n-th
  // becomes order n.
  void build(dbf::WorkArea& area, const std::vector<dbf::IndexDef>& defs) {
    area.closeIndexes();
    const std::uint64_t records = area.recordCount();
    for (const dbf::IndexDef& def : defs) {
      area.createIndex(def, [this](std::uint32_t read, std::uint32_t) {
        storeUi().indexBar(done_ + read, total_);
      });
      done_ += records;
    }
  }

 private:
  std::uint64_t total_;
  std::uint64_t done_ = 0;
};

void rebuildIndexes(const std::vector<std::string>& names) {
  storeUi().drawGauge("RE-INDEXING FILES");
  std::uint64_t total = 0;
  for (const WorkTable& table : kWorkTables) {
    total += std::uint64_t{workspace().find(table.alias)->recordCount()} *
             static_cast<std::uint64_t>(table.indexCount);
  }
  // The delivered help index is left alone; it is built only when neither
  // of its names exists.
  const bool buildHelpIndex = !dataFileExists("tlr051.ntx") && !dataFileExists("help.ntx");
  dbf::WorkArea* help = workspace().find("HELP");
  if (buildHelpIndex && help != nullptr) total += help->recordCount();

  IndexBuilder builder(total);
  if (buildHelpIndex && help != nullptr) {
    builder.build(*help, indexDefsFor("HELP", names));
    workspace().close("HELP");
  }
  for (const WorkTable& table : kWorkTables) {
    builder.build(*workspace().find(table.alias), indexDefsFor(table.alias, names));
  }
}

// An index's file name, in any letter case: the permanent tables' under
// either naming, the menu's, the work tables'. Every index is built under
// its name followed by ".tmp" and the builder's process id.
bool isIndexFileName(std::string_view name) {
  return dbf::isBareDataFileName(name) &&
         os::sameNameIgnoringCase(std::filesystem::path(name).extension(), ".NTX");
}

// Whether a process of that id is still running (or cannot be told apart
// from one that is).
bool processRunning(pid_t process) {
  return process == ::getpid() || ::kill(process, 0) == 0 || errno != ESRCH;
}

}  // namespace

void removeLeftOverIndexBuilds() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(".", ec)) {
    // A build writes a file of its own: a link under its name is not one.
    if (!std::filesystem::is_regular_file(entry.symlink_status(ec))) continue;
    const std::optional<dbf::IndexBuildTemporary> left =
        dbf::parseIndexBuildTemporary(entry.path().filename().string());
    if (!left || !isIndexFileName(left->indexFile) || processRunning(left->process)) continue;
    std::error_code ignored;
    std::filesystem::remove(entry.path(), ignored);  // one that stays goes at the next start
  }
}

ReindexResult reindexFiles(std::string_view requestedMode) {
  TLR_OP("ReindexFiles");
  const std::vector<std::string> names = switchFileNames(true);
  const std::string_view mode =
      (requestedMode == "FUNC" || requestedMode == "PACK" || requestedMode == "UPGRADE")
          ? requestedMode
          : std::string_view();
  const bool pack = mode == "PACK";
  const bool tablesOpenBefore = pack || mode == "FUNC";
  StoreUi& ui = storeUi();

  auto finishScreen = [&] {
    if (mode.empty()) {
      ui.setColour("w/n");
      ui.clearScreen();
    }
  };

  if (tablesOpenBefore) {
    ui.resetScreen(mainTitle());
  } else {
    ui.setCursor(false);
    ui.resetScreen(kUtilityTitle);
    if (mode.empty() && !playersTableIsCurrent(names)) {
      finishScreen();
      return ReindexResult::Stopped;
    }
  }

  ui.centreTop(pack ? "PACK FILES UTILITY" : "RE-INDEX FILES UTILITY", kHeadingColour);
  const std::string previousColour = ui.setColour(kWorkColour);

  ReindexResult result = ReindexResult::Completed;
  const bool opened = tablesOpenBefore ? permanentTablesOpen() : initFiles(mode);
  if (!opened) {
    ui.errorBeep();
    ui.alertBox("SYSTEM ERROR:  Unable to open all necessary database files.  Re-Install!");
    if (!tablesOpenBefore) workspace().closeAll();
    result = ReindexResult::OpenFailed;
  } else {
    try {
      if (pack) {
        packTables(names);
      } else {
        rebuildIndexes(names);
      }
    } catch (const PackLeftToFinish& error) {
      // Some tables are packed and others not yet: nothing may use them
      // until the next start has finished the renames.
      ui.errorBeep();
      ui.alertBox("ERROR:  The files could not be packed!;" + kit::fileSystemText(error.what()) +
                      ";;TLR will now close. The pack is finished when TLR is next started.",
                  {}, kit::kErrorColour);
      workspace().closeAll();
      kit::endProgram(1);
    } catch (const std::exception& error) {
      // An index is replaced only once its new file is complete, so each
      // index is whole, old or new, and agrees with its unchanged table.
      ui.errorBeep();
      ui.alertBox(std::string("ERROR:  The files could not be ") +
                      (pack ? "packed!;" : "re-indexed!;") + kit::fileSystemText(error.what()) +
                      ";;Nothing has been changed.",
                  {}, kit::kErrorColour);
      result = ReindexResult::Failed;
    }
    workspace().closeAll();
    if (tablesOpenBefore && !initFiles("FUNC", false)) {
      ui.errorBeep();
      ui.alertBox(std::string("SYSTEM ERROR:  Unable to re-open files after ") +
                      (pack ? "PACK" : "RE-INDEX") + "!",
                  {"Close TLR"}, kit::kErrorColour);
      result = ReindexResult::ReopenFailed;
    }
  }

  ui.setColour(previousColour);
  // Success is sounded only for work that was done.
  if (result == ReindexResult::Completed && mode != "UPGRADE") ui.successTones();
  finishScreen();
  return result;
}

}  // namespace tlr
