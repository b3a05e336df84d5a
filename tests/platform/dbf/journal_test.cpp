// A journal unit over tables with a memo file and indexes: its writes reach
// the files all together or not at all. Every write and every lock of a
// unit is made to fail in turn; each failure leaves every file byte for
// byte as it was and the areas reading what the files hold; a process
// killed in the middle of the commit leaves a journal that undoJournal()
// turns back into the files as they were.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/dbf/engine_hook.h"
#include "platform/dbf/journal.h"
#include "tests/platform/dbf/table_support.h"
#include "tests/platform/dbf/workarea_fixture.h"
#include "tests/support/crafted_journal.h"

namespace tlr::dbf {
namespace {

using namespace testing;
using table_test::readFile;

// Counts the writes and locks the engine makes; fails the chosen one, or
// runs an action at it.
struct CountingHook : EngineHook {
  CountingHook() { setEngineHook(this); }
  ~CountingHook() override { setEngineHook(nullptr); }

  int writes = 0;
  int locks = 0;
  int failWrite = 0;
  int refuseLock = 0;
  std::vector<std::string> writtenFiles;  // the file of each write, in turn
  std::function<void(int, const std::filesystem::path&)> atWrite;

  bool allowWrite(const std::filesystem::path& file) override {
    ++writes;
    writtenFiles.push_back(file.filename().string());
    if (atWrite) atWrite(writes, file);
    return writes != failWrite;
  }
  bool allowLock(const std::filesystem::path&) override { return ++locks != refuseLock; }
};

class JournalTest : public WorkspaceFixture {
 protected:
  static constexpr const char* kJournal = "UNIT.JNL";

  void SetUp() override { build(ws); }

  // Players with a memo and two orders, innings rows with one, and some rows.
  void build(Workspace& w) {
    std::vector<FieldDef> players = cumulateFields();
    players.push_back({"DEBUTDATA", 'M', 10, 0});
    Table::create(dir / "PLAYERS.DBF", players);
    Table::create(dir / "ROWS.DBF", indivFields());
    openAreas(w);
    WorkArea& p = *w.find("PLAYERS");
    for (int code = 1; code <= 40; ++code) {
      p.appendBlank();
      p.set("CODE", Value::number(code, 4));
      p.set("SURNAME", txt("Player" + std::to_string(100 - code)));
      p.set("PLAYED", Value::number(code % 7, 4));
      p.set("DEBUTDATA", txt(std::string(static_cast<std::size_t>(code * 37), 'a' + code % 26)));
    }
    WorkArea& r = *w.find("ROWS");
    for (int row = 1; row <= 300; ++row) {
      r.appendBlank();
      r.set("MATCHDATE", day(2020, 1 + row % 12, 1 + row % 28));
      r.set("CODE", Value::number(row % 40, 4));
      r.set("SCORE", Value::number(row % 101, 3));
    }
    w.commitAll();
  }

  void openAreas(Workspace& w) {
    auto p = w.use(dir / "PLAYERS.DBF", "PLAYERS", Sharing::Exclusive);
    ASSERT_EQ(p.status, OpenStatus::Opened) << p.message;
    p.area->openIndex(def("PLCODE.NTX", "code"));
    p.area->openIndex(
        def("PLPLAYED.NTX", "DESCEND( STR( played ) ) + UPPER( surname )", "code > 0"));
    auto r = w.use(dir / "ROWS.DBF", "ROWS", Sharing::Exclusive);
    ASSERT_EQ(r.status, OpenStatus::Opened) << r.message;
    r.area->openIndex(def("ROWKEY.NTX", "DTOS( matchdate ) + STR( code )"));
  }

  WorkArea& players() { return *ws.find("PLAYERS"); }
  WorkArea& rows() { return *ws.find("ROWS"); }
  Journal unit() { return Journal(dir / kJournal, {&players(), &rows()}); }

  // The unit's work: changes records (memo included, so a memo block moves)
  // and index keys, appends rows, and reads back what it wrote.
  void change() {
    WorkArea& p = players();
    p.setOrder(1);
    for (int code : {3, 17, 39}) {
      ASSERT_TRUE(p.seek(Value::number(code, 4)));
      p.set("PLAYED", Value::number(p.get("PLAYED").asNumber() + 5, 4));
      p.set("DEBUTDATA", txt(std::string(900, 'z')));
    }
    WorkArea& r = rows();
    for (int row = 0; row < 25; ++row) {
      r.appendBlank();
      r.set("MATCHDATE", day(2024, 6, 1));
      r.set("CODE", Value::number(row, 4));
    }
    r.goTop();
    r.deleteRecord();
    // Reads inside the unit see the held writes.
    ASSERT_TRUE(r.seek(txt("20240601")));
    ASSERT_TRUE(p.seek(Value::number(17, 4)));
    EXPECT_EQ(p.get("DEBUTDATA").asText(), std::string(900, 'z'));
  }

  // Every file of the folder, byte for byte; a folder in it by name.
  std::map<std::string, std::string> files() {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      out[entry.path().filename().string()] =
          entry.is_directory() ? "a folder" : readFile(entry.path());
    return out;
  }

  // What the open areas read: every field of every record in every order.
  std::string seen() {
    std::string out;
    for (WorkArea* a : {&players(), &rows()}) {
      out += a->alias() + " " + std::to_string(a->recordCount()) + "\n";
      for (int order = 0; order <= a->orderCount(); ++order) {
        a->setOrder(order);
        for (a->goTop(); !a->eof(); a->skip()) {
          out += std::to_string(a->recordNumber());
          for (int f = 0; f < static_cast<int>(a->table().fields().size()); ++f)
            out += "|" + a->fieldValue(f).asText() + std::to_string(a->fieldValue(f).asNumber());
          out += "\n";
        }
      }
      a->setOrder(1);
    }
    return out;
  }
};

TEST_F(JournalTest, CommittedUnitReachesTheFilesAndLeavesNoJournal) {
  {
    Journal u = unit();
    change();
    u.commit();
  }
  const std::string inProcess = seen();
  EXPECT_FALSE(std::filesystem::exists(dir / kJournal));
  // Another opening of the files reads the same.
  ws.closeAll();
  openAreas(ws);
  EXPECT_EQ(seen(), inProcess);
  players().setOrder(1);
  ASSERT_TRUE(players().seek(Value::number(39, 4)));
  EXPECT_EQ(players().get("DEBUTDATA").asText(), std::string(900, 'z'));
  EXPECT_EQ(rows().recordCount(), 325u);
}

TEST_F(JournalTest, UnitLeftWithoutCommitChangesNothing) {
  const auto before = files();
  const std::string read = seen();
  {
    Journal u = unit();
    change();
  }
  EXPECT_EQ(files(), before);
  EXPECT_EQ(seen(), read);
}

// Each write of a unit fails in turn, from the first held write to the
// last write of the commit; each time the files are as they were and the
// areas read them so; then the unit succeeds as if nothing had failed.
TEST_F(JournalTest, AFailedWriteAnywhereLeavesEveryFileAsItWas) {
  const auto before = files();
  const std::string read = seen();
  // A run that does not fail gives the files to expect, and the count.
  std::map<std::string, std::string> expected;
  int total = 0;
  {
    CountingHook count;
    {
      Journal u = unit();
      change();
      u.commit();
    }
    total = count.writes;
    expected = files();
  }
  ASSERT_GT(total, 10);
  // Back to the start for the failing runs.
  ws.closeAll();
  for (const auto& [name, bytes] : before) table_test::writeFile(dir / name, bytes);
  openAreas(ws);
  ASSERT_EQ(seen(), read);

  for (int n = 1; n <= total; ++n) {
    CountingHook fail;
    fail.failWrite = n;
    try {
      Journal u = unit();
      change();
      u.commit();
      ADD_FAILURE() << "write " << n << " did not fail";
    } catch (const DbfError& e) {
      EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos)
          << e.what();
    }
    ASSERT_EQ(files(), before) << "after a failure at write " << n << " of "
                               << fail.writtenFiles.back();
    ASSERT_EQ(seen(), read) << "after a failure at write " << n;
  }
  {
    Journal u = unit();
    change();
    u.commit();
  }
  EXPECT_EQ(files(), expected);
}

// A disk that fails from the first write into the tables on cannot take
// the old contents back either: the commit says so with JournalLeftBehind,
// the journal stays, and undoJournal() puts every file back.
TEST_F(JournalTest, FilesThatCannotBePutBackWaitForTheJournal) {
  const auto before = files();
  int firstTableWrite = 0;
  {
    CountingHook count;
    {
      Journal u = unit();
      change();
      u.commit();
    }
    const auto journalWrite =
        std::find(count.writtenFiles.begin(), count.writtenFiles.end(), kJournal);
    ASSERT_NE(journalWrite, count.writtenFiles.end());
    firstTableWrite = static_cast<int>(journalWrite - count.writtenFiles.begin()) + 2;
  }
  ws.closeAll();
  for (const auto& [name, bytes] : before) table_test::writeFile(dir / name, bytes);
  openAreas(ws);

  {
    struct FailingFrom : CountingHook {
      int from = 0;
      bool allowWrite(const std::filesystem::path& file) override {
        CountingHook::allowWrite(file);
        return writes < from;
      }
    } failing;
    failing.from = firstTableWrite;
    Journal u = unit();
    change();
    EXPECT_THROW(u.commit(), JournalLeftBehind);
  }
  EXPECT_TRUE(std::filesystem::exists(dir / kJournal));
  ws.closeAll();
  EXPECT_EQ(undoJournal(dir / kJournal), JournalRecovery::Undone);
  EXPECT_EQ(files(), before);
}

TEST_F(JournalTest, ARefusedLockOpensNoUnit) {
  const auto before = files();
  for (int n = 1; n <= 2; ++n) {
    CountingHook refuse;
    refuse.refuseLock = n;
    EXPECT_THROW(unit(), LockRefused) << "lock " << n;
  }
  // Nothing is held or locked: a plain change reaches the file at once.
  players().goTop();
  players().set("PLAYED", Value::number(9, 4));
  players().commit();
  EXPECT_NE(files().at("PLAYERS.DBF"), before.at("PLAYERS.DBF"));
  { Journal u = unit(); }
}

// A process killed at a write of the commit, after its journal was synced:
// the files are half changed, and undoJournal() puts them back.
TEST_F(JournalTest, ACommitKilledHalfwayIsUndoneFromItsJournal) {
  ws.closeAll();
  const auto before = files();
  for (bool afterJournal : {true, false}) {
    const pid_t child = ::fork();
    if (child == 0) {
      Workspace own;
      openAreas(own);
      CountingHook hook;
      bool journalWritten = false;
      int dataWrites = 0;
      hook.atWrite = [&](int, const std::filesystem::path& file) {
        if (file.filename() == kJournal) {
          journalWritten = true;
          if (!afterJournal) ::kill(::getpid(), SIGKILL);
        } else if (journalWritten && ++dataWrites == 3) {
          ::kill(::getpid(), SIGKILL);
        }
      };
      Journal u(dir / kJournal, {own.find("PLAYERS"), own.find("ROWS")});
      WorkArea& p = *own.find("PLAYERS");
      for (p.goTop(); !p.eof(); p.skip()) p.set("PLAYED", Value::number(99, 4));
      u.commit();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    if (afterJournal) {
      ASSERT_TRUE(std::filesystem::exists(dir / kJournal));
      EXPECT_NE(files().at("PLAYERS.DBF"), before.at("PLAYERS.DBF")) << "killed too early";
      {
        // While another open holds the guard, its commit may be going on.
        auto running = Table::open(dir / "ROWS.DBF", Sharing::Shared);
        ASSERT_TRUE(running.table);
        EXPECT_EQ(undoJournalWhenAlone(dir / kJournal, dir / "ROWS.DBF"), JournalRecovery::InUse);
        EXPECT_TRUE(std::filesystem::exists(dir / kJournal));
      }
      EXPECT_EQ(undoJournalWhenAlone(dir / kJournal, dir / "ROWS.DBF"), JournalRecovery::Undone);
    } else {
      // Killed while the journal was written: the files were never touched.
      EXPECT_EQ(undoJournal(dir / kJournal), JournalRecovery::Discarded);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / kJournal));
    EXPECT_EQ(files(), before);
  }
  EXPECT_EQ(undoJournal(dir / kJournal), JournalRecovery::NoJournal);
}

TEST_F(JournalTest, AJournalCutShortIsDiscardedWithoutTouchingTheFiles) {
  ws.closeAll();
  const auto before = files();
  const pid_t child = ::fork();
  if (child == 0) {
    Workspace own;
    openAreas(own);
    CountingHook hook;
    bool journalWritten = false;
    hook.atWrite = [&](int, const std::filesystem::path& file) {
      if (file.filename() == kJournal)
        journalWritten = true;
      else if (journalWritten)
        ::kill(::getpid(), SIGKILL);
    };
    Journal u(dir / kJournal, {own.find("PLAYERS"), own.find("ROWS")});
    own.find("PLAYERS")->set("PLAYED", Value::number(99, 4));
    u.commit();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const std::string journal = readFile(dir / kJournal);
  ASSERT_GT(journal.size(), 40u);
  // The end record lost, as a crash while writing the journal would.
  table_test::writeFile(dir / kJournal, journal.substr(0, journal.size() - 5));
  EXPECT_EQ(undoJournal(dir / kJournal), JournalRecovery::Discarded);
  EXPECT_FALSE(std::filesystem::exists(dir / kJournal));
  EXPECT_EQ(files(), before);
}

// A journal in a folder handed over from elsewhere may name any file: one
// naming a file no unit journals is refused whole, naming the journal and
// the name. The journal stays, and no file is written, inside the folder
// or out of it.
TEST_F(JournalTest, AJournalNamingAFileNoUnitJournalsIsRefusedAndWritesNothing) {
  ws.closeAll();
  table_test::TempDir outside;  // beside the data folder
  const std::filesystem::path precious = outside / "PRECIOUS.DBF";
  table_test::writeFile(precious, "precious contents");
  table_test::writeFile(dir / "NOTES.TXT", "notes");
  const struct {
    const char* what;
    std::string name;
  } cases[] = {
      {"a path outside the folder", precious.string()},
      {"a way up out of the folder", "../" + outside.path().filename().string() + "/PRECIOUS.DBF"},
      {"a file of another kind", "NOTES.TXT"},
  };
  for (const auto& c : cases) {
    table_test::writeFile(dir / kJournal, test::craftedJournal(c.name, 3, "XX"));
    const auto before = files();
    try {
      undoJournal(dir / kJournal);
      ADD_FAILURE() << c.what << ": not refused";
    } catch (const DbfError& refused) {
      EXPECT_EQ(refused.file().filename(), kJournal) << c.what;
      EXPECT_NE(std::string(refused.what()).find("\"" + c.name + "\""), std::string::npos)
          << c.what << ": " << refused.what();
    }
    EXPECT_EQ(files(), before) << c.what;
    EXPECT_EQ(readFile(precious), "precious contents") << c.what;
  }
}

// A folder handed over may hold links, or folders, under the names of its
// tables: recovery writes through none of them. A journal naming one (after
// a real table it names too), or a journal that is itself a link, is
// refused whole, naming it; no file changes, inside the folder or out of it.
TEST_F(JournalTest, AJournalOverALinkOrAFolderIsRefusedAndWritesNothing) {
  ws.closeAll();
  table_test::TempDir outside;
  const std::filesystem::path precious = outside / "PRECIOUS.DBF";
  table_test::writeFile(precious, "precious contents");
  std::filesystem::create_symlink(precious, dir / "LINK.DBF");
  std::filesystem::create_directory(dir / "FOLDER.DBF");
  const std::filesystem::path journalElsewhere = outside / kJournal;
  table_test::writeFile(journalElsewhere, test::craftedJournal("PLAYERS.DBF", 3, "XX"));
  const struct {
    const char* what;
    std::string journal;  // empty: the journal is a link to journalElsewhere
    std::string shown;
  } cases[] = {
      {"a table that is a link out of the folder",
       test::craftedJournal({{"PLAYERS.DBF", 3, "XX"}, {"LINK.DBF", 3, "XX"}}), "\"LINK.DBF\""},
      {"a table that is a folder",
       test::craftedJournal({{"PLAYERS.DBF", 3, "XX"}, {"FOLDER.DBF", 3, "XX"}}), "\"FOLDER.DBF\""},
      {"a journal that is a link", "", "it is a link"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir / kJournal);
    if (c.journal.empty())
      std::filesystem::create_symlink(journalElsewhere, dir / kJournal);
    else
      table_test::writeFile(dir / kJournal, c.journal);
    const auto before = files();
    try {
      undoJournal(dir / kJournal);
      ADD_FAILURE() << c.what << ": not refused";
    } catch (const DbfError& refused) {
      EXPECT_EQ(refused.file().filename(), kJournal) << c.what;
      EXPECT_NE(std::string(refused.what()).find(c.shown), std::string::npos)
          << c.what << ": " << refused.what();
    }
    EXPECT_EQ(files(), before) << c.what;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(dir / kJournal))) << c.what;
    EXPECT_EQ(readFile(precious), "precious contents") << c.what;
    EXPECT_EQ(readFile(journalElsewhere), test::craftedJournal("PLAYERS.DBF", 3, "XX")) << c.what;
  }
}

// The writer keeps to the same rule, so that every unit it journals can be
// undone: a unit whose journal would lie in another folder than its tables
// is refused before it holds or locks anything.
TEST_F(JournalTest, AUnitOverTablesOutsideItsJournalsFolderIsRefused) {
  table_test::TempDir elsewhere;
  EXPECT_THROW(Journal(elsewhere / kJournal, {&players(), &rows()}), DbfError);
  Journal u = unit();
  change();
  EXPECT_NO_THROW(u.commit());
}

}  // namespace
}  // namespace tlr::dbf
