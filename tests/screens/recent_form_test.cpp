// The recent form screen over the player form analysis of a small club
// (matches saved through the store, the form tables filled by PLAYERFORM):
// the box sized by the matches found, the newest five shown four rows each
// with the batting, bowling or keeping lines, the count of older ones, F7
// through a recording PRINT, and everything put back on leaving.

#include "screens/recent_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/player_form.h"
#include "data/request_params.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"
#include "tests/screens/screens_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;
using xbase::Value;

const Date kEffective = Date::fromYmd(2024, 7, 31);

std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

class RecentForm : public ScreensTest {
 protected:
  void SetUp() override {
    data.startClub(3);
    kit::resetScreen();
  }

  // A match `daysBack` days before the effective date: the club batting
  // first with 200, the opponents making 180 in 40 overs and losing 10
  // wickets; club and opposition rows as given.
  void storeMatch(int daysBack, std::vector<FieldList> club,
                  std::vector<FieldList> opposition = {}) {
    StoredMatch m = StatsData::match(kEffective.plusDays(-daysBack));
    m.details = {{"HORA", text("H")},    {"BATFIRST", yes()},
                 {"TOTAL1ST", num(200)}, {"WKTS1ST", num(6)},
                 {"TOTAL2ND", num(180)}, {"WKTS2ND", num(10)},
                 {"OVERS2ND", num(40)},  {"RESULT", text("Won by 20 runs")}};
    m.club = std::move(club);
    m.opposition = std::move(opposition);
    data.saveCounted(m);
  }

  // The form analysis of the 28 days up to the effective date, its period
  // texts as the entry writes them, and AVE on the player's row.
  void formOf(int code) {
    const Date start = kEffective.plusDays(-28);
    ASSERT_TRUE(screen.run([&] {
      ASSERT_TRUE(analysis::playerForm("FORM", "clubplayer .AND. code > 0", params, false, start,
                                       kEffective));
    })) << screen.dump();
    params.selection.periodFrom = xbase::dtoc(start);
    params.selection.periodTo = xbase::dtoc(kEffective);
    onAveRow(code);
  }

  void runScreen() {
    ASSERT_TRUE(screen.run([&] { screens::showRecentForm(params); })) << screen.dump();
    EXPECT_TRUE(screen.scriptFinished());
  }

  AnalysisParams params;
};

TEST_F(RecentForm, ThreeMatchesShowBattingBowlingAndKeepingNewestFirst) {
  // Two days back: 50 of 200 with four fours and a six off 40 balls; he
  // neither bowled nor kept.
  storeMatch(2,
             {StatsData::batter(1, 3, "Caught", 50,
                                {{"FOURS", num(4)}, {"SIXES", num(1)}, {"BALLSFACED", num(40)}})});
  // Five days back: he did not bat; 6 overs, no maiden, 3 wickets for 30.
  storeMatch(5, {StatsData::batter(1, 11, "Did Not Bat", 0,
                                   {{"BOWLORDER", num(2)},
                                    {"OVERS", num(6)},
                                    {"RUNS", num(30)},
                                    {"WICKETS", num(3)},
                                    {"ECONOMY", num(5)}})});
  // Nine days back: out for 0 as the keeper, a catch, one bye conceded.
  storeMatch(
      9, {StatsData::batter(1, 1, "Caught", 0, {{"WKEEPER", text("+")}, {"CATCHES", num(1)}})},
      {{{"CODE", num(-1)}, {"NAME", text("Byes")}, {"BATORDER", num(96)}, {"SCORE", num(1)}}});
  ASSERT_NO_FATAL_FAILURE(formOf(1));
  screen.press({kShotKey, key::Esc});
  runScreen();
  ASSERT_EQ(shots.size(), 1u);
  const ScreenShot& s = shot();
  EXPECT_EQ(kit::trimmed(s.row(1)), "RECENT FORM - Between 03/07/2024 and 31/07/2024");
  EXPECT_EQ(kit::trimmed(s.row(29)), "<F7> = PRINT   ▐   <Esc> = EXIT");
  EXPECT_NE(s.row(0).find("TALLORA Ver: 4.30"), std::string::npos);
  // Three matches: rows 6 to 19 across the screen.
  EXPECT_EQ(s.text(6, 0, 1), "╒");
  EXPECT_EQ(s.text(19, 79, 1), "╛");
  EXPECT_NE(s.row(6).find("═╡ PLAYER: Alan Adams ╞═"), std::string::npos) << s.dump();
  EXPECT_NE(s.row(19).find("═╡ FOUND: 3 matches ╞═"), std::string::npos) << s.dump();

  // The newest: batting, and neither bowling nor keeping.
  EXPECT_EQ(s.text(7, 2, 77),
            "For " + padded("Saturday League", 31) + "ORD  HOW OUT           RUNS   %4s+6s   S/R");
  EXPECT_EQ(s.text(8, 2, 34), "Vs. " + padded("Little Snoring", 30));
  EXPECT_EQ(kit::trimmed(s.text(8, 36, 43)),
            kit::trimmed("  3   " + padded("Caught", 14) + "   50 25%    44%  125.0"));
  EXPECT_EQ(kit::trimmed(s.text(9, 2, 34)), "on  29-Jul-2024  (2 days ago)");
  EXPECT_EQ(s.text(9, 37, 34), "     <did not bowl or keep wicket>");
  EXPECT_EQ(s.attr(7, 2), term::attrFromPair("W+/B"));
  EXPECT_EQ(s.attr(7, 6), term::attrFromPair("GR+/B"));
  EXPECT_EQ(s.attr(9, 42), term::attrFromPair("BG+/B"));

  // Five days back: did not bat, bowled.
  EXPECT_EQ(s.text(12, 36, 17), "      Did Not Bat");
  EXPECT_EQ(kit::trimmed(s.text(13, 2, 34)), "on  26-Jul-2024  (5 days ago)");
  EXPECT_EQ(s.text(13, 37, 38), "ORD  OVERS    M   RUNS     WKTS   ECON");
  EXPECT_EQ(s.attr(13, 37), term::attrFromPair("W/B"));
  // 6 of the 40 overs, 30 of the 180 runs, 3 of the 10 wickets.
  EXPECT_EQ(kit::trimmed(s.text(14, 37, 42)),
            kit::trimmed(std::string(" 2") + "  " + " 6 " + " 15%" + "    " + "   30" + " 17%" +
                         "   3" + " 30%" + " " + " 5.00"));

  // Nine days back: a duck, and the keeping.
  EXPECT_EQ(kit::trimmed(s.text(16, 36, 43)),
            kit::trimmed("  1   " + padded("Caught", 14) + "      0       -     0.0"));
  EXPECT_EQ(s.text(17, 37, 36), "W/K:  1 bye   1 catch   no stumpings");
}

// The whole of the side's runs, and every over, run and wicket of the
// opponents' innings: each share reads 100% whole and takes its fourth
// cell from the blanks after it, so every figure stays under its heading.
TEST_F(RecentForm, WholeSharesStayWholeAndKeepTheColumnsAfterThem) {
  storeMatch(2, {StatsData::batter(1, 1, "Caught", 200,
                                   {{"FOURS", num(20)},
                                    {"BALLSFACED", num(100)},
                                    {"BOWLORDER", num(1)},
                                    {"OVERS", num(40)},
                                    {"RUNS", num(180)},
                                    {"WICKETS", num(10)},
                                    {"ECONOMY", num(4.5)}})});
  ASSERT_NO_FATAL_FAILURE(formOf(1));
  screen.press({kShotKey, key::Esc});
  runScreen();
  ASSERT_EQ(shots.size(), 1u);
  const ScreenShot& s = shot();
  // Batting: "RUNS" ends at 59, "%4s+6s" starts at 65, "S/R" ends at 78.
  EXPECT_EQ(s.text(12, 36, 43), "  1   " + padded("Caught", 14) + "  200 100%   40%  200.0")
      << s.dump();
  // Bowling under "ORD  OVERS    M   RUNS     WKTS   ECON" from column 37.
  EXPECT_EQ(s.text(13, 37, 38), "ORD  OVERS    M   RUNS     WKTS   ECON");
  // As " 1  40  15%      180 17%  10 30%  4.50" would stand: runs, wickets
  // and economy in their columns.
  EXPECT_EQ(s.text(14, 37, 38), " 1  40  100%     180 100% 10 100% 4.50") << s.dump();
}

TEST_F(RecentForm, OneMatchSitsInTheMiddleAndIsCounted) {
  storeMatch(3, {StatsData::batter(2, 1, "Bowled", 0)});
  ASSERT_NO_FATAL_FAILURE(formOf(2));
  screen.press({kShotKey, key::Esc});
  runScreen();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shot().text(10, 0, 1), "╒");
  EXPECT_EQ(shot().text(15, 0, 1), "╘");
  EXPECT_NE(shot().row(15).find("═╡ FOUND: 1 match ╞═"), std::string::npos) << shot().dump();
  EXPECT_NE(shot().row(10).find("╡ PLAYER: Brian Baker ╞"), std::string::npos);
  EXPECT_TRUE(kit::trimmed(shot().text(12, 36, 43)).ends_with("    0       -     0.0"));
}

TEST_F(RecentForm, SevenMatchesShowTheNewestFiveAndCountTheOthers) {
  for (int daysBack = 1; daysBack <= 7; ++daysBack) {
    storeMatch(daysBack, {StatsData::batter(1, 1, "Bowled", 10 * daysBack)});
  }
  ASSERT_NO_FATAL_FAILURE(formOf(1));
  screen.press({kShotKey, key::Esc});
  runScreen();
  ASSERT_EQ(shots.size(), 1u);
  const ScreenShot& s = shot();
  // The box of all seven runs from row 2 to the row above the legend.
  EXPECT_EQ(s.text(2, 0, 1), "╒");
  EXPECT_EQ(s.text(28, 0, 1), "╘");
  EXPECT_NE(s.row(28).find(
                "╡ Not showing 2 other older matches found in this 28 day period - Use <F7> ╞"),
            std::string::npos)
      << s.dump();
  int shownMatches = 0;
  for (int row = 3; row < 28; ++row) shownMatches += s.text(row, 2, 4) == "For ";
  EXPECT_EQ(shownMatches, 5);
  EXPECT_EQ(kit::trimmed(s.text(5, 2, 34)), "on  30-Jul-2024  (1 days ago)");
  EXPECT_EQ(kit::trimmed(s.text(21, 2, 34)), "on  26-Jul-2024  (5 days ago)");
}

TEST_F(RecentForm, F7PrintsHimOnlyOrEveryPlayerAndLeavingPutsAllBack) {
  storeMatch(2, {StatsData::batter(1, 1, "Bowled", 20), StatsData::batter(2, 2, "Bowled", 5),
                 StatsData::batter(3, 3, "Bowled", 7)});
  ASSERT_NO_FATAL_FAILURE(formOf(3));
  kit::resetScreen("BEFORE");
  const std::string before = screen.row(0);
  std::vector<RecordedCall>& printed = record("PRINT");
  std::string topic;
  kit::setHelpOperation([&](std::string_view asked, const term::WaitContext&) { topic = asked; });
  screen.press({key::F7, kShotKey, key::Enter, key::F7, key::Esc, key::F1, kShotKey, key::Esc});
  runScreen();
  kit::setHelpOperation({});
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_TRUE(shots[0].contains("What would you like to print?"));
  EXPECT_TRUE(shots[0].contains("Colin Clarke only"));
  EXPECT_TRUE(shots[0].contains("All 3 players"));
  ASSERT_EQ(printed.size(), 2u);
  EXPECT_EQ(printed[0].args.at(0).asText(), "FORM");
  EXPECT_TRUE(printed[0].params.selection.slot(11).asLogical());
  EXPECT_EQ(printed[1].args.at(0).asText(), "FORM");
  EXPECT_FALSE(printed[1].params.selection.slot(11).asLogical());
  EXPECT_FALSE(params.selection.slot(11).asLogical());
  EXPECT_EQ(topic, "PLAYER FORM DETAILS");
  // After the print the screen is the player's again.
  EXPECT_NE(shots[1].row(10).find("PLAYER: Colin Clarke"), std::string::npos) << shots[1].dump();

  EXPECT_EQ(screen.row(0), before);
  EXPECT_EQ(StatsData::table("TEAMRECS").filterText(), "");
  ASSERT_NE(workspace().selected(), nullptr);
  EXPECT_EQ(workspace().selected()->alias(), "AVE");
  EXPECT_EQ(StatsData::table("AVE").get("CODE").asNumber(), 3);
}

TEST_F(RecentForm, IsRegisteredByName) {
  storeMatch(2, {StatsData::batter(1, 1, "Bowled", 20)});
  ASSERT_NO_FATAL_FAILURE(formOf(1));
  screen.press({kShotKey, key::Esc});
  ASSERT_TRUE(screen.run([&] { callForRequest("SHOWRECENTFORM", params); })) << screen.dump();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_TRUE(shot().contains("PLAYER: Alan Adams"));
  EXPECT_FALSE(shot().contains("No operation named"));
}

}  // namespace
}  // namespace tlr::test
