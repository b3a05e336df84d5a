// The player list and the bowler list of a team sheet, over small sheets
// holding just the fields the lists read, with the orders and the register
// relation the work tables give them.

#include "entry/player_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/network.h"
#include "tests/data/validators_fixture.h"

namespace tlr::entry {
namespace {

using xbase::Value;

struct Row {
  int code;
  std::string name;
  int batOrder;
  int bowlOrder = 0;
  std::string captain = " ";
  std::string keeper = " ";
};

class PlayerListsTest : public testing::ClubDataTest {
 protected:
  // A sheet with the three orders of a team sheet; club sheets related to
  // the register by CODE.
  dbf::WorkArea& sheet(const std::string& alias, const std::vector<Row>& rows) {
    const std::string file = alias + ".dbf";
    dbf::Table::create(file, {{"CLUBPLAYER", 'L', 1, 0},
                              {"CODE", 'N', 4, 0},
                              {"NAME", 'C', 25, 0},
                              {"CAPTAIN", 'C', 1, 0},
                              {"WKEEPER", 'C', 1, 0},
                              {"BATORDER", 'N', 2, 0},
                              {"BOWLORDER", 'N', 2, 0}});
    dbf::WorkArea& area = *workspace().use(file, alias, dbf::Sharing::Exclusive).area;
    for (const Row& row : rows) {
      area.appendBlank();
      area.set("CODE", Value::number(row.code, 4));
      area.set("NAME", Value::text(row.name));
      area.set("BATORDER", Value::number(row.batOrder, 2));
      area.set("BOWLORDER", Value::number(row.bowlOrder, 2));
      area.set("CAPTAIN", Value::text(row.captain));
      area.set("WKEEPER", Value::text(row.keeper));
    }
    area.commit();
    area.createIndex({alias + "crd.ntx", "batorder", ""});
    area.createIndex({alias + "bwl.ntx", "bowlorder", "bowlorder > 0"});
    area.createIndex({alias + "bat.ntx", "batorder", "batorder < 90"});
    area.setOrder(1);
    if (alias.starts_with("CLUB")) area.setRelation(data.table("CUMULATE"), "code");
    return area;
  }

  // Four players entered out of record order, two extras rows.
  std::vector<Row> clubRows() {
    return {{3, "C. DAY", 2, 1, "*"}, {1, "A. ALLEN", 1, 0, " ", "+"},
            {-1, "Byes", 96},         {7, "G. GRAY", 4, 2},
            {5, "E. EVANS", 3},       {-4, "No Balls", 99}};
  }
};

TEST_F(PlayerListsTest, PlayersInBattingOrderWithTheirMarks) {
  sheet("CLUB1", clubRows());
  const PlayerList list = playerArray("CLUB1");
  EXPECT_EQ(list.names, (std::vector<std::string>{"A. ALLEN", "C. DAY", "E. EVANS", "G. GRAY"}));
  EXPECT_EQ(list.codes, (std::vector<std::string>{"1", "3", "5", "7"}));
  EXPECT_EQ(list.captains, (std::vector<std::string>{" ", "*", " ", " "}));
  EXPECT_EQ(list.keepers, (std::vector<std::string>{"+", " ", " ", " "}));
}

TEST_F(PlayerListsTest, SubAndUnsureCloseTheListWithoutMarks) {
  sheet("OPPS1", {{1, "J SMITH", 1}, {2, "K JONES", 2}, {-1, "Byes", 96}});
  const PlayerList list = playerArray("OPPS1", true);
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list.names[2], "Sub");
  EXPECT_EQ(list.codes[2], "-5");
  EXPECT_EQ(list.names[3], "Unsure");
  EXPECT_EQ(list.codes[3], "-6");
  EXPECT_EQ(list.captains[3], "");
  EXPECT_EQ(list.keepers[3], "");
  EXPECT_EQ(list.captains.size(), 4u);
}

TEST_F(PlayerListsTest, ABowlerListLeavesExactlyItsCodesOut) {
  sheet("CLUB1", clubRows());
  const struct {
    std::vector<std::string> excluded;
    std::vector<std::string> left;
  } cases[] = {
      {{}, {"1", "3", "5", "7"}},
      {{"3", "7"}, {"1", "5"}},
      {{"1", "3", "5", "7"}, {}},
      {{"-1", "9"}, {"1", "3", "5", "7"}},  // no player has those codes
  };
  for (const auto& c : cases) {
    BowlerList exclude;
    exclude.codes = c.excluded;
    exclude.names.assign(c.excluded.size(), "x");
    EXPECT_EQ(playerArray("CLUB1", true, exclude).codes.size(), c.left.size() + 2);
    std::vector<std::string> codes = playerArray("CLUB1", false, exclude).codes;
    EXPECT_EQ(codes, c.left);
  }
}

TEST_F(PlayerListsTest, TheCallersSelectionAndRecordComeBackAndTheSheetIsInCardOrder) {
  dbf::WorkArea& club = sheet("CLUB1", clubRows());
  dbf::WorkArea& players = data.table("CUMULATE");
  data.addPlayer(1, "ALLEN", "", "A.");
  data.addPlayer(3, "DAY", "", "C.");
  club.setOrder(3);
  club.goTo(4);  // moves the register through the relation
  players.goTo(2);
  workspace().select(&players);
  playerArray("CLUB1");
  bowlerArray("CLUB1");
  EXPECT_EQ(workspace().selected(), &players);
  EXPECT_EQ(players.recordNumber(), 2u);
  EXPECT_EQ(club.order(), 1);
  EXPECT_EQ(club.recordNumber(), 4u);

  // The sheet itself selected, and past its last row.
  workspace().select(&club);
  club.goBottom();
  club.skip(1);
  playerArray("CLUB1");
  EXPECT_EQ(workspace().selected(), &club);
  EXPECT_TRUE(club.eof());
}

TEST_F(PlayerListsTest, ClubBowlersTakeTheRegisterNameFormInBowlingOrder) {
  data.addPlayer(3, "day", "Colin", "C.J.");
  data.addPlayer(7, "Gray", "", "G");
  sheet("CLUB1", clubRows());
  const BowlerList list = bowlerArray("CLUB1");
  // Initials of at least two characters lead; a single letter is left out.
  EXPECT_EQ(list.names, (std::vector<std::string>{"C.J. DAY", "GRAY"}));
  EXPECT_EQ(list.codes, (std::vector<std::string>{"3", "7"}));
}

TEST_F(PlayerListsTest, OppositionBowlersKeepTheirSheetNames) {
  sheet("OPPS1", {{1, "J SMITH", 1, 2}, {2, "K JONES", 2}, {3, "L BROWN  ", 3, 1}});
  const BowlerList list = bowlerArray("OPPS1");
  EXPECT_EQ(list.names, (std::vector<std::string>{"L BROWN", "J SMITH"}));
  EXPECT_EQ(list.codes, (std::vector<std::string>{"3", "1"}));
}

}  // namespace
}  // namespace tlr::entry
