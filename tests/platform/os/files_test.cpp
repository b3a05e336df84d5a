/*
 * Checks file and folder operations that find names whatever their letter case, accept wildcards
 * and report failure as errno values, with 0 for success. Each test works in its own TempFolder,
 * sets up files through writeFile and the standard library, runs the operation under a differently
 * written name where case matters, then inspects the result by exact name. Those exact-name checks
 * need a case-sensitive file system: elsewhere a file renamed only in case would still be found
 * under its old spelling. The wildcard operations return a result with a file count and an error,
 * the single ones the bare code.
 */
#include "platform/os/files.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/platform/os/temp_folder.h"

namespace tlr::os {
namespace {

using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

TEST(FileExists, AcceptsWildcardsAndAnyCase) {
  TempFolder temp;
  writeFile(temp / "tlr010.dbf", "x");
  // Left empty on purpose: the checks below tell an empty folder, a folder's own name and a real
  // file apart.
  std::filesystem::create_directories(temp / "BACKUP");
  EXPECT_TRUE(fileExists(temp / "TLR010.DBF"));
  EXPECT_TRUE(fileExists(temp / "*.DB?"));
  EXPECT_FALSE(fileExists(temp / "*.NTX"));
  EXPECT_FALSE(fileExists(temp / "backup" / "*.*"));  // an empty folder holds no file
  EXPECT_FALSE(fileExists(temp / "BACKUP"));          // a folder is not a file
  EXPECT_TRUE(folderExists(temp / "backup"));
}

TEST(EraseByWildcard, ErasesOnlyMatchingFiles) {
  TempFolder temp;
  // Three of the four names match "*.db?" once case is ignored; c.ntx is the one that must
  // survive.
  for (const char* name : {"a.dbf", "B.DBT", "c.ntx", "d.DbF"}) writeFile(temp / name, "x");
  const auto result = eraseByWildcard(temp / "*.db?");
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.files, 3);
  EXPECT_TRUE(std::filesystem::exists(temp / "c.ntx"));
  EXPECT_FALSE(std::filesystem::exists(temp / "a.dbf"));
  EXPECT_EQ(eraseFile(temp / "C.NTX"), 0);
  // The second call finds nothing, which shows that the first one removed c.ntx although it was
  // asked for C.NTX.
  EXPECT_EQ(eraseFile(temp / "C.NTX"), ENOENT);
}

TEST(RenameFile, GivesErrorCodesAndNeverReplacesAnotherFile) {
  TempFolder temp;
  writeFile(temp / "error.log", "new");
  writeFile(temp / "error.all", "old");
  EXPECT_EQ(renameFile(temp / "missing.log", temp / "x.log"), ENOENT);
  // The target exists as error.all, so the clash must be noticed across letter case. A plain
  // rename to the exact name ERROR.ALL would leave two files differing in case alone.
  EXPECT_EQ(renameFile(temp / "ERROR.LOG", temp / "ERROR.ALL"), EEXIST);
  EXPECT_EQ(readFile(temp / "error.all"), "old");  // nothing lost
  EXPECT_EQ(renameFile(temp / "ERROR.LOG", temp / "error.new"), 0);
  EXPECT_EQ(readFile(temp / "error.new"), "new");
  // A change of letter case alone renames the file itself.
  EXPECT_EQ(renameFile(temp / "error.new", temp / "ERROR.NEW"), 0);
  // The search for an existing target ignores case and so meets the source itself; that match must
  // not count as EEXIST.
  EXPECT_TRUE(std::filesystem::exists(temp / "ERROR.NEW"));
  EXPECT_FALSE(std::filesystem::exists(temp / "error.new"));
}

struct TemplateCase {
  const char* name;
  const char* nameTemplate;
  const char* renamed;
};

class RenameTemplateTest : public ::testing::TestWithParam<TemplateCase> {};

// Template characters replace those at the same place, ? keeps one and * keeps the rest of that
// part. With "zuv010.dbf" and "tlr0*.*", tlr0 covers zuv0, the first * brings 10 and the second
// brings dbf.
TEST_P(RenameTemplateTest, BuildsTheNewName) {
  const auto& c = GetParam();
  EXPECT_EQ(renamedByTemplate(c.name, c.nameTemplate), c.renamed);
}

// Kept characters retain their case, as NTX does in tlr093.NTX. A template without a dot drops the
// extension, so abc.txt becomes new.
INSTANTIATE_TEST_SUITE_P(Cases, RenameTemplateTest,
                         ::testing::Values(TemplateCase{"zuv010.dbf", "tlr0*.*", "tlr010.dbf"},
                                           TemplateCase{"ZUV093.NTX", "tlr0*.*", "tlr093.NTX"},
                                           TemplateCase{"HELP.DBF", "TLR050.*", "TLR050.DBF"},
                                           TemplateCase{"HELP.NTX", "TLR050.*", "TLR050.NTX"},
                                           TemplateCase{"abc.txt", "x?z.*", "xbz.txt"},
                                           TemplateCase{"abc", "*.bak", "abc.bak"},
                                           TemplateCase{"abc.txt", "new", "new"}));

// The second argument is a name template without a folder; the files stay where they are. The
// count covers renamed files, so other.dbf is not in it.
TEST(RenameByWildcard, GivesFormerPrefixFilesTheCurrentPrefix) {
  TempFolder temp;
  writeFile(temp / "zuv010.dbf", "control");
  writeFile(temp / "ZUV011.NTX", "index");
  writeFile(temp / "other.dbf", "keep");
  const auto result = renameByWildcard(temp / "zuv0*.*", "tlr0*.*");
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.files, 2);
  EXPECT_EQ(readFile(temp / "tlr010.dbf"), "control");
  EXPECT_EQ(readFile(temp / "tlr011.NTX"), "index");
  EXPECT_EQ(readFile(temp / "other.dbf"), "keep");
}

TEST(CopyByWildcard, CopiesIntoTheFolderAndReplacesWhateverTheCase) {
  TempFolder temp;
  writeFile(temp / "TLR010.DBF", "data");
  writeFile(temp / "TLR070.DBT", "memo");
  writeFile(temp / "TLR011.NTX", "index");
  std::filesystem::create_directories(temp / "BACKUP");
  writeFile(temp / "BACKUP" / "tlr010.dbf", "stale");

  // An existing target keeps its own spelling and takes the new bytes, so BACKUP ends with
  // tlr010.dbf and no second TLR010.DBF. A file new to the folder takes the name of its source.
  auto result = copyByWildcard(temp / "*.DB?", temp / "backup");
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(result.files, 2);
  EXPECT_EQ(readFile(temp / "BACKUP" / "tlr010.dbf"), "data");
  EXPECT_FALSE(std::filesystem::exists(temp / "BACKUP" / "TLR010.DBF"));
  EXPECT_EQ(readFile(temp / "BACKUP" / "TLR070.DBT"), "memo");
  EXPECT_FALSE(std::filesystem::exists(temp / "BACKUP" / "TLR011.NTX"));

  // And back again, over the working files (the failed-upgrade restore).
  writeFile(temp / "TLR010.DBF", "half-upgraded");
  result = copyByWildcard(temp / "BACKUP" / "*.*", temp.path());
  EXPECT_TRUE(result.ok());
  EXPECT_EQ(readFile(temp / "TLR010.DBF"), "data");

  // A missing destination folder is reported as an error.
  EXPECT_EQ(copyByWildcard(temp / "*.*", temp / "NOWHERE").error, ENOENT);
}

// A copy the program makes in its data folder is a file of its own:
// whatever stands under the target name (in any letter case) is never
// written through, and what it leads to stays as it was.
struct CopyTarget {
  // Becomes the test name suffix, so it must be unique and hold nothing but letters and digits.
  const char* name;
  void (*make)(const std::filesystem::path& target, const std::filesystem::path& outside);
  int error;
};

// make receives the target first, but the link functions take the existing file first, hence the
// swapped arguments.
const CopyTarget kCopyTargets[] = {
    {"LinkOutside", [](const auto& t, const auto& o) { std::filesystem::create_symlink(o, t); }, 0},
    {"SecondNameOfFileOutside",
     [](const auto& t, const auto& o) { std::filesystem::create_hard_link(o, t); }, 0},
    {"Folder", [](const auto& t, const auto&) { std::filesystem::create_directory(t); }, EISDIR},
};

class CopyFileTargets : public ::testing::TestWithParam<CopyTarget> {};

TEST_P(CopyFileTargets, AreNeverWrittenThrough) {
  TempFolder temp;
  std::filesystem::create_directories(temp / "data");
  writeFile(temp / "precious.txt", "precious bytes");
  writeFile(temp / "data" / "club1.dbf", "sheet");
  // The obstacle is made in capitals while the copy asks for small letters, so it has to be found
  // across case before it can be replaced or refused.
  GetParam().make(temp / "data" / "OPPS1.DBF", temp / "precious.txt");

  EXPECT_EQ(copyFile(temp / "data" / "club1.dbf", temp / "data" / "opps1.dbf"), GetParam().error);
  EXPECT_EQ(readFile(temp / "precious.txt"), "precious bytes");
  // symlink_status does not follow links, so a link left in place would show as a link and not as
  // the regular file it leads to.
  const auto status = std::filesystem::symlink_status(temp / "data" / "OPPS1.DBF");
  if (GetParam().error == 0) {
    EXPECT_EQ(status.type(), std::filesystem::file_type::regular);
    // A count of 1 proves that the old hard link was replaced by a new file; writing into it would
    // have changed precious.txt as well.
    EXPECT_EQ(std::filesystem::hard_link_count(temp / "data" / "OPPS1.DBF"), 1u);
    EXPECT_EQ(readFile(temp / "data" / "OPPS1.DBF"), "sheet");
  } else {
    EXPECT_EQ(status.type(), std::filesystem::file_type::directory);
  }
}

INSTANTIATE_TEST_SUITE_P(All, CopyFileTargets, ::testing::ValuesIn(kCopyTargets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConcatenateFiles, JoinsLogsIntoANewFile) {
  TempFolder temp;
  writeFile(temp / "error.all", "first\r\n");
  writeFile(temp / "error.log", "second\r\n");
  EXPECT_EQ(concatenateFiles({temp / "ERROR.ALL", temp / "error.log"}, temp / "error.new"), 0);
  EXPECT_EQ(readFile(temp / "error.new"), "first\r\nsecond\r\n");
  // The first source exists and the second does not, so the failure must leave no partly joined
  // target behind.
  EXPECT_EQ(concatenateFiles({temp / "error.all", temp / "gone.log"}, temp / "bad.new"), ENOENT);
  EXPECT_FALSE(std::filesystem::exists(temp / "bad.new"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()),
                          std::filesystem::directory_iterator()),
            3);  // no scratch file left behind
}

// The steps build on each other: a folder with a file in it is refused with ENOTEMPTY, goes once
// it has been emptied, and gives ENOENT when removed again.
TEST(Folders, MakeAndRemoveWithErrorCodes) {
  TempFolder temp;
  EXPECT_EQ(makeFolder(temp / "BACKUP"), 0);
  EXPECT_EQ(makeFolder(temp / "backup"), EEXIST);
  writeFile(temp / "BACKUP" / "x.dbf", "x");
  EXPECT_EQ(removeFolder(temp / "Backup"), ENOTEMPTY);
  EXPECT_TRUE(eraseByWildcard(temp / "backup" / "*.*").ok());
  EXPECT_EQ(removeFolder(temp / "Backup"), 0);
  EXPECT_EQ(removeFolder(temp / "Backup"), ENOENT);
}

}  // namespace
}  // namespace tlr::os
