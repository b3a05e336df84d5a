/*
 * Runs the re-index and pack utility on a small club folder and checks what it leaves on disk, in
 * the workspace and on a scripted screen. buildClubFolder() writes tables under their older names,
 * and the first reindexFiles() gives them numbered names and builds the indexes. With no argument
 * or with "UPGRADE" it ends with every table closed; "FUNC" and "PACK" are run after initFiles()
 * has opened the tables, and must leave them open again. Index files are judged by the sequence of
 * record numbers they give, so the expected strings depend on the order in which rows are
 * appended.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "data/create.h"
#include "data/file_names.h"
#include "data/open_files.h"
#include "data/reindex.h"
#include "open_test_support.h"

namespace tlr {
namespace {

using xbase::Date;
using xbase::Value;

Value text(const char* t) {
  return Value::text(t);
}
Value num(double v) {
  return Value::number(v);
}
Value date(int y, int m, int d) {
  return Value::date(Date::fromYmd(y, m, d));
}

// One record to append, as field names and values. A field left out keeps what appendBlank() gives
// it, and several index checks rely on such blanks.
struct Row {
  std::vector<std::pair<const char*, Value>> fields;
};

// The table is opened exclusively, so no one else may have it open. A failed ASSERT here leaves
// only this function: the calling test goes on, with the rows missing.
void appendRows(const std::string& file, const std::vector<Row>& rows) {
  auto outcome = dbf::Table::open(file, dbf::Sharing::Exclusive);
  ASSERT_EQ(outcome.status, dbf::OpenStatus::Opened) << outcome.message;
  for (const Row& row : rows) {
    outcome.table->appendBlank();
    for (const auto& [name, value] : row.fields) outcome.table->set(name, value);
  }
  outcome.table->commit();
}

// A first installation with a few rows in every table, each row placed so
// that every order puts the records in a different sequence.
void buildClubFolder(bool deliveredHelpIndex = false) {
  // ZEBRA goes in before APPLE, so the topic index must give 2,1 and not the order of entry.
  dbf::Table::create("HELP.DBF", {{"TOPIC", 'C', 20, 0}, {"DETAILS", 'M', 10, 0}});
  appendRows("HELP.DBF", {{{{"TOPIC", text("ZEBRA")}}}, {{{"TOPIC", text("APPLE")}}}});
  // Plain text and no real index, so a test can tell from the bytes whether the file was rebuilt.
  if (deliveredHelpIndex) std::ofstream("HELP.NTX") << "as delivered";
  appBuild();
  // appBuild() has already put eight reserved rows in this table, so Tom is record 9, Al 10 and
  // Zed 11. Their blanks matter as much as their values: Al has no innings, date of birth or
  // CURRENT flag, and Zed has no debut or last match, which keeps them out of some indexes and
  // puts Al first by date of birth.
  appendRows("CUMULATE.DBF", {{{{"CODE", num(1)},
                                {"FIRSTNAME", text("Tom")},
                                {"SURNAME", text("Brown")},
                                {"CURRENT", Value::logical(true)},
                                {"PLAYED", num(10)},
                                {"DEBUT", date(2010, 5, 1)},
                                {"LASTPLAYED", date(2020, 6, 1)},
                                {"POSTLIST", Value::logical(true)},
                                {"INNINGS", num(5)},
                                {"BESTDUCKRU", num(3)},
                                {"NODUCKINNS", num(2)},
                                {"DOB", date(1990, 1, 1)},
                                {"DEBUTAGE", num(7425)},
                                {"LASTPLDAGE", num(11000)}}},
                              {{{"CODE", num(2)},
                                {"FIRSTNAME", text("Al")},
                                {"SURNAME", text("adams")},
                                {"PLAYED", num(10)},
                                {"DEBUT", date(2012, 5, 1)},
                                {"LASTPLAYED", date(2021, 6, 1)},
                                {"TELLIST", Value::logical(true)},
                                {"DEBUTAGE", num(99999)},
                                {"LASTPLDAGE", num(99999)}}},
                              {{{"CODE", num(3)},
                                {"FIRSTNAME", text("Zed")},
                                {"SURNAME", text("Brown")},
                                {"CURRENT", Value::logical(true)},
                                {"PLAYED", num(3)},
                                {"POSTLIST", Value::logical(true)},
                                {"TELLIST", Value::logical(true)},
                                {"INNINGS", num(2)},
                                {"BESTDUCKRU", num(5)},
                                {"NODUCKINNS", num(5)},
                                {"DOB", date(1985, 3, 3)},
                                {"DEBUTAGE", num(8000)},
                                {"LASTPLDAGE", num(12000)}}}});
  // Names differing only in case show that this order is by character code: "A Team", "B Team",
  // then "b team", which is 2,3,1.
  appendRows("TEAMTYPE.DBF", {{{{"CODE", num(2)}, {"TEAMNAME", text("b team")}}},
                              {{{"CODE", num(1)}, {"TEAMNAME", text("A Team")}}},
                              {{{"CODE", num(3)}, {"TEAMNAME", text("B Team")}}}});
  // Here case must not count: "Alpha", "ALPHA B", "zulu" is 2,3,1. By character code "ALPHA B"
  // would come first and give 3,2,1.
  appendRows("OPPONENT.DBF", {{{{"CODE", num(2)}, {"TEAMNAME", text("zulu")}}},
                              {{{"CODE", num(1)}, {"TEAMNAME", text("Alpha")}}},
                              {{{"CODE", num(3)}, {"TEAMNAME", text("ALPHA B")}}}});
  // Records 1 and 3 share date, team type and opponent, so only the start time parts them, 10
  // before 13.30. Record 2 is the earliest match but has the higher opponent code, so it comes
  // first by match key (2,3,1) and last by opponent (3,1,2).
  appendRows("FIXTURES.DBF", {{{{"MATCHDATE", date(2021, 5, 1)},
                                {"TEAMTYPE", num(1)},
                                {"STARTTIME", num(13.30)},
                                {"OPPS", num(1)},
                                {"OPPSNAME", text("beta")}}},
                              {{{"MATCHDATE", date(2020, 7, 1)},
                                {"TEAMTYPE", num(2)},
                                {"STARTTIME", num(11)},
                                {"OPPS", num(2)},
                                {"OPPSNAME", text("Alpha")}}},
                              {{{"MATCHDATE", date(2021, 5, 1)},
                                {"TEAMTYPE", num(1)},
                                {"STARTTIME", num(10)},
                                {"OPPS", num(1)},
                                {"OPPSNAME", text("Beta")}}}});
  // The first two rows belong to the same match and differ only in CLUBPLAYER. The club's row must
  // sort first, and the older match before both: 3,2,1.
  appendRows("INDIV.DBF", {{{{"MATCHDATE", date(2021, 5, 1)},
                             {"TEAMTYPE", num(1)},
                             {"STARTTIME", num(13.30)},
                             {"CLUBPLAYER", Value::logical(false)}}},
                           {{{"MATCHDATE", date(2021, 5, 1)},
                             {"TEAMTYPE", num(1)},
                             {"STARTTIME", num(13.30)},
                             {"CLUBPLAYER", Value::logical(true)}}},
                           {{{"MATCHDATE", date(2020, 7, 1)},
                             {"TEAMTYPE", num(2)},
                             {"STARTTIME", num(11)},
                             {"CLUBPLAYER", Value::logical(true)}}}});
}

TEST(ReindexFiles, StartUpUtilityNamesEveryFileAndBuildsEveryIndexInOrder) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  buildClubFolder();
  EXPECT_EQ(reindexFiles(), ReindexResult::Completed);

  // The tables were created under the legacy names, so this shows that each was renamed, not
  // copied: the numbered file is there and the legacy one is gone.
  for (const auto& pair : kDataFileNames) {
    EXPECT_TRUE(folder.has(pair.numbered)) << pair.numbered;
    EXPECT_FALSE(dataFileExists(pair.legacy)) << pair.legacy;
  }
  // What each order gives, as another tool walks the index files.
  const std::pair<const char*, const char*> expected[] = {
      {"TLR071.NTX", "1,2,3,4,5,6,7,8,9,10,11"},  // code, reserved rows first
      {"TLR072.NTX", "10,9,11"},                  // real players by name
      {"TLR073.NTX", "9,11"},                     // current players
      {"TLR074.NTX", "10,9,11"},                  // most matches first, then name
      {"TLR075.NTX", "9,10"},                     // by debut
      {"TLR076.NTX", "10,9"},                     // most recently played first
      {"TLR077.NTX", "9,11"},                     // postal list
      {"TLR078.NTX", "10,11"},                    // telephone list
      {"TLR079a.NTX", "11,9"},                    // longest duck-free run first
      {"TLR079b.NTX", "11,9"},                    // longest current duck-free run first
      {"TLR079c.NTX", "10,11,9"},                 // no date of birth first, then oldest
      {"TLR079d.NTX", "9,11,10"},                 // youngest at debut, 99999 last
      {"TLR079e.NTX", "10,11,9"},                 // oldest when last played
      {"TLR079f.NTX", "10,9,11"},                 // "AL ADAMS", "TOM BROWN", "ZED BROWN"
      {"TLR061.NTX", "2,1,3"},                    // team-type code
      {"TLR062.NTX", "2,3,1"},                    // team names as typed
      {"TLR081.NTX", "2,3,1"},                    // opponent names ignoring case
      {"TLR082.NTX", "2,1,3"},                    // opponent code
      {"TLR091.NTX", "2,3,1"},                    // match key
      {"TLR092.NTX", "3,1,2"},                    // opponent, date, start
      {"TLR093.NTX", "2,3,1"},                    // opponent name, date, start
      {"TLR031.NTX", "3,2,1"},                    // match key, club rows first
      {"TLR051.NTX", "2,1"},                      // help topics
  };
  for (const auto& [file, order] : expected) {
    EXPECT_EQ(testing::ntxRecordOrder(file), order) << file;
  }

  // Progress counts records weighted by the indexes over them, help included.
  EXPECT_EQ(ui.lastIndexTotal, 11u * 14 + 3 * 2 + 3 * 2 + 3 * 3 + 3 * 1 + 2);
  EXPECT_EQ(ui.lastIndexDone, ui.lastIndexTotal);
  // Progress must run on across the tables and not start again at each one.
  EXPECT_FALSE(ui.indexDoneFell);

  EXPECT_EQ(ui.titles, (std::vector<std::string>{"REINDEX UTILITY \xDE TALLORA Ver: 4.30"}));
  EXPECT_EQ(ui.headings, (std::vector<std::string>{"RE-INDEX FILES UTILITY"}));
  EXPECT_EQ(ui.gauges, (std::vector<std::string>{"RE-INDEXING FILES"}));
  EXPECT_EQ(ui.successToneRuns, 1);
  EXPECT_EQ(ui.colour, "w/n");
  EXPECT_TRUE(ui.cleared);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(workspace().areas().empty());
}

// An index that comes with the help table is renamed to its numbered name but not rebuilt, so its
// bytes survive and its 2 records drop out of the progress total, 178 instead of 180.
TEST(ReindexFiles, DeliveredHelpIndexIsLeftAlone) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  buildClubFolder(/*deliveredHelpIndex=*/true);
  EXPECT_EQ(reindexFiles(), ReindexResult::Completed);
  EXPECT_FALSE(folder.has("HELP.NTX"));
  std::ifstream in("TLR051.NTX");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "as delivered");
  EXPECT_EQ(ui.lastIndexTotal, 11u * 14 + 3 * 2 + 3 * 2 + 3 * 3 + 3 * 1);
}

TEST(ReindexFiles, FuncRebuildsWithTheTablesOpenAndReopensThem) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  buildClubFolder();
  ASSERT_EQ(reindexFiles(), ReindexResult::Completed);
  ASSERT_TRUE(initFiles("FUNC", false));
  std::filesystem::remove("TLR074.NTX");  // built afresh, present or not
  // The first run has already filled these records, so they are emptied to show only what "FUNC"
  // does.
  ui.titles.clear();
  ui.headings.clear();
  ui.successToneRuns = 0;
  ui.cleared = false;
  EXPECT_EQ(reindexFiles("FUNC"), ReindexResult::Completed);
  EXPECT_EQ(ui.titles,
            (std::vector<std::string>{"[YOUR CLUB NAME WILL APPEAR HERE] \xDE TALLORA Ver: 4.30"}));
  EXPECT_EQ(ui.headings, (std::vector<std::string>{"RE-INDEX FILES UTILITY"}));
  EXPECT_EQ(testing::ntxRecordOrder("TLR074.NTX"), "10,9,11");
  // The seven areas opened by initFiles() must be there again afterwards, and OPPONENT must have
  // its order 2 selected. The start-up run, by contrast, leaves none.
  EXPECT_EQ(workspace().areas().size(), 7u);
  EXPECT_EQ(workspace().find("OPPONENT")->order(), 2);
  EXPECT_EQ(ui.successToneRuns, 1);
  EXPECT_FALSE(ui.cleared);
}

// Each test starts as the running program would: indexes built, tables open, and the screen's
// record emptied of what the set-up caused.
class PackFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    buildClubFolder();
    ASSERT_EQ(reindexFiles(), ReindexResult::Completed);
    ASSERT_TRUE(initFiles("FUNC", false));
    ui.boxes.clear();
    ui.successToneRuns = 0;
    ui.gauges.clear();
    ui.headings.clear();
  }
  void setDelCount(int count) {
    workspace().find("CONTROL")->set("DELCOUNT", Value::number(count, 2));
  }
  // Looks the area up at each call, since a pack closes and reopens the tables and an area found
  // earlier can't be relied on afterwards.
  double delCount() { return workspace().find("CONTROL")->get("DELCOUNT").asNumber(); }

  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
};

TEST_F(PackFiles, RemovesDeletedRecordsAndZeroesTheCount) {
  dbf::WorkArea& indiv = *workspace().find("INDIV");
  // Adds three rows and deletes them again. Deleting only marks a record, so the count is 3 + 3 =
  // 6 until the pack removes them.
  for (int i = 0; i < 3; ++i) {
    indiv.appendBlank();
    indiv.set("MATCHDATE", Value::date(Date::fromYmd(2022, 1, 1 + i)));
    indiv.deleteRecord();
  }
  ASSERT_EQ(indiv.recordCount(), 6u);
  // Deliberately not the number of deleted rows: the count must be set to zero, not reduced by the
  // 3 records removed.
  setDelCount(7);
  EXPECT_EQ(reindexFiles("PACK"), ReindexResult::Completed);
  ASSERT_EQ(workspace().areas().size(), 7u);
  // Found afresh, not through `indiv`, which was taken before the pack reopened the tables.
  EXPECT_EQ(workspace().find("INDIV")->recordCount(), 3u);
  EXPECT_EQ(delCount(), 0);
  // The open index was kept current through the pack.
  EXPECT_EQ(testing::ntxRecordOrder("TLR031.NTX"), "3,2,1");
  EXPECT_EQ(ui.gauges, (std::vector<std::string>{"REMOVING DELETED RECORDS"}));
  // Five equal steps, with one pause for each.
  EXPECT_EQ(ui.gaugePercents, (std::vector<double>{20, 40, 60, 80, 100}));
  EXPECT_EQ(ui.pauses, 5);
  EXPECT_EQ(ui.headings, (std::vector<std::string>{"PACK FILES UTILITY"}));
  EXPECT_EQ(ui.successToneRuns, 1);
  EXPECT_TRUE(ui.boxes.empty());
}

// A pack refused before it starts (a table that is a link) is told on the
// utility's screen as it stands: no gauge is drawn as if it had started.
TEST_F(PackFiles, ARefusalIsToldBeforeTheGaugeIsDrawn) {
  // The table itself is intact and can still be reached through the link, so it is the link alone
  // that causes the refusal.
  std::filesystem::create_directory("elsewhere");
  std::filesystem::rename("TLR080.DBF", "elsewhere/TLR080.DBF");
  std::filesystem::create_symlink("elsewhere/TLR080.DBF", "TLR080.DBF");
  setDelCount(3);
  EXPECT_EQ(reindexFiles("PACK"), ReindexResult::Failed);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].message,
            "ERROR:  The files could not be packed!;TLR080.DBF: is a link, not a file;;Nothing "
            "has been changed.");
  EXPECT_TRUE(ui.gauges.empty());
  EXPECT_EQ(ui.headings, (std::vector<std::string>{"PACK FILES UTILITY"}));
  // A refused pack leaves the count as it was, so a later one still has its reason to run.
  EXPECT_EQ(delCount(), 3);
}

TEST_F(PackFiles, NothingDeletedStillZeroesTheCount) {
  setDelCount(5);
  EXPECT_EQ(reindexFiles("PACK"), ReindexResult::Completed);
  EXPECT_EQ(delCount(), 0);
  // The eight reserved players and the three added ones, none of them lost. The pauses are the
  // same five as when there is something to remove.
  EXPECT_EQ(workspace().find("CUMULATE")->recordCount(), 11u);
  EXPECT_EQ(ui.pauses, 5);
}

TEST_F(PackFiles, FailedReopenIsReportedWithoutSuccessTones) {
  // Takes the help index away while the pack is under way, so the tables can't all be reopened
  // after it. The hook runs at every pause; removing a file that is already gone does nothing and
  // raises no error.
  ui.onPause = [] { std::filesystem::remove("TLR051.NTX"); };
  EXPECT_EQ(reindexFiles("PACK"), ReindexResult::ReopenFailed);
  ASSERT_FALSE(ui.boxes.empty());
  // Only the last box is checked, since the failed opening may show its own box before this one.
  EXPECT_EQ(ui.boxes.back().message, "SYSTEM ERROR:  Unable to re-open files after PACK!");
  EXPECT_EQ(ui.boxes.back().options, (std::vector<std::string>{"Close TLR"}));
  EXPECT_EQ(ui.successToneRuns, 0);
}

TEST(ReindexFiles, OlderPlayersTableStopsTheStartUpUtility) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  buildClubFolder();
  // Stands in for an older players table: 70 fields, F0 to F69, named one by one because a table's
  // field names should differ. It replaces the table that buildClubFolder() made, before any run
  // has renamed it.
  std::vector<dbf::FieldDef> older(70, dbf::FieldDef{"F", 'N', 3, 0});
  for (std::size_t i = 0; i < older.size(); ++i) older[i].name = "F" + std::to_string(i);
  dbf::Table::create("CUMULATE.DBF", older);
  EXPECT_EQ(reindexFiles(), ReindexResult::Stopped);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].message,
            "SYSTEM VERSION MISMATCH ERROR:;The Re-index utility has detected that the data "
            "files are from an earlier version of TLR");
  EXPECT_EQ(ui.boxes[0].options, (std::vector<std::string>{"Upgrade Required"}));
  EXPECT_EQ(ui.successToneRuns, 0);
  // The check comes before any players index is built, and the tables opened for it are closed
  // again.
  EXPECT_FALSE(folder.has("TLR071.NTX"));
  EXPECT_TRUE(workspace().areas().empty());
  EXPECT_TRUE(ui.cleared);
}

TEST(ReindexFiles, TablesThatCannotOpenSoundNoSuccess) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  buildClubFolder();
  // Removed under its legacy name, yet the message gives TLR090.DBF, because the utility opens
  // tables by their numbered names.
  std::filesystem::remove("FIXTURES.DBF");
  EXPECT_EQ(reindexFiles(), ReindexResult::OpenFailed);
  const auto messages = ui.messages();
  // Two boxes, in this order: one for the table that is missing, then the utility's own, which
  // ends the run.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("(TLR090.DBF) not found!"), std::string::npos);
  EXPECT_EQ(messages[1],
            "SYSTEM ERROR:  Unable to open all necessary database files.  Re-Install!");
  EXPECT_EQ(ui.successToneRuns, 0);
  EXPECT_TRUE(workspace().areas().empty());
}

// This mode builds the indexes and closes the tables as the start-up run does, but without the
// success tones or the cleared screen, so whatever called it can carry on with its own display.
TEST(ReindexFiles, UpgradeModeSoundsNothingAndLeavesTheScreen) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  buildClubFolder();
  EXPECT_EQ(reindexFiles("UPGRADE"), ReindexResult::Completed);
  EXPECT_TRUE(folder.has("TLR079f.NTX"));
  EXPECT_EQ(ui.successToneRuns, 0);
  EXPECT_FALSE(ui.cleared);
  EXPECT_TRUE(workspace().areas().empty());
}

}  // namespace
}  // namespace tlr
