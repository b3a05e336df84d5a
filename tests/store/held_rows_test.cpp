// Rows held in memory while a walk adds to them: after each write a held
// row reads back what the table reads back after the same write, and once
// written back the table and memo files are byte for byte those of writing
// straight into the table.

#include "store/held_rows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/store/store_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;
using xbase::Value;

struct Write {
  std::uint32_t record;
  std::string_view field;
  Value value;
  bool asNumber = false;  // setNumber() rather than set()
};

std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// How a field reads, as one text.
std::string shown(const dbf::FieldDef& field, const Value& value) {
  switch (field.type) {
    case 'N':
      return xbase::str(value.asNumber(), 20, 6);
    case 'D':
      return value.asDate().dtos();
    case 'L':
      return value.asLogical() ? "T" : "F";
    default:
      return value.asText();
  }
}

class HeldRowsTest : public ::testing::Test {
 protected:
  testing::DataFolder folder;

  // A table of every kind of field with two records, open exclusively.
  static dbf::WorkArea& table(const std::string& name) {
    dbf::Table::create(name + ".dbf", {{"CODE", 'N', 4, 0},
                                       {"AVG", 'N', 6, 2},
                                       {"WHEN", 'D', 8, 0},
                                       {"FLAG", 'L', 1, 0},
                                       {"NAME", 'C', 5, 0},
                                       {"NOTE", 'M', 10, 0},
                                       {"MORE", 'M', 10, 0}});
    const auto used = workspace().use(name + ".dbf", name, dbf::Sharing::Exclusive);
    EXPECT_NE(used.area, nullptr) << used.message;
    dbf::WorkArea& area = *used.area;
    for (int code : {1, 2}) {
      area.appendBlank();
      area.set("CODE", Value::number(code));
    }
    area.commit();
    return area;
  }

  // Gives field `name` of a held row and of the same row written straight
  // into the table `inputs.size()` numbers, each worked out by `next` from
  // an input and what the row reads now; the held row must read back what
  // the table reads, and leave the same file.
  void expectHeldNumbersAsTheTable(const char* name, const std::vector<double>& inputs,
                                   double (*next)(double input, double now)) {
    dbf::WorkArea& direct = table("direct");
    dbf::WorkArea& held = table("held");
    const int field = direct.fieldIndex(name);
    store::HeldRows rows(held);
    direct.goTo(1);
    store::HeldRow& row = rows.row(1);
    for (const double input : inputs) {
      SCOPED_TRACE(input);
      direct.setNumber(field, next(input, direct.number(field)));
      row.setNumber(field, next(input, row.number(field)));
      EXPECT_EQ(row.number(field), direct.number(field));
      EXPECT_EQ(std::signbit(row.number(field)), std::signbit(direct.number(field)));
    }
    rows.write();
    direct.commit();
    held.commit();
    EXPECT_EQ(fileBytes(folder.path() / "held.dbf"), fileBytes(folder.path() / "direct.dbf"));
  }
};

TEST_F(HeldRowsTest, ReadsAndLeavesWhatWritingIntoTheTableWould) {
  const std::string longText(600, 'L');
  const std::string longerText(700, 'M');
  const std::vector<Write> writes{
      {1, "CODE", Value::number(5), true},
      {1, "CODE", Value::number(12345), true},  // too wide: the largest that fits
      {2, "CODE", Value::number(-3), true},
      {1, "AVG", Value::number(1.0 / 3), true},
      {1, "AVG", Value::number(2.005), true},
      {2, "AVG", Value::number(1234.567), true},
      {2, "AVG", Value::number(-0.001), true},
      {1, "AVG", Value::number(7.125)},
      {1, "WHEN", Value::date(Date::fromYmd(2024, 5, 4))},
      {2, "WHEN", Value::date(Date())},
      {1, "FLAG", Value::logical(true)},
      {1, "NAME", Value::text("abcdefg")},
      // Memos: new blocks, texts that fit the blocks they have, a text that
      // outgrows them, an emptied memo written again.
      {1, "NOTE", Value::text("<not batted>")},
      {2, "NOTE", Value::text("abc")},
      {1, "NOTE", Value::text("first best")},
      {1, "MORE", Value::text("x")},
      {1, "NOTE", Value::text(longText)},
      {1, "NOTE", Value::text("short")},
      {1, "NOTE", Value::text(longerText)},
      {2, "NOTE", Value::text("")},
      {1, "MORE", Value::text("")},
      {2, "NOTE", Value::text("again")},
      {2, "CODE", Value::number(7), true},
  };

  dbf::WorkArea& direct = table("direct");
  dbf::WorkArea& held = table("held");
  const std::vector<dbf::FieldDef>& fields = direct.table().fields();
  store::HeldRows rows(held);
  for (const Write& write : writes) {
    SCOPED_TRACE(std::to_string(write.record) + " " + std::string(write.field));
    const int field = direct.fieldIndex(write.field);
    direct.goTo(write.record);
    store::HeldRow& row = rows.row(write.record);
    if (write.asNumber) {
      direct.setNumber(field, write.value.asNumber());
      row.setNumber(field, write.value.asNumber());
      EXPECT_EQ(row.number(field), direct.number(field));
    } else {
      direct.set(field, write.value);
      row.set(field, write.value);
    }
    const dbf::FieldDef& def = fields[static_cast<std::size_t>(field)];
    EXPECT_EQ(shown(def, row.value(field)), shown(def, direct.fieldValue(field)));
  }
  // Fields never written read as the table has them.
  direct.goTo(2);
  EXPECT_EQ(rows.row(2).value(direct.fieldIndex("NAME")).asText(), direct.get("NAME").asText());

  rows.write();
  direct.commit();
  held.commit();
  EXPECT_EQ(fileBytes(folder.path() / "held.dbf"), fileBytes(folder.path() / "direct.dbf"));
  EXPECT_EQ(fileBytes(folder.path() / "held.dbt"), fileBytes(folder.path() / "direct.dbt"));
  held.goTo(1);
  EXPECT_EQ(held.get("NOTE").asText(), longerText);
  EXPECT_EQ(held.get("CODE").asNumber(), 9999);
}

// A walk adds into fields with decimals row after row and reads each sum
// back as the field stores it: rounded half away from zero, the halves that
// binary noise hides included, and held at what fits when too wide.
TEST_F(HeldRowsTest, SumsWithDecimalsReadBackAsTheTableRoundsThem) {
  // Averages that are exact halves of the last place (25 / 8), decimal
  // halves a double only comes near (2.005), and their negatives.
  std::vector<double> deltas{25.0 / 8, 0.375,   -25.0 / 8, -0.375,  1.0 / 16, -1.0 / 16, 0.1,
                             0.2,      2.005,   -0.005,    0.125,   -4.335,   1.0 / 3,   -2.0 / 3,
                             12.5,     999.995, -1000,     -99.995, 0.004999, -0.0049};
  // Points of many innings: hundredths, thousandths and thirds.
  std::uint32_t seed = 12345;
  for (int i = 0; i < 400; ++i) {
    seed = seed * 1103515245u + 12345u;
    const double units = static_cast<double>((seed >> 8) % 4001) - 2000;
    deltas.push_back(i % 3 == 0 ? units / 100 : i % 3 == 1 ? units / 1000 : units / 3);
  }
  expectHeldNumbersAsTheTable("AVG", deltas, [](double delta, double now) { return now + delta; });
}

// A whole number a field of no decimals holds in all its places is kept as
// it stands; one a place wider, or a minus too many, reads back as the
// table cuts it.
TEST_F(HeldRowsTest, WholeNumbersAtTheEdgesOfTheFieldReadBackAsTheTableHasThem) {
  const std::vector<double> values{0,     -0.0,  1,        999,    1000,   9999,  10000,
                                   99999, -1,    -999,     -1000,  -9999,  12.5,  -12.5,
                                   1e15,  -1e15, 1e15 - 1, 2.0e-9, 9998.5, -998.5};
  // CODE: four places, no decimals.
  expectHeldNumbersAsTheTable("CODE", values, [](double value, double) { return value; });
}

// A walk sets a player's dates directly, the same date again and again; the
// row must read and leave what setting each date as a value would.
TEST_F(HeldRowsTest, DatesSetDirectlyReadAndLeaveWhatTheTableHas) {
  const std::vector<Date> dates{Date::fromYmd(2024, 5, 4),
                                Date::fromYmd(2024, 5, 4),
                                Date(),
                                Date(),
                                Date::fromYmd(1899, 12, 31),
                                Date::fromYmd(2024, 5, 4),
                                Date::fromYmd(1, 1, 1).plusDays(-400)};
  dbf::WorkArea& direct = table("direct");
  dbf::WorkArea& held = table("held");
  const int when = direct.fieldIndex("WHEN");
  store::HeldRows rows(held);
  direct.goTo(1);
  store::HeldRow& row = rows.row(1);
  for (const Date date : dates) {
    SCOPED_TRACE(date.dtos());
    direct.set(when, Value::date(date));
    row.setDate(when, date);
    EXPECT_EQ(row.date(when), direct.get("WHEN").asDate());
  }
  // A field of another kind takes the date as set() converts it.
  const int name = direct.fieldIndex("NAME");
  direct.set(name, Value::date(Date::fromYmd(2023, 1, 2)));
  row.setDate(name, Date::fromYmd(2023, 1, 2));
  EXPECT_EQ(row.value(name).asText(), direct.get("NAME").asText());
  rows.write();
  direct.commit();
  held.commit();
  EXPECT_EQ(fileBytes(folder.path() / "held.dbf"), fileBytes(folder.path() / "direct.dbf"));
}

// A stored memo is not read to know whether a text of one block fits it;
// a longer text still takes new blocks when it is set, in the order writing
// straight into the table takes them.
TEST_F(HeldRowsTest, StoredMemosTakeLongerTextsInTheOrderTheTableWould) {
  const std::vector<Write> writes{
      {1, "NOTE", Value::text("a best of one block")},
      {2, "NOTE", Value::text(std::string(600, 'a'))},
      {1, "NOTE", Value::text(std::string(700, 'b'))},
      {2, "MORE", Value::text("new blocks")},
      {1, "NOTE", Value::text("short again")},
      {2, "NOTE", Value::text(std::string(1100, 'c'))},
  };
  dbf::WorkArea& direct = table("direct");
  dbf::WorkArea& held = table("held");
  for (dbf::WorkArea* area : {&direct, &held}) {
    for (const std::uint32_t record : {1u, 2u}) {
      area->goTo(record);
      area->set("NOTE", Value::text("stored " + std::to_string(record)));
    }
    area->commit();
  }
  store::HeldRows rows(held);
  for (const Write& write : writes) {
    const int field = direct.fieldIndex(write.field);
    direct.goTo(write.record);
    direct.set(field, write.value);
    rows.row(write.record).set(field, write.value);
  }
  rows.write();
  direct.commit();
  held.commit();
  EXPECT_EQ(fileBytes(folder.path() / "held.dbf"), fileBytes(folder.path() / "direct.dbf"));
  EXPECT_EQ(fileBytes(folder.path() / "held.dbt"), fileBytes(folder.path() / "direct.dbt"));
}

// A walk leaves an empty text alone where the held memo is emptied
// already; anywhere else the empty text must still be set.
TEST_F(HeldRowsTest, OnlyAMemoEmptiedAlreadyIsLeftAloneByAnEmptyText) {
  dbf::WorkArea& held = table("held");
  const int note = held.fieldIndex("NOTE");
  const int more = held.fieldIndex("MORE");
  held.goTo(1);
  held.set(note, Value::text("stored"));
  held.commit();
  store::HeldRows rows(held);
  store::HeldRow& stored = rows.row(1);
  store::HeldRow& empty = rows.row(2);
  EXPECT_FALSE(stored.emptiedAlready(note));  // a text in its blocks
  EXPECT_FALSE(empty.emptiedAlready(note));   // no text, none written
  EXPECT_FALSE(stored.emptiedAlready(held.fieldIndex("NAME")));
  const std::vector<std::pair<std::string, bool>> steps{
      {"", true}, {"", true}, {"again", false}, {"", true}, {std::string(600, 'x'), false}};
  for (const auto& [text, emptied] : steps) {
    SCOPED_TRACE(text.substr(0, 10));
    stored.set(note, Value::text(text));
    empty.set(more, Value::text(text));
    EXPECT_EQ(stored.emptiedAlready(note), emptied);
    EXPECT_EQ(empty.emptiedAlready(more), emptied);
    EXPECT_EQ(stored.value(note).asText(), text);
  }
  // A first text waiting for its blocks is held in none.
  dbf::WorkArea& other = table("other");
  store::HeldRows waiting(other, store::NewMemoBlocks::WhenWritten);
  store::HeldRow& first = waiting.row(1);
  first.set(note, Value::text("first"));
  EXPECT_FALSE(first.emptiedAlready(note));
  first.set(note, Value::text(""));
  EXPECT_TRUE(first.emptiedAlready(note));
}

TEST_F(HeldRowsTest, FirstMemoTextsWaitingForTheirBlocksLeaveTheSameFiles) {
  // Each row's memos written, then the row written back, as the walk does
  // with a match's row: texts that grow within their blocks, grow past
  // them, shrink, and empty.
  const std::vector<std::vector<std::string>> texts{
      {"Alan Adams\r\n", "Alan Adams\r\nBrian Baker\r\n"},
      {std::string(300, 'a'), std::string(600, 'b'), "short"},
      {std::string(700, 'c'), "shorter"},
      {"x", ""},
      {"only"},
  };
  dbf::WorkArea& direct = table("direct");
  dbf::WorkArea& held = table("held");
  for (int more = 0; more < 3; ++more) {
    for (dbf::WorkArea* area : {&direct, &held}) {
      area->appendBlank();
      area->commit();
    }
  }
  store::HeldRows rows(held, store::NewMemoBlocks::WhenWritten);
  const int note = direct.fieldIndex("NOTE");
  for (std::size_t at = 0; at < texts.size(); ++at) {
    const auto record = static_cast<std::uint32_t>(at + 1);
    direct.goTo(record);
    for (const std::string& text : texts[at]) {
      direct.set(note, Value::text(text));
      rows.row(record).set(note, Value::text(text));
      EXPECT_EQ(rows.row(record).value(note).asText(), direct.fieldValue(note).asText());
    }
    rows.write();
  }
  direct.commit();
  held.commit();
  EXPECT_EQ(fileBytes(folder.path() / "held.dbf"), fileBytes(folder.path() / "direct.dbf"));
  EXPECT_EQ(fileBytes(folder.path() / "held.dbt"), fileBytes(folder.path() / "direct.dbt"));
}

}  // namespace
}  // namespace tlr::test
