/*
 * Checks the machine queries in two ways. Parsers get fixed text and must give exact results,
 * while calls that read the running machine are held to relations that should be true on any Linux
 * host, such as free memory not above the total. The downloads and tilde tables pass the home
 * folder in as an argument, so they do not depend on who runs them. Two tests change environment
 * variables, which the whole process shares.
 */
#include "platform/os/system_info.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/os/disk_space.h"
#include "platform/os/downloads.h"
#include "tests/platform/os/temp_folder.h"

namespace tlr::os {
namespace {

TEST(OsRelease, TakesThePrettyNameElseNameAndVersion) {
  // PRETTY_NAME wins although NAME stands before it, so the order of the lines does not decide.
  EXPECT_EQ(osReleaseName("NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 "
                          "(bookworm)\"\nVERSION=\"12 (bookworm)\"\n"),
            "Debian GNU/Linux 12 (bookworm)");
  // Without a pretty name, NAME and VERSION are joined by a blank; bare and single-quoted values
  // are both read.
  EXPECT_EQ(osReleaseName("NAME=Fedora\nVERSION='39 (Workstation)'\n"), "Fedora 39 (Workstation)");
  EXPECT_EQ(osReleaseName("PRETTY_NAME=\"A \\\"quoted\\\" name\"\n"), "A \"quoted\" name");
  // With neither name present the result is empty; ID is no substitute.
  EXPECT_EQ(osReleaseName("ID=debian\n"), "");
}

TEST(OsRelease, TheMachinesNameIncludesTheKernel) {
  EXPECT_NE(operatingSystem().find("Linux"), std::string::npos);
}

TEST(Memory, ParsesMemInfo) {
  // Every figure differs, so a value stored in the wrong field would show. The Buffers line is one
  // the parser has to pass over.
  const auto figures = parseMemInfo(
      "MemTotal:       16318480 kB\nMemFree:         1234567 kB\nMemAvailable:    9876543 kB\n"
      "Buffers:          12345 kB\nSwapTotal:       2097148 kB\nSwapFree:        2000000 kB\n");
  EXPECT_EQ(figures.totalKb, 16318480u);
  EXPECT_EQ(figures.freeKb, 1234567u);
  EXPECT_EQ(figures.availableKb, 9876543u);
  EXPECT_EQ(figures.swapTotalKb, 2097148u);
  EXPECT_EQ(figures.swapFreeKb, 2000000u);
  const auto real = memoryFigures();
  ASSERT_TRUE(real.has_value());
  EXPECT_GT(real->totalKb, 0u);
  EXPECT_LE(real->freeKb, real->totalKb);
}

TEST(Program, KnowsItsFileAndTheCurrentFolder) {
  // Holds only while the test executable is built under this name.
  EXPECT_EQ(programFile().filename(), "test_os");
  EXPECT_EQ(currentFolder(), std::filesystem::current_path());
  EXPECT_FALSE(compilerVersion().empty());
}

TEST(Program, KnowsTheLinkerThatLinkedIt) {
  const std::string linker = linkerVersion();
  EXPECT_FALSE(linker.empty());
  // A version line holds a version number; "n/a" only when the build could
  // not ask.
  if (linker != "n/a") {
    EXPECT_NE(linker.find_first_of("0123456789"), std::string::npos) << linker;
  }
}

TEST(MountPoint, IsTheTopFolderOfTheFileSystem) {
  EXPECT_EQ(mountPoint("/"), "/");
  EXPECT_EQ(mountPoint("/proc/self/fd"), "/proc");  // its own file system
  const std::filesystem::path here = std::filesystem::current_path();
  const std::filesystem::path top = mountPoint(here);
  ASSERT_FALSE(top.empty());
  // rfind from position 0 can match only at the start, so a result of 0 means that `top` is a
  // prefix of `here`.
  EXPECT_EQ(here.string().rfind(top.string(), 0), 0u) << top << " above " << here;
  EXPECT_EQ(mountPoint(top), top);
  // Totals are compared because free space may change between the two calls.
  EXPECT_EQ(diskSpace(top)->totalBytes, diskSpace(here)->totalBytes);
  EXPECT_EQ(mountPoint("/no/such/folder/anywhere"), "");
}

TEST(Environment, NeverGivesValuesOfSecretLookingNames) {
  // The mixed spellings, such as db_password and Git_Credentials, require that case is ignored.
  for (const char* name :
       {"GITHUB_TOKEN", "db_password", "MY_SECRET", "SSH_KEY", "AWS_SECRET_ACCESS_KEY", "PASSWD",
        "GPG_PASSPHRASE", "HTTP_AUTH", "SSL_PRIVATE", "Git_Credentials"})
    EXPECT_TRUE(nameSuggestsSecret(name)) << name;
  for (const char* name : {"PATH", "TEMP", "TMP", "HOME", "COMSPEC"})
    EXPECT_FALSE(nameSuggestsSecret(name)) << name;

  ::setenv("TLR_TEST_API_TOKEN", "do-not-show", 1);
  ::setenv("TLR_TEST_PLAIN", "shown", 1);
  // A withheld value looks just like a variable that was never set.
  EXPECT_EQ(environmentValue("TLR_TEST_API_TOKEN"), std::nullopt);
  EXPECT_EQ(environmentValue("TLR_TEST_PLAIN"), "shown");
  EXPECT_EQ(environmentValue("TLR_TEST_NEVER_SET"), std::nullopt);
  ::unsetenv("TLR_TEST_API_TOKEN");
  ::unsetenv("TLR_TEST_PLAIN");
}

TEST(DiskSpace, GivesConsistentFigures) {
  testing::TempFolder temp;
  const auto space = diskSpace(temp.path());
  ASSERT_TRUE(space.has_value());
  EXPECT_GT(space->totalBytes, 0u);
  // Used and free are each held to the total, not their sum: a file system may reserve blocks that
  // count as neither.
  EXPECT_LE(space->usedBytes, space->totalBytes);
  EXPECT_LE(space->freeBytes, space->totalBytes);
  EXPECT_FALSE(diskSpace(temp / "no such folder").has_value());
}

struct DownloadsCase {
  // The text of a user-dirs.dirs file; the home folder is fixed at /home/ann.
  const char* userDirs;
  const char* expected;
};

class DownloadsTest : public ::testing::TestWithParam<DownloadsCase> {};

TEST_P(DownloadsTest, FollowsTheUserDirectorySetting) {
  EXPECT_EQ(downloadsFolderFrom("/home/ann", GetParam().userDirs),
            std::filesystem::path(GetParam().expected));
}

// $HOME is replaced by the given home, and an absolute path is taken as it stands, blanks
// included. No setting, the bare home folder and a relative path all fall back to Downloads under
// the home folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, DownloadsTest,
    ::testing::Values(DownloadsCase{"", "/home/ann/Downloads"},
                      DownloadsCase{"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                    "XDG_DOWNLOAD_DIR=\"$HOME/Téléchargements\"\n",
                                    "/home/ann/Téléchargements"},
                      DownloadsCase{"XDG_DOWNLOAD_DIR=\"/data/in coming\"\n", "/data/in coming"},
                      DownloadsCase{"XDG_DOWNLOAD_DIR=\"$HOME/\"\n", "/home/ann/Downloads"},
                      DownloadsCase{"XDG_DOWNLOAD_DIR=\"relative/path\"\n",
                                    "/home/ann/Downloads"}));

TEST(Downloads, ReadsTheUsersSettingsFile) {
  testing::TempFolder temp;
  std::filesystem::create_directories(temp / "config");
  testing::writeFile(temp / "config" / "user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Dl\"\n");
  const char* oldHome = std::getenv("HOME");
  // Copied before HOME is changed, because setenv may invalidate the pointer getenv returned.
  const std::string savedHome = oldHome ? oldHome : "";
  ::setenv("HOME", temp.path().c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
  EXPECT_EQ(downloadsFolder(), temp / "Dl");
  ::unsetenv("XDG_CONFIG_HOME");
  // With XDG_CONFIG_HOME gone, the file in "config" is no longer found and the default under the
  // new HOME applies.
  EXPECT_EQ(downloadsFolder(), temp / "Downloads");
  ::setenv("HOME", savedHome.c_str(), 1);
}

TEST(ShownPath, WritesTheHomeFolderAsATilde) {
  struct Case {
    const char* home;
    const char* path;
    const char* shown;
  };
  // The home folder must match up to a folder boundary: /home/ann shortens nothing in /home/anna.
  // A slash at its end makes no difference, and a home of "/" or an empty one leaves the path as
  // it is.
  for (const Case c :
       {Case{"/home/ann", "/home/ann/Downloads/TLR-BACK.exe", "~/Downloads/TLR-BACK.exe"},
        Case{"/home/ann/", "/home/ann/Documents/TLR/AVERAGES.TXT", "~/Documents/TLR/AVERAGES.TXT"},
        Case{"/home/ann", "/home/anna/x.pdf", "/home/anna/x.pdf"},
        Case{"/home/ann", "/data/club/x.pdf", "/data/club/x.pdf"},
        Case{"/", "/data/club/x.pdf", "/data/club/x.pdf"},
        Case{"", "/data/club/x.pdf", "/data/club/x.pdf"}}) {
    EXPECT_EQ(shownPathFrom(c.home, c.path), c.shown) << c.home << " " << c.path;
  }
}

}  // namespace
}  // namespace tlr::os
