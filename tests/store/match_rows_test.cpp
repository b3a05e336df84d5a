// Whether an INDIV row is of a match, told from the key's bytes in place,
// is what comparing the date, team type and start time gives.
#include "store/match_rows.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tlr::test
