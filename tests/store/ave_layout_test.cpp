// The averages layout of AVE: the register's fields, then the analysis
// fields, as another tool reads the created file.

#include "store/ave_layout.h"

#include <gtest/gtest.h>

#include "data/tables.h"
#include "tests/store/store_fixture.h"

namespace tlr::test {
namespace {

TEST(AveLayout, IsTheRegisterFollowedByTheAnalysisFields) {
  const std::vector<dbf::FieldDef> fields = store::averagesStructure();
  const std::vector<dbf::FieldDef> registerFields = createStructure(kCumulateTable);
  // This has to stop the test on a mismatch, because the comparison below and the lookups by
  // position index into the vector without a bounds check.
  ASSERT_EQ(fields.size(), 125u);
  EXPECT_TRUE(std::equal(registerFields.begin(), registerFields.end(), fields.begin()));
  // Positions count from 1, so WKCATCH at 87 is element 86 and ALLROUNDIM at 125 is the last.
  // Checking both ends of a numbered run also fixes its length: OUT1 at 92 and OUT11 at 102 leave
  // room for exactly eleven fields.
  const std::vector<std::pair<int, dbf::FieldDef>> spots{
      {87, {"WKCATCH", 'N', 3, 0}},    {90, {"WKBALLS", 'N', 6, 0}},
      {91, {"WKAVE", 'N', 8, 3}},      {92, {"OUT1", 'N', 3, 0}},
      {102, {"OUT11", 'N', 3, 0}},     {103, {"SCOREDNB", 'N', 3, 0}},
      {112, {"SCOREO100", 'N', 3, 0}}, {113, {"POSITION", 'N', 4, 0}},
      {114, {"MVBAT", 'N', 7, 2}},     {121, {"MVPCWIN", 'N', 3, 0}},
      {122, {"ACSBTL", 'N', 7, 2}},    {125, {"ALLROUNDIM", 'N', 8, 2}}};
  for (const auto& [position, def] : spots) {
    EXPECT_EQ(fields[static_cast<std::size_t>(position - 1)], def) << position;
  }
}

TEST(AveLayout, ATableCreatedWithItReadsBackInAnotherTool) {
  testing::DataFolder folder;
  dbf::Table::create("ave.dbf", store::averagesStructure());
  EXPECT_EQ(EntryData::tableShape("ave.dbf"), "125 0");
  // Python counts from 0, so 86 and 124 are positions 87 and 125 above; the names are expected in
  // lower case.
  EXPECT_EQ(testing::python("import dbf\n"
                            "t = dbf.Table('ave.dbf', codepage='cp437')\n"
                            "t.open(dbf.READ_ONLY)\n"
                            "print(t.field_names[86], t.field_names[124], end='')\n"),
            "wkcatch allroundim");
}

}  // namespace
}  // namespace tlr::test
