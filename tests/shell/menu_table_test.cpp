#include "shell/menu_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/open_files.h"
#include "kit/network.h"
#include "kit/operations.h"
#include "kit/screen_frame.h"
#include "platform/xbase/expr.h"
#include "shell_test_support.h"
#include "tests/csvimport/import_fixture.h"
#include "tests/support/wall_clock.h"

namespace tlr {
namespace {

using testing::menuUntilEnd;
using testing::ProgramEnded;
using testing::ShellFolder;
namespace key = term::key;

class MenuTable : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(folder_.install(screen_));
    ASSERT_TRUE(initFiles("FUNC", false));
  }
  void setViewOnly(bool viewOnly) {
    workspace().find("CONTROL")->set("VIEWONLY", xbase::Value::logical(viewOnly));
  }
  // The menu table as another tool reads it: code, option and action of each
  // row in record order, and the key of its index.
  std::string rowsAsWritten() {
    workspace().close("MENU");
    return testing::python(
        "from dbfread import DBF\n"
        "for r in DBF('MENU.DBF'):\n"
        "    print(r['CODE'] + '|' + r['OPTION'] + '|' + str(r['ACTIVE']) + '|' + r['ACTION'])\n"
        "print(open('MENU.NTX','rb').read()[22:26])\n");
  }
  static std::string expectedRows(bool viewOnly) {
    std::string text;
    for (const MenuRow& row : menuRows()) {
      if (viewOnly && !row.viewOnly) continue;
      text += std::string(row.code) + "|" + std::string(row.option) + "|True|" +
              std::string(row.action) + "\n";
    }
    return text + "b'code'\n";
  }
  // The menu from its top, as a run for the screen; `ended` is set when Quit
  // ends the program through the normal exit.
  static auto menuUntilQuit(bool& ended) {
    return [&ended] {
      try {
        menu("A");
      } catch (const ProgramEnded&) {
        ended = true;
      }
    };
  }

  ShellFolder folder_;
  test::HeadlessConsole screen_;
};

TEST_F(MenuTable, AFullRunWritesAllThirtyEightRowsInOrder) {
  ASSERT_EQ(menuRows().size(), 38u);
  makeMenuDbf("MENU");
  EXPECT_EQ(workspace().find("MENU")->recordCount(), 38u);
  EXPECT_EQ(rowsAsWritten(), expectedRows(false));
}

TEST_F(MenuTable, AViewOnlyRunWritesThirtyRowsAndNoPathToMaintenance) {
  setViewOnly(true);
  makeMenuDbf("MENU");
  EXPECT_EQ(workspace().find("MENU")->recordCount(), 30u);
  const std::string rows = rowsAsWritten();
  EXPECT_EQ(rows, expectedRows(true));
  EXPECT_EQ(rows.find("|F\n"), std::string::npos) << "a row leads to the maintenance menu";
  EXPECT_NE(rows.find("F|Data Backup|"), std::string::npos);
  for (const char* hidden : {"Add New Match", "Import Match", "Edit Match", "Set Junior Age",
                             "Date Format", "Score Format", "Season Break", "Maintenance"})
    EXPECT_EQ(rows.find(hidden), std::string::npos) << hidden;
}

// Every action text fits its field and compiles into a call of an operation
// the program has registered, and every sub-menu code has rows.
TEST_F(MenuTable, EveryActionCallsARegisteredOperationAndEverySubMenuExists) {
  std::set<std::string> codes;
  for (const MenuRow& row : menuRows()) codes.insert(std::string(row.code));
  for (const MenuRow& row : menuRows()) {
    EXPECT_LE(row.option.size(), 21u) << row.option;
    EXPECT_LE(row.action.size(), 38u) << row.action;
    if (row.action.front() == '{') {
      EXPECT_NO_THROW(xbase::compileAction(row.action, kit::operations())) << row.action;
    } else {
      EXPECT_EQ(row.action.size(), 1u) << row.action;
      EXPECT_TRUE(codes.count(std::string(row.action))) << row.action;
    }
  }
}

TEST_F(MenuTable, TheMenuRunsWithoutItsTableUntilQuit) {
  // The first pull-down opens; Esc goes to "Other", whose first option is
  // "Quit"; Quit ends the program through the normal exit.
  screen_.press({key::Esc, key::Enter});
  bool ended = false;
  ASSERT_TRUE(screen_.run(menuUntilQuit(ended))) << screen_.dump();
  EXPECT_TRUE(ended);
  EXPECT_FALSE(folder_.has("MENU.DBF"));
  EXPECT_FALSE(folder_.has("MENU.NTX"));
  EXPECT_TRUE(workspace().areas().empty());
  EXPECT_EQ(testing::controlField("LASTUSED").asDate(), xbase::Date::today());
}

// The main menu left waiting past midnight shows the new day beside the
// new time.
TEST_F(MenuTable, TheDateOfTheMainMenuMovesOnPastMidnight) {
  const test::WallClock clock(2026, 9, 30, 23, 59, 30);  // a Wednesday
  screen_.press(key::F9).waitSeconds(61).press({key::F9, key::Esc, key::Enter});
  std::vector<std::string> rows;
  bool ended = false;
  ASSERT_TRUE(screen_.run([&] {
    kit::resetScreen("X");
    term::console().setHotKey(
        key::F9, [&](const term::WaitContext&) { rows.push_back(screen_.text(29, 0, 80)); });
    menuUntilQuit(ended)();
  })) << screen_.dump();
  EXPECT_TRUE(ended);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], " System Date: Wednesday, 30 September 2026" + std::string(19, ' ') +
                         "System Time: 23:59 ");
  EXPECT_EQ(rows[1], " System Date: Thursday, 1 October 2026" + std::string(23, ' ') +
                         "System Time:  0:00 ");
}

// A folder in the way of the menu table or its index: the user is told
// which file and why, the folder is left as it is, and the program ends as
// a failure.
TEST_F(MenuTable, AFolderUnderTheNameOfTheMenuTableOrItsIndexIsNamedAndEndsTheProgram) {
  const struct {
    const char* folder;
    const char* told;
  } cases[] = {
      {"MENU.NTX", "ERROR:  MENU.NTX: cannot replace the index: Is a directory"},
      {"MENU.DBF", "ERROR:  MENU.DBF: cannot be replaced: it is a folder, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    for (const char* left : {"MENU.DBF", "MENU.NTX"}) std::filesystem::remove_all(left);
    const std::filesystem::path inTheWay = std::filesystem::path(c.folder) / "in the way";
    std::filesystem::create_directories(inTheWay);
    testing::ScreenWatcher watcher(screen_);
    screen_.press({key::F1, key::Enter});
    std::optional<int> status;
    ASSERT_TRUE(screen_.run(menuUntilEnd(status))) << screen_.dump();
    EXPECT_TRUE(watcher.saw(c.told)) << watcher.seen();
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    EXPECT_TRUE(workspace().areas().empty());
    EXPECT_TRUE(std::filesystem::exists(inTheWay));
    ASSERT_TRUE(initFiles("FUNC", false));
  }
}

// The menu table is the program's own: a link or a second name that a
// folder from elsewhere holds under its name, in any letter case, is taken
// away, never written through; what it leads to stays byte for byte.
TEST_F(MenuTable, ALinkOrSecondNameUnderTheMenuTablesNameIsNeverWrittenThrough) {
  const struct {
    const char* name;
    bool hardLink;
  } cases[] = {{"MENU.DBF", false}, {"menu.dbf", false}, {"MENU.DBF", true}};
  const std::filesystem::path outside = folder_.path().string() + "-outside.bin";
  const std::string precious = "precious bytes\n";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.hardLink ? " (second name)" : " (link)"));
    std::ofstream(outside, std::ios::binary) << precious;
    if (c.hardLink)
      std::filesystem::create_hard_link(outside, c.name);
    else
      std::filesystem::create_symlink(outside, c.name);
    screen_.press({key::Esc, key::Enter});
    bool ended = false;
    ASSERT_TRUE(screen_.run(menuUntilQuit(ended))) << screen_.dump();
    EXPECT_TRUE(ended);
    std::ifstream in(outside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), precious);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(c.name)));
    EXPECT_EQ(std::filesystem::hard_link_count(outside), 1u);
    std::filesystem::remove(outside);
    ASSERT_TRUE(initFiles("FUNC", false));
  }
}

TEST_F(MenuTable, AnOptionsNoticeIsAnsweredAndTheMenuGoesOn) {
  // Data Files > Maintenance > Membership Check on a club without matches,
  // its notice, then Esc to "Other" and Quit.
  testing::ScreenWatcher watcher(screen_);
  screen_.press({key::Right, key::Right, key::Down, key::Down, key::Down, key::Enter, key::Down,
                 key::Enter, key::F1, key::Enter, key::Esc, key::Esc, key::Esc, key::Enter});
  bool ended = false;
  ASSERT_TRUE(screen_.run(menuUntilQuit(ended))) << screen_.dump();
  EXPECT_TRUE(watcher.saw("No matches have been recorded for the current season!"))
      << watcher.seen();
  EXPECT_TRUE(ended);
}

TEST_F(MenuTable, TheMembershipAndMergeActionsAreNoLongerStandIns) {
  // Each action's first box on a club without players or matches.
  const struct {
    const char* action;
    const char* box;
  } cases[] = {
      {"ResetMemberships", "This will set every Player's Membership Paid flag to NO !"},
      {"MembershipCheck", "No matches have been recorded for the current season!"},
      {"MergePlayer", "No Players have been entered!"},
  };
  for (const auto& c : cases) {
    testing::ScreenWatcher watcher(screen_);
    screen_.press({key::F1, key::Esc});
    const xbase::Operation* operation = kit::operations().find(c.action);
    ASSERT_NE(operation, nullptr) << c.action;
    ASSERT_TRUE(screen_.run([&] { (*operation)({}); })) << screen_.dump();
    EXPECT_TRUE(watcher.saw(c.box)) << c.action << "\n" << watcher.seen();
    EXPECT_FALSE(watcher.saw("No operation named")) << c.action;
  }
}

TEST_F(MenuTable, AddNewMatchStartsTheMatchEntry) {
  // Matches > Add New Match: the first question, Esc, the 2 seconds of the
  // abandon notice; then Esc to "Other" and Quit.
  testing::ScreenWatcher watcher(screen_);
  screen_.press({key::Enter, key::F1, key::Esc}).waitSeconds(2);
  screen_.press({key::Esc, key::Esc, key::Enter});
  bool ended = false;
  ASSERT_TRUE(screen_.run(menuUntilQuit(ended))) << screen_.dump();
  EXPECT_TRUE(watcher.saw("How many innings per side was this match?")) << watcher.seen();
  EXPECT_TRUE(watcher.saw("ENTER NEW MATCH DETAILS"));
  EXPECT_TRUE(ended);
  EXPECT_FALSE(folder_.has("match.dbf"));
  EXPECT_FALSE(folder_.has("club1.dbf"));
}

TEST_F(MenuTable, ImportMatchStartsTheImport) {
  // Matches > Import Match with an empty Downloads folder: the file is not
  // found (F1 there keeps a copy of the screen), "Abort Import", the 2
  // seconds of the abandon notice; then Esc to "Other" and Quit.
  const test::DownloadsFolder downloads;
  testing::ScreenWatcher watcher(screen_);
  screen_.press({key::Down, key::Enter, key::F1, key::Enter}).waitSeconds(2);
  screen_.press({key::Esc, key::Esc, key::Enter});
  bool ended = false;
  ASSERT_TRUE(screen_.run(menuUntilQuit(ended))) << screen_.dump();
  EXPECT_TRUE(watcher.saw("IMPORTING PLAY-CRICKET MATCH DATA")) << watcher.seen();
  EXPECT_TRUE(watcher.saw("ERROR:  Import file \"" + downloads.path().string()));
  EXPECT_TRUE(watcher.saw("not found!"));
  EXPECT_TRUE(ended);
  EXPECT_FALSE(folder_.has("import.dbf"));
  EXPECT_FALSE(folder_.has("match.dbf"));
}

}  // namespace
}  // namespace tlr
