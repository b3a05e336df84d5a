// The player performance lists: the questions of the register's F7, the
// sort menu and the sorted copy, the order line, and the batting, bowling
// and fielding lists printed into a text file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/term/keys.h"
#include "reports/index_option.h"
#include "reports/player_print_jobs.h"
#include "reports/report_info.h"
#include "tests/reports/player_report_fixture.h"

namespace tlr::test {
namespace {

namespace key = term::key;

using PlayerListTest = PlayerReportTest;

// ---- The questions of "PLAYERS" ----

struct QuestionCase {
  // Set on the register before the call. The questions asked and the job chosen follow from it, so
  // the same first key can mean different things under different orders.
  int order;
  // Queued before the questions run. An empty list means the order settles the job without asking
  // anything.
  std::vector<int> keys;
  const char* job;
  // The return value of playerListQuestions, false when the user backed out. The job is compared
  // in both cases, because "PLAYERSA" is already in the request when Esc ends the performance
  // question.
  bool printed;
};

// Runs playerListQuestions once per case on the same one-row register. Orders 2 and 1 share a job,
// as do 4 and 11, while order 7 splits on its answer: Y keeps "PLAYERS" and N gives "PLAYERSD".
TEST_F(PlayerListTest, TheRegistersOrderDecidesTheQuestionsAndTheJob) {
  const QuestionCase cases[] = {
      {2, {'C'}, "PLAYERSD", true},
      {1, {'C'}, "PLAYERSD", true},
      {4, {'A'}, "PLAYERSC", true},
      {11, {'A'}, "PLAYERSC", true},
      {7, {'Y'}, "PLAYERS", true},
      {7, {'N'}, "PLAYERSD", true},
      {8, {}, "PLAYERSD", true},
      {12, {}, "PLAYERSDebutAge", true},
      {13, {}, "PLAYERSLastPldAge", true},
      // "Performance", then Esc at the performance question.
      {3, {'P', key::Esc}, "PLAYERSA", false},
      {5, {'P', key::Esc}, "PLAYERSA", false},
      // Esc at the first question is no "Contact Details".
      {2, {key::Esc, key::Esc}, "PLAYERSA", false},
  };
  addBatter("Ann", "Able", 10);
  for (const QuestionCase& c : cases) {
    players().setOrder(c.order);
    for (int k : c.keys) screen.press(k);
    AnalysisParams params;
    output::PrintRequest request = playersRequest(params);
    bool answer = false;
    ASSERT_TRUE(screen.run([&] { answer = reports::playerListQuestions(request); }))
        << "order " << c.order;
    EXPECT_EQ(request.job, c.job) << "order " << c.order;
    EXPECT_EQ(answer, c.printed) << "order " << c.order;
    // playersRequest fills in only the job and the parameters, so this number must have been put
    // there by the questions.
    EXPECT_EQ(request.registerOrder, c.order);
    // None of these cases gets as far as choosing a sort order, so no copy may have been made,
    // even where the answer is true.
    EXPECT_FALSE(tempFilesExist()) << "order " << c.order;
  }
}

TEST_F(PlayerListTest, TheDuckRunOrdersAskHowManyPagesWithTheBattersCounted) {
  addBatter("Ann", "Able", 10);
  addBatter("Bob", "Best", 20);
  // Has played but has no innings, so the count offered must be "All (2)" and not "All (3)".
  addPlayer("Cy", "Cole", {{"PLAYED", num(3)}});
  ScreenGrab grab(screen);
  for (int order : {9, 10}) {
    for (int choice : {1, 2}) {
      players().setOrder(order);
      // F9 has the grab keep a picture of the open question before the next key closes it. F picks
      // the first page only, A all pages.
      screen.press(key::F9).press(choice == 1 ? 'F' : 'A');
      AnalysisParams params;
      output::PrintRequest request = playersRequest(params);
      ASSERT_TRUE(screen.run([&] { EXPECT_TRUE(reports::playerListQuestions(request)); }));
      EXPECT_EQ(request.job, "PLAYERSDuckRun");
      EXPECT_EQ(request.firstPageOnly, choice == 1);
    }
  }
  // The grab is not cleared between rounds, so these texts are looked for in the pictures of all
  // four runs.
  EXPECT_TRUE(grab.saw("How many pages do you want to Print?"));
  EXPECT_TRUE(grab.saw("First only (Top 50)"));
  EXPECT_TRUE(grab.saw("All (2)"));
}

// Goes through both questions for each kind and leaves the first sort order chosen. The register's
// order is set once, since erasing the copy between rounds does not change it.
TEST_F(PlayerListTest, PerformanceThenTheSortMenuMakesTheSortedCopy) {
  addBatter("Ann", "Able", 10);
  addBatter("Bob", "Best", 30);
  players().setOrder(2);
  const struct {
    int dataKeys;  // Down presses in the performance question
    const char* job;
  } kinds[] = {{0, "PLAYERSA"}, {1, "PLAYERSB"}, {2, "PLAYERS FIELD"}};
  for (const auto& kind : kinds) {
    screen.press('P');
    // No, one or two moves to the right pick the first, second or third kind, and with it the job.
    for (int i = 0; i < kind.dataKeys; ++i) screen.press(key::Right);
    screen.press(key::Enter).press(key::Enter);  // the first order: "Player Name"
    AnalysisParams params;
    output::PrintRequest request = playersRequest(params);
    bool answer = false;
    ASSERT_TRUE(screen.run([&] { answer = reports::playerListQuestions(request); }))
        << screen.dump();
    EXPECT_TRUE(answer);
    EXPECT_EQ(request.job, kind.job);
    // rfind from position 0 tests only the start of the line. The count and the closing word
    // differ by kind and are left open.
    EXPECT_EQ(request.sortText.rfind("Ordered by: Player Name  -  Qualification: All (", 0), 0u)
        << request.sortText;
    // The copy must exist for the bowling kind too, although neither player has bowling figures: a
    // list without rows still counts as chosen.
    ASSERT_NE(workspace().find("TEMP"), nullptr);
    EXPECT_EQ(workspace().selected(), workspace().find("TEMP"));
    // Without this the next round would start with TEMP open and selected, and the checks above
    // could pass on the old copy.
    eraseSortedCopy();
  }
}

TEST_F(PlayerListTest, QuitOrEscInTheSortMenuMakesNothing) {
  addBatter("Ann", "Able", 10);
  players().setOrder(2);
  workspace().select(&players());
  for (int leave : {key::Up /* wraps to "Quit" */, key::Esc}) {
    screen.press('P').press(key::Enter);
    if (leave == key::Up)
      screen.press(key::Up).press(key::Enter);
    else
      screen.press(key::Esc);
    AnalysisParams params;
    output::PrintRequest request = playersRequest(params);
    // Starts as true, so the false expected below can only come from the call itself.
    bool answer = true;
    ASSERT_TRUE(screen.run([&] { answer = reports::playerListQuestions(request); }))
        << screen.dump();
    EXPECT_FALSE(answer);
    EXPECT_EQ(workspace().find("TEMP"), nullptr);
    EXPECT_FALSE(tempFilesExist());
    EXPECT_EQ(workspace().selected(), &players());
  }
}

TEST_F(PlayerListTest, TheSortMenuListsTheKindsOrdersAndQuit) {
  // Keys wait in the queue until the screen runs, so the grab made on the next line is still in
  // time for F9.
  screen.press(key::F9).press(key::Esc);
  ScreenGrab grab(screen);
  // Leaving the menu gives the word "ABORT" in place of an order line.
  EXPECT_TRUE(screen.run([&] { EXPECT_EQ(reports::indexOption("FIELD"), "ABORT"); }));
  ASSERT_EQ(grab.shots.size(), 1u);
  for (const char* item :
       {"ORDERED BY ...", "Player Name", "Matches Played", "Run Outs Effected", "Catches Taken",
        "Stumpings Taken", "Matches Kept Wicket", "Matches Captained", "Quit"}) {
    EXPECT_TRUE(grab.saw(item)) << item;
  }
  EXPECT_EQ(reports::sortOptions("BAT").size(), 22u);
  EXPECT_EQ(reports::sortOptions("BOWL").size(), 21u);
  // The options leave out the heading and "Quit": the nine texts checked above less those two are
  // the seven fielding orders.
  EXPECT_EQ(reports::sortOptions("FIELD").size(), 7u);
}

// ---- The sorted copy ----

TEST_F(PlayerListTest, TheCopyHoldsTheKindsRowsInTheRegistersOrderAndFilter) {
  addBatter("Ann", "Zed", 10);                                           // 1
  addPlayer("Bob", "Young", {{"OVERS", num(4.2)}, {"PLAYED", num(1)}});  // 2: bowler only
  addBatter("Cy", "Xu", 30);                                             // 3
  addBatter("Di", "Wu", 20);                                             // 4: not current
  players().set("CURRENT", yes(false));
  players().commit();
  players().setOrder(3);
  // Three rows are batters, but order 3 passes over Wu, who is not current, which leaves Xu and
  // Zed: "Recent (2)".
  EXPECT_EQ(sortBy("BAT", 1), "Ordered by: Player Name  -  Qualification: Recent (2) Batters Only");
  EXPECT_EQ(sortedCodes(), (std::vector<int>{3, 1}));  // by name, current players only
  eraseSortedCopy();

  players().setOrder(2);
  players().setFilter("played > 0");
  sortBy("FIELD", 1);
  // All four have played, so the filter drops nobody, and order 2 brings back the player who is
  // not current: Wu, Xu, Young, Zed.
  EXPECT_EQ(sortedCodes(), (std::vector<int>{4, 3, 2, 1}));
  eraseSortedCopy();
  players().setFilter("");
  sortBy("BOWL", 1);
  // Only Young has overs, so the three batters drop out of the bowling copy.
  EXPECT_EQ(sortedCodes(), (std::vector<int>{2}));
}

// The copy is made in name order, codes 1 to 5, and that order must survive among equal keys.
TEST_F(PlayerListTest, KeysOrderByValueAndTiesKeepTheCopyOrder) {
  addBatter("Ann", "Able", 50, 5, {{"BALLSFACED", num(40)}, {"HUNDREDS", num(0)}});  // SR 125
  addBatter("Bob", "Best", 50, 5, {{"BALLSFACED", num(0)}});                         // no balls
  addBatter("Cy", "Cole", 9, 5, {{"BALLSFACED", num(3)}});                           // SR 300
  addBatter("Di", "Dunn", 50, 5, {{"BALLSFACED", num(40)}});                         // SR 125
  addBatter("Ed", "Eve", 120, 5, {{"BALLSFACED", num(100)}});                        // SR 120
  players().setOrder(2);
  sortBy("BAT", 6);  // Total Runs, descending: ties in name order
  // Eve's 120 comes first, then the three on 50 as Able, Best, Dunn, then Cole's 9.
  EXPECT_EQ(sortedCodes(), (std::vector<int>{5, 1, 2, 4, 3}));
  eraseSortedCopy();
  sortBy("BAT", 9);  // Strike Rate: only batters with balls faced
  // Best has no balls faced and is left out. Able and Dunn tie on 50 runs from 40 balls, 125, and
  // stay in name order between 300 and 120.
  EXPECT_EQ(sortedCodes(), (std::vector<int>{3, 1, 4, 5}));
  eraseSortedCopy();
  // Nobody has a hundred, so the order line counts 0 and the copy is made without rows.
  EXPECT_EQ(sortBy("BAT", 12), "Ordered by: Hundreds  -  Qualification: All (0) Batters");
  EXPECT_TRUE(sortedCodes().empty());
}

TEST_F(PlayerListTest, BowlingAverageListsTheLowestFirstAndThoseWithoutWicketsLast) {
  // Overs and runs are the same for everyone, so the averages follow from the wickets: 60 runs for
  // 4 wickets is 15. Those without a wicket carry 999.
  const auto bowler = [&](const char* surname, double wickets, double average) {
    addPlayer("A", surname,
              {{"PLAYED", num(3)},
               {"MATCHESBLD", num(3)},
               {"OVERS", num(10)},
               {"BOWLRUNS", num(60)},
               {"BOWLWKTS", num(wickets)},
               {"BOWLAVE", num(average)}});
  };
  bowler("Ames", 0, 999);
  bowler("Bell", 4, 15);
  bowler("Cook", 6, 10);
  bowler("Dale", 0, 999);
  bowler("Earl", 3, 20);
  players().setOrder(2);
  sortBy("BOWL", 8);
  // Cook 10, Bell 15, Earl 20, then Ames and Dale, who tie and stay in name order.
  EXPECT_EQ(sortedCodes(), (std::vector<int>{3, 2, 5, 1, 4}));
  eraseSortedCopy();
  // Best bowling: wickets first, then fewer runs.
  players().goTop();
  sortBy("BOWL", 21);
  // These rows have no best bowling figures, so only the count is checked: the order keeps all
  // five bowlers.
  EXPECT_EQ(sortedCodes().size(), 5u);
}

TEST_F(PlayerListTest, TheBestBowlingKeyPutsMoreWicketsThenFewerRunsFirst) {
  const auto bowler = [&](const char* surname, double wickets, double runs) {
    addPlayer("A", surname,
              {{"OVERS", num(5)}, {"BESTBWKTS", num(wickets)}, {"BESTBRUNS", num(runs)}});
  };
  bowler("Ames", 4, 20);
  bowler("Bell", 5, 60);
  bowler("Cook", 4, 15);
  bowler("Dale", 0, 12);
  players().setOrder(2);
  sortBy("BOWL", 21);
  // Bell's 5 for 60 beats both fours, and Cook's 15 runs beat Ames's 20. Dale conceded the fewest,
  // 12, but is last without a wicket.
  EXPECT_EQ(sortedCodes(), (std::vector<int>{2, 3, 1, 4}));
}

// ---- The order line ----

TEST_F(PlayerListTest, TheOrderLineCountsTheSelectedTableAndNamesTheQualification) {
  addBatter("Ann", "Able", 10);
  addBatter("Bob", "Best", 20);
  // Counts as a keeper through matches kept, the next player through a stumping alone, which makes
  // "All (2) Keepers".
  addPlayer("Cy", "Cole", {{"PLAYED", num(2)}, {"KEPTWKT", num(2)}});
  addPlayer("Di", "Dunn", {{"STUMPINGS", num(1)}, {"CURRENT", yes(false)}});
  players().setOrder(2);
  // reportInfo is given no table and counts the selected one, so the register has to be selected
  // first.
  workspace().select(&players());
  struct Case {
    const char* order;
    const char* word;
    const char* line;
  } cases[] = {
      {"Total Runs", "Batters", "Ordered by: Total Runs  -  Qualification: All (2) Batters"},
      {"Matches Played", "Players",
       "Ordered by: Matches Played  -  Qualification: All (4) Players"},
      {"Stumpings Taken", "Keepers",
       "Ordered by: Stumpings Taken  -  Qualification: All (2) Keepers"},
      {"Longest Duck-Free Innings", "Batters1",
       "Ordered by: Longest Duck-Free Innings  -  Qualification: Top 50 Only"},
      {"Longest Duck-Free Innings", "Batters2",
       "Ordered by: Longest Duck-Free Innings  -  Qualification: All (2) Batters"},
  };
  // The digit after "Batters" chooses the wording and is not printed: 1 gives "Top 50 Only", 2 the
  // full count.
  for (const Case& c : cases) EXPECT_EQ(reports::reportInfo(c.order, c.word), c.line);
  // Order 3 leaves out Dunn, who is not current, so four players become three and "All" becomes
  // "Recent ... Only".
  players().setOrder(3);
  EXPECT_EQ(reports::reportInfo("Player Name", "Players"),
            "Ordered by: Player Name  -  Qualification: Recent (3) Players Only");
}

TEST_F(PlayerListTest, TheOrderLinePutsTheRecordBack) {
  addBatter("Ann", "Able", 10);
  addBatter("Bob", "Best", 20);
  players().setOrder(2);
  workspace().select(&players());
  // Starts on the last row, so a count that merely went back to the top, or stayed past the end,
  // would be noticed.
  players().goBottom();
  const std::uint32_t record = players().recordNumber();
  reports::reportInfo("Total Runs", "Batters");
  EXPECT_EQ(players().recordNumber(), record);
}

}  // namespace
}  // namespace tlr::test
