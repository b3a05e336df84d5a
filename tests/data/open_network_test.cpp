/*
 * Tests how tables and their indexes are opened in the shared workspace, from a single table up to
 * the full set. exclusiveOrShared opens one table, openIndexes attaches its orders, and initFiles
 * does both for the seven tables and links them. Most failures must show a box and return false,
 * so the tests check the recorded boxes along with the areas left open. Tests that need real
 * indexes first call buildDataFolder, which creates the tables and re-indexes them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "data/create.h"
#include "data/file_names.h"
#include "data/index_defs.h"
#include "data/open_files.h"
#include "data/reindex.h"
#include "open_test_support.h"

namespace tlr {
namespace {

const std::vector<dbf::FieldDef> kSmall{{"NAME", 'C', 10, 0}, {"N", 'N', 3, 0}};

TEST(ExclusiveOrShared, BareNameAddsDbfAndTakesItsAlias) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  dbf::Table::create("TEMP.DBF", kSmall);
  // The name is upper-cased and completed to TEMP.DBF, and the alias is the name without its
  // extension.
  ASSERT_TRUE(exclusiveOrShared("temp"));
  ASSERT_NE(workspace().find("TEMP"), nullptr);
  EXPECT_TRUE(ui.boxes.empty());
}

TEST(ExclusiveOrShared, DefaultAliasDropsTheFolderPart) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  std::filesystem::create_directory("DATA");
  dbf::Table::create("DATA/X.DBF", kSmall);
  // The path uses a backslash although the folder was made with the host's own separator, so the
  // name has to be translated before the file is opened.
  ASSERT_TRUE(exclusiveOrShared("DATA\\X.DBF"));
  EXPECT_NE(workspace().find("X"), nullptr);
}

TEST(ExclusiveOrShared, MissingTableIsReported) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  EXPECT_FALSE(exclusiveOrShared("nothere"));
  // A table that cannot be found gives one box and one beep; the name in the message is the
  // completed one, not the one passed in.
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].message,
            "ERROR:  Database (NOTHERE.DBF) not found!;Contact Customer Support (see manual for "
            "details).");
  EXPECT_EQ(ui.errorBeeps, 1);
}

TEST(ExclusiveOrShared, SameFileUnderItsAliasIsNotOpenedTwice) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  dbf::Table::create("TEMP.DBF", kSmall);
  dbf::Table::create("OTHER.DBF", kSmall);
  ASSERT_TRUE(exclusiveOrShared("TEMP"));
  ASSERT_TRUE(exclusiveOrShared("OTHER"));
  // OTHER is selected at this point. Asking for TEMP again succeeds, selects the area it already
  // has and shows a notice, so the count stays at two.
  EXPECT_TRUE(exclusiveOrShared("temp.dbf", false, "TEMP"));
  EXPECT_EQ(workspace().areas().size(), 2u);
  EXPECT_EQ(workspace().selected()->alias(), "TEMP");
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].message, "Database (TEMP.DBF) is already open.");
}

TEST(ExclusiveOrShared, AnotherFileUnderATakenAliasFails) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  dbf::Table::create("TEMP.DBF", kSmall);
  dbf::Table::create("OTHER.DBF", kSmall);
  ASSERT_TRUE(exclusiveOrShared("TEMP"));
  // The alias belongs to a different file, so this is a failure and not a reuse; the area that
  // holds TEMP.DBF stays open.
  EXPECT_FALSE(exclusiveOrShared("OTHER", false, "TEMP"));
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].message,
            "ERROR:  Database (OTHER.DBF) cannot be opened;Alias (TEMP) is already in use by "
            "database (TEMP.DBF).");
  EXPECT_EQ(workspace().areas().size(), 1u);
}

// A new data folder, re-indexed as the start-up does, with all files under
// their numbered names; the help table as delivered.
void buildDataFolder() {
  // appBuild creates no help table, so it is made here; re-indexing needs it for the index on
  // topic.
  dbf::Table::create("HELP.DBF", {{"TOPIC", 'C', 20, 0}, {"DETAILS", 'M', 10, 0}});
  appBuild();
  // ASSERT_EQ returns from the function it stands in, which is why this helper must return void.
  ASSERT_EQ(reindexFiles(), ReindexResult::Completed);
}

TEST(OpenIndexes, MissingSeventhRegisterIndexClosesTheTable) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  buildDataFolder();
  // This is the seventh of the fourteen register indexes, so six come before it in the list when
  // the opening fails.
  std::filesystem::remove("TLR077.NTX");
  // Drops whatever was shown while the folder was built, so the count below covers only the call
  // under test.
  ui.boxes.clear();
  ASSERT_TRUE(exclusiveOrShared("TLR070", false, "CUMULATE"));
  EXPECT_FALSE(openIndexes(indexDefsFor("CUMULATE", numberedFileNames())));
  // A table with only some of its orders open would let the others fall out of step with its
  // records, so the whole table is closed.
  EXPECT_EQ(workspace().find("CUMULATE"), nullptr);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].message,
            "ERROR:  Index (\"TLR077.NTX\") not found!;Contact Customer Support (see manual for "
            "details).");
}

TEST(InitFiles, OpensTheSevenTablesWithOrdersAndRelations) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  buildDataFolder();
  ui.boxes.clear();
  ASSERT_TRUE(initFiles("FUNC"));
  std::vector<std::string> aliases;
  for (dbf::WorkArea* area : workspace().areas()) aliases.push_back(area->alias());
  // areas() lists the tables in the order they were opened, so this also fixes the opening
  // sequence.
  EXPECT_EQ(aliases, (std::vector<std::string>{"CONTROL", "HELP", "CUMULATE", "TEAMTYPE",
                                               "OPPONENT", "FIXTURES", "INDIV"}));
  // The number of orders a table has open, and the one that controls it; 0 means record order.
  struct Orders {
    const char* alias;
    int count;
    int active;
  };
  // OPPONENT is the exception, with its second order active: the one keyed on code rather than on
  // the name.
  for (const Orders& expected :
       {Orders{"CONTROL", 0, 0}, Orders{"HELP", 1, 1}, Orders{"CUMULATE", 14, 1},
        Orders{"TEAMTYPE", 2, 1}, Orders{"OPPONENT", 2, 2}, Orders{"FIXTURES", 3, 1},
        Orders{"INDIV", 1, 1}}) {
    dbf::WorkArea* area = workspace().find(expected.alias);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->orderCount(), expected.count) << expected.alias;
    EXPECT_EQ(area->order(), expected.active) << expected.alias;
    // HELP is opened shared even when the others are exclusive.
    EXPECT_EQ(area->table().isExclusive(), std::string(expected.alias) != "HELP") << expected.alias;
  }
  // INDIV -> CUMULATE by code: a row for player -5 finds "Sub".
  dbf::WorkArea& indiv = *workspace().find("INDIV");
  indiv.appendBlank();
  indiv.set("CODE", xbase::Value::number(-5, 4));
  // The relation follows when INDIV moves, so the code is stored first and the move comes after
  // it.
  indiv.goTop();
  EXPECT_EQ(workspace().find("CUMULATE")->get("SURNAME").asText().substr(0, 3), "Sub");
  EXPECT_TRUE(ui.boxes.empty());
}

TEST(InitFiles, LeavesAnOpenControlTableAsItIs) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  buildDataFolder();
  // The second argument asks for shared use, which differs from what initFiles is asked for below
  // and so shows whether the table was reopened.
  ASSERT_TRUE(exclusiveOrShared("TLR010", true, "CONTROL"));
  ui.boxes.clear();
  ASSERT_TRUE(initFiles("FUNC", false));
  // An already open CONTROL is accepted silently, without the "already open" notice that
  // exclusiveOrShared gives.
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_FALSE(workspace().find("CONTROL")->table().isExclusive());
  EXPECT_EQ(workspace().areas().size(), 7u);
}

TEST(ExclusiveOrShared, SameAreaReplacesTheSelectedTable) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  dbf::Table::create("TEMP.DBF", kSmall);
  dbf::Table::create("OTHER.DBF", kSmall);
  ASSERT_TRUE(exclusiveOrShared("TEMP"));
  // With newArea false the selected area is reused: TEMP is closed and OTHER takes its place,
  // which leaves one area.
  ASSERT_TRUE(exclusiveOrShared("OTHER", false, {}, false, /*newArea=*/false));
  EXPECT_EQ(workspace().find("TEMP"), nullptr);
  EXPECT_EQ(workspace().areas().size(), 1u);
  EXPECT_EQ(workspace().selected()->alias(), "OTHER");
}

TEST(InitFiles, WithoutFuncOpensNoIndexesAndSharedAsAsked) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  buildDataFolder();
  // Any orders found here would come from the mode argument, since the index files do exist in the
  // folder. The second argument makes all the tables shared.
  ASSERT_TRUE(initFiles("", true));
  for (dbf::WorkArea* area : workspace().areas()) {
    EXPECT_EQ(area->orderCount(), 0) << area->alias();
    EXPECT_FALSE(area->table().isExclusive()) << area->alias();
  }
}

TEST(InitFiles, LegacyNamesAreUsedWhileControlDbfExists) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  buildDataFolder();
  // Renaming the files back brings CONTROL.DBF into the folder, and its presence makes initFiles
  // choose the legacy list.
  switchFileNames(false);
  ASSERT_TRUE(folder.has("CONTROL.DBF"));
  ASSERT_TRUE(initFiles("FUNC"));
  EXPECT_EQ(workspace().find("CUMULATE")->table().path().filename(), "CUMULATE.DBF");
}

TEST(InitFiles, StopsAtTheFirstTableThatCannotOpen) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  buildDataFolder();
  std::filesystem::remove("TLR080.DBF");
  EXPECT_FALSE(initFiles("FUNC"));
  // Tables opened before the failure stay open, so a caller that gets false still has areas to
  // close. TEAMTYPE comes before FIXTURES in the sequence.
  EXPECT_NE(workspace().find("TEAMTYPE"), nullptr);
  EXPECT_EQ(workspace().find("FIXTURES"), nullptr);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].message.find("(TLR080.DBF) not found!"), std::string::npos);
}

TEST(CloseDbf, ClosesEachListedAlias) {
  testing::DataFolder folder;
  testing::ScriptedStoreUi ui;
  buildDataFolder();
  ASSERT_TRUE(initFiles("FUNC"));
  // An alias that is not open is skipped, and an empty list closes nothing, so 7 - 2 leaves five
  // areas.
  closeDbf({"INDIV", "HELP", "NOTOPEN"});
  closeDbf({});
  EXPECT_EQ(workspace().find("INDIV"), nullptr);
  EXPECT_EQ(workspace().find("HELP"), nullptr);
  EXPECT_EQ(workspace().areas().size(), 5u);
}

}  // namespace
}  // namespace tlr
