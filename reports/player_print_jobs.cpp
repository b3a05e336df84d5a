/*
 * Connects job names with the code that serves them: one question routine for "PLAYERS", which
 * rewrites the request's job, and a printer for each name listed below. The names must match those
 * the questions assign letter for letter, including the space in "PLAYERS FIELD".
 */
#include "reports/player_print_jobs.h"

#include "reports/performance_lists.h"
#include "reports/season_report.h"
#include "reports/squad_reports.h"

namespace tlr::reports {

void registerPlayerReportJobs() {
  output::registerJobQuestions("PLAYERS", playerListQuestions);
  output::registerJobPrinter("PLAYERSA", [](output::PrintRequest& r) { printPlayA(r.sortText); });
  output::registerJobPrinter("PLAYERSB", [](output::PrintRequest& r) { printPlayB(r.sortText); });
  output::registerJobPrinter("PLAYERS FIELD",
                             [](output::PrintRequest& r) { printPlayF(r.sortText); });
  // This printer, like those of "TOSS" and "INDIV SEASON", dereferences params, so the request
  // must carry them.
  output::registerJobPrinter("CAPTAIN",
                             [](output::PrintRequest& r) { printCaptain(*r.params, r.landscape); });
  output::registerJobPrinter("TOSS", [](output::PrintRequest& r) { printToss(*r.params); });
  output::registerJobPrinter("MEMBERSHIP", [](output::PrintRequest&) { printMembership(); });
  output::registerJobPrinter("INDIV SEASON",
                             [](output::PrintRequest& r) { printIndSeason(*r.params); });
}

}  // namespace tlr::reports
