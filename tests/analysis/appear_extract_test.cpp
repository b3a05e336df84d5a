// One player's appearances over a small club: a row per innings pair with
// the match copied and his batting, bowling and fielding texts (read back
// with python3-dbf), in both score styles; no row told; and the request
// run from the analysis entry through the registry to the matches list.

#include "analysis/appear_extract.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "analysis/averages.h"
#include "analysis/request_tables.h"
#include "tests/analysis/analysis_fixture.h"

namespace tlr::test {
namespace {

using testing::kPeekKey;
using xbase::Date;
using xbase::Value;

std::string blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}
// A 34-character text as the table holds it.
std::string padded(const std::string& text) {
  // The text may have at most 34 characters: a longer one gives a negative count, which the cast
  // in blanks() turns into a huge length.
  return text + blanks(34 - static_cast<int>(text.size()));
}

// Stores the matches once per test; appearancesOf() then runs the extraction, and the tests read
// the resulting AVE table through aveText() and aveRows(). Player 3 is registered but put in no
// match, which gives the tests a search without a result.
class Appearances : public AnalysisTest {
 protected:
  // The second of the two team types the constructor adds; it also has to equal the code the
  // TEAMTYPE register shows for both rows of the match.
  static constexpr int kTwoInningsType = 3;

  // Player 1's season: a two-innings match (batting, bowling, fielding as
  // captain; then not batting), a match keeping wicket, a match timed out;
  // player 2 alone in a fourth.
  Appearances() {
    data.startClub(3);
    AnalysisData::addTeamTypes(2);  // codes 2 and 3
    StoredMatch twoInnings = match(Date::fromYmd(2023, 5, 6), kTwoInningsType);
    twoInnings.club.push_back(StatsData::batter(1, 1, "Caught", 45,
                                                {{"BALLSFACED", num(60)},
                                                 {"DOTBALLSFA", num(30)},
                                                 {"FOURS", num(6)},
                                                 {"SIXES", num(1)},
                                                 {"BOWLORDER", num(2)},
                                                 {"OVERS", num(8)},
                                                 {"RUNS", num(35)},
                                                 {"WICKETS", num(3)},
                                                 {"DOTBALLSBO", num(20)},
                                                 {"AVERAGE", num(11.67)},
                                                 {"FLDRUNOUTS", num(1)},
                                                 {"CATCHES", num(2)},
                                                 {"CAPTAIN", text("*")}}));
    // The same player again in the same match, but with INNINGS 3: this makes the extraction write
    // a second row for the match, the one marked 3.5 in TEAMTYPE.
    twoInnings.club.push_back(StatsData::batter(1, 5, "Did Not Bat", 0, {{"INNINGS", num(3)}}));
    StatsData::store(twoInnings);

    StoredMatch keeping = match(Date::fromYmd(2023, 6, 3));
    // Not out for 0 with no balls faced, and 4.3 overs with a maiden but no wicket: the row covers
    // the dashes for a missing average and the blanks for missing batting figures.
    keeping.club.push_back(StatsData::batter(1, 3, "Not Out", 0,
                                             {{"BOWLORDER", num(1)},
                                              {"OVERS", num(4.3)},
                                              {"MAIDENS", num(1)},
                                              {"RUNS", num(20)},
                                              {"WKEEPER", text("+")},
                                              {"STUMPINGS", num(1)}}));
    StatsData::store(keeping);

    StoredMatch timedOut = match(Date::fromYmd(2023, 7, 1));
    timedOut.club.push_back(StatsData::batter(1, 4, "Timed Out", 0));
    // Player 2 shares this match, so player 1's search must leave out a row of a match it does
    // take.
    timedOut.club.push_back(StatsData::batter(2, 5, "Bowled", 3));
    StatsData::store(timedOut);

    StoredMatch without = match(Date::fromYmd(2023, 8, 5));
    without.club.push_back(StatsData::batter(2, 1, "Bowled", 8));
    StatsData::store(without);
  }

  // Hides the inherited match() so that every match of this class carries a team type and the
  // opponent name the row checks expect.
  static StoredMatch match(Date date, int teamType = 1) {
    StoredMatch m = StoreData::match(date);
    m.teamType = teamType;
    m.details.push_back({"OPPSNAME", text("Little Snoring")});
    return m;
  }

  // APPEAREXTRACT for a player over everything, as the entry runs it.
  bool appearancesOf(int code, AnalysisParams& params) {
    // Stays false if the console run does not finish; the result is passed out by reference
    // because screen.run only reports whether the run itself ended.
    bool found = false;
    EXPECT_TRUE(screen.run([&] {
      // The filter picks the player by register code, and the late end date keeps all the stored
      // matches in range.
      found = analysis::appearExtract("clubplayer .AND. code = " + std::to_string(code), params, {},
                                      Date::fromYmd(2099, 12, 31), true, "A");
    })) << screen.dump();
    return found;
  }

  static std::string aveText(int record, std::string_view field) {
    return StatsData::fieldOf("ave.dbf", record, field);
  }
};

// Player 1's rows in date order: batting, bowling and fielding texts.
struct TextsCase {
  const char* what;
  std::string batting;
  std::string bowling;
  std::string fielding;
};

// Checks the four rows player 1 gets from three matches, first the copied match fields, then the
// three texts, and last where the tables are left standing.
TEST_F(Appearances, OneRowPerInningsPairWithTheMatchAndItsTexts) {
  AnalysisParams params;
  ASSERT_TRUE(appearancesOf(1, params));
  EXPECT_TRUE(params.success);
  // The second innings pair has 3.5 where the first has 3, so the date and team type order puts it
  // directly after its partner.
  EXPECT_EQ(StatsData::aveRows({"MATCHDATE", "TEAMTYPE", "OPPSNAME", "HORA"}),
            "20230506|3|Little Snoring|H\n"
            "20230506|3.5|Little Snoring|H\n"
            "20230603|1|Little Snoring|H\n"
            "20230701|1|Little Snoring|H\n");

  // The worked figures follow from the stored ones: 45 off 60 balls is 75.0 per hundred, 35 runs
  // for 3 wickets is 11.7, and 35 off 8 overs is 4.38. In the third row 4.3 overs means four overs
  // and three balls, so 20 runs over 4.5 overs give 4.44.
  const std::vector<TextsCase> cases = {
      {"batted, bowled without a maiden, captain", " 1   45  60  30   6   1  75.0  Ct ",
       " 2   8    -  35  3  20  11.7  4.38",
       padded("  1      2" + blanks(7) + blanks(7) + " " + blanks(6) + "*")},
      {"did not bat in the second innings", " - " + blanks(28) + "DNB", blanks(34), blanks(34)},
      {"not out without a ball faced, bowled a maiden, kept wicket", " 3    0" + blanks(24) + "n/o",
       " 1   4.3  1  20  -        -   4.44",
       padded(blanks(3) + blanks(7) + "      1" + blanks(7) + "+")},
      {"timed out", " 4" + blanks(29) + "T/O", blanks(34), blanks(34)},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Record numbers start at 1 while the cases start at 0; this works because the rows were
    // written in date order.
    const int record = static_cast<int>(i) + 1;
    EXPECT_EQ(aveText(record, "BATTING"), cases[i].batting) << cases[i].what;
    EXPECT_EQ(aveText(record, "BOWLING"), cases[i].bowling) << cases[i].what;
    EXPECT_EQ(aveText(record, "FIELDING"), cases[i].fielding) << cases[i].what;
  }

  // AVE is selected on its first row; INDIV stands on the last row taken,
  // so the register is on the player.
  ASSERT_NE(workspace().selected(), nullptr);
  EXPECT_EQ(workspace().selected()->alias(), "AVE");
  EXPECT_EQ(StatsData::table("AVE").recordNumber(), 1u);
  // The timed-out match is the last one holding player 1; the August match has only player 2, so
  // the walk must not leave INDIV on it.
  EXPECT_EQ(StatsData::table("INDIV").get("HOWOUT").asText().substr(0, 9), "Timed Out");
  EXPECT_EQ(StatsData::table("CUMULATE").get("CODE").asNumber(), 1);
}

// The two bowling rows are read in both styles: with AUSSCORE on, 35 runs and 3 wickets change
// from "35  3" to "3  35", and a wicketless spell moves its dash in front of the 20. The other
// columns stay as they are.
TEST_F(Appearances, TheScoreStyleOrdersRunsAndWickets) {
  const struct {
    bool wicketsFirst;
    const char* first;
    const char* second;
  } styles[] = {
      {false, " 2   8    -  35  3  20  11.7  4.38", " 1   4.3  1  20  -        -   4.44"},
      {true, " 2   8    -  3  35  20  11.7  4.38", " 1   4.3  1  -  20        -   4.44"},
  };
  for (const auto& style : styles) {
    // The control is set before the request because the texts are composed while the rows are
    // written, so each style needs its own extraction.
    StatsData::setControl("AUSSCORE", yes(style.wicketsFirst));
    AnalysisParams params;
    ASSERT_TRUE(appearancesOf(1, params));
    EXPECT_EQ(aveText(1, "BOWLING"), style.first) << style.wicketsFirst;
    EXPECT_EQ(aveText(3, "BOWLING"), style.second) << style.wicketsFirst;
  }
}

// The second search is for another player, so any row left from player 1's four would show up
// beside player 2's two.
TEST_F(Appearances, ARepeatedSearchEmptiesTheTable) {
  AnalysisParams first;
  ASSERT_TRUE(appearancesOf(1, first));
  AnalysisParams second;
  ASSERT_TRUE(appearancesOf(2, second));
  EXPECT_EQ(StatsData::aveRows({"MATCHDATE", "BATTING"}), "20230701| 5    3" + blanks(24) +
                                                              "Bld\n"
                                                              "20230805| 1    8" +
                                                              blanks(24) + "Bld\n");
}

// Player 3 has no match, so the search ends in the message box, and the scripted keys must be
// queued before the run starts.
TEST_F(Appearances, NoMatchingRowIsToldAndFails) {
  screen.waitTicks(100000);  // the walk looks for Esc at each match
  screen.press({kPeekKey, key::Enter});
  AnalysisParams params;
  // Set to true beforehand, so the false seen afterwards can only have been written by the
  // extraction.
  params.success = true;
  EXPECT_FALSE(appearancesOf(3, params));
  EXPECT_FALSE(params.success);
  EXPECT_TRUE(watch.showed("ERROR:  No matching records found for criteria selected!"))
      << watch.all();
  EXPECT_TRUE(screen.scriptFinished());
  ASSERT_FALSE(screen.tones().empty());
  EXPECT_EQ(screen.tones().front().frequencyHz, 100);  // the error tone
  EXPECT_EQ(StatsData::aveRows({"MATCHDATE"}), "");
}

TEST_F(Appearances, TheLayoutIsFixturesWithTheThreeTexts) {
  AnalysisParams params;
  ASSERT_TRUE(appearancesOf(1, params));
  EXPECT_EQ(StatsData::tableShape("ave.dbf"), "49 4");
  EXPECT_EQ(StatsData::fieldOf("ave.dbf", 2, "TEAMTYPE"), "3.5");
  dbf::WorkArea& ave = StatsData::table("AVE");
  EXPECT_EQ(ave.orderKey(1), "DTOS( matchdate ) + STR( teamtype ) + STR( starttime )");
  EXPECT_EQ(ave.orderKey(2), "STR( opps,4 ) + DTOS( matchdate )");
  EXPECT_EQ(ave.orderKey(3), "UPPER( oppsname ) + DTOS( matchdate )");
  // Both rows of the two-innings match find its team type.
  for (std::uint32_t record : {1u, 2u}) {
    // Moving AVE also moves the related TEAMTYPE register, so the second row, whose own team type
    // is 3.5, must still arrive at code 3.
    ave.goTo(record);
    EXPECT_EQ(StatsData::table("TEAMTYPE").get("CODE").asNumber(), kTwoInningsType) << record;
  }
}

TEST_F(Appearances, TheEntryShowsThePlayersMatchesList) {
  // These dates match the matches stored by the constructor: player 1 from 6 May to 1 July, player
  // 2 from 1 July to 5 August.
  StatsData::setControl("OLDESTFIX", Value::date(Date::fromYmd(2023, 5, 6)));
  StatsData::setControl("NEWESTFIX", Value::date(Date::fromYmd(2023, 8, 5)));
  for (const auto& [code, debut, last] :
       {std::tuple{1, Date::fromYmd(2023, 5, 6), Date::fromYmd(2023, 7, 1)},
        std::tuple{2, Date::fromYmd(2023, 7, 1), Date::fromYmd(2023, 8, 5)}}) {
    StoreData::setPlayer(code, {{"DEBUT", Value::date(debut)}, {"LASTPLAYED", Value::date(last)}});
  }
  // Stays at -1 if the list is never opened, which tells that case apart from a list of no rows.
  int rowsListed = -1;
  std::string listed;
  replace("SelectFixture", [&](const std::vector<Value>& args) {
    listed = args.at(0).asText();
    rowsListed = static_cast<int>(StatsData::table("AVE").countVisible());
    return Value();
  });
  // Player 2, Brian Baker, second in name order, over his whole career.
  screen.press({key::Down, key::Enter});
  screen.press({key::Enter, key::Enter, key::Enter, key::Enter, key::Enter});
  screen.waitTicks(100000);
  screen.press({kPeekKey, key::Right, key::Enter});  // no other search
  ASSERT_TRUE(screen.run([] { analysis::averages("A"); })) << screen.dump();
  EXPECT_TRUE(screen.scriptFinished());
  EXPECT_EQ(listed, "SELECT");
  EXPECT_EQ(rowsListed, 2);
  EXPECT_FALSE(watch.showed("ERROR:  Criteria search failed!")) << watch.all();
  // The count above proves that AVE was open during the request, so finding no file here shows
  // that the request removed it.
  EXPECT_FALSE(workTablesLeft());
}

}  // namespace
}  // namespace tlr::test
