// The team summary screens and the turnout statistics: the bands of
// matches played, the team sizes, the players and matches of a season and
// of all seasons, the overview's averages and net run rate, the other
// screens' rows, and each screen by name with its heading and print job.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/played_stats.h"
#include "shell/shell_operations.h"
#include "tests/screens/screens_fixture.h"

namespace tlr::test {
namespace {

using xbase::Date;
using xbase::Value;

// Checks the team statistics screens at two levels: some tests call screens::playedStats() and
// compare its numbers, the others run a screen by name and compare text at fixed rows and columns
// of a captured shot. The results depend on the TEAMRECS row that is current at the call, so a
// test first adds rows, then picks one with onSeason() or relies on addSeason() leaving the new
// row current. Tests on saved matches must also run extract() before the screen is called, because
// the figures come from the extracted tables. Where a test shows several screens, shots is cleared
// in between so that shot() speaks of the latest one.
class TeamSummary : public ScreensTest {
 protected:
  void SetUp() override { data.startClub(11); }

  // A screen by name over the current TEAMRECS row, with `keys` then Esc.
  void showScreen(std::string_view name, std::initializer_list<int> keys) {
    AnalysisParams criteria;
    // The keys are queued before the call because callForRequest returns only once the screen has
    // been left, which the Esc added last brings about. Put kShotKey in `keys` whenever the test
    // wants to read shot() afterwards.
    for (int k : keys) screen.press(k);
    screen.press(key::Esc);
    // An ASSERT leaves only this helper, not the test that called it, so the test's own checks
    // still run after a failure here.
    ASSERT_TRUE(screen.run([&] { callForRequest(name, criteria); })) << shot().dump();
  }

  // Keeps the order of the scale, so comparing the whole vector checks the number of bands and
  // their order as well as the wording.
  static std::vector<std::string> bandLabels(const screens::TurnoutStats& stats) {
    std::vector<std::string> labels;
    for (const screens::PlayedBand& band : stats.bands) labels.push_back(band.label);
    return labels;
  }
  // Runs parallel to bandLabels: the same index in both vectors is the same band.
  static std::vector<int> bandPlayers(const screens::TurnoutStats& stats) {
    std::vector<int> players;
    for (const screens::PlayedBand& band : stats.bands) players.push_back(band.players);
    return players;
  }
};

// ---- PLAYEDSTATS ----

TEST_F(TeamSummary, PlayedBandsCountTheSeasonsPlayersByTheMostMatchesPlayed) {
  makeTeamTables();
  // The highest count, 9, sets a scale in steps of two. Players 1 and 2 (9 and 8 matches) share
  // the top band, nobody falls in 6-7, and 5, 2 and 1 fill one band each, giving 2, 0, 1, 1, 1.
  for (const auto& [code, played] : {std::pair{1, 9}, {2, 8}, {3, 5}, {4, 2}, {5, 1}}) {
    addAveRow(code, "2023", played);
  }
  // With 30 matches this row would stretch the scale far beyond 8-9 if the season were not
  // checked.
  addAveRow(1, "2024", 30);  // another season's row
  // Counted by mistake, this row would make the top band 3 and the total 6.
  addAveRow(-5, "2023", 9);  // the reserved "Sub" row
  // Only team sizes that occurred are listed, in rising order: 6, 11 and 15 players, with 1 + 12 +
  // 2 = 15 matches in sizedMatches.
  addSeason("2023", {{"PLAY6", num(1)}, {"PLAY11", num(12)}, {"PLAY15", num(2)}});
  addSeason("2024");
  // Goes back to 2023, since adding the 2024 row moved TEAMRECS off it.
  onSeason("2023");
  dbf::WorkArea& ave = StatsData::table("AVE");
  ave.setOrder(2);
  ave.goTop();
  // The order and record of AVE are noted here because playedStats() reads that table and has to
  // hand it back as it found it.
  const std::uint32_t record = ave.recordNumber();

  const screens::TurnoutStats stats = screens::playedStats();
  EXPECT_EQ(bandLabels(stats),
            (std::vector<std::string>{"  8-9  ", "  6-7  ", "  4-5  ", "  2-3  ", "   1   "}));
  EXPECT_EQ(bandPlayers(stats), (std::vector<int>{2, 0, 1, 1, 1}));
  EXPECT_EQ(stats.players, 5);
  ASSERT_EQ(stats.sizes.size(), 3u);
  EXPECT_EQ(stats.sizes[0].size, 6);
  EXPECT_EQ(stats.sizes[1].size, 11);
  EXPECT_EQ(stats.sizes[1].matches, 12);
  EXPECT_EQ(stats.sizes[2].size, 15);
  EXPECT_EQ(stats.sizedMatches, 15);
  // The caller's place survives the count: AVE keeps its order and record, and TEAMRECS is
  // selected and still on the season asked for.
  EXPECT_EQ(ave.order(), 2);
  EXPECT_EQ(ave.recordNumber(), record);
  EXPECT_EQ(workspace().selected(), &StatsData::table("TEAMRECS"));
  EXPECT_EQ(kit::trimmed(StatsData::table("TEAMRECS").get("SEASON").asText()), "2023");
}

TEST_F(TeamSummary, TheScaleFollowsTheHighestCountAndStartsEmptyWithoutPlayers) {
  struct Case {
    std::vector<int> played;
    std::vector<std::string> labels;
    std::vector<int> players;
  };
  // Each count falls in the band whose limits enclose it: 600 is above 500, 450 in 400-499, 60 in
  // 50-99 and 1 in the last band. In the second case 15 and 15 share the top band, 10 opens 10-14
  // and 2 falls in 2-4. An empty season still gets the smallest scale, with zeros, rather than no
  // bands at all.
  const std::vector<Case> cases{
      {{600, 450, 60, 1},
       {" >  500", "400-499", "300-399", "200-299", "100-199", " 50-99 ", "  2-49 ", "   1   "},
       {1, 1, 0, 0, 0, 1, 0, 1}},
      {{15, 15, 10, 2}, {" 15-19 ", " 10-14 ", "  5-9  ", "  2-4  ", "   1   "}, {2, 1, 0, 1, 0}},
      {{}, {"  8-9  ", "  6-7  ", "  4-5  ", "  2-3  ", "   1   "}, {0, 0, 0, 0, 0}},
  };
  makeTeamTables();
  int season = 2000;
  for (const Case& c : cases) {
    // Every case gets a season of its own (2001, 2002, 2003), so the AVE rows left by earlier
    // cases stay in the table without being counted, although the player codes start again at 1.
    const std::string label = std::to_string(++season);
    int code = 0;
    for (int played : c.played) addAveRow(++code, label, played);
    addSeason(label);
    // No onSeason() is needed, as the row just added is the current one.
    const screens::TurnoutStats stats = screens::playedStats();
    EXPECT_EQ(bandLabels(stats), c.labels) << label;
    EXPECT_EQ(bandPlayers(stats), c.players) << label;
  }
}

TEST_F(TeamSummary, AllSeasonsCountsEachPlayerOnceAndAddsUpHisMatches) {
  makeTeamTables();
  addAveRow(1, "2023", 12);
  addAveRow(1, "2024", 12);
  addAveRow(2, "2023", 5);
  // Two matches of 2023 and one of 2024: the match count comes from the rows of TEAMRES, 3 over
  // all seasons and 1 for 2024 alone. It is not derived from the players' own counts.
  for (const char* season : {"2023", "2023", "2024"}) {
    dbf::WorkArea& matches = StatsData::table("TEAMRES");
    matches.appendBlank();
    matches.set("SEASON", text(season));
    matches.commit();
  }
  addSeason("2023");
  addSeason("2024");
  // This label makes the count run over all the seasons instead of looking for AVE rows with that
  // text.
  addSeason("ALL SEASONS");
  screens::TurnoutStats stats = screens::playedStats();
  EXPECT_EQ(stats.players, 2);
  EXPECT_EQ(stats.matches, 3);
  // Player 1 has 12 + 12 = 24 matches, yet the scale begins one band higher, at 25-29, which stays
  // empty. His 24 goes in the second band and the 5 of player 2 in the fifth.
  EXPECT_EQ(bandLabels(stats).front(), " 25-29 ");
  EXPECT_EQ(bandPlayers(stats), (std::vector<int>{0, 1, 0, 0, 1, 0}));  // 24, and 5
  // On a single season the same tables give only player 1 and one match, so nothing is carried
  // over from the call before.
  onSeason("2024");
  stats = screens::playedStats();
  EXPECT_EQ(stats.players, 1);
  EXPECT_EQ(stats.matches, 1);
}

// ---- The turnout screen on saved matches ----

TEST_F(TeamSummary, TurnoutOfASeasonAndOfAllSeasons) {
  // Twelve matches on consecutive days from 1 May, with the same eleven players each time, so each
  // player's count equals the number of matches.
  const auto playSeason = [this](int year) {
    for (int match = 1; match <= 12; ++match) {
      storeMatch(Date::fromYmd(year, 5, match), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    }
  };
  playSeason(2023);
  // The screen reads extracted figures, so the saved matches have to be extracted first, and again
  // after the second season is stored.
  ASSERT_TRUE(extract("ST").success);
  onSeason("2023");
  showScreen("SHOWTURNOUT", {kShotKey});
  const ScreenShot& season = shot();
  EXPECT_EQ(season.text(9, 19, 40), " 12 matches played with 11 players  100%") << season.dump();
  EXPECT_EQ(season.text(8, 17, 1), "╒");
  EXPECT_EQ(season.text(20, 61, 1), "╛");
  EXPECT_EQ(season.text(12, 21, 35), "MATCHES PLAYED by number of PLAYERS");
  // With a highest count of 12 the scale starts at 15-19, which is empty, and all eleven players
  // stand in 10-14. Five bands fill rows 13 to 17, which puts the closing sentence in row 19.
  EXPECT_EQ(season.text(13, 25, 22), " 15-19               0");
  EXPECT_EQ(season.text(14, 25, 22), " 10-14              11");
  EXPECT_EQ(season.text(17, 25, 22), "   1                 0");
  EXPECT_EQ(season.text(19, 21, 39), "11 different players used in 12 matches");
  EXPECT_NE(season.row(1).find("2023 TEAM TURNOUT"), std::string::npos);

  // A second season like it: all seasons count each player once.
  playSeason(2024);
  ASSERT_TRUE(extract("ST").success);
  shots.clear();
  onSeason("ALL SEASONS");
  showScreen("SHOWTURNOUT", {kShotKey});
  const ScreenShot& all = shot();
  EXPECT_EQ(all.text(9, 19, 40), " 24 matches played with 11 players  100%") << all.dump();
  // Twice 12 matches make 24 for each player. The scale now begins at 25-29 and has one band more,
  // so the closing sentence moves down from row 19 to row 20.
  EXPECT_EQ(all.text(14, 25, 22), " 20-24              11");
  EXPECT_EQ(all.text(20, 21, 39), "11 different players used in 24 matches");
  EXPECT_NE(all.row(1).find("ALL SEASONS TEAM TURNOUT"), std::string::npos);
}

// ---- The overview ----

TEST_F(TeamSummary, OverviewAveragesMoreOrLessAndNetRunRate) {
  struct Case {
    double clubRuns;
    double oppsRuns;
    std::string perInnings;  // the row's For, Against and More/(Less)
    std::string perOver;
    std::string netRunRate;
  };
  // First case: 1500 / 10 = 150 against 1200 / 10 = 120, and the difference of 30 is 20.0% of the
  // club's 150. Per over it is 1500 / 300 = 5.00 against 1200 / 250 = 4.80, so the net run rate is
  // 0.20. In the second case the club is behind, and negative figures stand in brackets: 4.00 -
  // 6.00 gives (2.00).
  const std::vector<Case> cases{
      {1500, 1200, "   150        120        20.0% ", "  5.00       4.80         4.0% ", " 0.20 "},
      {1200, 1500, "   120        150       (25.0%)", "  4.00       6.00       (50.0%)", "(2.00)"},
  };
  makeTeamTables();
  for (const Case& c : cases) {
    shots.clear();
    // Removes the row of the case before, so that only one CUMULATIVE row exists.
    StatsData::table("TEAMRECS").zap();
    // The overs fields cross over: the club's runs are divided by OOVERS and the opponents' runs
    // by COVERS.
    addSeason("CUMULATIVE", {{"CINNINGS", num(10)},
                             {"OINNINGS", num(10)},
                             {"CTOTRUNS", num(c.clubRuns)},
                             {"OTOTRUNS", num(c.oppsRuns)},
                             {"OOVERS", num(300)},
                             {"COVERS", num(250)},
                             {"CTOTWKTS", num(60)},
                             {"OTOTWKTS", num(80)}});
    showScreen("SHOWOVERVIEW", {kShotKey});
    const ScreenShot& overview = shot();
    // Labels from column 11; totals end in column 44 and 55, the averages
    // in the same columns, More/(Less) ends in column 69.
    EXPECT_EQ(overview.text(7, 11, 59),
              "                               For    Against   More/(Less)");
    EXPECT_EQ(overview.text(10, 11, 34),
              "          RUNS SCORED:       " + std::string(c.clubRuns == 1500 ? "1,500" : "1,200"))
        << overview.dump();
    EXPECT_EQ(overview.text(13, 11, 22), " Ave Runs per Innings:");
    EXPECT_EQ(overview.text(13, 39, 31), c.perInnings) << overview.dump();
    EXPECT_EQ(overview.text(16, 39, 31), c.perOver) << overview.dump();
    EXPECT_EQ(overview.text(17, 11, 22), "         Net Run Rate:");
    EXPECT_EQ(overview.text(17, 64, 6), c.netRunRate);
    EXPECT_NE(overview.row(1).find("OVERVIEW"), std::string::npos);
    // The name of the CUMULATIVE row is left out of the heading, unlike a season's name.
    EXPECT_EQ(overview.row(1).find("CUMULATIVE"), std::string::npos);
  }
}

// Every overs figure counts the overs really bowled: 38.2 is 38 overs and
// two balls (38.333...), not 38.2 overs. That decides the overs received
// row's difference, the overs per innings (38.4 over one innings are 39,
// not 38) and the runs per over. The second case adds up two matches (38.2
// + 41.3 = 79.5 overs received, 49.4 bowled), where reading the notation as
// a decimal would give 37.9% and runs per over of 4.78 and 5.06.
TEST_F(TeamSummary, OverviewCountsTheBallsOfAnUnfinishedOverInEveryOversFigure) {
  struct Case {
    double innings;
    double clubRuns, oversReceived;
    double oppsRuns, oversBowled;
    std::string overs;            // For, Against and More/(Less)
    std::string oversPerInnings;  // the same
    std::string perOver;          // the same
    std::string netRunRate;
  };
  // Percentages of the averages come from the rounded figures shown. In the first case 38.333
  // overs become 38, and (38 - 40) / 38 is (5.3%), where the unrounded value would give (4.3%).
  // Likewise 180 / 38.333 shows as 4.70, and (4.70 - 3.75) / 4.70 is 20.2%, not 20.1%. The overs
  // row itself works from the exact overs: (38.333 - 40) / 38.333 is (4.3%).
  const std::vector<Case> cases{
      {1, 180, 38.2, 150, 40.0, "       38.2       40.0        (4.3%)",
       "    38         40        (5.3%)", "  4.70       3.75        20.2% ", " 0.95 "},
      {2, 380, 79.5, 250, 49.4, "       79.5       49.4        37.8% ",
       "    40         25        37.5% ", "  4.76       5.03        (5.7%)", "(0.27)"},
      {1, 180, 38.4, 150, 40.0, "       38.4       40.0        (3.4%)",
       "    39         40        (2.6%)", "  4.66       3.75        19.5% ", " 0.91 "},
  };
  makeTeamTables();
  for (const Case& c : cases) {
    // The overs received differ in every case, so they are enough to tell which one failed.
    SCOPED_TRACE(c.oversReceived);
    shots.clear();
    StatsData::table("TEAMRECS").zap();
    // Both sides get the same number of innings, and the wickets stay fixed, so the differences
    // between the cases come from runs, overs and innings alone.
    addSeason("CUMULATIVE", {{"CINNINGS", num(c.innings)},
                             {"OINNINGS", num(c.innings)},
                             {"CTOTRUNS", num(c.clubRuns)},
                             {"OTOTRUNS", num(c.oppsRuns)},
                             {"OOVERS", num(c.oversReceived)},
                             {"COVERS", num(c.oversBowled)},
                             {"CTOTWKTS", num(10)},
                             {"OTOTWKTS", num(10)}});
    showScreen("SHOWOVERVIEW", {kShotKey});
    const ScreenShot& overview = shot();
    EXPECT_EQ(overview.text(9, 11, 22), "       OVERS RECEIVED:");
    EXPECT_EQ(overview.text(9, 34, 36), c.overs) << overview.dump();
    EXPECT_EQ(overview.text(12, 11, 22), "Ave Overs per Innings:");
    EXPECT_EQ(overview.text(12, 39, 31), c.oversPerInnings) << overview.dump();
    EXPECT_EQ(overview.text(16, 11, 22), "    Ave Runs per Over:");
    EXPECT_EQ(overview.text(16, 39, 31), c.perOver) << overview.dump();
    EXPECT_EQ(overview.text(17, 64, 6), c.netRunRate) << overview.dump();
  }
}

// ---- Dismissals, runs and performance ----

TEST_F(TeamSummary, DismissalsOfSavedMatchesWithTheirShares) {
  // Three players and a last argument of 4 come out as 3 wickets lost, all bowled, and 4 taken,
  // all caught.
  storeMatch(Date::fromYmd(2023, 5, 6), {1, 2, 3}, "Won by 10 runs", 4);
  ASSERT_TRUE(extract("T").success);
  onSeason("CUMULATIVE");
  showScreen("SHOWDISMISSALS", {kShotKey});
  const ScreenShot& dismissals = shot();
  // Labels from column 18, counts from 32, shares two columns on, the
  // opponents' four columns after.
  EXPECT_EQ(dismissals.text(8, 18, 38), "                 Lost            Taken");
  // A kind of dismissal that did not occur leaves both its count and its share blank instead of
  // showing 0 and 0.0%.
  EXPECT_EQ(dismissals.text(9, 18, 42), "     CAUGHT:                     4  100.0%")
      << dismissals.dump();
  EXPECT_EQ(dismissals.text(10, 18, 42), "     BOWLED:     3  100.0%                ");
  EXPECT_EQ(dismissals.text(16, 18, 42), "              ────────────    ────────────");
  EXPECT_EQ(dismissals.text(17, 18, 42), " TOTAL WKTS:     3  100.0%       4  100.0%");
  EXPECT_EQ(dismissals.text(7, 16, 1), "╒");
  EXPECT_EQ(dismissals.text(20, 63, 1), "╛");
}

TEST_F(TeamSummary, RunsAndPerformanceRowsStandUnderTheirHeadings) {
  makeTeamTables();
  // Shares are taken of each side's own total: 180 and 20 of 200 give 90.0% and 10.0%, 900 and 100
  // of 1,000 the same. Fields not set here count as zero and show as blanks.
  addSeason("2023", {{"CTOTRUNS", num(200)},
                     {"CBATRUNS", num(180)},
                     {"CBYES", num(20)},
                     {"OTOTRUNS", num(1000)},
                     {"OBATRUNS", num(900)},
                     {"OWIDES", num(100)},
                     {"H1PLAYED", num(3)},
                     {"H1WON", num(2)},
                     {"H1LOST", num(1)},
                     {"A2PLAYED", num(1)},
                     {"A2DRAWN", num(1)}});
  showScreen("SHOWRUNSANALYSIS", {kShotKey});
  const ScreenShot& runs = shot();
  EXPECT_EQ(runs.text(8, 17, 43), "                     For            Against");
  EXPECT_EQ(runs.text(9, 17, 46), "     BATTERS:     180   90.0%      900   90.0%") << runs.dump();
  EXPECT_EQ(runs.text(10, 17, 46), "        BYES:      20   10.0%                 ");
  EXPECT_EQ(runs.text(12, 17, 46), "       WIDES:                      100   10.0%");
  EXPECT_EQ(runs.text(16, 17, 46), "      TOTALS:     200  100.0%    1,000  100.0%");

  shots.clear();
  // Runs over the same TEAMRECS row, which carries the H1 and A2 figures too.
  showScreen("SHOWPERFORMANCE", {kShotKey});
  const ScreenShot& performance = shot();
  // Counts from 14 columns right of the labels, eight apart; the totals
  // one column further left; the shares end under the totals.
  EXPECT_EQ(performance.text(9, 9, 43), "       HOME:      3       2       1        ")
      << performance.dump();
  EXPECT_EQ(performance.text(14, 9, 43), "       AWAY:      1                       1");
  // Home and away add up to 3 + 1 = 4 played, and the shares below are of those 4: 2 won is 50%, 1
  // lost and 1 drawn are 25% each.
  EXPECT_EQ(performance.text(16, 9, 43), "     TOTALS       4       2       1       1");
  EXPECT_EQ(performance.text(17, 9, 43), "                        50%     25%     25%");
}

// ---- By name: headings, legends, print jobs, and the stand-ins replaced ----

TEST_F(TeamSummary, EachScreenIsCalledByNameOverItsStandInAndPrintsItsJob) {
  struct Case {
    const char* name;
    const char* title;
    const char* job;
  };
  const std::vector<Case> cases{{"SHOWDISMISSALS", "DISMISSALS ANALYSIS", "DISMISS"},
                                {"SHOWRUNSANALYSIS", "RUNS ANALYSIS", "RUNS"},
                                {"SHOWPERFORMANCE", "TEAM PERFORMANCE", "PERFORM"},
                                {"SHOWOVERVIEW", "OVERVIEW", "OVERVIEW"},
                                {"SHOWTURNOUT", "TEAM TURNOUT", "TURNOUT"}};
  // The program's own order of registration, over stand-ins already there.
  for (const Case& c : cases) {
    kit::operations().add(c.name, [name = std::string(c.name)](const std::vector<Value>&) {
      return kit::unknownOperation(name);
    });
  }
  registerShellOperations();
  // The recorder collects over the whole loop, so back() is the job of the screen just shown and
  // the final size shows that each F7 printed once.
  std::vector<RecordedCall>& prints = record("PRINT");
  makeTeamTables();
  addSeason("2023", {{"PLAY11", num(1)}});
  addAveRow(1, "2023", 1);
  for (const Case& c : cases) {
    shots.clear();
    // The shot comes before F7, so it shows the screen as it stood before printing; showScreen
    // adds the Esc that leaves it.
    showScreen(c.name, {kShotKey, key::F7});
    EXPECT_NE(shot().row(1).find(std::string("2023 ") + c.title), std::string::npos)
        << shot().dump();
    EXPECT_NE(shot().row(29).find("<F7> = PRINT   ▐   <Esc> = EXIT"), std::string::npos);
    ASSERT_FALSE(prints.empty());
    EXPECT_EQ(prints.back().args.at(0).asText(), c.job);
    EXPECT_EQ(workspace().selected(), &StatsData::table("TEAMRECS"));
  }
  EXPECT_EQ(prints.size(), cases.size());
  EXPECT_FALSE(watch.showed("CODING ERROR:  No operation named"));
}

}  // namespace
}  // namespace tlr::test
