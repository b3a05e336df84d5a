/*
 * Checks the fixed list of index definitions that the rest of the program opens and rebuilds its
 * indexes from. The tests count the definitions per table, compile their expressions, and check
 * how indexDefsFor joins a table's definitions with either set of file names. Position matters
 * throughout, because a definition's place in its table's list is also its order number.
 */
#include <gtest/gtest.h>

#include <map>

#include "data/file_names.h"
#include "data/index_defs.h"
#include "platform/xbase/expr.h"

namespace tlr {
namespace {

TEST(IndexDefinitions, TwentyThreeIndexesOverTheirTables) {
  std::map<std::string, int> perTable;
  for (const PermanentIndex& index : permanentIndexes()) ++perTable[std::string(index.alias)];
  EXPECT_EQ(permanentIndexes().size(), 23u);
  // The whole map is compared, so an index on a table not listed here, such as CONTROL, fails too.
  // 14 + 2 + 2 + 3 + 1 + 1 gives the 23 above.
  EXPECT_EQ(perTable, (std::map<std::string, int>{{"CUMULATE", 14},
                                                  {"TEAMTYPE", 2},
                                                  {"OPPONENT", 2},
                                                  {"FIXTURES", 3},
                                                  {"INDIV", 1},
                                                  {"HELP", 1}}));
}

TEST(IndexDefinitions, EveryKeyAndConditionCompiles) {
  for (const PermanentIndex& index : permanentIndexes()) {
    EXPECT_NO_THROW(xbase::compile(index.key)) << index.key;
    // An empty condition means the index covers all records, so there is nothing to compile.
    if (!index.condition.empty()) {
      EXPECT_NO_THROW(xbase::compile(index.condition)) << index.condition;
    }
  }
}

TEST(IndexDefinitions, OrderNumbersFollowTheFileList) {
  // Each table's n-th definition is its order n, and its files run in list order.
  const auto names = numberedFileNames();
  // The alias is given in lower case here and in upper case below; both must match.
  const auto players = indexDefsFor("cumulate", names);
  ASSERT_EQ(players.size(), 14u);
  // The vector counts from zero, so players[6] is order 7 and players[11] is order 12.
  EXPECT_EQ(players[0].file, "TLR071.NTX");
  EXPECT_EQ(players[2].key, "UPPER( surname ) + UPPER( firstname )");
  EXPECT_EQ(players[2].condition, "current");
  EXPECT_EQ(players[6].file, "TLR077.NTX");
  EXPECT_EQ(players[11].file, "TLR079d.NTX");
  EXPECT_EQ(players[11].key, "STR( debutage ) + UPPER( surname ) + UPPER( firstname )");
  EXPECT_EQ(players[13].file, "TLR079f.NTX");

  // The legacy list changes the file names but not the keys or their order.
  const auto opponents = indexDefsFor("OPPONENT", legacyFileNames());
  ASSERT_EQ(opponents.size(), 2u);
  EXPECT_EQ(opponents[0].file, "OPPSNAME.NTX");
  EXPECT_EQ(opponents[1].key, "code");

  const auto matches = indexDefsFor("FIXTURES", names);
  ASSERT_EQ(matches.size(), 3u);
  EXPECT_EQ(matches[0].key, "DTOS( matchdate ) + STR( teamtype ) + STR( starttime )");

  const auto help = indexDefsFor("HELP", names);
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].file, "TLR051.NTX");
  EXPECT_EQ(help[0].key, "topic");
}

TEST(IndexDefinitions, EveryIndexIsAscendingAndNotUnique) {
  for (const char* alias : {"CUMULATE", "TEAMTYPE", "OPPONENT", "FIXTURES", "INDIV", "HELP"}) {
    for (const dbf::IndexDef& def : indexDefsFor(alias, numberedFileNames())) {
      EXPECT_FALSE(def.unique) << def.file;
      EXPECT_FALSE(def.descending) << def.file;
      EXPECT_EQ(def.file.extension(), ".NTX");
    }
  }
}

}  // namespace
}  // namespace tlr
