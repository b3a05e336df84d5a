// The version upgrade of older data folders, with the real rain rule, MVP
// points and validation wired in: folders of an older layout are built here
// (some rows deleted), upgraded, and read back with python3-dbf.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/create.h"
#include "data/file_names.h"
#include "data/tables.h"
#include "data/upgrade.h"
#include "kit/network.h"
#include "kit/startup.h"
#include "platform/dbf/recovery_files.h"
#include "platform/os/crc32.h"
#include "platform/os/files.h"
#include "platform/os/wildcard.h"
#include "platform/term/cp437.h"
#include "platform/term/keys.h"
#include "shell/upgrade_operations.h"
#include "tests/data/open_test_support.h"
#include "tests/support/headless.h"
#include "tests/support/utf8_file.h"

namespace tlr {
namespace {

namespace fs = std::filesystem;
using xbase::Date;
using xbase::Value;

Value text(const char* t) {
  return Value::text(t);
}
Value num(double v) {
  return Value::number(v);
}
Value yes() {
  return Value::logical(true);
}
Value day(int d) {
  return Value::date(Date::fromYmd(2026, 5, d));
}

using Row = std::vector<std::pair<const char*, Value>>;

// Appends rows to a table; a row starting with ("DELETED", ...) is deleted
// after it is written.
void addRows(const std::string& file, const std::vector<Row>& rows) {
  auto opened = dbf::Table::open(file, dbf::Sharing::Exclusive);
  ASSERT_TRUE(opened.table) << opened.message;
  for (const Row& row : rows) {
    opened.table->appendBlank();
    bool deleted = false;
    for (const auto& [name, value] : row) {
      if (std::string_view(name) == "DELETED")
        deleted = true;
      else
        opened.table->set(name, value);
    }
    if (deleted) opened.table->deleteRecord();
  }
  opened.table->commit();
}

void setFirst(const std::string& file, const Row& fields, std::uint32_t record = 1) {
  auto opened = dbf::Table::open(file, dbf::Sharing::Exclusive);
  ASSERT_TRUE(opened.table) << opened.message;
  opened.table->goTo(record);
  for (const auto& [name, value] : fields) opened.table->set(name, value);
  opened.table->commit();
}

void deleteRecord(const std::string& file, std::uint32_t record) {
  auto opened = dbf::Table::open(file, dbf::Sharing::Exclusive);
  ASSERT_TRUE(opened.table) << opened.message;
  opened.table->goTo(record);
  opened.table->deleteRecord();
  opened.table->commit();
}

// Re-creates a table with the current structure minus `dropped` plus an
// obsolete field, as an older version stored it.
void olderLayout(const std::string& file, int tableNumber, const char* dropped) {
  std::vector<dbf::FieldDef> fields;
  for (const dbf::FieldDef& field : createStructure(tableNumber))
    if (field.name != dropped) fields.push_back(field);
  fields.push_back({"OBSOLETE", 'C', 5, 0});
  dbf::Table::create(file, fields);
}

struct FolderOptions {
  std::string version = "4.20";  // "" for a control table without VERSION
  bool mvpPoints = true;
  bool orphan = true;
  bool legacyNames = false;
  std::string firstOpponent = "Barchester CC";  // the name its first match holds
};

// A club of an older version: two matches against two opponents, a few
// players, one of each table's rows deleted, and under the legacy or the
// numbered names.
void buildOlderFolder(const FolderOptions& options) {
  dbf::Table::create("HELP.DBF", {{"TOPIC", 'C', 20, 0}, {"DETAILS", 'M', 10, 0}});
  addRows("HELP.DBF", {{{"TOPIC", text("UPGRADE")}, {"DETAILS", Value::memo("help text")}}});
  appBuild();
  if (options.version.empty()) {
    olderLayout("CONTROL.DBF", kControlTable, "VERSION");
    addRows("CONTROL.DBF", {{{"CLUBNAME", text("Old Club")}, {"PRINTER", num(3)}}});
  } else {
    setFirst(
        "CONTROL.DBF",
        {{"VERSION", Value::text(options.version)}, {"PRINTER", num(3)}, {"DELCOUNT", num(5)}});
  }
  olderLayout("INDIV.DBF", kIndivTable, "MVPCWIN");
  // The reserved rows are -7 .. 0: with -7 deleted, "Unsure" (-6) is the
  // first live row and record 2 is -5.
  deleteRecord("CUMULATE.DBF", 1);
  setFirst("CUMULATE.DBF", {{"SURNAME", text("Not sure")}}, 2);
  addRows("CUMULATE.DBF",
          {{{"CODE", num(1)},
            {"FIRSTNAME", text("Tom")},
            {"SURNAME", text("Brown")},
            {"BSDETAILS", Value::memo("Tom's best innings")}},
           {{"CODE", num(2)}, {"FIRSTNAME", text("Al")}, {"SURNAME", text("Adams")}},
           {{"DELETED", yes()}, {"CODE", num(3)}, {"SURNAME", text("Gone")}}});
  addRows("TEAMTYPE.DBF", {{{"CODE", num(1)},
                            {"TEAMNAME", text("1st XI")},
                            {"PERIOD", text("O")},
                            {"DURATION", num(40)},
                            {"BALLSOVER", num(6)}}});
  addRows("OPPONENT.DBF", {{{"CODE", num(1)}, {"TEAMNAME", text("Barchester CC")}},
                           {{"CODE", num(2)}, {"TEAMNAME", text("Ashford")}},
                           {{"DELETED", yes()}, {"CODE", num(3)}, {"TEAMNAME", text("Old")}}});
  const Row matchA = {{"MATCHDATE", day(9)},
                      {"TEAMTYPE", num(1)},
                      {"STARTTIME", num(14.30)},
                      {"OPPS", num(1)},
                      {"OPPSNAME", text(options.firstOpponent.c_str())},
                      {"BATFIRST", yes()},
                      {"TOTAL1ST", num(200)},
                      {"TOTAL2ND", num(182)},
                      {"WKTS1ST", num(4)},
                      {"WKTS2ND", num(6)},
                      {"RESULT", text("Won - rain")},
                      {"PERIOD", text("O")},
                      {"DURATION", num(40)},
                      {"OVERS1ST", num(40)},
                      {"OVERS2ND", num(35)}};
  const Row matchB = {
      {"MATCHDATE", day(16)}, {"TEAMTYPE", num(1)},          {"STARTTIME", num(13.00)},
      {"OPPS", num(2)},       {"OPPSNAME", text("Ashford")}, {"BATFIRST", yes()},
      {"TOTAL1ST", num(100)}, {"TOTAL2ND", num(101)},        {"RESULT", text("Lost by 8 wickets")},
      {"BATBALLS", yes()},    {"PERIOD", text("O")},         {"DURATION", num(40)},
      {"OVERS1ST", num(40)},  {"OVERS2ND", num(20)}};
  Row deletedMatch = matchB;
  deletedMatch.insert(deletedMatch.begin(), {"DELETED", yes()});
  addRows("FIXTURES.DBF", {matchA, deletedMatch, matchB});
  auto row = [](int date, double start, bool club, double code, Row more) {
    Row r = {{"MATCHDATE", day(date)},  {"TEAMTYPE", num(1)},
             {"STARTTIME", num(start)}, {"CLUBPLAYER", Value::logical(club)},
             {"CODE", num(code)},       {"INNINGS", num(club ? 1 : 2)}};
    r.insert(r.end(), more.begin(), more.end());
    return r;
  };
  addRows(
      "INDIV.DBF",
      {row(9, 14.30, true, 1,
           {{"HOWOUT", text("Retired (not-out)")},
            {"BALLSFACED", num(30)},
            {"DOTBALLSFA", num(10)},
            {"MVBAT", num(options.mvpPoints ? 12.5 : 0)},
            {"PARTNERA", text(options.orphan ? "  99  (40*)" : "   2  (40*)")},
            {"PARTNERB", text("   1  (20)")},
            {"FIELDER", text("<Unknown>")}}),
       row(9, 14.30, true, 2, {{"DOTBALLSBO", num(4)}, {"FIELDER", text("<Anonymous>")}}),
       row(9, 14.30, true, -1, {{"HOWOUT", text("Not Out")}}),
       row(9, 14.30, false, 5, {{"HOWOUT", text("Run Out")}}),
       row(16, 13.00, true, 1, {{"PARTNERA", text("   1  (10)")}, {"PARTNERB", text("   2  (3)")}}),
       {{"DELETED", yes()}, {"MATCHDATE", day(16)}, {"CODE", num(2)}}});
  if (!options.legacyNames) switchFileNames(true);
}

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file of the folder (but the copy folder) with its bytes.
std::map<std::string, std::string> folderBytes() {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator("."))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = readBytes(entry.path());
  return files;
}

// Every entry under the working folder, at any depth: a link by where it
// points, a folder as such, a file by its size and a digest of its bytes.
std::map<std::string, std::string> wholeTree() {
  std::map<std::string, std::string> tree;
  for (const auto& entry : fs::recursive_directory_iterator(".")) {
    const std::string name = entry.path().lexically_relative(".").string();
    if (entry.is_symlink()) {
      tree[name] = "link to " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      tree[name] = "folder";
    } else {
      const std::string bytes = readBytes(entry.path());
      tree[name] = std::to_string(bytes.size()) + " bytes, digest " +
                   std::to_string(std::hash<std::string>{}(bytes));
    }
  }
  return tree;
}

struct Stopped {};

// Stops an upgrade of the folder after its rebuild, as Alt-C or a crash
// does: it leaves its whole copy in "BACKUP". The tables are closed after.
void stopAnUpgrade(testing::ScriptedStoreUi& ui) {
  ASSERT_TRUE(netOpenFiles(true, "TLR010", "CONTROL"));
  UpgradeHooks hooks = upgradeHooks();
  hooks.validate = []() -> int { throw Stopped{}; };
  ui.answers = {1};  // "Skip"
  EXPECT_THROW(upgradeApp("", hooks), Stopped);
  workspace().closeAll();
  ASSERT_TRUE(os::folderExists("BACKUP"));
  ui.boxes.clear();
}

// Every table and memo file of the data under its numbered name, each
// holding its name: as much as a copy of the data must hold.
void writeTablesAndMemos() {
  for (const DataFileName& pair : kDataFileNames) {
    const std::string name(pair.numbered);
    if (!name.ends_with(".NTX")) std::ofstream(name, std::ios::binary) << name;
  }
}

// Takes a file out of the upgrade's copy and its line out of the copy's
// list, so that the list and the folder still agree.
void takeOutOfTheCopy(const std::string& name) {
  const fs::path list = fs::path("BACKUP") / kUpgradeCopyList;
  std::istringstream lines(readBytes(list));
  std::string kept;
  for (std::string line; std::getline(lines, line);)
    if (!line.ends_with(" " + name)) kept += line + "\n";
  std::ofstream(list, std::ios::binary | std::ios::trunc) << kept;
  ASSERT_TRUE(fs::remove(fs::path("BACKUP") / name));
}

// Adds a file to the upgrade's copy with its line in the copy's list, as
// the list gives every file: its size, its CRC-32 and its name.
void addToTheCopy(const std::string& name, const std::string& bytes) {
  std::ofstream(fs::path("BACKUP") / name, std::ios::binary) << bytes;
  os::Crc32 crc;
  crc.add(bytes);
  char sum[9];
  std::snprintf(sum, sizeof sum, "%08X", static_cast<unsigned>(crc.value()));
  const fs::path list = fs::path("BACKUP") / kUpgradeCopyList;
  std::string text = readBytes(list);
  text.insert(text.rfind("END\n"), std::to_string(bytes.size()) + " " + sum + " " + name + "\n");
  std::ofstream(list, std::ios::binary | std::ios::trunc) << text;
}

// Puts a link under `name` to a file of that name in the folder
// "elsewhere", as a data folder may come: the data folder's own file, moved
// there, or one of another program's.
void linkElsewhere(const char* name) {
  fs::create_directories("elsewhere");
  if (fs::exists(name))
    fs::rename(name, fs::path("elsewhere") / name);
  else
    std::ofstream(fs::path("elsewhere") / name) << "a file of another program\n";
  fs::create_symlink(fs::path("elsewhere") / name, name);
}

// What the user is told of a folder under the copy's name (or the retired
// copy's) that is not the upgrade's own.
std::string inTheWay(const std::string& folder, const std::string& why) {
  return "A folder named " + folder + " is in the way of the upgrade!;" +
         (fs::current_path() / folder).string() + ";" + why +
         ";It is not the whole copy an upgrade of TLR made, so it was left as it is.";
}

// The scripted display, keeping the last value shown on each status line.
struct StatusUi : testing::ScriptedStoreUi {
  std::map<int, std::string> lines;
  int rightBorder = 0;
  int widestEnd = 0;  // the column after the longest value line
  void box(int, int, int, int right, std::string_view) override { rightBorder = right; }
  void say(int row, int col, std::string_view text, std::string_view) override {
    if (col == 43) lines[row] = std::string(text);
    if (col == 43) widestEnd = std::max(widestEnd, col + static_cast<int>(text.size()));
  }
};

// Prints the live records of a table, the named fields of each, one line a
// record, as python3-dbf reads them.
std::string dump(const std::string& file, const std::string& fields) {
  return testing::python(
      "import dbf\n"
      "t = dbf.Table('" +
      file +
      "'); t.open()\n"
      "for r in t:\n"
      "    if dbf.is_deleted(r): continue\n"
      "    print('|'.join(str(r[f]).rstrip() for f in '" +
      fields + "'.split()))\n");
}

// Every field of every live record of a table, memos included. A blank
// number or logical reads as None here and as 0 or false in xBase; copied,
// it is written as 0 or false, so the three count as one value.
std::string dumpAll(const std::string& file) {
  return testing::python(
      "import dbf\n"
      "t = dbf.Table('" +
      file +
      "'); t.open()\n"
      "for r in t:\n"
      "    if not dbf.is_deleted(r): print(repr(tuple(0 if v in (None, False) else v for v in "
      "r)))\n");
}

// A count of the patching or re-validation line, from one digit to the
// five of a large club's corrections, stays inside the status box and
// covers the "Processing ..." it replaces.
TEST(UpgradeStatus, ACountedCompletionStaysInsideTheBox) {
  for (const int n : {1, 2, 12, 999, 99999}) {
    SCOPED_TRACE(n);
    const std::string text = completedCount(n);
    EXPECT_EQ(text.rfind("Completed (" + std::to_string(n) + ")", 0), 0u) << text;
    EXPECT_GE(text.size(), std::string("Processing ...").size());
    EXPECT_LE(kStatusValueColumn + static_cast<int>(text.size()), kStatusRightBorder) << text;
  }
}

class Upgrade : public ::testing::Test {
 protected:
  testing::DataFolder folder;
  test::HeadlessConsole screen;
  StatusUi ui;
};

constexpr const char* kNotCompleted =
    "WARNING: Database Upgrade not completed.;;You will need to resolve the issue and re-start "
    "TLR.";

TEST_F(Upgrade, From420RunsEveryLaterPatchAndOffersTheMvpRecalculation) {
  buildOlderFolder({});
  const std::string unsureBefore = dump("TLR070.DBF", "code surname");
  ASSERT_TRUE(netOpenFiles(true, "TLR010", "CONTROL"));
  ui.answers = {1, 1, 1};  // the orphans' ALERT, "Skip", the success box
  ASSERT_EQ(upgradeApp("", upgradeHooks()), UpgradeOutcome::Succeeded);
  ASSERT_NE(workspace().find("CONTROL"), nullptr);
  workspace().closeAll();
  ASSERT_EQ(ui.boxes.size(), 3u);
  EXPECT_EQ(ui.boxes[1].message,
            "Upgrade has detected existing MVP values.;Are you sure you wish to recalculate "
            "MVPs?;This can take a while ...");
  EXPECT_EQ(ui.boxes[1].options, (std::vector<std::string>{"Skip", "Re-Calculate"}));
  EXPECT_EQ(ui.boxes[2].message, "Database Upgrade successful.");
  EXPECT_EQ(ui.lines[6], "4.20");
  EXPECT_EQ(ui.lines[8], "Completed     ");
  EXPECT_EQ(ui.lines[11], "Completed (1)    ");  // the one orphaned match of the last patch
  // Every value line ends inside the box's right border.
  EXPECT_LE(ui.widestEnd, ui.rightBorder);
  EXPECT_EQ(ui.lines[12], "Not Requested ");
  EXPECT_EQ(dump("TLR010.DBF", "version printer delcount"), "4.30|1|0\n");
  // "Unsure" is the row of code -6 (record 1 now), not record 2 (-5).
  const std::string players = dump("TLR070.DBF", "code surname");
  EXPECT_EQ(players.substr(0, players.find('\n')), "-6|Unsure");
  EXPECT_EQ(players.substr(players.find('\n') + 1, 40),
            unsureBefore.substr(unsureBefore.find('\n') + 1, 40));
  EXPECT_EQ(dump("TLR030.DBF", "code howout fielder"),
            "1|Retired (not out)|<Unknown>\n2||<Anonymous>\n-1||\n5|Run Out|\n1||\n");
  EXPECT_EQ(dump("TLR090.DBF", "oppsname batballs batdots bowldots result"),
            "Barchester CC|True|True|True|Won by 18 runs (DLS method)\n"
            "Ashford|False|False|False|Lost by 8 wickets\n");
  EXPECT_FALSE(os::folderExists("BACKUP"));
  EXPECT_EQ(readBytes("ORPHANS.TXT"),
            "\r\n     LIST OF MATCHES THAT HAVE ORPHANED FALL-OF-WICKET PLAYERS\r\n\r\n"
            "          09-May-2026  14.30  Vs Barchester CC\r\n\r\n\r\n"
            "     The above 1 match was found to have orphaned Fall-of-Wicket record.\r\n"
            "     To resolve, go to \"EDIT MATCH\" for each, scroll through all screens,\r\n"
            "     and \"SAVE\" (without making any changes) and this will resolve.\r\n");
  EXPECT_EQ(ui.boxes[0].message,
            "ALERT!  1 matches were found to have orphaned Fall-of-Wicket record.;This was due "
            "to a coding error in the \"Merge-Player\" function.;See \"ORPHANS.TXT\" file for "
            "details and how to resolve.");
}

// The list of orphans is text for people to read: an opponent's name from
// the tables keeps its letters, in UTF-8.
TEST_F(Upgrade, TheOrphansListIsUtf8WithTheLettersOfTheOpponentsName) {
  buildOlderFolder({.version = "4.28", .firstOpponent = term::cp437("Ébury Vale")});
  ASSERT_TRUE(netOpenFiles(true, "TLR010", "CONTROL"));
  ui.answers = {1, 1};  // the orphans' ALERT, the success box
  ASSERT_EQ(upgradeApp("", upgradeHooks()), UpgradeOutcome::Succeeded);
  workspace().closeAll();
  const std::string orphans = readBytes("ORPHANS.TXT");
  EXPECT_NE(orphans.find("          09-May-2026  14.30  Vs Ébury Vale\r\n"), std::string::npos)
      << orphans;
  EXPECT_TRUE(test::iconvReadsUtf8("ORPHANS.TXT"));
}

TEST_F(Upgrade, From428RunsOnlyTheLastTwoPatchesAndKeepsEveryLiveRow) {
  buildOlderFolder({.version = "4.28", .orphan = false});
  std::map<std::string, std::string> whole;
  for (const char* table : {"TLR060.DBF", "TLR070.DBF", "TLR080.DBF"})
    whole[table] = dumpAll(table);
  const std::string opponents = dump("TLR080.DBF", "code teamname");
  const std::string players = dump("TLR070.DBF", "code firstname surname");
  ASSERT_TRUE(netOpenFiles(true, "TLR010", "CONTROL"));
  ui.answers = {1};
  // The validation rebuilds the players' narratives and the matches'
  // recorded-figures flags; left out here, every other value must come
  // across as it was.
  UpgradeHooks hooks = upgradeHooks();
  hooks.validate = [] { return 0; };
  ASSERT_EQ(upgradeApp("", hooks), UpgradeOutcome::Succeeded);
  workspace().closeAll();
  EXPECT_EQ(ui.messages(), std::vector<std::string>{"Database Upgrade successful."});
  EXPECT_EQ(ui.lines[11], "Completed     ");
  EXPECT_EQ(ui.lines[12], "Not Required  ");
  EXPECT_EQ(ui.lines[13], "Completed     ");
  EXPECT_EQ(dump("TLR010.DBF", "version printer delcount"), "4.30|3|5\n");
  for (const auto& [table, rows] : whole) EXPECT_EQ(dumpAll(table), rows) << table;
  EXPECT_EQ(dump("TLR080.DBF", "code teamname"), opponents);
  EXPECT_EQ(dump("TLR070.DBF", "code firstname surname"), players);
  EXPECT_EQ(testing::python("import dbf\nt = dbf.Table('TLR070.DBF'); t.open()\n"
                            "print([r.bsdetails for r in t if r.code == 1])\n"),
            "[\"Tom's best innings\"]\n");
  // The 4.25 patch did not run; the 4.29 one emptied the extras' HOWOUT.
  EXPECT_EQ(dump("TLR030.DBF", "code howout"), "1|Retired (not-out)\n2|\n-1|\n5|Run Out\n1|\n");
  EXPECT_EQ(dump("TLR090.DBF", "batballs result"),
            "False|Won by 18 runs (DLS method)\nTrue|Lost by 8 wickets\n");
  EXPECT_FALSE(os::folderExists("BACKUP"));
  EXPECT_FALSE(folder.has("ORPHANS.TXT"));
  for (const char* table : {"TLR010", "TLR030", "TLR060", "TLR070", "TLR080", "TLR090"})
    EXPECT_TRUE(folder.has(std::string(table) + ".DBF")) << table;
}

TEST_F(Upgrade, WithoutAVersionFieldCountsAsFourAndLeavesFieldersAlone) {
  buildOlderFolder({.version = "", .mvpPoints = false, .orphan = false});
  ASSERT_TRUE(netOpenFiles(true, "TLR010", "CONTROL"));
  ui.answers = {1};
  ASSERT_EQ(upgradeApp("OLD", upgradeHooks()), UpgradeOutcome::Succeeded);
  workspace().closeAll();
  EXPECT_EQ(ui.lines[6], "<Unknown>");
  EXPECT_EQ(ui.lines.count(12), 0u);  // no MVP points: no offer and no text
  EXPECT_EQ(dump("TLR010.DBF", "clubname version printer"), "Old Club|4.30|1\n");
  EXPECT_EQ(dump("TLR030.DBF", "code howout fielder"),
            "1|Retired (not out)|<Unknown>\n2||<Anonymous>\n-1||\n5|Run Out|\n1||\n");
}

TEST_F(Upgrade, ALoneErrorLogBecomesErrorAll) {
  buildOlderFolder({.version = "4.28", .orphan = false});
  std::ofstream("error.log") << "only report\n";
  ASSERT_TRUE(netOpenFiles(true, "TLR010", "CONTROL"));
  ui.answers = {1};
  ASSERT_EQ(upgradeApp("", upgradeHooks()), UpgradeOutcome::Succeeded);
  EXPECT_EQ(readBytes("error.all"), "only report\n");
  EXPECT_FALSE(folder.has("error.log"));
}

TEST_F(Upgrade, GathersTheErrorLogIntoErrorAll) {
  buildOlderFolder({.version = "4.28", .orphan = false});
  std::ofstream("error.all") << "first report\n";
  std::ofstream("error.log") << "second report\n";
  ASSERT_TRUE(netOpenFiles(true, "TLR010", "CONTROL"));
  ui.answers = {1};
  ASSERT_EQ(upgradeApp("", upgradeHooks()), UpgradeOutcome::Succeeded);
  EXPECT_EQ(readBytes("error.all"), "first report\nsecond report\n");
  EXPECT_FALSE(folder.has("error.log"));
}

TEST_F(Upgrade, LegacyNamedFolderEndsWithLegacyNames) {
  buildOlderFolder({.version = "4.28", .orphan = false, .legacyNames = true});
  ASSERT_TRUE(netOpenFiles(true, "CONTROL", "CONTROL"));
  ui.answers = {1};
  ASSERT_EQ(upgradeApp("", upgradeHooks()), UpgradeOutcome::Succeeded);
  EXPECT_NE(workspace().find("CONTROL"), nullptr);
  workspace().closeAll();
  EXPECT_TRUE(folder.has("CONTROL.DBF"));
  EXPECT_TRUE(folder.has("INDIV.DBF"));
  EXPECT_FALSE(folder.has("TLR010.DBF"));
  EXPECT_EQ(dump("CONTROL.DBF", "version"), "4.30\n");
}

TEST_F(Upgrade, ACopyThatFailsLeavesEveryDataFileAsItWas) {
  // What is in the way of the copy or of the tables built beside the data,
  // and why the upgrade cannot go on. A link of a work folder's name is
  // never followed, wherever it points.
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* why;
  };
  const auto elsewhere = [] {
    fs::create_directory("ELSEWHERE");
    std::ofstream("ELSEWHERE/club.txt") << "the club's own file";
  };
  const Case cases[] = {
      {"a file of the copy's folder's name", [] { std::ofstream("BACKUP.NEW") << "in the way"; },
       "BACKUP.NEW: cannot be made: File exists"},
      {"a folder in the copy's folder left", [] { fs::create_directories("BACKUP.NEW/sub"); },
       "BACKUP.NEW: cannot be removed: Directory not empty"},
      {"the copy's folder a link",
       [&] {
         elsewhere();
         fs::create_directory_symlink("ELSEWHERE", "BACKUP.NEW");
       },
       "BACKUP.NEW: is a link"},
      {"a link in the copy's folder left",
       [&] {
         elsewhere();
         fs::create_directory("BACKUP.NEW");
         fs::create_symlink("../ELSEWHERE/club.txt", "BACKUP.NEW/TLR010.DBF");
       },
       "BACKUP.NEW/TLR010.DBF: is a link"},
      {"the folder of the tables built beside a link",
       [&] {
         elsewhere();
         fs::create_directory_symlink("ELSEWHERE", kUpgradeFolder);
       },
       "TLRUPGR.NEW: is a link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::DataFolder folder;
    buildOlderFolder({});
    c.make();
    const auto before = wholeTree();
    ASSERT_TRUE(netOpenFiles(true, "TLR010", "CONTROL"));
    ui.boxes.clear();
    ui.answers = {1};
    EXPECT_EQ(upgradeApp("", upgradeHooks()), UpgradeOutcome::Failed);
    workspace().closeAll();
    // Told with the folder and the reason, then the upgrade's own warning.
    EXPECT_EQ(
        ui.messages(),
        (std::vector<std::string>{
            "ERROR:  The data files could not be upgraded!;" + std::string(c.why), kNotCompleted}));
    EXPECT_EQ(wholeTree(), before);
  }
}

TEST_F(Upgrade, ReCalculateRecomputesTheMvpPointsWithTheGauge) {
  buildOlderFolder({.orphan = false});
  ASSERT_TRUE(netOpenFiles(true, "TLR010", "CONTROL"));
  ui.answers = {2, 1};  // "Re-Calculate", the success box
  ASSERT_EQ(upgradeApp("", upgradeHooks()), UpgradeOutcome::Succeeded);
  workspace().closeAll();
  // Between the re-index's gauge and the validation's.
  ASSERT_GE(ui.gauges.size(), 3u);
  EXPECT_EQ(ui.gauges[1], "RE-CALCULATING MVP POINTS");
  EXPECT_EQ(ui.lines[12], "Completed     ");
  // The stored 12.5 was not what the points of that innings come to.
  EXPECT_NE(dump("TLR030.DBF", "mvbat").substr(0, 4), "12.5");
}

// A validation that did not run to its end (or any later step failing)
// never reports success: the data become the copy's again, byte for byte.
TEST_F(Upgrade, AValidationThatDidNotRunPutsTheCopyBack) {
  buildOlderFolder({.orphan = false});
  const auto before = folderBytes();
  ASSERT_TRUE(netOpenFiles(true, "TLR010", "CONTROL"));
  UpgradeHooks hooks = upgradeHooks();
  hooks.validate = [] { return -1; };
  ui.answers = {1, 1};  // "Skip", the warning
  EXPECT_EQ(upgradeApp("", hooks), UpgradeOutcome::Failed);
  workspace().closeAll();
  EXPECT_EQ(ui.messages().back(), kNotCompleted);
  EXPECT_EQ(folderBytes(), before);
  EXPECT_FALSE(os::folderExists("BACKUP"));
}

// A folder under the copy's name that is not wholly the copy an upgrade
// made (a club's own "BACKUP", a copy made by hand or by an earlier
// version, a copy changed since), or one under the retired copy's name
// that is not what is left of one, is neither put back nor erased: the
// user is told it is in the way, nothing under the data folder changes,
// and the upgrade fails.
TEST_F(Upgrade, AFolderNotWhollyItsOwnCopyIsInTheWayAndNothingChanges) {
  struct Case {
    const char* what;
    bool stoppedBefore;  // an upgrade was stopped first and left its copy
    std::function<void()> make;
    const char* folder;
    const char* why;
  };
  const Case cases[] = {
      {"the control table alone", false,
       [] {
         fs::create_directory("BACKUP");
         fs::copy_file("TLR010.DBF", "BACKUP/TLR010.DBF");
       },
       "BACKUP", "BACKUP: holds no list of the copied files"},
      {"every data file copied by hand", false,
       [] {
         fs::create_directory("BACKUP");
         for (const fs::path& file : os::listMatching({}, "*.*"))
           fs::copy_file(file, "BACKUP" / file);
       },
       "BACKUP", "BACKUP: holds no list of the copied files"},
      {"its list cut short", true,
       [] {
         const fs::path list = fs::path("BACKUP") / kUpgradeCopyList;
         const std::string text = readBytes(list);
         std::ofstream(list, std::ios::binary) << text.substr(0, text.rfind("END"));
       },
       "BACKUP", "BACKUP/TLRCOPY.LST: damaged"},
      {"a file grown", true, [] { std::ofstream("BACKUP/TLR070.DBF", std::ios::app) << 'x'; },
       "BACKUP", "BACKUP/TLR070.DBF: differs from the list of the copied files"},
      {"a byte changed", true,
       [] {
         std::fstream file("BACKUP/TLR010.DBF", std::ios::binary | std::ios::in | std::ios::out);
         file.seekp(-2, std::ios::end);
         file.put('#');
       },
       "BACKUP", "BACKUP/TLR010.DBF: differs from the list of the copied files"},
      {"a file added", true, [] { std::ofstream("BACKUP/NOTES.TXT") << "club notes"; }, "BACKUP",
       "BACKUP/NOTES.TXT: not in the list of the copied files"},
      {"a file gone", true, [] { fs::remove("BACKUP/TLR030.DBF"); }, "BACKUP",
       "BACKUP/TLR030.DBF: in the list of the copied files but missing"},
      {"a table taken out with its line", true, [] { takeOutOfTheCopy("TLR090.DBF"); }, "BACKUP",
       "BACKUP: holds no copy of the data file TLR090.DBF"},
      {"one table under two spellings, both listed", true,
       [] {
         // A shorter fixtures table: put back after the other, it would
         // stand for the club's matches.
         const std::string whole = readBytes("BACKUP/TLR090.DBF");
         addToTheCopy("tlr090.dbf", whole.substr(0, whole.size() / 2));
       },
       "BACKUP",
       "\"BACKUP/TLR090.DBF\" and \"BACKUP/tlr090.dbf\" are one name in different letter "
       "cases"},
      {"a memo file taken out with its line", true, [] { takeOutOfTheCopy("TLR070.DBT"); },
       "BACKUP", "BACKUP: holds no copy of the data file TLR070.DBT"},
      {"a file a link", true,
       [] {
         fs::remove("BACKUP/TLR080.DBF");
         fs::create_symlink("../TLR080.DBF", "BACKUP/TLR080.DBF");
       },
       "BACKUP", "BACKUP/TLR080.DBF: is a link"},
      {"a folder inside", true, [] { fs::create_directory("BACKUP/sub"); }, "BACKUP",
       "BACKUP/sub: is not a file"},
      {"the folder a link", true,
       [] {
         fs::rename("BACKUP", "KEPT");
         fs::create_directory_symlink("KEPT", "BACKUP");
       },
       "BACKUP", "BACKUP: is a link"},
      {"a file of that name", false, [] { std::ofstream("BACKUP") << "club notes"; }, "BACKUP",
       "BACKUP: is not a folder"},
      {"a folder alone inside", false, [] { fs::create_directories("BACKUP/sub"); }, "BACKUP",
       "BACKUP/sub: is not a file"},
      {"a club's folder under the retired copy's name", false,
       [] {
         fs::create_directory("BACKUP.OLD");
         std::ofstream("BACKUP.OLD/NOTES.TXT") << "club notes";
       },
       "BACKUP.OLD", "BACKUP.OLD: holds no list of the copied files"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::DataFolder folder;
    buildOlderFolder({.orphan = false});
    if (c.stoppedBefore) {
      stopAnUpgrade(ui);
      finishInterruptedUpgrade({});  // as the next start does
    }
    c.make();
    const auto before = wholeTree();
    ASSERT_TRUE(netOpenFiles(true, "TLR010", "CONTROL"));
    ui.boxes.clear();
    ui.answers = {1, 1, 1};
    EXPECT_EQ(upgradeApp("", upgradeHooks()), UpgradeOutcome::Failed);
    workspace().closeAll();
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"ERROR:  " + inTheWay(c.folder, c.why), kNotCompleted}));
    EXPECT_EQ(wholeTree(), before);
  }
}

// Data without one of the tables or memo files the start cannot do without
// are not upgraded: the file is named as the folder names it, and nothing
// changes.
TEST_F(Upgrade, DataWithoutATableOrMemoFileNameItAndNothingChanges) {
  struct Case {
    const char* missing;
    bool legacyNames;
  };
  for (const Case& c : {Case{"TLR090.DBF", false}, Case{"TLR070.DBT", false},
                        Case{"TLR050.DBF", false}, Case{"FIXTURES.DBF", true}}) {
    SCOPED_TRACE(c.missing);
    testing::DataFolder folder;
    buildOlderFolder({.orphan = false, .legacyNames = c.legacyNames});
    ASSERT_TRUE(fs::remove(c.missing));
    const auto before = wholeTree();
    ASSERT_TRUE(netOpenFiles(true, c.legacyNames ? "CONTROL" : "TLR010", "CONTROL"));
    ui.boxes.clear();
    ui.answers = {1, 1, 1};
    EXPECT_EQ(upgradeApp("", upgradeHooks()), UpgradeOutcome::Failed);
    workspace().closeAll();
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"ERROR:  The data files could not be upgraded!;File \"" +
                                            std::string(c.missing) + "\" not found!",
                                        kNotCompleted}));
    EXPECT_EQ(wholeTree(), before);
  }
}

// A file the upgrade would put its own over must be a regular file of one
// spelling, or the upgrade could not come in once decided. Such data are
// not upgraded: the file is named before anything is copied or built,
// nothing changes, nothing is left behind and nothing is promised for the
// next start. Two printouts of one name could not both be copied.
TEST_F(Upgrade, AFileItWouldReplaceThatIsNotAPlainFileIsNamedFirstAndNothingChanges) {
  struct Case {
    const char* what;
    bool legacyNames;
    std::function<void()> make;
    std::string why;
  };
  const Case cases[] = {
      {"a table a link", false, [] { linkElsewhere("TLR080.DBF"); },
       "TLR080.DBF: is a link, not a file"},
      {"a memo file a link", false, [] { linkElsewhere("TLR070.DBT"); },
       "TLR070.DBT: is a link, not a file"},
      {"an index a link", false, [] { linkElsewhere("TLR081.NTX"); },
       "TLR081.NTX: is a link, not a file"},
      {"a table of the legacy names a link", true, [] { linkElsewhere("OPPONENT.DBF"); },
       "OPPONENT.DBF: is a link, not a file"},
      {"a folder under the name of the report of orphans", false,
       [] { fs::create_directory("ORPHANS.TXT"); }, "ORPHANS.TXT: is a folder, not a file"},
      {"a table spelt twice", false, [] { fs::copy_file("TLR090.DBF", "tlr090.dbf"); },
       "\"TLR090.DBF\" and \"tlr090.dbf\" are one name in different letter cases"},
      {"a printout spelt twice", false,
       [] {
         std::ofstream("REPORT.PDF") << "one printout";
         std::ofstream("report.pdf") << "another";
       },
       "\"REPORT.PDF\" and \"report.pdf\" are one name in different letter cases"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::DataFolder folder;
    buildOlderFolder({.version = "4.28", .legacyNames = c.legacyNames});
    c.make();
    const auto before = wholeTree();
    ASSERT_TRUE(netOpenFiles(true, c.legacyNames ? "CONTROL" : "TLR010", "CONTROL"));
    ui.boxes.clear();
    ui.answers = {1, 1, 1, 1};
    EXPECT_EQ(upgradeApp("", upgradeHooks()), UpgradeOutcome::Failed);
    workspace().closeAll();
    EXPECT_EQ(ui.messages(),
              (std::vector<std::string>{"ERROR:  The data files could not be upgraded!;" + c.why,
                                        kNotCompleted}));
    EXPECT_EQ(wholeTree(), before);
  }
}

// The report of orphans is a file the upgrade writes by itself: a link
// left under its name is replaced by the report, what it led to stays as
// it was, and the upgrade comes in.
TEST_F(Upgrade, AReportOfOrphansLeftAsALinkIsReplacedNeverWrittenThrough) {
  buildOlderFolder({.version = "4.28"});
  fs::create_directory("elsewhere");
  std::ofstream("elsewhere/notes.txt") << "a file of another program\n";
  fs::create_symlink("elsewhere/notes.txt", "ORPHANS.TXT");
  ASSERT_TRUE(netOpenFiles(true, "TLR010", "CONTROL"));
  ui.answers = {1, 1};  // the orphans' ALERT, the success box
  ASSERT_EQ(upgradeApp("", upgradeHooks()), UpgradeOutcome::Succeeded);
  workspace().closeAll();
  EXPECT_EQ(ui.messages().back(), "Database Upgrade successful.");
  EXPECT_EQ(readBytes("elsewhere/notes.txt"), "a file of another program\n");
  EXPECT_EQ(dbf::entryKind("ORPHANS.TXT"), dbf::EntryKind::RegularFile);
  EXPECT_NE(readBytes("ORPHANS.TXT").find("Vs Barchester CC"), std::string::npos);
  for (const std::string_view left : {kUpgradeMarker, kUpgradeFolder, std::string_view("BACKUP")})
    EXPECT_FALSE(fs::exists(fs::symlink_status(left))) << left;
}

// The gathered error reports are what a user sends with a report of a
// fault: only logs that are files of the program's own are read. A link,
// or a second name of another file, under either name is taken away,
// never read, and what it leads to stays as it was.
TEST_F(Upgrade, OnlyErrorLogsOfItsOwnAreGatheredALinkOrSecondNameIsTakenAway) {
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* gathered;  // what error.all holds after; nullptr: there is none
  };
  const char* const secret = "elsewhere/secret.txt";
  const Case cases[] = {
      {"error.log a link, no error.all", [&] { fs::create_symlink(secret, "error.log"); }, nullptr},
      {"error.log a link beside error.all",
       [&] {
         std::ofstream("error.all") << "first report\n";
         fs::create_symlink(secret, "ERROR.LOG");
       },
       "first report\n"},
      {"error.all a link",
       [&] {
         fs::create_symlink(secret, "error.all");
         std::ofstream("error.log") << "second report\n";
       },
       "second report\n"},
      {"error.log a second name of another file",
       [&] { fs::create_hard_link(secret, "error.log"); }, nullptr},
      {"error.all a second name of another file",
       [&] {
         fs::create_hard_link(secret, "error.all");
         std::ofstream("error.log") << "second report\n";
       },
       "second report\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::DataFolder folder;
    buildOlderFolder({.version = "4.28", .orphan = false});
    fs::create_directory("elsewhere");
    std::ofstream(secret) << "not the club's\n";
    c.make();
    ASSERT_TRUE(netOpenFiles(true, "TLR010", "CONTROL"));
    ui.answers = {1};
    ASSERT_EQ(upgradeApp("", upgradeHooks()), UpgradeOutcome::Succeeded);
    workspace().closeAll();
    EXPECT_EQ(readBytes(secret), "not the club's\n");
    EXPECT_FALSE(fs::exists(fs::symlink_status("error.log")));
    EXPECT_FALSE(fs::exists(fs::symlink_status("ERROR.LOG")));
    if (c.gathered == nullptr) {
      EXPECT_FALSE(fs::exists(fs::symlink_status("error.all")));
    } else {
      EXPECT_EQ(dbf::entryKind("error.all"), dbf::EntryKind::RegularFile);
      EXPECT_EQ(fs::hard_link_count("error.all"), 1u);
      EXPECT_EQ(readBytes("error.all"), c.gathered);
    }
  }
}

// The kit's own display on the headless screen. Each box is answered with
// its first button, after F1 has kept the screen as the box showed it.
class ScreenAtEachBox : public StoreUi {
 public:
  struct Shot {
    std::vector<std::string> rows;       // the whole screen
    std::vector<std::string> statusBox;  // rows 5 to 14, columns 22 to 60
    std::string firstButton;
  };

  explicit ScreenAtEachBox(test::HeadlessConsole& screen) : screen_(screen), kit_(storeUi()) {
    setStoreUi(this);
    kit::setHelpOperation([this](std::string_view, const term::WaitContext&) {
      Shot shot;
      for (int row = 0; row < 30; ++row) shot.rows.push_back(screen_.row(row));
      for (int row = 5; row <= 14; ++row) shot.statusBox.push_back(screen_.text(row, 22, 39));
      shot.firstButton = firstButton_;
      shots.push_back(shot);
    });
  }
  ~ScreenAtEachBox() override {
    kit::setHelpOperation({});
    setStoreUi(nullptr);
  }

  std::vector<Shot> shots;

  int alertBox(std::string_view message, const std::vector<std::string>& options,
               std::string_view colour, char vertical) override {
    firstButton_ = options.empty() ? "OK" : options.front();
    screen_.press({term::key::F1, term::key::Enter});
    return kit_.alertBox(message, options, colour, vertical);
  }
  void errorBeep() override { kit_.errorBeep(); }
  void successTones() override { kit_.successTones(); }
  void resetScreen(std::string_view title) override { kit_.resetScreen(title); }
  void centreTop(std::string_view text, std::string_view colour) override {
    kit_.centreTop(text, colour);
  }
  std::string setColour(std::string_view colour) override { return kit_.setColour(colour); }
  void setCursor(bool visible) override { kit_.setCursor(visible); }
  void clearScreen() override { kit_.clearScreen(); }
  void drawGauge(std::string_view title) override { kit_.drawGauge(title); }
  void updateGauge(double percent) override { kit_.updateGauge(percent); }
  void indexBar(std::uint64_t done, std::uint64_t total) override { kit_.indexBar(done, total); }
  void pause(double seconds) override { kit_.pause(seconds); }
  void box(int top, int left, int bottom, int right, std::string_view colour) override {
    kit_.box(top, left, bottom, right, colour);
  }
  void say(int row, int col, std::string_view text, std::string_view colour) override {
    kit_.say(row, col, text, colour);
  }
  void saveScreen() override { kit_.saveScreen(); }
  void restoreScreen() override { kit_.restoreScreen(); }

 private:
  test::HeadlessConsole& screen_;
  StoreUi& kit_;
  std::string firstButton_;
};

// Every box of the upgrade stands at the bottom of the screen: the status
// box above it stays whole while the box waits, the last line included.
TEST(UpgradeBoxes, StandBelowTheStatusBox) {
  struct Case {
    const char* run;
    FolderOptions folder;
    bool stoppedBefore;  // an earlier upgrade was stopped and left its copy
    bool validates;
    std::vector<const char*> boxes;  // the first line of each, in turn
  };
  const Case cases[] = {
      {"succeeds",
       {},
       false,
       true,
       {"ALERT!  1 matches were found", "Upgrade has detected existing MVP values.",
        "Database Upgrade successful."}},
      {"fails",
       {.orphan = false},
       false,
       false,
       {"Upgrade has detected existing MVP values.", "WARNING: Database Upgrade not completed."}},
      {"finds a copy",
       {.orphan = false},
       true,
       true,
       {"WARNING:  Backup folder found from previous upgrade!",
        "Upgrade has detected existing MVP values.", "Database Upgrade successful."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run);
    testing::DataFolder folder;
    test::HeadlessConsole screen;
    buildOlderFolder(c.folder);
    if (c.stoppedBefore) {
      testing::ScriptedStoreUi scripted;
      stopAnUpgrade(scripted);
    }
    ASSERT_TRUE(netOpenFiles(true, "TLR010", "CONTROL"));
    UpgradeHooks hooks = upgradeHooks();
    if (!c.validates) hooks.validate = [] { return -1; };
    ScreenAtEachBox boxes(screen);
    ASSERT_TRUE(screen.run([&] { upgradeApp("", hooks); })) << screen.dump();
    workspace().closeAll();

    ASSERT_EQ(boxes.shots.size(), c.boxes.size());
    for (std::size_t i = 0; i < c.boxes.size(); ++i) {
      SCOPED_TRACE(c.boxes[i]);
      const ScreenAtEachBox::Shot& shot = boxes.shots[i];
      int messageRow = -1;
      for (int row = 0; row < 30 && messageRow < 0; ++row)
        if (shot.rows[row].find(c.boxes[i]) != std::string::npos) messageRow = row;
      EXPECT_GT(messageRow, 14);
      EXPECT_NE(shot.rows[25].find(shot.firstButton), std::string::npos) << shot.rows[25];
      EXPECT_TRUE(shot.statusBox[0].starts_with("╡ DATABASE UPGRADE IN PROGRESS ╞"))
          << shot.statusBox[0];
      constexpr const char* labels[] = {
          "      FROM VERSION: ", "        TO VERSION: ", " DATA FILES BACKUP: ",
          "  DATABASE UPGRADE: ", "REINDEX DATA FILES: ", "     DATA PATCHING: ",
          "MVP RE-CALCULATION: ", "DATA RE-VALIDATION: "};
      for (int line = 0; line < 8; ++line) {
        const std::string& row = shot.statusBox[line + 1];
        EXPECT_TRUE(row.starts_with(std::string("│") + labels[line])) << row;
        EXPECT_TRUE(row.ends_with("│")) << row;
      }
      EXPECT_TRUE(shot.statusBox[9].starts_with("╘═")) << shot.statusBox[9];
    }
    if (c.validates) {
      EXPECT_TRUE(boxes.shots.back().statusBox[8].starts_with("│DATA RE-VALIDATION: Completed"))
          << boxes.shots.back().statusBox[8];
    }
  }
}

TEST(UpgradeAppend, TheHelpTableAppendsNothing) {
  testing::DataFolder folder;
  EXPECT_TRUE(upgradeAppend(3));
  EXPECT_FALSE(upgradeAppend(1));  // no copy to append from: not every row came across
}

// An upgrade stopped after the rebuild (Alt-C or a crash) leaves the whole
// copy; the next start puts it back, whatever the answer.
class StoppedUpgrade : public Upgrade {
 protected:
  void SetUp() override {
    buildOlderFolder({.orphan = false});
    original = folderBytes();
    stopAnUpgrade(ui);
    ASSERT_TRUE(netOpenFiles(true, "TLR010", "CONTROL"));
  }
  std::map<std::string, std::string> original;
};

// The tables are built beside the data: a stop anywhere before they come
// in leaves every data file as it was, and the next start clears away what
// was built.
TEST_F(StoppedUpgrade, LeavesEveryDataFileAsItWas) {
  workspace().closeAll();
  EXPECT_EQ(folderBytes(), original);
  finishInterruptedUpgrade("TLR010.DBF");
  EXPECT_EQ(folderBytes(), original);
  EXPECT_FALSE(os::folderExists(std::string(kUpgradeFolder)));
  EXPECT_TRUE(os::folderExists("BACKUP"));  // put back by the next upgrade
}

// What the next start does with an upgrade a stop left: a complete marker
// brings every listed file in and the copy goes; a marker cut short, or
// none, leaves the data as they were.
TEST(InterruptedUpgrade, IsBroughtInWhenDecidedAndForgottenOtherwise) {
  struct Case {
    const char* marker;  // nullptr: none
    bool broughtIn;
  };
  for (const Case& c : {Case{"TLR010.DBF\nTLR030.DBF\nEND\n", true},
                        Case{"TLR010.DBF\nTLR030.DBF\n", false}, Case{nullptr, false}}) {
    SCOPED_TRACE(c.marker == nullptr ? "no marker" : c.marker);
    testing::DataFolder folder;
    writeTablesAndMemos();
    std::ofstream("TLR010.DBF") << "old control";
    std::ofstream("TLR030.DBF") << "old innings";
    ASSERT_EQ(makeUpgradeCopy(), "");
    fs::create_directory(kUpgradeFolder);
    std::ofstream(fs::path(kUpgradeFolder) / "TLR010.DBF") << "new control";
    std::ofstream(fs::path(kUpgradeFolder) / "TLR030.DBF") << "new innings";
    if (c.marker != nullptr) std::ofstream(std::string(kUpgradeMarker)) << c.marker;
    finishInterruptedUpgrade({});
    EXPECT_EQ(readBytes("TLR010.DBF"), c.broughtIn ? "new control" : "old control");
    EXPECT_EQ(readBytes("TLR030.DBF"), c.broughtIn ? "new innings" : "old innings");
    EXPECT_EQ(os::folderExists("BACKUP"), !c.broughtIn);
    EXPECT_FALSE(fs::exists(kUpgradeFolder));
    EXPECT_FALSE(fs::exists(kUpgradeMarker));
    EXPECT_FALSE(fs::exists(kUpgradeCopyRetired));
  }
}

// A start erases what is left of a retired copy, and nothing else under its
// name: a club's own folder of that name, or a link, is named and left as
// it is.
TEST(InterruptedUpgrade, ErasesUnderTheRetiredCopysNameOnlyWhatIsLeftOfOne) {
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* why;
  };
  const Case cases[] = {
      {"a club's folder",
       [] {
         fs::create_directory("BACKUP.OLD");
         std::ofstream("BACKUP.OLD/TLR010.DBF") << "the club's own copy";
       },
       "BACKUP.OLD: holds no list of the copied files"},
      {"a link to a folder",
       [] {
         fs::create_directory("ELSEWHERE");
         std::ofstream("ELSEWHERE/TLR010.DBF") << "the club's own copy";
         fs::create_directory_symlink("ELSEWHERE", "BACKUP.OLD");
       },
       "BACKUP.OLD: is a link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::DataFolder folder;
    std::ofstream("TLR010.DBF") << "control";
    c.make();
    const auto before = wholeTree();
    try {
      finishInterruptedUpgrade({});
      ADD_FAILURE() << "not told";
    } catch (const CopyFolderInTheWay& refusal) {
      EXPECT_EQ(refusal.what(), inTheWay("BACKUP.OLD", c.why));
    }
    EXPECT_EQ(wholeTree(), before);
  }
  // What a stop leaves of one: its listed files first go, then its list.
  for (const int left : {3, 1, 0}) {
    SCOPED_TRACE(left);
    testing::DataFolder folder;
    writeTablesAndMemos();
    ASSERT_EQ(makeUpgradeCopy(), "");
    fs::rename("BACKUP", "BACKUP.OLD");
    std::vector<fs::path> copied = os::listMatching("BACKUP.OLD", "*.DB?");
    for (std::size_t i = static_cast<std::size_t>(left); i < copied.size(); ++i)
      fs::remove(copied[i]);
    if (left == 0) fs::remove(fs::path("BACKUP.OLD") / kUpgradeCopyList);
    finishInterruptedUpgrade({});
    EXPECT_FALSE(fs::exists(fs::symlink_status("BACKUP.OLD")));
    EXPECT_EQ(readBytes("TLR030.DBF"), "TLR030.DBF");
  }
}

// When an upgrade comes in at a start, a "BACKUP" that is not its copy is
// not taken out of use: it is named and left as it is.
TEST(InterruptedUpgrade, LeavesABackupFolderNotItsOwnWhenItComesIn) {
  testing::DataFolder folder;
  std::ofstream("TLR010.DBF") << "old control";
  fs::create_directory("BACKUP");
  std::ofstream("BACKUP/TLR010.DBF") << "the club's own copy";
  fs::create_directory(kUpgradeFolder);
  std::ofstream(fs::path(kUpgradeFolder) / "TLR010.DBF") << "new control";
  std::ofstream(std::string(kUpgradeMarker)) << "TLR010.DBF\nEND\n";
  try {
    finishInterruptedUpgrade({});
    ADD_FAILURE() << "not told";
  } catch (const CopyFolderInTheWay& refusal) {
    EXPECT_EQ(refusal.what(), inTheWay("BACKUP", "BACKUP: holds no list of the copied files"));
  }
  EXPECT_EQ(readBytes("TLR010.DBF"), "new control");
  EXPECT_EQ(readBytes("BACKUP/TLR010.DBF"), "the club's own copy");
  EXPECT_EQ(std::distance(fs::directory_iterator("BACKUP"), {}), 1);
}

TEST_F(StoppedUpgrade, NoPutsTheOriginalFilesBackAndEnds) {
  ui.answers = {2, 1};
  EXPECT_EQ(upgradeApp("", upgradeHooks()), UpgradeOutcome::Failed);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].message,
            "WARNING:  Backup folder found from previous upgrade!; Are you sure you wish to "
            "continue?");
  EXPECT_EQ(ui.boxes[0].options, (std::vector<std::string>{"Yes", "No"}));
  EXPECT_EQ(ui.boxes[1].message, kNotCompleted);
  EXPECT_EQ(folderBytes(), original);
  EXPECT_FALSE(os::folderExists("BACKUP"));
}

// Putting the copy back writes over and erases only plain files of the data
// folder: a data file in its way that is a folder or a link (wherever it
// points) is named, nothing is put back, and the copy stays.
TEST_F(StoppedUpgrade, ADataFileThatIsNotAPlainFileIsNamedAndNothingIsPutBack) {
  workspace().closeAll();
  finishInterruptedUpgrade({});  // as the next start does
  fs::create_directory("ELSEWHERE");
  std::ofstream("ELSEWHERE/club.txt") << "the club's own file";
  struct Case {
    const char* what;
    const char* name;
    std::function<void()> make;
    const char* why;
  };
  const Case cases[] = {
      {"a folder", "TLR060.DBF", [] { fs::create_directory("TLR060.DBF"); },
       "TLR060.DBF: is not a file"},
      {"a link", "TLR060.DBF", [] { fs::create_symlink("ELSEWHERE/club.txt", "TLR060.DBF"); },
       "TLR060.DBF: is a link"},
      {"a link to nothing", "TLR060.DBF",
       [] { fs::create_symlink("ELSEWHERE/none.txt", "TLR060.DBF"); }, "TLR060.DBF: is a link"},
      {"a link the put-back would erase", "TLR091.NTX",
       [] { fs::create_symlink("ELSEWHERE/club.txt", "TLR091.NTX"); }, "TLR091.NTX: is a link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(c.name);
    c.make();
    const auto before = wholeTree();
    ASSERT_TRUE(netOpenFiles(true, "TLR010", "CONTROL"));
    ui.boxes.clear();
    ui.answers = {2, 1};  // "No", the warning
    EXPECT_EQ(upgradeApp("", upgradeHooks()), UpgradeOutcome::Failed);
    workspace().closeAll();
    EXPECT_EQ(ui.messages().back(),
              std::string(kNotCompleted) +
                  ";;Your data could not all be put back: the copy taken before the upgrade is "
                  "kept in the \"BACKUP\" folder.;" +
                  c.why);
    EXPECT_EQ(wholeTree(), before);
    fs::remove(c.name);
    if (original.contains(c.name)) std::ofstream(c.name, std::ios::binary) << original.at(c.name);
  }
}

// Putting the copy back erases only what the upgrade made: an index of
// this version that the older data did not have goes; a table under the
// other scheme's name, of which the copy holds no copy, stays.
TEST_F(StoppedUpgrade, PuttingTheCopyBackErasesOnlyWhatTheUpgradeMade) {
  workspace().closeAll();
  finishInterruptedUpgrade({});  // as the next start does
  ASSERT_FALSE(original.contains("TLR091.NTX"));
  std::ofstream("TLR091.NTX") << "an index the upgrade built";
  std::ofstream("FIXTURES.DBF") << "the club's own table";
  ASSERT_TRUE(netOpenFiles(true, "TLR010", "CONTROL"));
  ui.answers = {2, 1};  // "No", the warning
  EXPECT_EQ(upgradeApp("", upgradeHooks()), UpgradeOutcome::Failed);
  workspace().closeAll();
  EXPECT_EQ(ui.messages().back(), kNotCompleted);
  auto expected = original;
  expected["FIXTURES.DBF"] = "the club's own table";
  EXPECT_EQ(folderBytes(), expected);
  EXPECT_FALSE(os::folderExists("BACKUP"));
}

// "Yes" puts the copy back before it makes its own: when it cannot, the
// user is told which file and why, and the upgrade stops.
TEST_F(StoppedUpgrade, YesWithACopyThatCannotAllBePutBackTellsWhy) {
  workspace().closeAll();
  fs::remove("TLR060.DBF");
  fs::create_directory("TLR060.DBF");  // a data file's name that cannot be erased
  ASSERT_TRUE(netOpenFiles(true, "TLR010", "CONTROL"));
  ui.answers = {1, 1};
  EXPECT_EQ(upgradeApp("", upgradeHooks()), UpgradeOutcome::Failed);
  const std::vector<std::string> messages = ui.messages();
  ASSERT_GE(messages.size(), 3u);
  EXPECT_EQ(messages[1], "ERROR:  The data files could not be upgraded!;TLR060.DBF: is not a file");
  EXPECT_TRUE(messages.back().starts_with(std::string(kNotCompleted))) << messages.back();
  EXPECT_TRUE(os::folderExists("BACKUP"));
}

TEST_F(StoppedUpgrade, YesCompletesWithEveryOriginalRow) {
  ui.answers = {1, 1, 1};  // "Yes", "Skip", the success box
  ASSERT_EQ(upgradeApp("", upgradeHooks()), UpgradeOutcome::Succeeded);
  workspace().closeAll();
  EXPECT_EQ(ui.boxes.back().message, "Database Upgrade successful.");
  EXPECT_EQ(ui.lines[6], "4.20");
  EXPECT_EQ(dump("TLR030.DBF", "code howout"), "1|Retired (not out)\n2|\n-1|\n5|Run Out\n1|\n");
  EXPECT_EQ(dump("TLR080.DBF", "code teamname"), "1|Barchester CC\n2|Ashford\n");
  EXPECT_FALSE(os::folderExists("BACKUP"));
}

}  // namespace
}  // namespace tlr

namespace tlr {
namespace {

// The update check makes no check of its own: its heading is taken away at
// once and nothing waits for a key.
TEST(CheckForAppUpdate, LeavesTheScreenAsItWas) {
  test::HeadlessConsole screen;
  term::console().say(3, 5, "before the check");
  std::vector<std::string> before;
  for (int row = 0; row < 30; ++row) before.push_back(screen.row(row));
  ASSERT_TRUE(screen.run([] { checkForAppUpdate(); }));
  for (int row = 0; row < 30; ++row) EXPECT_EQ(screen.row(row), before[row]) << row;
}

}  // namespace
}  // namespace tlr
