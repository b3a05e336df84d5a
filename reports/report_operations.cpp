#include "reports/report_operations.h"

namespace tlr::reports {

void registerReportPrinters() {
  // Each report family adds its registration here.
}

}  // namespace tlr::reports
