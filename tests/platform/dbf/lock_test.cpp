// Sharing and locks between two processes: this test and dbf_lock_peer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "platform/dbf/table.h"
#include "table_support.h"
#include "tests/support/deadline.h"

namespace tlr::dbf {
namespace {

using table_test::openTable;
using table_test::TempDir;

// The peer process, driven one command line at a time.
class Peer {
 public:
  // Forks and execs the peer with a pipe on its standard input and one on its standard output.
  // TLR_BUILD_DIR says where the tools are built; unset, the path is taken from the current
  // directory.
  Peer() {
    const char* build = std::getenv("TLR_BUILD_DIR");
    const std::string program = std::string(build ? build : ".") + "/tools/dbf_lock_peer";
    int toChild[2], fromChild[2];
    // Close-on-exec matters for shutdown: dup2 clears the flag on descriptors 0 and 1, so the peer
    // keeps just those two. If it also inherited the write end of its own input, closing in_ would
    // not give it an end of input.
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
      throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(toChild[0], 0);
      ::dup2(fromChild[1], 1);
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    // With the child's ends closed on this side, a read from out_ reports end of file once the
    // peer is gone instead of blocking.
    in_ = toChild[1];
    out_ = fromChild[0];
  }
  ~Peer() {
    ::close(in_);  // the peer ends at the end of its input
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + test::kHangDeadline;
    while (::waitpid(pid_, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline)
      ::usleep(20000);
    // If the loop already reaped the peer, this call returns -1, not 0, so no signal goes to a
    // process id that may have been reused.
    if (::waitpid(pid_, &status, WNOHANG) == 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
    ::close(out_);
  }
  // A copy would close the same descriptors and wait for the same process twice.
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  // Sends one command and waits for its answer (only a hung peer gives none).
  std::string ask(const std::string& command) {
    const std::string line = command + "\n";
    if (::write(in_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
      return "write failed";
    std::string answer;
    while (true) {
      pollfd p{out_, POLLIN, 0};
      // The time limit starts again for each byte, so it bounds a silence, not the whole answer.
      // Failures come back as text, which then shows up in the caller's failed comparison.
      if (::poll(&p, 1, test::kHangDeadlineMs) <= 0) return "timeout: " + answer;
      char c;
      if (::read(out_, &c, 1) != 1) return "peer ended: " + answer;
      if (c == '\n') return answer;
      answer += c;
    }
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
};

class LockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Table::create(path, {{"N", 'N', 3, 0}});
    // This open ends with SetUp, so a test starts with records 1 to 3 and no table open on its own
    // side.
    auto t = openTable(path);
    for (int i = 0; i < 3; ++i) t->appendBlank();
  }
  std::string open(const char* mode) {
    // The peer gets the name in lower case while this side uses TLR030.DBF; the tests depend on
    // both reaching the same file.
    return peer.ask("open " + (dir / "tlr030.dbf").string() + " " + mode);
  }
  // Order matters: path is built from dir, and peer, declared last, is destroyed first, so the
  // process has ended before dir goes.
  TempDir dir;
  std::filesystem::path path = dir / "TLR030.DBF";
  Peer peer;
};

TEST_F(LockTest, ExclusiveOpenIsRefusedWhileAnotherProcessHoldsTheTable) {
  ASSERT_EQ(open("shared"), "opened");
  OpenOutcome exclusive = Table::open(path, Sharing::Exclusive);
  EXPECT_EQ(exclusive.status, OpenStatus::RefusedExclusive);
  EXPECT_FALSE(exclusive.table);
  EXPECT_NE(exclusive.message.find("TLR030.DBF"), std::string::npos);

  // The peer was sent no close, so its earlier shared open must not block its own exclusive one.
  ASSERT_EQ(open("exclusive"), "opened");
  EXPECT_EQ(Table::open(path, Sharing::Exclusive).status, OpenStatus::RefusedExclusive);
  OpenOutcome shared = Table::open(path, Sharing::Shared);
  EXPECT_EQ(shared.status, OpenStatus::RefusedShared);
  EXPECT_FALSE(shared.table);

  EXPECT_EQ(peer.ask("close"), "ok");
  EXPECT_EQ(Table::open(path, Sharing::Exclusive).status, OpenStatus::Opened);
}

TEST_F(LockTest, TwoSharedOpensSucceedAndRefuseTheOthersExclusive) {
  auto mine = Table::open(path, Sharing::Shared);
  ASSERT_EQ(mine.status, OpenStatus::Opened);
  EXPECT_EQ(open("shared"), "opened");
  EXPECT_EQ(open("exclusive"), "refused");
  mine.table.reset();
  EXPECT_EQ(open("exclusive"), "opened");
}

TEST_F(LockTest, RecordLockIsRefusedToTheOtherProcessUntilUnlocked) {
  auto mine = openTable(path, Sharing::Shared);
  ASSERT_EQ(open("shared"), "opened");
  ASSERT_TRUE(mine->lockRecord(2));
  EXPECT_TRUE(mine->isRecordLocked(2));
  EXPECT_EQ(peer.ask("lock 2"), "refused");
  EXPECT_EQ(peer.ask("lock 1"), "locked");
  EXPECT_EQ(peer.ask("lockfile"), "refused");
  // Record 1 is the peer's since "lock 1"; this side holds just record 2.
  EXPECT_FALSE(mine->lockRecord(1));
  mine->unlockRecord(2);
  EXPECT_FALSE(mine->isRecordLocked(2));
  EXPECT_EQ(peer.ask("lock 2"), "locked");
  EXPECT_EQ(peer.ask("unlockall"), "ok");
  EXPECT_TRUE(mine->lockRecord(1));
}

TEST_F(LockTest, FileLockRefusesTheOthersRecordLocksAndAppendsUntilReleased) {
  auto mine = openTable(path, Sharing::Shared);
  ASSERT_EQ(open("shared"), "opened");
  ASSERT_TRUE(mine->lockFile());
  // Record 3 was not locked by itself; the file lock covers it.
  EXPECT_TRUE(mine->isRecordLocked(3));
  EXPECT_EQ(peer.ask("lock 3"), "refused");
  EXPECT_EQ(peer.ask("append"), "refused");
  // This table's own appends go on under its file lock.
  mine->appendBlank();
  EXPECT_EQ(mine->recordNumber(), 4u);
  mine->unlockAll();
  EXPECT_EQ(peer.ask("lock 3"), "locked");
  EXPECT_EQ(peer.ask("append"), "appended 5");
  // Three records from SetUp, one appended here and one by the peer: the count includes the peer's
  // append without a reopen.
  EXPECT_EQ(mine->recordCount(), 5u);
}

// Classic POSIX fcntl locks belong to the process: a second open would not be refused, and closing
// either would drop the lock. Both checks below would fail with those alone.
TEST_F(LockTest, LocksGoWithTheTableThatClosesAndNoOtherOpenOfTheFile) {
  auto first = openTable(path, Sharing::Shared);
  auto second = openTable(path, Sharing::Shared);
  ASSERT_EQ(open("shared"), "opened");
  ASSERT_TRUE(first->lockRecord(1));
  EXPECT_FALSE(second->lockRecord(1));  // two opens in one process exclude each other too
  second.reset();                       // closing another open of the file keeps first's lock
  EXPECT_EQ(peer.ask("lock 1"), "refused");
  first.reset();
  EXPECT_EQ(peer.ask("lock 1"), "locked");
}

TEST_F(LockTest, ThePeersLocksEndWithItsTable) {
  ASSERT_EQ(open("shared"), "opened");
  ASSERT_EQ(peer.ask("lock 2"), "locked");
  auto mine = openTable(path, Sharing::Shared);
  EXPECT_FALSE(mine->lockRecord(2));
  // No unlock is sent first, so closing the table has to release record 2.
  EXPECT_EQ(peer.ask("close"), "ok");
  EXPECT_TRUE(mine->lockRecord(2));
}

}  // namespace
}  // namespace tlr::dbf
