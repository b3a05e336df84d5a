// The membership paid analysis.
#include <string>

#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "output/page_furniture.h"
#include "output/print_run.h"
#include "reports/report_cells.h"
#include "reports/report_frame.h"
#include "reports/squad_reports.h"

namespace tlr::reports {
namespace {

// Handed to the report frame as its heading routine. The font style goes back to 0 last, so that
// the style of the column titles doesn't run on into the rows.
void headings() {
  const int m = output::reportRun().leftMargin;
  kit::setCPI(10);
  fontStyle(1);
  kit::printPS(kit::ppRow() + 2, m + 10, "                      MEMBERSHIP  MATCHES");
  fontStyle(5);
  kit::printPS(kit::ppRow() + 1, m + 10, " PLAYER'S NAME           PAID      PLAYED ");
  fontStyle(0);
}

std::string count3(int n) {
  return pictured(n, "999");
}

}  // namespace

// Lists the selected table as it stands: the caller selects it and sets the name order that the
// subtitle claims. It is left at its end.
void printMembership() {
  TLR_OP("PRINTMEMBERSHIP");
  dbf::WorkArea* member = workspace().selected();
  if (member == nullptr) return;
  const int m = output::reportRun().leftMargin;
  const ReportFrame frame{.title = "MEMBERSHIP PAID ANALYSIS",
                          .subtitle = "Ordered by: Player's Name",
                          .headings = headings};
  int listed = 0;
  int paid = 0;
  for (member->goTop(); !member->eof(); member->skip()) {
    frame.beforeRow();
    const bool isMember = member->get("MEMBER").asLogical();
    PrintRow row(kit::ppRow() + 1);
    // "No " carries a blank to match the width of "Yes", which keeps PLAYED in one column.
    row.at(m + 11, member->get("NAME").asText())
        .gap(1, isMember ? "Yes" : "No ")
        .gap(7, fieldText(*member, "PLAYED", "999"));
    ++listed;
    if (isMember) ++paid;
    output::checkAbort();
  }
  frame.beforeEnd();
  // The three counts stay together.
  if (kit::ppRow() + 4 > kit::aPageSet().rows) output::pageHeader();
  // The three lines go down 2, 1 and 1 rows, the 4 tested above; one more line here needs a larger
  // test.
  kit::printPS(kit::ppRow() + 2, m + 30, "Listed: " + count3(listed));
  kit::printPS(kit::ppRow() + 1, m + 30, "  Paid: " + count3(paid));
  kit::printPS(kit::ppRow() + 1, m + 30, "Unpaid: " + count3(listed - paid));
}

}  // namespace tlr::reports
