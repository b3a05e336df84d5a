// Appending one table's live records into another of a different layout,
// field by field by name.
#include <gtest/gtest.h>

#include "platform/dbf/table.h"
#include "table_support.h"

namespace tlr::dbf {
namespace {

using table_test::openTable;
using table_test::runProgram;
using table_test::TempDir;
using xbase::Value;

TEST(AppendByFieldName, CarriesLiveRowsAndMemosByNameOnly) {
  TempDir dir;
  // The older layout: a field the new one dropped (OLDONE), the fields in
  // another order, and names in other letter cases.
  Table::create(
      dir / "OLD.DBF",
      {{"name", 'C', 10, 0}, {"OLDONE", 'C', 4, 0}, {"RUNS", 'N', 5, 0}, {"NOTES", 'M', 10, 0}});
  {
    auto old = openTable(dir / "OLD.DBF");
    const char* names[] = {"Ash", "Birch", "Cedar", "Damson"};
    for (int i = 0; i < 4; ++i) {
      old->appendBlank();
      old->set("NAME", Value::text(names[i]));
      old->set("OLDONE", Value::text("x"));
      old->set("RUNS", Value::number(10 * (i + 1)));
      old->set("NOTES", Value::memo(std::string("memo of ") + names[i]));
    }
    old->goTo(2);
    old->deleteRecord();  // Birch is hidden and must not come across
    old->commit();
  }
  Table::create(
      dir / "NEW.DBF",
      {{"RUNS", 'N', 6, 0}, {"NAME", 'C', 12, 0}, {"NEWONE", 'N', 3, 0}, {"NOTES", 'M', 10, 0}});
  std::uint32_t appended = 0;
  {
    auto from = openTable(dir / "OLD.DBF");
    auto to = openTable(dir / "NEW.DBF");
    to->appendBlank();  // a seeded row stays first
    to->set("NAME", Value::text("Seed"));
    appended = appendByFieldName(*from, *to);
    to->commit();
  }
  EXPECT_EQ(appended, 3u);
  const auto read =
      runProgram({"/usr/bin/python3", "-c",
                  "import dbf\n"
                  "t = dbf.Table(r'" +
                      (dir / "NEW.DBF").string() +
                      "'); t.open()\n"
                      "for r in t:\n"
                      "    print(r.name.rstrip(), r.runs, r.newone, repr(r.notes))\n"});
  EXPECT_EQ(read.output,
            "Seed None None ''\n"
            "Ash 10 None 'memo of Ash'\n"
            "Cedar 30 None 'memo of Cedar'\n"
            "Damson 40 None 'memo of Damson'\n");
}

}  // namespace
}  // namespace tlr::dbf
