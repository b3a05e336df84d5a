#include "shell/app_exit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "data/open_files.h"
#include "kit/network.h"
#include "platform/xbase/date.h"
#include "shell_test_support.h"
#include "tests/support/print_folder.h"

namespace tlr {
namespace {

using testing::controlField;
using testing::ProgramEnded;
using testing::ShellFolder;

TEST(PackRule, MoreThanTenDeletesInAFullFolder) {
  EXPECT_FALSE(packDueAtExit(false, 10));
  EXPECT_TRUE(packDueAtExit(false, 11));
  EXPECT_FALSE(packDueAtExit(true, 11));
  EXPECT_FALSE(packDueAtExit(true, 99));
}

class Exit : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(folder_.install(screen_)); }

  // Opens the tables as a run does, with one deleted opponent and the given
  // count and flag in the control record.
  void openWithDeletedOpponent(double deleteCount, bool viewOnly) {
    ASSERT_TRUE(initFiles("FUNC", false));
    dbf::WorkArea& opponents = *workspace().find("OPPONENT");
    opponents.appendBlank();
    opponents.set("TEAMNAME", xbase::Value::text("Old Rivals"));
    opponents.deleteRecord();
    dbf::WorkArea& control = *workspace().find("CONTROL");
    control.set("DELCOUNT", xbase::Value::number(deleteCount, 2));
    control.set("VIEWONLY", xbase::Value::logical(viewOnly));
    control.set("LASTUSED", xbase::Value::date(xbase::Date::fromYmd(2001, 2, 3)));
    workspace().commitAll();
  }

  int exitStatus() {
    int status = -1;
    EXPECT_TRUE(screen_.run([&] {
      try {
        appExit();
      } catch (const ProgramEnded& ended) {
        status = ended.status;
      }
    })) << screen_.dump();
    return status;
  }

  static std::uint32_t opponentRecords() {
    auto opened = dbf::Table::open("TLR080.DBF", dbf::Sharing::Shared);
    return opened.table ? opened.table->recordCount() : 0;
  }

  ShellFolder folder_;
  test::HeadlessConsole screen_;
};

TEST_F(Exit, StampsTheDateAndPacksAfterMoreThanTenDeletes) {
  openWithDeletedOpponent(11, false);
  EXPECT_EQ(exitStatus(), 0);
  EXPECT_TRUE(workspace().areas().empty());
  EXPECT_EQ(controlField("LASTUSED").asDate(), xbase::Date::today());
  EXPECT_EQ(controlField("DELCOUNT").asNumber(), 0);
  EXPECT_EQ(opponentRecords(), 0u);
}

TEST_F(Exit, TenDeletesOrAViewOnlyFolderAreNotPacked) {
  struct Case {
    double deletes;
    bool viewOnly;
  };
  for (const Case c : {Case{10, false}, Case{11, true}}) {
    openWithDeletedOpponent(c.deletes, c.viewOnly);
    EXPECT_EQ(exitStatus(), 0);
    EXPECT_EQ(controlField("LASTUSED").asDate(), xbase::Date::today());
    EXPECT_EQ(controlField("DELCOUNT").asNumber(), c.deletes);
    EXPECT_GE(opponentRecords(), 1u);
  }
}

// When the tables could not all be opened at start there is nothing the
// pack could work on: the date is stamped and the program ends.
TEST_F(Exit, WithoutAllTablesOpenThereIsNoPack) {
  openWithDeletedOpponent(11, false);
  workspace().close("INDIV");
  EXPECT_EQ(exitStatus(), 0);
  EXPECT_EQ(controlField("LASTUSED").asDate(), xbase::Date::today());
  EXPECT_EQ(controlField("DELCOUNT").asNumber(), 11);
}

// A record lock another program holds keeps the stamp off, quietly.
TEST_F(Exit, ARefusedRecordLockLeavesTheDateAlone) {
  ASSERT_TRUE(initFiles("FUNC", true));  // a view-only run: shared
  dbf::WorkArea& control = *workspace().find("CONTROL");
  control.goTop();
  auto other = dbf::Table::open("TLR010.DBF", dbf::Sharing::Shared);
  ASSERT_TRUE(other.table);
  ASSERT_TRUE(other.table->lockRecord(1));
  const xbase::Date before = control.get("LASTUSED").asDate();
  EXPECT_EQ(exitStatus(), 0);
  other.table->unlockAll();
  other.table.reset();
  EXPECT_EQ(controlField("LASTUSED").asDate(), before);
}

// What stands under the pack's names may have come with the data folder.
// A marker left as a link is taken away, never written through, and the
// pack is made. A table, memo file or index that is a link, or a name
// spelt twice, is never packed: the user is told which, nothing is set
// aside, and the run ends as one whose pack was not due. What the links
// lead to stays as it was.
TEST_F(Exit, ThePackAtQuitNeverWritesThroughALink) {
  namespace fs = std::filesystem;
  // Puts a link under `name` to a file of that name in another folder: the
  // file itself (moved there), or one of another program's.
  const fs::path elsewhere = folder_.path() / "elsewhere";
  fs::create_directory(elsewhere);
  const auto linkElsewhere = [&](const char* name) {
    if (fs::exists(name))
      fs::rename(name, elsewhere / name);
    else
      std::ofstream(elsewhere / name) << "a file of another program\n";
    fs::create_symlink(elsewhere / name, name);
    return elsewhere / name;
  };
  // Puts the file back in the data folder for the next case.
  const auto bringBack = [&](const char* name) {
    fs::remove(name);
    fs::rename(elsewhere / name, name);
  };
  struct Case {
    const char* what;
    std::function<fs::path()> prepare;  // -> a file that must stay as it was
    std::function<void()> undo;
    const char* told;  // the file and why, between the box's lines; empty: the pack is made
  };
  const Case cases[] = {
      {"the pack's marker", [&] { return linkElsewhere("TLRPACK.JNL"); },
       [&] { fs::remove(elsewhere / "TLRPACK.JNL"); }, ""},
      {"the opponents table", [&] { return linkElsewhere("TLR080.DBF"); },
       [&] { bringBack("TLR080.DBF"); }, "TLR080.DBF: is a link, not a file"},
      {"an index of the opponents", [&] { return linkElsewhere("TLR081.NTX"); },
       [&] { bringBack("TLR081.NTX"); }, "TLR081.NTX: is a link, not a file"},
      {"the opponents table spelt twice",
       [] {
         fs::copy_file("TLR080.DBF", "tlr080.dbf");
         return fs::path("tlr080.dbf");
       },
       [] { fs::remove("tlr080.dbf"); },
       "\"TLR080.DBF\" and \"tlr080.dbf\" are one name in different letter cases"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path kept = c.prepare();
    openWithDeletedOpponent(11, false);
    const std::string before = test::readFile(kept);
    testing::ScreenWatcher watcher(screen_);
    if (*c.told != '\0') screen_.press({term::key::F1, term::key::Enter});
    EXPECT_EQ(exitStatus(), 0);
    if (*c.told != '\0') {
      for (const char* line :
           {"ERROR:  The files could not be packed!", c.told, "Nothing has been changed."})
        EXPECT_TRUE(watcher.saw(line)) << line << watcher.seen();
    }
    EXPECT_EQ(controlField("DELCOUNT").asNumber(), *c.told != '\0' ? 11 : 0);
    EXPECT_EQ(test::readFile(kept), before);
    EXPECT_FALSE(fs::exists(fs::symlink_status("TLRPACK.JNL")));
    EXPECT_FALSE(fs::exists(fs::symlink_status("TLRPACK.NEW")));
    c.undo();
  }
}

// Tables that cannot be opened again after a re-index or a pack leave the
// program nothing to go on with: the user is told and the run ends as a
// failure, from the menu and at Quit alike.
TEST_F(Exit, TablesThatCannotBeOpenedAgainEndTheRunAsAFailure) {
  struct Case {
    const char* road;
    std::function<void()> run;
    const char* told;
  };
  const Case cases[] = {
      {"Re-Index Files from the menu",
       [] { callOperation("ReindexFiles", {xbase::Value::text("FUNC")}); },
       "SYSTEM ERROR:  Unable to re-open files after RE-INDEX!"},
      {"Pack Files from the menu",
       [] { callOperation("ReindexFiles", {xbase::Value::text("PACK")}); },
       "SYSTEM ERROR:  Unable to re-open files after PACK!"},
      {"the pack at Quit", [] { appExit(); }, "SYSTEM ERROR:  Unable to re-open files after PACK!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.road);
    openWithDeletedOpponent(11, false);
    // The help table, open and read by neither, is damaged on the disk.
    const std::string help = test::readFile("TLR050.DBF");
    std::fstream("TLR050.DBF", std::ios::binary | std::ios::in | std::ios::out).write("\x42", 1);
    testing::ScreenWatcher watcher(screen_);
    // Past the pack's pauses, the damaged table is told, then that the
    // program must close.
    screen_.waitSeconds(10).press({term::key::Enter, term::key::F1, term::key::Enter});
    std::optional<int> status;
    EXPECT_TRUE(screen_.run(testing::untilEnd(c.run, status))) << screen_.dump();
    EXPECT_TRUE(watcher.saw(c.told)) << watcher.seen();
    EXPECT_EQ(status, 1);
    EXPECT_TRUE(workspace().areas().empty());
    EXPECT_TRUE(screen_.scriptFinished());
    std::ofstream("TLR050.DBF", std::ios::binary | std::ios::trunc) << help;
  }
}

TEST_F(Exit, WithoutTheControlTableNothingIsWritten) {
  EXPECT_EQ(exitStatus(), 0);
  EXPECT_TRUE(controlField("LASTUSED").asDate().isEmpty());
}

}  // namespace
}  // namespace tlr
