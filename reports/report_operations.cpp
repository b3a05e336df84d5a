#include "reports/report_operations.h"

#include "reports/batting_report.h"

namespace tlr::reports {

void registerReportPrinters() {
  // Each report family adds its registration here.
  registerBattingReport();
}

}  // namespace tlr::reports
