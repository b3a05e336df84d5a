// A player's AVE row as each kind of request starts it.

#include "stats/ave_rows.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "stats/work_tables.h"
#include "store/held_rows.h"
#include "tests/stats/stats_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;

// One request label and the AVE values it must lead to. The expected string joins seven fields
// with "|", so a blank field still leaves its separator.
struct NewRowCase {
  std::string_view label;
  std::string_view expected;  // POSTCODE|BOWLAVE|BSDETAILS|MOBILETEL|MEMBER|DEBUT|LASTPLAYED
};

class InsertAveRec : public StatsTest, public ::testing::WithParamInterface<NewRowCase> {};

// insertAveRec() is given only the label, so the player has to come from where the tables stand:
// INDIV on the match's row and, through it, the register on player 1.
TEST_P(InsertAveRec, TakesTheNamesAndWhatItsLabelAsksFor) {
  data.startClub(1);
  StoreData::setPlayer(1, {{"DOB", day(1990, 6, 15)},
                           {"MOBILETEL", text("07700 900123")},
                           {"DEBUT", day(2019, 5, 1)},
                           {"LASTPLAYED", day(2023, 9, 2)}});
  StoredMatch m = StoreData::match(Date::fromYmd(2024, 5, 4));
  // The row carries a code but no name, so the names checked below cannot come from the card.
  m.club = {{{"CODE", num(1)}, {"HOWOUT", text("Bowled")}}};
  StatsData::store(m);
  ASSERT_TRUE(stats::makeAveFile("SI"));
  dbf::WorkArea& indiv = StatsData::table("INDIV");
  indiv.setOrder(1);
  indiv.goTop();  // the register follows the row

  stats::insertAveRec(GetParam().label);
  // The whole table is compared, so this also checks that exactly one row was added. These fields
  // are the same for every label.
  EXPECT_EQ(StatsData::aveRows({"CODE", "FIRSTNAME", "INITIALS", "SURNAME", "DOB"}),
            "1|Alan|A.J.|Adams|19900615\n");
  EXPECT_EQ(StatsData::aveRows(
                {"POSTCODE", "BOWLAVE", "BSDETAILS", "MOBILETEL", "MEMBER", "DEBUT", "LASTPLAYED"}),
            std::string(GetParam().expected) + "\n");
}

// The two ten-character labels arrive in POSTCODE cut to eight, "2023/2024 " as "2023/202", and
// bring the starting figures, the phone number and the member flag but no dates. "PR" brings only
// DEBUT and LASTPLAYED, "PS" none of the seven.
INSTANTIATE_TEST_SUITE_P(
    Labels, InsertAveRec,
    ::testing::Values(NewRowCase{"2023/2024 ", "2023/202|999|<not batted>|07700 900123|T||"},
                      NewRowCase{"CUMULATIVE", "CUMULATI|999|<not batted>|07700 900123|T||"},
                      NewRowCase{"PR", "|||||20190501|20230902"}, NewRowCase{"PS", "||||||"}),
    [](const ::testing::TestParamInfo<NewRowCase>& info) {
      std::string name;
      for (const char c : info.param.label) {
        // GoogleTest allows no slash or space in a test name, so "2023/2024 " becomes "20232024".
        // The cast is needed because isalnum() is undefined for negative char values.
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      }
      return name;
    });

// A match's ages gathered and written once must leave the match's row as
// processDob() for each player in turn leaves it: the youngest and the
// oldest (the first of equal dates kept), the count and the combined age,
// the names without a date of birth in their order.
struct AgesCase {
  const char* name;
  std::vector<stats::PlayerAge> players;
};

class MatchAgesGathered : public StatsTest, public ::testing::WithParamInterface<AgesCase> {};

// The same players go down both paths in the same order: record 1 is updated player by player,
// record 2 from the gathered ages. The check is that the records agree, not that they hold
// particular values.
TEST_P(MatchAgesGathered, LeaveTheRowProcessDobLeaves) {
  data.startClub(1);
  ASSERT_TRUE(stats::makeTeamRecsFile());
  dbf::WorkArea& teamRes = StatsData::table("TEAMRES");
  teamRes.appendBlank();
  teamRes.appendBlank();
  const stats::MatchAgeFields fields(teamRes);
  const Date matchDate = Date::fromYmd(2024, 6, 1);
  {
    store::HeldRows held(teamRes, store::NewMemoBlocks::WhenWritten);
    stats::MatchAges ages(fields);
    for (const stats::PlayerAge& player : GetParam().players) {
      stats::processDob(held.row(1), fields, matchDate, player);
      ages.add(held.row(2), matchDate, player);
    }
    // The gathered ages have to be in the held row before held.write() stores the rows, so this
    // order matters.
    ages.write();
    held.write();
  }
  // Moves TEAMRES to the record and joins the fields the ages fill, so that one comparison covers
  // them all.
  const auto row = [&](std::uint32_t record) {
    teamRes.goTo(record);
    std::string shown;
    for (const char* field : {"PLAYERS", "COMBAGE", "YOUNGEST", "YOUNGNAME", "OLDEST", "OLDNAME",
                              "AGEMISSING", "AGEMISSNAM"}) {
      shown += shownValue(teamRes.get(field)) + "|";
    }
    return shown;
  };
  EXPECT_EQ(row(2), row(1));
}

// "Dated" repeats both the earliest and the latest birth date, so Ann Old and Bob Young must stay
// ahead of their twins. "SomeUndated" puts a missing date on either side of a known one, and
// "BornOnTheDay" gives an age of 0 days.
INSTANTIATE_TEST_SUITE_P(
    Players, MatchAgesGathered,
    ::testing::Values(AgesCase{"Dated",
                               {{Date::fromYmd(1990, 3, 1), "Ann Old"},
                                {Date::fromYmd(2001, 7, 9), "Bob Young"},
                                {Date::fromYmd(1995, 1, 1), "Cy Middle"},
                                {Date::fromYmd(2001, 7, 9), "Di Twin"},
                                {Date::fromYmd(1990, 3, 1), "Ed Twin"}}},
                      AgesCase{"SomeUndated",
                               {{Date(), "Fay Unknown"},
                                {Date::fromYmd(1999, 2, 3), "Gus Known"},
                                {Date(), "Hal Unknown"}}},
                      AgesCase{"NoneDated", {{Date(), "Ivy Unknown"}, {Date(), "Jo Unknown"}}},
                      AgesCase{"NameLongerThanTheField",
                               {{Date::fromYmd(1980, 1, 1), "Kenneth Longname-Farquharson"}}},
                      AgesCase{"BornOnTheDay", {{Date::fromYmd(2024, 6, 1), "Lou Newborn"}}}),
    [](const ::testing::TestParamInfo<AgesCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tlr::test
