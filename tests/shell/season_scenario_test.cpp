// A club's season on one data folder, the way its statistician works it,
// with the real program in tmux at 80 x 30; the steps are in the
// season_*.cpp files beside this one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/shell/season_scenario.h"

namespace tlr::season {
namespace {

using namespace e2e;

TEST_F(SeasonScenario, ASeasonTypedInComesOutInTheAveragesOnScreenInPrintAndInTheTables) {
  // 1. The first installation and the registers.
  ASSERT_NO_FATAL_FAILURE(installAndQuit());
  // The same registers written by program code into a copy of the
  // installed folder, to hold the typed ones against.
  test::TempDir seeded;
  fs::copy(data_, seeded.path(), fs::copy_options::recursive);
  ASSERT_NO_FATAL_FAILURE(seedSeasonRegisters(seeded.path()));
  auto tlr = start();
  ASSERT_NO_FATAL_FAILURE(waitForMenuBar(*tlr));
  ASSERT_NO_FATAL_FAILURE(typeRegisters(*tlr));
  ASSERT_NO_FATAL_FAILURE(checkTypedRegisters(seeded.path()));

  // 2. The matches typed in, one edited, one deleted and typed again.
  ASSERT_NO_FATAL_FAILURE(typeSeasonMatches(*tlr));

  // 3. The matches imported.
  ASSERT_NO_FATAL_FAILURE(checkImportFiles());
  for (std::size_t which = 0; which < importedMatches().size(); ++which) {
    ASSERT_NO_FATAL_FAILURE(importMatch(*tlr, which));
  }

  // 4. The season's averages on screen.
  const std::vector<Match> matches = seasonMatches();
  const std::vector<Batting> batting = battingFigures(matches);
  ASSERT_NO_FATAL_FAILURE(checkSeasonScreens(*tlr, matches));

  // 5. The reports printed.
  ASSERT_NO_FATAL_FAILURE(openBattingAverages(*tlr));
  Printed averages;
  ASSERT_NO_FATAL_FAILURE(printBattingAverages(*tlr, "AVERAGES", averages));
  ASSERT_NO_FATAL_FAILURE(checkPrintedBattingAverages(averages.text, batting));
  ASSERT_NO_FATAL_FAILURE(checkPrintedBattingAverages(averages.pdf, batting));
  ASSERT_NO_FATAL_FAILURE(leaveAverages(*tlr));
  // The batting averages, the match card of the first match and the player
  // register, each to the text file and the PDF printer.
  Printed card;
  ASSERT_NO_FATAL_FAILURE(printMatchCard(*tlr, matches.front().date, "CARD", card));
  ASSERT_NO_FATAL_FAILURE(checkPrintedMatchCard(card.text, matches.front()));
  ASSERT_NO_FATAL_FAILURE(checkPrintedMatchCard(card.pdf, matches.front()));
  Printed players;
  ASSERT_NO_FATAL_FAILURE(printPlayerRegister(*tlr, "PLAYERS", players));
  ASSERT_NO_FATAL_FAILURE(checkPrintedRegister(players.text));
  ASSERT_NO_FATAL_FAILURE(checkPrintedRegister(players.pdf));

  // 6. Nothing to repair; the backup restored into a second folder.
  ASSERT_NO_FATAL_FAILURE(validate(*tlr));
  ASSERT_NO_FATAL_FAILURE(backUpAndRestore(*tlr, batting));
  quit(*tlr);

  // 7. The tables and indexes agree.
  ASSERT_NO_FATAL_FAILURE(checkTables(matches, batting));
  ASSERT_NO_FATAL_FAILURE(checkIndexes(matches));

  // A save killed half way leaves the season as it was.
  Match killed = matches.front();
  killed.date = "01072023";
  ASSERT_NO_FATAL_FAILURE(killDuringSave(killed, matches, batting));
}

}  // namespace
}  // namespace tlr::season
