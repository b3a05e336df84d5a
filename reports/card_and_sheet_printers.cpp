#include "reports/card_and_sheet_printers.h"

#include "output/print_entry.h"
#include "reports/match_card_report.h"
#include "reports/player_sheet.h"

namespace tlr::reports {
namespace {

// The card's MVP method: the number the card view hands PRINT after the
// job; 1, the first method, when none came.
int mvpMethodOf(const output::PrintRequest& request) {
  if (request.args.empty() || !request.args.front().isNumber()) return 1;
  return static_cast<int>(request.args.front().asNumber());
}

}  // namespace

void registerCardAndSheetPrinters() {
  output::registerJobPrinter(
      "CARD", [](output::PrintRequest& request) { printCard(mvpMethodOf(request)); });
  output::registerJobPrinter("INDIV",
                             [](output::PrintRequest& request) { printIndiv(*request.params); });
}

}  // namespace tlr::reports
