// The real program in a real terminal (tmux at 80 x 30) on a data folder
// holding one match stored through the real save: Matches > View Match,
// the match opened, its first innings shown on two pages (the terminal
// has no 43 or 50 rows), and Esc step by step back to the menu.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "kit/network.h"
#include "tests/store/match_list_fixture.h"
#include "tests/support/process.h"
#include "tests/support/tmux.h"

namespace tlr::store {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::EntryData;

constexpr auto kStepTimeout = test::kHangDeadline;

class ViewMatchEndToEnd : public test::MatchListTest {
 protected:
  void SetUp() override {
    test::MatchListTest::SetUp();
    program_ = fs::path(TLR_BUILD_DIR_PATH) / "tlr";
    if (!fs::exists(program_)) GTEST_SKIP() << "the program is not built: " << program_;
    if (test::runProgram({"tmux", "-V"}).exitCode != 0) GTEST_SKIP() << "tmux is not installed";
  }

  // The folder as a user's: the tables closed, the date style chosen, the
  // delivered help files in place of the fixture's empty help table.
  void handOver() {
    EntryData::setControl("DATEFORMAT", num(1, 1));
    workspace().closeAll();
    const std::pair<const char*, const char*> help[] = {
        {"HELP.DBF", "TLR050.DBF"}, {"HELP.DBT", "TLR050.DBT"}, {"HELP.NTX", "TLR051.NTX"}};
    for (const auto& [delivered, installed] : help) {
      fs::remove(data.folder() / delivered);
      fs::remove(data.folder() / installed);
      fs::copy_file(fs::path(TLR_BUILD_DIR_PATH) / "delivered" / delivered,
                    data.folder() / installed);
    }
  }

  // Waits for a text, then sends the keys.
  static ::testing::AssertionResult answer(test::TmuxSession& tlr, std::string_view text,
                                           const std::vector<std::string>& keys) {
    if (!tlr.waitFor(text, kStepTimeout)) {
      return ::testing::AssertionFailure() << "no \"" << text << "\":\n" << tlr.capture();
    }
    tlr.sendKeys(keys);
    return ::testing::AssertionSuccess();
  }

  fs::path program_;
  test::TempDir home_;
};

TEST_F(ViewMatchEndToEnd, ViewMatchOpensTheCardAndEscLeadsBackToTheMenu) {
  storeCardMatch(xbase::Date::fromYmd(2023, 6, 10));
  handOver();
  test::TmuxSession tlr({"env", "HOME=" + home_.path(), program_.string()}, 80, 30,
                        data.folder().string());
  ASSERT_TRUE(tlr.started());

  // Esc opens "Other"; Right goes round to "Matches", whose last row is
  // "View Match".
  ASSERT_TRUE(answer(tlr, "Data Files", {"Escape"}));
  ASSERT_TRUE(answer(tlr, "Quit", {"Right"}));
  ASSERT_TRUE(answer(tlr, "View Match", {"End", "Enter"}));
  ASSERT_TRUE(tlr.waitFor("VIEW MATCH FIXTURES", kStepTimeout)) << tlr.capture();
  ASSERT_TRUE(answer(tlr, "FIXTURES FOUND:     1", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "Continue", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "VIEW OPTIONS", {"Down", "Enter"}));
  ASSERT_TRUE(answer(tlr, "How would you like to display the score card?", {"Enter"}));
  ASSERT_TRUE(answer(tlr, "SORRY:  Your hardware does not support 43 or 50 line mode", {"Enter"}));
  ASSERT_TRUE(tlr.waitFor("Only INNINGS of ANYTOWN CC - BATTING", kStepTimeout)) << tlr.capture();
  ASSERT_TRUE(tlr.waitFor("A.J. ADAMS", kStepTimeout)) << tlr.capture();
  EXPECT_NE(tlr.capture().find("<space> = BOWLING"), std::string::npos) << tlr.capture();

  tlr.sendKeys({"Escape"});
  ASSERT_TRUE(answer(tlr, "VIEW OPTIONS", {"Escape"}));
  ASSERT_TRUE(answer(tlr, "VIEW MATCH FIXTURES", {"Escape"}));
  ASSERT_TRUE(tlr.waitFor("Data Files", kStepTimeout)) << tlr.capture();
  const auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
  while (tlr.capture().find("VIEW MATCH FIXTURES") != std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_EQ(tlr.capture().find("VIEW MATCH FIXTURES"), std::string::npos) << tlr.capture();
  EXPECT_NE(tlr.capture().find("View Match"), std::string::npos) << tlr.capture();
  EXPECT_TRUE(workFilesLeft().empty());

  // Quit: Esc opens "Other", whose first row it is.
  ASSERT_TRUE(answer(tlr, "View Match", {"Escape"}));
  ASSERT_TRUE(answer(tlr, "Quit", {"Home", "Enter"}));
  EXPECT_TRUE(tlr.waitForExit(kStepTimeout)) << tlr.capture();
}

}  // namespace
}  // namespace tlr::store
