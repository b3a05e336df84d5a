// Preparing a confirmed sheet: the second sheet built from the first (and
// kept when the match is entered again), its imported batting order, a
// failed reopening, re-marking a sheet in an edit, and "Did Not Bat".

#include "entry/sheet_preparation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/network.h"
#include "tests/entry/team_sheet_support.h"

namespace tlr::entry {
namespace {

namespace key = term::key;
using test::EntryData;
using test::kPeek;
using xbase::Value;
using Column = std::vector<std::string>;

class SheetPreparation : public test::TeamSheetTest {
 protected:
  // The first sheet confirmed on the names screen: F10, the order
  // question, the captain and keeper at those positions (0: "Not known"
  // by Esc), then the second sheet's order confirmed as it stands.
  bool confirmFirstSheet(std::string_view alias, int captain, int keeper) {
    screen.press({key::F10, 'Y'});
    pickPosition(captain);
    pickPosition(keeper);
    screen.press({key::F10, kPeek, 'Y'});
    bool result = false;
    play([&] { result = enterBatNames(alias, "NEW", true); });
    return result;
  }

  void pickPosition(int position) {
    if (position == 0) {
      screen.press(key::Esc);
      return;
    }
    for (int down = 1; down < position; ++down) screen.press(key::Down);
    screen.press(key::Enter);
  }
};

TEST_F(SheetPreparation, EnteringAgainKeepsTheSecondSheetsFiguresAndFollowsTheFirstSheet) {
  newMatch(2);
  EntryData::nameSheet("CLUB1", 11);
  ASSERT_TRUE(confirmFirstSheet("CLUB1", 1, 2));
  // The first entry copies the first sheet.
  EXPECT_EQ(EntryData::column("CLUB2", kOrderBatters, "CODE"),
            (Column{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
  EXPECT_EQ(EntryData::field("CLUB2", 1, "CAPTAIN"), "*");
  EXPECT_EQ(EntryData::field("CLUB2", 2, "WKEEPER"), "+");

  // Third-innings runs and a bowler's figures typed on the second sheet.
  for (int position = 1; position <= 11; ++position) {
    EntryData::setRow("CLUB2", position, {{"SCORE", Value::number(10 + position, 3)}});
  }
  EntryData::setRow("CLUB2", 7,
                    {{"BOWLORDER", Value::number(1, 2)}, {"OVERS", Value::number(4, 4, 1)}});
  EntryData::setExtras("CLUB2", "Byes", 6);

  // "Re-Enter": player 5 is replaced by player 12, the captaincy moves.
  EntryData::setRow(
      "CLUB1", 5,
      {{"CODE", Value::number(12, 4)}, {"NAME", Value::text(EntryData::registerName(12))}});
  ASSERT_TRUE(confirmFirstSheet("CLUB1", 3, 2));

  std::string expected;
  for (int code : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11}) {
    const int position = code < 5 ? code : code - 1;
    expected += std::to_string(code) + "|" + std::to_string(position) + "|" +
                std::to_string(10 + code) + "|" + (code == 3 ? "*" : "") + "|" +
                (code == 7 ? "4" : "0") + "\n";
  }
  expected += "-7|95|0||0\n-1|96|6||0\n-2|97|0||0\n-3|98|0||0\n-4|99|0||0\n";
  expected += "12|11|||\n";  // no figures at all
  EXPECT_EQ(EntryData::readTable("club2.dbf", {"CODE", "BATORDER", "SCORE", "CAPTAIN", "OVERS"}),
            expected);
  EXPECT_EQ(EntryData::field("CLUB2", 11, "NAME"), EntryData::registerName(12));
  EXPECT_EQ(EntryData::field("CLUB2", 6, "BOWLORDER"), "1");
  EXPECT_EQ(EntryData::field("CLUB2", 2, "WKEEPER"), "+");
}

TEST_F(SheetPreparation, AFailedReopeningAbandonsTheNamesScreen) {
  newMatch(2);
  EntryData::nameSheet("CLUB1", 11);
  // The second sheet's file turns into something no table can be opened
  // from once it is closed.
  std::filesystem::remove("club2.dbf");
  std::filesystem::create_directory("club2.dbf");
  screen.press({key::F10, 'Y', key::Esc, key::Esc});
  bool result = true;
  play([&] { result = enterBatNames("CLUB1", "NEW", true); });
  EXPECT_FALSE(result);
  EXPECT_FALSE(EntryData::isOpen("CLUB2"));
}

TEST_F(SheetPreparation, AnImportedSecondSheetTakesTheLaterInningsBattingOrder) {
  newMatch(2);
  dbf::Table::create("import.dbf",
                     {{"INNINGS", 'N', 1, 0}, {"BATTINGPOS", 'N', 2, 0}, {"BATTER", 'C', 30, 0}});
  dbf::WorkArea& import = *workspace().use("import.dbf", "IMPORT", dbf::Sharing::Exclusive).area;
  const struct {
    int innings;
    int position;
    const char* batter;
  } balls[] = {
      {1, 1, "Al Archer"}, {3, 1, "Bob Bell"},  {3, 1, "Bob Bell"},  {4, 1, "Cy Cook"},
      {3, 2, "Dan Drake"}, {3, 3, "Al Archer"}, {3, 5, "Eve Ellis"},
  };
  for (const auto& ball : balls) {
    import.appendBlank();
    import.set("INNINGS", Value::number(ball.innings, 1));
    import.set("BATTINGPOS", Value::number(ball.position, 2));
    import.set("BATTER", Value::text(ball.batter));
  }
  import.commit();

  EntryData::nameSheet("OPPS1", 6, 1, 0);
  const char* importNames[] = {"Al Archer", "Bob Bell",  "Cy Cook",
                               "Dan Drake", "Eve Ellis", "Fay Foster"};
  for (int position = 1; position <= 6; ++position) {
    EntryData::setRow("OPPS1", position,
                      {{"IMPORTNAME", Value::text(importNames[position - 1])},
                       {"BOWLORDER", Value::number(position, 2)},
                       {"OVERS", Value::number(2, 4, 1)},
                       {"DOTBALLSBO", Value::number(5, 3)}});
  }
  EntryData::setRow("OPPS1", 96, {{"OVERS", Value::number(1, 4, 1)}});

  screen.press({key::Esc, key::F10, 'Y'});  // no captain; the second order as it stands
  play([&] { EXPECT_TRUE(prepareTeam("OPPS1", "IMPORT", 1, false)); });
  EXPECT_EQ(EntryData::column("OPPS2", kOrderBatters, "IMPORTNAME"),
            (Column{"Bob Bell", "Dan Drake", "Al Archer", "Cy Cook", "Eve Ellis", "Fay Foster"}));
  EXPECT_EQ(EntryData::column("OPPS2", kOrderBatters, "BOWLORDER"), Column(6, "0"));
  EXPECT_EQ(EntryData::column("OPPS2", kOrderBatters, "OVERS"), Column(6, "0"));
  EXPECT_EQ(EntryData::column("OPPS2", kOrderBatters, "DOTBALLSBO"), Column(6, "0"));
  EXPECT_EQ(EntryData::column("OPPS2", kOrderCard, "BATORDER"),
            (Column{"1", "2", "3", "4", "5", "6", "95", "96", "97", "98", "99"}));
  EXPECT_EQ(EntryData::field("OPPS2", 96, "OVERS"), "1");
  // The first sheet keeps its order and figures.
  EXPECT_EQ(EntryData::column("OPPS1", kOrderBatters, "BOWLORDER"),
            (Column{"1", "2", "3", "4", "5", "6"}));
}

TEST_F(SheetPreparation, AnEditReMarksOnlyTheKeeperOfTheChosenSheet) {
  newMatch(2);
  EntryData::nameSheet("CLUB1", 11, 1, 2);
  EntryData::setRow("CLUB1", 11, {{"CODE", Value::number(0, 4)}, {"NAME", Value::text("")}});
  screen.press({kPeek});
  pickPosition(4);
  play([] { EXPECT_TRUE(prepareTeam("CLUB1", "EDIT", 2, true)); });
  EXPECT_FALSE(watch.showed("WHO WAS CAPTAIN?"));
  EXPECT_TRUE(watch.showed("WHO WAS WICKET KEEPER?"));
  EXPECT_EQ(EntryData::column("CLUB1", kOrderBatters, "CAPTAIN"),
            (Column{"*", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(EntryData::column("CLUB1", kOrderBatters, "WKEEPER"),
            (Column{"", "", "", "+", "", "", "", "", "", ""}));
  // No other sheet is rebuilt.
  EXPECT_EQ(EntryData::column("CLUB2", kOrderBatters, "CODE"), Column(11, "0"));
}

TEST_F(SheetPreparation, ASideThatDidNotBatIsMarkedWhileRowsCarryPlayers) {
  newMatch(1);
  EntryData::nameSheet("OPPS1", 9);
  setToDnb("OPPS1");
  Column expected(9, "Did Not Bat");
  expected.insert(expected.end(), 7, "");
  EXPECT_EQ(EntryData::column("OPPS1", kOrderCard, "HOWOUT"), expected);
}

}  // namespace
}  // namespace tlr::entry
