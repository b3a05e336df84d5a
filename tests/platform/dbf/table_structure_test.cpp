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
  EXPECT_EQ(club->fields(), expected);
  EXPECT_EQ(club->recordCount(), 0u);
  EXPECT_EQ(club->path().filename(), "club1.dbf");

  Table::create(dir / "TLR070.DBF", cumulateFields());
  openTable(dir / "TLR070.DBF")->createWithStructure(dir / "temp.dbf");
  EXPECT_EQ(openTable(dir / "TEMP.DBF")->fields(), cumulateFields());
  EXPECT_TRUE(std::filesystem::exists(dir / "temp.dbt"));
}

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
  EXPECT_EQ(to->get("OTHER").asText(), "-17   ");
  EXPECT_EQ(to->get("VALUE").asNumber(), 12.4);  // VAL of the text, at the field's decimals
  EXPECT_EQ(to->get("TEXTDATE").asText(), "20010203");
  EXPECT_EQ(to->get("FLAGTEXT").asText(), "T");
  EXPECT_EQ(to->get("COPY").asText(), std::string(800, 'n'));
  EXPECT_EQ(to->get("RATE").asNumber(), 3.3);
  // The copy's memo is its own: changing it leaves the source alone.
  to->set("COPY", Value::memo("changed"));
  EXPECT_EQ(from->get("NOTE").asText(), std::string(800, 'n'));
}

TEST(TableStructure, CopyBetweenLikeFieldsStoresWhatReadingAndWritingEachFieldWould) {
  // Fields of one structure, some as written, some left blank by the
  // append (a blank logical reads false, and is written so).
  TempDir dir;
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
  for (int field = 0; field < static_cast<int>(fields.size()); ++field)
    byValue->set(field, from->fieldValue(field));
  EXPECT_EQ(copy->rawRecord(), byValue->rawRecord());
  EXPECT_EQ(copy->get("BLANK").asLogical(), false);
  EXPECT_EQ(copy->get("NAME").asText(), " padded   ");
}

}  // namespace
}  // namespace tlr::dbf
