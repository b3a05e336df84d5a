#include "reports/report_operations.h"

#include "reports/batting_report.h"
#include "reports/bowling_report.h"
#include "reports/card_and_sheet_printers.h"
#include "reports/list_print_jobs.h"
#include "reports/mvp_report.h"
#include "reports/player_print_jobs.h"
#include "reports/team_reports.h"

namespace tlr::reports {

void registerReportPrinters() {
  // Each report family adds its registration here.
  registerBattingReport();
  registerBowlingReport();
  registerMvpReport();
  registerCardAndSheetPrinters();
  registerPlayerReportJobs();
  registerTeamReports();
  // After the player register's questions: the label questions follow them.
  registerListReportJobs();
}

}  // namespace tlr::reports
