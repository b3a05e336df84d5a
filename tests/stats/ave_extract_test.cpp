// The averages extraction over small clubs: the reserved rows and the 32
// orders, seasons settled by the break, substitutes' catches, keepers'
// byes, the ages of a match's players, the name order, Esc, and matches
// without their fixture row.

#include "stats/ave_extract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/network.h"
#include "platform/term/keys.h"
#include "store/accumulate.h"
#include "tests/stats/stats_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;

// A batter's row: batting position, how out and score.
FieldList batter(int code, int position, std::string_view howOut, int score) {
  return {{"CODE", num(code)},
          {"NAME", text("P" + std::to_string(code))},
          {"BATORDER", num(position)},
          {"HOWOUT", text(howOut)},
          {"SCORE", num(score)}};
}

// An extras row of a side's card.
FieldList extras(int code, int runs, int innings) {
  static constexpr std::array<std::string_view, 8> kNames{
      "", "Byes", "Leg Byes", "Wides", "No Balls", "", "", "Penalty Runs"};
  return {{"CODE", num(code)},
          {"NAME", text(kNames[static_cast<std::size_t>(-code)])},
          {"BATORDER", num(94 - code)},
          {"SCORE", num(runs)},
          {"INNINGS", num(innings)}};
}

class AveExtract : public StatsTest {
 protected:
  // A repeated request reuses the open tables with the first request's
  // first order; another job starts afresh.
  static void closeAnalysisTables() { closeDbf({"TEAMRES", "TEAMRECS", "AVE"}); }

  // The codes of the AVE records an order file lists, in its order, as
  // other tools read the index and the table.
  std::string codesInOrder(int order) const {
    std::vector<std::string> codes;
    const std::string rows = StatsData::aveRows({"CODE"});
    for (std::size_t at = 0, end; (end = rows.find('\n', at)) != std::string::npos; at = end + 1) {
      codes.push_back(rows.substr(at, end - at));
    }
    const std::string records =
        testing::ntxRecordOrder(data.folder() / ("ave" + std::to_string(order) + ".ntx"));
    std::string listed;
    for (std::size_t at = 0; at < records.size();) {
      const std::size_t comma = std::min(records.find(',', at), records.size());
      listed +=
          (listed.empty() ? "" : ",") + codes.at(std::stoul(records.substr(at, comma - at)) - 1);
      at = comma + 1;
    }
    return listed;
  }
};

TEST_F(AveExtract, WithNoSelectedMatchTheTableHoldsTheTwoReservedRowsAndItsOrders) {
  data.startClub(1);
  StoredMatch m = StoreData::match(Date::fromYmd(2024, 5, 4));
  m.club = {batter(1, 1, "Bowled", 12)};
  data.saveMatch(m);
  data.storeUi.gauges.clear();

  const AnalysisParams params =
      extract("CI", "clubplayer", Date::fromYmd(2025, 1, 1), Date::fromYmd(2025, 12, 31));
  EXPECT_TRUE(params.success);
  EXPECT_EQ(StatsData::aveRows({"CODE", "SURNAME"}), "-5|Sub\n-6|Unknown\n");
  EXPECT_EQ(EntryData::tableShape("ave.dbf"), "125 2");
  EXPECT_EQ(testing::python("import dbf\n"
                            "t = dbf.Table('ave.dbf', codepage='cp437')\n"
                            "t.open(dbf.READ_ONLY)\n"
                            "print(t.field_names[86], end='')\n"),
            "wkcatch");
  // Every order reads in another tool; the reserved rows stand only in the
  // code order, the other orders leave out codes below 0 or rows without
  // figures.
  for (int order = 1; order <= 32; ++order) {
    const std::string file = "ave" + std::to_string(order) + ".ntx";
    EXPECT_EQ(testing::ntxRecordOrder(data.folder() / file), order == 1 ? "2,1" : "") << file;
  }
  EXPECT_EQ(workspace().selected(), &StatsData::table("AVE"));
  EXPECT_EQ(data.storeUi.gauges,
            (std::vector<std::string>{"ANALYSING MATCH DATA", "EVALUATING DUCK DATA"}));
}

TEST_F(AveExtract, SeasonsAreSettledByTheBreak) {
  data.startClub(1);
  StatsData::setSeasonBreak(7, 1);
  for (const Date date : {Date::fromYmd(2024, 6, 30), Date::fromYmd(2024, 7, 1),
                          Date::fromYmd(2024, 8, 1), Date::fromYmd(2026, 1, 10)}) {
    StoredMatch m = StoreData::match(date);
    m.details.push_back({"BATFIRST", yes()});
    m.details.push_back({"RESULT", text("Won by 10 runs")});
    m.club = {batter(1, 1, "Bowled", 12)};
    data.saveMatch(m);
  }
  EXPECT_TRUE(extract("ST", "(.T.)").success);
  EXPECT_EQ(StatsData::teamRecsRows({"SEASON", "H1PLAYED"}),
            "2023/2024|1\n2024/2025|2\n2025/2026|1\nALL SEASONS|4\n");
  EXPECT_EQ(StatsData::aveRows({"CODE", "POSTCODE", "PLAYED"}),
            "-5||\n-6||\n1|2023/202|1\n1|2024/202|2\n1|2025/202|1\n");
  EXPECT_EQ(StatsData::teamResRows({"MATCHDATE", "SEASON"}),
            "20240630|2023/2024\n20240701|2024/2025\n20240801|2024/2025\n"
            "20260110|2025/2026\n");
}

TEST_F(AveExtract, ASubstituteCatchCountsOnceForSub) {
  data.startClub(1);
  StoredMatch m = StoreData::match(Date::fromYmd(2024, 5, 4));
  m.club = {batter(1, 1, "Bowled", 12)};
  FieldList caught = batter(1, 1, "Caught", 30);
  caught.push_back({"FIELDER", text("-5")});
  FieldList stumped = batter(2, 2, "Stumped", 4);
  stumped.push_back({"FIELDER", text("-6")});
  FieldList runOutByPlayer = batter(3, 3, "Run Out", 0);
  runOutByPlayer.push_back({"FIELDER", text("1")});
  m.opposition = {caught, stumped, runOutByPlayer};
  data.saveMatch(m);

  // The players' jobs leave the opposition's card out, the team jobs take
  // it: either way the catch counts once.
  for (const auto& [job, filter] :
       {std::pair{"CI", "clubplayer"}, std::pair{"SI", "clubplayer"}, std::pair{"T", "(.T.)"}}) {
    SCOPED_TRACE(job);
    EXPECT_TRUE(extract(job, filter).success);
    EXPECT_EQ(StatsData::aveField(-5, "CATCHES") + " " + StatsData::aveField(-5, "PLAYED"), "1 1");
    EXPECT_EQ(StatsData::aveField(-6, "STUMPINGS") + " " + StatsData::aveField(-6, "PLAYED"),
              "1 1");
    EXPECT_EQ(StatsData::aveField(-5, "FLDRUNOUTS"), "0");
    closeAnalysisTables();
  }
}

TEST_F(AveExtract, DuckRecordsFromTheWalkAreThoseOfTheDuckWalk) {
  data.startClub(2);
  StatsData::setSeasonBreak(7, 1);
  // Player 1: a run of two, a duck, a run of three across the break with a
  // "Did Not Bat" and a "Not Out" 0 in it, a "Timed Out" 0; player 2 a
  // single duck.
  const std::vector<std::pair<std::string_view, int>> innings{
      {"Bowled", 12},     {"Caught", 3},   {"L.B.W.", 0}, {"Not Out", 0},
      {"Did Not Bat", 0}, {"Run Out", 40}, {"Bowled", 7}, {"Timed Out", 0}};
  for (std::size_t n = 0; n < innings.size(); ++n) {
    StoredMatch m = StoreData::match(Date::fromYmd(2024, 5, 4).plusDays(21 * static_cast<int>(n)));
    m.details.push_back({"RESULT", text("Won by 4 runs")});
    m.club = {batter(1, 1, innings[n].first, innings[n].second)};
    if (n == 2) m.club.push_back(batter(2, 2, "Bowled", 0));
    data.saveMatch(m);
  }
  const auto duckFields = [] {
    return StatsData::aveRows({"CODE", "POSTCODE", "DUCKS", "LASTDUCK", "BESTDUCKRU", "BESTDUCKPE",
                               "NODUCKINNS", "NODUCKPE", "ALLROUNDAV"});
  };
  for (const auto& [job, playerOne] :
       {std::pair{"CI", "1|CUMULATI|2|20240928|3|06-Jul-2024 to 07-Sep-2024|0|< no-date >|"},
        std::pair{"SI", "1|2023/202|1|20240615|2|04-May-2024 to 25-May-2024|0|< no-date >|"}}) {
    SCOPED_TRACE(job);
    ASSERT_TRUE(extract(job).success);
    const std::string fromTheWalk = duckFields();
    EXPECT_NE(fromTheWalk.find(playerOne), std::string::npos) << fromTheWalk;
    store::evalDucks(job, "clubplayer");
    EXPECT_EQ(duckFields(), fromTheWalk);
    closeAnalysisTables();
  }
}

TEST_F(AveExtract, AKeeperTakesTheByesOfTheInningsHeKeptInAndOnlyOfHisOwnMatch) {
  data.startClub(3);
  const Date day = Date::fromYmd(2024, 5, 4);
  const auto keeper = [](int code, int catches) {
    FieldList row = batter(code, 1, "Bowled", 10);
    row.push_back({"WKEEPER", text("+")});
    row.push_back({"CATCHES", num(catches)});
    return row;
  };
  const auto batFirst = [](StoredMatch m) {
    m.details.push_back({"BATFIRST", yes()});
    m.details.push_back({"RESULT", text("Won by 10 runs")});
    return m;
  };
  // Player 1 keeps at 11.00 and on another day in matches without a byes
  // row; the 14.30 match of the same team type that day has one.
  StoredMatch morning = batFirst(StoreData::match(day, 11.0));
  morning.club = {keeper(1, 1)};
  morning.opposition = {batter(1, 1, "Caught", 4)};
  StoredMatch afternoon = batFirst(StoreData::match(day, 14.3));
  afternoon.club = {batter(2, 1, "Bowled", 3)};
  afternoon.opposition = {extras(-1, 7, 2)};
  StoredMatch later = batFirst(StoreData::match(Date::fromYmd(2024, 6, 1)));
  later.club = {keeper(1, 0)};
  // Player 3 keeps with 5 byes and no dismissal.
  StoredMatch byes = batFirst(StoreData::match(Date::fromYmd(2024, 7, 1)));
  byes.club = {keeper(3, 0)};
  byes.opposition = {extras(-1, 5, 2)};
  for (const StoredMatch& m : {morning, afternoon, later, byes}) data.saveMatch(m);
  data.storeUi.boxes.clear();

  EXPECT_TRUE(extract("CI").success);
  EXPECT_EQ(boxesSaying("DATA ERROR: No 2nd innings found;;System may crash requiring a Reindex."),
            2);
  EXPECT_EQ(data.storeUi.boxes.size(), 2u);
  EXPECT_EQ(data.storeUi.boxes.front().options, std::vector<std::string>{"OK"});
  EXPECT_EQ(StatsData::aveField(1, "WKBYES") + " " + StatsData::aveField(1, "WKCATCH") + " " +
                StatsData::aveField(1, "WKAVE"),
            "0 1 0");
  EXPECT_EQ(StatsData::aveField(3, "WKBYES") + " " + StatsData::aveField(3, "WKAVE"), "5 999");
}

TEST_F(AveExtract, TheAgesOfAMatchsPlayersGoIntoItsRow) {
  data.startClub(3);
  StoreData::setPlayer(1, {{"DOB", day(2000, 1, 1)}});
  StoreData::setPlayer(2, {{"DOB", day(1990, 6, 15)}});
  StoredMatch m = StoreData::match(Date::fromYmd(2024, 5, 4));
  m.club = {batter(1, 1, "Bowled", 10), batter(2, 2, "Bowled", 10), batter(3, 3, "Bowled", 10)};
  data.saveMatch(m);

  EXPECT_TRUE(extract("CI").success);
  const int ages =
      static_cast<int>(Date::fromYmd(2024, 5, 4).daysSince(Date::fromYmd(2000, 1, 1)) +
                       Date::fromYmd(2024, 5, 4).daysSince(Date::fromYmd(1990, 6, 15)));
  EXPECT_EQ(StatsData::teamResRows({"PLAYERS", "COMBAGE", "YOUNGEST", "YOUNGNAME", "OLDEST",
                                    "OLDNAME", "AGEMISSING", "AGEMISSNAM"}),
            "2|" + std::to_string(ages) +
                "|20000101|Alan Adams|19900615|Brian Baker|T|Colin Clarke\r\n\n");
}

TEST_F(AveExtract, TheNameOrderShowsEveryPlayerOnceHoweverManySeasons) {
  data.startClub(0);
  StoreData::addPlayer("Smith", "John", "J");
  StoreData::addPlayer("Smith", "John", "J.A.");
  StoreData::addPlayer("Adams", "Alan", "A");
  for (const int year : {2022, 2023, 2024}) {
    StoredMatch m = StoreData::match(Date::fromYmd(year, 5, 4));
    m.club = {batter(3, 1, "Bowled", 10)};
    if (year == 2023) {
      m.club.push_back(batter(1, 2, "Bowled", 10));
      m.club.push_back(batter(2, 3, "Bowled", 10));
    }
    data.saveMatch(m);
  }
  EXPECT_TRUE(extract("SI").success);
  EXPECT_EQ(codesInOrder(8), "3,1,2");
  EXPECT_EQ(StatsData::aveRows({"CODE"}), "-5\n-6\n3\n3\n1\n2\n3\n");
  // A repeated request builds its orders afresh on the emptied table.
  EXPECT_TRUE(extract("SI").success);
  EXPECT_EQ(codesInOrder(8), "3,1,2");
  EXPECT_EQ(codesInOrder(7), "3,3,3,1,2");  // by matches played, then name
}

TEST_F(AveExtract, EscAndYesAbortsTheWalkEscAndNoGoesOn) {
  data.startClub(2);
  for (const int month : {5, 6}) {
    StoredMatch m = StoreData::match(Date::fromYmd(2024, month, 4));
    m.details.push_back({"RESULT", text("Won by 4 runs")});
    m.club = {batter(1, 1, "Bowled", 10 * month), batter(2, 2, "Not Out", month)};
    m.opposition = {batter(1, 1, "Caught", 20)};
    data.saveMatch(m);
  }
  const auto everything = [] {
    return StatsData::aveRows({}) + StatsData::teamRecsRows({}) + StatsData::teamResRows({});
  };
  ASSERT_TRUE(extract("T", "(.T.)").success);
  const std::string withoutEsc = everything();

  screen.press({term::key::Esc, 'N'});
  AnalysisParams declined;
  ASSERT_TRUE(screen.run([&] { declined = extract("T", "(.T.)"); }));
  EXPECT_TRUE(declined.success);
  EXPECT_EQ(everything(), withoutEsc);

  screen.press({term::key::Esc, 'Y'});
  AnalysisParams aborted;
  ASSERT_TRUE(screen.run([&] { aborted = extract("T", "(.T.)"); }));
  EXPECT_FALSE(aborted.success);
  // Nothing after the first kept row was taken, and the orders hold what
  // was.
  EXPECT_EQ(StatsData::aveRows({"CODE", "BATRUNS"}), "-5|\n-6|\n1|50\n");
  EXPECT_EQ(codesInOrder(3), "1");
}

TEST_F(AveExtract, AMatchWithoutItsFixtureRowReadsBlankMatchFields) {
  data.startClub(2);
  StoredMatch stored = StoreData::match(Date::fromYmd(2024, 5, 4));
  stored.club = {batter(1, 1, "Bowled", 10)};
  data.saveMatch(stored);
  StoredMatch orphan = StoreData::match(Date::fromYmd(2024, 6, 1));
  orphan.club = {batter(2, 1, "Bowled", 30)};
  StoreData::addIndivRows(orphan);

  EXPECT_TRUE(extract("T", "(.T.)").success);
  EXPECT_EQ(StatsData::aveField(2, "BATRUNS"), "30");
  EXPECT_EQ(StatsData::teamResRows({"MATCHDATE", "VENUE"}), "20240504|Home Ground\n|\n");
  // Two matches seen of the one the gauge expected: it stops at 100.
  ASSERT_FALSE(data.storeUi.gaugePercents.empty());
  EXPECT_EQ(*std::max_element(data.storeUi.gaugePercents.begin(), data.storeUi.gaugePercents.end()),
            100);
}

}  // namespace
}  // namespace tlr::test
