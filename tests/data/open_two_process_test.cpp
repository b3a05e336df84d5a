// Opening refusals between two programs on one data folder. The other
// program is a forked child that opens tables and holds them until told to
// let go.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "data/create.h"
#include "data/open_files.h"
#include "data/reindex.h"
#include "open_test_support.h"
#include "tests/support/deadline.h"

namespace tlr {
namespace {

// Two pipes carry the whole conversation. The child sends one byte on ready_ once `hold` has
// returned, 'y' for success, and the parent's constructor waits for it, so a test starts only when
// the tables are really held. Nothing is ever written to release_: closing it is the signal to
// end.
class OtherProgram {
 public:
  // Runs `hold` in a child process, which then keeps what it opened until
  // release(). False from `hold` ends the child at once.
  explicit OtherProgram(const std::function<bool()>& hold) {
    // Both pipes must exist before the fork so that each process inherits them; each side then
    // closes the two ends it doesn't use.
    if (::pipe(ready_) != 0 || ::pipe(release_) != 0) std::abort();
    child_ = ::fork();
    if (child_ == 0) {
      ::close(ready_[0]);
      ::close(release_[1]);
      const char held = hold() ? 'y' : 'n';
      (void)!::write(ready_[1], &held, 1);
      // This read blocks until end of file, which comes once no write end of release_ is open.
      // That is why the child closed its own copy of that end above. _exit() then ends it without
      // running the destructors or exit handlers copied from the test.
      char ignored;
      (void)!::read(release_[0], &ignored, 1);  // returns when the parent lets go
      ::_exit(0);
    }
    ::close(ready_[1]);
    ::close(release_[0]);
    // The wait has a limit, so a child stuck in `hold` leaves `held` at 'n' and holding() false
    // instead of hanging the test. A child that dies early gives end of file, with the same
    // result.
    pollfd wait{ready_[0], POLLIN, 0};
    char held = 'n';
    if (::poll(&wait, 1, test::kHangDeadlineMs) == 1) (void)!::read(ready_[0], &held, 1);
    holding_ = held == 'y';
  }
  ~OtherProgram() { release(); }

  bool holding() const { return holding_; }

  // May be called twice, as when a test releases early and the destructor follows. It returns only
  // after the child has exited, so the child's locks are gone by then.
  void release() {
    if (child_ <= 0) return;
    ::close(release_[1]);
    int status = 0;
    ::waitpid(child_, &status, 0);
    ::close(ready_[0]);
    child_ = 0;
  }

 private:
  int ready_[2];
  int release_[2];
  // Zero once released; a failed fork leaves it negative, and release() then does nothing.
  pid_t child_ = 0;
  bool holding_ = false;
};

class TwoPrograms : public ::testing::Test {
 protected:
  void SetUp() override {
    dbf::Table::create("HELP.DBF", {{"TOPIC", 'C', 20, 0}, {"DETAILS", 'M', 10, 0}});
    appBuild();
    ASSERT_EQ(reindexFiles(), ReindexResult::Completed);
    ui.boxes.clear();
    ui.errorBeeps = 0;
    // This process must hold no table itself, or the child's exclusive opening would fail.
    ASSERT_TRUE(workspace().areas().empty());
  }
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
};

TEST_F(TwoPrograms, SecondExclusiveInitFilesIsRefused) {
  OtherProgram first([] { return initFiles("FUNC", false); });
  ASSERT_TRUE(first.holding());
  ui.answers = {2};  // Abort
  EXPECT_FALSE(initFiles("FUNC", false));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].message,
            "ERROR: Database (TLR010.DBF) cannot be opened EXCLUSIVELY; as it is being used "
            "EXCLUSIVELY by someone else.");
  EXPECT_EQ(ui.boxes[0].options, (std::vector<std::string>{"Try again", "Abort"}));
  EXPECT_EQ(ui.errorBeeps, 1);
  EXPECT_TRUE(workspace().areas().empty());
}

TEST_F(TwoPrograms, SharedOpeningOfAnExclusiveTableOffersTryAgainAndAbort) {
  OtherProgram first([] { return initFiles("FUNC", false); });
  ASSERT_TRUE(first.holding());
  // Esc counts as Abort.
  EXPECT_FALSE(exclusiveOrShared("TLR070", true, "CUMULATE"));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].message,
            "ERROR: Database (TLR070.DBF) cannot be opened SHARED; as it is being used "
            "EXCLUSIVELY by someone else.");
  EXPECT_EQ(ui.boxes[0].options, (std::vector<std::string>{"Try again", "Abort"}));
}

TEST_F(TwoPrograms, TryAgainSucceedsOnceTheOtherProgramLetsGo) {
  OtherProgram first([] { return initFiles("FUNC", false); });
  ASSERT_TRUE(first.holding());
  ui.answers = {1};  // Try again
  // The child is gone before the answer is acted on, so the single retry succeeds and no second
  // box appears.
  ui.onBox = [&](const testing::ShownBox&) { first.release(); };
  EXPECT_TRUE(exclusiveOrShared("TLR070", true, "CUMULATE"));
  EXPECT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(workspace().find("CUMULATE"), nullptr);
}

TEST_F(TwoPrograms, RecordLockHeldElsewhereIsPutToTheUser) {
  // Both programs open the table shared, so only the lock on record 1 stands between them.
  OtherProgram first([] {
    if (!exclusiveOrShared("TLR070", true, "CUMULATE")) return false;
    workspace().find("CUMULATE")->goTo(1);
    return workspace().find("CUMULATE")->lockRecord();
  });
  ASSERT_TRUE(first.holding());
  ASSERT_TRUE(exclusiveOrShared("TLR070", true, "CUMULATE"));
  workspace().find("CUMULATE")->goTo(1);
  // The retry meets the same lock and brings the second box; Abort then gives false.
  ui.answers = {1, 2};  // Try again, then Abort
  EXPECT_FALSE(networkRecordLock());
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].message,
            "ERROR:  Unable to lock record in (CUMULATE) database!;Locked by another user.");
  EXPECT_EQ(ui.boxes[0].options, (std::vector<std::string>{"Try again", "Abort"}));

  ui.boxes.clear();
  ui.answers = {1};
  ui.onBox = [&](const testing::ShownBox&) { first.release(); };
  EXPECT_TRUE(networkRecordLock());
  EXPECT_EQ(ui.boxes.size(), 1u);
}

}  // namespace
}  // namespace tlr
