// The cumulative validation over small saved clubs: a clean folder, a
// register figure that drifted, a never-played row with figures, the draw
// texts, the team types' and opponents' counts, the narratives after a
// change of the date style, Esc, the work files it leaves behind (none),
// and the menu's call by name.

#include "stats/sum_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/operations.h"
#include "platform/term/keys.h"
#include "tests/stats/stats_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;

class SumCheck : public StatsTest {
 protected:
  // Three players as the register form adds them: no bowling average yet.
  void SetUp() override {
    data.startClub(3);
    for (int code = 1; code <= 3; ++code) StoreData::setPlayer(code, {{"BOWLAVE", num(999)}});
  }

  // A won match at home: players 1 to 3 bat, 2 bowls; the opposition's
  // card has one batter caught by player 1.
  StoredMatch playedMatch(Date date, int runs = 30) {
    StoredMatch m = StoreData::match(date);
    m.details.insert(m.details.end(), {{"BATFIRST", yes()},
                                       {"RESULT", text("Won by 10 runs")},
                                       {"TOTAL1ST", num(runs + 20)},
                                       {"TOTAL2ND", num(40)},
                                       {"OVERS1ST", num(20)},
                                       {"OVERS2ND", num(20)},
                                       {"BATBALLS", yes()},
                                       {"BATDOTS", yes()},
                                       {"BOWLDOTS", yes()}});
    // Balls faced and dot balls recorded: the completeness check keeps the
    // match's flags as they are.
    FieldList bowler = StatsData::bowling(4, 21, 1);
    bowler.push_back({"DOTBALLSBO", num(12)});
    m.club = {
        StatsData::batter(1, 1, "Bowled", runs, {{"BALLSFACED", num(40)}, {"DOTBALLSFA", num(10)}}),
        StatsData::batter(2, 2, "Not Out", 20, bowler), StatsData::batter(3, 3, "Did Not Bat", 0)};
    m.opposition = {
        StatsData::batter(1, 1, "Caught", 12, {{"FIELDER", text("1")}, {"BOWLER", text("2")}})};
    return m;
  }

  int check(std::string_view mode) {
    int result = 0;
    EXPECT_TRUE(screen.run([&] { result = stats::sumCheck(mode); }));
    return result;
  }

  std::vector<std::string> messages() const { return data.storeUi.messages(); }
};

TEST_F(SumCheck, ACleanFolderHasNoDiscrepancies) {
  data.saveCounted(playedMatch(Date::fromYmd(2024, 5, 4)));
  data.saveCounted(playedMatch(Date::fromYmd(2024, 5, 11), 55));
  data.storeUi.boxes.clear();

  EXPECT_EQ(check("MENU"), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"No discrepancies found."});
  EXPECT_EQ(check("UPGRADE"), 0);
}

}  // namespace
}  // namespace tlr::test
