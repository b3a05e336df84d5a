// The program's run from its start: what it asks once the date style is
// settled (the club name), and the status it ends with on each way out of
// the start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/open_files.h"
#include "kit/network.h"
#include "platform/dbf/table.h"
#include "platform/xbase/date.h"
#include "shell/app_main.h"
#include "shell_test_support.h"

namespace tlr {
namespace {

using testing::setControlField;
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

// A start the user is refused, or that fails, ends with a failure status,
// so that a script running the program can tell it from a run that did its
// work; Quit and a finished re-index end with 0.
TEST(ProgramEnd, EveryRoadOutOfTheStartEndsWithItsStatus) {
  // The control table held by another run for as long as this one lasts.
  std::unique_ptr<dbf::Table> heldByAnotherRun;
  const auto damage = [](const char* file) {
    std::fstream(file, std::ios::binary | std::ios::in | std::ios::out).write("\x42", 1);
  };
  struct Case {
    const char* road;
    bool installed;  // false: a new folder with the delivered help alone
    std::optional<std::string> word;
    std::function<void()> prepare;
    bool pastTheWelcome;  // the keys answer boxes shown after the welcome
    std::vector<int> keys;
    const char* told;  // in a box the keys show with F1; empty: none
    int status;
  };
  const Case cases[] = {
      {"Quit from the menu",
       true,
       std::nullopt,
       [] {
         setControlField("DATEFORMAT", dbf::Value::number(1));
         setControlField("CLUBNAME", dbf::Value::text("Barnes C.C."));
       },
       true,
       {key::Esc, key::Enter},
       "",
       0},
      {"a finished re-index", true, "X", [] {}, false, {}, "", 0},
      {"a second session refused",
       true,
       std::nullopt,
       [&] {
         heldByAnotherRun = dbf::Table::open("TLR010.DBF", dbf::Sharing::Exclusive).table;
         ASSERT_TRUE(heldByAnotherRun);
       },
       false,
       {key::F1, key::Enter},
       "Running more than one \"TLR\" session is not permitted.",
       1},
      {"data of a newer version",
       true,
       std::nullopt,
       [] { setControlField("VERSION", dbf::Value::text("4.31")); },
       false,
       {key::F1, key::Enter},
       "ERROR:  You are using an older version of TLR !",
       1},
      {"a missing data file",
       true,
       std::nullopt,
       [] { std::filesystem::remove("TLR080.DBF"); },
       false,
       {key::F1, key::Enter},
       "ERROR:  File \"TLR080.DBF\" not found!",
       1},
      {"tables that cannot be opened",
       true,
       std::nullopt,
       [&] { damage("TLR080.DBF"); },
       true,
       {key::Enter, key::F1, key::Enter},
       "Unable to open all necessary data files.",
       1},
      {"a re-index whose index cannot be written",
       true,
       "X",
       [] {
         std::filesystem::remove("TLR071.NTX");
         std::filesystem::create_directories("TLR071.NTX/in the way");
       },
       false,
       {key::F1, key::Enter},
       "ERROR:  The files could not be re-indexed!",
       1},
      {"a re-index whose tables cannot be opened",
       true,
       "X",
       [&] { damage("TLR080.DBF"); },
       false,
       {key::Enter, key::F1, key::Enter},
       "database files.  Re-Install!",
       1},
      {"a re-index of an older players table",
       true,
       "X",
       [] {
         std::vector<dbf::FieldDef> older(70, dbf::FieldDef{"F", 'N', 3, 0});
         for (std::size_t i = 0; i < older.size(); ++i) older[i].name = "F" + std::to_string(i);
         older[0] = dbf::FieldDef{"DEBUTDATA", 'M', 10, 0};  // its memo file stays
         std::filesystem::remove("TLR070.DBF");
         dbf::Table::create("TLR070.DBF", older);
       },
       false,
       {key::F1, key::Enter},
       "SYSTEM VERSION MISMATCH ERROR:",
       1},
      {"an upgrade that failed",
       true,
       std::nullopt,
       [] {
         setControlField("VERSION", dbf::Value::text("4.28"));
         std::ofstream("BACKUP.NEW") << "in the way";
       },
       false,
       {key::F1, key::Enter, key::Enter},
       "BACKUP.NEW: cannot be made",
       1},
      {"a first installation declined",
       false,
       std::nullopt,
       [] {},
       false,
       {key::Esc, key::F1, 'N'},
       "Proceed with new installation?",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    ShellFolder folder;
    test::HeadlessConsole screen;
    if (c.installed) {
      ASSERT_NO_FATAL_FAILURE(folder.install(screen));
    } else {
      folder.addDeliveredHelp();
    }
    ASSERT_NO_FATAL_FAILURE(c.prepare());
    testing::ScreenWatcher watcher(screen);
    // The welcome's pauses pass before anything asks.
    if (c.pastTheWelcome) screen.waitSeconds(60);
    for (int k : c.keys) screen.press(k);
    std::optional<int> status;
    EXPECT_TRUE(screen.run(testing::programUntilEnd(c.word, status))) << screen.dump();
    if (*c.told != '\0') {
      EXPECT_TRUE(watcher.saw(c.told)) << watcher.seen();
    }
    EXPECT_EQ(status, c.status);
    EXPECT_TRUE(workspace().areas().empty());
    heldByAnotherRun.reset();
    xbase::dateSettings().style = xbase::DateStyle::DayMonthYearSlash;
  }
}

}  // namespace
}  // namespace tlr
