#include "shell/startup_checks.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "data/create.h"
#include "data/file_names.h"
#include "data/pack_aside.h"
#include "data/reindex.h"
#include "data/tables.h"
#include "data/upgrade.h"
#include "kit/dialogs.h"
#include "kit/file_system_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/print_folder.h"
#include "kit/title.h"
#include "platform/os/files.h"
#include "platform/os/name_case.h"
#include "platform/term/console.h"
#include "platform/term/keys.h"
#include "shell/app_exit.h"
#include "shell/print_start.h"
#include "shell/shell_operations.h"
#include "store/save_match.h"

namespace tlr {

namespace {

using xbase::Value;

std::string upper(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return result;
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// The numeric value of a text as VAL() reads it: leading blanks, a sign,
// digits and a point; 0 when the text does not begin with a number.
double numericValue(std::string_view text) {
  const std::string trimmedText = trimmed(text);
  std::size_t end = 0;
  if (end < trimmedText.size() && (trimmedText[end] == '-' || trimmedText[end] == '+')) ++end;
  bool point = false;
  while (end < trimmedText.size() && ((trimmedText[end] >= '0' && trimmedText[end] <= '9') ||
                                      (trimmedText[end] == '.' && !point))) {
    point = point || trimmedText[end] == '.';
    ++end;
  }
  return std::strtod(trimmedText.substr(0, end).c_str(), nullptr);
}

// Data files of the former prefix take the current one.
void renameFormerPrefixFiles() {
  if (dataFileExists("zuv010.dbf")) os::renameByWildcard("zuv0*.*", "tlr0*.*");
}

void refuseSecondInstance() {
  kit::errorBeep();
  kit::alertBox(
      "ERROR:  The application currently does not have EXCLUSIVE access to its system data "
      "files!;;Likely reason is that you are already running \"TLR\" in another window?;Running "
      "more than one \"TLR\" session is not permitted.",
      {"Quit"}, kit::kErrorColour);
}

enum class ControlOpen { Opened, Missing, Refused };

// A control table that cannot be used: the file and what is wrong with it
// are told, and the program ends without changing anything.
[[noreturn]] void endOnDamagedControlTable(const std::string& problem) {
  kit::errorBeep();
  kit::alertBox("ERROR:  " + kit::fileSystemText(problem), {}, kit::kErrorColour);
  appEnd(1);
}

// The control table's file under its numbered or its legacy name.
std::optional<std::filesystem::path> controlFile() {
  std::optional<std::filesystem::path> file = os::resolveNameCase("tlr010.dbf");
  if (!file) file = os::resolveNameCase("control.dbf");
  return file;
}

// Whether this user may not change the data folder's files.
bool dataFolderReadOnly() {
  const std::optional<std::filesystem::path> control = controlFile();
  return control && (::access(".", W_OK) != 0 || ::access(control->c_str(), W_OK) != 0);
}

// The link folders are named after the run that made them, so that one a
// killed run left behind can be told from one still in use.
constexpr std::string_view kLinkFolderPrefix = "tlr-view-";

// A private folder of links to the data files, made the working folder for
// the rest of the run: the links open the tables (read-only), and the work
// tables a view-only run makes are written beside them. The control table
// is a copy of the run's own, whose settings (the view-only flag first) the
// run may change without touching the data folder. It goes at the end of
// the run; one left by a run that was killed goes at a later start
// (removeStaleLinkFolders).
class LinkFolder {
 public:
  ~LinkFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  bool make() {
    std::string pattern =
        (std::filesystem::temp_directory_path() /
         (std::string(kLinkFolderPrefix) + std::to_string(::getpid()) + "-XXXXXX"))
            .string();
    if (::mkdtemp(pattern.data()) == nullptr) return false;
    path_ = pattern;
    std::error_code ec;
    const std::filesystem::path data = std::filesystem::current_path(ec);
    for (const auto& entry : std::filesystem::directory_iterator(data, ec)) {
      if (!entry.is_regular_file(ec)) continue;
      const std::filesystem::path name = entry.path().filename();
      if (upper(name.string()) == "TLR010.DBF" || upper(name.string()) == "CONTROL.DBF") {
        std::filesystem::copy_file(entry.path(), path_ / name, ec);
        std::filesystem::permissions(path_ / name, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ec);
      } else {
        std::filesystem::create_symlink(entry.path(), path_ / name, ec);
      }
      if (ec) return false;
    }
    std::filesystem::current_path(path_, ec);
    return !ec;
  }

 private:
  std::filesystem::path path_;
};

// Removes the link folders of this user's runs that have ended without
// removing their own (killed): only those whose run is no longer there.
void removeStaleLinkFolders() {
  std::error_code ec;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
  if (ec) return;
  for (const auto& entry : std::filesystem::directory_iterator(temp, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kLinkFolderPrefix)) continue;
    // "tlr-view-<process id>-XXXXXX"
    const std::string rest = name.substr(kLinkFolderPrefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || rest.find_first_not_of("0123456789") != dash)
      continue;
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid())
      continue;
    const pid_t owner = static_cast<pid_t>(std::stol(rest.substr(0, dash)));
    if (owner <= 0 || ::kill(owner, 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    std::filesystem::remove_all(entry.path(), ignored);
  }
}

// Opens the control table exclusively: the one lock that keeps a second
// instance off the data folder, so a refusal is not put to the user as
// "Try again" but ends this instance.
ControlOpen openControlExclusively() {
  const std::optional<std::filesystem::path> file = controlFile();
  if (!file) return ControlOpen::Missing;
  const auto outcome = workspace().use(*file, "CONTROL", dbf::Sharing::Exclusive);
  switch (outcome.status) {
    case dbf::OpenStatus::Opened:
      return ControlOpen::Opened;
    case dbf::OpenStatus::RefusedExclusive:
    case dbf::OpenStatus::RefusedShared:
      refuseSecondInstance();
      return ControlOpen::Refused;
    case dbf::OpenStatus::NotFound:
      return ControlOpen::Missing;
    case dbf::OpenStatus::Damaged:
    case dbf::OpenStatus::OsError:
      break;
  }
  endOnDamagedControlTable(outcome.message);
}

// The data version of the open control record: older data is upgraded (the
// upgrade leaves the control table open again, or ends the program), newer
// data is refused untouched. False when the start-up must stop.
bool checkDataVersion() {
  dbf::WorkArea* control = workspace().find("CONTROL");
  // Without its record, or with a version that is blank or no number, the
  // control table is damaged, not of an older version: an upgrade would
  // rebuild every table.
  const std::string damaged = control->table().path().string() + ": damaged: ";
  control->goTop();
  if (control->eof()) endOnDamagedControlTable(damaged + "it holds no control record");
  const auto& fields = control->table().fields();
  if (fields.size() < 4 || fields[3].name != "VERSION") {
    callOperation("UPGRADEAPP", {Value::text("OLD")});
    return true;
  }
  const std::string stored = trimmed(control->get("VERSION").asText());
  if (stored.empty()) endOnDamagedControlTable(damaged + "the data version is blank");
  switch (compareDataVersion(stored)) {
    case DataVersion::NotANumber:
      endOnDamagedControlTable(damaged + "the data version \"" + stored + "\" is not a number");
    case DataVersion::Current:
      callOperation("CHECKFORAPPUPDATE");
      return true;
    case DataVersion::Newer:
      kit::errorBeep();
      kit::alertBox(
          "ERROR:  You are using an older version of TLR !;You need to be running "
          "Software Version " +
          stored + " or newer.;;Application will now shut down.");
      workspace().close("CONTROL");
      return false;
    case DataVersion::Older:
      callOperation("UPGRADEAPP", {Value::text("")});
      return true;
  }
  return true;
}

// A new data folder: the delivered help table takes its numbered names, its
// introduction is shown, and on the user's word the tables are created.
bool firstInstallation() {
  if (dataFileExists("HELP.DBF")) {
    os::renameByWildcard("HELP.*", "TLR050.*");
    if (const auto index = os::resolveNameCase("TLR050.NTX")) os::renameFile(*index, "TLR051.NTX");
  }
  // The help table is part of the delivery: without it there is nothing the
  // help could show for the rest of the run, so the installation stops with
  // the not-found message of the opening.
  if (!netOpenFiles(true, "TLR050", "HELP", true, false,
                    {dbf::IndexDef{.file = "TLR051.NTX", .key = "topic", .condition = {}}})) {
    return false;
  }
  callOperation("HELP", {Value::text("MAIDEN VOYAGE")});
  const int answer = kit::alertBox("Running \"" + std::string(kProgramName) +
                                       "\" for the first time.;Proceed with new installation?",
                                   {"Yes", "No"}, kit::kNoticeColour, 'B');
  const int key = term::console().lastKey();
  if (answer != 1 || key == term::key::PgUp || key == term::key::PgDn) return false;
  appBuild();
  return true;
}

void reportMissingFile(const std::string& name) {
  kit::errorBeep();
  kit::variMessage("Program aborted.", kit::kErrorColour, 'B');
  kit::alertBox("ERROR:  File \"" + name +
                "\" not found!;Contact TLR Support: " + std::string(kSupportEmail));
}

}  // namespace

bool regDefaultConsole() {
  // The program runs in whatever terminal started it; there is no default
  // terminal setting to put right.
  return false;
}

DataVersion compareDataVersion(std::string_view storedVersion) {
  const std::string stored = trimmed(storedVersion);
  if (stored.empty() || stored.front() < '0' || stored.front() > '9')
    return DataVersion::NotANumber;
  if (stored == kDataVersion) return DataVersion::Current;
  return numericValue(stored) > numericValue(kDataVersion) ? DataVersion::Newer
                                                           : DataVersion::Older;
}

std::optional<bool> viewOnlySwitch(const std::optional<std::string>& word) {
  if (!word) return std::nullopt;
  const std::string text = upper(*word);
  if (text == "RO") return true;
  if (text == "FULL") return false;
  return std::nullopt;
}

bool asksForReindex(const std::optional<std::string>& word) {
  if (!word) return false;
  const std::string text = upper(*word);
  return text.rfind("RO", 0) != 0 && text.rfind("FULL", 0) != 0;
}

PresenceCheck checkPresence(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (dataFileExists(name)) continue;
    if (upper(name).find(".NTX") != std::string::npos) return {Presence::IndexMissing, name};
    return {Presence::FileMissing, name};
  }
  return {};
}

StartupCheck checkBeforeStart(const std::optional<std::string>& word) {
  TLR_OP("CHECKBEFORESTART");
  StartupCheck result;
  startPrintingKit();
  renameFormerPrefixFiles();
  if (regDefaultConsole()) {
    kit::errorBeep();
    kit::alertBox(
        "ATTENTION:  Necessary Registry change just made!;Windows 11 detected with incorrect "
        "default Terminal Application.;Application will now close down, please start again.");
    return result;
  }

  // A folder this user cannot write is only looked at, through links from a
  // folder of the run's own.
  removeStaleLinkFolders();
  if (dataFolderReadOnly()) {
    // Printouts are the user's: never into the links' folder, which goes.
    kit::setPrintFolder(std::filesystem::current_path());
    static LinkFolder links;
    if (!links.make()) {
      kit::errorBeep();
      kit::alertBox(
          "ERROR:  The data folder is read-only, and no folder could be made for the "
          "work files.",
          {}, kit::kErrorColour);
      return result;
    }
    result.readOnly = true;
  }

  // A match save cut short by a crash is undone before any table is opened
  // (the tables may be half written), unless another run holds the control
  // table: its save may still be going on.
  std::optional<std::filesystem::path> control = controlFile();
  if (control && !result.readOnly) {
    store::undoInterruptedSave(*control);
    // A pack cut short after it was decided is finished; one cut short
    // before leaves only its copies, which go.
    // So is an upgrade: its tables are all built beside the data first.
    for (const auto finish : {finishInterruptedPack, finishInterruptedUpgrade}) {
      try {
        finish(*control);
      } catch (const std::exception& error) {
        kit::errorBeep();
        kit::alertBox(kit::errorText(error), {}, kit::kErrorColour);
      }
    }
  }

  switch (openControlExclusively()) {
    case ControlOpen::Refused:
      return result;
    case ControlOpen::Opened: {
      if (!checkDataVersion()) return result;
      // Held exclusively now, so no other run can be building an index here.
      if (!result.readOnly) removeLeftOverIndexBuilds();
      dbf::WorkArea* control = workspace().find("CONTROL");
      workspace().select(control);
      control->goTop();
      // The table is held exclusively, so the flag is written without a lock.
      // A read-only folder's run is view-only, whatever the word.
      const std::optional<bool> viewOnly =
          result.readOnly ? std::optional<bool>(true) : viewOnlySwitch(word);
      if (viewOnly) {
        control->set("VIEWONLY", Value::logical(*viewOnly));
        control->commit();
      }
      result.viewOnly = control->get("VIEWONLY").asLogical();
      callOperation("SETPRNDEFAULTS", {Value::logical(false)});
      workspace().close("CONTROL");
      break;
    }
    case ControlOpen::Missing:
      if (!firstInstallation()) return result;
      break;
  }

  const std::vector<std::string> names =
      dataFileExists("tlr010.dbf") ? numberedFileNames() : legacyFileNames();
  const PresenceCheck presence = checkPresence(names);
  if (presence.presence == Presence::FileMissing) {
    reportMissingFile(presence.missing);
    return result;
  }
  if (presence.presence == Presence::IndexMissing) reindexFiles("");
  switchFileNames(true);
  workspace().closeAll();
  result.goOn = true;
  return result;
}

}  // namespace tlr
