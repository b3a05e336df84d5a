#include "reports/report_operations.h"

#include "reports/player_print_jobs.h"

namespace tlr::reports {

void registerReportPrinters() {
  // Each report family adds its registration here.
  registerPlayerReportJobs();
}

}  // namespace tlr::reports
