// Damaged tables and memo files give a clear error naming the file, never
// a crash, and nothing is written because of them.
#include <gtest/gtest.h>

#include <functional>

#include "platform/dbf/table.h"
#include "table_support.h"

namespace tlr::dbf {
namespace {

using table_test::openTable;
using table_test::readFile;
using table_test::TempDir;
using table_test::writeFile;

// A good table of three records with memos, written by the engine.
void makeGoodTable(const std::filesystem::path& path) {
  // The damage offsets below are worked out from this layout, so kHeaderLength and kRecordLength
  // must change together with these fields.
  Table::create(path, {{"NAME", 'C', 10, 0}, {"RUNS", 'N', 5, 0}, {"NOTE", 'M', 10, 0}});
  auto t = openTable(path);
  for (int i = 1; i <= 3; ++i) {
    t->appendBlank();
    t->set("NAME", Value::text("player" + std::to_string(i)));
    t->set("RUNS", Value::number(i * 10));
    t->set("NOTE", Value::memo("note " + std::to_string(i)));
  }
}

// A 32-byte prologue, one 32-byte descriptor for each of the three fields and a terminator byte
// make 129. A record is the deletion flag and the field widths, 26 bytes, so record 2 starts at
// 155.
constexpr std::size_t kHeaderLength = 32 + 3 * 32 + 1;
constexpr std::size_t kRecordLength = 1 + 10 + 5 + 10;

struct Damage {
  const char* name;
  // Edits the whole file image in memory; the test then writes it back over the good table.
  std::function<void(std::string&)> apply;
  const char* reason;  // part of the message
};

// GoogleTest finds this by argument type and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.name;
}

class TableDamage : public ::testing::TestWithParam<Damage> {};

// The damage is reported through the outcome's status and message, with no table handed back,
// rather than by an exception. The file is opened as hurt.dbf while the message must say HURT.DBF,
// the name it has on disk. Both files are compared afterwards with what they held just before the
// opens.
TEST_P(TableDamage, OpenReportsItNamingTheFileAndChangesNothing) {
  TempDir dir;
  const auto path = dir / "HURT.DBF";
  makeGoodTable(path);
  std::string bytes = readFile(path);
  GetParam().apply(bytes);
  writeFile(path, bytes);
  const std::string memoBefore = readFile(dir / "HURT.DBT");

  for (Sharing sharing : {Sharing::Exclusive, Sharing::Shared}) {
    OpenOutcome outcome = Table::open(dir / "hurt.dbf", sharing);
    EXPECT_EQ(outcome.status, OpenStatus::Damaged);
    EXPECT_FALSE(outcome.table);
    EXPECT_NE(outcome.message.find("HURT.DBF"), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find(GetParam().reason), std::string::npos) << outcome.message;
  }
  EXPECT_EQ(readFile(path), bytes);
  EXPECT_EQ(readFile(dir / "HURT.DBT"), memoBefore);
}

// Stores the low byte first, as the header's 16-bit lengths are kept: 60000 (0xEA60) becomes 60
// EA. The string must already reach past at + 1.
void putLe16(std::string& b, std::size_t at, int v) {
  b[at] = static_cast<char>(v & 0xFF);
  b[at + 1] = static_cast<char>(v >> 8);
}

// Offsets follow the dBase header: the record count starts at byte 4, the header length is at 8
// and the record length at 10, and a field's type is byte 11 of its descriptor. Cutting to 70
// bytes leaves one whole descriptor and 6 bytes of the second. A count of 9 would need 129 + 9 *
// 26 = 363 bytes, far more than three records give. BadDateWidth turns NAME, 10 wide, into a date.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableDamage,
    ::testing::Values(
        Damage{"Empty", [](std::string& b) { b.clear(); }, "header is short"},
        Damage{"ShortPrologue", [](std::string& b) { b.resize(20); }, "header is short"},
        Damage{"CutInDescriptors", [](std::string& b) { b.resize(70); }, "header is short"},
        Damage{"NotDbase", [](std::string& b) { b[0] = 0x30; }, "not a dBase III table"},
        Damage{"RecordLength", [](std::string& b) { putLe16(b, 10, kRecordLength + 1); },
               "record length"},
        Damage{"HeaderLengthTooSmall", [](std::string& b) { putLe16(b, 8, 10); }, "too small"},
        Damage{"HeaderLengthPastEnd", [](std::string& b) { putLe16(b, 8, 60000); },
               "header is short"},
        Damage{"TruncatedData",
               [](std::string& b) { b.resize(kHeaderLength + 2 * kRecordLength + 5); },
               "truncated"},
        Damage{"CountTooHigh", [](std::string& b) { b[4] = 9; }, "truncated"},
        Damage{"UnknownType", [](std::string& b) { b[32 + 32 + 11] = 'X'; }, "unknown type"},
        Damage{"BadDateWidth", [](std::string& b) { b[32 + 11] = 'D'; }, "not 8 wide"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// The table itself is whole, so the message has to name the memo file and not the table that was
// asked for.
TEST(TableDamageMemo, MissingMemoFileIsNamed) {
  TempDir dir;
  makeGoodTable(dir / "HURT.DBF");
  std::filesystem::remove(dir / "HURT.DBT");
  OpenOutcome outcome = Table::open(dir / "HURT.DBF", Sharing::Exclusive);
  EXPECT_EQ(outcome.status, OpenStatus::Damaged);
  EXPECT_NE(outcome.message.find("HURT.DBT"), std::string::npos) << outcome.message;
}

TEST(TableDamageMemo, ShortMemoHeaderIsNamed) {
  TempDir dir;
  makeGoodTable(dir / "HURT.DBF");
  // 100 bytes end inside the memo file's 512-byte header block.
  std::filesystem::resize_file(dir / "HURT.DBT", 100);
  OpenOutcome outcome = Table::open(dir / "HURT.DBF", Sharing::Exclusive);
  EXPECT_EQ(outcome.status, OpenStatus::Damaged);
  EXPECT_NE(outcome.message.find("HURT.DBT"), std::string::npos) << outcome.message;
}

TEST(TableDamageMemo, PointerPastTheEndThrowsNamingTheMemoFileAndPackKeepsEverything) {
  TempDir dir;
  const auto path = dir / "HURT.DBF";
  makeGoodTable(path);
  std::string bytes = readFile(path);
  // Record 2's memo pointer names block 9999.
  const std::size_t pointer = kHeaderLength + kRecordLength + 1 + 10 + 5;
  // The replacement is exactly as wide as the field, so nothing after it moves. The pointer starts
  // at 129 + 26 + 1 + 10 + 5 = 171.
  bytes.replace(pointer, 10, "      9999");
  writeFile(path, bytes);
  const std::string memoBefore = readFile(dir / "HURT.DBT");

  // The open succeeds: a bad pointer is met when that memo is read, and the other fields and
  // records stay readable.
  auto t = openTable(path);
  t->goTo(1);
  EXPECT_EQ(t->get("NOTE").asText(), "note 1");
  t->goTo(2);
  EXPECT_EQ(t->get("NAME").asText(), "player2   ");
  try {
    t->get("NOTE");
    ADD_FAILURE() << "no error";
  } catch (const DbfError& e) {
    EXPECT_EQ(e.file().filename(), "HURT.DBT");
    EXPECT_NE(std::string(e.what()).find("past the end"), std::string::npos) << e.what();
  }
  // Gives the pack a record to remove. The flush puts the deletion mark in the file before the
  // snapshot, so a difference found later can come only from the pack.
  t->goTo(1);
  t->deleteRecord();
  t->flushRecord();
  const std::string tableBefore = readFile(path);
  // Record 2 is kept, so its unreadable memo stops the pack. It must fail before either file is
  // changed, and the open table must still count three records.
  EXPECT_THROW(t->pack(), DbfError);
  EXPECT_EQ(readFile(path), tableBefore);
  EXPECT_EQ(readFile(dir / "HURT.DBT"), memoBefore);
  EXPECT_EQ(t->recordCount(), 3u);
}

TEST(TableDamageMemo, TruncatedRecordFoundWhileOpenIsAnError) {
  TempDir dir;
  const auto path = dir / "HURT.DBF";
  makeGoodTable(path);
  auto t = openTable(path, Sharing::Shared, Access::ReadOnly);
  // Leaves record 1 whole and 3 bytes of record 2. The table was opened with three records, so
  // going to record 3 must throw instead of passing for a move past the end.
  std::filesystem::resize_file(path, kHeaderLength + kRecordLength + 3);
  EXPECT_THROW(t->goTo(3), DbfError);
}

}  // namespace
}  // namespace tlr::dbf
