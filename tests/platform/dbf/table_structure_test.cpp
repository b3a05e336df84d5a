// Creating a table from another's structure, and copying records between
// tables of different structures by field position.
#include <gtest/gtest.h>

#include "platform/dbf/table.h"
#include "table_support.h"

namespace tlr::dbf {
namespace {

using table_test::cumulateFields;
using table_test::indivFields;
using table_test::openTable;
using table_test::TempDir;
using xbase::Date;

// The new table takes over only the fields, not the records, and the extra ones follow in the
// order given.
TEST(TableStructure, CreateWithStructureAddsTheExtraFieldsAfterTheOriginals) {
  TempDir dir;
  Table::create(dir / "TLR030.DBF", indivFields());
  auto indiv = openTable(dir / "TLR030.DBF");
  indiv->createWithStructure(
      dir / "club1.dbf",
      {{"POSITION", 'N', 3, 0}, {"IMPORTNAME", 'C', 30, 0}, {"DUPNAME", 'L', 1, 0}});
  auto club = openTable(dir / "CLUB1.DBF");
  std::vector<FieldDef> expected = indivFields();
  expected.push_back({"POSITION", 'N', 3, 0});
  expected.push_back({"IMPORTNAME", 'C', 30, 0});
  expected.push_back({"DUPNAME", 'L', 1, 0});
  // Compares names, types, widths, decimals and order together, so one misplaced field fails the
  // check.
  EXPECT_EQ(club->fields(), expected);
  EXPECT_EQ(club->recordCount(), 0u);
  EXPECT_EQ(club->path().filename(), "club1.dbf");

  Table::create(dir / "TLR070.DBF", cumulateFields());
  // Without a second argument the structure is copied as it is. The source is a temporary, closed
  // at the end of this statement.
  openTable(dir / "TLR070.DBF")->createWithStructure(dir / "temp.dbf");
  EXPECT_EQ(openTable(dir / "TEMP.DBF")->fields(), cumulateFields());
  // The memo file is made along with the table, with its extension in the same lower case.
  EXPECT_TRUE(std::filesystem::exists(dir / "temp.dbt"));
}

// Fields are paired by place and not by name: CODE goes to OTHER, NAME to VALUE, WHEN to TEXTDATE
// and so on. The seventh field of the source has no partner and is left out.
TEST(TableStructure, CopyByPositionConvertsBetweenFieldTypes) {
  TempDir dir;
  Table::create(dir / "FROM.DBF", {{"CODE", 'N', 4, 0},
                                   {"NAME", 'C', 10, 0},
                                   {"WHEN", 'D', 8, 0},
                                   {"FLAG", 'L', 1, 0},
                                   {"NOTE", 'M', 10, 0},
                                   {"RATE", 'N', 6, 2},
                                   {"ONLYHERE", 'C', 3, 0}});
  Table::create(dir / "TO.DBF", {{"OTHER", 'C', 6, 0},
                                 {"VALUE", 'N', 5, 1},
                                 {"TEXTDATE", 'C', 8, 0},
                                 {"FLAGTEXT", 'C', 1, 0},
                                 {"COPY", 'M', 10, 0},
                                 {"RATE", 'N', 4, 1}});
  auto from = openTable(dir / "FROM.DBF");
  from->appendBlank();
  from->set("CODE", Value::number(-17, 4, 0));
  from->set("NAME", Value::text("12.35 runs"));
  from->set("WHEN", Value::date(Date::fromYmd(2001, 2, 3)));
  from->set("FLAG", Value::logical(true));
  from->set("NOTE", Value::memo(std::string(800, 'n')));
  from->set("RATE", Value::number(3.25));
  auto to = openTable(dir / "TO.DBF");
  to->appendBlank();
  copyRecordByPosition(*from, *to);
  // A number becomes text without its leading blanks, so " -17" is stored from the left and then
  // padded to six characters.
  EXPECT_EQ(to->get("OTHER").asText(), "-17   ");
  EXPECT_EQ(to->get("VALUE").asNumber(), 12.4);  // VAL of the text, at the field's decimals
  EXPECT_EQ(to->get("TEXTDATE").asText(), "20010203");
  EXPECT_EQ(to->get("FLAGTEXT").asText(), "T");
  EXPECT_EQ(to->get("COPY").asText(), std::string(800, 'n'));
  // 3.25 is rounded to the target's single decimal, with the half going away from zero.
  EXPECT_EQ(to->get("RATE").asNumber(), 3.3);
  // The copy's memo is its own: changing it leaves the source alone.
  to->set("COPY", Value::memo("changed"));
  EXPECT_EQ(from->get("NOTE").asText(), std::string(800, 'n'));
}

TEST(TableStructure, CopyBetweenLikeFieldsStoresWhatReadingAndWritingEachFieldWould) {
  // Fields of one structure, some as written, some left blank by the
  // append (a blank logical reads false, and is written so).
  TempDir dir;
  // BLANK, EMPTY and NONE are not set below, which leaves them as the append made them, one each
  // of a logical, a character and a number field.
  const std::vector<FieldDef> fields{
      {"NAME", 'C', 10, 0}, {"FLAG", 'L', 1, 0}, {"BLANK", 'L', 1, 0}, {"CODE", 'N', 4, 0},
      {"RATE", 'N', 6, 2},  {"WHEN", 'D', 8, 0}, {"EMPTY", 'C', 5, 0}, {"NONE", 'N', 3, 0}};
  for (const char* name : {"FROM.DBF", "COPY.DBF", "BYVALUE.DBF"})
    Table::create(dir / name, fields);
  auto from = openTable(dir / "FROM.DBF");
  from->appendBlank();
  from->set("NAME", Value::text(" padded  "));
  from->set("FLAG", Value::logical(true));
  from->set("CODE", Value::number(-17));
  from->set("RATE", Value::number(3.25));
  from->set("WHEN", Value::date(Date::fromYmd(2001, 2, 3)));
  auto copy = openTable(dir / "COPY.DBF");
  copy->appendBlank();
  copyRecordByPosition(*from, *copy);
  auto byValue = openTable(dir / "BYVALUE.DBF");
  byValue->appendBlank();
  // The yardstick: each field is read as a value and written back. The copy may go about it in
  // another way, but must leave the same bytes.
  for (int field = 0; field < static_cast<int>(fields.size()); ++field)
    byValue->set(field, from->fieldValue(field));
  EXPECT_EQ(copy->rawRecord(), byValue->rawRecord());
  EXPECT_EQ(copy->get("BLANK").asLogical(), false);
  // The leading space is kept; the nine characters given are filled up to the field's ten.
  EXPECT_EQ(copy->get("NAME").asText(), " padded   ");
}

// One field of the source and the field it is copied into, with the bytes
// the source field holds, record by record (cut or padded to its width).
struct CopyCase {
  FieldDef from;
  FieldDef to;
  // Empty for a memo source, whose bytes are a block number and must point to a real memo; those
  // are set through the table instead.
  std::vector<std::string> samples;
};

TEST(TableStructure, CopyByPositionStoresWhatCopyingEachFieldByValueWould) {
  // Every case becomes one field in each table, so a single pass over the records tests them all.
  // The samples include malformed bytes, such as letters in a number, impossible dates and NULs,
  // because both ways of copying must agree on those too.
  const std::vector<CopyCase> cases{
      {{"F", 'C', 10, 0}, {"T", 'C', 10, 0}, {"abc", "", "\xff\x01xyz", "  lead"}},
      {{"F", 'C', 10, 0}, {"T", 'C', 6, 0}, {"abcdefghij", "", "ab"}},
      {{"F", 'C', 5, 0}, {"T", 'C', 8, 0}, {"abcde", ""}},
      {{"F", 'N', 4, 0},
       {"T", 'N', 4, 0},
       {"  12", " -17", "", "0012", "  -0", "12", "1.5 ", "abcd", "-999", " 1e3", "   0"}},
      {{"F", 'N', 6, 2},
       {"T", 'N', 6, 2},
       {"  3.25", "  3.2 ", "   .50", "  0.50", " -0.00", "", "999.99", "3.2500", " -1.25"}},
      {{"F", 'N', 6, 2}, {"T", 'N', 5, 1}, {"  3.25", " -3.25", "", " 99.99"}},
      {{"F", 'N', 4, 0}, {"T", 'N', 3, 0}, {"1234", "-123", "  12", ""}},
      {{"F", 'N', 5, 1}, {"T", 'F', 5, 1}, {" 12.5", "", "-12.5"}},
      // Blank numbers in fields too narrow for a zero at their decimals.
      {{"F", 'N', 2, 1}, {"T", 'N', 2, 1}, {"", "1.", std::string(2, '\0')}},
      {{"F", 'N', 3, 2}, {"T", 'N', 3, 2}, {"", ".5"}},
      {{"F", 'N', 1, 0}, {"T", 'N', 1, 0}, {"", "7", "-"}},
      {{"F", 'N', 3, 0}, {"T", 'N', 6, 3}, {"", " -0", std::string(3, '\0')}},
      {{"F", 'L', 1, 0}, {"T", 'L', 3, 0}, {"y", "", "F"}},
      {{"F", 'L', 1, 0}, {"T", 'L', 1, 0}, {"T", "F", "", "?", "Y", "y", "t", "N", "f"}},
      {{"F", 'D', 8, 0},
       {"T", 'D', 8, 0},
       {"20010203", "", "20010231", "2001020", "abcdefgh", "00000000", "19000101",
        std::string(8, '\0')}},
      {{"F", 'D', 8, 0}, {"T", 'C', 8, 0}, {"20010203", ""}},
      {{"F", 'C', 8, 0}, {"T", 'D', 8, 0}, {"20010203", "", "03/02/01"}},
      {{"F", 'N', 4, 0}, {"T", 'C', 4, 0}, {" -17", "", "  12"}},
      {{"F", 'C', 5, 0}, {"T", 'N', 5, 1}, {"12.35", "", "-3", "x"}},
      {{"F", 'L', 1, 0}, {"T", 'C', 1, 0}, {"T", ""}},
      {{"F", 'C', 1, 0}, {"T", 'L', 1, 0}, {"T", "Y", "", "x"}},
      {{"F", 'M', 10, 0}, {"T", 'M', 10, 0}, {}},
      {{"F", 'M', 10, 0}, {"T", 'C', 12, 0}, {}},
      {{"F", 'C', 12, 0}, {"T", 'M', 10, 0}, {"a memo text", ""}},
  };
  TempDir dir;
  std::vector<FieldDef> fromFields, toFields;
  // Becomes the length of the longest sample list, so that each sample is used at least once;
  // shorter lists start over.
  std::size_t records = 1;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string number = std::to_string(i);
    fromFields.push_back(cases[i].from);
    // The index makes the names differ within a table: F0, F1 and so on.
    fromFields.back().name += number;
    toFields.push_back(cases[i].to);
    toFields.back().name += number;
    records = std::max(records, cases[i].samples.size());
  }
  ++records;                                 // and one deleted record
  toFields.push_back({"EXTRA", 'C', 3, 0});  // the target may have more fields
  Table::create(dir / "FROM.DBF", fromFields);
  Table::create(dir / "COPY.DBF", toFields);
  Table::create(dir / "BYVALUE.DBF", toFields);
  {
    auto from = openTable(dir / "FROM.DBF");
    for (std::size_t r = 0; r < records; ++r) {
      from->appendBlank();
      for (std::size_t i = 0; i < cases.size(); ++i) {
        // Only every other record gets a memo, so copying an empty memo field is tested as well.
        if (cases[i].from.type == 'M' && r % 2 == 0)
          from->set(static_cast<int>(i), Value::memo("memo of record " + std::to_string(r)));
      }
      // Only the source record is marked deleted.
      if (r + 1 == records) from->deleteRecord();
    }
  }
  // The samples are written into the file as bytes, as another program
  // may have left them.
  std::string file = table_test::readFile(dir / "FROM.DBF");
  // Lengths are taken from the file's own header, low byte first, so the patching below follows
  // the layout as it was written.
  const std::size_t headerLength =
      static_cast<unsigned char>(file[8]) |
      (static_cast<std::size_t>(static_cast<unsigned char>(file[9])) << 8);
  const std::size_t recordLength =
      static_cast<unsigned char>(file[10]) |
      (static_cast<std::size_t>(static_cast<unsigned char>(file[11])) << 8);
  for (std::size_t r = 0; r < records; ++r) {
    // The 1 steps over the deletion flag, so the last record stays deleted after the patching.
    std::size_t offset = headerLength + r * recordLength + 1;
    for (const CopyCase& c : cases) {
      const auto width = static_cast<std::size_t>(c.from.width);
      if (c.from.type != 'M' && !c.samples.empty()) {
        // Takes the samples in turn: with three of them, the fourth record gets the first again.
        std::string bytes = c.samples[r % c.samples.size()];
        // Brings the sample to exactly the field's width, so the replacement can't shift the bytes
        // behind it. An empty sample becomes a blank field.
        bytes.resize(width, ' ');
        file.replace(offset, width, bytes);
      }
      // Moves on for memo fields as well, though they aren't patched; otherwise every later field
      // would be written in the wrong place.
      offset += width;
    }
  }
  table_test::writeFile(dir / "FROM.DBF", file);

  auto from = openTable(dir / "FROM.DBF");
  auto copy = openTable(dir / "COPY.DBF");
  auto byValue = openTable(dir / "BYVALUE.DBF");
  for (std::uint32_t record = 1; record <= records; ++record) {
    from->goTo(record);
    copy->appendBlank();
    copyRecordByPosition(*from, *copy);
    byValue->appendBlank();
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const int field = static_cast<int>(i);
      // Numbers going into number fields are passed as plain doubles through number and setNumber;
      // every other pairing goes through a Value.
      const bool numbers = (cases[i].from.type == 'N' || cases[i].from.type == 'F') &&
                           (cases[i].to.type == 'N' || cases[i].to.type == 'F');
      if (numbers) {
        byValue->setNumber(field, from->number(field));
      } else {
        byValue->set(field, from->fieldValue(field));
      }
    }
    copy->flushRecord();
    byValue->flushRecord();
    // byValue's record is never marked deleted, so for the last record this also shows that the
    // copy doesn't take over the deletion flag.
    ASSERT_EQ(copy->rawRecord(), byValue->rawRecord()) << "record " << record;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      if (cases[i].to.type != 'M') continue;
      const int field = static_cast<int>(i);
      // Equal memo fields in the records only show equal block numbers; this compares the texts
      // those blocks hold.
      EXPECT_EQ(copy->fieldValue(field).asText(), byValue->fieldValue(field).asText());
    }
  }
  // Leaves out the first 32 bytes, where the header keeps its date and record count, and compares
  // the field descriptors and all the records.
  EXPECT_EQ(table_test::readFile(dir / "COPY.DBF").substr(32),
            table_test::readFile(dir / "BYVALUE.DBF").substr(32));
}

}  // namespace
}  // namespace tlr::dbf
