/*
 * Prints a player's matches from the work table AVE, one line per innings pair, through a
 * ReportFrame that is handed callbacks for the first page's extra lines and for the column
 * headings. The loop in printIndList moves through AVE and reads the current rows of OPPONENT and
 * TEAMTYPE for each line, so both areas must follow AVE's record. A whole number in AVE's own
 * TEAMTYPE field gives the full match line, a fractional one the ditto line. The batting, bowling
 * and fielding texts then follow on either.
 */
#include "reports/appearances_list.h"

#include <cmath>
#include <string>
#include <string_view>

#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "output/page_furniture.h"
#include "output/print_run.h"
#include "platform/print/print_kit.h"
#include "platform/xbase/date.h"
#include "reports/ranked_report.h"
#include "reports/report_cells.h"
#include "reports/report_frame.h"

namespace tlr::reports {
namespace {

using output::kBold;
using output::kBoldUnderline;
using output::kHeadingFont;

using dbf::WorkArea;

// The order number of AVE announced as descending by date; any other number is announced as
// grouped by opponent.
constexpr int kDateOrder = 1;

// False when CONTROL is not open or stands at its end, so runs then come before wickets.
bool wicketsFirst() {
  const WorkArea* control = workspace().find("CONTROL");
  return control != nullptr && !control->eof() && control->get("AUSSCORE").asLogical();
}

// The line of a match's second innings pair: ditto marks under the
// opponent, the venue, the date and the team type.
std::string dittoLine() {
  // Columns count from 1, hence `at - 1`. The inserted text is 13 characters long and replaces 13,
  // so the line keeps its 73 cells: the width of a full match line whose date takes ten (24 + 1 +
  // 3 + 2 + 10 + 3 + 30).
  std::string line(73, ' ');
  for (const std::size_t at : {4, 10, 35, 47, 53}) line[at - 1] = '"';
  line.replace(12, 13, "- 2nd innings");
  return line;
}

// A text cut or padded to `width` cells.
std::string fitted(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// A field of the row a relation found: its full width, blank when none.
std::string related(std::string_view alias, std::string_view field, std::size_t width) {
  const WorkArea* area = workspace().find(alias);
  return fitted(area != nullptr && !area->eof() ? area->get(field).asText() : std::string(), width);
}

void columnHeadings() {
  const kit::PageSettings& page = kit::aPageSet();
  // Both variants of the middle part are seven characters long, so the columns after it stay in
  // place in either score style.
  const std::string bowling =
      std::string("ORD  O    M") + (wicketsFirst() ? "  W   R" : "   R  W") + "  0s   AVE  ECON";
  // Continues the second heading line for both outputs; only the look differs.
  const auto figureLines = [&](const kit::PrintSettings& look) {
    sayAfter(2, "ORD  Rs  Bs  0s  4s  6s  S/R   OUT", look);
    sayAfter(2, bowling, look);
    sayAfter(3, "OUT    CT     ST      WKT   CAPT", look);
  };
  if (page.textFile) {
    kit::printPS(
        kit::ppRow() + 2, output::reportRun().leftMargin + 75,
        "BAT  <<<  B A T T I N G  >>>   HOW  BOWL <<<     B O W L I N G     >>>   RUN       "
        "           KEPT");
    kit::printPS(kit::ppRow() + 1, output::reportRun().leftMargin,
                 " OPPONENTS                     DATE         TEAM TYPE" + std::string(20, ' '));
    figureLines({});
    return;
  }
  kit::setCPI(17);
  kit::setLPI(8);
  const int m = output::reportRun().leftMargin;
  kit::printPS(kit::ppRow() + 3, m + 75,
               page.pdfPrinter
                   ? "BAT  <<<  B A T T I N G  >>>   HOW    BOWL <<<     B O W L I N G     "
                     ">>>     RUN                  KEPT"
                   : "BAT  <<<  B A T T I N G  >>>   HOW   BOWL <<<     B O W L I N G     "
                     ">>>    RUN                  KEPT",
               {.style = kBold});
  kit::printPS(
      kit::ppRow() + 1, m,
      page.pdfPrinter
          ? " OPPONENTS                       DATE          TEAM TYPE" + std::string(17, ' ')
          : " OPPONENTS                      DATE         TEAM TYPE" + std::string(19, ' '),
      {.style = kBoldUnderline});
  figureLines({.style = kBoldUnderline});
  // The line pitch goes back to 6 here, but the 17 character pitch stays in force on return.
  moveDown(1);
  kit::setLPI(6);
}

// The player's name as his register row gives it.
std::string registerName() {
  const WorkArea* players = workspace().find("CUMULATE");
  return players != nullptr && !players->eof() ? playerName(*players) : std::string();
}

// Under the title on the first page: the order, the criteria and the
// player's name.
void firstPageExtra(const WorkArea& ave, const AnalysisParams& criteria) {
  centredLine(3,
              ave.order() == kDateOrder ? "Ordered by: Date (descending)" : "Grouped by: Opponent");
  output::printDetailCrit(detailCriteria(criteria));
  kit::printPS(
      kit::ppRow() + 2, 0, "PLAYER'S NAME: " + registerName(),
      {.justify = print::kJustifyCentre, .font = kHeadingFont, .size = 20, .style = kBold});
}

}  // namespace

void printIndList(const AnalysisParams& criteria) {
  TLR_OP("PRINTINDLIST");
  WorkArea* ave = workspace().find("AVE");
  if (ave == nullptr) return;
  // The loop below runs AVE to its end; this puts it back on its record afterwards.
  const KeepRecord kept(*ave);
  kit::setCPI(10);
  ReportFrame frame;
  frame.title = "APPEARANCES";
  frame.firstPageExtra = [ave, &criteria] { firstPageExtra(*ave, criteria); };
  frame.headings = columnHeadings;
  for (ave->goTop(); !ave->eof(); ave->skip()) {
    frame.beforeRow();
    moveDown(1);
    const int m = output::reportRun().leftMargin;
    const double teamType = field(*ave, "TEAMTYPE");
    // A TEAMTYPE of 3 equals its floor and prints the match; 3.5 floors to 3, differs, and prints
    // the ditto line.
    if (teamType == std::floor(teamType)) {
      sayAt(m + 1, related("OPPONENT", "TEAMNAME", 24));
      // An empty HORA still fills one cell, so the brackets keep their width.
      sayAfter(1, "(" + fitted(ave->get("HORA").asText(), 1) + ")");
      sayAfter(2, xbase::dtoc(ave->get("MATCHDATE").asDate()));
      sayAfter(3, related("TEAMTYPE", "TEAMNAME", 30));
    } else {
      sayAt(m + 1, dittoLine());
    }
    sayAfter(1, ave->get("BATTING").asText());
    sayAfter(2, ave->get("BOWLING").asText());
    sayAfter(2, ave->get("FIELDING").asText());
    output::checkAbort();
  }
}

}  // namespace tlr::reports
