// Record partnerships over small saved clubs: equal stands joined by "AND",
// the falls that make no record, the summary of the ten wickets and the
// carrying of the seasons' stands and records into "ALL SEASONS".

#include "stats/partnerships.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/stats/stats_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;

class Partnerships : public StatsTest {
 protected:
  void SetUp() override { data.startClub(4); }

  // A match the club batted first in; its club rows as given.
  static StoredMatch clubInnings(Date date, std::vector<FieldList> club) {
    StoredMatch m = StoreData::match(date);
    m.details.insert(m.details.end(), {{"BATFIRST", yes()},
                                       {"RESULT", text("Won by 10 runs")},
                                       {"TOTAL1ST", num(150)},
                                       {"TOTAL2ND", num(140)},
                                       {"OVERS1ST", num(40)},
                                       {"OVERS2ND", num(40)}});
    m.club = std::move(club);
    return m;
  }
  // The club row that carries the fall of the wicket at `position`.
  static FieldList fallAt(int code, int position, double stand, std::string_view kind, int codeA,
                          std::string_view restA, int codeB, std::string_view restB,
                          int runs = 10) {
    return StatsData::batter(code, position, "Bowled", runs,
                             StatsData::fall(stand, kind, codeA, restA, codeB, restB));
  }
};

TEST_F(Partnerships, EqualStandsOfASeasonAreJoinedAndOnlyCountedFallsMakeRecords) {
  data.saveMatch(clubInnings(
      Date::fromYmd(2023, 5, 6),
      {fallAt(1, 1, 50, "N", 1, "30", 2, "20"), fallAt(2, 2, 60, "R", 2, "45", 3, "15"),
       fallAt(3, 3, 70, "B", 3, "50", 4, "20"), fallAt(4, 4, 33, "U", 3, "20 (n/o)", 4, "13 (n/o)"),
       fallAt(1, 15, 80, "N", 1, "40", 2, "40")}));
  data.saveMatch(
      clubInnings(Date::fromYmd(2023, 5, 13), {fallAt(1, 1, 50, "N", 1, "25", 3, "25")}));

  ASSERT_TRUE(extract("T", "(.T.)").success);
  EXPECT_EQ(StatsData::seasonField("CUMULATIVE", "PART1"), "50");
  EXPECT_EQ(StatsData::seasonField("CUMULATIVE", "PART1DET"),
            "Alan Adams - 30 and Brian Baker - 20\r\n"
            "Vs Little Snoring at Home Ground on 06-May-2023.\r\n"
            "AND\r\n"
            "Alan Adams - 25 and Colin Clarke - 25\r\n"
            "Vs Little Snoring at Home Ground on 13-May-2023.");
  // A run-out and a retirement end no partnership; the 15th and later
  // positions hold none. The record stays blank.
  for (const char* wicket : {"PART2", "PART3", "PART15"}) {
    EXPECT_EQ(StatsData::seasonField("CUMULATIVE", wicket), "None") << wicket;
    EXPECT_EQ(StatsData::seasonField("CUMULATIVE", std::string(wicket) + "DET"), "<None>")
        << wicket;
  }
  EXPECT_EQ(StatsData::seasonField("CUMULATIVE", "PART4DET"),
            "Colin Clarke - 20 (n/o) and David Davies - 13 (n/o)  (Unbroken)\r\n"
            "Vs Little Snoring at Home Ground on 06-May-2023.");

  const std::string summary = StatsData::seasonField("CUMULATIVE", "PARTNERALL");
  EXPECT_EQ(summary.substr(0, summary.find("\r\n 2nd")),
            " 1st   50    Alan Adams - 30 and Brian Baker - 20\r\n"
            "             Vs Little Snoring at Home Ground on 06-May-2023.\r\n"
            "             AND\r\n"
            "             Alan Adams - 25 and Colin Clarke - 25\r\n"
            "             Vs Little Snoring at Home Ground on 13-May-2023.\r\n");
  EXPECT_NE(summary.find("\r\n 2nd    0    <None>\r\n\r\n"), std::string::npos) << summary;
  // No tenth-wicket stand: listed all the same; after it nothing.
  const std::string tenth = "10th    0    <None>\r\n\r\n";
  ASSERT_NE(summary.find(tenth), std::string::npos) << summary;
  EXPECT_EQ(summary.substr(summary.size() - tenth.size()), tenth);
}

TEST_F(Partnerships, AllSeasonsCarriesTheBestOfEachSeasonWithItsSeason) {
  StoredMatch first = clubInnings(
      Date::fromYmd(2022, 5, 7),
      {StatsData::batter(1, 1, "Bowled", 80), fallAt(2, 6, 40, "N", 2, "25", 3, "15", 15)});
  StoredMatch second = clubInnings(
      Date::fromYmd(2023, 6, 3),
      {StatsData::batter(2, 1, "Not Out", 60), fallAt(3, 6, 40, "N", 3, "22", 4, "18", 22)});
  data.saveMatch(first);
  data.saveMatch(second);

  ASSERT_TRUE(extract("ST", "(.T.)").success);
  EXPECT_EQ(StatsData::teamRecsRows({"SEASON"}), "2022\n2023\nALL SEASONS\n");
  EXPECT_EQ(StatsData::seasonField("ALL SEASONS", "PART6"), "40");
  EXPECT_EQ(StatsData::seasonField("ALL SEASONS", "PART6DET"),
            "Brian Baker - 25 and Colin Clarke - 15\r\n"
            "Vs Little Snoring at Home Ground on 07-May-2022.\r\n"
            "AND\r\n"
            "Colin Clarke - 22 and David Davies - 18\r\n"
            "Vs Little Snoring at Home Ground on 03-Jun-2023.");
  EXPECT_NE(StatsData::seasonField("ALL SEASONS", "PARTNERALL").find(" 6th   40    Brian Baker"),
            std::string::npos);
  // The holders: each line tagged with its season, the best score's dated.
  EXPECT_EQ(StatsData::seasonField("ALL SEASONS", "BATBESTDET"), "Alan Adams on 07-May-2022\r\n");
  EXPECT_EQ(StatsData::seasonField("ALL SEASONS", "BATCUMDET"), "Alan Adams  (1 Inns) (2022)\r\n");
  EXPECT_EQ(StatsData::seasonField("ALL SEASONS", "MOSTNODET"), "Brian Baker (2023)\r\n");
  EXPECT_EQ(StatsData::seasonField("ALL SEASONS", "PLAYEDDET"),
            "Alan Adams (2022)\r\nBrian Baker (2022)\r\n"
            "Brian Baker (2023)\r\nColin Clarke (2023)\r\n");
  // The sums of the seasons.
  EXPECT_EQ(StatsData::seasonField("ALL SEASONS", "H1WON"), "2");
  EXPECT_EQ(StatsData::seasonField("ALL SEASONS", "CBATRUNS"), "177");
}

}  // namespace
}  // namespace tlr::test
