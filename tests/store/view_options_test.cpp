// The view options of a loaded match: the innings offered with the side
// batting in each (follow-on, super over, no fourth innings), the overview,
// the previous choice kept, and the options other parts of the program
// answer.
#include <gtest/gtest.h>

#include <string>

#include "store/match_card.h"
#include "tests/store/match_list_fixture.h"

namespace tlr::store {
namespace {

namespace key = term::key;
using test::EntryData;
using test::Shot;
using xbase::Date;
using xbase::Value;

class ViewOptionsTest : public test::MatchListTest {
 protected:
  void TearDown() override { closeWorkTables("VIEW"); }

  // A match stored and loaded for viewing.
  void open() {
    typeMatch(Date::fromYmd(2023, 7, 1));
    EntryData::setMatch({{"ALLOUT2ND", Value::logical(true)}});
    ASSERT_TRUE(save("NEW"));
    const std::string key = store::matchKey(EntryData::table(entry::kMatchAlias));
    closeWorkTables("NEW");
    ASSERT_TRUE(load("VIEW", key));
  }

  void options() {
    const std::vector<std::string> aliases = data.aliases;
    runScreen([aliases] { viewSelect(aliases); });
  }
};

TEST_F(ViewOptionsTest, TheThirdAndFourthInningsNameTheSideBattingInThem) {
  // The work tables of a match of two innings a side.
  data.createWorkTables(2);
  struct Case {
    bool batFirst;
    bool followOn;
    bool superOver;
    bool no4th;
    const char* third;
    const char* fourth;  // nullptr: not offered
  };
  const Case cases[] = {
      {true, false, false, false, "3rd Innings [club]", "4th Innings [opps]"},
      {true, true, false, false, "3rd Innings [opps] - following on", "4th Innings [club]"},
      {true, true, true, false, "3rd Innings [opps] - Super Over",
       "4th Innings [club] - Super Over"},
      {false, false, true, false, "3rd Innings [opps]", "4th Innings [club]"},
      {false, true, false, false, "3rd Innings [club] - following on", "4th Innings [opps]"},
      {false, true, true, false, "3rd Innings [club] - Super Over",
       "4th Innings [opps] - Super Over"},
      {true, false, false, true, "3rd Innings [club]", nullptr},
  };
  for (const Case& c : cases) {
    EntryData::setMatch({{"BATFIRST", Value::logical(c.batFirst)},
                         {"FOLLOWON", Value::logical(c.followOn)},
                         {"SUPEROVER", Value::logical(c.superOver)},
                         {"NO4THINNS", Value::logical(c.no4th)}});
    shots.clear();
    peek();
    screen.press(key::Esc);
    options();
    ASSERT_FALSE(shots.empty());
    const Shot& shot = shots.back();
    EXPECT_EQ(shot.topic, "MATCH VIEW OPTIONS");
    EXPECT_TRUE(shot.has(c.batFirst ? "1st Innings [club]" : "1st Innings [opps]"));
    EXPECT_TRUE(shot.has(c.third)) << c.third << "\n" << shot.dump();
    if (c.fourth != nullptr) {
      EXPECT_TRUE(shot.has(c.fourth)) << c.fourth << "\n" << shot.dump();
    } else {
      EXPECT_FALSE(shot.has("4th Innings")) << shot.dump();
    }
  }
}

TEST_F(ViewOptionsTest, TheOverviewShowsTheDetailsUntilAKey) {
  ASSERT_NO_FATAL_FAILURE(open());
  screen.press(key::Enter);  // "Match Overview"
  idle();
  screen.press(key::Enter);
  peek();
  screen.press(key::Esc);
  options();
  const Shot* details = shotWith("Press any key to return");
  ASSERT_NE(details, nullptr) << allShots();
  EXPECT_TRUE(details->has("Match Result: Won by 25 runs")) << details->dump();
  // Back to the options, on the overview again.
  EXPECT_TRUE(shots.back().has("VIEW OPTIONS"));
}

TEST_F(ViewOptionsTest, TheListStartsOnThePreviousChoice) {
  ASSERT_NO_FATAL_FAILURE(open());
  // "Print Card + MVP" (the sixth): the method question left with Esc.
  screen.press({key::End, key::Up, key::Enter});
  peek();
  screen.press(key::Esc);
  peek();
  screen.press(key::Esc);
  options();
  EXPECT_NE(shotWith("Which version of MVP do you want?"), nullptr);
  const Shot& again = shots.back();
  const int row = again.rowOf("Print Card + MVP");
  ASSERT_GT(row, 0) << again.dump();
  EXPECT_EQ(again.attr(row, again.colOf(row, "Print Card")), term::attrFromPair("BG+/N"))
      << again.dump();
}

TEST_F(ViewOptionsTest, WithoutTheMvpScreensRegisteredBothRowsTellTheCodingError) {
  ASSERT_NO_FATAL_FAILURE(open());
  // "Most Valued Player" and "Play-Cricket MVP", each answered.
  screen.press({key::End, key::Up, key::Up, key::Up, key::Enter});
  peek();
  screen.press({key::Enter, key::Down, key::Enter});
  peek();
  screen.press({key::Enter, key::Esc});
  options();
  int notAvailable = 0;
  for (const Shot& shot : shots) notAvailable += shot.has("CODING ERROR:  No operation named");
  EXPECT_EQ(notAvailable, 2) << allShots();
  const AnalysisParams criteria = singleMatchCriteria();
  EXPECT_FALSE(criteria.success);
  EXPECT_EQ(criteria.selection.teamTypes, std::vector<std::string>{""});
  EXPECT_EQ(criteria.innings, 0);
  EXPECT_TRUE(criteria.ballsFacedRecorded && criteria.dotBallsFacedRecorded &&
              criteria.dotBallsBowledRecorded);
}

}  // namespace
}  // namespace tlr::store
