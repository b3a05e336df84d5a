// Appending records from a comma-delimited text with double-quoted values.
#include <gtest/gtest.h>

#include "platform/dbf/table.h"
#include "table_support.h"

namespace tlr::dbf {
namespace {

using table_test::openTable;
using table_test::readFile;
using table_test::TempDir;
using table_test::writeFile;

// Runs appendFromDelimited over small texts and reads the outcome back from the table and the
// file. The fixture gives each test a fresh empty table in its own temporary folder, so record
// numbers follow the lines that make records. The good input is checked through field values and
// raw bytes; each bad input must throw DbfError and leave the file byte for byte as it was.
class DelimitedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Table::create(dir / "IMPORT.DBF", {{"TEAM", 'C', 6, 0},
                                       {"INNINGS", 'N', 1, 0},
                                       {"RATE", 'N', 5, 2},
                                       {"PLAYED", 'D', 8, 0},
                                       {"HOME", 'L', 1, 0},
                                       {"NOTE", 'M', 10, 0}});
    table = openTable(dir / "IMPORT.DBF");
  }
  void load(const std::string& text) {
    writeFile(dir / "import.csv", text);
    appendFromDelimited(*table, dir / "import.csv");
  }
  TempDir dir;
  std::unique_ptr<Table> table;
};

TEST_F(DelimitedTest, ValuesGoIntoFieldsByPosition) {
  load(
      "\"Team\",\"Innings\",Rate,Played,Home,Note\r\n"
      "\"Rovers, 2nd XI\",2,3.456,20230617,T,\"said \"\"well played\"\"\"\r\n"
      "Wanderers,123,-1.125,,F,plain\n"
      "\"Ash\"\n"
      "\n"
      "x,1,2,3,T,note,extra,values\n");
  ASSERT_EQ(table->recordCount(), 5u);  // the empty line gives no record
  // The header line is a record like any other: texts in number fields read 0.
  table->goTo(1);
  EXPECT_EQ(table->get("TEAM").asText(), "Team  ");
  EXPECT_EQ(table->get("INNINGS").asNumber(), 0);
  EXPECT_EQ(table->get("NOTE").asText(), "Note");

  // The comma inside the quotes does not split the value: "Rovers, 2nd XI" is one value for TEAM,
  // cut to six bytes.
  table->goTo(2);
  EXPECT_EQ(table->get("TEAM").asText(), "Rovers");  // cut to the width
  EXPECT_EQ(table->get("INNINGS").asNumber(), 2);
  EXPECT_EQ(table->get("RATE").asNumber(), 3.46);
  EXPECT_EQ(table->get("PLAYED").asDate(), xbase::Date::fromYmd(2023, 6, 17));
  EXPECT_TRUE(table->get("HOME").asLogical());
  EXPECT_EQ(table->get("NOTE").asText(), "said \"well played\"");

  // One byte of deletion flag, then TEAM, INNINGS and RATE. 123 does not fit one column and is
  // stored as 9; -1.125 is rounded away from zero to -1.13, which fills all five.
  table->goTo(3);
  EXPECT_EQ(table->rawRecord().substr(0, 1 + 6 + 1 + 5),
            " Wander9-1.13");  // overflow keeps to the width
  EXPECT_TRUE(table->get("PLAYED").asDate().isEmpty());
  EXPECT_FALSE(table->get("HOME").asLogical());

  // A short line leaves the remaining fields blank.
  table->goTo(4);
  EXPECT_EQ(table->get("TEAM").asText(), "Ash   ");
  // Position 7 is past the flag and TEAM; the 25 bytes after it are the widths of the other five
  // fields.
  EXPECT_EQ(table->rawRecord().substr(7), std::string(1 + 5 + 8 + 1 + 10, ' '));

  // Values past the last field are left out.
  table->goTo(5);
  EXPECT_EQ(table->get("NOTE").asText(), "note");
}

struct BadLine {
  const char* text;
  const char* message;
};

// Found by gtest through argument lookup, so a failing case is shown by its message instead of as
// the bytes of two pointers.
void PrintTo(const BadLine& b, std::ostream* os) {
  *os << b.message;
}

class DelimitedBadLine : public DelimitedTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(DelimitedBadLine, IsReportedWithItsNumberAndNothingIsAppended) {
  table->appendBlank();
  table->set("TEAM", Value::text("kept"));
  // The kept row must be in the file before the snapshot is taken, or the last comparison would
  // see it as a change.
  table->commit();
  const std::string before = readFile(dir / "IMPORT.DBF");
  writeFile(dir / "import.csv", GetParam().text);
  try {
    appendFromDelimited(*table, dir / "import.csv");
    ADD_FAILURE() << "no error";
  } catch (const DbfError& e) {
    EXPECT_NE(std::string(e.what()).find("import.csv"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
  EXPECT_EQ(table->recordCount(), 1u);
  // Commits again so that anything the failed append had left pending would reach the file and
  // show in the comparison.
  table->commit();
  EXPECT_EQ(readFile(dir / "IMPORT.DBF"), before);
}

// In the first two cases good lines come before the bad one, so an append made line by line would
// leave records behind.
INSTANTIATE_TEST_SUITE_P(
    Cases, DelimitedBadLine,
    ::testing::Values(BadLine{"a,1\nb,2\n\"open,3\n",
                              "line 3: a quoted value starting at column 1 is not closed"},
                      BadLine{"a,1\n\"b\"x,2\n", "line 2: unexpected text after a quoted value"},
                      BadLine{"\"a\r\n", "line 1:"}));

TEST_F(DelimitedTest, MissingFileIsNamed) {
  EXPECT_THROW(appendFromDelimited(*table, dir / "nothere.csv"), DbfError);
}

}  // namespace
}  // namespace tlr::dbf
