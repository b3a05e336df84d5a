// The furniture of every printed page: the page header with the club name
// and the page number, section titles, the "Continued ..." foot line, the
// "Printed:" date line, the break between two reports of one run and the
// selection criteria block of player and squad reports; and the run state
// the report printers share with them.
//
// Page-break rule of the report printers, before each line or block: when
// the first-page flag is set, or the print row is past page rows - 6 and the
// output is not a text file, pageHeader() (on the report's first page also
// its sectionHeader() and column headings), then clear the first-page flag.
// A text file gets no page breaks inside a report; each report still starts
// a new page in the file, because its page header goes back to row 1.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/print/print_kit.h"

namespace tlr::output {

// The type face and styles of every report's headings.
inline constexpr const char* kHeadingFont = "Times New Roman";
inline constexpr int kBold = print::kStyleBold;
inline constexpr int kBoldUnderline = print::kStyleBold | print::kStyleUnderline;

// The state of one print run, shared by the page furniture and the report
// printers.
struct ReportRunState {
  int pageNumber = 0;          // +1 by every pageHeader() of the run
  bool firstPage = true;       // set by beginNextReport(); cleared by the report printers
  int leftMargin = 5;          // a report printer may narrow it for a wide layout
  bool qualification = false;  // the qualification thresholds apply
  std::string firstTitle;      // the run's first section title, as printed; empty before it
};

ReportRunState& reportRun();

// Starts the run state at the beginning of a print run: page 0, the first
// page to come, the page settings' margin, no title yet. The qualification
// flag is left to the report entry.
void startReportRun();

// Starts a page: the next page number; on a further page of a report the
// foot line of the page being left and, on a printer, a new page; the club
// name centred on row 1; from page 2 on "Page: n" right-justified 2 rows
// below.
void pageHeader();

// A report's section title, 3 rows down, in 20-point bold underlined. The
// run's first one (not an "ALSO" block) is kept as its firstTitle.
// Titles holding "ALSO" (the non-qualifier blocks) go at the left margin and
// start a new page first when the print row is past page rows - 15; others
// are centred. True when a new page was started.
bool sectionHeader(std::string_view title);

// The foot line of a page: "Continued ...", or "Page n" on a report's last
// page, at the margin; on row page rows - 4 of a printer page, 4 rows below
// the current row in a text file.
void continued(bool lastPage = false);

// "Printed: <date> at HH:MM", right-justified on row page rows - 4.
void dateFooter();

// Between two reports of one run: on a printer a new page (unless the next
// report continues on this one) with the print position at 0, 0; the
// first-page flag is set in every case.
void beginNextReport(bool samePage = false);

// The selection texts the criteria block prints (the analysis parameter
// array's selection texts 2 to 6).
struct DetailCriteria {
  std::string periodFrom;  // a date text, or a label such as "Oldest Match (...)"
  std::string periodTo;
  std::string opponents;
  std::vector<std::string> teamTypes;  // one line each
  std::string homeOrAway;
};

// The selection criteria block: " SELECTION CRITERIA " centred 3 rows down,
// then the labelled lines 2 rows lower (labels bold at column 40 on a
// landscape page, 21 otherwise; values 15 columns further). "Matches
// Found: " follows while the per-match results table TEAMRES is open.
void printDetailCrit(const DetailCriteria& criteria);

}  // namespace tlr::output
