#include "reports/fielding_reports.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/threshold_texts.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "output/page_furniture.h"
#include "output/print_run.h"
#include "platform/print/print_kit.h"
#include "reports/ranked_report.h"

namespace tlr::reports {
namespace {

using output::kHeadingFont;

using dbf::WorkArea;

// The AVE orders the reports rank by.
constexpr int kFieldingOrder = 6;
constexpr int kAppearancesOrder = 7;
constexpr int kByesPerDismissalOrder = 9;
constexpr int kByesPer100BallsOrder = 10;

// The qualification the sub-title names: everyone when the threshold keeps
// everyone or the run does not apply the thresholds.
std::string qualification(int threshold, std::string_view words, std::string_view everyone) {
  if (threshold <= 1 || !output::reportRun().qualification) return std::string(everyone);
  return std::to_string(threshold) + std::string(words);
}

std::string played() {
  return qualification(analysis::currentThresholds().played, " Appearances Made", "All Players");
}

// The look of a grouped list: its heading stands three rows under the line
// above, at the rows' spacing.
ReportLook groupedLook(std::string title, std::string subTitle, std::string heading, int column,
                       int cpi) {
  ReportLook look;
  look.title = std::move(title);
  look.subTitle = std::move(subTitle);
  look.headings = {std::move(heading)};
  look.column = column;
  look.cpi = cpi;
  look.headingGap = 3;
  look.headingLpi = 6;
  return look;
}

// The lines of a list whose players are grouped: each line starts with its
// figures and the first name; the following names of the group are joined
// by ", ", wrapped before the page's columns - 3 to rows at the names'
// column, and the line ends with ".". A wrap that reaches the foot of a
// printed page starts the next page and a new line for the same player.
class GroupedLines {
 public:
  GroupedLines(RankedReport& report, int namesColumn)
      : report_(report), namesColumn_(namesColumn) {}

  // A new line: `figures` prints the line's figures on the row the report
  // began, then the name follows at the names' column.
  template <typename Figures>
  void startLine(const std::string& name, Figures figures) {
    endLine();
    report_.nextRow();
    figures();
    sayAt(namesColumn_, name);
    open_ = true;
  }

  template <typename Figures>
  void addName(const std::string& name, Figures figures) {
    sayAfter(0, ",");
    const int limit = kit::aPageSet().columns - 3;
    // The name and the "," or "." after it must end before the limit.
    if (kit::ppCol() + 1 + static_cast<int>(name.size()) + 1 <= limit) {
      sayAfter(1, name);
      return;
    }
    if (report_.pageFull()) {
      open_ = false;  // the line was ended by its ","
      startLine(name, figures);
      return;
    }
    kit::printPS(kit::ppRow() + 1, namesColumn_, name);
  }

  void endLine() {
    if (open_) sayAfter(0, ".");
    open_ = false;
  }

  bool any() const { return report_.begun(); }

 private:
  RankedReport& report_;
  int namesColumn_;
  bool open_ = false;
};

// What puts fielders on one line.
struct FieldingFigures {
  double catches = 0;
  double keeperCatches = 0;
  double stumpings = 0;
  double runOuts = 0;

  explicit FieldingFigures(const WorkArea& row)
      : catches(field(row, "CATCHES")),
        keeperCatches(field(row, "WKCATCH")),
        stumpings(field(row, "STUMPINGS")),
        runOuts(field(row, "FLDRUNOUTS")) {}
  double total() const { return catches + stumpings + runOuts; }
  bool sameLine(const FieldingFigures& other) const {
    return total() == other.total() && keeperCatches == other.keeperCatches &&
           stumpings == other.stumpings && runOuts == other.runOuts;
  }
};

std::string blanks(std::size_t count) {
  return std::string(count, ' ');
}

}  // namespace

void printFielding(bool nonQualifiers, bool note) {
  TLR_OP("PRINTFIELDING");
  WorkArea* ave = workspace().find("AVE");
  if (ave == nullptr) return;
  const AveKept kept(*ave);
  ave->setOrder(kFieldingOrder);
  RankedReport report(12);
  const int m = kit::aPageSet().margin;
  report.setLook(groupedLook("INDIVIDUAL DISMISSALS",
                             "Ordered by: Total Dismissals  -  Qualification: " + played(),
                             " POS   CATCHES    ST'S  R/O   PLAYER'S NAME" + blanks(45), m, 12));
  if (nonQualifiers) report.nonQualifierTitle("ALSO PLAYED", true);

  GroupedLines lines(report, m + 30);
  std::optional<FieldingFigures> line;
  std::string position;
  int place = 0;
  for (ave->goTop(); !ave->eof(); ave->skip()) {
    ++place;
    const FieldingFigures figures(*ave);
    const auto printFigures = [&] {
      sayAt(m + 1, position);
      std::string catches = pictured(figures.catches, "@Z 999");
      if (figures.keeperCatches > 0) {
        std::string keeper = " (" + std::to_string(static_cast<int>(figures.keeperCatches)) + ")";
        keeper.resize(std::max<std::size_t>(keeper.size(), 6), ' ');
        catches += keeper;
      } else {
        catches += blanks(6);
      }
      sayAfter(3, catches);
      sayAfter(2, pictured(figures.stumpings, "@Z 999"));
      sayAfter(3, pictured(figures.runOuts, "@Z 999"));
    };
    const std::string name = playerName(*ave);
    if (line && figures.sameLine(*line)) {
      lines.addName(name, printFigures);
    } else {
      // Tied players share a place: a line of the same total but other
      // figures shows none.
      const bool tied = line && figures.total() == line->total();
      position = nonQualifiers || tied ? blanks(3) : pictured(place, "@Z 999");
      line = figures;
      lines.startLine(name, printFigures);
    }
    output::checkAbort();
  }
  lines.endLine();
  if (note && lines.any()) {
    kit::printPS(kit::ppRow() + 3, 0,
                 "Any catches shown in brackets \"(n)\" identify those taken whilst as Wicket "
                 "Keeper.",
                 {.justify = print::kJustifyCentre, .font = kHeadingFont, .size = 12});
  }
}

void printAppearances(bool nonQualifiers) {
  TLR_OP("PRINTAPPEARANCES");
  WorkArea* ave = workspace().find("AVE");
  if (ave == nullptr) return;
  const AveKept kept(*ave);
  ave->setOrder(kAppearancesOrder);
  RankedReport report(12);
  const int m = kit::aPageSet().margin;
  report.setLook(groupedLook("APPEARANCES",
                             "Ordered by: Appearances  -  Qualification: " + played(),
                             " PLAYED   PLAYER'S NAME" + blanks(62), m, 12));
  if (nonQualifiers) report.nonQualifierTitle("ALSO APPEARED", true);

  GroupedLines lines(report, m + 10);
  std::optional<double> line;
  for (ave->goTop(); !ave->eof(); ave->skip()) {
    const double appearances = field(*ave, "PLAYED");
    const auto printFigures = [&] { sayAt(m + 1, pictured(appearances, "9,999")); };
    const std::string name = playerName(*ave);
    if (line && appearances == *line) {
      lines.addName(name, printFigures);
    } else {
      line = appearances;
      lines.startLine(name, printFigures);
    }
    output::checkAbort();
  }
  lines.endLine();
}

void printWkeeper(bool nonQualifiers) {
  TLR_OP("PRINTWKEEPER");
  WorkArea* ave = workspace().find("AVE");
  if (ave == nullptr) return;
  const AveKept kept(*ave);
  const bool per100Balls = ave->order() == kByesPer100BallsOrder;
  ave->setOrder(per100Balls ? kByesPer100BallsOrder : kByesPerDismissalOrder);
  RankedReport report(10);
  const int m = kit::aPageSet().margin;
  ReportLook look =
      groupedLook("WICKET KEEPER ANALYSIS",
                  std::string("Ordered by: Byes per ") + (per100Balls ? "100 Balls" : "Dismissal") +
                      "  -  Qualification: " +
                      qualification(analysis::currentThresholds().keeper, " Innings Kept Wicket",
                                    "All Keepers"),
                  "", m, 10);
  look.headings = {"                         INNINGS        DISMISSALS  BYES PER  BYES PER",
                   " POS  PLAYER'S NAME        KEPT   BYES   CT    ST  DISMISSAL 100 BALLS "};
  report.setLook(std::move(look));
  if (nonQualifiers) report.nonQualifierTitle("ALSO KEPT WICKET", true);

  int row = 0;
  std::optional<std::string> previous;
  for (ave->goTop(); !ave->eof(); ave->skip()) {
    ++row;
    const double byes = field(*ave, "WKBYES");
    const double per100 = ratio(byes, field(*ave, "WKBALLS")) * 100;
    const std::string tie = per100Balls ? xbase::str(per100, 6, 2) : numberText(ave->get("WKAVE"));
    const bool tied = previous && *previous == tie;
    previous = tie;
    report.nextRow();
    sayAt(m + 1, nonQualifiers || tied ? blanks(3) : pictured(row, "999"));
    sayAfter(2, playerName(*ave));
    sayAt(m + 27, numberText(ave->get("KEPTWKT")));
    sayAfter(3, numberText(ave->get("WKBYES")));
    sayAfter(3, pictured(ave->get("WKCATCH"), "@Z"));
    sayAfter(3, pictured(ave->get("WKSTUMP"), "@Z"));
    sayAfter(3, field(*ave, "WKAVE") == 999 ? "   -  " : pictured(ave->get("WKAVE"), "999.99"));
    sayAfter(4, pictured(per100, "999.99"));
    output::checkAbort();
  }
}

}  // namespace tlr::reports
