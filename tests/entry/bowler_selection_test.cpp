// Choosing a side's bowlers: the keeper refused, the questions when too
// few are chosen, a match entered again, and the figures of players who no
// longer bowl.

#include "entry/bowler_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/entry/team_sheet_support.h"

namespace tlr::entry {
namespace {

namespace key = term::key;
using test::EntryData;
using test::kPeek;
using xbase::Value;
using Column = std::vector<std::string>;

// Drives the choosing of bowlers with keys queued beforehand. Each test prepares the sheets,
// presses its keys and only then calls bowlers(), which uses them up; a kPeek among them copies
// the screen into watch.snapshots at that point, so the order of the peeks fixes the order of the
// snapshots.
class BowlerSelection : public test::TeamSheetTest {
 protected:
  bool bowlers(std::string_view alias, int innings) {
    // Starts as false, so a run that never gets to the end of enterBowlNames reads as not
    // accepted.
    bool result = false;
    play([&] { result = enterBowlNames(alias, innings); });
    return result;
  }

  // Gives the first snapshot holding the text, or an empty string when there is none, so that a
  // later find on it fails the expectation instead of crashing.
  std::string shotWith(std::string_view text) const {
    for (const std::string& shot : watch.snapshots) {
      if (shot.find(text) != std::string::npos) return shot;
    }
    return {};
  }
};

TEST_F(BowlerSelection, TheKeeperIsRefusedAndTheOthersNumberedInTurn) {
  newMatch(1);
  // The last argument makes player 2 the keeper; the other tests pass 0 and can pick any row
  // without meeting the refusal.
  EntryData::nameSheet("CLUB1", 11, 1, 2);
  const std::string keeper = EntryData::registerName(2);
  screen.press({kPeek, key::Down, key::Enter, kPeek, key::Enter});  // the keeper, refused
  // Enter takes player 1, the peek catches the heading for bowler 2, Down and Enter take player 3,
  // Esc ends the choosing and Y confirms the list.
  screen.press({key::Enter, kPeek, key::Down, key::Enter, key::Esc, kPeek, 'Y'});
  EXPECT_TRUE(bowlers("CLUB1", 1));
  EXPECT_TRUE(watch.showed(
      "ERROR:  This player has been selected as the wicketkeeper!;It is not possible to keep "
      "wicket to your own bowling.; If the keeper was swapped during the match, TLR cannot track "
      "more than one keeper in a single innings.;;To resolve, if \"" +
      keeper +
      "\" actually bowled, then to avoid creating inaccurate keeper stats, this match must be "
      "re-entered selecting a different keeper, or \"Not Known\" as the keeper."));
  // The refusal must leave the order at 0, otherwise the keeper would count as a bowler and the
  // numbers of players 1 and 3 would shift.
  EXPECT_EQ(EntryData::field("CLUB1", 2, "BOWLORDER"), "0");
  EXPECT_EQ(EntryData::column("CLUB1", kOrderBowlers, "CODE"), (Column{"1", "3"}));
  EXPECT_TRUE(watch.showed("Are all the bowlers correctly shown?"));

  const std::string first = watch.snapshots.front();
  EXPECT_NE(first.find("SELECT Anytown CC BOWLERS for the ONLY INNINGS"), std::string::npos);
  EXPECT_NE(first.find("SELECT BOWLER 1"), std::string::npos);
  const std::string second = shotWith("SELECT BOWLER 2");
  EXPECT_NE(second.find("ORD  BOWLERS' NAME"), std::string::npos) << watch.all();
  EXPECT_NE(second.find("  1 " + EntryData::registerName(1)), std::string::npos);
}

TEST_F(BowlerSelection, OneBowlerIsEnoughOnlyForASuperOver) {
  newMatch(2, true);
  EntryData::nameSheet("CLUB2", 11, 1, 0);
  // No answer is queued after Esc: in the super-over a single bowler is accepted without the
  // closing question.
  screen.press({kPeek, key::Enter, key::Esc});
  EXPECT_TRUE(bowlers("CLUB2", 3));
  EXPECT_EQ(EntryData::column("CLUB2", kOrderBowlers, "CODE"), Column{"1"});
  const std::string shot = watch.snapshots.front();
  EXPECT_NE(shot.find("SELECT Anytown CC BOWLERS for the SUPER-OVER INNINGS"), std::string::npos);
  EXPECT_NE(shot.find("In a \"SUPER-OVER\", typically only one Bowler is used."),
            std::string::npos);

  EntryData::nameSheet("OPPS1", 11, 1, 0);
  // The same single choice in innings 1 of this match meets the error box, where A gives up and
  // the result is false.
  screen.press({key::Enter, key::Esc, kPeek, 'A'});
  EXPECT_FALSE(bowlers("OPPS1", 1));
  EXPECT_TRUE(watch.showed("ERROR:  At least two bowlers must have been used!"));
}

// Esc with nobody chosen asks a question that depends on the innings, and the answers run opposite
// ways: Y after innings 1 but N after innings 3 means that no later innings was played, which sets
// NO4THINNS and accepts the empty list. The other answer, or Esc after innings 1, leads to the
// error for too few bowlers.
TEST_F(BowlerSelection, NoBowlerRecordsThatTheLaterInningsWasNotPlayed) {
  newMatch(2);
  EntryData::nameSheet("OPPS1", 11, 1, 0);
  EntryData::nameSheet("OPPS2", 11, 1, 0);
  const struct {
    const char* alias;
    int innings;
    std::vector<int> keys;  // after Esc in the empty list
    bool accepted;
    const char* noFourthInnings;
    const char* question;
  } cases[] = {
      {"OPPS1", 1, {kPeek, 'Y'}, true, "T", "Was the match abandoned without a 2nd Innings?"},
      {"OPPS1", 1, {kPeek, 'N', kPeek, 'A'}, false, "F", "Was the match abandoned"},
      {"OPPS1", 1, {kPeek, key::Esc, kPeek, 'A'}, false, "F", "Was the match abandoned"},
      {"OPPS2", 3, {kPeek, 'N'}, true, "T", "Was there a 4th innings?"},
      {"OPPS2", 3, {kPeek, 'Y', kPeek, 'A'}, false, "F", "Was there a 4th innings?"},
      // Starting again puts the question again.
      {"OPPS1", 1, {'N', 'S', key::Esc, 'Y'}, true, "T", "Was the match abandoned"},
  };
  for (const auto& c : cases) {
    // An accepted case leaves the flag set, so it is cleared each time; otherwise a refused case
    // would find the T of the one before.
    data.setMatch({{"NO4THINNS", Value::logical(false)}});
    watch.snapshots.clear();
    screen.press(key::Esc);
    for (int k : c.keys) screen.press(k);
    EXPECT_EQ(bowlers(c.alias, c.innings), c.accepted) << c.alias << c.keys.size();
    EXPECT_EQ(match("NO4THINNS"), c.noFourthInnings) << c.alias << c.keys.size();
    // The case that starts again has no peeks, so only its result and the flag are checked.
    if (c.keys.front() == kPeek) {
      EXPECT_TRUE(watch.showed(c.question)) << watch.all();
    }
    if (!c.accepted) {
      EXPECT_TRUE(watch.showed("ERROR:  At least two bowlers must have been used!"));
    }
  }
  // Innings 2 asks nothing: two bowlers are needed.
  screen.press({key::Esc, kPeek, 'A'});
  EXPECT_FALSE(bowlers("CLUB1", 2));
}

TEST_F(BowlerSelection, EnteredAgainTheChosenBowlersShowAndNumberingGoesOn) {
  newMatch(1);
  EntryData::nameSheet("OPPS1", 11, 1, 0);
  // Rows 4 and 6 already hold orders 1 and 2, so the next choice, player 1, becomes bowler 3 and
  // the card order reads 4, 6, 1.
  EntryData::setRow("OPPS1", 4, {{"BOWLORDER", Value::number(1, 2)}});
  EntryData::setRow("OPPS1", 6, {{"BOWLORDER", Value::number(2, 2)}});
  screen.press({kPeek, key::Enter, key::Esc, 'Y'});
  EXPECT_TRUE(bowlers("OPPS1", 2));
  const std::string shot = watch.snapshots.front();
  EXPECT_NE(shot.find("SELECT BOWLER 3"), std::string::npos) << shot;
  EXPECT_NE(shot.find("  1 S DRAKE"), std::string::npos) << shot;
  EXPECT_NE(shot.find("  2 M FOSTER"), std::string::npos) << shot;
  EXPECT_EQ(EntryData::column("OPPS1", kOrderBowlers, "CODE"), (Column{"4", "6", "1"}));
}

TEST_F(BowlerSelection, PlayersNoLongerBowlingLoseTheirBowlingFigures) {
  newMatch(2);
  EntryData::nameSheet("CLUB2", 11, 1, 0);
  EntryData::setRow("CLUB2", 4,
                    {{"BOWLORDER", Value::number(1, 2)},
                     {"OVERS", Value::number(5, 4, 1)},
                     {"RUNS", Value::number(23, 3)},
                     {"WICKETS", Value::number(2, 2)},
                     {"DOTBALLSBO", Value::number(12, 3)}});
  // A hundred-ball bowler has balls and no overs.
  EntryData::setRow("CLUB2", 6,
                    {{"BOWLORDER", Value::number(2, 2)},
                     {"HUNDBALLS", Value::number(10, 3)},
                     {"DOTBALLSBO", Value::number(4, 3)}});
  EntryData::setRow("CLUB2", 96,
                    {{"OVERS", Value::number(1, 4, 1)}, {"WICKETS", Value::number(1, 2)}});
  // Start again, then two other bowlers.
  screen.press({key::Esc, 'S', key::Enter, key::Enter, key::Esc, 'Y'});
  EXPECT_TRUE(bowlers("CLUB2", 3));
  EXPECT_EQ(EntryData::column("CLUB2", kOrderBowlers, "CODE"), (Column{"1", "2"}));
  const std::string figures = EntryData::readTable(
      "club2.dbf",
      {"BATORDER", "BOWLORDER", "OVERS", "RUNS", "WICKETS", "DOTBALLSBO", "HUNDBALLS"});
  // Row 4 loses its order and all its figures, written as zeros; row 6 must lose its balls and
  // dots too, though it has no overs to mark it as having bowled.
  EXPECT_NE(figures.find("4|0|0|0|0|0|0\n"), std::string::npos) << figures;
  EXPECT_NE(figures.find("6|0|0|0|0|0|0\n"), std::string::npos) << figures;
  // The extras row keeps its figures, its wickets among them.
  EXPECT_NE(figures.find("96||1||1||\n"), std::string::npos) << figures;
}

// The table is drawn without waiting for a key, so it is called directly, with no match or work
// tables. An empty list still numbers rows 1 and 2, and three names add a third.
TEST(ShowBowlers, NumbersAtLeastTwoRows) {
  test::HeadlessConsole screen;
  showBowlers({});
  EXPECT_TRUE(screen.contains("ORD  BOWLERS' NAME"));
  EXPECT_TRUE(screen.contains("├─────"));
  EXPECT_TRUE(screen.contains("  2"));
  showBowlers({"A ONE", "B TWO", "C THREE"});
  EXPECT_TRUE(screen.contains("  3 C THREE"));
}

}  // namespace
}  // namespace tlr::entry
