/*
 * Prints the parts that reports have in common and keeps the run state they share in one static
 * object. startReportRun() resets that state, pageHeader() counts pages and reads the first-page
 * flag, and beginNextReport() sets the flag again between reports. Titles and criteria blocks are
 * placed relative to the current print row, so the order of calls decides where they land, while
 * foot lines on a printer page have a fixed row.
 */
#include "output/page_furniture.h"

#include <ctime>

#include "kit/control_fields.h"
#include "kit/date_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "platform/print/print_kit.h"
#include "platform/xbase/date.h"

namespace tlr::output {
namespace {

std::string trimmed(std::string_view text) {
  // A text of nothing but spaces is answered first, because there is no first character to cut
  // from.
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// A period text as the criteria block shows it: a short date text when it
// reads as a date in the current style, else as it is.
std::string periodText(const std::string& text) {
  // A label that is no date gives an empty date and is returned untouched, with its own spaces.
  const xbase::Date date = xbase::ctod(trimmed(text));
  return date.isEmpty() ? text : kit::shortDate(date);
}

std::string clockNow() {
  const std::tm local = xbase::localTimeNow();
  // "HH:MM" takes five characters and the closing null. A longer format needs a larger buffer, as
  // strftime leaves the contents undefined when they do not fit.
  char buffer[8];
  std::strftime(buffer, sizeof buffer, "%H:%M", &local);
  return buffer;
}

}  // namespace

ReportRunState& reportRun() {
  static ReportRunState state;
  return state;
}

void startReportRun() {
  ReportRunState& state = reportRun();
  state.pageNumber = 0;
  state.firstPage = true;
  state.leftMargin = kit::aPageSet().margin;
  state.firstTitle.clear();
}

void pageHeader() {
  TLR_OP("PAGEHEADER");
  ReportRunState& state = reportRun();
  ++state.pageNumber;
  // The flag is only read here. If a report printer fails to clear it after this call, its next
  // page gets no foot line and no page break.
  if (!state.firstPage) {
    // The foot line belongs to the page being left, so it must be printed before the new page
    // starts.
    continued();
    if (kit::printingThroughKit()) kit::printKit().psNewPage();
  }
  kit::printPS(1, 0, kit::controlClubName(),
               {.justify = print::kJustifyCentre,
                .font = kHeadingFont,
                .size = 24,
                .style = print::kStyleBold});
  // The number runs on through the whole run: after a report of two pages the next one opens with
  // "Page: 3".
  if (state.pageNumber >= 2) {
    kit::printPS(3, 0, "Page: " + std::to_string(state.pageNumber),
                 {.justify = print::kJustifyRight, .font = kHeadingFont, .size = 12, .style = 0});
  }
}

bool sectionHeader(std::string_view title) {
  TLR_OP("SECTIONHEADER");
  const kit::PrintSettings look{.font = kHeadingFont, .size = 20, .style = kBoldUnderline};
  if (title.find("ALSO") == std::string_view::npos) {
    if (reportRun().firstTitle.empty()) reportRun().firstTitle = trimmed(title);
    kit::PrintSettings centred = look;
    centred.justify = print::kJustifyCentre;
    kit::printPS(kit::ppRow() + 3, 0, title, centred);
    return false;
  }
  bool newPage = false;
  // On a page of 60 rows the block moves to a new page once the print row is past 45. The row is
  // read again below, so the title then follows the new header.
  if (kit::ppRow() > kit::aPageSet().rows - 15) {
    pageHeader();
    newPage = true;
  }
  kit::PrintSettings left = look;
  left.justify = print::kJustifyLeft;
  kit::printPS(kit::ppRow() + 3, reportRun().leftMargin, title, left);
  return newPage;
}

void continued(bool lastPage) {
  TLR_OP("CONTINUED");
  const kit::PageSettings& page = kit::aPageSet();
  // With 66 rows a printer page gets the line on row 62. In a text file at row 20 it goes on row
  // 24.
  const int row = kit::printingThroughKit() ? page.rows - 4 : kit::ppRow() + 4;
  const std::string text =
      lastPage ? "Page " + std::to_string(reportRun().pageNumber) : "Continued ...";
  kit::printPS(row, page.margin, text, {.font = kHeadingFont, .size = 12, .style = 0});
}

void dateFooter() {
  TLR_OP("DATEFOOTER");
  const std::string text = "Printed: " + kit::shortDate(xbase::Date::today()) + " at " + clockNow();
  // On a printer page this is the row continued() uses too; that text stands at the margin and
  // this one at the right.
  kit::printPS(kit::aPageSet().rows - 4, 0, text,
               {.justify = print::kJustifyRight, .font = kHeadingFont});
}

void beginNextReport(bool samePage) {
  TLR_OP("BEGINNEXTREPORT");
  if (kit::printingThroughKit() && !samePage) {
    kit::printKit().psNewPage();
    kit::ppRow(0);
    kit::ppCol(0);
  }
  // With the flag set, the next pageHeader() prints no "Continued ..." line and does not start a
  // second new page after the one started here.
  reportRun().firstPage = true;
}

void printDetailCrit(const DetailCriteria& criteria) {
  TLR_OP("PRINTDETAILCRIT");
  kit::printPS(kit::ppRow() + 3, 0, " SELECTION CRITERIA ",
               {.justify = print::kJustifyCentre,
                .font = kHeadingFont,
                .size = 12,
                .style = kBoldUnderline});
  // These columns are fixed and leave the margin out, unlike those of printCriteria(). Values
  // start at 55 in landscape and 36 otherwise.
  const int labelColumn = kit::aPageSet().orientation == 'L' ? 40 : 21;
  const int valueColumn = labelColumn + 15;
  int row = kit::ppRow() + 2;
  auto line = [&](std::string_view label, std::string_view value) {
    kit::printPS(row, labelColumn, label, {.style = print::kStyleBold});
    kit::printPS(row, valueColumn, value, {.style = 0});
    ++row;
  };
  line("  Period From: ", periodText(criteria.periodFrom));
  line("           To: ", periodText(criteria.periodTo));
  line("    Opponents: ", criteria.opponents);
  line(" Home or Away: ", criteria.homeOrAway);
  if (criteria.teamTypes.size() <= 1) {
    line("    Team-Type: ", criteria.teamTypes.empty() ? "" : criteria.teamTypes.front());
  } else {
    line("   Team-Types: ", criteria.teamTypes.front());
    for (std::size_t i = 1; i < criteria.teamTypes.size(); ++i) {
      kit::printPS(row, valueColumn, criteria.teamTypes[i], {.style = 0});
      ++row;
    }
  }
  if (dbf::WorkArea* results = workspace().find("TEAMRES")) {
    line("Matches Found: ", std::to_string(results->recordCount()));
  }
}

}  // namespace tlr::output
