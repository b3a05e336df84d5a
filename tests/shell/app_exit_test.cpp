#include "shell/app_exit.h"

#include <gtest/gtest.h>

#include "data/open_files.h"
#include "kit/network.h"
#include "platform/xbase/date.h"
#include "shell_test_support.h"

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

TEST_F(Exit, WithoutTheControlTableNothingIsWritten) {
  EXPECT_EQ(exitStatus(), 0);
  EXPECT_TRUE(controlField("LASTUSED").asDate().isEmpty());
}

}  // namespace
}  // namespace tlr
