/*
 * Starts the pages of row-by-row reports around one flag in the shared run state: beforeRow and
 * beforeEnd read it, and newPage acts on it and clears it.
 */
#include "reports/report_frame.h"

#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "output/page_furniture.h"
#include "platform/print/print_kit.h"
#include "reports/report_cells.h"

namespace tlr::reports {

void ReportFrame::beforeRow() const {
  // With 60 page rows and footRows 6, a print row of 54 still takes another row and 55 starts a
  // new page.
  const bool pageFull = pagedOutput() && kit::ppRow() > kit::aPageSet().rows - footRows;
  if (output::reportRun().firstPage || pageFull) newPage();
}

void ReportFrame::beforeEnd() const {
  if (output::reportRun().firstPage) newPage();
}

void ReportFrame::newPage() const {
  const bool first = output::reportRun().firstPage;
  output::pageHeader();
  // The title block goes between the page heading and the column headings, because the lines are
  // placed relative to the current print row.
  if (first) {
    output::sectionHeader(title);
    if (!subtitle.empty()) centredLine(3, subtitle);
    if (firstPageExtra) firstPageExtra();
  }
  if (headings) headings();
  output::reportRun().firstPage = false;
}

output::DetailCriteria detailCriteria(const AnalysisParams& params) {
  const SelectionTexts& s = params.selection;
  return {.periodFrom = s.periodFrom,
          .periodTo = s.periodTo,
          .opponents = s.opponents,
          .teamTypes = s.teamTypes,
          .homeOrAway = s.venue};
}

void centredLine(int rowsDown, const std::string& text) {
  kit::printPS(
      kit::ppRow() + rowsDown, 0, text,
      {.justify = print::kJustifyCentre, .font = "Times New Roman", .size = 12, .style = 0});
}

}  // namespace tlr::reports
