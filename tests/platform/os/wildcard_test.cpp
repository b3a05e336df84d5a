/*
 * Checks wildcard matching that ignores case, first on plain strings from a table, then on a real
 * folder, where the result of splitPattern is fed to listMatching.
 */
#include "platform/os/wildcard.h"

#include <gtest/gtest.h>

#include "tests/platform/os/temp_folder.h"

namespace tlr::os {
namespace {

struct WildcardCase {
  const char* pattern;
  const char* name;
  bool matches;
};

class WildcardTest : public ::testing::TestWithParam<WildcardCase> {};

TEST_P(WildcardTest, MatchesLikeTheProgramsFileNames) {
  const auto& c = GetParam();
  EXPECT_EQ(matchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
}

// A star may take no characters at all. For "a*b*c" the last c must fall on the end of the name:
// "aXXbYYbZZc" matches, and without its final c it does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, WildcardTest,
    ::testing::Values(
        WildcardCase{"*.DB?", "tlr010.dbf", true}, WildcardCase{"*.DB?", "TLR070.DBT", true},
        WildcardCase{"*.DB?", "TLR011.NTX", false},
        WildcardCase{"*.DB?", "tlr010.db", false},  // '?' is exactly one character
        WildcardCase{"zuv0*.*", "ZUV010.DBF", true}, WildcardCase{"zuv0*.*", "zuv1.dbf", false},
        WildcardCase{"HELP.*", "help.dbt", true},
        WildcardCase{"HELP.*", "HELP", true},  // ".*" takes a bare name too
        WildcardCase{"HELP.*", "HELPER.DBF", false}, WildcardCase{"*.*", "README", true},
        WildcardCase{"*", "a.b.c", true}, WildcardCase{"TLR010.DBF", "tlr010.dbf", true},
        WildcardCase{"TLR010.DBF", "tlr010.dbfx", false}, WildcardCase{"a*b*c", "aXXbYYbZZc", true},
        WildcardCase{"a*b*c", "aXXbYYbZZ", false}, WildcardCase{"?", "", false},
        WildcardCase{"*", "", true}));

TEST(WildcardListing, FindsFilesOnlyAndIgnoresCaseOfTheFolder) {
  testing::TempFolder temp;
  std::filesystem::create_directories(temp / "backup" / "SUB.DBF");  // a folder never matches
  testing::writeFile(temp / "backup" / "tlr010.dbf", "x");
  testing::writeFile(temp / "backup" / "TLR070.DBT", "x");
  testing::writeFile(temp / "backup" / "TLR011.NTX", "x");

  // The folder is asked for as BACKUP but exists as backup; the split gives the real spelling,
  // while the pattern keeps its own.
  const auto split = splitPattern(temp / "BACKUP" / "*.DB?");
  EXPECT_EQ(split.folder, temp / "backup");
  EXPECT_EQ(split.pattern, "*.DB?");
  const auto found = listMatching(split.folder, split.pattern);
  // Stops the test here if the count is wrong, before the elements are indexed.
  ASSERT_EQ(found.size(), 2u);
  // Capitals sort before small letters, as in byte order; ignoring case, tlr010 would come before
  // TLR070.
  EXPECT_EQ(found[0].filename(), "TLR070.DBT");
  EXPECT_EQ(found[1].filename(), "tlr010.dbf");
}

}  // namespace
}  // namespace tlr::os
