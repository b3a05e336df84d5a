// The match card of a stored match: one page on a console that can show 50
// rows, two pages with the notice on one that cannot, the bowlers' overs
// added in overs notation, the fall-of-wickets grid with its "ERR" and
// "u/b" columns, and the keys that call other parts of the program.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "store/match_card.h"
#include "tests/store/match_list_fixture.h"

namespace tlr::store {
namespace {

namespace key = term::key;
using test::EntryData;
using test::Shot;
using xbase::Date;

const Date kMatchDate = Date::fromYmd(2023, 6, 10);

class MatchCardTest : public test::MatchListTest {
 protected:
  void TearDown() override { closeWorkTables("VIEW"); }

  // The card's match, changed as asked, stored and loaded for viewing.
  void open(const std::function<void()>& change = {}, Date date = kMatchDate) {
    typeCardMatch(date);
    if (change) change();
    ASSERT_TRUE(save("NEW"));
    const std::string key = store::matchKey(EntryData::table(entry::kMatchAlias));
    closeWorkTables("NEW");
    ASSERT_TRUE(load("VIEW", key));
  }

  void card() {
    runScreen([] { viewMatchCard(entry::kClub1, entry::kOpps1); });
  }

  // The row under the one holding `text`, from column `col`, `length` cells.
  static std::string below(const Shot& shot, std::string_view text, int rows, int col, int length) {
    const int row = shot.rowOf(text);
    if (row < 0) return "<no " + std::string(text) + ">";
    return term::cp437GlyphsToUtf8(shot.screen.text(row + rows, col, length));
  }
};

TEST_F(MatchCardTest, OnFiftyRowsTheWholeInningsShowsOnOnePage) {
  ASSERT_NO_FATAL_FAILURE(open());
  screen.backend().setExtraRowModes({50});
  screen.press(key::Enter);  // "One page"
  peek();
  screen.press(key::Esc);
  card();
  const Shot* shot = shotWith("INNINGS of");
  ASSERT_NE(shot, nullptr) << allShots();
  EXPECT_EQ(shot->topic, "MATCH VIEW");
  EXPECT_EQ(shot->screen.rows(), 50);
  EXPECT_EQ(shot->rowOf("Only INNINGS of ANYTOWN CC"), 1) << shot->dump();
  EXPECT_TRUE(shot->has("<F2> = PARTNERSHIPS   ▐   <F7> = PRINT   ▐   <Esc> = EXIT"));
  EXPECT_TRUE(shot->has(" TOTAL: 6 wickets in  40 overs")) << shot->dump();
  EXPECT_TRUE(shot->has("* Captain"));
  EXPECT_TRUE(shot->has("+ Wicketkeeper"));

  // Bowlers of 4.4 and 2.4 overs: 7.2 overs, not 6.8; the innings' runs
  // less the bowlers' are the extras.
  EXPECT_EQ(below(*shot, "EXTRAS:", 0, 37, 3), " 10") << shot->dump();
  EXPECT_EQ(below(*shot, "EXTRAS:", 2, 26, 4), " 7.2") << shot->dump();
  EXPECT_EQ(below(*shot, "EXTRAS:", 2, 37, 3), "150") << shot->dump();

  // Wickets 1 to 6 with their running scores, the third stand in error,
  // and the unbroken stand of the two not-out batters in column 7.
  const int scores = shot->rowOf("Score at Fall");
  ASSERT_GT(scores, 0) << shot->dump();
  EXPECT_EQ(term::cp437GlyphsToUtf8(shot->screen.text(scores, 20, 36)),
            " 20  │ 50  │ 75  │ 90  │110  │135  │");
  EXPECT_EQ(below(*shot, "Partnership", 0, 32, 3), "ERR");
  EXPECT_EQ(below(*shot, "Outgoing Batter", 0, 56, 3), "u/b");
  EXPECT_EQ(below(*shot, "Partnership", 0, 56, 3), " 15");
  EXPECT_EQ(term::console().rows(), 30);
}

// A two-day innings: bowlers of 60.4 and 45 overs, 105.4 in all. The total
// takes a cell in front of the overs column and still ends under "OVERS".
TEST_F(MatchCardTest, AHundredOversAndMoreStandWholeUnderTheirHeading) {
  ASSERT_NO_FATAL_FAILURE(open([] {
    EntryData::setRow(entry::kOpps1, 1, {{"OVERS", xbase::Value::number(60.4, 4, 1)}});
    EntryData::setRow(entry::kOpps1, 2, {{"OVERS", xbase::Value::number(45, 4, 1)}});
  }));
  screen.backend().setExtraRowModes({50});
  screen.press(key::Enter);  // "One page"
  peek();
  screen.press(key::Esc);
  card();
  const Shot* shot = shotWith("INNINGS of");
  ASSERT_NE(shot, nullptr) << allShots();
  EXPECT_EQ(below(*shot, "EXTRAS:", 2, 24, 6), " 105.4") << shot->dump();
  EXPECT_EQ(below(*shot, "EXTRAS:", -2, 25, 5), " 60.4") << shot->dump();
  EXPECT_EQ(below(*shot, "EXTRAS:", 2, 37, 3), "150") << shot->dump();
}

TEST_F(MatchCardTest, OneNotOutBatterEndsTheGridAtTheLastWicket) {
  ASSERT_NO_FATAL_FAILURE(open([] {
    EntryData::setRow(entry::kClub1, 7,
                      {{"STAND", num(10, 3)}, {"BATOUT", num(8, 2)}, {"FOWTYPE", text("N")}});
    EntryData::setRow(entry::kClub1, 8, {{"HOWOUT", text("Bowled")}});
    EntryData::setMatch({{"WKTS1ST", num(7, 2)}});
  }));

  screen.press(key::Enter);
  peek();
  screen.press(key::Esc);
  card();
  const Shot* shot = shotWith("INNINGS of");
  ASSERT_NE(shot, nullptr) << allShots();
  EXPECT_EQ(below(*shot, "Outgoing Batter", 0, 56, 3), "  8") << shot->dump();
  EXPECT_FALSE(shot->has("u/b")) << shot->dump();
}

TEST_F(MatchCardTest, ThirtyRowsGiveTheNoticeAndTwoPages) {
  ASSERT_NO_FATAL_FAILURE(open());
  screen.backend().setExtraRowModes({});
  screen.press(key::Enter);  // "One page"
  peek();
  screen.press(key::Enter);
  peek();
  screen.press(' ');
  peek();
  screen.press(key::Esc);
  card();
  const Shot* notice = shotWith("SORRY:  Your hardware does not support 43 or 50 line mode");
  ASSERT_NE(notice, nullptr) << allShots();
  EXPECT_TRUE(notice->has("The score card card can still be viewed over two pages."));

  const Shot* batting = shotWith(" - BATTING");
  ASSERT_NE(batting, nullptr) << allShots();
  EXPECT_EQ(batting->rowOf("Only INNINGS of ANYTOWN CC - BATTING"), 1);
  EXPECT_TRUE(
      batting->has("<space> = BOWLING  ▐  <F2> = PARTNERSHIPS  ▐  <F7> = PRINT  ▐  <Esc> = EXIT"));
  EXPECT_TRUE(batting->has("+ Wicketkeeper"));
  EXPECT_FALSE(batting->has("BOWLERS"));

  const Shot* bowling = shotWith(" - BOWLING");
  ASSERT_NE(bowling, nullptr) << allShots();
  EXPECT_TRUE(
      bowling->has("<space> = BATTING  ▐  <F2> = PARTNERSHIPS  ▐  <F7> = PRINT  ▐  <Esc> = EXIT"));
  EXPECT_TRUE(bowling->has("BOWLERS"));
  EXPECT_TRUE(bowling->has("F A L L   O F   W I C K E T S"));
  EXPECT_EQ(bowling->screen.rows(), 30);
}

TEST_F(MatchCardTest, PartnershipsAndPrintAreCalledByName) {
  ASSERT_NO_FATAL_FAILURE(open());
  screen.press({key::Enter, key::F2});
  peek();
  screen.press({key::Enter, key::F7});
  peek();
  screen.press(key::Enter);  // "CricHQ Hybrid"
  peek();
  screen.press({key::Enter, key::Esc});
  card();
  int notAvailable = 0;
  for (const Shot& shot : shots) notAvailable += shot.has("CODING ERROR:  No operation named");
  EXPECT_EQ(notAvailable, 2) << allShots();
  EXPECT_NE(shotWith("Which version of MVP do you want?"), nullptr) << allShots();
}

TEST_F(MatchCardTest, AHundredBallMatchCountsBalls) {
  ASSERT_NO_FATAL_FAILURE(open([] {
    EntryData::setMatch({{"PERIOD", text("B")}, {"OVERS1ST", num(100, 5, 1)}});
    EntryData::setRow(entry::kOpps1, 1, {{"HUNDBALLS", num(20, 3)}});
    EntryData::setRow(entry::kOpps1, 2, {{"HUNDBALLS", num(15, 3)}});
  }));
  screen.press(key::Enter);
  peek();
  screen.press(key::Esc);
  card();
  const Shot* shot = shotWith("INNINGS of");
  ASSERT_NE(shot, nullptr) << allShots();
  EXPECT_TRUE(shot->has(" TOTAL: 6 wickets from 100 balls")) << shot->dump();
  const int headings = shot->rowOf("BOWLERS");
  EXPECT_EQ(shot->colOf(headings, "BALLS"), 25) << shot->dump();
  EXPECT_EQ(shot->colOf(headings, "DOTS"), 32) << shot->dump();
  EXPECT_EQ(below(*shot, "EXTRAS:", 2, 27, 3), " 35") << shot->dump();
}

TEST_F(MatchCardTest, ABowlingPageOfAMatchBefore1985SaysWhoWidesCountedAgainst) {
  ASSERT_NO_FATAL_FAILURE(open({}, Date::fromYmd(1984, 6, 9)));
  screen.backend().setExtraRowModes({});
  screen.press({key::Enter, key::Enter, ' '});
  peek();
  screen.press(key::Esc);
  card();
  const Shot* shot = shotWith(" - BOWLING");
  ASSERT_NE(shot, nullptr) << allShots();
  // The bowling ends at row 9; the note two rows below.
  EXPECT_EQ(shot->rowOf("NOTE:-  Pre 1985 no-balls and wides were NOT attributed against the "
                        "bowler."),
            11)
      << shot->dump();
}

}  // namespace
}  // namespace tlr::store
