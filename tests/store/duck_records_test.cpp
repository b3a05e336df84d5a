// The duck records: ducks, the last duck, and the current and best runs of
// innings without a duck, rebuilt from a player's stored innings at a save
// (walking the club sheet) and at a merge of two players (one register row).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/accumulate.h"
#include "tests/store/store_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;

class DuckRecords : public AccumulationTest {
 protected:
  void SetUp() override { data.startClub(2); }

  // Stores one innings a week from 1 May 2023 for player 1, as the save
  // does (the duck records rebuilt at each).
  void saveWeekly(const std::vector<std::pair<const char*, int>>& innings) {
    Date date = Date::fromYmd(2023, 5, 1);
    for (const auto& [howOut, score] : innings) {
      StoredMatch m = StoreData::match(date);
      m.club = {{{"CODE", num(1)}, {"HOWOUT", text(howOut)}, {"SCORE", num(score)}}};
      data.saveMatch(m);
      date = date.plusDays(7);
    }
  }
  static std::string ducks(int code) {
    std::string shown;
    for (const char* field :
         {"DUCKS", "LASTDUCK", "BESTDUCKRU", "BESTDUCKPE", "NODUCKINNS", "NODUCKPE"}) {
      shown += std::string(field) + "=" + StoreData::player(code, field) + " ";
    }
    return shown;
  }
};

TEST_F(DuckRecords, ASaveRebuildsThemFromEveryStoredInnings) {
  saveWeekly({{"Caught", 12},
              {"Caught", 0},
              {"Bowled", 5},
              {"Run Out", 7},
              {"Not Out", 0},
              {"Stumped", 3},
              {"Bowled", 0},
              {"L.B.W.", 8},
              {"Caught", 9}});
  EXPECT_EQ(ducks(1),
            "DUCKS=2 LASTDUCK=20230612 BESTDUCKRU=4 BESTDUCKPE=15-May-2023 to 05-Jun-2023 "
            "NODUCKINNS=2 NODUCKPE=19-Jun-2023 to 26-Jun-2023 ");
  EXPECT_EQ(data.storeUi.gauges.back(), "EVALUATING DUCK DATA");
  EXPECT_EQ(data.storeUi.gaugePercents.back(), 100);
}

struct DuckCase {
  const char* name;
  std::vector<std::pair<const char*, int>> innings;
  const char* expected;
};

class DuckRuns : public DuckRecords, public ::testing::WithParamInterface<DuckCase> {};

// The merge rebuilds one player's records from his rows in INDIV alone; the
// register's figures before it are of no account.
TEST_P(DuckRuns, AreRebuiltByTheMergeFromTheStoredRows) {
  const DuckCase& c = GetParam();
  Date date = Date::fromYmd(2023, 5, 1);
  for (const auto& [howOut, score] : c.innings) {
    StoredMatch m = StoreData::match(date);
    m.club = {{{"CODE", num(2)}, {"HOWOUT", text(howOut)}, {"SCORE", num(score)}},
              {{"CODE", num(1)}, {"HOWOUT", text("Caught")}, {"SCORE", num(0)}}};
    StoreData::addIndivRows(m);
    date = date.plusDays(7);
  }
  StoreData::setPlayer(2, {{"DUCKS", num(9)},
                           {"NODUCKINNS", num(9)},
                           {"LASTDUCK", day(2020, 1, 1)},
                           {"LASTPLAYED", xbase::Value::date(date.plusDays(-7))}});
  workspace().select("CUMULATE");
  store::setDuckInfo("cumulate", "MERGE", "clubplayer .AND. code = 2");
  EXPECT_EQ(ducks(2), c.expected) << c.name;
  EXPECT_EQ(workspace().find("INDIV")->filterText(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, DuckRuns,
    ::testing::Values(
        DuckCase{"no innings",
                 {},
                 "DUCKS=0 LASTDUCK= BESTDUCKRU=0 BESTDUCKPE=< no-date > "
                 "NODUCKINNS=0 NODUCKPE=< no-date > "},
        DuckCase{"equal runs go to the later",
                 {{"Caught", 1}, {"Caught", 2}, {"Bowled", 0}, {"Caught", 3}, {"Caught", 4}},
                 "DUCKS=1 LASTDUCK=20230515 BESTDUCKRU=2 BESTDUCKPE=22-May-2023 to 29-May-2023 "
                 "NODUCKINNS=2 NODUCKPE=22-May-2023 to 29-May-2023 "},
        DuckCase{"not batting is no innings",
                 {{"Caught", 1}, {"Did Not Bat", 0}, {"Absent", 0}, {"Caught", 4}},
                 "DUCKS=0 LASTDUCK= BESTDUCKRU=2 BESTDUCKPE=01-May-2023 to 22-May-2023 "
                 "NODUCKINNS=2 NODUCKPE=01-May-2023 to 22-May-2023 "},
        DuckCase{"timed out, retired out and hit wicket for 0 are ducks",
                 {{"Timed Out", 0}, {"Retired Out", 0}, {"Hit Wicket", 0}},
                 "DUCKS=3 LASTDUCK=20230515 BESTDUCKRU=0 BESTDUCKPE=< no-date > "
                 "NODUCKINNS=0 NODUCKPE=< no-date > "},
        DuckCase{"not out and retired not out for 0 are not",
                 {{"Not Out", 0}, {"Retired (not out)", 0}, {"Caught", 0}},
                 "DUCKS=1 LASTDUCK=20230515 BESTDUCKRU=2 BESTDUCKPE=01-May-2023 to 08-May-2023 "
                 "NODUCKINNS=0 NODUCKPE=< no-date > "},
        DuckCase{"one innings",
                 {{"Caught", 30}},
                 "DUCKS=0 LASTDUCK= BESTDUCKRU=1 BESTDUCKPE=01-May-2023 NODUCKINNS=1 "
                 "NODUCKPE=01-May-2023 "}));

// The save's walk reads only the club rows of the player that the condition
// lets through, from his debut to his last match.
TEST_F(DuckRecords, TheSaveWalksOnlyThePlayersOwnClubRowsWithinHisCareer) {
  saveWeekly({{"Caught", 5}, {"Caught", 6}});
  // An opposition row with his code and a club row of another player.
  StoredMatch other = StoreData::match(Date::fromYmd(2023, 5, 8));
  other.startTime = 18;
  other.club = {{{"CODE", num(2)}, {"HOWOUT", text("Bowled")}, {"SCORE", num(0)}}};
  other.opposition = {{{"CODE", num(1)}, {"HOWOUT", text("Bowled")}, {"SCORE", num(0)}}};
  StoreData::addIndivRows(other);
  // A duck of his after his last match as the register has it.
  StoredMatch later = StoreData::match(Date::fromYmd(2023, 6, 1));
  later.club = {{{"CODE", num(1)}, {"HOWOUT", text("Bowled")}, {"SCORE", num(0)}}};
  StoreData::addIndivRows(later);

  StoredMatch last = StoreData::match(Date::fromYmd(2023, 5, 15));
  last.club = {{{"CODE", num(1)}, {"HOWOUT", text("Caught")}, {"SCORE", num(7)}}};
  data.stage(last);
  dbf::WorkArea& indiv = StoreData::table("INDIV");
  indiv.goTo(2);
  workspace().select(entry::kClub1);
  store::evalDucks("NEW", "clubplayer .AND. matchdate >= CTOD('08/05/2023')");
  EXPECT_EQ(ducks(1),
            "DUCKS=0 LASTDUCK= BESTDUCKRU=1 BESTDUCKPE=08-May-2023 "
            "NODUCKINNS=1 NODUCKPE=08-May-2023 ");
  // The sheet and INDIV are where they were.
  EXPECT_EQ(workspace().selected()->alias(), "CLUB1");
  EXPECT_EQ(indiv.recordNumber(), 2u);
}

// One walk of INDIV serves every player of the sheet: each keeps to his own
// career within it, however far back another's goes.
TEST_F(DuckRecords, EachPlayerOfTheSheetKeepsToHisOwnCareer) {
  // Player 2's duck lies before his debut as the register has it, within
  // player 1's career.
  StoredMatch first = StoreData::match(Date::fromYmd(2021, 5, 1));
  first.club = {{{"CODE", num(1)}, {"HOWOUT", text("Bowled")}, {"SCORE", num(0)}},
                {{"CODE", num(2)}, {"HOWOUT", text("Bowled")}, {"SCORE", num(0)}}};
  StoreData::addIndivRows(first);
  StoredMatch second = StoreData::match(Date::fromYmd(2022, 5, 1));
  second.club = {{{"CODE", num(1)}, {"HOWOUT", text("Caught")}, {"SCORE", num(5)}},
                 {{"CODE", num(2)}, {"HOWOUT", text("Caught")}, {"SCORE", num(6)}}};
  StoreData::addIndivRows(second);
  StoreData::setPlayer(1, {{"DEBUT", day(2021, 5, 1)}, {"LASTPLAYED", day(2022, 5, 1)}});
  StoreData::setPlayer(2, {{"DEBUT", day(2022, 5, 1)}, {"LASTPLAYED", day(2022, 5, 1)}});

  StoredMatch last = StoreData::match(Date::fromYmd(2022, 6, 1));
  last.club = {{{"CODE", num(1)}, {"HOWOUT", text("Caught")}, {"SCORE", num(7)}},
               {{"CODE", num(2)}, {"HOWOUT", text("Caught")}, {"SCORE", num(8)}}};
  data.stage(last);
  workspace().select(entry::kClub1);
  store::evalDucks("NEW", "clubplayer");
  EXPECT_EQ(ducks(1),
            "DUCKS=1 LASTDUCK=20210501 BESTDUCKRU=1 BESTDUCKPE=01-May-2022 "
            "NODUCKINNS=1 NODUCKPE=01-May-2022 ");
  EXPECT_EQ(ducks(2),
            "DUCKS=0 LASTDUCK= BESTDUCKRU=1 BESTDUCKPE=01-May-2022 "
            "NODUCKINNS=1 NODUCKPE=01-May-2022 ");
}

// A player's innings count in match order, whatever order they were stored
// in: matches of one day by team type, then start time; the rows of one
// match as they were stored.
TEST_F(DuckRecords, InningsCountInMatchOrderNotTheOrderTheyWereStored) {
  const int sundays = data.addTeamType({.name = "Sunday Friendly"});
  const Date day1 = Date::fromYmd(2023, 5, 6);
  const auto store = [&](Date date, int teamType, double startTime,
                         std::vector<std::pair<const char*, int>> innings) {
    StoredMatch m = StoreData::match(date, startTime);
    m.teamType = teamType;
    int number = 1;
    for (const auto& [howOut, score] : innings) {
      m.club.push_back({{"CODE", num(1)},
                        {"INNINGS", num(number)},
                        {"HOWOUT", text(howOut)},
                        {"SCORE", num(score)}});
      number += 2;
    }
    StoreData::addIndivRows(m);
  };
  // Stored last match first: the duck of the day comes last in match order.
  store(day1, sundays, 13, {{"Bowled", 0}});
  store(day1, 1, 18, {{"Caught", 4}});
  store(day1, 1, 13, {{"Caught", 3}});
  // A week later, one match of two innings: out for nothing in the first,
  // stored before his runs in the second.
  store(day1.plusDays(7), 1, 13, {{"Bowled", 0}, {"Caught", 9}});
  StoreData::setPlayer(1, {{"DEBUT", xbase::Value::date(day1)},
                           {"LASTPLAYED", xbase::Value::date(day1.plusDays(7))}});

  StoredMatch next = StoreData::match(day1.plusDays(14));
  next.club = {{{"CODE", num(1)}, {"HOWOUT", text("Caught")}, {"SCORE", num(1)}}};
  data.stage(next);
  workspace().select(entry::kClub1);
  store::evalDucks("NEW", "clubplayer");
  EXPECT_EQ(ducks(1),
            "DUCKS=2 LASTDUCK=20230513 BESTDUCKRU=2 BESTDUCKPE=06-May-2023 "
            "NODUCKINNS=1 NODUCKPE=13-May-2023 ");
}

}  // namespace
}  // namespace tlr::test
