// The player list and the bowler list of a team sheet, over the work
// tables of a new match.

#include "entry/player_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/network.h"
#include "tests/entry/team_sheet_support.h"

namespace tlr::entry {
namespace {

using test::EntryData;
using xbase::Value;
using Names = std::vector<std::string>;

// Each test starts from a fresh one-innings match with eleven named players on both sheets. Only
// CLUB1 has its batting order disturbed, so on OPPS1 a player's code still equals his place in the
// order.
class PlayerLists : public test::TeamSheetTest {
 protected:
  PlayerLists() {
    newMatch(1);
    // Eleven players, the captain third and the keeper first; then the
    // first two change places so that batting order and record order differ.
    EntryData::nameSheet("CLUB1", 11, 3, 1);
    // setRow finds a row by its present BATORDER, so the swap needs a spare number: 1 goes to 50,
    // 2 to 1, then 50 to 2. Without the detour two rows would share an order. From here on row 1
    // is code 2 and row 2 is code 1.
    EntryData::setRow("CLUB1", 1, {{"BATORDER", Value::number(50, 2)}});
    EntryData::setRow("CLUB1", 2, {{"BATORDER", Value::number(1, 2)}});
    EntryData::setRow("CLUB1", 50, {{"BATORDER", Value::number(2, 2)}});
    EntryData::nameSheet("OPPS1", 11, 0, 0);
  }

  static std::string name(int code) { return EntryData::registerName(code); }
};

// Marks travel with the player: the keeper is code 1, so his "+" shows in second place after the
// swap, while the captain, code 3, keeps the third.
TEST_F(PlayerLists, PlayersInBattingOrderWithTheirMarks) {
  const PlayerList list = playerArray("CLUB1");
  ASSERT_EQ(list.size(), 11u);
  EXPECT_EQ(Names(list.names.begin(), list.names.begin() + 3), (Names{name(2), name(1), name(3)}));
  EXPECT_EQ(Names(list.codes.begin(), list.codes.begin() + 4), (Names{"2", "1", "3", "4"}));
  EXPECT_EQ(Names(list.captains.begin(), list.captains.begin() + 3), (Names{" ", " ", "*"}));
  EXPECT_EQ(Names(list.keepers.begin(), list.keepers.begin() + 3), (Names{" ", "+", " "}));
  EXPECT_EQ(list.codes.back(), "11");  // no extras rows
}

// The two extra entries have empty marks, unlike an unmarked player, whose mark is a single space.
TEST_F(PlayerLists, SubAndUnsureCloseTheListWithoutMarks) {
  const PlayerList list = playerArray("OPPS1", true);
  ASSERT_EQ(list.size(), 13u);
  EXPECT_EQ(list.names[10], "W KNIGHT");
  EXPECT_EQ(Names(list.names.end() - 2, list.names.end()), (Names{"Sub", "Unsure"}));
  EXPECT_EQ(Names(list.codes.end() - 2, list.codes.end()), (Names{"-5", "-6"}));
  EXPECT_EQ(Names(list.captains.end() - 2, list.captains.end()), (Names{"", ""}));
  EXPECT_EQ(Names(list.keepers.end() - 2, list.keepers.end()), (Names{"", ""}));
}

// Codes are compared whole: "12" removes neither "1" nor "2", and "-1" removes nobody. Sub and
// Unsure are added after the exclusion, so even an emptied list still has two entries.
TEST_F(PlayerLists, ABowlerListLeavesExactlyItsCodesOut) {
  const struct {
    Names excluded;
    Names left;
  } cases[] = {
      {{}, {"2", "1", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
      {{"3", "7", "11"}, {"2", "1", "4", "5", "6", "8", "9", "10"}},
      {{"2", "1", "3", "4", "5", "6", "7", "8", "9", "10", "11"}, {}},
      {{"-1", "12"}, {"2", "1", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
  };
  for (const auto& c : cases) {
    BowlerList exclude;
    exclude.codes = c.excluded;
    // No player is called "x", so only the codes can cause an exclusion.
    exclude.names.assign(c.excluded.size(), "x");
    EXPECT_EQ(playerArray("CLUB1", false, exclude).codes, c.left);
    const PlayerList withSubs = playerArray("CLUB1", true, exclude);
    EXPECT_EQ(withSubs.size(), c.left.size() + 2);
    EXPECT_EQ(withSubs.codes.back(), "-6");
  }
}

TEST_F(PlayerLists, TheCallersSelectionAndRecordComeBackAndTheSheetIsInCardOrder) {
  dbf::WorkArea& club = EntryData::table("CLUB1");
  dbf::WorkArea& players = EntryData::table("CUMULATE");
  club.setOrder(kOrderBatters);
  club.goTo(4);  // moves the register through the relation
  // This must follow the move in CLUB1, which drags the register along. Record 2 then differs from
  // where the relation left it, so a missing restore would show.
  players.goTo(2);
  workspace().select(&players);
  playerArray("CLUB1");
  bowlerArray("CLUB1");
  EXPECT_EQ(workspace().selected(), &players);
  EXPECT_EQ(players.recordNumber(), 2u);
  EXPECT_EQ(club.order(), kOrderCard);
  EXPECT_EQ(club.recordNumber(), 4u);

  // The sheet itself selected, past its last row.
  workspace().select(&club);
  // One step beyond the last row sets end of file, a position with no record of its own to go back
  // to.
  club.goBottom();
  club.skip(1);
  playerArray("CLUB1");
  EXPECT_EQ(workspace().selected(), &club);
  EXPECT_TRUE(club.eof());
}

// Only rows given a BOWLORDER are listed, by that number: code 7 has 1 and code 1 has 2.
TEST_F(PlayerLists, ClubBowlersTakeTheRegisterNameFormInBowlingOrder) {
  EntryData::setRow("CLUB1", 7, {{"BOWLORDER", Value::number(1, 2)}});
  EntryData::setRow("CLUB1", 2, {{"BOWLORDER", Value::number(2, 2)}});  // code 1
  // The register name, not the sheet's: initials of two characters or more
  // lead, a single letter is left out.
  EntryData::setRow("CLUB1", 7, {{"NAME", Value::text("whatever")}});
  const BowlerList list = bowlerArray("CLUB1");
  EXPECT_EQ(list.names, (Names{"G.H. GREEN", "A.J. ADAMS"}));
  EXPECT_EQ(list.codes, (Names{"7", "1"}));
  EntryData::setRow("CLUB1", 5, {{"BOWLORDER", Value::number(3, 2)}});
  EXPECT_EQ(bowlerArray("CLUB1").names.back(), "EVANS");
}

// BOWLORDER 1 is on row 9 and 2 on row 3, so the list runs against the batting order.
TEST_F(PlayerLists, OppositionBowlersKeepTheirSheetNames) {
  EntryData::setRow("OPPS1", 3, {{"BOWLORDER", Value::number(2, 2)}});
  EntryData::setRow("OPPS1", 9, {{"BOWLORDER", Value::number(1, 2)}});
  const BowlerList list = bowlerArray("OPPS1");
  EXPECT_EQ(list.names, (Names{"N IVES", "R COOK"}));
  EXPECT_EQ(list.codes, (Names{"9", "3"}));
}

}  // namespace
}  // namespace tlr::entry
