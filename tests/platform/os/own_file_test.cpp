/*
 * Runs openOwnFile and writeOwnFile on real folders to check that output lands in a regular file
 * at the given name, not in whatever a link there leads to. A table of shapes prepares the name,
 * and one parameterized test then opens it twice, so the second pass meets the file the first one
 * made. Two single tests cover appending to existing content and the error code and reason that
 * writeOwnFile reports.
 */
#include "platform/os/own_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "tests/platform/os/temp_folder.h"

namespace tlr::os {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// What stands under the program's name before it writes there. Every shape
// but the folder and the pipe leaves the program a regular file of its own
// with only what it wrote, and the file outside untouched.
struct Shape {
  // Also becomes the test's name, so two entries must still differ once blanks have turned into
  // underscores.
  const char* name;
  // Called once, before the first open; `outside` already exists and holds "precious".
  std::function<void(const fs::path& name, const fs::path& outside)> make;
  // True where both ways of opening must fail and give a reason.
  bool refused;
};

const Shape kShapes[] = {
    {"nothing", [](const fs::path&, const fs::path&) {}, false},
    {"a file of its own", [](const fs::path& n, const fs::path&) { writeFile(n, "old old old"); },
     false},
    {"a link to a file outside",
     [](const fs::path& n, const fs::path& o) { fs::create_symlink(o, n); }, false},
    {"a link to nowhere",
     [](const fs::path& n, const fs::path& o) { fs::create_symlink(o.string() + ".none", n); },
     false},
    {"a link to a folder outside",
     [](const fs::path& n, const fs::path& o) { fs::create_symlink(o.parent_path(), n); }, false},
    {"a second name of a file outside",
     [](const fs::path& n, const fs::path& o) { fs::create_hard_link(o, n); }, false},
    {"a folder", [](const fs::path& n, const fs::path&) { fs::create_directory(n); }, true},
    {"a pipe", [](const fs::path& n, const fs::path&) { ::mkfifo(n.c_str(), 0644); }, true},
};

class OwnFileShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(OwnFileShapes, AreNeverWrittenThroughAndAFileOfItsOwnIsMade) {
  TempFolder temp;
  fs::create_directories(temp / "outside");
  fs::create_directories(temp / "data");
  const fs::path outside = temp / "outside" / "victim.txt";
  writeFile(outside, "precious");
  const fs::path name = temp / "data" / "ERROR.LOG";
  GetParam().make(name, outside);

  // Replace has to come first: it drops "old old old" or the link and leaves "new", and Append
  // then makes that "newnew". The other way round the file would end as "new".
  for (const OwnFileWrite how : {OwnFileWrite::Replace, OwnFileWrite::Append}) {
    SCOPED_TRACE(how == OwnFileWrite::Replace ? "replace" : "append");
    OwnFileOpening file = openOwnFile(name, how, O_WRONLY);
    if (GetParam().refused) {
      EXPECT_FALSE(file);
      EXPECT_FALSE(file.reason.empty());
    } else {
      ASSERT_TRUE(file) << file.reason;
      ASSERT_EQ(::write(file.fd, "new", 3), 3);
      ::close(file.fd);
      struct stat info {};
      // lstat does not follow links, so a link left standing at the name fails the regular-file
      // check.
      ASSERT_EQ(::lstat(name.c_str(), &info), 0);
      EXPECT_TRUE(S_ISREG(info.st_mode));
      // A second name of the outside file is a regular file too; only the link count, 2 before and
      // 1 after, shows that the name was detached from it.
      EXPECT_EQ(info.st_nlink, 1u);
    }
    EXPECT_EQ(readFile(outside), "precious");
    EXPECT_TRUE(fs::is_directory(temp / "outside"));
  }
  if (!GetParam().refused) {
    EXPECT_EQ(readFile(name), "newnew");  // the second open appended
  }
}

INSTANTIATE_TEST_SUITE_P(All, OwnFileShapes, ::testing::ValuesIn(kShapes), [](const auto& info) {
  std::string name = info.param.name;
  // gtest takes only letters, digits and underscores here: "a link to nowhere" becomes
  // "a_link_to_nowhere".
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

TEST(OwnFile, AppendKeepsWhatTheProgramsOwnFileHolds) {
  TempFolder temp;
  writeFile(temp / "ERROR.LOG", "first\n");
  OwnFileOpening file = openOwnFile(temp / "ERROR.LOG", OwnFileWrite::Append, O_WRONLY);
  ASSERT_TRUE(file);
  ASSERT_EQ(::write(file.fd, "second\n", 7), 7);
  ::close(file.fd);
  EXPECT_EQ(readFile(temp / "ERROR.LOG"), "first\nsecond\n");
}

TEST(OwnFile, WriteOwnFileReplacesALinkAndTellsAFolder) {
  TempFolder temp;
  writeFile(temp / "victim.txt", "precious");
  fs::create_symlink(temp / "victim.txt", temp / "ORPHANS.TXT");
  EXPECT_EQ(writeOwnFile(temp / "ORPHANS.TXT", "list\n", true), 0);
  EXPECT_EQ(readFile(temp / "ORPHANS.TXT"), "list\n");
  EXPECT_FALSE(fs::is_symlink(temp / "ORPHANS.TXT"));
  EXPECT_EQ(readFile(temp / "victim.txt"), "precious");

  fs::create_directory(temp / "TLRPACK.JNL");
  std::string reason;
  // The return value is an errno code, 0 for success.
  EXPECT_EQ(writeOwnFile(temp / "TLRPACK.JNL", "x", true, &reason), EISDIR);
  EXPECT_EQ(reason, "is a folder, not a file");
}

}  // namespace
}  // namespace tlr::os
