// Whether an INDIV row is of a match, told from the key's bytes in place,
// is what comparing the date, team type and start time gives.
#include "store/match_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/store/store_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;

class MatchRows : public AccumulationTest {};

TEST_F(MatchRows, ARowIsOfTheMatchWhoseDateTeamTypeAndStartTimeItHas) {
  dbf::WorkArea& indiv = StoreData::table("INDIV");
  struct Key {
    Date date;
    double teamType;
    double startTime;
  };
  // Keys a field apart, each field in both runs of the record's bytes
  // (the date and team type side by side, the start time far after).
  const std::vector<Key> keys = {
      {Date::fromYmd(2024, 5, 4), 1, 13},   {Date::fromYmd(2024, 5, 4), 1, 13.5},
      {Date::fromYmd(2024, 5, 4), 1, 15},   {Date::fromYmd(2024, 5, 4), 2, 13},
      {Date::fromYmd(2024, 5, 4), 11, 13},  {Date::fromYmd(2024, 5, 4), 101, 13},
      {Date::fromYmd(2024, 5, 5), 1, 13},   {Date::fromYmd(2024, 6, 4), 1, 13},
      {Date::fromYmd(2023, 5, 4), 1, 13},   {Date(), 1, 13},
      {Date::fromYmd(2024, 5, 4), 0, 0},    {Date::fromYmd(2024, 5, 4), 1, 0.01},
      {Date::fromYmd(2024, 5, 4), 1, 99.99}};
  std::vector<std::string> records;
  for (const Key& key : keys) {
    indiv.appendBlank();
    indiv.set("MATCHDATE", xbase::Value::date(key.date));
    indiv.set("TEAMTYPE", xbase::Value::number(key.teamType));
    indiv.set("STARTTIME", xbase::Value::number(key.startTime));
    indiv.set("CODE", xbase::Value::number(7));
    records.emplace_back(indiv.table().rawRecord());
  }
  const store::MatchRowReader reader(indiv);
  for (std::size_t a = 0; a < keys.size(); ++a) {
    for (std::size_t b = 0; b < keys.size(); ++b) {
      SCOPED_TRACE(std::to_string(a) + " against " + std::to_string(b));
      const bool same = keys[a].date == keys[b].date && keys[a].teamType == keys[b].teamType &&
                        keys[a].startTime == keys[b].startTime;
      EXPECT_EQ(reader.sameMatch(records[a], reader.key(records[b])), same);
    }
  }
}

// A row's texts as read are its fields' texts trimmed of blanks at both
// ends, whatever their length against the eight bytes trimmed at once.
TEST_F(MatchRows, ARowsTextsAreItsFieldsTrimmed) {
  dbf::WorkArea& indiv = StoreData::table("INDIV");
  const std::vector<std::string> texts = {"",
                                          " ",
                                          "Caught",
                                          "  Caught",
                                          "Run Out",
                                          "12345678",
                                          "1234567",
                                          "123456789",
                                          "  1234567 ",
                                          "A        B",
                                          "A       ",
                                          "        A",
                                          "Did Not Bat",
                                          std::string(21, 'x'),
                                          std::string(16, 'y'),
                                          "x" + std::string(20, ' ') + "y",
                                          std::string(30, 'z'),
                                          " 0123456789012345678901234567 ",
                                          "-5"};
  const store::MatchRowReader reader(indiv);
  const auto trimmed = [](std::string text) {
    text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE("'" + text + "'");
    indiv.appendBlank();
    for (const char* field : {"HOWOUT", "FIELDER", "BOWLER"}) {
      indiv.set(field, xbase::Value::text(text));
    }
    store::MatchRow row;
    reader.read(indiv, row);
    EXPECT_EQ(row.howOut(), trimmed(indiv.get("HOWOUT").asText()));
    EXPECT_EQ(row.fielder(), trimmed(indiv.get("FIELDER").asText()));
    EXPECT_EQ(row.bowler(), trimmed(indiv.get("BOWLER").asText()));
  }
}

}  // namespace
}  // namespace tlr::test
