// Index keys made from a table's records: the bytes of a text key built in
// place are those of the key's value, whatever the record holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dbf/index_key.h"
#include "platform/dbf/table.h"
#include "table_support.h"

namespace tlr::dbf {
namespace {

using table_test::openTable;
using table_test::TempDir;
using xbase::Date;

// Checks IndexKey against the general evaluator. For each record the key text is compiled and
// evaluated separately, keyBytes turns the value into bytes in the key's own format, and keyInto
// must give the same bytes. The first test does this for many expressions and also for keyFor, the
// second for a key that cannot be evaluated, and the last for plain number fields whose bytes are
// patched straight into the file, so that odd contents are covered too. The table must stand on
// the record before a key is made.
struct Row {
  const char* surname;
  const char* initials;
  double code;
  double batave;
  double batruns;
  const char* memo;
  bool deleted;
};

TEST(IndexKey, TextKeysAreTheBytesOfTheKeysValue) {
  TempDir dir;
  Table::create(dir / "AVE.DBF", {{"SURNAME", 'C', 20, 0},
                                  {"INITIALS", 'C', 8, 0},
                                  {"CODE", 'N', 4, 0},
                                  {"BATAVE", 'N', 6, 2},
                                  {"BATRUNS", 'N', 5, 0},
                                  {"WHEN", 'D', 8, 0},
                                  {"FLAG", 'L', 1, 0},
                                  {"NOTE", 'M', 10, 0},
                                  {"EMPTY", 'N', 3, 0}});
  // The third row overfills both text fields: its surname has 22 characters for 20 columns and its
  // initials 10 for 8. The second has code 0, so the loop below leaves its number, date and
  // logical fields blank, and dividing by code meets a zero there.
  const std::vector<Row> rows{
      {"Smith", "JA", 12, 45.5, 910, "a note", false},
      {"", "", 0, 0, 0, "", false},
      {"O'Neill-Jones Longname", "ABCDEFGHIJ", -7, -3.25, -12, "x", false},
      {"smith", "j", 999, 999.99, 99999, "", true},
      {"Penalty Runs", "", -1, 0.005, 1, "memo text longer than the key", false},
  };
  auto table = openTable(dir / "AVE.DBF");
  for (const Row& row : rows) {
    table->appendBlank();
    table->set("SURNAME", Value::text(row.surname));
    table->set("INITIALS", Value::text(row.initials));
    if (row.code != 0) {
      table->set("CODE", Value::number(row.code));
      table->set("BATAVE", Value::number(row.batave));
      table->set("BATRUNS", Value::number(row.batruns));
      table->set("WHEN", Value::date(Date::fromYmd(2001, 2, 3)));
      table->set("FLAG", Value::logical(true));
    }
    if (*row.memo) table->set("NOTE", Value::memo(row.memo));
    // A deleted record still has to give a key; the loop below asks for one from each row.
    if (row.deleted) table->deleteRecord();
  }
  table->flushRecord();

  // EMPTY is never set, so STR( empty ) works on a blank field in each record. The last four keys
  // are not plain text: they yield a descending number, a number, a date and a logical value.
  const std::vector<std::string> keys{
      "surname",
      "surname-initials",
      "UPPER( surname ) + UPPER( initials ) + STR( code )",
      "DESCEND( STR( batave ) + STR( batruns ) ) + STR( code ) + surname-initials",
      "STR( batave * 100 ) + STR( batruns / code * 10000 ) + surname-initials",
      "DESCEND( STR( batruns ) ) + STR( empty ) + surname-initials",
      "DESCEND( STR( code ) + IIF( flag, \"1\", \"0\" ) ) + surname-initials",
      "DTOS( when ) + surname",
      "DESCEND( DTOS( when ) ) + LEFT( surname, 3 )",
      "note + surname",
      "IIF( flag, surname, initials )",
      "STR( code ) + note",
      "DESCEND( batave + batruns )",
      "code",
      "when",
      "flag",
  };
  for (const std::string& text : keys) {
    const IndexKey key(text, "", *table, dir / "X.NTX");
    const xbase::CompiledExpression general = xbase::compile(text);
    // Starts with stale text and is reused for each record without clearing, so keyInto must
    // replace the contents; appending, or leaving an old tail behind a shorter key, would fail the
    // comparison.
    std::string buffer = "left from the record before";
    for (std::uint32_t record = 1; record <= rows.size(); ++record) {
      table->goTo(record);
      xbase::SingleAreaContext context(*table);
      const std::string expected = keyBytes(general->evaluate(context), key.format());
      ASSERT_TRUE(key.keyInto(*table, nullptr, buffer));
      EXPECT_EQ(buffer, expected) << text << " at record " << record;
      EXPECT_EQ(key.keyFor(*table, nullptr), expected) << text << " at record " << record;
    }
  }
}

TEST(IndexKey, AKeyThatFailsFailsAsItsValueWould) {
  TempDir dir;
  Table::create(dir / "T.DBF", {{"NAME", 'C', 10, 0}, {"CODE", 'N', 4, 0}});
  auto table = openTable(dir / "T.DBF");
  table->appendBlank();
  table->set("NAME", Value::text("abc"));
  table->set("CODE", Value::number(3));
  // A key whose type changes with the record: text on the empty record.
  const IndexKey key("IIF( code > 0, code, name )", "", *table, dir / "X.NTX");
  std::string buffer;
  ASSERT_TRUE(key.keyInto(*table, nullptr, buffer));
  EXPECT_EQ(buffer, std::string(10, ' '));  // a number in a text key: blanks

  // Text on the empty record; a text and a number joined on this one.
  const char* const text = "IIF( code > 0, name + code, name )";
  // Building the key succeeds because the empty record takes the NAME branch. With CODE at 3 the
  // other branch is taken, and the error comes only when the key is made.
  const IndexKey failing(text, "", *table, dir / "Y.NTX");
  xbase::SingleAreaContext context(*table);
  std::string expected;
  try {
    xbase::compile(text)->evaluate(context);
  } catch (const xbase::EvaluationError& e) {
    expected = e.what();
  }
  // Proves that the general evaluation did throw; otherwise there would be no message to compare
  // with.
  ASSERT_FALSE(expected.empty());
  try {
    failing.keyInto(*table, nullptr, buffer);
    FAIL() << "no error";
  } catch (const xbase::EvaluationError& e) {
    EXPECT_EQ(std::string(e.what()), expected);
  }
}

// A number field's samples, as bytes written into the file.
struct NumberCase {
  FieldDef field;
  std::vector<std::string> samples;
};

TEST(IndexKey, AKeyOfOneNumberFieldIsTheKeyOfItsValue) {
  const std::vector<NumberCase> cases{
      {{"CODE", 'N', 4, 0},
       {"  12", " -17", "", "0012", "  -0", "12  ", "1.5 ", "abcd", "-999", "9999", "   0", " 1e3",
        std::string(4, '\0')}},
      {{"RATE", 'N', 6, 2},
       {"  3.25", " -3.25", "  3.2 ", "   .50", "  0.50", " -0.00", "", "999.99", "-99.99",
        " -0.01", "3.2500"}},
      {{"OVERS", 'F', 5, 1}, {" 12.5", "-12.5", "", "  0.0", "999.9"}},
      {{"ONE", 'N', 1, 0}, {"7", "", "-", "0"}},
      {{"NARROW", 'N', 3, 2}, {".50", "", "0.5"}},
      {{"WIDE", 'N', 18, 0}, {"123456789012345678", "    -1234567890123", ""}},
  };
  TempDir dir;
  std::vector<FieldDef> fields{{"NAME", 'C', 5, 0}};
  std::size_t records = 0;
  for (const NumberCase& c : cases) {
    fields.push_back(c.field);
    // The longest sample list sets the number of records, here the 13 samples of CODE.
    records = std::max(records, c.samples.size());
  }
  Table::create(dir / "T.DBF", fields);
  {
    auto table = openTable(dir / "T.DBF");
    for (std::size_t r = 0; r < records; ++r) {
      table->appendBlank();
      // Marks records 2, 5, 8 and 11 as deleted, so keys are compared for those as well.
      if (r % 3 == 1) table->deleteRecord();
    }
  }
  std::string file = table_test::readFile(dir / "T.DBF");
  // Reads a 16-bit number stored low byte first: bytes 0x41 0x01 give 65 + 256 = 321. Going
  // through unsigned char keeps a byte above 127 from turning negative and spoiling the sum.
  const auto word = [&file](std::size_t at) {
    return static_cast<std::size_t>(static_cast<unsigned char>(file[at])) |
           static_cast<std::size_t>(static_cast<unsigned char>(file[at + 1])) << 8;
  };
  // The DBF header keeps its own length at byte 8 and the record length at byte 10.
  const std::size_t headerLength = word(8), recordLength = word(10);
  for (std::size_t r = 0; r < records; ++r) {
    // Skips the deletion flag and the five bytes of NAME. A record is 43 bytes long, so the third
    // one has its first number field 2 * 43 + 6 = 92 bytes after the header.
    std::size_t offset = headerLength + r * recordLength + 1 + 5;
    for (const NumberCase& c : cases) {
      const auto width = static_cast<std::size_t>(c.field.width);
      // Shorter lists start over: ONE has four samples, so its fifth record takes "7" again.
      std::string bytes = c.samples[r % c.samples.size()];
      // Pads on the right, which makes an empty sample a blank field. Each replacement keeps the
      // field's exact width, so nothing after it in the file moves.
      bytes.resize(width, ' ');
      file.replace(offset, width, bytes);
      offset += width;
    }
  }
  table_test::writeFile(dir / "T.DBF", file);

  // Opened anew after the patch; the table that made the records was closed at the end of its
  // block, before the file was read and rewritten.
  auto table = openTable(dir / "T.DBF");
  for (const NumberCase& c : cases) {
    // The bare field name, the same name with blanks around it, and a text field in lower case
    // must all agree with the general evaluation.
    for (const std::string& text : {c.field.name, "  " + c.field.name + " ", std::string("name")}) {
      const IndexKey key(text, "", *table, dir / "X.NTX");
      const xbase::CompiledExpression general = xbase::compile(text);
      std::string buffer;
      for (std::uint32_t record = 1; record <= records; ++record) {
        table->goTo(record);
        xbase::SingleAreaContext context(*table);
        const std::string expected = keyBytes(general->evaluate(context), key.format());
        ASSERT_TRUE(key.keyInto(*table, nullptr, buffer));
        EXPECT_EQ(buffer, expected) << text << " at record " << record;
      }
    }
  }
}

}  // namespace
}  // namespace tlr::dbf
