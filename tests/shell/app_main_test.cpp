// What the start-up asks once the date style is settled: the club name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/open_files.h"
#include "kit/network.h"
#include "platform/xbase/date.h"
#include "shell/app_main.h"
#include "shell_test_support.h"

namespace tlr {
namespace {

using testing::ShellFolder;
namespace key = term::key;

class ClubNameAtStart : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(folder_.install(screen_));
    ASSERT_TRUE(initFiles("FUNC", false));
  }
  void TearDown() override { xbase::dateSettings().style = xbase::DateStyle::DayMonthYearSlash; }

  dbf::WorkArea& control() { return *workspace().find("CONTROL"); }

  ShellFolder folder_;
  test::HeadlessConsole screen_;
};

TEST_F(ClubNameAtStart, TheClubNameIsAskedOnlyInAFullRunWhileItIsThePlaceholder) {
  // A view-only run asks nothing (the script is empty).
  ASSERT_TRUE(screen_.run([] { askClubNameWhenUnset(true); }));

  screen_.type("Barnes cc").press({key::Enter, 'N'});
  ASSERT_TRUE(screen_.run([] { askClubNameWhenUnset(false); })) << screen_.dump();
  EXPECT_EQ(control().get("CLUBNAME").asText().substr(0, 12), "Barnes C.C. ");

  // Once named, the question is not asked again.
  ASSERT_TRUE(screen_.run([] { askClubNameWhenUnset(false); }));
}

}  // namespace
}  // namespace tlr
