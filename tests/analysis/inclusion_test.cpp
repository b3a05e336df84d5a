// The qualification thresholds in the criteria box: their texts and words,
// shown after an extraction, edited with the kinds' pick lists and the exit
// checks that count the rows meeting the number typed, and stored only when
// the editing is not left with Esc.

#include "analysis/inclusion.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/criteria_box.h"
#include "analysis/threshold_texts.h"
#include "kit/screen_frame.h"
#include "kit/title.h"
#include "tests/analysis/analysis_fixture.h"

namespace tlr::test {
namespace {

using testing::kPeekKey;
using xbase::Date;
using xbase::Value;

// Two players in a match: Adams 120 bowled, Baker 30 caught.
class Inclusion : public AnalysisTest {
 protected:
  void SetUp() override {
    data.startClub(2);
    StoredMatch m = StoreData::match(Date::fromYmd(2023, 5, 6));
    m.details.push_back({"BATFIRST", yes()});
    // Both batsmen are out, so each has one completed innings: a batting threshold of 1 innings is
    // met by both and one of 2 by neither. Neither row carries bowling figures, which is why the
    // bowlers count as 0.
    m.club = {StatsData::batter(1, 1, "Bowled", 120), StatsData::batter(2, 2, "Caught", 30)};
    data.saveCounted(m);
    // The extraction has to follow the save, since the thresholds are counted over the rows it
    // gathers from the stored match.
    params = extract("T");
  }

  // Keys for the editing must be queued before this is called, because the run consumes them and
  // the script is then expected to be used up. The criteria box is drawn first, and what the call
  // leaves in it can be read afterwards with boxValue.
  bool include(bool editing) {
    bool result = false;
    EXPECT_TRUE(screen.run([&] {
      kit::resetScreen(titleText());
      analysis::showCriteria("T", params);
      result = analysis::inclusion(editing);
    })) << screen.dump();
    EXPECT_TRUE(screen.scriptFinished());
    return result;
  }

  static void setThresholds(int played, int batting, std::string_view battingBy, int bowling,
                            std::string_view bowlingBy, int keeper) {
    EntryData::setControl("PLAYEDCRIT", Value::number(played, 3));
    EntryData::setControl("BATCRIT", Value::number(batting, 3));
    EntryData::setControl("BATCRITBY", Value::text(std::string(battingBy)));
    EntryData::setControl("BOWLCRIT", Value::number(bowling, 3));
    EntryData::setControl("BOWLCRITBY", Value::text(std::string(bowlingBy)));
    EntryData::setControl("KEEPERCRIT", Value::number(keeper, 3));
  }

  static std::string control(std::string_view field) {
    return shownValue(StatsData::table("CONTROL").get(field));
  }

  // Trailing blanks are cut because the value column is read at its full width; leading ones are
  // kept.
  std::string boxValue(int row) const {
    const analysis::CriteriaBox& box = analysis::criteriaBox();
    std::string text = screen.text(row, box.valueCol, box.valueWidth());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

  AnalysisParams params;
};

TEST_F(Inclusion, ShownAfterTheExtractionWithMatchesFound) {
  setThresholds(2, 100, "R", 0, "O", 1);
  EXPECT_TRUE(include(false));
  const analysis::CriteriaBox& box = analysis::criteriaBox();
  EXPECT_EQ(boxValue(box.matchesRow), "1");
  // One match is stored, so nobody reaches 2 played, while Adams's 120 alone meets the 100 runs
  // below.
  EXPECT_EQ(boxValue(box.playedRow), "2 Matches Played = 0 of 2");
  EXPECT_EQ(boxValue(box.battingRow), "100 Runs Scored = 1 of 2");
  EXPECT_EQ(boxValue(box.bowlingRow), "<None> = (all 0 Bowlers)");
  EXPECT_EQ(boxValue(box.keeperRow), "<None> = (all 0 Keepers)");
}

// One row of the table: the stored number and kind for batting and bowling, with the words each
// pair must give.
struct WordsCase {
  int batting;
  const char* battingBy;
  int bowling;
  const char* bowlingBy;
  const char* battingWords;
  const char* bowlingWords;
};

class ThresholdWords : public Inclusion, public ::testing::WithParamInterface<WordsCase> {};

TEST_P(ThresholdWords, FollowTheKindAndTheirOwnNumber) {
  const WordsCase& c = GetParam();
  setThresholds(1, c.batting, c.battingBy, c.bowling, c.bowlingBy, 1);
  EXPECT_EQ(analysis::recordThresholdWords("BAT"), c.battingWords);
  EXPECT_EQ(analysis::recordThresholdWords("BOWL"), c.bowlingWords);
  EXPECT_EQ(analysis::qualFilter("BOWL", true), c.bowlingWords);
  EXPECT_EQ(analysis::getInclusionNumbers("BOWL").substr(0, std::string(c.bowlingWords).size()),
            c.bowlingWords);
  // The text is padded to 35 characters, so the comparison above takes only as much of its start
  // as the words fill.
  EXPECT_EQ(analysis::getInclusionNumbers("BOWL").size(), 35u);
}

// A threshold of 1 takes the singular noun, and "Innings" reads the same for 1 and 5. The batting
// and bowling numbers differ in two rows, so a noun that followed the other's number would show.
INSTANTIATE_TEST_SUITE_P(
    Table, ThresholdWords,
    ::testing::Values(WordsCase{1, "I", 1, "W", "1 Completed Innings", "1 Wicket Taken"},
                      WordsCase{100, "R", 2, "W", "100 Runs Scored", "2 Wickets Taken"},
                      WordsCase{1, "R", 1, "O", "1 Run Scored", "1 Over Bowled"},
                      WordsCase{5, "I", 15, "O", "5 Completed Innings", "15 Overs Bowled"}));

TEST_F(Inclusion, NoThresholdWordsGiveEachNounItsPluralEnding) {
  setThresholds(1, 0, "I", 0, "O", 1);
  EXPECT_EQ(analysis::recordThresholdWords("BAT"), "<None>");
  // A played threshold of 1 reads as none, whereas batting and bowling need 0 for that.
  EXPECT_EQ(analysis::getInclusionNumbers("PLAY"), "<None> = (all 2 Players)           ");
  // The filter leaves one row, which makes the noun singular. Counting must respect this filter
  // and leave it in place afterwards.
  StatsData::table("AVE").setFilter("code = 1");
  EXPECT_EQ(analysis::getInclusionNumbers("BAT"), "<None> = (all 1 Batter)            ");
  EXPECT_EQ(StatsData::table("AVE").filterText(), "code = 1");
  EXPECT_EQ(analysis::qualFilter("BAT", true), "All Batters");
}

// Picking another kind replaces the number with that kind's starting value, and returning to
// completed innings offers 5, not the 2 first stored. Keeping the kind leaves the number alone, so
// the 1 typed for batting survives the later pass through its list.
TEST_F(Inclusion, ChangingAKindStartsItsThresholdAfresh) {
  setThresholds(1, 2, "I", 6, "O", 1);
  screen.press(key::Enter);                                            // played
  screen.press({kPeekKey, key::Down, key::Enter, kPeekKey, key::Up});  // runs scored: 100
  screen.press(key::Enter);                                            // played again
  screen.press({key::Up, key::Enter, kPeekKey});                       // completed innings: 5
  screen.type("1").press(key::Enter);
  screen.press({key::Down, key::Enter, kPeekKey});  // wickets taken: 10
  screen.type("0").press(key::Up);
  screen.press({key::Enter, key::Enter});         // the batting kind kept
  screen.press({key::Up, key::Enter, kPeekKey});  // overs bowled: 15
  screen.type("0").press(key::PgDn);
  EXPECT_TRUE(include(true));
  ASSERT_EQ(watch.snapshots.size(), 5u);
  EXPECT_NE(watch.snapshots[0].find("BATTING CRITERIA BY"), std::string::npos) << watch.all();
  EXPECT_NE(watch.snapshots[1].find("100 Runs Scored"), std::string::npos) << watch.snapshots[1];
  EXPECT_NE(watch.snapshots[2].find("  5 Completed Innings"), std::string::npos)
      << watch.snapshots[2];
  EXPECT_NE(watch.snapshots[3].find(" 10 Wickets Taken"), std::string::npos) << watch.snapshots[3];
  EXPECT_NE(watch.snapshots[4].find(" 15 Overs Bowled"), std::string::npos) << watch.snapshots[4];
  EXPECT_EQ(control("BATCRITBY"), "I");
  EXPECT_EQ(control("BATCRIT"), "1");
  EXPECT_EQ(control("BOWLCRITBY"), "O");
  EXPECT_EQ(control("BOWLCRIT"), "0");
  // The box shows what was stored.
  EXPECT_EQ(boxValue(analysis::criteriaBox().battingRow), "1 Completed Innings = 2 of 2");
}

// With one match stored, 0 and then 50 are refused for matches played before 1 is accepted. The
// innings kind is then kept and 150 refused, as each player has one. Every refusal sounds one
// tone, and its box is peeked at before Enter dismisses it.
TEST_F(Inclusion, ExitChecksCountTheRowsMeetingTheNumberTyped) {
  setThresholds(1, 2, "I", 6, "O", 1);
  // Taken after the thresholds are set, so any later difference could come only from the editing.
  const std::string before = data.controlBytes();
  screen.type("0").press({key::Enter, kPeekKey, key::Enter});
  screen.type("50").press({key::Enter, kPeekKey, key::Enter});
  screen.type("1").press(key::Enter);
  screen.press(key::Enter).type("150").press({key::Enter, kPeekKey, key::Enter});
  screen.press(key::Esc);
  EXPECT_FALSE(include(true));
  EXPECT_TRUE(
      watch.showed("ENTRY ERROR:  \"Matches Played\" qualification filter must be "
                   "greater than 0 (zero)."))
      << watch.all();
  EXPECT_TRUE(
      watch.showed("ENTRY ERROR:  There were no Players found to have played 50 (or "
                   "more) matches.;Lower the qualification requirement."));
  EXPECT_TRUE(
      watch.showed("ENTRY ERROR:  There were no Batters found to have had 150 (or more) "
                   "completed innings.;Lower the qualification requirement."));
  EXPECT_EQ(screen.tones().size(), 3u);
  // Esc stores nothing, not even the values that were accepted.
  EXPECT_EQ(data.controlBytes(), before);
}

TEST_F(Inclusion, ARecordHeldElsewhereIsShownAndNotRead) {
  setThresholds(1, 2, "I", 6, "O", 1);
  EntryData::setControl("VIEWONLY", Value::logical(true));
  const std::string before = data.controlBytes();
  // No keys are queued, yet the answer is true and the box is still filled: 2 completed innings
  // are met by neither player.
  EXPECT_TRUE(include(true));  // no key is read
  EXPECT_EQ(data.controlBytes(), before);
  EXPECT_EQ(boxValue(analysis::criteriaBox().battingRow), "2 Completed Innings = 0 of 2");
}

TEST(Placement, CountsTheNumbersPlaces) {
  EXPECT_EQ(analysis::placement(Value::number(5, 3)), 1);
  EXPECT_EQ(analysis::placement(Value::number(100, 3)), 3);
  // Zero still takes one place, and a text value answers -10 even when it holds a digit.
  EXPECT_EQ(analysis::placement(Value::number(0, 3)), 1);
  EXPECT_EQ(analysis::placement(Value::text("5")), -10);
}

}  // namespace
}  // namespace tlr::test
