// Records, fields and the header of tables the engine creates.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/dbf/engine_hook.h"
#include "platform/dbf/table.h"
#include "table_support.h"

namespace tlr::dbf {
namespace {

using table_test::openTable;
using table_test::readFile;
using table_test::TempDir;
using xbase::Date;

// One field of each type the tests use, with names in mixed case on purpose, since tables are
// searched by name whatever its case. The widths add up to 41, so a record takes 42 bytes with its
// deletion flag.
std::vector<FieldDef> sampleFields() {
  return {{"name", 'C', 12, 0},  {"SCORE", 'N', 4, 0},   {"AVERAGE", 'N', 6, 2},
          {"PLAYED", 'D', 8, 0}, {"CURRENT", 'L', 1, 0}, {"NOTES", 'M', 10, 0}};
}

// Reads a little-endian 32-bit number byte by byte, so the result doesn't depend on the host's
// byte order. Each char goes through unsigned char first; otherwise a byte of 0x80 or more would
// be sign-extended and flood the higher bits. The caller must make sure that four bytes exist from
// at onwards.
std::uint32_t le32(const std::string& bytes, std::size_t at) {
  return std::uint32_t(static_cast<unsigned char>(bytes[at])) |
         std::uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 8 |
         std::uint32_t(static_cast<unsigned char>(bytes[at + 2])) << 16 |
         std::uint32_t(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

// The inner block closes the table, so the second half reads what reached the disk and not what
// the first handle had in memory. The second record sets only its name, which leaves the other
// fields as the append made them.
TEST(TableRecords, ValuesOfEveryTypeSurviveCloseAndReopen) {
  TempDir dir;
  Table::create(dir / "PLAYERS.DBF", sampleFields());
  {
    auto t = openTable(dir / "PLAYERS.DBF");
    t->appendBlank();
    t->set("NAME", Value::text("Smith"));
    t->set("score", Value::number(-42));
    t->set("Average", Value::number(37.5));
    t->set("PLAYED", Value::date(Date::fromYmd(2023, 6, 17)));
    t->set("CURRENT", Value::logical(true));
    t->set("NOTES", Value::memo("Debut against the Rovers"));
    t->appendBlank();
    t->set("NAME", Value::text("Jones"));
  }
  // Opened under a lower-case spelling. A freshly opened table stands on record 1, so the reads
  // below need no goTo first.
  auto t = openTable(dir / "players.dbf");
  ASSERT_EQ(t->recordCount(), 2u);
  EXPECT_EQ(t->recordNumber(), 1u);
  // Character fields come back padded to their full width, here 12, while memo text further down
  // comes back at its own length.
  EXPECT_EQ(t->get("NAME").asText(), "Smith       ");
  EXPECT_EQ(t->get("SCORE").asNumber(), -42);
  EXPECT_EQ(t->get("SCORE").asNumberWithFormat().width, 4);
  EXPECT_EQ(t->get("AVERAGE").asNumber(), 37.5);
  EXPECT_EQ(t->get("AVERAGE").asNumberWithFormat().decimals, 2);
  EXPECT_EQ(t->get("PLAYED").asDate(), Date::fromYmd(2023, 6, 17));
  EXPECT_TRUE(t->get("CURRENT").asLogical());
  EXPECT_EQ(t->get("NOTES").asText(), "Debut against the Rovers");
  // The whole record as stored: a space for "not deleted", the name in 12 bytes, " -42", " 37.50",
  // the date as year, month and day, "T", and the memo field. That last field holds only the
  // right-aligned number of the block where the text starts, 1, because block 0 is the memo file's
  // header.
  EXPECT_EQ(t->rawRecord(), std::string(" Smith        -42 37.5020230617T         1"));
  t->goTo(2);
  EXPECT_EQ(t->get("NAME").asText(), "Jones       ");
  // Blank fields read as their type's empty value.
  EXPECT_EQ(t->get("SCORE").asNumber(), 0);
  EXPECT_TRUE(t->get("SCORE").isNumber());
  EXPECT_TRUE(t->get("PLAYED").asDate().isEmpty());
  EXPECT_FALSE(t->get("CURRENT").asLogical());
  EXPECT_TRUE(t->get("CURRENT").isLogical());
  EXPECT_EQ(t->get("NOTES").asText(), "");
}

// Reads the files as raw bytes, so a mistake that the engine makes alike in writing and reading
// would still show here.
TEST(TableRecords, HeaderAndTerminatorsAreWhereOtherToolsLookForThem) {
  TempDir dir;
  Table::create(dir / "PLAIN.DBF", {{"A", 'C', 3, 0}, {"B", 'N', 5, 1}});
  Table::create(dir / "MEMO.DBF", {{"A", 'C', 3, 0}, {"M", 'M', 10, 0}});
  {
    // The block closes the table before its file is read, so the counts and the end mark checked
    // below are those left by a close.
    auto t = openTable(dir / "PLAIN.DBF");
    for (int i = 0; i < 3; ++i) {
      t->appendBlank();
      t->set(0, Value::text("x"));
    }
  }
  const std::string plain = readFile(dir / "PLAIN.DBF");
  EXPECT_EQ(static_cast<unsigned char>(plain[0]), 0x03);
  const Date today = Date::today();
  // The year is one byte counted from 1900, so 2023 is stored as 123. The cast keeps years from
  // 2028 on, which give 128 or more, from reading as negative.
  EXPECT_EQ(static_cast<unsigned char>(plain[1]), today.year() - 1900);
  EXPECT_EQ(plain[2], today.month());
  EXPECT_EQ(plain[3], today.day());
  EXPECT_EQ(le32(plain, 4), 3u);
  const int headerLength = static_cast<unsigned char>(plain[8]) | plain[9] << 8;
  const int recordLength = static_cast<unsigned char>(plain[10]) | plain[11] << 8;
  // A 32-byte main header, 32 bytes for each of the two fields and one closing byte make 97. A
  // record is 1 flag byte plus the widths 3 and 5, so 9.
  EXPECT_EQ(headerLength, 32 + 2 * 32 + 1);
  EXPECT_EQ(recordLength, 1 + 3 + 5);
  EXPECT_EQ(plain[headerLength - 1], '\x0D');
  // 97 header bytes, three records of 9 and the single end-of-file byte make 125.
  EXPECT_EQ(plain.size(), std::size_t(headerLength + 3 * recordLength + 1));
  EXPECT_EQ(plain.back(), '\x1A');
  // The length 2 is given explicitly because the NUL that ends the name is part of what is
  // compared; a plain literal would stop before it.
  EXPECT_EQ(std::string(plain, 32, 2), std::string("A\0", 2));
  // Within a 32-byte field descriptor the type is at offset 11, the width at 16 and the decimals
  // at 17. The first descriptor starts at 32 and the second at 64.
  EXPECT_EQ(plain[32 + 11], 'C');
  EXPECT_EQ(plain[64 + 16], 5);
  EXPECT_EQ(plain[64 + 17], 1);

  const std::string memo = readFile(dir / "MEMO.DBF");
  // The same type byte as the plain table, with the high bit added for a table that has a memo
  // file.
  EXPECT_EQ(static_cast<unsigned char>(memo[0]), 0x83);
  const std::string dbt = readFile(dir / "MEMO.DBT");
  // A new memo file is just its 512-byte header block, and its first four bytes name the next free
  // block, 1. The size is asserted because le32 would otherwise read past a shorter string.
  ASSERT_EQ(dbt.size(), 512u);
  EXPECT_EQ(le32(dbt, 0), 1u);
}

// A number, the field it goes into, and the exact bytes expected there, without the record's
// deletion flag.
struct NumberCase {
  int width;
  int decimals;
  double value;
  const char* stored;
};

// googletest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of NumberCase. Without it a failing case would be shown as a dump of bytes.
void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << c.value << " in N" << c.width << "." << c.decimals;
}

class TableNumbers : public ::testing::TestWithParam<NumberCase> {};

// Each case gets a table of its own with a single numeric field, so everything after the deletion
// flag, which substr(1) drops, is that field.
TEST_P(TableNumbers, AreStoredRightAlignedRoundedAndNeverAsAsterisks) {
  const NumberCase& c = GetParam();
  TempDir dir;
  Table::create(dir / "N.DBF", {{"N", 'N', c.width, c.decimals}});
  auto t = openTable(dir / "N.DBF");
  t->appendBlank();
  t->set(0, Value::number(c.value));
  EXPECT_EQ(t->rawRecord().substr(1), c.stored);
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. A value that rounds to zero loses
// its sign. One that doesn't fit becomes the largest of its sign that does: 12345 in four places
// gives 9999, but -12345 gives -999, as the minus takes a place. 0.5 in N3.2 drops its leading
// zero, since "0.50" would need four.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableNumbers,
    ::testing::Values(NumberCase{4, 0, 7, "   7"}, NumberCase{4, 0, 2.5, "   3"},
                      NumberCase{4, 0, -2.5, "  -3"}, NumberCase{5, 2, 0.125, " 0.13"},
                      NumberCase{5, 2, -0.125, "-0.13"}, NumberCase{5, 2, -0.001, " 0.00"},
                      NumberCase{4, 1, 12.25, "12.3"}, NumberCase{4, 0, 12345, "9999"},
                      NumberCase{4, 0, -12345, "-999"}, NumberCase{4, 1, 123.45, "99.9"},
                      NumberCase{4, 1, -123.45, "-9.9"}, NumberCase{3, 2, 0.5, ".50"},
                      NumberCase{7, 2, 1234.5, "1234.50"}, NumberCase{1, 0, 9, "9"}));

// Both fields are checked in one raw record: the flag, "ab" filled with spaces to five bytes, and
// "abcdef" cut after its third. Cutting isn't an error, and the part cut off can't be read back.
TEST(TableRecords, TextsArePaddedOrCutToTheFieldWidth) {
  TempDir dir;
  Table::create(dir / "T.DBF", {{"A", 'C', 5, 0}, {"B", 'C', 3, 0}});
  auto t = openTable(dir / "T.DBF");
  t->appendBlank();
  t->set("A", Value::text("ab"));
  t->set("B", Value::text("abcdef"));
  EXPECT_EQ(t->rawRecord(), " ab   abc");
  EXPECT_EQ(t->get("B").asText(), "abc");
}

TEST(TableRecords, FieldNamesAreFoundWhateverTheirCase) {
  TempDir dir;
  Table::create(dir / "T.DBF", {{"matchdate", 'D', 8, 0}, {"Code", 'N', 4, 0}});
  auto t = openTable(dir / "T.DBF");
  // Names are turned to upper case when the table is created, so fields() doesn't give back the
  // spelling passed in.
  EXPECT_EQ(t->fields()[0].name, "MATCHDATE");
  EXPECT_EQ(t->fieldIndex("MatchDate"), 0);
  EXPECT_EQ(t->fieldIndex("code"), 1);
  // An unknown name is an ordinary answer, -1, from fieldIndex, but an error from get, which has
  // no value to return.
  EXPECT_EQ(t->fieldIndex("nothere"), -1);
  EXPECT_THROW(t->get("nothere"), DbfError);
}

// The phantom row is the position one past the last record. An empty table stands there at once,
// as record 1.
TEST(TableRecords, ThePhantomRowReadsBlankAndTakesNoValues) {
  TempDir dir;
  Table::create(dir / "T.DBF", {{"A", 'C', 5, 0}, {"N", 'N', 3, 0}});
  auto t = openTable(dir / "T.DBF");
  EXPECT_TRUE(t->atPhantom());
  EXPECT_EQ(t->recordNumber(), 1u);
  t->appendBlank();
  t->set("A", Value::text("one"));
  // With one record in the table, 0, 2 and 99 all lie outside it, and each lands on the same
  // phantom row, number 2.
  for (std::uint32_t n : {0u, 2u, 99u}) {
    t->goTo(n);
    EXPECT_TRUE(t->atPhantom()) << n;
    EXPECT_EQ(t->recordNumber(), 2u);
    EXPECT_EQ(t->get("A").asText(), "     ");
    EXPECT_EQ(t->get("N").asNumber(), 0);
    EXPECT_FALSE(t->isDeleted());
    // Both calls are dropped without an exception. The checks after the loop show that neither
    // added a record nor touched the real one.
    t->set("A", Value::text("lost"));
    t->deleteRecord();
  }
  EXPECT_EQ(t->recordCount(), 1u);
  t->goTo(1);
  EXPECT_FALSE(t->atPhantom());
  EXPECT_EQ(t->get("A").asText(), "one  ");
}

// Deleting only sets the flag byte, which recall can clear again; pack is what removes records and
// renumbers the rest.
TEST(TableRecords, DeletedRecordsStayCountedUntilPack) {
  TempDir dir;
  Table::create(dir / "T.DBF", {{"N", 'N', 3, 0}});
  auto t = openTable(dir / "T.DBF");
  for (int i = 1; i <= 5; ++i) {
    t->appendBlank();
    t->set(0, Value::number(i));
  }
  t->goTo(2);
  t->deleteRecord();
  t->goTo(4);
  t->deleteRecord();
  // Record 5 is deleted and recalled, so it must outlast the pack, while 2 and 4 must not.
  t->goTo(5);
  t->deleteRecord();
  t->recall();
  t->goTo(2);
  EXPECT_TRUE(t->isDeleted());
  EXPECT_EQ(t->rawRecord()[0], '*');
  EXPECT_EQ(t->recordCount(), 5u);
  t->pack();
  // Asserted and not just expected, because the loop below goes to records 1 to 3 by number.
  ASSERT_EQ(t->recordCount(), 3u);
  std::vector<double> left;
  for (std::uint32_t n = 1; n <= 3; ++n) {
    t->goTo(n);
    EXPECT_FALSE(t->isDeleted());
    left.push_back(t->get("N").asNumber());
  }
  EXPECT_EQ(left, (std::vector<double>{1, 3, 5}));
  // Closes the table so that the file is read in its final state.
  t.reset();
  const std::string bytes = readFile(dir / "T.DBF");
  // Main header 32, one field descriptor 32, the closing byte, three records of 4 bytes and the
  // end mark: 78 bytes. The file has been cut, with nothing of the five old records left behind
  // the end mark.
  EXPECT_EQ(bytes.size(), 32u + 32 + 1 + 3 * 4 + 1);
  EXPECT_EQ(le32(bytes, 4), 3u);
}

TEST(TableRecords, ZapEmptiesTableAndMemoFile) {
  TempDir dir;
  Table::create(dir / "T.DBF", {{"A", 'C', 2, 0}, {"M", 'M', 10, 0}});
  auto t = openTable(dir / "T.DBF");
  for (int i = 0; i < 4; ++i) {
    t->appendBlank();
    // 700 characters don't fit in one 512-byte block, so each of these memos spreads over more
    // than one.
    t->set("M", Value::memo(std::string(700, 'x')));
  }
  t->zap();
  EXPECT_EQ(t->recordCount(), 0u);
  EXPECT_TRUE(t->atPhantom());
  t->appendBlank();
  t->set("M", Value::memo("after"));
  t.reset();
  // The header block and one block for "after". A zap that left the old memos in place, or went on
  // numbering after them, would give a larger file.
  EXPECT_EQ(readFile(dir / "T.DBT").size(), 1024u);
  auto again = openTable(dir / "T.DBF");
  EXPECT_EQ(again->recordCount(), 1u);
  EXPECT_EQ(again->get("M").asText(), "after");
}

TEST(TableRecords, CommitWritesRecordsAndHeaderWhileTheTableStaysOpen) {
  TempDir dir;
  Table::create(dir / "T.DBF", {{"A", 'C', 4, 0}});
  auto t = openTable(dir / "T.DBF", Sharing::Shared);
  t->appendBlank();
  t->set(0, Value::text("abcd"));
  t->commit();
  // A second handle opened while the first still has the table, so it sees only what the commit
  // put into the file.
  auto reader = openTable(dir / "T.DBF", Sharing::Shared, Access::ReadOnly);
  EXPECT_EQ(reader->recordCount(), 1u);
  EXPECT_EQ(reader->get("A").asText(), "abcd");
  const std::string bytes = readFile(dir / "T.DBF");
  EXPECT_EQ(le32(bytes, 4), 1u);
  EXPECT_EQ(bytes.back(), '\x1A');
}

TEST(TableRecords, FlushWritesTheSameBytesAsCommit) {
  TempDir dir;
  std::string committed;
  // The commit round has to come first: it fills committed, which the flush round is then compared
  // with.
  for (const bool commit : {true, false}) {
    Table::create(dir / "T.DBF", {{"A", 'C', 4, 0}, {"M", 'M', 10, 0}});
    auto t = openTable(dir / "T.DBF", Sharing::Shared);
    t->appendBlank();
    t->set("A", Value::text("abcd"));
    t->set("M", Value::memo("note"));
    t->appendBlank();
    t->set("A", Value::text("efgh"));
    if (commit)
      t->commit();
    else
      t->flush();
    // Read while the table stays open: everything is in the files.
    const std::string bytes = readFile(dir / "T.DBF") + readFile(dir / "T.DBT");
    auto reader = openTable(dir / "T.DBF", Sharing::Shared, Access::ReadOnly);
    EXPECT_EQ(reader->recordCount(), 2u);
    reader->goTo(1);
    EXPECT_EQ(reader->get("M").asText(), "note");
    if (commit)
      committed = bytes;
    else
      EXPECT_EQ(bytes, committed);
    // Both handles close before the files are removed, so the second round starts from newly
    // created files and its bytes can be compared with the first.
    reader.reset();
    t.reset();
    std::filesystem::remove(dir / "T.DBF");
    std::filesystem::remove(dir / "T.DBT");
  }
}

// Each handle appends in turn, and each must take account of the other's records before it picks a
// number. If it relied on the count from its own opening, b would also write record 1 and
// overwrite what a put there.
TEST(TableRecords, TwoSharedOpensSeeEachOthersAppends) {
  TempDir dir;
  Table::create(dir / "T.DBF", {{"N", 'N', 3, 0}});
  auto a = openTable(dir / "T.DBF", Sharing::Shared);
  auto b = openTable(dir / "t.dbf", Sharing::Shared);
  a->appendBlank();
  a->set(0, Value::number(1));
  b->appendBlank();
  b->set(0, Value::number(2));
  EXPECT_EQ(b->recordNumber(), 2u);
  a->appendBlank();
  a->set(0, Value::number(3));
  EXPECT_EQ(a->recordNumber(), 3u);
  a->commit();
  b->commit();
  EXPECT_EQ(a->recordCount(), 3u);
  EXPECT_EQ(b->recordCount(), 3u);
  b->goTo(1);
  EXPECT_EQ(b->get("N").asNumber(), 1);
  b->goTo(3);
  EXPECT_EQ(b->get("N").asNumber(), 3);
  // Both calls rebuild the table under the other handle's feet, so they throw when the table was
  // opened shared.
  EXPECT_THROW(a->pack(), DbfError);
  EXPECT_THROW(a->zap(), DbfError);
}

TEST(TableRecords, ReadOnlyTablesRefuseChanges) {
  TempDir dir;
  Table::create(dir / "T.DBF", {{"N", 'N', 3, 0}});
  {
    auto t = openTable(dir / "T.DBF");
    // The table needs a real record: on the phantom row a set is dropped silently, so the refusals
    // below couldn't be told from that.
    t->appendBlank();
  }
  const std::string before = readFile(dir / "T.DBF");
  auto t = openTable(dir / "T.DBF", Sharing::Shared, Access::ReadOnly);
  EXPECT_TRUE(t->isReadOnly());
  EXPECT_THROW(t->set(0, Value::number(4)), DbfError);
  EXPECT_THROW(t->appendBlank(), DbfError);
  EXPECT_THROW(t->deleteRecord(), DbfError);
  t.reset();
  // Compares every byte, so a header rewritten at closing, even with the same records, would be
  // noticed if it changed anything.
  EXPECT_EQ(readFile(dir / "T.DBF"), before);
}

TEST(TableRecords, FileNamesMatchWhateverTheirCase) {
  TempDir dir;
  Table::create(dir / "TLR079a.DBF", {{"A", 'C', 1, 0}});
  auto t = openTable(dir / "tlr079A.dbf");
  // The path holds the name as it is on the disk, not the spelling used to open it.
  EXPECT_EQ(t->path().filename(), "TLR079a.DBF");
  t.reset();
  // Creating under another spelling replaces the file rather than adding one.
  Table::create(dir / "tlr079a.dbf", {{"B", 'C', 2, 0}, {"M", 'M', 10, 0}});
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    names.push_back(e.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  // The new spelling has taken the old one's place, and the memo file takes its base name and the
  // lower case of its extension from the table.
  EXPECT_EQ(names, (std::vector<std::string>{"tlr079a.dbf", "tlr079a.dbt"}));
  EXPECT_EQ(openTable(dir / "TLR079A.DBF")->fields()[0].name, "B");
  // A missing file is reported in the status that open returns, not by an exception.
  EXPECT_EQ(Table::open(dir / "absent.dbf", Sharing::Shared).status, OpenStatus::NotFound);
}

TEST(TableRecords, CreateRefusesToReplaceATableInUse) {
  TempDir dir;
  Table::create(dir / "T.DBF", {{"A", 'C', 1, 0}});
  auto t = openTable(dir / "T.DBF", Sharing::Shared);
  t->appendBlank();
  t->commit();
  // The other spelling matters: the check must find the open table by its file, not by the exact
  // name. The checks after it show that the refused call left the table as it was.
  EXPECT_THROW(Table::create(dir / "t.dbf", {{"B", 'C', 1, 0}}), DbfError);
  EXPECT_EQ(t->recordCount(), 1u);
  EXPECT_TRUE(std::filesystem::exists(dir / "T.DBF"));
}

// Records what the observer hears.
struct RecordingObserver : Table::Observer {
  // Record number and former bytes of each write, in order. The bytes are copied into a string, so
  // they don't depend on the buffer behind the view the observer is given.
  std::vector<std::pair<std::uint32_t, std::string>> written;
  int rebuilt = 0;
  void recordWritten(Table&, std::uint32_t number, std::string_view before) override {
    written.emplace_back(number, std::string(before));
  }
  void tableRebuilt(Table&) override { ++rebuilt; }
};

// The changes to a record are gathered and written when the table leaves it, appends another or is
// flushed, so the observer hears of writes and not of each set.
TEST(TableRecords, ObserverHearsEveryWrittenRecordWithItsFormerBytes) {
  TempDir dir;
  Table::create(dir / "T.DBF", {{"A", 'C', 2, 0}});
  auto t = openTable(dir / "T.DBF");
  RecordingObserver seen;
  t->setObserver(&seen);
  t->appendBlank();
  t->set(0, Value::text("aa"));
  t->appendBlank();  // writes record 1
  t->set(0, Value::text("bb"));
  t->goTo(1);  // writes record 2
  t->goTo(2);  // nothing changed: nothing written
  t->set(0, Value::text("cc"));
  // A change of value and a deletion on the same record reach the observer as one write.
  t->deleteRecord();
  t->flushRecord();
  ASSERT_EQ(seen.written.size(), 3u);
  // A record that is new has no former bytes, so it arrives with an empty string. A rewritten one
  // brings its whole old record, deletion flag included.
  EXPECT_EQ(seen.written[0], std::make_pair(1u, std::string()));
  EXPECT_EQ(seen.written[1], std::make_pair(2u, std::string()));
  EXPECT_EQ(seen.written[2], std::make_pair(2u, std::string(" bb")));
  EXPECT_EQ(t->rawRecord(), "*cc");
  // A view lays the table's fields over bytes supplied by the caller, so an observer can read the
  // old values while the table already holds the new ones.
  RecordView before(*t, " bb");
  EXPECT_EQ(before.fieldValue(before.fieldIndex("a")).asText(), "bb");
  EXPECT_FALSE(before.isDeleted());
  t->pack();
  t->zap();
  // Once for the pack and once for the zap; neither adds entries for single records.
  EXPECT_EQ(seen.rebuilt, 2);
}

using Step = std::function<void(Table&)>;
// A table's hold turned on or off (one of Table's hold calls).
using Hold = std::function<void(Table&, bool)>;
// Stands in on the side written at once, so that runs which switch the hold in mid-course can use
// the same steps there.
const Hold kNoHold = [](Table&, bool) {};

// A record takes 21 bytes with its flag. The run of 7000 appends therefore makes 147,000 bytes,
// more than twice the 64 KB held at once, while 2000 make 42,000 and stay below it. Codes must
// keep to four digits to fit CODE.
std::vector<FieldDef> heldTableFields() {
  return {{"NAME", 'C', 6, 0}, {"CODE", 'N', 4, 0}, {"NOTE", 'M', 10, 0}};
}

// Runs of appends, changes, reads and the table's other calls, to be made
// once with a hold and once without.
std::vector<std::vector<Step>> heldWriteRuns(const Hold& hold) {
  // Appends a record and fills it. Every third code also gets a memo, so the runs mix records with
  // and without one.
  const auto append = [](int code) {
    return Step([code](Table& t) {
      t.appendBlank();
      t.set("CODE", Value::number(code));
      t.set("NAME", Value::text("n" + std::to_string(code)));
      if (code % 3 == 0) t.set("NOTE", Value::memo("note " + std::to_string(code)));
    });
  };
  // Leaves the table standing on the changed record with the change not yet flushed, so the next
  // step decides when it is written.
  const auto change = [](std::uint32_t record, int code) {
    return Step([record, code](Table& t) {
      t.goTo(record);
      t.set("CODE", Value::number(code));
    });
  };
  // Its purpose is the move, which makes the table fetch a record that may still be held back.
  // NAME comes padded to six characters, so the check passes for a blank name too.
  const auto read = [](std::uint32_t record) {
    return Step([record](Table& t) {
      t.goTo(record);
      EXPECT_FALSE(t.fieldValue(0).asText().empty());
    });
  };
  // A run is known by its position here, counted from 0. The test of whole-file holds names runs
  // 6, 7, 8 and 11 as those that end the hold, so a run put in or moved must be matched there.
  return {
      {append(1), append(2), append(3)},
      {append(1), append(2), change(2, 20), append(3), change(3, 30)},
      {append(1), append(2), read(1), append(3), append(4), change(1, 10), append(5)},
      {append(1), append(2), Step([](Table& t) { t.deleteRecord(); }), append(3)},
      {append(1), append(2), Step([](Table& t) { t.flush(); }), append(3), append(4)},
      {append(1), append(2), Step([](Table& t) { t.commit(); }), append(3)},
      {append(1), append(2), Step([](Table& t) { t.zap(); }), append(3), append(4)},
      {append(1), append(2), Step([](Table& t) { t.deleteRecord(); }), append(3),
       Step([](Table& t) { t.pack(); }), append(4)},
      {append(1), append(2), Step([hold](Table& t) { hold(t, false); }), append(3),
       Step([hold](Table& t) { hold(t, true); }), append(4), append(5)},
      {append(1), append(2), Step([](Table& t) { t.appendBlank(); }), read(1), append(4)},
      // More than is held back at once (64 KB): written a stretch at a time.
      {Step([&append](Table& t) {
         for (int code = 1; code <= 7000; ++code) append(code)(t);
       }),
       change(3500, 1), read(6999), append(7001)},
      // Held again over a table written in full: the changes lie apart.
      {Step([&append](Table& t) {
         for (int code = 1; code <= 2000; ++code) append(code)(t);
       }),
       Step([hold](Table& t) { hold(t, false); }), Step([hold](Table& t) { hold(t, true); }),
       change(1000, 5), append(2001)},
  };
}

// The table and memo files HELD and ATONCE, and their records read back,
// are the same.
void expectTheSameTables(const std::filesystem::path& dir, std::size_t run) {
  EXPECT_EQ(readFile(dir / "HELD.DBF"), readFile(dir / "ATONCE.DBF")) << "run " << run;
  EXPECT_EQ(readFile(dir / "HELD.DBT"), readFile(dir / "ATONCE.DBT")) << "run " << run;
  auto again = openTable(dir / "HELD.DBF");
  auto atOnce = openTable(dir / "ATONCE.DBF");
  // The assertion leaves only this function, which keeps the loop from going to records that one
  // of the tables lacks; the caller goes on with its next run.
  ASSERT_EQ(again->recordCount(), atOnce->recordCount());
  for (std::uint32_t n = 1; n <= again->recordCount(); ++n) {
    again->goTo(n);
    atOnce->goTo(n);
    EXPECT_EQ(again->rawRecord(), atOnce->rawRecord());
  }
}

// One table written twice by the same steps, once holding its appends:
// the files are the same at every point where the file is read, written
// elsewhere, committed or closed.
TEST(TableRecords, AppendsHeldBackGiveTheSameFilesAsAppendsWrittenAtOnce) {
  TempDir dir;
  const Hold holdAppends = [](Table& t, bool on) { t.holdAppends(on); };
  for (std::size_t r = 0; r < heldWriteRuns(kNoHold).size(); ++r) {
    // The unheld table is written first, because the held one is compared with its files before
    // the loop ends.
    for (const bool hold : {false, true}) {
      const std::vector<Step> steps = heldWriteRuns(hold ? holdAppends : kNoHold)[r];
      const std::string name = hold ? "HELD" : "ATONCE";
      Table::create(dir / (name + ".DBF"), heldTableFields());
      auto table = openTable(dir / (name + ".DBF"));
      if (hold) table->holdAppends(true);
      for (const Step& step : steps) step(*table);
      table->commit();
      if (hold) {
        // Compared after the commit but while the held table is still open, so the close can't be
        // what wrote the missing records.
        EXPECT_EQ(readFile(dir / "HELD.DBF"), readFile(dir / "ATONCE.DBF")) << "run " << r;
      }
      table.reset();
    }
    expectTheSameTables(dir.path(), r);
  }
}

// The same steps with every write to the table's files held back (and the
// smaller holds a walk takes besides): the files are the same once the hold
// ends, and until then, unless a step ends it, the disk has none of it.
TEST(TableRecords, WritesHeldBackWholeGiveTheSameFilesAsWritesMadeAtOnce) {
  TempDir dir;
  // The first kind takes only the whole-file hold; the second takes the two smaller holds inside
  // it, which must not change the outcome.
  const std::vector<Hold> holds{
      [](Table& t, bool on) { t.holdWrites(on); },
      [](Table& t, bool on) {
        t.holdAppends(on);
        t.holdMemoHeader(on);
        t.holdWrites(on);
      },
  };
  for (const Hold& holdAll : holds) {
    for (std::size_t r = 0; r < heldWriteRuns(kNoHold).size(); ++r) {
      // Zap, pack and the hold's own end write what is held.
      const bool endsTheHold = (r >= 6 && r <= 8) || r == 11;
      for (const bool hold : {false, true}) {
        const std::vector<Step> steps = heldWriteRuns(hold ? holdAll : kNoHold)[r];
        const std::string name = hold ? "HELD" : "ATONCE";
        Table::create(dir / (name + ".DBF"), heldTableFields());
        auto table = openTable(dir / (name + ".DBF"));
        // The files as created, taken before the hold begins. While the hold lasts, they are what
        // the disk must still show, even after the commit.
        const std::string created = readFile(dir / (name + ".DBF"));
        const std::string createdMemo = readFile(dir / (name + ".DBT"));
        if (hold) holdAll(*table, true);
        for (const Step& step : steps) step(*table);
        table->commit();
        if (hold && !endsTheHold) {
          EXPECT_EQ(readFile(dir / "HELD.DBF"), created) << "run " << r;
          EXPECT_EQ(readFile(dir / "HELD.DBT"), createdMemo) << "run " << r;
        }
        // The hold is ended here, before the close, so the files compared afterwards were written
        // by this call.
        if (hold) holdAll(*table, false);
        table.reset();
      }
      expectTheSameTables(dir.path(), r);
    }
  }
}

// The end of a whole-file hold is where a failed write is heard, naming
// the file; the table holds nothing back afterwards. A close, and a journal
// unit taking the files, end the hold by writing what it held.
TEST(TableRecords, AWholeFileHoldEndsByWritingItsFilesOrSayingWhyNot) {
  TempDir dir;
  // Installs itself when built and removes itself when destroyed, so no later test meets it,
  // however this one ends. It is declared before the tables, so it outlives them.
  struct FailingWrite : EngineHook {
    FailingWrite() { setEngineHook(this); }
    ~FailingWrite() override { setEngineHook(nullptr); }
    bool failing = false;
    bool allowWrite(const std::filesystem::path&) override { return !failing; }
  } hook;
  // Ends with a commit on purpose: under a hold, that too must leave its writes for the end.
  const auto fill = [](Table& t) {
    for (int code = 1; code <= 3; ++code) {
      t.appendBlank();
      t.set("CODE", Value::number(code));
      t.set("NOTE", Value::memo("note"));
    }
    t.commit();
  };

  Table::create(dir / "FAIL.DBF", heldTableFields());
  auto table = openTable(dir / "FAIL.DBF");
  table->holdWrites(true);
  fill(*table);
  // Set only after the records are in, so the first write to fail is the one made when the hold
  // ends.
  hook.failing = true;
  try {
    table->holdWrites(false);
    ADD_FAILURE() << "the failed write was not heard";
  } catch (const DbfError& e) {
    // The shortened name matches both FAIL.DBF and FAIL.DBT, so it doesn't matter which of the two
    // fails first.
    EXPECT_NE(std::string(e.what()).find("FAIL.DB"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos);
  }
  // Nothing is held any more: the header's count goes to the disk.
  hook.failing = false;
  // Ending a hold that is already over does nothing, even after it ended in an error.
  EXPECT_NO_THROW(table->holdWrites(false));
  table->appendBlank();
  table->flush();
  // The three records from before the failure still count, so the new one is the fourth. A count
  // of 0 here would mean that the hold was still in force.
  EXPECT_EQ(le32(readFile(dir / "FAIL.DBF"), 4), 4u) << "still held";
  table.reset();

  // The two ways to end a hold without asking: destroying the table, and taking its open files,
  // where only the side effect matters.
  const std::vector<std::function<void(std::unique_ptr<Table>&)>> endings{
      [](std::unique_ptr<Table>& t) { t.reset(); },
      [](std::unique_ptr<Table>& t) { (void)t->openFiles(); },
  };
  for (std::size_t e = 0; e < endings.size(); ++e) {
    for (const bool hold : {false, true}) {
      const std::string name = hold ? "HELD" : "ATONCE";
      Table::create(dir / (name + ".DBF"), heldTableFields());
      auto held = openTable(dir / (name + ".DBF"));
      if (hold) held->holdWrites(true);
      fill(*held);
      endings[e](held);
    }
    expectTheSameTables(dir.path(), e);
  }
}

TEST(TableRecords, AppendsHeldBackAreWrittenBeforeTheFileIsReadAgain) {
  TempDir dir;
  Table::create(dir / "T.DBF", {{"CODE", 'N', 4, 0}});
  auto table = openTable(dir / "T.DBF");
  table->holdAppends(true);
  for (int code = 1; code <= 5; ++code) {
    table->appendBlank();
    table->set("CODE", Value::number(code));
  }
  // Measured after this goTo, so the size shows whether going to the current record wrote anything
  // out.
  table->goTo(5);  // the record it stands on: nothing read
  const std::size_t heldSize = readFile(dir / "T.DBF").size();
  table->goTo(2);  // a record read: the file holds them all first
  EXPECT_EQ(table->number(0), 2);
  // The growth shows both that the appends had been held back until now and that reading record 2
  // wrote them first.
  EXPECT_GT(readFile(dir / "T.DBF").size(), heldSize);
  // A shared table holds nothing back.
  Table::create(dir / "S.DBF", {{"CODE", 'N', 4, 0}});
  auto shared = openTable(dir / "S.DBF", Sharing::Shared);
  shared->holdAppends(true);
  shared->appendBlank();
  shared->set("CODE", Value::number(7));
  shared->flushRecord();
  const std::string file = readFile(dir / "S.DBF");
  // The number is right-aligned in its four places. Finding it after flushRecord alone, with no
  // commit or close, shows that holdAppends had no effect on a shared table.
  EXPECT_NE(file.find("   7"), std::string::npos);
}

}  // namespace
}  // namespace tlr::dbf
