// A club's season on one data folder, the way its statistician works it,
// with the real program in tmux at 80 x 30; the steps are in the
// season_*.cpp files beside this one. Each step below is a test of its own,
// run in this order on the folder the steps before it left (tests/CMakeLists
// chains them for ctest; the test program runs them in this order too), so
// that no one step comes near the suite's time limit for a test.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/shell/season_scenario.h"

namespace tlr::season {

using namespace e2e;

void SeasonScenario::SetUp() {
  EndToEnd::SetUp();
  if (IsSkipped() || HasFatalFailure()) return;
  scenario_ = fs::absolute(fs::path(buildDir()) / "season-scenario");
  data_ = scenario_ / "data";
  home_ = scenario_ / "home";
}

void SeasonScenario::beginSeason() {
  fs::remove_all(scenario_);
  fs::create_directories(home_);
  fs::copy(dataDir_.path(), data_, fs::copy_options::recursive);
}

namespace {
fs::path markOf(const fs::path& scenario, int step) {
  return scenario / ("step-" + std::to_string(step) + ".passed");
}
}  // namespace

void SeasonScenario::markDone(int step) {
  if (HasFailure()) return;
  std::ofstream(markOf(scenario_, step)) << "passed\n";
}

void SeasonScenario::requireDone(int step) {
  ASSERT_TRUE(fs::exists(markOf(scenario_, step - 1)))
      << "step " << step - 1 << " of the season has not passed in " << scenario_
      << ": run the steps in order (ctest -R SeasonScenario, or the test program with "
         "--gtest_filter='SeasonScenario.*')";
}

void SeasonScenario::keepShown(const char* name, const std::vector<std::string>& shown) {
  std::ofstream out(scenario_ / name);
  for (const std::string& line : shown) out << line << '\n';
}

std::vector<std::string> SeasonScenario::shownBefore(const char* name) {
  std::vector<std::string> shown;
  std::ifstream in(scenario_ / name);
  for (std::string line; std::getline(in, line);) shown.push_back(line);
  return shown;
}

namespace {

// The register's names and the list of matches as the prints saw them, for
// the indexes to agree with.
constexpr const char* kRegisterShown = "register-shown.txt";
constexpr const char* kFixturesShown = "fixtures-shown.txt";
// The size of the scorecards table before the killed save.
constexpr const char* kIndivBefore = "indiv-before.txt";

TEST_F(SeasonScenario, Step1TheClubInstalled) {
  beginSeason();
  ASSERT_NO_FATAL_FAILURE(installAndQuit());
  markDone(1);
}

TEST_F(SeasonScenario, Step2TheRegistersTypedIn) {
  ASSERT_NO_FATAL_FAILURE(requireDone(2));
  // The same registers written by program code into a copy of the folder
  // as installed, to hold the typed ones against.
  test::TempDir seeded;
  fs::copy(data_, seeded.path(), fs::copy_options::recursive);
  ASSERT_NO_FATAL_FAILURE(seedSeasonRegisters(seeded.path()));
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  ASSERT_NO_FATAL_FAILURE(typeRegisters(*tlr));
  ASSERT_NO_FATAL_FAILURE(checkTypedRegisters(seeded.path()));
  quit(*tlr);
  markDone(2);
}

// The typed matches one a step, as each takes a while to type.
TEST_F(SeasonScenario, Step3TheLeagueWinTyped) {
  ASSERT_NO_FATAL_FAILURE(requireDone(3));
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  ASSERT_NO_FATAL_FAILURE(typeSeasonMatch(*tlr, 0));
  quit(*tlr);
  markDone(3);
}

TEST_F(SeasonScenario, Step4TheSundayLossTyped) {
  ASSERT_NO_FATAL_FAILURE(requireDone(4));
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  ASSERT_NO_FATAL_FAILURE(typeSeasonMatch(*tlr, 1));
  quit(*tlr);
  markDone(4);
}

TEST_F(SeasonScenario, Step5TheTwoDayWinTyped) {
  ASSERT_NO_FATAL_FAILURE(requireDone(5));
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  ASSERT_NO_FATAL_FAILURE(typeSeasonMatch(*tlr, 2));
  quit(*tlr);
  markDone(5);
}

TEST_F(SeasonScenario, Step6TheLeagueWinEdited) {
  ASSERT_NO_FATAL_FAILURE(requireDone(6));
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  ASSERT_NO_FATAL_FAILURE(editSeasonMatch(*tlr));
  quit(*tlr);
  markDone(6);
}

TEST_F(SeasonScenario, Step7TheSundayLossDeletedAndTypedAgain) {
  ASSERT_NO_FATAL_FAILURE(requireDone(7));
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  ASSERT_NO_FATAL_FAILURE(retypeSeasonMatch(*tlr));
  quit(*tlr);
  markDone(7);
}

TEST_F(SeasonScenario, Step8TheMatchesImported) {
  ASSERT_NO_FATAL_FAILURE(requireDone(8));
  ASSERT_NO_FATAL_FAILURE(checkImportFiles());
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  for (std::size_t which = 0; which < importedMatches().size(); ++which) {
    ASSERT_NO_FATAL_FAILURE(importMatch(*tlr, which));
  }
  quit(*tlr);
  markDone(8);
}

TEST_F(SeasonScenario, Step9TheAveragesOnScreen) {
  ASSERT_NO_FATAL_FAILURE(requireDone(9));
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  ASSERT_NO_FATAL_FAILURE(checkSeasonScreens(*tlr, seasonMatches()));
  quit(*tlr);
  markDone(9);
}

TEST_F(SeasonScenario, Step10TheReportsPrinted) {
  ASSERT_NO_FATAL_FAILURE(requireDone(10));
  const std::vector<Match> matches = seasonMatches();
  const std::vector<Batting> batting = battingFigures(matches);
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  // The batting averages, the match card of the first match and the player
  // register, each to the text file and the PDF printer.
  ASSERT_NO_FATAL_FAILURE(openBattingAverages(*tlr));
  Printed averages;
  ASSERT_NO_FATAL_FAILURE(printBattingAverages(*tlr, "AVERAGES", averages));
  ASSERT_NO_FATAL_FAILURE(checkPrintedBattingAverages(averages.text, batting));
  ASSERT_NO_FATAL_FAILURE(checkPrintedBattingAverages(averages.pdf, batting));
  ASSERT_NO_FATAL_FAILURE(leaveAverages(*tlr));
  Printed card;
  ASSERT_NO_FATAL_FAILURE(printMatchCard(*tlr, matches.front().date, "CARD", card));
  ASSERT_NO_FATAL_FAILURE(checkPrintedMatchCard(card.text, matches.front()));
  ASSERT_NO_FATAL_FAILURE(checkPrintedMatchCard(card.pdf, matches.front()));
  Printed players;
  ASSERT_NO_FATAL_FAILURE(printPlayerRegister(*tlr, "PLAYERS", players));
  ASSERT_NO_FATAL_FAILURE(checkPrintedRegister(players.text));
  ASSERT_NO_FATAL_FAILURE(checkPrintedRegister(players.pdf));
  quit(*tlr);
  keepShown(kRegisterShown, registerShown_);
  keepShown(kFixturesShown, fixturesShown_);
  markDone(10);
}

TEST_F(SeasonScenario, Step11NothingToRepairAndTheBackupRestored) {
  ASSERT_NO_FATAL_FAILURE(requireDone(11));
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  ASSERT_NO_FATAL_FAILURE(validate(*tlr));
  ASSERT_NO_FATAL_FAILURE(backUpAndRestore(*tlr, battingFigures(seasonMatches())));
  quit(*tlr);
  markDone(11);
}

TEST_F(SeasonScenario, Step12TheTablesAndIndexesAgree) {
  ASSERT_NO_FATAL_FAILURE(requireDone(12));
  const std::vector<Match> matches = seasonMatches();
  registerShown_ = shownBefore(kRegisterShown);
  fixturesShown_ = shownBefore(kFixturesShown);
  ASSERT_NO_FATAL_FAILURE(checkTables(matches, battingFigures(matches)));
  ASSERT_NO_FATAL_FAILURE(checkIndexes(matches));
  markDone(12);
}

// A save killed half way, then the next start, which undoes it.
TEST_F(SeasonScenario, Step13ASaveKilledHalfWay) {
  ASSERT_NO_FATAL_FAILURE(requireDone(13));
  Match killed = seasonMatches().front();
  killed.date = "01072023";
  std::uintmax_t indivBefore = 0;
  ASSERT_NO_FATAL_FAILURE(killDuringSave(killed, indivBefore));
  keepShown(kIndivBefore, {std::to_string(indivBefore)});
  markDone(13);
}

TEST_F(SeasonScenario, Step14TheKilledSaveUndoneLeavesTheSeasonAsItWas) {
  ASSERT_NO_FATAL_FAILURE(requireDone(14));
  const std::vector<Match> matches = seasonMatches();
  const std::vector<std::string> kept = shownBefore(kIndivBefore);
  ASSERT_EQ(kept.size(), 1u);
  ASSERT_NO_FATAL_FAILURE(
      undoKilledSave(std::stoull(kept.front()), matches, battingFigures(matches)));
  markDone(14);
}

}  // namespace
}  // namespace tlr::season
