// A stored match loaded into the work tables: for an edit with backup
// copies of its sheets related to the register, for viewing without; its
// rows found whatever filter the list has put on FIXTURES and INDIV; the
// second pair of sheets opened for stored rows of the third and fourth
// innings; a match without rows refused. And what the list's filter must
// not change in a deletion: the oldest and newest dates of all matches.
#include "store/create_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/store/save_fixture.h"

namespace tlr::store {
namespace {

namespace key = term::key;
using test::EntryData;
using xbase::Date;
using xbase::Value;

const Date kFirstDate = Date::fromYmd(2023, 5, 6);
const Date kSecondDate = Date::fromYmd(2023, 5, 13);

class CreateFilesTest : public test::SaveTest {
 protected:
  static int rows(std::string_view alias) {
    return static_cast<int>(EntryData::table(alias).countVisible());
  }
};

TEST_F(CreateFilesTest, AnEditGetsTheStoredSheetsAndTheirBackupCopies) {
  const std::string key = storeNew(kFirstDate);
  ASSERT_TRUE(load("EDIT", key));
  EXPECT_EQ(data.aliases,
            (std::vector<std::string>{"MATCH", "CLUB1", "OPPS1", "CLUB1A", "OPPS1A"}));
  for (const char* alias : {"CLUB1", "OPPS1", "CLUB1A", "OPPS1A"})
    EXPECT_EQ(rows(alias), 16) << alias;
  EXPECT_TRUE(data.has("club1a.dbf"));
  EXPECT_EQ(EntryData::field(entry::kClub1, 1, "SCORE"), "45");
  EntryData::table(entry::kMatchAlias).goTop();
  EXPECT_EQ(test::shownValue(EntryData::table(entry::kMatchAlias).get("RESULT")), "Won by 25 runs");
  const auto relations = EntryData::table("OPPS1A").relations();
  ASSERT_EQ(relations.size(), 1u);
  EXPECT_EQ(relations[0].childAlias, "CUMULATE");
  EXPECT_EQ(relations[0].keyText, "VAL( bowler )");
  EXPECT_EQ(EntryData::table("CLUB1A").relations().at(0).keyText, "code");
  // The list's table is current again, on the match.
  EXPECT_EQ(workspace().selected(), &EntryData::table("FIXTURES"));
  EXPECT_EQ(matchKey(EntryData::table("FIXTURES")), key);
  closeWorkTables("EDIT");
  EXPECT_FALSE(data.has("club1a.dbf"));
}

TEST_F(CreateFilesTest, ViewingMakesNoBackupCopies) {
  const std::string key = storeNew(kFirstDate);
  ASSERT_TRUE(load("VIEW", key));
  EXPECT_EQ(data.aliases, (std::vector<std::string>{"MATCH", "CLUB1", "OPPS1"}));
  EXPECT_FALSE(data.has("club1a.dbf"));
}

TEST_F(CreateFilesTest, TheListsFiltersDoNotHideTheMatchsRows) {
  const std::string key = storeNew(kFirstDate);
  EntryData::table("FIXTURES").setFilter("teamtype = " + std::to_string(teamType));
  EntryData::table("INDIV").setFilter("code = 1");
  ASSERT_TRUE(load("EDIT", key));
  EXPECT_EQ(rows("CLUB1"), 16);
  EXPECT_EQ(rows("OPPS1"), 16);
  EXPECT_EQ(EntryData::table("INDIV").filterText(), "code = 1");
  EXPECT_EQ(EntryData::table("FIXTURES").filterText(), "teamtype = " + std::to_string(teamType));
}

TEST_F(CreateFilesTest, StoredRowsOfTheThirdAndFourthInningsOpenTheSecondPair) {
  typeMatch(kFirstDate, 14.0, 2);
  // The second pair's overs were never entered.
  EntryData::setMatch({{"OVERS3RD", num(0, 5, 1)}, {"OVERS4TH", num(0, 5, 1)}});
  ASSERT_TRUE(save("NEW"));
  const std::string key = matchKey(EntryData::table(entry::kMatchAlias));
  closeWorkTables("NEW");
  const std::string stored = liveRows(test::kIndivFile, {"INNINGS"});
  for (const char* innings : {"1\n", "2\n", "3\n", "4\n"})
    EXPECT_NE(stored.find(innings), std::string::npos);
  // One appearance for the match, though he batted twice.
  EXPECT_EQ(test::StoreData::player(3, "PLAYED"), "1");

  ASSERT_TRUE(load("VIEW", key));
  EXPECT_EQ(data.aliases, (std::vector<std::string>{"MATCH", "CLUB1", "OPPS1", "CLUB2", "OPPS2"}));
  EXPECT_EQ(rows("CLUB2"), 16);
  EXPECT_EQ(rows("OPPS2"), 16);
  EXPECT_EQ(EntryData::field(entry::kClub2, 3, "SCORE"), "3");
}

TEST_F(CreateFilesTest, AMatchWithoutStoredRowsIsRefused) {
  const std::string key = storeNew(kFirstDate);
  dbf::WorkArea& indiv = EntryData::table("INDIV");
  for (std::uint32_t row : storedMatchRows(key)) {
    indiv.goTo(row);
    indiv.deleteRecord();
  }
  indiv.commit();
  screen.press(testing::kPeekKey);
  screen.press(key::Enter);
  EXPECT_FALSE(load("EDIT", key));
  EXPECT_TRUE(watch.showed("SEEK ERROR:  Fixture details not found!")) << watch.all();
  EXPECT_FALSE(EntryData::isOpen("MATCH"));
  EXPECT_FALSE(data.has("match.dbf"));
  EXPECT_FALSE(data.has("club1.dbf"));
}

// Deleting the oldest match while the list shows only its team type: the
// next oldest match, of another team type, becomes the oldest.
TEST_F(CreateFilesTest, ADeletionUnderTheListsFilterKeepsTheDatesOfAllMatches) {
  const std::string first = storeNew(kFirstDate);
  const int otherType = EntryData::addTeamType({.name = "Sunday Friendly"});
  typeMatch(kSecondDate);
  EntryData::setMatch({{"TEAMTYPE", Value::number(otherType, 3)}});
  ASSERT_TRUE(save("NEW"));
  closeWorkTables("NEW");
  EntryData::table("FIXTURES").setFilter("teamtype = " + std::to_string(teamType));
  ASSERT_TRUE(load("DEL", first));
  EXPECT_TRUE(save("DEL"));
  closeWorkTables("DEL");
  EXPECT_EQ(liveRows("TLR010.DBF", {"MATCHES", "OLDESTFIX", "NEWESTFIX"}), "1|20230513|20230513\n");
}

}  // namespace
}  // namespace tlr::store
