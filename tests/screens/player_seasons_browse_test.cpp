// A player's seasonal browse: over a seasonal extraction of a saved club,
// the box and its title, F2's card and F7's print through recording
// operations; the columns' blanks and dashes for rows written into AVE;
// the first two columns staying while the others move.

#include "screens/player_seasons_browse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/request_params.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"
#include "tests/screens/screens_fixture.h"

namespace tlr::test {
namespace {

using testing::kPeekKey;
using xbase::Date;
using xbase::Value;

class SeasonalBrowse : public RankedBrowseTest {
 protected:
  void runByName() {
    ASSERT_TRUE(screen.run([&] { callForRequest("SEASONALBROWSE", params); })) << screen.dump();
    EXPECT_TRUE(screen.scriptFinished());
  }

  // The seasonal list's narrowing of AVE to one player.
  static void onlyPlayer(int code) {
    dbf::WorkArea& ave = StatsData::table("AVE");
    ave.setOrder(1);
    ave.setFilter("code = " + std::to_string(code));
    ave.goTop();
  }

  // Each column's cell for the current AVE row, by column number (from 1).
  static std::vector<std::string> cellsOfRow() {
    const dbf::WorkArea& ave = StatsData::table("AVE");
    std::vector<std::string> shown{""};
    for (const screens::StatsColumn& column : screens::seasonalColumns()) {
      const Value value = column.value != nullptr ? column.value(ave) : ave.get(column.field);
      shown.push_back(screens::cellText(column, value));
    }
    return shown;
  }
};

class SeasonalBrowseOfASavedClub : public SeasonalBrowse {
 protected:
  void SetUp() override {
    data.startClub(2);
    data.storeMatch(Date::fromYmd(2023, 5, 6), {1, 2});
    params = extract("SI", "clubplayer");
    ASSERT_TRUE(params.success);
    onlyPlayer(1);
    kit::resetScreen();
  }
};

TEST_F(SeasonalBrowseOfASavedClub, OneSeasonInABoxOneRowDeeperWithCardAndPrint) {
  std::vector<RecordedCall>& cards = record("DISPLAYPLAYER");
  std::vector<RecordedCall>& prints = record("PRINT");
  dbf::WorkArea& ave = StatsData::table("AVE");
  const std::uint32_t his = ave.recordNumber();
  std::vector<std::uint32_t> recordsCalledOn;
  dbf::WorkArea* selectedAtCard = nullptr;
  replace("DISPLAYPLAYER", [&](const std::vector<Value>& args) {
    cards.push_back({args, *requestParams()});
    selectedAtCard = workspace().selected();
    recordsCalledOn.push_back(ave.recordNumber());
    ave.goBottom();  // the card may move the table
    term::console().say(15, 0, "THE CARD WAS HERE");
    return Value();
  });
  screen.press({kPeekKey, key::F2, kPeekKey, key::F7, kPeekKey, key::Esc});
  runByName();
  ASSERT_EQ(watch.snapshots.size(), 3u);

  const std::string& shown = watch.snapshots[0];
  EXPECT_EQ(kit::trimmed(shotRow(shown, 1)), "SEASONAL ANALYSIS for:  Alan Adams");
  EXPECT_EQ(kit::trimmed(shotRow(shown, 29)),
            "Arrow keys, Pgup PgDn = MOVE ▐ <F2> = STATS ▐ <F7> = PRINT ▐ <Esc> = EXIT");
  // One season: rows 12 to 17 over the whole width.
  std::string rule;
  for (int i = 0; i < 26; ++i) rule += "═";
  EXPECT_EQ(shotRow(shown, 12), "╒" + rule + " ╡1 SEASONS ARE INCLUDED ╞" + rule + "╕");
  EXPECT_EQ(cut(shotRow(shown, 17), 0, 1), "╘");
  EXPECT_EQ(cut(shotRow(shown, 17), 79, 1), "╛");
  EXPECT_EQ(cut(shotRow(shown, 14), 2, 15), "SEASON   │  PLD");
  EXPECT_NE(shotRow(shown, 13).find("INNS"), std::string::npos);
  EXPECT_EQ(cut(shotRow(shown, 16), 2, 15), "2023     │    1");

  // F2: his card for the season row; F7: his seasons printed with his code.
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].args.at(0).asText(), "SEASONAL");
  EXPECT_EQ(selectedAtCard, &ave);
  EXPECT_EQ(recordsCalledOn, (std::vector<std::uint32_t>{his}));
  EXPECT_EQ(watch.snapshots[1], shown);
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0].args.at(0).asText(), "INDIV SEASON");
  EXPECT_EQ(prints[0].params.selection.slot(11).asNumber(), 1);
  EXPECT_EQ(params.selection.slot(11).asNumber(), 1);
  EXPECT_EQ(watch.snapshots[2], shown);
  EXPECT_EQ(ave.recordNumber(), his);
}

TEST_F(SeasonalBrowse, BlanksAndDashesSayWhatHeNeverDid) {
  // 2022: batted (never out), never bowled, never kept. 2023: bowled
  // without a wicket, kept without a stumping, out once.
  AnalysisData::addAveRow(5, "Moss",
                          {{"PLAYED", num(3)},
                           {"INNINGS", num(2)},
                           {"NOTOUTS", num(2)},
                           {"BATRUNS", num(40)},
                           {"BESTSCORE", num(25)},
                           {"BESTNO", yes()},
                           {"BATAVE", num(999)}},
                          "2022");
  AnalysisData::addAveRow(5, "Moss",
                          {{"PLAYED", num(4)},
                           {"INNINGS", num(1)},
                           {"COMPINNS", num(1)},
                           {"BATRUNS", num(12)},
                           {"BESTSCORE", num(12)},
                           {"BATAVE", num(12)},
                           {"MATCHESBLD", num(2)},
                           {"OVERS", num(10.3)},
                           {"BOWLRUNS", num(41)},
                           {"RUNSOVER", num(3.9)},
                           {"BESTBWKTS", num(0)},
                           {"BESTBRUNS", num(20)},
                           {"KEPTWKT", num(2)}},
                          "2023");
  dbf::WorkArea& ave = StatsData::table("AVE");
  ave.setOrder(0);
  ave.goTop();
  const std::vector<std::string> first = cellsOfRow();
  ave.skip();
  const std::vector<std::string> second = cellsOfRow();

  struct Cell {
    int column;
    std::string_view in2022;
    std::string_view in2023;
  };
  const Cell cells[] = {
      {1, "2022    ", "2023    "}, {5, "   2", "   1"},  // innings
      {8, " 25 *", " 12  "},                             // best score, not out
      {9, "   Open", "  12.00"},                         // average
      {27, "     ", " 10.3"},                            // overs
      {29, "     ", "   41"},                            // runs
      {30, "    ", "   -"},                              // wickets
      {31, "      ", "   -  "},                          // average
      {32, "     ", " 3.90"},                            // economy
      {33, "      ", "    - "},                          // strike rate
      {34, "       ", " 0-20  "},                        // best bowling
      {46, "    ", "   2"},                              // kept wicket
      {47, "   ", "  -"},                                // stumpings
  };
  for (const Cell& c : cells) {
    EXPECT_EQ(first.at(static_cast<std::size_t>(c.column)), c.in2022) << c.column;
    EXPECT_EQ(second.at(static_cast<std::size_t>(c.column)), c.in2023) << c.column;
  }
}

TEST_F(SeasonalBrowse, TheSeasonAndGamesPlayedStayWhileTheCellMovesOn) {
  AnalysisData::addAveRow(
      5, "Moss", {{"PLAYED", num(3)}, {"STUMPINGS", num(2)}, {"KEPTWKT", num(3)}}, "2022", "Stan");
  onlyPlayer(5);
  kit::resetScreen();
  screen.press(kPeekKey);
  for (int i = 0; i < 46; ++i) screen.press(key::Right);
  screen.press({kPeekKey, key::Esc});
  runByName();
  ASSERT_EQ(watch.snapshots.size(), 2u);
  const std::string& last = watch.snapshots[1];
  EXPECT_EQ(kit::trimmed(shotRow(last, 1)), "SEASONAL ANALYSIS for:  Stan Moss");
  EXPECT_EQ(cut(shotRow(last, 16), 2, 15), "2022     │    3");
  EXPECT_EQ(shotRow(watch.snapshots[0], 14).find("STs"), std::string::npos);
  // The last column has come into view; the browse highlights its cell.
  const std::string headings = shotRow(last, 14);
  int stumpings = -1;
  for (int col = 0; col + 3 <= 80; ++col) {
    if (cut(headings, col, 3) == "STs") stumpings = col;
  }
  ASSERT_GT(stumpings, 17) << last;
  EXPECT_EQ(cut(shotRow(last, 16), stumpings, 3), "  2") << last;
  EXPECT_NE(screen.attr(16, stumpings + 2), screen.attr(16, 2));
  EXPECT_NE(screen.attr(16, stumpings + 2), screen.attr(16, stumpings - 4));
}

}  // namespace
}  // namespace tlr::test
