#include "shell/startup_checks.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>

#include "data/file_names.h"
#include "kit/network.h"
#include "kit/page_settings.h"
#include "kit/write_unit.h"
#include "platform/dbf/engine_hook.h"
#include "platform/dbf/journal.h"
#include "platform/dbf/workarea.h"
#include "shell/print_start.h"
#include "shell_test_support.h"
#include "store/save_match.h"
#include "tests/data/validators_fixture.h"
#include "tests/support/crafted_journal.h"
#include "tests/support/process.h"

namespace tlr {
namespace {

using testing::controlField;
using testing::setControlField;
using testing::ShellFolder;
namespace key = term::key;

StartupCheck runChecks(test::HeadlessConsole& screen, std::optional<std::string> word) {
  StartupCheck result;
  EXPECT_TRUE(screen.run([&] { result = checkBeforeStart(word); })) << screen.dump();
  return result;
}

TEST(DataVersion, ComparesTheStoredVersionWithThisProgram) {
  struct Case {
    const char* stored;
    DataVersion expected;
  };
  const Case cases[] = {
      {"4.30", DataVersion::Current},  {"  4.30  ", DataVersion::Current},
      {"4.31", DataVersion::Newer},    {"5", DataVersion::Newer},
      {"10.1", DataVersion::Newer},    {"4.3", DataVersion::Older},    // not exactly "4.30"
      {"4.29", DataVersion::Older},    {"4.30a", DataVersion::Older},  // begins with 4.30
      {"", DataVersion::NotANumber},   {"abc", DataVersion::NotANumber},
      {"x?", DataVersion::NotANumber}, {"-4.30", DataVersion::NotANumber},
      {".5", DataVersion::NotANumber},
  };
  for (const Case& c : cases) EXPECT_EQ(compareDataVersion(c.stored), c.expected) << c.stored;
}

TEST(CommandLineWord, SwitchesViewOnlyOrAsksForTheReindex) {
  struct Case {
    std::optional<std::string> word;
    std::optional<bool> viewOnly;
    bool reindex;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, false},
      {"RO", true, false},
      {"ro", true, false},
      {"FULL", false, false},
      {"Full", false, false},
      {"ROB", std::nullopt, false},
      {"fully", std::nullopt, false},
      {"X", std::nullopt, true},
      {"REINDEX", std::nullopt, true},
  };
  for (const Case& c : cases) {
    const std::string shown = c.word.value_or("<none>");
    EXPECT_EQ(viewOnlySwitch(c.word), c.viewOnly) << shown;
    EXPECT_EQ(asksForReindex(c.word), c.reindex) << shown;
  }
}

TEST(PrintingKitProblem, NamesTheCauseByStatus) {
  EXPECT_EQ(printKitProblem(1, "Office"),
            "There is a problem with the default printer \"Office\";Maybe the application is "
            "running on a laptop remotely or the printer is currently disconnected?");
  EXPECT_EQ(printKitProblem(2, ""),
            "The \"PSCRIPT.DLL\" file could not be loaded/found.;Copy \"PSCRIPT.DLL\" to the "
            "application working directory, close application and restart.");
  EXPECT_EQ(printKitProblem(7, ""), "PSInit() has returned error \"7\" which is undocumented :-(");
}

TEST(FirstInstallation, CreatesEveryFileUnderItsNumberedNameAndLeavesNoTableOpen) {
  ShellFolder folder;
  test::HeadlessConsole screen;
  folder.install(screen);
  for (const std::string& name : numberedFileNames()) EXPECT_TRUE(folder.has(name)) << name;
  for (const char* legacy : {"HELP.DBF", "CONTROL.DBF", "INDIV.DBF"})
    EXPECT_FALSE(folder.has(legacy)) << legacy;
  EXPECT_TRUE(workspace().areas().empty());
  EXPECT_FALSE(controlField("VIEWONLY").asLogical());
  EXPECT_EQ(controlField("DATEFORMAT").asNumber(), 0);
  // The delivered help index was moved, not rebuilt: it is byte for byte
  // the delivered one.
  std::ifstream delivered(std::string(std::getenv("TLR_BUILD_DIR")) + "/delivered/HELP.NTX",
                          std::ios::binary);
  std::ifstream installed("TLR051.NTX", std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(delivered), {}),
            std::string(std::istreambuf_iterator<char>(installed), {}));
}

TEST(FirstInstallation, DeclinedCreatesNothing) {
  for (int answer : {int{'N'}, int{key::Esc}}) {
    ShellFolder folder;
    folder.addDeliveredHelp();
    test::HeadlessConsole screen;
    testing::ScreenWatcher watcher(screen);
    screen.press({key::Esc, key::F1, answer});
    EXPECT_FALSE(runChecks(screen, std::nullopt).goOn);
    EXPECT_TRUE(watcher.saw("Running \"TALLORA\" for the first time.")) << watcher.seen();
    EXPECT_FALSE(folder.has("CONTROL.DBF"));
    EXPECT_FALSE(folder.has("TLR010.DBF"));
  }
}

TEST(FirstInstallation, PgUpOrPgDnAtTheQuestionDeclines) {
  for (int answer : {key::PgUp, key::PgDn}) {
    ShellFolder folder;
    folder.addDeliveredHelp();
    test::HeadlessConsole screen;
    testing::ScreenWatcher watcher(screen);
    screen.press({key::Esc, key::F1, answer});  // "Yes" is highlighted
    EXPECT_FALSE(runChecks(screen, std::nullopt).goOn) << key::name(answer);
    EXPECT_TRUE(watcher.saw("Proceed with new installation?")) << watcher.seen();
    EXPECT_FALSE(folder.has("CONTROL.DBF")) << key::name(answer);
    EXPECT_FALSE(folder.has("TLR010.DBF")) << key::name(answer);
  }
}

TEST(FirstInstallation, AWordOfViewOnlyChangesNothing) {
  ShellFolder folder;
  folder.addDeliveredHelp();
  test::HeadlessConsole screen;
  screen.press({key::Esc, 'Y'});
  const StartupCheck result = runChecks(screen, "RO");
  EXPECT_TRUE(result.goOn);
  EXPECT_FALSE(result.viewOnly);
  EXPECT_FALSE(controlField("VIEWONLY").asLogical());
}

TEST(FirstInstallation, WithoutTheHelpTableItStopsWithTheNotFoundMessage) {
  ShellFolder folder;
  test::HeadlessConsole screen;
  screen.press(key::Enter);
  EXPECT_FALSE(runChecks(screen, std::nullopt).goOn);
  EXPECT_FALSE(folder.has("CONTROL.DBF"));
}

// An installed data folder on the headless screen, as every later start finds it.
class StartupChecks : public ::testing::Test {
 protected:
  void SetUp() override { folder.install(screen); }

  ShellFolder folder;
  test::HeadlessConsole screen;
};

TEST_F(StartupChecks, TheViewOnlyWordIsStoredAndKeptForTheRun) {
  struct Step {
    std::optional<std::string> word;
    bool viewOnly;
  };
  const Step steps[] = {{"ro", true},    {std::nullopt, true}, {"ROB", true},
                        {"Full", false}, {"RO", true},         {"FULL", false}};
  for (const Step& step : steps) {
    const StartupCheck result = runChecks(screen, step.word);
    EXPECT_TRUE(result.goOn);
    EXPECT_EQ(result.viewOnly, step.viewOnly) << step.word.value_or("<none>");
    EXPECT_EQ(controlField("VIEWONLY").asLogical(), step.viewOnly);
    EXPECT_TRUE(workspace().areas().empty());
  }
}

TEST_F(StartupChecks, ASecondInstanceIsRefused) {
  // The running instance holds the control table; a view-only one holds it
  // shared, which refuses the exclusive open as well.
  for (dbf::Sharing held : {dbf::Sharing::Exclusive, dbf::Sharing::Shared}) {
    auto running = dbf::Table::open("TLR010.DBF", held);
    ASSERT_TRUE(running.table);
    testing::ScreenWatcher watcher(screen);
    screen.press({key::F1, key::Enter});
    EXPECT_FALSE(runChecks(screen, std::nullopt).goOn);
    EXPECT_TRUE(watcher.saw("Running more than one \"TLR\" session is not permitted."))
        << watcher.seen();
    EXPECT_TRUE(watcher.saw("Quit"));
    EXPECT_TRUE(workspace().areas().empty());
  }
}

TEST_F(StartupChecks, DataOfANewerVersionIsRefusedUnwritten) {
  setControlField("VERSION", dbf::Value::text("4.31"));
  const std::string before = testing::python("print(open('TLR010.DBF','rb').read().hex())");
  testing::ScreenWatcher watcher(screen);
  screen.press({key::F1, key::Enter});
  const StartupCheck result = runChecks(screen, "RO");
  EXPECT_TRUE(watcher.saw("ERROR:  You are using an older version of TLR !")) << watcher.seen();
  EXPECT_TRUE(watcher.saw("You need to be running Software Version 4.31 or newer."));
  EXPECT_EQ(testing::python("print(open('TLR010.DBF','rb').read().hex())"), before);
  EXPECT_FALSE(result.goOn);
  EXPECT_EQ(controlField("VERSION").asText().substr(0, 4), "4.31");
  EXPECT_FALSE(controlField("VIEWONLY").asLogical());  // the word was not applied
  EXPECT_TRUE(workspace().areas().empty());
}

TEST_F(StartupChecks, OlderDataIsUpgradedAndTheStartGoesOn) {
  setControlField("VERSION", dbf::Value::text("4.28"));
  testing::ScreenWatcher watcher(screen);
  // The gauges of the re-index and the validation each pause at 100 %.
  for (int gauge = 0; gauge < 6; ++gauge) screen.waitSeconds(2);
  screen.press({key::F1, key::Enter});
  const StartupCheck result = runChecks(screen, std::nullopt);
  EXPECT_TRUE(result.goOn);
  EXPECT_TRUE(watcher.saw("DATABASE UPGRADE IN PROGRESS")) << watcher.seen();
  EXPECT_TRUE(watcher.saw("      FROM VERSION: 4.28"));
  EXPECT_TRUE(watcher.saw("MVP RE-CALCULATION: Not Required"));
  EXPECT_TRUE(watcher.saw("Database Upgrade successful."));
  EXPECT_EQ(controlField("VERSION").asText().substr(0, 4), "4.30");
  EXPECT_FALSE(folder.has("BACKUP"));
}

TEST_F(StartupChecks, AFailedUpgradeEndsTheProgramWithTheDataAsTheyWere) {
  setControlField("VERSION", dbf::Value::text("4.28"));
  std::ofstream("BACKUP.NEW") << "in the way";  // the copy cannot be made
  const std::string before = testing::python("print(open('TLR010.DBF','rb').read().hex())");
  testing::ScreenWatcher watcher(screen);
  screen.press({key::F1, key::Enter, key::F1, key::Enter});  // the reason, then the warning
  bool ended = false;
  EXPECT_TRUE(screen.run([&] {
    try {
      checkBeforeStart(std::nullopt);
    } catch (const testing::ProgramEnded&) {
      ended = true;
    }
  }));
  EXPECT_TRUE(ended);
  EXPECT_TRUE(watcher.saw("BACKUP.NEW: cannot be made: File exists")) << watcher.seen();
  EXPECT_TRUE(watcher.saw("WARNING: Database Upgrade not completed.")) << watcher.seen();
  EXPECT_EQ(testing::python("print(open('TLR010.DBF','rb').read().hex())"), before);
  EXPECT_FALSE(folder.has("BACKUP"));
}

std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every file and folder of the working folder, with a digest of each file's
// bytes.
std::map<std::string, std::size_t> folderContents() {
  std::map<std::string, std::size_t> contents;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    contents[entry.path().filename().string()] =
        entry.is_regular_file() ? std::hash<std::string>{}(fileBytes(entry.path())) : 0;
  return contents;
}

void overwrite(const char* file, std::streamoff at, std::string_view bytes) {
  std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
  out.seekp(at);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A control table whose header counts no record, or whose data version is
// blank or holds no version number, is damaged, not data of an older version: like one the engine
// cannot read at all, it is named with the reason, nothing in the folder
// changes, and the program ends as a failure.
TEST_F(StartupChecks, ADamagedControlTableIsNamedAndNothingIsChanged) {
  struct Case {
    const char* damage;
    std::function<void()> make;
    const char* told;
  };
  const Case cases[] = {
      {"no record", [] { overwrite("TLR010.DBF", 4, std::string(4, '\0')); },
       "ERROR:  TLR010.DBF: damaged: it holds no control record"},
      {"blank version", [] { setControlField("VERSION", dbf::Value::text("")); },
       "ERROR:  TLR010.DBF: damaged: the data version is blank"},
      {"a version of no number", [] { setControlField("VERSION", dbf::Value::text("x?")); },
       "ERROR:  TLR010.DBF: damaged: the data version \"x?\" is not a number"},
      {"a version of letters", [] { setControlField("VERSION", dbf::Value::text("abc")); },
       "ERROR:  TLR010.DBF: damaged: the data version \"abc\" is not a number"},
      {"not a table", [] { overwrite("TLR010.DBF", 0, "\x42"); },
       "ERROR:  TLR010.DBF: is not a dBase III table"},
  };
  const std::string control = fileBytes("TLR010.DBF");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    c.make();
    const auto before = folderContents();
    testing::ScreenWatcher watcher(screen);
    screen.press({key::F1, key::Enter});
    std::optional<int> status;
    EXPECT_TRUE(screen.run([&] {
      try {
        checkBeforeStart(std::nullopt);
      } catch (const testing::ProgramEnded& ended) {
        status = ended.status;
      }
    }));
    EXPECT_TRUE(watcher.saw(c.told)) << watcher.seen();
    EXPECT_FALSE(watcher.saw("DATABASE UPGRADE IN PROGRESS"));
    EXPECT_NE(status.value_or(0), 0) << "ended: " << status.has_value();
    EXPECT_EQ(folderContents(), before);
    EXPECT_TRUE(workspace().areas().empty());
    std::ofstream(std::filesystem::path("TLR010.DBF"), std::ios::binary) << control;
  }
}

// A club's own folder named "BACKUP" in the way of an upgrade is named and
// left as it is, and the program ends as a failure with nothing changed.
TEST_F(StartupChecks, AFolderNamedBackupInTheWayOfAnUpgradeEndsTheProgramAsAFailure) {
  setControlField("VERSION", dbf::Value::text("4.28"));
  std::filesystem::create_directory("BACKUP");
  std::filesystem::copy_file("TLR010.DBF", "BACKUP/TLR010.DBF");
  const auto before = folderContents();
  const std::string copy = fileBytes("BACKUP/TLR010.DBF");
  testing::ScreenWatcher watcher(screen);
  screen.press({key::F1, key::Enter, key::F1, key::Enter});  // the folder, then the warning
  std::optional<int> status;
  EXPECT_TRUE(screen.run([&] {
    try {
      checkBeforeStart(std::nullopt);
    } catch (const testing::ProgramEnded& ended) {
      status = ended.status;
    }
  }));
  EXPECT_TRUE(watcher.saw("A folder named BACKUP is in the way of the upgrade!")) << watcher.seen();
  EXPECT_TRUE(watcher.saw((std::filesystem::current_path() / "BACKUP").string()));
  EXPECT_FALSE(watcher.saw("Backup folder found from previous upgrade!"));
  EXPECT_TRUE(watcher.saw("WARNING: Database Upgrade not completed."));
  EXPECT_NE(status.value_or(0), 0) << "ended: " << status.has_value();
  EXPECT_EQ(folderContents(), before);
  EXPECT_EQ(fileBytes("BACKUP/TLR010.DBF"), copy);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("BACKUP"), {}), 1);
}

TEST_F(StartupChecks, AMissingDataFileStopsTheStart) {
  std::filesystem::remove("TLR060.DBF");
  testing::ScreenWatcher watcher(screen);
  screen.press({key::F1, key::Enter});
  StartupCheck result;
  ASSERT_TRUE(screen.run([&] { result = checkBeforeStart(std::nullopt); }));
  EXPECT_FALSE(result.goOn);
  EXPECT_TRUE(watcher.saw("ERROR:  File \"TLR060.DBF\" not found!")) << watcher.seen();
  // "Program aborted." stays on the screen under the error box.
  EXPECT_TRUE(screen.contains("Program aborted.")) << screen.dump();
}

TEST_F(StartupChecks, AMissingIndexIsRebuilt) {
  std::filesystem::remove("TLR077.NTX");
  EXPECT_TRUE(runChecks(screen, std::nullopt).goOn);
  EXPECT_TRUE(folder.has("TLR077.NTX"));
}

// A view-only run killed before it could remove its folder of links leaves
// it in the temporary folder: the next start removes those of runs that are
// gone, and leaves a running one's (and any it cannot tell) alone.
TEST_F(StartupChecks, LinkFoldersOfKilledViewOnlyRunsAreRemoved) {
  test::TempDir temp;
  const std::optional<std::string> tmpdir =
      ::getenv("TMPDIR") ? std::optional<std::string>(::getenv("TMPDIR")) : std::nullopt;
  ::setenv("TMPDIR", temp.path().c_str(), 1);
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  int status = 0;
  ASSERT_EQ(::waitpid(gone, &status, 0), gone);
  const std::filesystem::path tmp = temp.path();
  const std::filesystem::path stale = tmp / ("tlr-view-" + std::to_string(gone) + "-a1B2c3");
  const std::filesystem::path running =
      tmp / ("tlr-view-" + std::to_string(::getpid()) + "-d4E5f6");
  const std::filesystem::path unnamed = tmp / "tlr-view-g7H8i9";
  for (const auto& made : {stale, running, unnamed}) {
    std::filesystem::create_directories(made);
    std::ofstream(made / "work.dbf") << "work";
  }

  EXPECT_TRUE(runChecks(screen, std::nullopt).goOn);

  EXPECT_FALSE(std::filesystem::exists(stale));
  EXPECT_TRUE(std::filesystem::exists(running / "work.dbf"));
  EXPECT_TRUE(std::filesystem::exists(unnamed / "work.dbf"));
  if (tmpdir) {
    ::setenv("TMPDIR", tmpdir->c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

// The process id of a run that has ended.
pid_t endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// An index build killed before it renamed its file in leaves it under the
// index's name with ".tmp" and the run's process id: the next start removes
// those of runs that have ended, whichever index it was (a permanent one
// under either name, the menu's, a work table's), and nothing else.
TEST_F(StartupChecks, IndexBuildsOfKilledRunsAreRemoved) {
  const std::string gone = std::to_string(endedProcess());
  const std::string running = std::to_string(::getpid());
  struct Case {
    std::string name;
    bool removed;
  };
  const Case cases[] = {
      {"TLR071.NTX.tmp" + gone, true},     {"TLR079a.NTX.tmp" + gone, true},
      {"tlr031.ntx.tmp" + gone, true},     {"TLR051.NTX.tmp" + gone, true},
      {"MENU.NTX.tmp" + gone, true},       {"INDIV.NTX.tmp" + gone, true},  // legacy names
      {"cumdob.ntx.tmp" + gone, true},     {"ave1.ntx.tmp" + gone, true},   // work tables'
      {"TEAMRES.NTX.tmp" + gone, true},    {"member1.ntx.tmp" + gone, true},
      {"TLR071.NTX.tmp" + running, false},  // a build still going on
      {"MENU.NTX.tmp" + running, false},   {"TLR070.DBF.tmp" + gone, false},
      {"NOTES.TXT.tmp" + gone, false},     {"TLR071.NTX.tmp", false},
      {"TLR071.NTX.tmp0" + gone, false},   {"TLR071.NTX.tmp" + gone + "x", false},
      {"TLR071.NTX.bak" + gone, false},
  };
  for (const Case& c : cases) std::ofstream(c.name) << "half an index";

  EXPECT_TRUE(runChecks(screen, std::nullopt).goOn);

  for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(c.name), !c.removed) << c.name;
  EXPECT_TRUE(folder.has("TLR071.NTX"));
}

// While another run holds the control table, its builds may be going on:
// the refused start removes nothing.
TEST_F(StartupChecks, IndexBuildsAreLeftWhileAnotherRunHoldsTheFolder) {
  const std::string left = "TLR071.NTX.tmp" + std::to_string(endedProcess());
  std::ofstream(left) << "half an index";
  auto running = dbf::Table::open("TLR010.DBF", dbf::Sharing::Exclusive);
  ASSERT_TRUE(running.table);
  screen.press(key::Enter);
  EXPECT_FALSE(runChecks(screen, std::nullopt).goOn);
  EXPECT_TRUE(folder.has(left));
}

// A link under a left-over build's name is not the build's file: the start
// leaves it, and the file it points at, alone.
TEST_F(StartupChecks, ALinkUnderAnIndexBuildsNameIsLeft) {
  const std::filesystem::path outside =
      folder.path().parent_path() / (folder.path().filename().string() + "-outside.NTX");
  std::ofstream(outside) << "a file outside";
  const std::string link = "TLR071.NTX.tmp" + std::to_string(endedProcess());
  std::filesystem::create_symlink(outside, link);

  EXPECT_TRUE(runChecks(screen, std::nullopt).goOn);

  EXPECT_TRUE(std::filesystem::is_symlink(link));
  std::ifstream in(outside);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a file outside");
  std::filesystem::remove(outside);
}

// A handed-over folder whose recovery files would have the start write out
// of it, or through a link: the start names the file and what is wrong with
// it, changes none of them, and goes on with the tables as they are.
TEST_F(StartupChecks, RecoveryThatWouldWriteOutOfTheFolderIsRefusedAndTold) {
  const auto bytes = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // Beside the data folder, as a file of the folder would be reached from it.
  const std::string victim = folder.path().filename().string() + "-victim.txt";
  const std::filesystem::path outside = folder.path().parent_path() / victim;
  struct Case {
    std::string marker;  // the recovery file the start finds
    std::string aside;   // its folder, when it has one
    std::string contents;
    std::string message;
  };
  const Case cases[] = {
      {"TLRPACK.JNL", "TLRPACK.NEW", "../" + victim + "\nEND\n",
       "ERROR:  TLRPACK.JNL: nothing has been finished: it names a file that is not a table, "
       "memo file or index of the data folder: \"../" +
           victim + "\""},
      {"TLRUPGR.JNL", "TLRUPGR.NEW", "../" + victim + "\nEND\n",
       "ERROR:  TLRUPGR.JNL: nothing has been finished: it names a file that is not a table, "
       "memo file or index of the data folder: \"../" +
           victim + "\""},
      {"TLRSAVE.JNL", "", test::craftedJournal("LINK.DBF", 3, "XX"),
       "ERROR:  TLRSAVE.JNL: nothing has been undone: \"LINK.DBF\" is a link, not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marker);
    std::ofstream(outside, std::ios::binary) << "the file outside";
    std::ofstream(victim, std::ios::binary) << "the folder's file";
    std::filesystem::create_symlink(outside, "LINK.DBF");
    if (!c.aside.empty()) std::filesystem::create_directory(c.aside);
    std::ofstream(c.marker, std::ios::binary) << c.contents;
    const std::string opponents = bytes("TLR080.DBF");

    testing::BoxWatcher watch(screen);
    screen.press({testing::kPeekKey, key::Enter});
    EXPECT_TRUE(runChecks(screen, std::nullopt).goOn);
    EXPECT_TRUE(watch.showed(c.message)) << watch.all();

    EXPECT_EQ(bytes(outside), "the file outside");
    EXPECT_EQ(bytes(victim), "the folder's file");
    EXPECT_EQ(bytes(c.marker), c.contents);
    EXPECT_TRUE(c.aside.empty() || std::filesystem::is_directory(c.aside));
    EXPECT_EQ(bytes("TLR080.DBF"), opponents);
    EXPECT_TRUE(std::filesystem::is_symlink("LINK.DBF"));
    for (const std::string& name : {c.marker, c.aside, std::string("LINK.DBF"), victim})
      if (!name.empty()) std::filesystem::remove_all(name);
    workspace().closeAll();
  }
  std::filesystem::remove(outside);
}

TEST_F(StartupChecks, FilesOfTheFormerPrefixTakeTheCurrentOne) {
  for (const std::string& name : numberedFileNames())
    std::filesystem::rename(name, "zuv" + name.substr(3));
  EXPECT_TRUE(runChecks(screen, std::nullopt).goOn);
  // The wildcard rename writes the new prefix as the template spells it.
  EXPECT_TRUE(folder.has("tlr010.DBF"));
  for (const std::string& name : numberedFileNames()) EXPECT_TRUE(dataFileExists(name)) << name;
  EXPECT_FALSE(dataFileExists("zuv010.dbf"));
}

TEST_F(StartupChecks, LegacyNamesTakeTheirNumberedNames) {
  switchFileNames(false);
  ASSERT_TRUE(folder.has("CONTROL.DBF"));
  EXPECT_TRUE(runChecks(screen, std::nullopt).goOn);
  for (const std::string& name : numberedFileNames()) EXPECT_TRUE(folder.has(name)) << name;
}

TEST_F(StartupChecks, KeepsThePrintingKitStatusInThePageSettings) {
  EXPECT_NE(kit::aPageSet().kitStatus, -1);
}

}  // namespace
}  // namespace tlr

namespace tlr {
namespace {

// A unit of writes whose process was killed while it wrote the tables,
// after its journal was synced: the start undoes it before the tables are
// read, and says which change it undid.
TEST_F(StartupChecks, AnInterruptedUnitIsUndoneFirstAndNamed) {
  const auto bytes = [](const char* file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string control = bytes("TLR010.DBF");
  for (const kit::UnitJournal& kind : kit::kUnitJournals) {
    SCOPED_TRACE(std::string(kind.file));
    const std::string journal(kind.file);
    const pid_t child = ::fork();
    if (child == 0) {
      struct KillAtSecondWrite : dbf::EngineHook {
        std::string journalName;
        bool journal = false;
        int writes = 0;
        bool allowWrite(const std::filesystem::path& file) override {
          if (file.filename() == journalName)
            journal = true;
          else if (journal && ++writes == 2)
            ::kill(::getpid(), SIGKILL);
          return true;
        }
      } hook;
      hook.journalName = journal;
      dbf::setEngineHook(&hook);
      dbf::Workspace own;
      dbf::WorkArea* table = own.use("TLR010.DBF", "CONTROL", dbf::Sharing::Exclusive).area;
      dbf::Journal unit(journal, {table});
      table->set("MATCHES", dbf::Value::number(7));
      table->appendBlank();  // the header's count changes: the first write shows
      unit.commit();
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(folder.has(journal));
    ASSERT_NE(bytes("TLR010.DBF"), control);

    testing::ScreenWatcher watcher(screen);
    screen.press({key::F1, key::Enter});
    EXPECT_TRUE(runChecks(screen, std::nullopt).goOn);
    EXPECT_TRUE(watcher.saw(std::string(kind.undoneNotice))) << watcher.seen();
    for (const kit::UnitJournal& other : kit::kUnitJournals) {
      if (other.kind != kind.kind) {
        EXPECT_FALSE(watcher.saw(std::string(other.undoneNotice)));
      }
    }
    EXPECT_FALSE(folder.has(journal));
    EXPECT_EQ(bytes("TLR010.DBF"), control);
    EXPECT_EQ(controlField("MATCHES").asNumber(), 0);
    workspace().closeAll();
  }
}

}  // namespace
}  // namespace tlr
