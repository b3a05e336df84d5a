/*
 * Checks the field lists that createStructure returns against fixed figures, so that a changed
 * count, order, type or width fails here. A parameterised test walks through the fields of a table
 * and applies general rules to them, later tests compare chosen fields by their position, and the
 * last two ask for table numbers that yield an empty list. The ScriptedStoreUi made beside a call
 * collects its message boxes, which tells a silent empty list from one that reports an error.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/tables.h"
#include "open_test_support.h"

namespace tlr {
namespace {

struct TableShape {
  int number;
  const char* alias;
  std::size_t fieldCount;
  int memoFields;
};

class TableShapes : public ::testing::TestWithParam<TableShape> {};

TEST_P(TableShapes, HasItsFieldCountValidNamesAndMemos) {
  const TableShape shape = GetParam();
  testing::ScriptedStoreUi ui;
  const auto fields = createStructure(shape.number);
  EXPECT_EQ(tableAlias(shape.number), shape.alias);
  ASSERT_EQ(fields.size(), shape.fieldCount);
  std::set<std::string> names;
  int memos = 0;
  for (const auto& field : fields) {
    // A DBF field descriptor has room for ten characters of name, so a longer one could not be
    // stored whole.
    EXPECT_LE(field.name.size(), 10u) << field.name;
    // insert reports false for a name already in the set, which is how a repeated field shows up.
    EXPECT_TRUE(names.insert(field.name).second) << "duplicate " << field.name;
    EXPECT_NE(std::string("CNDLM").find(field.type), std::string::npos) << field.name;
    if (field.type == 'D') {
      EXPECT_EQ(field.width, 8) << field.name;
    }
    if (field.type == 'L') {
      EXPECT_EQ(field.width, 1) << field.name;
    }
    if (field.type == 'M') {
      EXPECT_EQ(field.width, 10) << field.name;
      ++memos;
    }
    if (field.type != 'N') {
      EXPECT_EQ(field.decimals, 0) << field.name;
    }
    // A number's width holds its point and decimals.
    if (field.decimals > 0) {
      // With width 4 and one decimal, 4 > 2 leaves two places before the point. Width 2 with one
      // decimal would fail, as no whole digit fits.
      EXPECT_GT(field.width, field.decimals + 1) << field.name;
    }
  }
  EXPECT_EQ(memos, shape.memoFields);
  EXPECT_TRUE(ui.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Permanent, TableShapes,
    ::testing::Values(TableShape{1, "CONTROL", 24, 0}, TableShape{2, "INDIV", 52, 0},
                      TableShape{4, "TEAMTYPE", 17, 0}, TableShape{5, "CUMULATE", 86, 3},
                      TableShape{6, "OPPONENT", 21, 0}, TableShape{7, "FIXTURES", 46, 0}));

TEST(TableStructures, ControlKeepsVersionFourth) {
  const auto fields = createStructure(kControlTable);
  ASSERT_GE(fields.size(), 4u);
  EXPECT_EQ(fields[3], (dbf::FieldDef{"VERSION", 'C', 10, 0}));
}

// Work tables and the validation compare these by position: the first and
// last fields and a few in between pin the order down.
TEST(TableStructures, FieldOrderAnchors) {
  struct Anchor {
    int table;
    std::size_t position;  // 1-based
    dbf::FieldDef field;
  };
  const Anchor anchors[] = {
      {kIndivTable, 1, {"MATCHDATE", 'D', 8, 0}},
      {kIndivTable, 21, {"OVERS", 'N', 4, 1}},
      {kIndivTable, 35, {"TIME", 'N', 5, 2}},
      {kIndivTable, 52, {"MVPCWIN", 'N', 3, 0}},
      {kCumulateTable, 22, {"DEBUTDATA", 'M', 10, 0}},
      {kCumulateTable, 50, {"OVERS", 'N', 7, 1}},
      {kCumulateTable, 78, {"LASTPLDAGE", 'N', 5, 0}},
      {kCumulateTable, 86, {"MISBOWLDOT", 'N', 4, 0}},
      {kFixturesTable, 38, {"INCOMPDATA", 'C', 200, 0}},
      {kFixturesTable, 46, {"SUPEROVER", 'L', 1, 0}},
      {kTeamTypeTable, 17, {"JUNIORTEAM", 'L', 1, 0}},
      {kOpponentTable, 21, {"LABELPRINT", 'L', 1, 0}},
      {kControlTable, 24, {"JUNIORAGE", 'N', 2, 0}},
  };
  for (const Anchor& anchor : anchors) {
    const auto fields = createStructure(anchor.table);
    // Position 21 is read as fields[20]; a list shorter than the position must stop the test
    // before that read runs past the end.
    ASSERT_GE(fields.size(), anchor.position);
    EXPECT_EQ(fields[anchor.position - 1], anchor.field)
        << "table " << anchor.table << " field " << anchor.position;
  }
}

TEST(TableStructures, HelpTableIsNeverCreated) {
  testing::ScriptedStoreUi ui;
  EXPECT_TRUE(createStructure(kHelpTable).empty());
  EXPECT_TRUE(ui.boxes.empty());
}

// The tables listed above start at 1 and end at 7, so 0 and 8 lie just outside. The user interface
// is made afresh in the loop, so the count of one box belongs to that number alone.
TEST(TableStructures, UnknownNumberIsACodingError) {
  for (int number : {0, 8, -1}) {
    testing::ScriptedStoreUi ui;
    EXPECT_TRUE(createStructure(number).empty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].message, "Coding Error!!");
  }
}

}  // namespace
}  // namespace tlr
