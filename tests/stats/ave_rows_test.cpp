// A player's AVE row as each kind of request starts it.

#include "stats/ave_rows.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "stats/work_tables.h"
#include "tests/stats/stats_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;

struct NewRowCase {
  std::string_view label;
  std::string_view expected;  // POSTCODE|BOWLAVE|BSDETAILS|MOBILETEL|MEMBER|DEBUT|LASTPLAYED
};

class InsertAveRec : public StatsTest, public ::testing::WithParamInterface<NewRowCase> {};

TEST_P(InsertAveRec, TakesTheNamesAndWhatItsLabelAsksFor) {
  data.startClub(1);
  StoreData::setPlayer(1, {{"DOB", day(1990, 6, 15)},
                           {"MOBILETEL", text("07700 900123")},
                           {"DEBUT", day(2019, 5, 1)},
                           {"LASTPLAYED", day(2023, 9, 2)}});
  StoredMatch m = StoreData::match(Date::fromYmd(2024, 5, 4));
  m.club = {{{"CODE", num(1)}, {"HOWOUT", text("Bowled")}}};
  StatsData::store(m);
  ASSERT_TRUE(stats::makeAveFile("SI"));
  dbf::WorkArea& indiv = StatsData::table("INDIV");
  indiv.setOrder(1);
  indiv.goTop();  // the register follows the row

  stats::insertAveRec(GetParam().label);
  EXPECT_EQ(StatsData::aveRows({"CODE", "FIRSTNAME", "INITIALS", "SURNAME", "DOB"}),
            "1|Alan|A.J.|Adams|19900615\n");
  EXPECT_EQ(StatsData::aveRows(
                {"POSTCODE", "BOWLAVE", "BSDETAILS", "MOBILETEL", "MEMBER", "DEBUT", "LASTPLAYED"}),
            std::string(GetParam().expected) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Labels, InsertAveRec,
    ::testing::Values(NewRowCase{"2023/2024 ", "2023/202|999|<not batted>|07700 900123|T||"},
                      NewRowCase{"CUMULATIVE", "CUMULATI|999|<not batted>|07700 900123|T||"},
                      NewRowCase{"PR", "|||||20190501|20230902"}, NewRowCase{"PS", "||||||"}),
    [](const ::testing::TestParamInfo<NewRowCase>& info) {
      std::string name;
      for (const char c : info.param.label) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      }
      return name;
    });

}  // namespace
}  // namespace tlr::test
