// The real program in a real terminal: tmux at 80 x 30, in an empty data
// folder holding only the delivered help files, with HOME pointing at a
// temporary folder so that nothing of the user's is touched.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "data/file_names.h"
#include "platform/dbf/table.h"
#include "platform/xbase/date.h"
#include "tests/support/process.h"
#include "tests/support/tmux.h"

namespace tlr {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr auto kStepTimeout = 20s;

std::string buildDir() {
  const char* build = std::getenv("TLR_BUILD_DIR");
  return build != nullptr ? build : "build";
}

std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The control record, read and changed with the program's own table engine
// while the program is not running.
dbf::Value readControl(const fs::path& folder, std::string_view field) {
  auto opened = dbf::Table::open(folder / "TLR010.DBF", dbf::Sharing::Shared);
  if (!opened.table) return {};
  opened.table->goTo(1);
  return opened.table->get(field);
}
void writeControl(const fs::path& folder, std::string_view field, const dbf::Value& value) {
  auto opened = dbf::Table::open(folder / "TLR010.DBF", dbf::Sharing::Exclusive);
  ASSERT_TRUE(opened.table) << opened.message;
  opened.table->goTo(1);
  opened.table->set(field, value);
  opened.table->commit();
}

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path program = fs::path(buildDir()) / "tlr";
    if (!fs::exists(program)) GTEST_SKIP() << "the program is not built: " << program;
    if (test::runProgram({"tmux", "-V"}).exitCode != 0) GTEST_SKIP() << "tmux is not installed";
    program_ = program.string();
    data_ = fs::path(dataDir_.path());
    for (const char* name : {"HELP.DBF", "HELP.DBT", "HELP.NTX"}) {
      ASSERT_TRUE(fs::exists(fs::path(buildDir()) / "delivered" / name)) << name;
      fs::copy_file(fs::path(buildDir()) / "delivered" / name, data_ / name);
    }
  }

  // The program started in the data folder with the command-line word.
  std::unique_ptr<test::TmuxSession> start(std::optional<std::string> word = std::nullopt) {
    return startWith({}, word);
  }

  // The same with more environment settings ("TERM=xterm-256color").
  std::unique_ptr<test::TmuxSession> startWith(const std::vector<std::string>& environment,
                                               std::optional<std::string> word = std::nullopt) {
    std::vector<std::string> command = {"env", "HOME=" + home_.path()};
    command.insert(command.end(), environment.begin(), environment.end());
    command.push_back(program_);
    if (word) command.push_back(*word);
    auto session = std::make_unique<test::TmuxSession>(command, 80, 30, data_.string());
    EXPECT_TRUE(session->started());
    return session;
  }

  // Answers every box shown before the first-installation question with Esc
  // (the delivered introduction, a printing-kit notice), then says "Yes".
  // A key is sent only once the screen has taken the one before, so that no
  // Esc can reach the question itself.
  ::testing::AssertionResult answerInstallation(test::TmuxSession& tlr) {
    const auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
    std::string answered;
    auto answeredAt = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < deadline) {
      const std::string screen = tlr.capture();
      if (screen.find("Proceed with new installation?") != std::string::npos) {
        tlr.sendKeys({"Y"});
        return ::testing::AssertionSuccess();
      }
      // A box that is new, or that has not taken its Esc for a while (a box
      // clears keys typed before it was drawn), is answered.
      const bool stalled = std::chrono::steady_clock::now() - answeredAt > 3s;
      if (screen.find("╒") != std::string::npos && (screen != answered || stalled)) {
        answered = screen;
        answeredAt = std::chrono::steady_clock::now();
        tlr.sendKeys({"Escape"});
      }
      std::this_thread::sleep_for(100ms);
    }
    return ::testing::AssertionFailure() << "no installation question:\n" << tlr.capture();
  }

  // From an empty folder to the main menu: installation, date style, club name.
  void installToMenu(test::TmuxSession& tlr) {
    ASSERT_TRUE(answerInstallation(tlr));
    ASSERT_TRUE(tlr.waitFor("SELECT FORMAT", kStepTimeout)) << tlr.capture();
    ASSERT_TRUE(tlr.waitFor("dd/mm/yyyy", kStepTimeout)) << tlr.capture();
    tlr.sendKeys({"Enter"});
    ASSERT_TRUE(tlr.waitFor("SET CLUB NAME", kStepTimeout)) << tlr.capture();
    ASSERT_TRUE(tlr.waitFor("Club name:", kStepTimeout)) << tlr.capture();
    tlr.sendText("Little Snoring cc");
    tlr.sendKeys({"Enter"});
    ASSERT_TRUE(tlr.waitFor("Would you like to do this?", kStepTimeout)) << tlr.capture();
    tlr.sendKeys({"Y"});
    waitForMenuBar(tlr);
  }

  void waitForMenuBar(test::TmuxSession& tlr) {
    ASSERT_TRUE(tlr.waitFor("Data Files", kStepTimeout)) << tlr.capture();
    const std::string screen = tlr.capture();
    for (const char* option : {"Matches", "Analysis", "Data Files", "Other"})
      EXPECT_NE(screen.find(option), std::string::npos) << option << "\n" << screen;
  }

  // Esc brings the menu to "Other", whose first option is "Quit".
  void quit(test::TmuxSession& tlr) {
    openOtherMenu(tlr);
    tlr.sendKeys({"Enter"});
    EXPECT_TRUE(tlr.waitForExit(kStepTimeout)) << tlr.capture();
  }

  std::string openOtherMenu(test::TmuxSession& tlr) {
    tlr.sendKeys({"Escape"});
    EXPECT_TRUE(tlr.waitFor("Quit", kStepTimeout)) << tlr.capture();
    EXPECT_TRUE(tlr.waitFor("About TLR", kStepTimeout)) << tlr.capture();
    return tlr.capture();
  }

  // The pull-down of the first top option, "Matches".
  std::string openMatchesMenu(test::TmuxSession& tlr) {
    tlr.sendKeys({"Right"});  // from "Other" round to "Matches"
    EXPECT_TRUE(tlr.waitFor("View Match", kStepTimeout)) << tlr.capture();
    return tlr.capture();
  }

  // Polls until the pane no longer shows `text`.
  ::testing::AssertionResult waitForGone(test::TmuxSession& tlr, std::string_view text) {
    const auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
    while (tlr.capture().find(text) != std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) {
        return ::testing::AssertionFailure() << text << " stays:\n" << tlr.capture();
      }
      std::this_thread::sleep_for(50ms);
    }
    return ::testing::AssertionSuccess();
  }

  // A folder installed and left by a first run.
  void installAndQuit() {
    auto tlr = start();
    installToMenu(*tlr);
    quit(*tlr);
  }

  test::TempDir dataDir_;
  test::TempDir home_;
  fs::path data_;
  std::string program_;
};

TEST_F(EndToEnd, FirstInstallationReachesTheMenuAndQuits) {
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(installToMenu(*tlr));
  EXPECT_TRUE(tlr->waitFor("LITTLE SNORING CRICKET CLUB", kStepTimeout)) << tlr->capture();

  // A second instance on the same folder is refused while the first runs.
  {
    auto second = start();
    ASSERT_TRUE(
        second->waitFor("Running more than one \"TLR\" session is not permitted.", kStepTimeout))
        << second->capture();
    second->sendKeys({"Enter"});
    EXPECT_TRUE(second->waitForExit(kStepTimeout)) << second->capture();
  }

  quit(*tlr);
  for (const std::string& name : numberedFileNames()) EXPECT_TRUE(fs::exists(data_ / name)) << name;
  EXPECT_FALSE(fs::exists(data_ / "MENU.DBF"));
  EXPECT_FALSE(fs::exists(data_ / "MENU.NTX"));
  EXPECT_EQ(readControl(data_, "LASTUSED").asDate(), xbase::Date::today());
  EXPECT_EQ(readControl(data_, "DATEFORMAT").asNumber(), 1);
  EXPECT_EQ(readControl(data_, "CLUBNAME").asText().substr(0, 27), "Little Snoring Cricket Club");
}

TEST_F(EndToEnd, ShiftF5ShowsTheTechnicalScreenOverTheMenu) {
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(installToMenu(*tlr));
  tlr->sendKeys({"S-F5"});
  ASSERT_TRUE(tlr->waitFor("RUN-TIME TECHNICAL INFORMATION", kStepTimeout)) << tlr->capture();
  ASSERT_TRUE(tlr->waitFor("SELECT OPTION", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"D"});  // the first topic beginning with D: "DataBase"
  tlr->sendKeys({"Enter"});
  ASSERT_TRUE(tlr->waitFor("CURRENT DATABASE INFORMATION", kStepTimeout)) << tlr->capture();
  EXPECT_TRUE(tlr->waitFor("DATABASE  1 = CONTROL", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"Escape"});
  ASSERT_TRUE(tlr->waitFor("RUN-TIME TECHNICAL INFORMATION", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"Escape"});
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  EXPECT_EQ(tlr->capture().find("RUN-TIME TECHNICAL INFORMATION"), std::string::npos);
  quit(*tlr);
}

// Whether the pick list's bar (black on cyan) stands on the item, polled
// until it does or the step's time is up.
::testing::AssertionResult waitForBar(test::TmuxSession& tlr, std::string_view item) {
  constexpr std::string_view kBar = "\x1b[30m\x1b[46m";
  const auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
  std::string pane;
  while (std::chrono::steady_clock::now() < deadline) {
    pane = tlr.capture(true);
    std::size_t start = 0;
    while (start < pane.size()) {
      std::size_t end = pane.find('\n', start);
      if (end == std::string::npos) end = pane.size();
      const std::string_view line(pane.data() + start, end - start);
      const std::size_t at = line.find(item);
      const std::size_t bar = line.find(kBar);
      if (at != std::string_view::npos && bar != std::string_view::npos && bar < at &&
          line.substr(bar + kBar.size(), at - bar - kBar.size()).find_first_not_of(' ') ==
              std::string_view::npos) {
        return ::testing::AssertionSuccess();
      }
      start = end + 1;
    }
    std::this_thread::sleep_for(50ms);
  }
  return ::testing::AssertionFailure() << "no bar on " << item << ":\n" << tlr.capture();
}

// tmux sends Home and End as ESC [ 1 ~ and ESC [ 4 ~, which the xterm
// description does not name: they still move the list.
TEST_F(EndToEnd, EndReachesQuitUnderAnXtermDescription) {
  auto tlr = startWith({"TERM=xterm-256color"});
  ASSERT_TRUE(answerInstallation(*tlr));
  ASSERT_TRUE(tlr->waitFor("SELECT FORMAT", kStepTimeout)) << tlr->capture();
  ASSERT_TRUE(waitForBar(*tlr, "dd/mm/yyyy"));
  tlr->sendKeys({"End"});
  ASSERT_TRUE(waitForBar(*tlr, "Quit"));
  // "Quit" is no choice at the first start: the list comes back.
  tlr->sendKeys({"Enter"});
  ASSERT_TRUE(waitForBar(*tlr, "dd/mm/yyyy"));
  tlr->sendKeys({"End"});
  ASSERT_TRUE(waitForBar(*tlr, "Quit"));
  tlr->sendKeys({"Up"});
  ASSERT_TRUE(waitForBar(*tlr, "yyyy/mm/dd"));
  tlr->sendKeys({"Home"});
  ASSERT_TRUE(waitForBar(*tlr, "dd/mm/yyyy"));
  tlr->sendKeys({"End", "Up", "Enter"});
  ASSERT_TRUE(tlr->waitFor("Club name:", kStepTimeout)) << tlr->capture();
  tlr->sendText("Little Snoring cc");
  tlr->sendKeys({"Enter"});
  ASSERT_TRUE(tlr->waitFor("Would you like to do this?", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"Y"});
  waitForMenuBar(*tlr);
  quit(*tlr);
  EXPECT_EQ(readControl(data_, "DATEFORMAT").asNumber(), 7);
}

TEST_F(EndToEnd, ViewOnlyWordLeavesOnlyTheViewingRowsAndFullGivesThemBack) {
  ASSERT_NO_FATAL_FAILURE(installAndQuit());

  auto viewOnly = start("RO");
  waitForMenuBar(*viewOnly);
  std::string other = openOtherMenu(*viewOnly);
  EXPECT_NE(other.find("User Guide"), std::string::npos) << other;
  for (const char* hidden : {"Set Junior Age", "Date Format", "Score Format", "Season Break"})
    EXPECT_EQ(other.find(hidden), std::string::npos) << hidden << "\n" << other;
  const std::string matches = openMatchesMenu(*viewOnly);
  for (const char* hidden : {"Add New Match", "Import Match", "Edit Match"})
    EXPECT_EQ(matches.find(hidden), std::string::npos) << hidden << "\n" << matches;
  quit(*viewOnly);
  EXPECT_TRUE(readControl(data_, "VIEWONLY").asLogical());

  // The flag is remembered: a plain start stays view-only.
  auto again = start();
  waitForMenuBar(*again);
  other = openOtherMenu(*again);
  EXPECT_EQ(other.find("Set Junior Age"), std::string::npos) << other;
  quit(*again);

  auto full = start("full");
  waitForMenuBar(*full);
  other = openOtherMenu(*full);
  EXPECT_NE(other.find("Set Junior Age"), std::string::npos) << other;
  EXPECT_NE(openMatchesMenu(*full).find("Add New Match"), std::string::npos);
  quit(*full);
  EXPECT_FALSE(readControl(data_, "VIEWONLY").asLogical());
}

TEST_F(EndToEnd, CumulativeValidationOfACleanFolderFindsNothing) {
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(installToMenu(*tlr));
  openOtherMenu(*tlr);
  tlr->sendKeys({"Left"});  // from "Other" to "Data Files"
  ASSERT_TRUE(tlr->waitFor("Team-Types", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"Down", "Down", "Down", "Enter"});  // "Maintenance"
  ASSERT_TRUE(tlr->waitFor("Cumulative Validation", kStepTimeout)) << tlr->capture();
  for (int row = 0; row < 6; ++row) tlr->sendKeys({"Down"});
  ASSERT_TRUE(waitForBar(*tlr, "Cumulative Validation"));
  tlr->sendKeys({"Enter"});
  ASSERT_TRUE(tlr->waitFor("No discrepancies found.", kStepTimeout)) << tlr->capture();
  EXPECT_NE(tlr->capture().find("CUMULATIVE DATA VALIDATION CHECK"), std::string::npos)
      << tlr->capture();
  tlr->sendKeys({"Enter"});
  // Back in the menu where it was chosen.
  const auto deadline = std::chrono::steady_clock::now() + kStepTimeout;
  std::string screen = tlr->capture();
  while ((screen.find("No discrepancies found.") != std::string::npos ||
          screen.find("Cumulative Validation") == std::string::npos) &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(100ms);
    screen = tlr->capture();
  }
  EXPECT_EQ(screen.find("No discrepancies found."), std::string::npos) << screen;
  EXPECT_NE(screen.find("Cumulative Validation"), std::string::npos) << screen;
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  tlr->sendKeys({"Escape"});  // out of "Maintenance"
  ASSERT_TRUE(waitForGone(*tlr, "Data Backup"));
  quit(*tlr);
  for (const char* left : {"ave.dbf", "teamrecs.dbf", "teamres.dbf", "temptt.dbf", "tempop.dbf"}) {
    EXPECT_FALSE(fs::exists(data_ / left)) << left;
  }
}

TEST_F(EndToEnd, AnyOtherWordReindexesAndEndsWithoutTheMenu) {
  ASSERT_NO_FATAL_FAILURE(installAndQuit());
  const xbase::Date sentinel = xbase::Date::fromYmd(2001, 2, 3);
  writeControl(data_, "LASTUSED", dbf::Value::date(sentinel));
  // An empty index file is still present, so only the re-index utility
  // asked for by the word can rebuild it.
  { std::ofstream truncate(data_ / "TLR072.NTX", std::ios::trunc); }
  ASSERT_EQ(fs::file_size(data_ / "TLR072.NTX"), 0u);

  auto tlr = start("X");
  ASSERT_TRUE(tlr->waitForExit(kStepTimeout)) << tlr->capture();
  EXPECT_EQ(tlr->capture().find("Matches"), std::string::npos);
  EXPECT_GT(fs::file_size(data_ / "TLR072.NTX"), 0u);
  EXPECT_EQ(readControl(data_, "LASTUSED").asDate(), sentinel);
}

TEST_F(EndToEnd, DataOfANewerVersionIsRefusedAndLeftUntouched) {
  ASSERT_NO_FATAL_FAILURE(installAndQuit());
  writeControl(data_, "VERSION", dbf::Value::text("4.31"));
  const std::string before = fileBytes(data_ / "TLR010.DBF");

  auto tlr = start();
  ASSERT_TRUE(tlr->waitFor("You are using an older version of TLR !", kStepTimeout))
      << tlr->capture();
  EXPECT_TRUE(tlr->waitFor("4.31 or newer.", kStepTimeout)) << tlr->capture();
  tlr->sendKeys({"Enter"});
  ASSERT_TRUE(tlr->waitForExit(kStepTimeout)) << tlr->capture();
  EXPECT_EQ(fileBytes(data_ / "TLR010.DBF"), before);
  EXPECT_EQ(readControl(data_, "VERSION").asText().substr(0, 4), "4.31");
}

}  // namespace
}  // namespace tlr
