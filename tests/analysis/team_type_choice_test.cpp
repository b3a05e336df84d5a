// The choice of team types: up to eight picked from the register in name
// order, the warning before the last, the question that confirms them and
// the way out that takes all.

#include "analysis/team_type_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/analysis/analysis_fixture.h"

namespace tlr::test {
namespace {

using testing::kPeekKey;

class TeamTypeChoice : public AnalysisTest {
 protected:
  std::vector<int> choose(AnalysisParams& params) {
    std::vector<int> codes;
    EXPECT_TRUE(screen.run([&] { codes = analysis::selectTeamTypes(params); })) << screen.dump();
    EXPECT_TRUE(screen.scriptFinished());
    return codes;
  }
};

TEST_F(TeamTypeChoice, TheListIsInNameOrderWithCodesAsDigits) {
  AnalysisData::addTeamType({.name = "Sunday Friendly"});
  AnalysisData::addTeamType({.name = "Midweek T20"});
  AnalysisData::addTeamType({.name = "Under 15s"});
  const analysis::TeamTypeList list = analysis::teamTypeArray();
  EXPECT_EQ(list.names, (std::vector<std::string>{"Midweek T20", "Sunday Friendly", "Under 15s"}));
  EXPECT_EQ(list.codes, (std::vector<std::string>{"2", "1", "3"}));
}

TEST_F(TeamTypeChoice, TheSeventhPickWarnsAndANinthEndsTheChoice) {
  AnalysisData::addTeamTypes(9);  // "Team 1" ... "Team 9"
  // Each pick takes the first team type left; the eighth is allowed, the
  // ninth pick only ends the choice.
  for (int pick = 1; pick <= 7; ++pick) screen.press(key::Enter);
  screen.press({kPeekKey, key::Enter});  // the warning
  screen.press(key::Enter);              // the eighth
  screen.press({kPeekKey, key::Enter});  // a ninth pick ends the choice
  screen.press({kPeekKey, key::Enter});  // "Yes"
  AnalysisParams params;
  const std::vector<int> codes = choose(params);
  EXPECT_TRUE(watch.showed("WARNING: Only one more Team-Type may be selected for you search!"))
      << watch.all();
  EXPECT_EQ(codes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  ASSERT_EQ(params.selection.teamTypes.size(), 8u);
  EXPECT_EQ(params.selection.teamTypes.front(), "Team 1 &");
  EXPECT_EQ(params.selection.teamTypes.back(), "Team 8");
  // The box beside the list shows the eight, and the list only the ninth.
  ASSERT_GE(watch.snapshots.size(), 2u);
  const std::string& eightChosen = watch.snapshots[1];
  EXPECT_NE(eightChosen.find("SELECTED TEAM-TYPES"), std::string::npos) << eightChosen;
  EXPECT_NE(eightChosen.find("AVAILABLE TEAM-TYPES"), std::string::npos) << eightChosen;
  EXPECT_NE(eightChosen.find("Team 8"), std::string::npos) << eightChosen;
  EXPECT_TRUE(testing::BoxWatcher::boxShownIn(watch.snapshots[2],
                                              "Are all Team-Types correctly selected?"));
}

TEST_F(TeamTypeChoice, NothingChosenOffersToStartAgainOrTakeAll) {
  AnalysisData::addTeamTypes(3);
  screen.press({key::Esc, kPeekKey, key::Enter});  // nothing: "Start again"
  screen.press({key::Down, key::Enter, key::Esc, key::Right, key::Enter});  // "Start again"
  screen.press({key::Esc, key::Right, key::Enter});  // "Abort (select all ...)"
  AnalysisParams params;
  const std::vector<int> codes = choose(params);
  EXPECT_TRUE(watch.showed("At least one Team-Type should be selected!")) << watch.all();
  EXPECT_TRUE(watch.showed("Abort (select all Team-Types)"));
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(params.selection.teamTypes, (std::vector<std::string>{"All"}));
}

TEST_F(TeamTypeChoice, TheOrderOfPicksIsKept) {
  AnalysisData::addTeamTypes(3);
  screen.press({key::End, key::Up, key::Enter});  // "Team 3" (the last before "Quit")
  screen.press({key::Enter});                     // "Team 1"
  screen.press({key::Esc, key::Enter});
  AnalysisParams params;
  EXPECT_EQ(choose(params), (std::vector<int>{3, 1}));
  EXPECT_EQ(params.selection.teamTypes, (std::vector<std::string>{"Team 3 &", "Team 1"}));
}

}  // namespace
}  // namespace tlr::test
