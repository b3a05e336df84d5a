/*
 * Checks the table that pairs each data file's numbered name with its legacy name, and
 * switchFileNames, which renames the files in the working folder one way or the other. Small
 * marker files replace real tables, since only names and contents matter here.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "data/file_names.h"
#include "open_test_support.h"

namespace tlr {
namespace {

// The file holds its own first name, so after a rename its contents still tell which file it was.
void touch(const std::string& name) {
  std::ofstream(name) << name;
}

// A file that is missing reads as an empty string.
std::string contents(const std::string& name) {
  std::ifstream in(name);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DataFileNames, ThirtyTwoDistinctPairsInListOrder) {
  std::set<std::string> seen;
  for (const auto& pair : kDataFileNames) {
    // Both names go into one set, so a name may not occur twice in a list nor in both lists.
    EXPECT_TRUE(seen.insert(std::string(pair.numbered)).second);
    EXPECT_TRUE(seen.insert(std::string(pair.legacy)).second);
    // Both names of a pair are the same kind of file.
    EXPECT_EQ(pair.numbered.substr(pair.numbered.size() - 4),
              pair.legacy.substr(pair.legacy.size() - 4));
  }
  const auto numbered = numberedFileNames();
  const auto legacy = legacyFileNames();
  ASSERT_EQ(numbered.size(), 32u);
  EXPECT_EQ(numbered.front(), "TLR010.DBF");
  EXPECT_EQ(numbered.back(), "TLR093.NTX");
  EXPECT_EQ(legacy[2], "INDIV.NTX");
  // The historic swap: the age-at-debut index keeps the "last played" name.
  EXPECT_EQ(numbered[22], "TLR079d.NTX");
  EXPECT_EQ(legacy[22], "CUMAGELP.NTX");
  EXPECT_EQ(legacy[23], "CUMAGEDB.NTX");
}

TEST(SwitchFileNames, LegacyFilesTakeNumberedNamesWhateverTheirCase) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  touch("CONTROL.DBF");
  touch("indiv.dbf");
  touch("CumDuckA.ntx");
  // Just three of the 32 files exist; the absent ones are passed over without a box.
  const auto names = switchFileNames(true);
  EXPECT_EQ(names, numberedFileNames());
  EXPECT_TRUE(folder.has("TLR010.DBF"));
  EXPECT_TRUE(folder.has("TLR030.DBF"));
  EXPECT_TRUE(folder.has("TLR079a.NTX"));
  EXPECT_EQ(contents("TLR030.DBF"), "indiv.dbf");
  EXPECT_TRUE(ui.boxes.empty());
}

TEST(SwitchFileNames, BackToLegacyReportsTheLegacyList) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  touch("TLR010.DBF");
  touch("TLR030.DBF");
  const auto names = switchFileNames(false);
  // The returned list is the one now in force, in the same order as the pairs.
  EXPECT_EQ(names, legacyFileNames());
  EXPECT_TRUE(folder.has("CONTROL.DBF"));
  EXPECT_TRUE(folder.has("INDIV.DBF"));
}

TEST(SwitchFileNames, FailedRenameIsReportedAndTheOthersStillMove) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  touch("CONTROL.DBF");
  // The target name is already taken, so CONTROL.DBF cannot move. It is the first pair and
  // FIXOPNAM.NTX the last, which shows that the loop runs on to the end.
  touch("TLR010.DBF");
  touch("INDIV.DBF");
  touch("FIXOPNAM.NTX");
  int failed = 0;
  switchFileNames(true, &failed);
  EXPECT_EQ(failed, 1);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].message, "ERROR:  Could not rename file \"CONTROL.DBF\";File exists");
  EXPECT_EQ(ui.errorBeeps, 1);
  // Neither file was lost.
  EXPECT_EQ(contents("CONTROL.DBF"), "CONTROL.DBF");
  EXPECT_EQ(contents("TLR010.DBF"), "TLR010.DBF");
  EXPECT_TRUE(folder.has("TLR030.DBF"));
  EXPECT_TRUE(folder.has("TLR093.NTX"));
}

}  // namespace
}  // namespace tlr
