// The jobs of the team reports, the fielding, appearances and keeping
// reports and the complete averages report, as the report entry calls
// them.
#include <array>
#include <utility>

#include "analysis/threshold_texts.h"
#include "kit/network.h"
#include "output/print_entry.h"
#include "reports/complete_report.h"
#include "reports/fielding_reports.h"
#include "reports/ranked_report.h"
#include "reports/team_reports.h"

namespace tlr::reports {

void registerTeamReports() {
  // The size 11 is fixed by hand and has to change with the rows: one row too many does not
  // compile, while a size left too large fills up with null name and printer pointers that the
  // loop below would still register.
  const std::array<std::pair<const char*, void (*)()>, 11> teamJobs{{
      {"STAND", printPartnerships},
      {"RECORDS", printRecords},
      {"PERFORM", printPerformance},
      {"OVERVIEW", printOverview},
      {"DISMISS", printDismiss},
      {"RUNS", printRuns},
      {"RUNSCORES", printRunScores},
      {"RESULTS", printResults},
      {"AGEANALYSIS", printAgeAnalysis},
      {"TURNOUT", printTurnout},
      {"TEAM SEASON", printTeamSeason},
  }};
  for (const auto& [job, printer] : teamJobs) {
    // The printer pointer is captured by value, since the registered job is called after the loop
    // and its local array are gone.
    output::registerJobPrinter(job, [printer](output::PrintRequest&) { printer(); });
  }

  output::registerJobPrinter("CATCH", [](output::PrintRequest&) { printFielding(false); });
  output::registerJobPrinter("APPEAR", [](output::PrintRequest&) { printAppearances(false); });
  output::registerJobPrinter("WKEEPER", [](output::PrintRequest& request) {
    printWkeeper(false);
    // The second pass comes after the main list and needs both the request's nonQualifiers and a
    // keeper threshold above 1; with a threshold of 1 the job ends after the first list.
    if (request.nonQualifiers && analysis::currentThresholds().keeper > 1) {
      nonQualifierPass("WKEEPER", [] { printWkeeper(true); });
    }
  });

  output::registerJobPrinter("ALL",
                             [](output::PrintRequest& request) { printCompleteReport(request); });
}

}  // namespace tlr::reports
