#include "shell/backup.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

#include "data/open_files.h"
#include "kit/dialogs.h"
#include "kit/file_system_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "platform/dbf/table.h"
#include "platform/os/downloads.h"
#include "platform/os/files.h"
#include "platform/os/run_program.h"
#include "platform/os/wildcard.h"
#include "shell/app_exit.h"

namespace tlr {

namespace {

namespace fs = std::filesystem;

// The archiver's console self-extractor module as Debian installs it; when
// it is elsewhere the archiver looks for its own.
constexpr std::string_view kSfxModule = "/usr/lib/p7zip/7zCon.sfx";
// The tables and memo files; indexes are rebuilt from them.
constexpr std::string_view kBackupFiles = "*.db?";

std::string& archiver() {
  static std::string program = "7za";
  return program;
}

bool isControlTable(const fs::path& file) {
  const std::string name = kit::upperCase(file.filename().string());
  return name == "TLR010.DBF" || name == "CONTROL.DBF";
}

// A folder of its own for the copy of the control table, removed with it.
class StagingFolder {
 public:
  StagingFolder() {
    std::string pattern = (fs::temp_directory_path() / "tlr-backup-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~StagingFolder() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  StagingFolder(const StagingFolder&) = delete;
  StagingFolder& operator=(const StagingFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A copy of the control table, under its own name, that says view-only, so
// that the club members' copy runs view-only while the working data keeps
// its mode. Empty when the copy could not be made, with why in `failure`.
fs::path viewOnlyControlCopy(const fs::path& control, const StagingFolder& staging,
                             std::string& failure) {
  if (staging.path().empty()) {
    failure = (fs::temp_directory_path() / "tlr-backup-XXXXXX").string() +
              ": cannot be made: " + std::strerror(errno);
    return {};
  }
  const fs::path copy = staging.path() / control.filename();
  if (const int error = os::copyFile(control, copy); error != 0) {
    failure = copy.string() + ": cannot be written: " + std::strerror(error);
    return {};
  }
  try {
    auto opened = dbf::Table::open(copy, dbf::Sharing::Exclusive);
    if (!opened.table) {
      failure = opened.message;
      return {};
    }
    opened.table->goTo(1);
    opened.table->set("VIEWONLY", xbase::Value::logical(true));
    opened.table->commit();
  } catch (const dbf::DbfError& error) {
    failure = error.what();
    return {};
  }
  return copy;
}

void eraseQuietly(const fs::path& file) {
  std::error_code ignored;
  fs::remove(file, ignored);
}

}  // namespace

std::string regFindDownloadFolder() {
  return os::downloadsFolder().string();
}

std::string writeBackupArchive(const fs::path& archive, bool viewOnlyCopy) {
  const fs::path working = fs::current_path();
  std::error_code error;
  fs::create_directories(archive.parent_path(), error);

  // The archiver writes a name of its own; the earlier archive is replaced
  // only by a complete new one.
  const fs::path partial = archive.parent_path() / ("~" + archive.filename().string());
  eraseQuietly(partial);  // left by a run that was cut short

  const std::string sfx =
      fs::exists(kSfxModule) ? "-sfx" + std::string(kSfxModule) : std::string("-sfx");
  std::vector<std::string> args = {"a", "-t7z", sfx, "-y", "--", partial.string()};
  StagingFolder staging;
  for (const fs::path& file : os::listMatching(working, kBackupFiles)) {
    if (viewOnlyCopy && isControlTable(file)) {
      std::string failure;
      const fs::path copy = viewOnlyControlCopy(file, staging, failure);
      if (copy.empty()) return failure;
      args.push_back(copy.string());  // stored under its name alone
    } else {
      args.push_back(file.filename().string());
    }
  }

  os::RunOptions options;
  options.output = os::RunOptions::Output::Discard;  // the screen stays as it is
  options.workingFolder = working;
  const os::RunResult result = os::runProgram(archiver(), args, options);
  std::string failure;
  if (!result.started) {
    failure = archiver() + ": cannot be run: " + std::strerror(result.startError);
  } else if (result.exitCode != 0) {
    failure = os::shownPath(partial) + ": the archiver ended with code " +
              std::to_string(result.exitCode);
  } else if (!fs::is_regular_file(partial)) {
    failure = os::shownPath(partial) + ": not written by the archiver";
  }
  if (!failure.empty()) {
    eraseQuietly(partial);
    return failure;
  }
  // A self-extracting archive is a program.
  fs::permissions(partial, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                  fs::perm_options::add, error);
  fs::rename(partial, archive, error);
  if (error) {
    eraseQuietly(partial);
    return os::shownPath(archive) + ": cannot be written: " + error.message();
  }
  return {};
}

void backupTlr(bool ask) {
  TLR_OP("BACKUPTLR");
  const kit::ScreenImage screen = kit::screenSave();
  bool forClubMembers = false;
  if (ask) {
    kit::resetScreen(titleText());
    kit::centreTop("BACKUP UTILITY", kit::kTextColour);
    forClubMembers =
        kit::alertBox(
            "BACKUP TYPE REQUIRED:;Is this backup for creating a shared instance of TLR for "
            "other Club Members to view?",
            {"Yes", "No"}, "w+/r,w+/b", 'C', 'C', "BACKUP") == 1;
  }

  // Closing writes everything to the files the archiver reads.
  workspace().closeAll();
  const fs::path archive = fs::path(regFindDownloadFolder()) / kBackupArchive;
  const std::string failure = writeBackupArchive(archive, forClubMembers);
  kit::alertBox(failure.empty()
                    ? "All Good!;;Backup written to:;" + kit::fileSystemText(os::shownPath(archive))
                    : "FAIL!;;" + kit::fileSystemText(failure));

  if (!initFiles("FUNC", false)) {
    kit::alertBox("CODER ERROR:  Unable to re-open files after BACKUP!", {"Close TLR"});
    appExit();
  }
  kit::screenRest(screen);
}

void setArchiverProgram(std::string program) {
  archiver() = std::move(program);
}

}  // namespace tlr
