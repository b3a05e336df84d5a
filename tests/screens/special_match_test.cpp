// The special matches of the register's player card, over matches saved
// through the store: the choices offered, the overview of the chosen
// match, a date where the player has no row, the card view and the
// register's order and record afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/player_card.h"
#include "tests/screens/screens_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;
using xbase::Value;

class SpecialMatch : public ScreensTest {
 protected:
  void SetUp() override {
    data.startClub(2);
    StoreData::setPlayer(1, kNewPlayer);
    StoreData::setPlayer(2, kNewPlayer);
    // Alan Adams (1) plays the first and the last of three matches.
    storeMatch(Date::fromYmd(2025, 5, 3), {1, 2}, "Won by 10 runs");
    storeMatch(Date::fromYmd(2025, 5, 10), {2}, "Won by 12 runs");
    storeMatch(Date::fromYmd(2025, 6, 7), {2, 1}, "Lost by 3 wickets");
  }

  // The register card of player 1 with `keys` pressed on it, then Esc.
  void onCard(std::initializer_list<int> keys) {
    onPlayer(1);
    for (int k : keys) screen.press(k);
    screen.press(key::Esc);
    ASSERT_TRUE(screen.run([] { callNamed("DISPLAYPLAYER", {Value::text("ALL")}); }))
        << shot().dump();
  }
};

TEST_F(SpecialMatch, BestBattingIsOfferedOnlyForANarrativeOfAPerformance) {
  for (const bool batted : {true, false}) {
    shots.clear();
    if (!batted) StoreData::setPlayer(1, {{"BSDETAILS", text("<not batted>")}});
    onCard({key::F2, kShotKey, key::Esc});
    ASSERT_EQ(shots.size(), 1u);
    const ScreenShot& list = shots[0];
    // The list stands right of the card's labels (which name the best
    // performances too).
    const auto listed = [&list](std::string_view item) {
      for (const std::string& row : list.rows) {
        const std::string cells = term::cp437(row);
        if (cells.find(item, 40) != std::string::npos) return true;
      }
      return false;
    };
    EXPECT_TRUE(listed("VIEW WHICH MATCH?")) << list.dump();
    EXPECT_TRUE(listed("Debut"));
    EXPECT_TRUE(listed("Last Played"));
    EXPECT_EQ(listed("Best Batting"), batted) << list.dump();
    EXPECT_FALSE(listed("Best Bowling"));  // "<not bowled>"
    EXPECT_TRUE(listed("Quit"));
  }
}

TEST_F(SpecialMatch, LastPlayedShowsThatMatchsOverviewAndAbortReturnsToTheCard) {
  onCard({key::F2, key::Down, key::Enter, kShotKey, key::Esc, kShotKey});
  ASSERT_EQ(shots.size(), 2u);
  const ScreenShot& overview = shots[0];
  EXPECT_TRUE(overview.contains("MATCH SUMMARY")) << overview.dump();
  EXPECT_TRUE(overview.contains("Lost by 3 wickets")) << overview.dump();
  EXPECT_TRUE(overview.contains("Continue"));
  EXPECT_TRUE(overview.contains("Abort"));
  EXPECT_TRUE(shots[1].contains("GENERAL INFORMATION")) << shots[1].dump();
  EXPECT_FALSE(anyShot("VIEW OPTIONS"));
}

TEST_F(SpecialMatch, ADateWithoutHisRowReturnsToTheCardWithoutAnOverview) {
  // His best batting named the day of a match he did not play, then a day
  // with no match at all; a later match of his is not opened instead.
  for (const char* narrative : {"Batted at 1 and was out Bowled for 40 runs on 10-May-2025.",
                                "Batted at 1 and was out Bowled for 40 runs on 11-May-2025."}) {
    shots.clear();
    StoreData::setPlayer(1, {{"BSDETAILS", text(narrative)}});
    onCard({key::F2, key::Down, key::Down, kShotKey, key::Enter, kShotKey});
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_TRUE(shots[0].contains("Best Batting"));
    EXPECT_TRUE(shots[1].contains("GENERAL INFORMATION")) << shots[1].dump();
    EXPECT_FALSE(anyShot("MATCH SUMMARY"));
  }
}

TEST_F(SpecialMatch, ContinueOpensTheCardViewAndTheRegisterKeepsItsOrderAndRecord) {
  dbf::WorkArea& players = StatsData::table("CUMULATE");
  StoreData::playerRow(1);
  const std::uint32_t record = players.recordNumber();
  players.setOrder(3);
  workspace().select(&players);
  screen.press({key::F2, key::Enter, key::Enter, kShotKey, key::Esc, kShotKey, key::Esc});
  ASSERT_TRUE(screen.run([] { callNamed("DISPLAYPLAYER", {Value::text("ALL")}); }))
      << shot().dump();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_TRUE(shots[0].contains("VIEW OPTIONS")) << shots[0].dump();
  EXPECT_TRUE(shots[0].contains("Match Overview"));
  EXPECT_TRUE(shots[1].contains("INDIVIDUAL CUMULATIVE STATISTICS for: Alan Adams"))
      << shots[1].dump();
  EXPECT_EQ(workspace().selected(), &players);
  EXPECT_EQ(players.order(), 3);
  EXPECT_EQ(players.recordNumber(), record);
  for (const char* file : {"match.dbf", "club1.dbf", "opps1.dbf"}) {
    EXPECT_FALSE(data.has(file)) << file;
  }
}

TEST_F(SpecialMatch, APlayerWithoutMatchesIsToldSo) {
  const int newcomer = StoreData::addPlayer("Newman", "Nigel", "N");
  StoreData::setPlayer(newcomer, kNewPlayer);
  onPlayer(newcomer);
  screen.press({key::F2, testing::kPeekKey, key::Enter, kShotKey, key::Esc});
  ASSERT_TRUE(screen.run([] { callNamed("DISPLAYPLAYER", {Value::text("ALL")}); }));
  EXPECT_TRUE(watch.showed("No match records entered for this player.")) << watch.all();
  EXPECT_FALSE(anyShot("VIEW WHICH MATCH?"));
  EXPECT_TRUE(shot().contains("GENERAL INFORMATION"));
}

TEST(NarrativeDate, IsReadFromTheTextsEndOrItsOpeningWithoutSlicingOutsideIt) {
  struct Case {
    std::string narrative;
    Date date;
  };
  const std::vector<Case> cases{
      {"Batted at 3 and was out Caught for 52 runs on 09-Mar-2026.", Date::fromYmd(2026, 3, 9)},
      {"  Took 5 wickets (14-Jun-2025)  ", Date::fromYmd(2025, 6, 14)},
      {"On 03-May-2025 aged 35 yrs 63 days playing for Saturday League team.  Batted at 1 and "
       "was out Bowled for 11 runs against Little Snoring at Home Ground.",
       Date::fromYmd(2025, 5, 3)},
      {"09-Mar-2026", Date()},  // nothing after the date, and no opening
      {"On 09-Mar", Date()},
      {"", Date()},
      {"x", Date()},
      {"Bowled 4 overs for 20 runs taking 2 wickets at Home Ground.", Date()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(screens::narrativeDate(c.narrative).dtos(), c.date.dtos()) << c.narrative;
  }
}

}  // namespace
}  // namespace tlr::test
