// The scorecard work tables: what a new match starts with, the orders and
// relations of an opening, the erasing by mode, and openings refused by
// another program.
#include "entry/work_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "data/tables.h"
#include "platform/term/console.h"
#include "platform/term/keys.h"
#include "tests/entry/entry_fixture.h"

namespace tlr::entry {
namespace {

using test::EntryData;
using xbase::Value;

using Aliases = std::vector<std::string>;
using Column = std::vector<std::string>;

// Checks how the work tables of a match are created, indexed, reopened and erased, by looking at
// the open tables, at the closed files and at the names in the folder. createEntryFiles and
// openEntryFiles return the aliases they opened, or an empty list when the opening was given up.
// The tests close tables with closeDbf before they reopen them, erase them or let another holder
// take a file. Listings of the folder from before and after show that nothing else was touched,
// and data.storeUi collects the boxes and supplies their answers.
std::set<std::string> filesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Every row gets a line end, the last one too, because the text is compared whole with what
// readTable returns.
std::string lines(std::initializer_list<std::string_view> rows) {
  std::string text;
  for (std::string_view row : rows) text += std::string(row) + "\n";
  return text;
}

// Five indexes for the club sheet and three for the opposition: the two MVP orders exist for club
// players only. The order counts 5 and 3 checked further down are the same split.
const std::vector<std::string> kFirstPairIndexes{"clubcrd.ntx", "clubbwl.ntx",   "clubbat.ntx",
                                                 "clubmvp.ntx", "clubmvppc.ntx", "oppscrd.ntx",
                                                 "oppsbwl.ntx", "oppsbat.ntx"};
const std::vector<std::string> kSecondPairIndexes{"clubcrd2.ntx", "clubbwl2.ntx",   "clubbat2.ntx",
                                                  "clubmvp2.ntx", "clubmvppc2.ntx", "oppscrd2.ntx",
                                                  "oppsbwl2.ntx", "oppsbat2.ntx"};

class WorkTables : public test::EntryTest {};

TEST(TeamSheetStructure, IndivFieldsThenRankImportNameAndDuplicateFlag) {
  const std::vector<dbf::FieldDef> indiv = createStructure(kIndivTable);
  const std::vector<dbf::FieldDef> sheet = teamSheetStructure();
  // Fields 52 to 54 are read directly below, so the test has to stop here if the structure is
  // shorter.
  ASSERT_EQ(sheet.size(), 55u);
  EXPECT_TRUE(std::equal(indiv.begin(), indiv.end(), sheet.begin()));
  EXPECT_EQ(sheet[52], (dbf::FieldDef{"POSITION", 'N', 3, 0}));
  EXPECT_EQ(sheet[53], (dbf::FieldDef{"IMPORTNAME", 'C', 30, 0}));
  EXPECT_EQ(sheet[54], (dbf::FieldDef{"DUPNAME", 'L', 1, 0}));
}

TEST_F(WorkTables, NewOneInningsMatchAsAnotherToolReadsIt) {
  EXPECT_EQ(createEntryFiles(1, "NEW"), (Aliases{"MATCH", "CLUB1", "OPPS1"}));
  EXPECT_TRUE(data.storeUi.boxes.empty());

  // Eleven empty player rows at positions 1 to 11 and five extras rows at 95 to 99 make the 16
  // records of the shape "55 16"; 55 is the number of fields. The extras have negative codes,
  // which keeps them apart from player codes counted from 1.
  const std::string newSheet = lines({"1||", "2||", "3||", "4||", "5||", "6||", "7||", "8||", "9||",
                                      "10||", "11||", "95|Penalty Runs|-7", "96|Byes|-1",
                                      "97|Leg Byes|-2", "98|Wides|-3", "99|No Balls|-4"});
  EXPECT_EQ(EntryData::tableShape("club1.dbf"), "55 16");
  EXPECT_EQ(EntryData::readTable("club1.dbf", {"BATORDER", "NAME", "CODE"}), newSheet);
  EXPECT_EQ(EntryData::tableShape("opps1.dbf"), "55 16");
  EXPECT_EQ(EntryData::readTable("opps1.dbf", {"BATORDER", "NAME", "CODE"}), newSheet);

  // Club rows are marked; an opposition row's flag stays blank, which reads
  // false.
  std::string everyRowTrue;
  for (int row = 0; row < 16; ++row) everyRowTrue += "T\n";
  EXPECT_EQ(EntryData::readTable("club1.dbf", {"CLUBPLAYER"}), everyRowTrue);
  EXPECT_EQ(EntryData::readTable("opps1.dbf", {"CLUBPLAYER"}), std::string(16, '\n'));
  EXPECT_EQ(EntryData::column("OPPS1", kOrderCard, "CLUBPLAYER"), Column(16, "F"));

  EXPECT_EQ(EntryData::tableShape("match.dbf"), "46 1");
  EXPECT_FALSE(data.has("club2.dbf"));
  EXPECT_FALSE(data.has("opps2.dbf"));
  for (const std::string& index : kFirstPairIndexes) EXPECT_TRUE(data.has(index)) << index;
  EXPECT_FALSE(data.has("clubcrd2.ntx"));
}

TEST_F(WorkTables, NewTwoInningsMatchStartsAllFourSheetsAlike) {
  EXPECT_EQ(createEntryFiles(2, "NEW"), (Aliases{"MATCH", "CLUB1", "OPPS1", "CLUB2", "OPPS2"}));
  for (const char* file : {"club1.dbf", "opps1.dbf", "club2.dbf", "opps2.dbf"}) {
    EXPECT_EQ(EntryData::tableShape(file), "55 16") << file;
  }
  EXPECT_EQ(EntryData::readTable("club2.dbf", {"BATORDER", "NAME", "CODE"}),
            EntryData::readTable("opps2.dbf", {"BATORDER", "NAME", "CODE"}));
  EXPECT_EQ(EntryData::column("CLUB2", kOrderCard, "CLUBPLAYER"), Column(16, "T"));
  EXPECT_EQ(EntryData::column("OPPS2", kOrderCard, "CLUBPLAYER"), Column(16, "F"));
  for (const std::string& index : kSecondPairIndexes) EXPECT_TRUE(data.has(index)) << index;
  EXPECT_EQ(EntryData::table("MATCH").recordCount(), 1u);
}

// The other roads fill the sheets themselves: they start empty.
TEST_F(WorkTables, OtherModesStartWithEmptySheets) {
  EXPECT_EQ(createEntryFiles(2, "EDIT"), (Aliases{"MATCH", "CLUB1", "OPPS1", "CLUB2", "OPPS2"}));
  EXPECT_EQ(EntryData::tableShape("club1.dbf"), "55 0");
  EXPECT_EQ(EntryData::tableShape("opps2.dbf"), "55 0");
  // Only the sheets start empty; MATCH has its one record in this mode as well.
  EXPECT_EQ(EntryData::tableShape("match.dbf"), "46 1");
}

// Left-overs of an interrupted run are replaced, not added to.
TEST_F(WorkTables, CreatingAgainReplacesTheFilesOfAnEarlierMatch) {
  data.createWorkTables(1);
  EntryData::setRow("CLUB1", 12, {{"NAME", Value::text("EXTRA")}});
  // The tables must be closed before they are created anew. Sixteen records afterwards show a
  // fresh file, since adding to the old one would give at least 32.
  closeDbf(data.aliases);
  EXPECT_EQ(createEntryFiles(1, "NEW"), (Aliases{"MATCH", "CLUB1", "OPPS1"}));
  EXPECT_EQ(EntryData::tableShape("club1.dbf"), "55 16");
  EXPECT_EQ(EntryData::tableShape("match.dbf"), "46 1");
}

TEST_F(WorkTables, OrdersSelectAndSortTheRows) {
  data.addPlayers(4);
  data.createWorkTables(1);
  EntryData::nameSheet("CLUB1", 4);
  EntryData::nameSheet("OPPS1", 4);
  // Bowlers 3 and 1 bowled in that order; MVP points put 2 first, then 4.
  EntryData::setRow("CLUB1", 3, {{"BOWLORDER", Value::number(1, 2)}});
  EntryData::setRow("CLUB1", 1, {{"BOWLORDER", Value::number(2, 2)}});
  EntryData::setRow("CLUB1", 2,
                    {{"MVBAT", Value::number(10, 7, 2)}, {"MVFIELD", Value::number(5, 7, 2)}});
  EntryData::setRow("CLUB1", 4, {{"MVBOWL", Value::number(12, 7, 2)}});
  EntryData::setRow("CLUB1", 1, {{"MVPCBAT", Value::number(3, 4)}});
  EntryData::setRow("CLUB1", 3,
                    {{"MVPCBOWL", Value::number(8, 4)}, {"MVPCWIN", Value::number(1, 3)}});
  EntryData::setRow("OPPS1", 2, {{"BOWLORDER", Value::number(1, 2)}});

  EXPECT_EQ(EntryData::table("CLUB1").orderCount(), 5);
  EXPECT_EQ(EntryData::table("OPPS1").orderCount(), 3);
  // After an opening the card order is the active one, so code that sets no order walks the whole
  // sheet by position.
  EXPECT_EQ(EntryData::table("CLUB1").order(), kOrderCard);

  struct Case {
    const char* alias;
    int order;
    Column batOrders;
  };
  const Column everyRow{"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                        "9", "10", "11", "95", "96", "97", "98", "99"};
  const Column playersOnly(everyRow.begin(), everyRow.begin() + 11);
  // Bowlers appear only with a BOWLORDER, so row 3 (first) comes before row 1 (second). The MVP
  // orders sum their fields and put the highest first: 10 + 5 = 15 for row 2, then 12 for row 4;
  // in the other one 8 + 1 = 9 for row 3, then 3 for row 1. Equal totals stay in batting order,
  // and rows without a player are left out.
  const Case cases[] = {
      {"CLUB1", kOrderCard, everyRow},
      {"CLUB1", kOrderBowlers, {"3", "1"}},
      {"CLUB1", kOrderBatters, playersOnly},
      {"CLUB1", kOrderMvp, {"2", "4", "1", "3"}},
      {"CLUB1", kOrderMvpPc, {"3", "1", "2", "4"}},
      {"OPPS1", kOrderCard, everyRow},
      {"OPPS1", kOrderBowlers, {"2"}},
      {"OPPS1", kOrderBatters, playersOnly},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EntryData::column(c.alias, c.order, "BATORDER"), c.batOrders)
        << c.alias << " order " << c.order;
  }
}

// The files are real index files: another tool walks them.
TEST_F(WorkTables, IndexFilesAsAnotherToolReadsThem) {
  data.createWorkTables(1);
  closeDbf(data.aliases);
  // These are record numbers, not positions. Players are records 1 to 11 and extras 12 to 16, so
  // the batters' index ends at 11 while the card index holds all sixteen.
  EXPECT_EQ(testing::ntxRecordOrder(data.folder() / "clubbat.ntx"), "1,2,3,4,5,6,7,8,9,10,11");
  EXPECT_EQ(testing::ntxRecordOrder(data.folder() / "oppscrd.ntx"),
            "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
}

// Reopening builds the orders from the table as it is now.
TEST_F(WorkTables, IndexesAreBuiltAnewAtEachOpening) {
  data.createWorkTables(1);
  closeDbf(data.aliases);
  {
    // Another program changes the sheet while it is closed.
    dbf::OpenOutcome opened = dbf::Table::open("club1.dbf", dbf::Sharing::Exclusive);
    ASSERT_EQ(opened.status, dbf::OpenStatus::Opened);
    // The table is opened here without its index files, so those on disk know nothing of the new
    // BOWLORDER. Row 5 can show up in the bowlers' order below only if the reopening builds the
    // index from the table again. The block ends first so that the sheet is free for that.
    opened.table->goTo(5);
    opened.table->set("BOWLORDER", Value::number(1, 2));
    opened.table->commit();
  }
  EXPECT_EQ(openEntryFiles(1, "NEW"), (Aliases{"MATCH", "CLUB1", "OPPS1"}));
  EXPECT_EQ(EntryData::column("CLUB1", kOrderBowlers, "BATORDER"), Column{"5"});
}

TEST_F(WorkTables, SheetsShowRegisterRowsThroughTheirRelations) {
  data.addPlayers(3);
  data.createWorkTables(1);
  EntryData::setRow("CLUB1", 1, {{"CODE", Value::number(2, 4)}});
  // An opposition row names the club bowler who took the wicket by code.
  EntryData::setRow("OPPS1", 1, {{"BOWLER", Value::text("3")}});

  dbf::WorkArea& club = EntryData::table("CLUB1");
  dbf::WorkArea& opps = EntryData::table("OPPS1");
  dbf::WorkArea& players = EntryData::table("CUMULATE");
  // Moving in a sheet moves the register along with it: CLUB1 through CODE, where 2 is Baker, and
  // OPPS1 through BOWLER, where "3" is Clarke. Both steer the same CUMULATE area, so it stands
  // where the sheet moved last has put it.
  club.goTop();
  EXPECT_EQ(test::shownValue(players.get("SURNAME")), "Baker");
  opps.goTop();
  EXPECT_EQ(test::shownValue(players.get("SURNAME")), "Clarke");
  opps.skip();  // BOWLER blank: VAL gives 0, the register's blank row
  EXPECT_EQ(test::shownValue(players.get("CODE")), "0");
}

TEST_F(WorkTables, ReopeningOneSecondSheetLeavesTheOthersAsTheyWere) {
  data.createWorkTables(2);
  closeDbf({"OPPS2"});
  // With "OPPS" or "CLUB" as the mode only that side's second sheet is opened, and the list
  // returned names it alone; the other tables have to be open already.
  EXPECT_EQ(openEntryFiles(2, "OPPS"), (Aliases{"OPPS2"}));
  EXPECT_EQ(EntryData::table("OPPS2").orderCount(), 3);
  EXPECT_EQ(EntryData::table("MATCH").recordCount(), 1u);  // no second blank match record

  closeDbf({"CLUB2"});
  EXPECT_EQ(openEntryFiles(2, "CLUB"), (Aliases{"CLUB2"}));
  EXPECT_EQ(EntryData::table("CLUB2").orderCount(), 5);
  for (const char* alias : {"MATCH", "CLUB1", "OPPS1", "CLUB2", "OPPS2"}) {
    EXPECT_TRUE(EntryData::isOpen(alias)) << alias;
  }
}

// A sheet reopened in the middle of a match that another program holds:
// the match in the open tables is kept whole.
TEST_F(WorkTables, RefusedSecondSheetErasesNothingAndClosesNothingElse) {
  data.createWorkTables(2);
  closeDbf({"OPPS2"});
  test::TableHeldElsewhere other(data.folder() / "opps2.dbf");
  ASSERT_TRUE(other.holding());
  // Listed after the other holder has taken its file, so that any difference at the end comes from
  // the refused opening alone.
  const std::set<std::string> before = filesIn(data.folder());

  data.storeUi.answers = {2};  // Abort
  EXPECT_EQ(openEntryFiles(2, "OPPS"), Aliases{});
  ASSERT_EQ(data.storeUi.boxes.size(), 1u);
  EXPECT_EQ(data.storeUi.boxes[0].message,
            "ERROR: Database (OPPS2.DBF) cannot be opened EXCLUSIVELY; as it is being used "
            "EXCLUSIVELY by someone else.");
  EXPECT_EQ(data.storeUi.boxes[0].options, (Aliases{"Try again", "Abort"}));
  for (const char* alias : {"MATCH", "CLUB1", "OPPS1", "CLUB2"}) {
    EXPECT_TRUE(EntryData::isOpen(alias)) << alias;
  }
  EXPECT_FALSE(EntryData::isOpen("OPPS2"));
  EXPECT_EQ(filesIn(data.folder()), before);
}

TEST_F(WorkTables, TryAgainOpensTheSheetOnceTheOtherProgramLetsGo) {
  data.createWorkTables(2);
  closeDbf({"CLUB2"});
  test::TableHeldElsewhere other(data.folder() / "club2.dbf");
  ASSERT_TRUE(other.holding());
  data.storeUi.answers = {1};  // Try again
  // The other holder lets go while the box is still up, so the new attempt made after the answer
  // finds the file free. A single box shows that this attempt succeeded.
  data.storeUi.onBox = [&](const testing::ShownBox&) { other.release(); };
  EXPECT_EQ(openEntryFiles(2, "CLUB"), (Aliases{"CLUB2"}));
  EXPECT_EQ(data.storeUi.boxes.size(), 1u);
}

// Opening a whole match that cannot be opened gives up on it: what was
// opened is closed and the work files go.
TEST_F(WorkTables, RefusedOpeningOfTheMatchClosesAndErasesTheWorkFiles) {
  data.createWorkTables(1);
  closeDbf(data.aliases);
  test::TableHeldElsewhere other(data.folder() / "opps1.dbf");
  ASSERT_TRUE(other.holding());
  EXPECT_EQ(openEntryFiles(1, "NEW"), Aliases{});  // Esc: Abort
  EXPECT_EQ(data.storeUi.boxes.size(), 1u);
  EXPECT_FALSE(EntryData::isOpen("MATCH"));
  EXPECT_FALSE(EntryData::isOpen("CLUB1"));
  // Unlike a refused second sheet, a refused match loses its files. opps1.dbf is not checked
  // because the other holder still has it.
  EXPECT_FALSE(data.has("match.dbf"));
  EXPECT_FALSE(data.has("club1.dbf"));
  EXPECT_FALSE(data.has("clubcrd.ntx"));
}

// Another run in this folder working on a match holds its first club
// sheet: this run gets no tables and the other's files are left alone.
TEST_F(WorkTables, CreationRefusedWhileAnotherRunHoldsTheSheetTouchesNothing) {
  data.createWorkTables(1);
  closeDbf(data.aliases);
  test::TableHeldElsewhere other(data.folder() / "club1.dbf");
  ASSERT_TRUE(other.holding());
  const std::set<std::string> before = filesIn(data.folder());
  EXPECT_EQ(createEntryFiles(1, "NEW"), Aliases{});
  ASSERT_EQ(data.storeUi.boxes.size(), 1u);
  EXPECT_NE(data.storeUi.boxes[0].message.find("club1.dbf"), std::string::npos)
      << data.storeUi.boxes[0].message;
  EXPECT_EQ(filesIn(data.folder()), before);
  // The holder must let go before the shape can be read. Sixteen records show that the refused
  // creation did not empty or replace the sheet.
  other.release();
  EXPECT_EQ(EntryData::tableShape("club1.dbf"), "55 16");
}

struct EraseCase {
  const char* mode;
  int innings;
  bool backupsGo;  // the "a" copies of an edited or deleted match
};

class EraseByMode : public test::EntryTest, public ::testing::WithParamInterface<EraseCase> {};

TEST_P(EraseByMode, RemovesTheWorkFilesOfTheMode) {
  const EraseCase& c = GetParam();
  // Taken before the work tables exist, so it holds just the files that every mode has to leave in
  // place.
  const std::set<std::string> permanent = filesIn(data.folder());
  data.createWorkTables(c.innings);
  const std::vector<std::string> backups =
      c.innings == 2
          ? std::vector<std::string>{"club1a.dbf", "opps1a.dbf", "club2a.dbf", "opps2a.dbf"}
          : std::vector<std::string>{"club1a.dbf", "opps1a.dbf"};
  for (const std::string& backup : backups) {
    // The content of the copies does not matter; the erasing goes by file name.
    std::filesystem::copy_file(data.folder() / "club1.dbf", data.folder() / backup);
  }
  closeDbf(data.aliases);

  deleteTempFiles(c.mode);
  std::set<std::string> expected = permanent;
  if (!c.backupsGo) expected.insert(backups.begin(), backups.end());
  EXPECT_EQ(filesIn(data.folder()), expected);
}

// Only EDIT and DEL remove the copies; NEW and VIEW leave them. The last case shows that capitals
// count in the mode: "edit" still erases the work files but is not taken for an edit, so its
// copies stay.
INSTANTIATE_TEST_SUITE_P(WorkTables, EraseByMode,
                         ::testing::Values(EraseCase{"EDIT", 2, true}, EraseCase{"DEL", 1, true},
                                           EraseCase{"NEW", 2, false}, EraseCase{"VIEW", 1, false},
                                           EraseCase{"edit", 2, false}));

TEST_F(WorkTables, EraseAfterOneInningsTouchesNoSecondPairFile) {
  data.createWorkTables(1);
  closeDbf(data.aliases);
  // Without "club2.dbf" there is no second pair, whatever else lies about.
  const std::vector<std::string> strays{"opps2.dbf", "clubbat2.ntx", "oppscrd2.ntx", "club2a.dbf",
                                        "opps2a.dbf"};
  for (const std::string& stray : strays) {
    std::filesystem::copy_file(data.folder() / "opps1.dbf", data.folder() / stray);
  }
  deleteTempFiles("VIEW");
  for (const std::string& stray : strays) EXPECT_TRUE(data.has(stray)) << stray;
  // The first pair is gone, so the strays were passed over by an erase that did run.
  EXPECT_FALSE(data.has("opps1.dbf"));
}

TEST_F(WorkTables, EraseOfAnImportClosesTheImportTableToo) {
  dbf::Table::create("import.dbf", {{"BALL", 'N', 3, 0}});
  ASSERT_TRUE(netOpenFiles(true, "import.dbf", "IMPORT"));
  dbf::IndexDef first;
  first.file = "import1.ntx";
  first.key = "ball";
  EntryData::table("IMPORT").createIndex(first);
  dbf::IndexDef second = first;
  // The second index differs in its file name alone; what matters is that both files go.
  second.file = "import2.ntx";
  EntryData::table("IMPORT").createIndex(second);
  data.createWorkTables(1);
  // This closes the match tables only. IMPORT is not among those aliases and stays open with its
  // two indexes, so deleteTempFiles has to close it before the files can go.
  closeDbf(data.aliases);

  deleteTempFiles("IMPORT");
  EXPECT_FALSE(EntryData::isOpen("IMPORT"));
  for (const char* file : {"import.dbf", "import1.ntx", "import2.ntx", "match.dbf", "club1.dbf"}) {
    EXPECT_FALSE(data.has(file)) << file;
  }
}

TEST_F(WorkTables, EraseWithNoWorkFilesIsNoError) {
  const std::set<std::string> before = filesIn(data.folder());
  deleteTempFiles("EDIT");
  EXPECT_EQ(filesIn(data.folder()), before);
  EXPECT_TRUE(data.storeUi.boxes.empty());
}

TEST_F(WorkTables, F10EndsTheFormAsIfConfirmed) {
  // Keys left from earlier would be polled first, so the buffer is emptied. After the call it
  // holds one Ctrl-W, the key that confirms a form, and the 0 from the second poll means nothing
  // else is waiting.
  term::console().clearTypeAhead();
  f10ReadExit();
  EXPECT_EQ(term::console().pollKey(), term::key::CtrlW);
  EXPECT_EQ(term::console().pollKey(), 0);
}

TEST(SheetFacts, SideAndPairOfEverySheet) {
  struct Case {
    const char* alias;
    bool club;
    int pair;
    const char* other;
  };
  // The last two rows show that sheet names, unlike the erase modes, are read without regard to
  // capitals. The other side's name comes back in capitals and keeps the pair: "club2" gives
  // OPPS2, not OPPS1.
  const Case cases[] = {
      {"CLUB1", true, 1, "OPPS1"},  {"OPPS1", false, 1, "CLUB1"}, {"CLUB2", true, 2, "OPPS2"},
      {"OPPS2", false, 2, "CLUB2"}, {"club2", true, 2, "OPPS2"},  {"opps1", false, 1, "CLUB1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isClubSheet(c.alias), c.club) << c.alias;
    EXPECT_EQ(sheetPair(c.alias), c.pair) << c.alias;
    EXPECT_EQ(otherSideSheet(c.alias), c.other) << c.alias;
  }
}

}  // namespace
}  // namespace tlr::entry
