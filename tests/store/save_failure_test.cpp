// A save that fails at any point stores nothing: the table engine's test
// hook fails one write (as a full disk would) or refuses one lock, at the
// first write of the save, at the first write to each table and index, at
// the last write, and at each table's lock, for a new match, an edit and a
// deletion. Each time the save answers false and says why, and the seven
// tables read exactly as before; then the same save succeeds as if nothing
// had failed. A process killed in the middle of a save leaves a journal
// that the next start undoes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include "data/open_files.h"
#include "platform/dbf/engine_hook.h"
#include "store/save_match.h"
#include "tests/store/save_fixture.h"
#include "tests/support/crafted_journal.h"

namespace tlr::store {
namespace {

namespace key = term::key;
using test::EntryData;
using xbase::Date;

const Date kFirstDate = Date::fromYmd(2023, 5, 6);
const Date kSecondDate = Date::fromYmd(2023, 5, 13);
const Date kThirdDate = Date::fromYmd(2023, 5, 20);
constexpr const char* kPermanent[] = {"CONTROL",  "INDIV",    "HELP",    "TEAMTYPE",
                                      "CUMULATE", "OPPONENT", "FIXTURES"};

struct Hook : dbf::EngineHook {
  Hook() { dbf::setEngineHook(this); }
  ~Hook() override { dbf::setEngineHook(nullptr); }
  int writes = 0;
  int locks = 0;
  int failWrite = 0;
  int refuseLock = 0;
  std::vector<std::string> files;  // the file of each write
  std::function<void(const std::filesystem::path&)> atWrite;
  bool allowWrite(const std::filesystem::path& file) override {
    ++writes;
    files.push_back(file.filename().string());
    if (atWrite) atWrite(file);
    return writes != failWrite;
  }
  bool allowLock(const std::filesystem::path&) override { return ++locks != refuseLock; }
};

class SaveFailureTest : public test::SaveTest {
 protected:
  // The permanent tables' files, byte for byte.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(data.folder())) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("TLR0", 0) != 0) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      out[name] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
  }
  void putBack(const std::map<std::string, std::string>& saved) {
    for (const auto& [name, bytes] : saved) {
      std::ofstream out(data.folder() / name, std::ios::binary | std::ios::trunc);
      out << bytes;
    }
    for (const char* alias : kPermanent) EntryData::table(alias).reload();
  }

  // A new match after a stored one; an edit of the latest of two, with a
  // changed score; a deletion of the oldest of two.
  void prepare(std::string_view mode) {
    storeNew(kFirstDate);
    if (mode == "NEW") {
      typeMatch(kSecondDate);
      return;
    }
    stored = storeNew(kSecondDate);
    if (mode == "EDIT") {
      ASSERT_TRUE(load("EDIT", stored));
      EntryData::setRow(entry::kClub1, 1, {{"SCORE", xbase::Value::number(77, 3)}});
    } else {
      ASSERT_TRUE(load("DEL", stored));
    }
  }

  // Each try starts as the list leaves it: FIXTURES on the stored match.
  bool trySave(std::string_view mode, std::initializer_list<int> keys = {}) {
    if (!stored.empty()) StoreTest::selectStoredMatch(stored);
    return save(mode, keys);
  }

  std::string stored;  // the key of the match an edit or deletion is of

  void failEverywhere(std::string_view mode) {
    prepare(mode);
    const auto saved = files();
    const std::string before = tablesState();

    // A save that does not fail: what to expect, and where its writes go.
    // The second such save is the one to follow: the first also writes what
    // the work tables still had pending from the typing.
    std::vector<std::string> written;
    std::string after;
    for (int run = 0; run < 2; ++run) {
      Hook count;
      ASSERT_TRUE(trySave(mode));
      written = count.files;
      after = tablesState();
      putBack(saved);
      ASSERT_EQ(tablesState(), before);
    }

    std::set<int> points{1, static_cast<int>(written.size())};
    std::set<std::string> seen;
    for (std::size_t i = 0; i < written.size(); ++i)
      if (seen.insert(written[i]).second) points.insert(static_cast<int>(i) + 1);
    ASSERT_GE(seen.size(), 8u) << "the save should write every table and index it changes";

    for (int n : points) {
      Hook fail;
      fail.failWrite = n;
      watch.snapshots.clear();
      // The gauges' pause at 100 % takes a key when one is typed; the box
      // gets the copy key at the latest with the third.
      screen.press({testing::kPeekKey, testing::kPeekKey, testing::kPeekKey});
      EXPECT_FALSE(trySave(mode, {key::Enter})) << "write " << n << " to " << written[n - 1];
      const std::string shown = watch.all();
      EXPECT_NE(shown.find("ERROR:  The match could not be saved!"), std::string::npos) << shown;
      EXPECT_NE(shown.find("No space left on device"), std::string::npos) << shown;
      EXPECT_NE(shown.find("Nothing has been changed."), std::string::npos) << shown;
      ASSERT_EQ(tablesState(), before) << "write " << n << " to " << written[n - 1];
      EXPECT_FALSE(data.has(std::string(kSaveJournal)));
    }
    for (int n = 1; n <= 6; ++n) {
      Hook refuse;
      refuse.refuseLock = n;
      screen.press({testing::kPeekKey, testing::kPeekKey, testing::kPeekKey});
      EXPECT_FALSE(trySave(mode, {key::Enter})) << "lock " << n;
      EXPECT_NE(watch.all().find("locked by another user"), std::string::npos);
      ASSERT_EQ(tablesState(), before) << "lock " << n;
    }
    EXPECT_TRUE(trySave(mode));
    EXPECT_EQ(tablesState(), after);
  }
};

TEST_F(SaveFailureTest, ANewMatchFailingAnywhereIsNotStored) {
  failEverywhere("NEW");
}
TEST_F(SaveFailureTest, AnEditFailingAnywhereLeavesTheStoredVersion) {
  failEverywhere("EDIT");
}
TEST_F(SaveFailureTest, ADeletionFailingAnywhereLeavesTheMatch) {
  failEverywhere("DEL");
}

TEST_F(SaveFailureTest, ASaveKilledHalfwayIsUndoneAtTheNextStart) {
  storeNew(kFirstDate);
  typeMatch(kSecondDate);
  const std::string before = tablesState();
  const pid_t child = ::fork();
  if (child == 0) {
    // Killed at the tenth write to the tables, after the journal is synced.
    Hook hook;
    bool journal = false;
    int dataWrites = 0;
    hook.atWrite = [&](const std::filesystem::path& file) {
      if (file.filename() == kSaveJournal)
        journal = true;
      else if (journal && ++dataWrites == 10)
        ::kill(::getpid(), SIGKILL);
    };
    store::saveMatchData("NEW");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_TRUE(data.has(std::string(kSaveJournal)));

  // The next start: the journal is undone before the tables open.
  workspace().closeAll();
  bool undone = false;
  screen.press(testing::kPeekKey).press(key::Enter);
  EXPECT_TRUE(screen.run([&] { undone = undoInterruptedSave("TLR010.DBF"); }));
  EXPECT_TRUE(undone);
  EXPECT_TRUE(watch.showed("WARNING:  An interrupted match save has been undone.")) << watch.all();
  EXPECT_FALSE(data.has(std::string(kSaveJournal)));
  ASSERT_TRUE(initFiles("FUNC"));
  EXPECT_EQ(tablesState(), before);
  EXPECT_FALSE(undoInterruptedSave("TLR010.DBF"));
}

// A handed-over folder whose journal names a file outside it: the start
// tells which journal and which file, undoes nothing, leaves the journal
// where it is and writes nothing, in the folder or out of it.
TEST_F(SaveFailureTest, AJournalNamingAFileOutsideTheFolderIsRefusedAtTheStart) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tlr-outside-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path outside = std::filesystem::path(pattern) / "PRECIOUS.DBF";
  std::ofstream(outside, std::ios::binary) << "precious contents";
  const std::string journal = test::craftedJournal(outside.string(), 3, "XX");
  std::ofstream(data.folder() / kSaveJournal, std::ios::binary) << journal;
  workspace().closeAll();
  const auto tablesBefore = files();

  bool undone = true;
  screen.press(testing::kPeekKey).press(key::Enter);
  EXPECT_TRUE(screen.run([&] { undone = undoInterruptedSave("TLR010.DBF"); }));
  EXPECT_FALSE(undone);
  EXPECT_TRUE(watch.showed(
      "ERROR:  TLRSAVE.JNL: nothing has been undone: it names a file that is not a table, memo "
      "file or index in its folder: \"" +
      outside.string() + "\""))
      << watch.all();

  std::ifstream kept(data.folder() / kSaveJournal, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), journal);
  std::ifstream untouched(outside, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(untouched), {}), "precious contents");
  EXPECT_EQ(files(), tablesBefore);
  std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace tlr::store
