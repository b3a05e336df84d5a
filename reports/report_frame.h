// The page-break rule of the player and squad reports that print one row
// per record: before each row a new page begins, with the page heading and
// the column headings, when it is the report's first row or when on a
// printer the print row is beyond the page rows less 6; a text file gets no
// page break inside the report. The title, its subtitle line and whatever
// else the report puts under them come on the first page only.
#pragma once

#include <functional>
#include <string>

#include "data/analysis_params.h"
#include "output/page_furniture.h"

namespace tlr::reports {

struct ReportFrame {
  std::string title{};
  // Centred 3 rows under the title in 12-point Times New Roman ("Ordered
  // by: ..."); none when empty.
  std::string subtitle{};
  // Printed under the subtitle on the first page (the criteria block).
  std::function<void()> firstPageExtra{};
  // The column headings, on every new page.
  std::function<void()> headings{};
  // Rows after which a printer page is full: the page rows less this.
  int footRows = 6;

  // Before each row: a new page when one is due.
  void beforeRow() const;
  // Before the closing lines (rules, totals, counts): a report that printed
  // no row still gets its page heading, title and column headings, so that
  // the page says what it is.
  void beforeEnd() const;
  // Starts a page: page heading, on the first page the title block, the
  // column headings; the report is then past its first page.
  void newPage() const;
};

// The selection texts of an analysis the criteria block prints.
output::DetailCriteria detailCriteria(const AnalysisParams& params);

// A line centred in 12-point Times New Roman, plain, `rowsDown` rows below
// the print row.
void centredLine(int rowsDown, const std::string& text);

}  // namespace tlr::reports
