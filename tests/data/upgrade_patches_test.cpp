// The list of matches with orphaned fall-of-wicket players is a file of the
// program's own: whatever stands under its name is never written through.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "data/create.h"
#include "data/open_files.h"
#include "data/reindex.h"
#include "data/upgrade.h"
#include "open_test_support.h"

namespace tlr {
namespace {

namespace fs = std::filesystem;
using xbase::Date;
using xbase::Value;

// Reads without text conversion and follows a link to its target. A file that cannot be opened
// gives an empty string, so a missing file fails the comparisons below instead of throwing.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What stands under ORPHANS.TXT before the patch lists the orphans.
enum class Shape { LinkOutside, SecondNameOfFileOutside, Folder };

class OrphansList : public ::testing::TestWithParam<Shape> {
 protected:
  void SetUp() override {
    // createStructure has no fields for the help table, so HELP.DBF is made by hand before the
    // tables are built and re-indexed.
    dbf::Table::create("HELP.DBF", {{"TOPIC", 'C', 20, 0}, {"DETAILS", 'M', 10, 0}});
    appBuild();
    ASSERT_EQ(reindexFiles(), ReindexResult::Completed);
    ASSERT_TRUE(initFiles("FUNC", false));
    dbf::WorkArea& fixtures = *workspace().find("FIXTURES");
    fixtures.appendBlank();
    fixtures.set("MATCHDATE", Value::date(Date::fromYmd(2026, 5, 9)));
    fixtures.set("STARTTIME", Value::number(14.3));
    fixtures.set("OPPSNAME", Value::text("Barchester CC"));
    // A club row whose partner is no registered player.
    dbf::WorkArea& indiv = *workspace().find("INDIV");
    // Date and start time repeat those of the fixture above, so the row belongs to a match whose
    // opponent the list can name.
    indiv.appendBlank();
    indiv.set("MATCHDATE", Value::date(Date::fromYmd(2026, 5, 9)));
    indiv.set("STARTTIME", Value::number(14.3));
    indiv.set("CLUBPLAYER", Value::logical(true));
    indiv.set("CODE", Value::number(1));
    indiv.set("PARTNERA", Value::text("  99  (40*)"));
    workspace().commitAll();
  }
  void TearDown() override {
    // The error code form does not throw when the file was never made, for instance after a failed
    // SetUp.
    std::error_code ignored;
    fs::remove(outside, ignored);
  }

  // Has to stay above outside, whose initialiser calls folder.path(): members are built in the
  // order of their declaration.
  testing::DataFolder folder;
  // A file beside the data folder, not in it.
  const fs::path outside = folder.path().string() + "-outside.txt";
  testing::ScriptedStoreUi ui;
};

TEST_P(OrphansList, IsNeverWrittenThroughWhatStandsUnderItsName) {
  const std::string precious = "precious bytes\n";
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // a link is made to it.
  std::ofstream(outside, std::ios::binary) << precious;
  switch (GetParam()) {
    case Shape::LinkOutside:
      fs::create_symlink(outside, "ORPHANS.TXT");
      break;
    case Shape::SecondNameOfFileOutside:
      // A hard link cannot cross file systems, so outside has to share one with the data folder.
      fs::create_hard_link(outside, "ORPHANS.TXT");
      break;
    case Shape::Folder:
      fs::create_directory("ORPHANS.TXT");
      break;
  }
  ui.answers = {1};
  if (GetParam() == Shape::Folder) {
    try {
      patchV430();
      // Reached only when the patch returns without throwing.
      ADD_FAILURE() << "a folder under the name was not refused";
    } catch (const std::runtime_error& refused) {
      EXPECT_EQ(std::string(refused.what()), "ORPHANS.TXT: is a folder, not a file");
    }
    EXPECT_TRUE(fs::is_directory(fs::symlink_status("ORPHANS.TXT")));
  } else {
    EXPECT_EQ(patchV430(), 1);
    struct stat info {};
    // lstat describes the name itself. stat would follow a link left in place and report the
    // regular file behind it.
    ASSERT_EQ(::lstat("ORPHANS.TXT", &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // A count of 1 shows that the name has its own file; a second name of outside would give 2.
    EXPECT_EQ(info.st_nlink, 1u);
    EXPECT_NE(bytesOf("ORPHANS.TXT").find("Vs Barchester CC"), std::string::npos);
  }
  EXPECT_EQ(bytesOf(outside), precious);
}

INSTANTIATE_TEST_SUITE_P(All, OrphansList,
                         ::testing::Values(Shape::LinkOutside, Shape::SecondNameOfFileOutside,
                                           Shape::Folder),
                         [](const auto& info) {
                           return info.param == Shape::LinkOutside ? "LinkOutside"
                                  : info.param == Shape::SecondNameOfFileOutside
                                      ? "SecondNameOfFileOutside"
                                      : "Folder";
                         });

}  // namespace
}  // namespace tlr
