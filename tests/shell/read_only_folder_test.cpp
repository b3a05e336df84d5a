// A club's folder copied to read-only media (every file and the folder made
// read-only) is looked at by a user who may not write it: the real program
// in tmux, with and without the word RO, opens it view-only and shows a
// stored match, the players' register and the batting averages, and the
// folder is left exactly as it was; a report printed there outlives the run.
//
// As root every file is writable whatever its mode, so the program runs as
// the user "nobody" (setpriv); without setpriv a root run skips the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/shell/end_to_end_fixture.h"

namespace tlr::e2e {
namespace {

class ReadOnlyFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::canonical(temp_.path());
    // Others must reach the folders below to read the club.
    fs::permissions(root_, fs::perms::all & ~(fs::perms::group_write | fs::perms::others_write));
    if (::geteuid() == 0) {
      if (test::runProgram({"setpriv", "--version"}).exitCode != 0)
        GTEST_SKIP() << "running as root without setpriv: a read-only folder cannot be shown";
      asUser_ = {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"};
    }
    club_ = root_ / "club";
    home_ = root_ / "home";
    fs::create_directories(home_);
    if (::geteuid() == 0) test::runProgram({"chown", "nobody", home_.string()});
    fs::create_directories(club_);
    const test::ProgramResult prepared =
        test::runProgram({buildDir() + "/tools/crash_road", "prepare", club_.string()});
    ASSERT_EQ(prepared.exitCode, 0);
    for (const auto& entry : fs::directory_iterator(club_))
      fs::permissions(entry.path(),
                      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(club_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read |
                               fs::perms::others_exec);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(club_, fs::perms::owner_all, fs::perm_options::add, ignored);
  }

  std::unique_ptr<test::TmuxSession> start(bool withRo) {
    std::vector<std::string> command = asUser_;
    command.insert(command.end(), {"env", "HOME=" + home_.string(), buildDir() + "/tlr"});
    if (withRo) command.push_back("RO");
    return std::make_unique<test::TmuxSession>(command, 80, 30, club_.string());
  }

  test::TempDir temp_;
  fs::path root_, club_, home_;
  std::vector<std::string> asUser_;
};

class ReadOnlyFolderTest : public ReadOnlyFolder, public ::testing::WithParamInterface<bool> {};

TEST_P(ReadOnlyFolderTest, ShowsTheMatchesTheRegisterAndTheAveragesAndChangesNothing) {
  const auto before = folderFiles(club_);
  auto tlr = start(GetParam());
  ASSERT_TRUE(tlr->started());
  // View-only: the Matches menu offers only "View Match".
  ASSERT_TRUE(tlr->waitFor("View Match", kStepTimeout)) << tlr->capture();
  EXPECT_EQ(tlr->capture().find("Add New Match"), std::string::npos) << tlr->capture();

  // A stored match.
  tlr->sendKeys({"Enter"});
  ASSERT_TRUE(tlr->waitFor("VIEW MATCH FIXTURES", kStepTimeout)) << tlr->capture();
  ASSERT_TRUE(tlr->waitFor("06/05/2023", kStepTimeout)) << tlr->capture();
  // The list's border shows the match's scores and result too: the summary
  // is known by its heading.
  tlr->sendKeys({"Enter"});
  ASSERT_TRUE(tlr->waitFor("MATCH SUMMARY", kStepTimeout)) << tlr->capture();
  ASSERT_TRUE(tlr->waitFor("Won by 25 runs", kStepTimeout)) << tlr->capture();
  ASSERT_TRUE(tlr->waitFor("150 for 9", kStepTimeout)) << tlr->capture();
  ASSERT_TRUE(answer(*tlr, "Continue     Abort", {"Right", "Enter"}));  // "Abort"
  ASSERT_TRUE(answer(*tlr, "VIEW MATCH FIXTURES", {"Escape"}));
  ASSERT_TRUE(tlr->waitFor("View Match", kStepTimeout)) << tlr->capture();

  // The players' register.
  tlr->sendKeys({"Escape"});
  ASSERT_TRUE(tlr->waitFor("About TLR", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"Left"});  // from "Other" to "Data Files"
  ASSERT_TRUE(tlr->waitFor("Players", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"Enter"});
  ASSERT_TRUE(tlr->waitFor("Adams", kStepTimeout)) << tlr->capture();
  ASSERT_TRUE(tlr->waitFor("Baker", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"Escape"});
  ASSERT_TRUE(tlr->waitFor("Players", kStepTimeout)) << tlr->capture();

  // The batting averages.
  tlr->sendKeys({"Escape"});
  ASSERT_TRUE(tlr->waitFor("About TLR", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"Left", "Left"});  // from "Other" to "Analysis"
  ASSERT_TRUE(openTeamCumulativeStats(*tlr));
  ASSERT_TRUE(chooseFromMenu(*tlr, "AVES & STATS MENU", 3, "3. Batting"));
  ASSERT_TRUE(chooseFromMenu(*tlr, "Select BATTING data to view?", 1, "Averages"));
  ASSERT_TRUE(tlr->waitFor("BATTING AVERAGES:", kStepTimeout)) << tlr->capture();
  ASSERT_TRUE(tlr->waitFor("Adams", kStepTimeout)) << tlr->capture();

  EXPECT_EQ(folderFiles(club_), before);
}

// A report printed in a view-only run outlives it: the data folder cannot
// be written and the run's own folder goes when it ends, so the PDF and the
// text file go to the user's Downloads folder, the notice says so, and both
// are there after the program has ended.
TEST_F(ReadOnlyFolder, PrintoutsGoToTheDownloadsFolderAndOutliveTheRun) {
  const fs::path downloads = home_ / "Downloads";
  fs::create_directories(downloads);
  if (::geteuid() == 0) test::runProgram({"chown", "nobody", downloads.string()});
  const auto before = folderFiles(club_);
  auto tlr = start(false);
  ASSERT_TRUE(tlr->started());
  ASSERT_TRUE(tlr->waitFor("View Match", kStepTimeout)) << tlr->capture();

  // View Match, the match, its Most Valued Player list.
  tlr->sendKeys({"Enter"});
  ASSERT_TRUE(tlr->waitFor("06/05/2023", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"Enter"});
  ASSERT_TRUE(tlr->waitFor("MATCH SUMMARY", kStepTimeout)) << tlr->capture();
  ASSERT_TRUE(answer(*tlr, "Won by 25 runs", {"Enter"}));  // "Continue"
  ASSERT_TRUE(answer(*tlr, "Most Valued Player", {"Down", "Down", "Down", "Enter"}));
  ASSERT_TRUE(tlr->waitFor("A.J. ADAMS", kStepTimeout)) << tlr->capture();

  // F7 to the PDF printer (the printer above "Plain Text File"), then to
  // the text file MVP.TXT; each notice names the Downloads folder.
  const auto noticeNames = [&](std::string_view file) {
    EXPECT_TRUE(tlr->waitFor("Report written to:", kStepTimeout)) << tlr->capture();
    const std::string notice = tlr->capture();
    EXPECT_NE(notice.find("~/Downloads/"), std::string::npos) << notice;
    EXPECT_NE(notice.find(file), std::string::npos) << notice;
    tlr->sendKeys({"Enter"});
    EXPECT_TRUE(waitForGone(*tlr, "Report written to:"));
  };
  tlr->sendKeys({"F7"});
  ASSERT_TRUE(answer(*tlr, "Plain Text File", {"End", "Up", "Up", "Enter"}));
  noticeNames(".pdf");
  tlr->sendKeys({"F7"});
  ASSERT_TRUE(answer(*tlr, "Plain Text File", {"End", "Up", "Enter"}));
  ASSERT_TRUE(answer(*tlr, "Enter TXT file name:", {"M", "V", "P", "Enter"}));
  ASSERT_TRUE(answer(*tlr, "Accept file name", {"Y"}));
  noticeNames("MVP.TXT");

  // Out to the main menu and quit.
  tlr->sendKeys({"Escape"});
  ASSERT_TRUE(answer(*tlr, "VIEW OPTIONS", {"Escape"}));
  ASSERT_TRUE(answer(*tlr, "VIEW MATCH FIXTURES", {"Escape"}));
  ASSERT_TRUE(tlr->waitFor("View Match", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"Escape"});
  ASSERT_TRUE(answer(*tlr, "About TLR", {"Enter"}));
  ASSERT_TRUE(tlr->waitForExit(kStepTimeout)) << tlr->capture();

  std::vector<std::string> kept;
  for (const auto& entry : fs::directory_iterator(downloads))
    kept.push_back(entry.path().filename().string());
  ASSERT_EQ(kept.size(), 2u);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept[0], "MVP.TXT");
  EXPECT_TRUE(kept[1].starts_with("Mvp-single ") && kept[1].ends_with(".pdf")) << kept[1];
  EXPECT_EQ(folderFiles(club_), before);
}

INSTANTIATE_TEST_SUITE_P(Word, ReadOnlyFolderTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithRO" : "WithoutAWord";
                         });

}  // namespace
}  // namespace tlr::e2e
