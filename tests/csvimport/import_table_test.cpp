// Loading the export file into the import work table: finding the file,
// the header check, the table and its orders as other tools read them, the
// work tables and flags, and the refusal of bad files with nothing left
// behind.
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "csvimport/import_table.h"
#include "platform/term/cp437.h"
#include "platform/term/keys.h"
#include "tests/csvimport/import_fixture.h"

namespace tlr::test {
namespace {

namespace key = term::key;
using testing::kPeekKey;

// The tone that marks a refusal; beeped() looks for exactly this record among those the screen has
// kept.
const term::ToneRecord kErrorTone{100, 4};

// The message for a file that is not the export at all. It names no line or column, unlike the
// refusals of a file that is the export but has a bad line.
const std::string kNotTheExport =
    "IMPORT FILE ERROR:;The data found in the PCS Pro export file is not exactly as "
    "expected!;;Please send file used to TLR Support: support@tallora.example for investigation.";

class CreateImportTest : public ImportTest {
 protected:
  // Checks the disk and the open work areas alike: the table, its two index files and the IMPORT
  // alias must all be gone after a failed import.
  bool leftNoImportFiles() const {
    return !data.has("import.dbf") && !data.has("import1.ntx") && !data.has("import2.ntx") &&
           !EntryData::isOpen("IMPORT");
  }
  // One matching tone anywhere in the record is enough, so after several imports this proves that
  // at least one of them beeped, not each.
  bool beeped() const {
    for (const term::ToneRecord& tone : screen.tones()) {
      if (tone == kErrorTone) return true;
    }
    return false;
  }
};

TEST_F(CreateImportTest, WithoutTheFileSaysWhereItLookedAndOffersHelp) {
  std::string topic;
  // Stands in for the help screen and keeps only the topic asked for, so the test can tell whether
  // Help was chosen and with which topic.
  kit::setHelpOperation([&](std::string_view asked, const term::WaitContext&) { topic = asked; });
  // The path goes through the same conversion to code page 437 as screen text, or a folder name
  // with other than ASCII letters would not match.
  const std::string message =
      "ERROR:  Import file \"" + term::utf8ToCp437(importPath().string()) + "\" not found!";

  // Keys are queued before the call because createImport waits for an answer inside it. Enter
  // alone takes the first choice; kPeekKey goes in front wherever the test afterwards looks up the
  // box in `watch`.
  screen.press({kPeekKey, key::Enter});  // "Abort Import"
  EXPECT_TRUE(createImport().empty());
  EXPECT_TRUE(watch.showed(message)) << watch.all();
  EXPECT_NE(watch.all().find("Abort Import"), std::string::npos);
  EXPECT_NE(watch.all().find("Help"), std::string::npos);
  EXPECT_TRUE(beeped());
  EXPECT_TRUE(topic.empty());

  screen.press({key::Right, key::Enter});  // "Help"
  // Asking for help does not resume the import: it ends with no aliases, just as after an abort.
  EXPECT_TRUE(createImport().empty());
  EXPECT_EQ(topic, "IMPORT FILE");
  EXPECT_TRUE(leftNoImportFiles());
}

TEST_F(CreateImportTest, AFileSavedWithASecondCsvIsRenamedAndImportedWithoutAMessage) {
  writeImport(ExportFile().add().text(), "import.csv.csv");
  EXPECT_EQ(createImport().size(), 3u);
  EXPECT_TRUE(watch.snapshots.empty());
  EXPECT_TRUE(screen.tones().empty());
  // The file must have been renamed, not copied: the expected name exists and the doubled one is
  // gone.
  EXPECT_TRUE(std::filesystem::exists(importPath()));
  EXPECT_FALSE(std::filesystem::exists(downloads.path() / "import.csv.csv"));
  EXPECT_EQ(EntryData::table("IMPORT").recordCount(), 1u);
}

TEST_F(CreateImportTest, AHeaderWithoutPitchXInColumn101IsNotTheExport) {
  // The refusal has to clear away this stale table too, which leftNoImportFiles() checks below.
  dbf::Table::create("import.dbf", {{"OLD", 'C', 1, 0}});  // left by an interrupted run
  writeImport(ExportFile().raw(1, kColPitchX, "PitchY").add().text());
  screen.press({kPeekKey, key::Enter});
  EXPECT_TRUE(createImport().empty());
  EXPECT_TRUE(watch.showed(kNotTheExport)) << watch.all();
  EXPECT_TRUE(beeped());
  EXPECT_TRUE(leftNoImportFiles());
  // The header is refused before the work tables are made, so there is no match table either.
  EXPECT_FALSE(data.has("match.dbf"));

  // The field holds six characters, so a longer name that begins so passes.
  writeImport(ExportFile().raw(1, kColPitchX, "PitchXYZ").add().text());
  EXPECT_EQ(createImport().size(), 3u);
}

TEST_F(CreateImportTest, OtherToolsReadTheDeliveriesInFileOrderAndOneBatterKeyEach) {
  writeImport(
      ExportFile()
          .add({{kColBatter, "First Ball"}})
          .add({{kColBatter, "Second Ball"}})
          .add({{kColInnings, "2"}, {kColBatter, "Third Ball"}, {kColBatTeam, "Oldtown CC"}})
          .text());
  const std::vector<std::string> aliases = createImport();
  EXPECT_EQ(aliases, (std::vector<std::string>{"MATCH", "CLUB1", "OPPS1"}));

  // The shape is the number of fields, then of records: all 156 columns are stored, the unread
  // ones included.
  EXPECT_EQ(EntryData::tableShape("import.dbf"), "156 3");
  EXPECT_EQ(EntryData::readTable("import.dbf", {"INNINGS", "BATTINGPOS", "BATTER", "PITCHX"}),
            "1|1|First Ball|\n1|1|Second Ball|\n2|1|Third Ball|\n");
  // import2 keeps one entry for each innings and batting position, pointing at the first delivery
  // with that key: records 1 and 2 share "1 1", so only 1 is listed. import1 lists every delivery.
  // The position is padded to two characters, which sorts 9 before 10.
  EXPECT_EQ(indexKeys("import2.ntx"), "1 1=1;2 1=3");
  EXPECT_EQ(indexKeys("import1.ntx"), "1 1=1;1 1=2;2 1=3");

  // Left open in natural order on the last delivery, both orders attached.
  dbf::WorkArea& table = EntryData::table("IMPORT");
  // Order 0 is the file's own record order, so neither index is in control although both are open.
  EXPECT_EQ(table.order(), 0);
  EXPECT_EQ(table.recordNumber(), 3u);
  EXPECT_EQ(table.orderCount(), 2);
  EXPECT_EQ(table.orderKey(kOrderBatters), "STR( innings ) + STR( battingpos )");
}

// An innings beyond the second brings a second pair of side tables, so 5 aliases come back instead
// of 3. FOLLOWON is T where the side that batted second also bats third, and a blank in front of a
// team name must not change that. SUPEROVER follows the result text. A file with a header only
// still gives the tables, with both flags F.
TEST_F(CreateImportTest, InningsPlayedAndTheSidesBattingSetThePairsAndTheFlags) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> innings;  // innings number, batting side
    std::string lastResult;
    std::size_t aliases;
    const char* followOn;
    const char* superOver;
  };
  const std::vector<Case> cases = {
      {"no deliveries", {}, "", 3, "F", "F"},
      {"one innings a side", {{"1", "Newby CC"}, {"2", "Oldtown CC"}}, "Drawn", 3, "F", "F"},
      {"the side batting second bats third",
       {{"1", "Newby CC"}, {"2", "Oldtown CC"}, {"3", "Oldtown CC"}},
       "",
       5,
       "T",
       "F"},
      {"the side batting first bats third",
       {{"1", "Newby CC"}, {"2", "Oldtown CC"}, {"3", "Newby CC"}},
       "",
       5,
       "F",
       "F"},
      {"four innings, the last by the first side",
       {{"1", "Newby CC"}, {"2", "Oldtown CC"}, {"3", "Oldtown CC"}, {"4", "Newby CC"}},
       "",
       5,
       "T",
       "F"},
      {"four innings, the last by the second side",
       {{"1", "Newby CC"}, {"2", "Oldtown CC"}, {"3", "Newby CC"}, {"4", "Oldtown CC"}},
       "",
       5,
       "F",
       "F"},
      {"four innings, the last side's name padded with a blank",
       {{"1", "Newby CC"}, {"2", "Oldtown CC"}, {"3", "Oldtown CC"}, {"4", " Newby CC"}},
       "",
       5,
       "T",
       "F"},
      {"a super over",
       {{"1", "Newby CC"}, {"2", "Oldtown CC"}},
       "Won in a super over",
       3,
       "F",
       "T"},
  };
  for (const Case& c : cases) {
    ExportFile file;
    for (std::size_t i = 0; i < c.innings.size(); ++i) {
      const bool last = i + 1 == c.innings.size();
      // One delivery an innings is enough to set the pairs and flags. The result is put on the
      // last delivery only, and the others have it empty.
      file.add({{kColInnings, c.innings[i].first},
                {kColBatTeam, c.innings[i].second},
                {kColResult, last ? c.lastResult : ""}});
    }
    writeImport(file.text());
    const std::vector<std::string> aliases = createImport();
    EXPECT_EQ(aliases.size(), c.aliases) << c.what;
    EXPECT_EQ(matchField("FOLLOWON"), c.followOn) << c.what;
    EXPECT_EQ(matchField("SUPEROVER"), c.superOver) << c.what;
    // As the driver ends an import.
    closeDbf(aliases);
    entry::deleteTempFiles("IMPORT");
  }
}

struct BadFile {
  const char* what;
  std::string text;
  std::string message;  // after "IMPORT FILE ERROR:;"
};

// A header and five good deliveries (lines 2 to 6), broken by `change`.
template <typename Change>
std::string fiveDeliveries(Change change) {
  ExportFile file;
  for (int position = 1; position <= 5; ++position) {
    file.add({{kColBattingPos, std::to_string(position)}});
  }
  change(file);
  return file.text();
}

TEST_F(CreateImportTest, ABadFileIsRefusedWithItsPlaceAndLeavesEverythingAsItWas) {
  // The bad lines lie at the start, middle and end, so good deliveries often come before the
  // refusal and must leave nothing stored. The NUL case gives the length 6 because a string made
  // from the literal alone would stop after "B". The 70 KiB value is 71680 bytes, so the 65536
  // limit falls inside column 19.
  const std::vector<BadFile> cases = {
      {"an unclosed quote",
       fiveDeliveries([](ExportFile& f) { f.raw(5, kColLegalBall, "\"yes, no"); }),
       "Line 5, column 88 (LegalBall): a quoted value is not closed on its line (a line break "
       "inside "
       "quotes, or a missing quote)"},
      {"87 values on the last line", fiveDeliveries([](ExportFile& f) { f.keep(6, 87); }),
       "Line 6, column 88 (LegalBall): 87 values where the export has 156"},
      {"x in Runs", fiveDeliveries([](ExportFile& f) { f.raw(3, kColRuns, "x"); }),
       "Line 3, column 13 (Runs): not a whole number"},
      {"innings 5", fiveDeliveries([](ExportFile& f) { f.raw(6, kColInnings, "5"); }),
       "Line 6, column 5 (Innings): an innings number other than 1 to 4"},
      {"batting position 0", fiveDeliveries([](ExportFile& f) { f.raw(2, kColBattingPos, "0"); }),
       "Line 2, column 65 (BattingPos): a batting position other than 1 to 89"},
      {"invalid UTF-8 in Batter",
       fiveDeliveries([](ExportFile& f) { f.raw(4, kColBatter, "Sm\xFFth"); }),
       "Line 4, column 9 (Batter): bytes that are not UTF-8 text"},
      {"a NUL byte",
       fiveDeliveries([](ExportFile& f) { f.raw(2, kColBowler, std::string("B\0wler", 6)); }),
       "Line 2, column 11 (Bowler): a control character (0x00)"},
      {"an empty Date", fiveDeliveries([](ExportFile& f) { f.raw(4, kColDate, ""); }),
       "Line 4, column 3 (Date): an empty date"},
      {"a 70 KiB line",
       fiveDeliveries([](ExportFile& f) { f.raw(3, kColPenalty, std::string(70 * 1024, 'p')); }),
       "Line 3, column 19 (Penalty): a line longer than 65536 bytes"},
  };
  for (const BadFile& c : cases) {
    writeImport(c.text);
    // Taken after the import file is written and before the import runs, so any difference found
    // later comes from createImport() itself.
    const std::map<std::string, std::string> before = folderFiles();
    // Drops the boxes of the case before, so that only what this import shows can match.
    watch.snapshots.clear();
    screen.press({kPeekKey, key::Enter});
    EXPECT_TRUE(createImport().empty()) << c.what;
    EXPECT_TRUE(watch.showed("IMPORT FILE ERROR:;" + c.message)) << c.what << "\n" << watch.all();
    EXPECT_NE(watch.all().find("Abort Import"), std::string::npos) << c.what;
    EXPECT_TRUE(leftNoImportFiles()) << c.what;
    // Compared inside EXPECT_TRUE so that a failure prints the short label and not the contents of
    // both maps.
    EXPECT_TRUE(folderFiles() == before) << c.what << ": the data folder changed";
  }
  EXPECT_TRUE(beeped());
}

TEST_F(CreateImportTest, OnlyARegularFileIsRead) {
  const std::string message = "IMPORT FILE ERROR:;Import file \"" +
                              term::utf8ToCp437(importPath().string()) +
                              "\" is not a regular file!";
  // A directory under the import file's name exists, so the answer must be that it is not a
  // regular file and not that it was not found.
  std::filesystem::create_directory(importPath());
  screen.press({kPeekKey, key::Enter});
  EXPECT_TRUE(createImport().empty());
  EXPECT_TRUE(watch.showed(message)) << watch.all();
  // mkfifo fails if the name is already taken, so the directory has to go first.
  std::filesystem::remove(importPath());

  // A pipe would wait for a writer for ever.
  ASSERT_EQ(::mkfifo(importPath().c_str(), 0600), 0);
  // Both halves expect the same message, so without this the box shown for the directory would
  // satisfy the check for the pipe.
  watch.snapshots.clear();
  screen.press({kPeekKey, key::Enter});
  EXPECT_TRUE(createImport().empty());
  EXPECT_TRUE(watch.showed(message)) << watch.all();
  EXPECT_TRUE(leftNoImportFiles());
}

// The failure comes late, when import.dbf could already be filled and open: a club1.dbf held by
// another user stops the work tables from being made, and the import table must then be closed and
// deleted as well.
TEST_F(CreateImportTest, WhenTheWorkTablesCannotBeMadeTheImportTableGoesToo) {
  writeImport(ExportFile().add().text());
  dbf::Table::create("club1.dbf", entry::teamSheetStructure());
  TableHeldElsewhere other(data.folder() / "club1.dbf");
  // Without the hold createImport() would succeed and the checks below would fail for the wrong
  // reason, so the test stops here if it was not obtained.
  ASSERT_TRUE(other.holding());
  EXPECT_TRUE(createImport().empty());
  EXPECT_FALSE(data.storeUi.boxes.empty());  // the table layer's own message
  EXPECT_TRUE(leftNoImportFiles());
}

}  // namespace
}  // namespace tlr::test
