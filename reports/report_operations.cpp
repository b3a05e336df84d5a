#include "reports/report_operations.h"

#include "reports/batting_report.h"
#include "reports/bowling_report.h"
#include "reports/mvp_report.h"
#include "reports/team_reports.h"

namespace tlr::reports {

void registerReportPrinters() {
  // Each report family adds its registration here.
  registerBattingReport();
  registerBowlingReport();
  registerMvpReport();
  registerTeamReports();
}

}  // namespace tlr::reports
