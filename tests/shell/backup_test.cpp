// The data backup: a self-extracting archive of the working folder's tables
// in a Downloads folder of the test's own, a view-only copy for club
// members that leaves the working data as it was, and an archiver failure
// or an archive that cannot be put in place, told with the reason, that
// leave the earlier archive in place.
#include "shell/backup.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <utility>

#include "help_test_support.h"
#include "kit/network.h"
#include "platform/dbf/table.h"
#include "platform/os/wildcard.h"
#include "tests/support/process.h"

namespace tlr::testing {
namespace {

namespace fs = std::filesystem;
namespace key = term::key;

// Points the Downloads folder of this process at a folder of the test's.
class DownloadsHere {
 public:
  explicit DownloadsHere(const fs::path& base) : config_(base / "config"), downloads_(base / "dl") {
    fs::create_directories(config_);
    std::ofstream(config_ / "user-dirs.dirs")
        << "XDG_DOWNLOAD_DIR=\"" << downloads_.string() << "\"\n";
    if (const char* previous = std::getenv("XDG_CONFIG_HOME")) previous_ = previous;
    ::setenv("XDG_CONFIG_HOME", config_.c_str(), 1);
  }
  ~DownloadsHere() {
    if (previous_)
      ::setenv("XDG_CONFIG_HOME", previous_->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
  }
  DownloadsHere(const DownloadsHere&) = delete;
  DownloadsHere& operator=(const DownloadsHere&) = delete;
  const fs::path& folder() const { return downloads_; }

 private:
  fs::path config_;
  fs::path downloads_;
  std::optional<std::string> previous_;
};

std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool viewOnlyIn(const fs::path& controlTable) {
  auto opened = dbf::Table::open(controlTable, dbf::Sharing::Shared);
  EXPECT_TRUE(opened.table) << opened.message;
  if (!opened.table) return false;
  opened.table->goTo(1);
  return opened.table->get("VIEWONLY").asLogical();
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
  return names;
}

class Backup : public InstalledFolder {
 protected:
  void TearDown() override {
    setArchiverProgram("7za");
    InstalledFolder::TearDown();
  }

  fs::path archive() const { return downloads_.folder() / "TLR-BACK.exe"; }

  // Runs the menu's backup, answering the question, and gives back what the
  // closing notice said.
  std::string backUp(bool forClubMembers) {
    ScreenGrab grab(screen_);
    screen_.press({forClubMembers ? int('Y') : int('N'), key::F8, key::Enter});
    EXPECT_TRUE(screen_.run([] { callOperation("BACKUPTLR", {xbase::Value::logical(true)}); }))
        << screen_.dump();
    EXPECT_EQ(grab.count(), 1);
    if (grab.count() != 1) return {};
    notice = grab.shot(0);
    for (const char* answer : {"All Good!", "FAIL!"})
      if (grab.saw(answer)) return answer;
    return grab.shot(0);
  }

  // Runs the archive as the club member would, into a folder of its own.
  fs::path extracted() {
    const fs::path into = folder_.path() / "member";
    fs::create_directories(into);
    const auto run = test::runProgram({archive().string(), "-o" + into.string(), "-y"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return into;
  }

  DownloadsHere downloads_{folder_.path()};
  std::string notice;  // the screen of the last closing notice
};

TEST_F(Backup, AllGoodNamesTheArchiveItWrote) {
  // The Downloads folder below the home folder, which the notice writes "~".
  const char* home = std::getenv("HOME");
  const std::optional<std::string> previousHome =
      home != nullptr ? std::optional<std::string>(home) : std::nullopt;
  ::setenv("HOME", folder_.path().c_str(), 1);
  ScreenGrab grab(screen_);
  screen_.press({'N', key::F8, key::Enter});
  EXPECT_TRUE(screen_.run([] { callOperation("BACKUPTLR", {xbase::Value::logical(true)}); }))
      << screen_.dump();
  if (previousHome) {
    ::setenv("HOME", previousHome->c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
  ASSERT_EQ(grab.count(), 1);
  EXPECT_NE(grab.shot(0).find("All Good!"), std::string::npos) << grab.shot(0);
  EXPECT_NE(grab.shot(0).find("Backup written to:"), std::string::npos) << grab.shot(0);
  EXPECT_NE(grab.shot(0).find("~/dl/TLR-BACK.exe"), std::string::npos) << grab.shot(0);
  EXPECT_TRUE(fs::is_regular_file(archive()));
}

TEST_F(Backup, TheArchiveHoldsEveryTableAndMemoFileAndTheTablesReopen) {
  EXPECT_EQ(regFindDownloadFolder(), downloads_.folder().string());
  ASSERT_EQ(backUp(false), "All Good!");
  ASSERT_TRUE(fs::is_regular_file(archive()));
  EXPECT_TRUE((fs::status(archive()).permissions() & fs::perms::owner_exec) != fs::perms::none);
  EXPECT_FALSE(fs::exists(downloads_.folder() / "~TLR-BACK.exe"));

  const fs::path member = extracted();
  std::set<std::string> expected;
  for (const auto& file : os::listMatching(folder_.path(), "*.db?"))
    expected.insert(file.filename());
  EXPECT_EQ(namesIn(member), expected);
  EXPECT_TRUE(expected.count("TLR010.DBF") && expected.count("TLR070.DBT") &&
              expected.count("TLR050.DBT"));
  EXPECT_EQ(fileBytes(member / "TLR070.DBF"), fileBytes(folder_.path() / "TLR070.DBF"));
  EXPECT_FALSE(viewOnlyIn(member / "TLR010.DBF"));

  // The seven tables are open again, and the screen is as it was.
  for (const char* alias :
       {"CONTROL", "HELP", "CUMULATE", "TEAMTYPE", "OPPONENT", "FIXTURES", "INDIV"})
    EXPECT_NE(workspace().find(alias), nullptr) << alias;
}

TEST_F(Backup, AClubMembersCopyIsViewOnlyAndTheWorkingDataIsNot) {
  ASSERT_EQ(backUp(true), "All Good!");
  EXPECT_TRUE(viewOnlyIn(extracted() / "TLR010.DBF"));
  // The 7-Zip tool reads the same archive.
  const fs::path again = folder_.path() / "again";
  const auto run = test::runProgram({"7za", "x", "-y", "-o" + again.string(), archive().string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(viewOnlyIn(again / "TLR010.DBF"));

  EXPECT_FALSE(workspace().find("CONTROL")->get("VIEWONLY").asLogical());
  workspace().closeAll();
  EXPECT_FALSE(viewOnlyIn(folder_.path() / "TLR010.DBF"));
}

TEST_F(Backup, AFailedArchiverLeavesTheEarlierArchive) {
  ASSERT_EQ(backUp(false), "All Good!");
  const std::string earlier = fileBytes(archive());

  // The archiver, and why the notice says it failed.
  const std::pair<const char*, const char*> cases[] = {
      {"false", "~TLR-BACK.exe: the archiver ended with code 1"},
      {"no-such-archiver-tlr", "no-such-archiver-tlr: cannot be run: No such file or directory"}};
  for (const auto& [failing, why] : cases) {
    setArchiverProgram(failing);
    EXPECT_EQ(backUp(true), "FAIL!") << failing;
    EXPECT_NE(notice.find(why), std::string::npos) << notice;
    EXPECT_EQ(fileBytes(archive()), earlier) << failing;
    EXPECT_EQ(namesIn(downloads_.folder()), std::set<std::string>{"TLR-BACK.exe"});
    EXPECT_NE(workspace().find("INDIV"), nullptr);
  }
  // The earlier archive still restores the data.
  EXPECT_FALSE(viewOnlyIn(extracted() / "TLR010.DBF"));
}

// The new archive cannot take the earlier one's name (a folder of that
// name, not empty, is in the way): the notice says which file and why.
TEST_F(Backup, AnArchiveThatCannotTakeItsNameIsToldWithTheReason) {
  fs::create_directories(archive() / "kept");
  EXPECT_EQ(backUp(false), "FAIL!");
  EXPECT_NE(notice.find("/TLR-BACK.exe:"), std::string::npos) << notice;
  EXPECT_NE(notice.find("cannot be written: Is a directory"), std::string::npos) << notice;
  EXPECT_EQ(namesIn(downloads_.folder()), std::set<std::string>{"TLR-BACK.exe"});
  EXPECT_NE(workspace().find("INDIV"), nullptr);
}

TEST_F(Backup, ANewArchiveReplacesTheEarlierOne) {
  ASSERT_EQ(backUp(false), "All Good!");
  ASSERT_EQ(backUp(true), "All Good!");
  EXPECT_TRUE(viewOnlyIn(extracted() / "TLR010.DBF"));
}

}  // namespace
}  // namespace tlr::testing
