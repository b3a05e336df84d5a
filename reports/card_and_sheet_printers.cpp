#include "reports/card_and_sheet_printers.h"

#include "output/print_entry.h"
#include "platform/xbase/value.h"
#include "reports/match_card_report.h"
#include "reports/player_sheet.h"

namespace tlr::reports {
namespace {

using xbase::Value;

// The card's MVP method: the number the card view hands PRINT after the
// job; 1, the first method, when none came.
int mvpMethodOf(const output::PrintRequest& request) {
  if (!request.args.empty() && request.args.front().isNumber()) {
    return static_cast<int>(request.args.front().asNumber());
  }
  const Value& slot = request.params->selection.slot(10);
  return slot.isNumber() ? static_cast<int>(slot.asNumber()) : 1;
}

// The match's MVP list through the one-match MVP printer, when one is
// registered: the method in selection slot 10, no top-50 cut.
void printMatchMvpList(int method) {
  const output::JobPrinter* printer = output::findJobPrinter("MVP-SINGLE");
  if (printer == nullptr) return;
  AnalysisParams params;
  params.selection.slot(10) = Value::number(method);
  params.selection.slot(11) = Value::logical(false);
  output::PrintRequest request;
  request.job = "MVP-SINGLE";
  request.params = &params;
  (*printer)(request);
}

}  // namespace

void registerCardAndSheetPrinters() {
  output::registerJobPrinter(
      "CARD", [](output::PrintRequest& request) { printCard(mvpMethodOf(request)); });
  output::registerJobPrinter("INDIV",
                             [](output::PrintRequest& request) { printIndiv(*request.params); });
  setMvpListPrinter(printMatchMvpList);
}

}  // namespace tlr::reports
