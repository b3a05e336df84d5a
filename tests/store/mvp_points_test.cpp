// The MVP points on the tables: a club row's points worked out at the save
// from its team sheet and MATCH, whichever side batted first; the maiden
// part where no dot balls were recorded; a row without batting or bowling
// losing earlier points; and a stored match worked out again from INDIV and
// FIXTURES by its key.
#include "store/mvp_points.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/term/keys.h"
#include "tests/store/store_fixture.h"

namespace tlr::store {
namespace {

namespace key = term::key;
using test::EntryData;
using test::StoreTest;
using xbase::Value;

const xbase::Date kMatchDate = xbase::Date::fromYmd(2023, 6, 17);
constexpr int kSubject = 3;  // the club player the tests follow

Value num(double n) {
  return Value::number(n);
}
Value text(std::string_view t) {
  return Value::text(std::string(t));
}

// A 40-over senior match, one innings a side: the club made 180 (165 of
// them off the bat, from 240 balls faced), the opponents 150 in 38.4 overs;
// the club won by 30 runs. Player 3 captained, made 55 not out and took 3
// for 24 in 8 overs with 2 maidens; he also held a catch and ran a batter
// out.
class MvpOfAMatch : public StoreTest {
 protected:
  void buildMatch(bool batFirst) {
    EntryData::addPlayers(11);
    const int teamType = EntryData::addTeamType();  // "O", 40 overs, 6 balls, senior
    const int opponent = EntryData::addOpponent("Otherton CC");
    data.createWorkTables(1);
    EntryData::startMatch(teamType, opponent, kMatchDate, 13.0);
    // The club's innings is the 1st or the 2nd; its figures stay the same.
    const char* clubTotal = batFirst ? "TOTAL1ST" : "TOTAL2ND";
    const char* oppTotal = batFirst ? "TOTAL2ND" : "TOTAL1ST";
    const char* clubOvers = batFirst ? "OVERS1ST" : "OVERS2ND";
    const char* oppOvers = batFirst ? "OVERS2ND" : "OVERS1ST";
    EntryData::setMatch({{"BATFIRST", Value::logical(batFirst)},
                         {clubTotal, num(180)},
                         {oppTotal, num(150)},
                         {clubOvers, num(40)},
                         {oppOvers, num(38.4)},
                         {"RESULT", text("Won by 30 runs")},
                         {"TOSSWON", num(1)}});
    EntryData::nameSheet("CLUB1", 11, kSubject, 2);
    EntryData::nameSheet("OPPS1", 11, 1, 2);

    batting("CLUB1", 1, "Caught", 40, 70);
    batting("CLUB1", 2, "Bowled", 30, 60);
    batting("CLUB1", 3, "Not Out", 55, 50);
    EntryData::setRow("CLUB1", 3, {{"FOURS", num(6)}, {"SIXES", num(2)}});
    batting("CLUB1", 4, "Run Out", 40, 60);
    for (int position = 5; position <= 11; ++position) {
      batting("CLUB1", position, "Did Not Bat", 0, 0);
    }
    EntryData::setExtras("CLUB1", "Byes", 15);

    // 120 dot balls bowled by the side.
    bowling(3, 1, 8.0, 2, 24, 3, 3.00, 30);
    bowling(5, 2, 10.0, 0, 50, 1, 5.00, 40);
    bowling(6, 3, 10.0, 0, 60, 0, 6.00, 50);
    EntryData::setRow("CLUB1", 3, {{"CATCHES", num(1)}, {"FLDRUNOUTS", num(1)}});

    // The opponents' batters the club player 3 dismissed, and others.
    dismissal(1, "Bowled", "3", "", 10);
    dismissal(2, "Caught", "5", "3", 5);
    dismissal(4, "Caught", "3", "7", 30);
    dismissal(7, "L.B.W.", "3", "", 5);
    dismissal(9, "Run Out", "", "3", 0);
    dismissal(11, "Bowled", "6", "", 2);
  }

  static void batting(std::string_view alias, int position, std::string_view howOut, int runs,
                      int balls) {
    EntryData::setRow(alias, position,
                      {{"HOWOUT", text(howOut)},
                       {"SCORE", num(runs)},
                       {"BALLSFACED", num(balls)},
                       {"DOTBALLSFA", num(balls / 2)}});
  }
  static void bowling(int position, int order, double overs, int maidens, int runs, int wickets,
                      double economy, int dots) {
    EntryData::setRow("CLUB1", position,
                      {{"BOWLORDER", num(order)},
                       {"OVERS", Value::number(overs, 4, 1)},
                       {"MAIDENS", num(maidens)},
                       {"RUNS", num(runs)},
                       {"WICKETS", num(wickets)},
                       {"ECONOMY", Value::number(economy, 5, 2)},
                       {"DOTBALLSBO", num(dots)}});
  }
  static void dismissal(int position, std::string_view howOut, std::string_view bowler,
                        std::string_view fielder, int runs) {
    EntryData::setRow("OPPS1", position,
                      {{"HOWOUT", text(howOut)},
                       {"BOWLER", text(bowler)},
                       {"FIELDER", text(fielder)},
                       {"SCORE", num(runs)}});
  }

  // MVPCALC on the row at a batting position of CLUB1, as the save calls it.
  bool pointsOf(int position) {
    dbf::WorkArea& sheet = EntryData::table("CLUB1");
    workspace().select(&sheet);
    sheet.setOrder(entry::kOrderCard);
    if (!sheet.seek(Value::number(position, 2))) return false;
    return screen.run([] { mvpCalc(); });
  }

  static std::vector<std::string> eight(int position) {
    std::vector<std::string> values;
    for (const char* field : kEight) values.push_back(EntryData::field("CLUB1", position, field));
    return values;
  }

  static constexpr const char* kEight[] = {"MVBAT",    "MVBOWL",    "MVFIELD",  "MVPCBAT",
                                           "MVPCBOWL", "MVPCFIELD", "MVPCCAPT", "MVPCWIN"};
};

class MvpAtTheSave : public MvpOfAMatch, public ::testing::WithParamInterface<bool> {};

TEST_P(MvpAtTheSave, BattingBowlingFieldingWinAndCaptaincy) {
  buildMatch(GetParam());
  stampSheets();
  ASSERT_TRUE(pointsOf(kSubject));
  // 55* off 50 balls at 3: strike-rate share 9.28, par share 36.37, +1 not
  // out, +1 fifty. 3 for 24 (2 bowled or lbw, 1 caught): wicket bonus
  // 17.55, economy share 7.03, dot-ball share 10.78, wickets 7.5. A catch and
  // a run-out: 16.7, +1 for the win, +1 as its captain.
  EXPECT_EQ(eight(kSubject),
            (std::vector<std::string>{"47.65", "42.86", "18.7", "5", "6", "2", "1", "1"}));
}

INSTANTIATE_TEST_SUITE_P(ClubBattedFirstOrSecond, MvpAtTheSave, ::testing::Bool());

TEST_F(MvpOfAMatch, WithoutDotBallsTheMaidensCount) {
  buildMatch(true);
  for (int position : {3, 5, 6}) EntryData::setRow("CLUB1", position, {{"DOTBALLSBO", num(0)}});
  EntryData::setRow("CLUB1", 5, {{"MAIDENS", num(1)}});  // maidens on the side either way
  stampSheets();
  ASSERT_TRUE(pointsOf(kSubject));
  EXPECT_EQ(EntryData::field("CLUB1", kSubject, "MVBOWL"), "34.78");
  EntryData::setRow("CLUB1", kSubject, {{"MAIDENS", num(0)}});
  ASSERT_TRUE(pointsOf(kSubject));
  // His 2 maidens were worth (50 / 40) x 2 x (1 + 0.08 for 38.4 overs) = 2.7.
  EXPECT_EQ(EntryData::field("CLUB1", kSubject, "MVBOWL"), "32.08");
}

TEST_F(MvpOfAMatch, ARowWithoutBattingOrBowlingLosesEarlierPoints) {
  buildMatch(true);
  EntryData::setRow("CLUB1", 8,
                    {{"MVBAT", num(12)},
                     {"MVBOWL", num(7)},
                     {"MVPCBAT", num(3)},
                     {"MVPCBOWL", num(2)},
                     {"MVPCCAPT", num(1)}});
  stampSheets();
  ASSERT_TRUE(pointsOf(8));
  // Only the win is his.
  EXPECT_EQ(eight(8), (std::vector<std::string>{"0", "0", "1", "0", "0", "0", "0", "1"}));
}

TEST_F(MvpOfAMatch, RowsOtherThanClubPlayersGetNothing) {
  buildMatch(true);
  EntryData::setRow("CLUB1", 96, {{"MVBAT", num(5)}, {"MVPCWIN", num(1)}});  // Byes
  stampSheets();
  ASSERT_TRUE(pointsOf(96));
  EXPECT_EQ(eight(96), (std::vector<std::string>(8, "0")));
}

TEST_F(MvpOfAMatch, AStoredMatchWorkedOutAgainByItsKeyGivesTheSavedPoints) {
  buildMatch(true);
  stampSheets();
  EXPECT_TRUE(screen.run([] { pointsForClubRows([] { mvpCalc(); }); }));
  const std::string key = storeMatch();
  EXPECT_EQ(key, "20230617  113.00");

  const auto readPoints = [] {
    return EntryData::readTable(
        test::kIndivFile, {"INNINGS", "CLUBPLAYER", "CODE", "MVBAT", "MVBOWL", "MVFIELD", "MVPCBAT",
                           "MVPCBOWL", "MVPCFIELD", "MVPCCAPT", "MVPCWIN"});
  };
  const std::string saved = readPoints();
  EXPECT_NE(saved.find("1|T|3|47.65|42.86|18.7|5|6|2|1|1\n"), std::string::npos) << saved;

  // Every stored row of the match loses its points, the opponents' too.
  dbf::WorkArea& indiv = EntryData::table("INDIV");
  for (indiv.goTop(); !indiv.eof(); indiv.skip()) {
    for (const char* field : kEight) indiv.set(field, num(9));
  }
  indiv.commit();
  indiv.goTop();
  const std::uint32_t place = indiv.recordNumber();

  EXPECT_TRUE(screen.run([&] { mvpCalc(key); }));
  EXPECT_EQ(readPoints(), saved);
  EXPECT_EQ(indiv.recordNumber(), place);
}

TEST_F(MvpOfAMatch, AnUnknownKeyIsReportedAndChangesNothing) {
  buildMatch(true);
  stampSheets();
  EXPECT_TRUE(screen.run([] { pointsForClubRows([] { mvpCalc(); }); }));
  storeMatch();
  const std::string stored = EntryData::readTable(test::kIndivFile);

  screen.press(testing::kPeekKey).press(key::Enter);
  EXPECT_TRUE(screen.run([] { mvpCalc("20230618  113.00"); }));
  EXPECT_TRUE(watch.showed("SEEK FAILED:;20230618  113.00")) << watch.all();
  EXPECT_EQ(EntryData::readTable(test::kIndivFile), stored);
}

}  // namespace
}  // namespace tlr::store
