/*
 * Prints seven ranked batting reports over AVE, a row per record, with title, headings, pitch and
 * columns chosen by mode. registerBattingReport ties them to the job "BAT", which prints the
 * qualifiers first and then, if wanted, the non-qualifiers. Each pass builds a new BattingReport:
 * its constructor hands the look to a RankedReport, then print() walks AVE, prints and sums each
 * row and closes with a footer. Positions are given in row order, so AVE must already be ordered
 * and filtered for the mode. The totals of modes 4 and 5 reuse the column plan of the first
 * printed row.
 */
#include "reports/batting_report.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/threshold_texts.h"
#include "data/ages.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/text_layout.h"
#include "output/page_furniture.h"
#include "output/print_entry.h"
#include "output/print_run.h"
#include "platform/print/print_kit.h"
#include "reports/ranked_report.h"

namespace tlr::reports {
namespace {

using dbf::WorkArea;

// One batting report's look: everything above its rows.
struct BattingLayout {
  // Follows "BATTING" in the title, so it brings its own leading blank and dash.
  const char* titleSuffix;
  const char* orderingText;
  // May be negative: -1 starts the rows one column left of the page margin, to make room for a
  // wide report.
  int leftShift;  // the left column is the margin moved by this
  int cpi;        // the rows' pitch on a printer
  std::vector<const char*> headings;
  bool positioned;  // modes 4 and 5 print no position
  int nameGap;      // columns from the end of the position to the name
};

// Modes 1 to 7; mode 3 has its landscape form below.
const std::array<BattingLayout, 7> kLayouts{{
    {" - AVERAGES",
     "Best Average",
     0,
     12,
     {"                                                NOT     TOTAL   BEST",
      " POS  PLAYER'S NAME          PLAYED    INNS    OUTS      RUNS   SCORE    DUCKS   AVERAGE "},
     true,
     2},
    {" - AGGREGATE RUNS",
     "Most Aggregate Runs",
     3,
     10,
     {"                                               TOTAL     TEAM",
      " POS  PLAYER'S NAME          PLAYED    INNS     RUNS    CONTRIB "},
     true,
     2},
    {" - BEST INDIVIDUAL SCORE",
     "Best Individual Score",
     8,
     10,
     {" POS  PLAYER'S NAME          BEST SCORE   AGE"},
     true,
     2},
    {" - MODE OF DISMISSALS",
     "Most Innings",
     -1,
     17,
     {"                                     NOT                                    RUN          "
      "      HIT     OTHER",
      " PLAYER'S NAME              INNS     OUT    CAUGHT    BOWLED      LBW       OUT     STUMPED"
      "    WKT      OUT"},
     false,
     1},
    {" - SCORE RANGES",
     "Most Runs Scored",
     -1,
     17,
     {" PLAYER'S NAME                    DNB       DUCK      1-9      10-19     20-29     30-39   "
      "  40-49     50-74     75-99      100+ "},
     false,
     1},
    {" - STRIKE RATE",
     "Highest Strike Rate",
     0,
     10,
     {"                           MATCHES                   BALLS     STRIKE ",
      " POS  PLAYER'S NAME         PLAYED   INNS    RUNS    FACED      RATE  "},
     true,
     2},
    {" - DOTS CHEWED",
     "Lowest % Dots Chewed",
     0,
     10,
     {"                            MATCHES            BALLS     DOT",
      " POS  PLAYER'S NAME          PLAYED    INNS    FACED    BALLS     %   "},
     true,
     2},
}};

// Replaces the third entry of kLayouts when mode 3 is printed in landscape. The finer pitch and
// the shift to the left make room for the details text after the score.
const BattingLayout kBestScoreLandscape{
    " - BEST INDIVIDUAL SCORE",
    "Best Individual Score",
    -5,
    17,
    {" POS    PLAYER'S NAME           SCORE  < < <            H I G H E S T     I N D I V I D U "
     "A L     S C O R E     D E T A I L S            > > >"},
    true,
    4};

// The columns of counts with their shares: the dismissals of mode 4 (of
// the innings) and the score ranges of mode 5 (of the innings and the
// matches without a bat).
struct CountColumn {
  // A numeric field of AVE. Its stored width also decides how many cells the count gets.
  const char* field;
  int gap;  // blanks before the count
};
// The order must match the headings of mode 4 and the dashes of kDismissalRule, since the columns
// are laid out one after another from this list.
constexpr std::array<CountColumn, 8> kDismissals{{{"NOTOUTS", 1},
                                                  {"BATCAUGHT", 2},
                                                  {"BATBOWLED", 2},
                                                  {"BATLBW", 2},
                                                  {"RUNOUT", 2},
                                                  {"BATSTUMPED", 2},
                                                  {"BATHITWKT", 2},
                                                  {"BATOTHER", 2}}};
// SCOREDNB must stay first: the footer takes the first sum as the matches without a bat.
constexpr std::array<CountColumn, 10> kScoreRanges{{{"SCOREDNB", 2},
                                                    {"SCORE0", 2},
                                                    {"SCOREU10", 2},
                                                    {"SCOREU20", 2},
                                                    {"SCOREU30", 2},
                                                    {"SCOREU40", 2},
                                                    {"SCOREU50", 2},
                                                    {"SCOREU75", 2},
                                                    {"SCOREU100", 2},
                                                    {"SCOREO100", 2}}};
// Three digits and the percent sign, so a full 100% fits.
constexpr int kShareWidth = 4;  // "@Z 999%"

// The dashes appear as such in a text file; on a printer rule() uses just the length.
const char* const kDismissalRule =
    "----   -------  -------   -------   -------   -------   -------   ------   ------";
const char* const kScoreRangeRule =
    "--------- --------- ---------  --------  --------  --------  --------   --------   -------   "
    "-------";

// Marks figures of players whose row counts missing ball or dot data.
const kit::PrintSettings kWarning{.foreground = print::kColourRed};

std::string blanks(std::size_t count) {
  return std::string(count, ' ');
}

int fieldWidth(const WorkArea& row, const char* name) {
  return row.get(name).asNumberWithFormat().width;
}

// Where the counts and shares of one count-and-share row stand: each
// count's first column and each share's first column.
struct CountPlan {
  std::vector<int> countColumns;
  // Kept for the footer, which lines its totals up with the last digit of each count.
  std::vector<int> countWidths;
  std::vector<int> shareColumns;
};

// Walks the columns from left to right: the gap, the count, one blank, then the share. With a
// start of 33 and fields four wide, the first dismissal has its count at 34 and its share at 39;
// the share ends at 42, so the next count, two blanks on, stands at 45.
template <std::size_t N>
CountPlan planCounts(const std::array<CountColumn, N>& columns, const WorkArea& row, int start) {
  CountPlan plan;
  int column = start;
  for (const CountColumn& c : columns) {
    const int width = fieldWidth(row, c.field);
    column += c.gap;
    plan.countColumns.push_back(column);
    plan.countWidths.push_back(width);
    column += width + 1;
    plan.shareColumns.push_back(column);
    column += kShareWidth;
  }
  return plan;
}

// One pass over AVE in one mode. The sums and the column plan live in the object, so it serves for
// a single print().
class BattingReport {
 public:
  // A mode outside 1 to 7 becomes 1 before it is used as an index into kLayouts.
  BattingReport(int mode, bool nonQualifiers, bool landscape)
      : mode_(mode < 1 || mode > 7 ? 1 : mode),
        nonQualifiers_(nonQualifiers),
        layout_(mode_ == 3 && landscape ? kBestScoreLandscape : kLayouts[mode_ - 1]),
        landscapeBest_(mode_ == 3 && landscape),
        report_(layout_.cpi) {
    const kit::PageSettings& page = kit::aPageSet();
    left_ = page.margin + layout_.leftShift;
    // The first column after the name. The figures of a row are placed from here, whatever the
    // length of the name.
    figures_ = left_ + 29;
    ReportLook look;
    look.title = std::string("BATTING") + layout_.titleSuffix;
    look.subTitle = std::string("Ordered by: ") + layout_.orderingText + "  -  Qualification: " +
                    analysis::qualFilter("BAT", output::reportRun().qualification);
    for (const char* line : layout_.headings) look.headings.emplace_back(line);
    look.column = left_;
    look.cpi = layout_.cpi;
    report_.setLook(std::move(look));
    // The team's runs are the whole for the share in mode 2. They stay 0 when TEAMRECS is not open
    // or has no current row.
    if (dbf::WorkArea* teamRecs = workspace().find("TEAMRECS"); teamRecs && !teamRecs->eof()) {
      teamRuns_ = teamRecs->get("CBATRUNS").asNumber();
    }
  }

  void print() {
    WorkArea* ave = workspace().find("AVE");
    if (ave == nullptr) return;
    if (nonQualifiers_) report_.nonQualifierTitle("ALSO BATTED", false);
    // New for each pass, so the ranking starts from the top.
    Positions positions;
    bool any = false;
    // The loop moves on inside its body: printing and adding both read the current row, so both
    // must come before skip().
    for (ave->goTop(); !ave->eof();) {
      report_.nextRow();
      printRow(*ave, positions);
      any = true;
      addToTotals(*ave);
      ave->skip();
      output::checkAbort();
    }
    // An empty report gets no footer, and neither does the block of non-qualifiers, so the printed
    // totals cover the qualifiers alone.
    if (any && !nonQualifiers_) footer(*ave);
  }

 private:
  // The value the mode ranks by, as a text for Positions to compare. It must follow the order AVE
  // is in for that mode, or equal players would not stand next to each other. Modes 6 and 7 have
  // no stored field for it here and work it out: 150 runs off 120 balls is a strike rate of 125.
  std::string tieValue(const WorkArea& row) const {
    switch (mode_) {
      case 1:
        return numberText(row.get("BATAVE"));
      case 3:
        return numberText(row.get("BESTSCORE"));
      case 4:
        return numberText(row.get("INNINGS"));
      case 6:
        return tieText(ratio(field(row, "BATRUNS"), field(row, "BALLSFACED")) * 100);
      case 7:
        return tieText(ratio(field(row, "DOTBALLSFA"), field(row, "BALLSFACED")) * 100);
      default:  // 2 and 5
        return numberText(row.get("BATRUNS"));
    }
  }

  void printRow(const WorkArea& row, Positions& positions) {
    const std::string tie = tieValue(row);
    if (layout_.positioned) {
      // Non-qualifiers get four blanks, which keeps their names under those of the ranked players.
      const std::string position = nonQualifiers_ ? blanks(4) : positions.next(tie);
      sayAt(left_, position);
      sayAfter(layout_.nameGap, playerName(row));
    } else {
      sayAt(left_ + layout_.nameGap, playerName(row));
    }
    // Sets the print column, so the first sayAfter counts from here and not from the end of the
    // name.
    kit::ppCol(figures_);
    switch (mode_) {
      case 1:
        averagesRow(row);
        break;
      case 2:
        aggregateRow(row);
        break;
      case 3:
        bestScoreRow(row);
        break;
      case 4:
        countsRow(row, kDismissals, row.get("INNINGS").asNumber());
        break;
      case 5:
        // The matches without a bat are one of the columns, so they belong to the whole: with 18
        // innings and 2 such matches the whole is 20 and their share 10%.
        countsRow(row, kScoreRanges, field(row, "INNINGS") + field(row, "SCOREDNB"));
        break;
      case 6:
        strikeRateRow(row);
        break;
      default:
        dotsRow(row);
        break;
    }
  }

  // A player without an innings shows DNB in place of a zero.
  static std::string inningsText(const WorkArea& row) {
    return field(row, "INNINGS") == 0 ? " DNB" : numberText(row.get("INNINGS"));
  }

  void averagesRow(const WorkArea& row) {
    const bool batted = field(row, "INNINGS") != 0;
    // A row whose CODE is not above 0 leaves its not outs and its best score blank, while its
    // matches, innings and runs still print.
    const bool player = field(row, "CODE") > 0;
    sayAfter(1, numberText(row.get("PLAYED")));
    sayAfter(4, inningsText(row));
    sayAfter(4, field(row, "NOTOUTS") == 0 || !player ? blanks(4) : numberText(row.get("NOTOUTS")));
    sayAfter(4, batted ? pictured(row.get("BATRUNS"), "99,999") : blanks(6));
    // Three digits and two cells for the star make five, the same as the blanks of the other case.
    sayAfter(4, batted && player ? pictured(row.get("BESTSCORE"), "999") +
                                       (row.get("BESTNO").asLogical() ? " *" : "  ")
                                 : blanks(5));
    // The share of innings that were ducks: 3 in 12 prints 25%, and @Z leaves a zero blank.
    sayAfter(4, pictured(ratio(field(row, "DUCKS"), field(row, "INNINGS")) * 100, "@Z 999%"));
    if (!batted) return;
    // An average stored as 999 stands for one that cannot be worked out and prints as "Open", in
    // the same six cells.
    sayAfter(4, field(row, "BATAVE") == 999 ? "  Open" : pictured(row.get("BATAVE"), "999.99"));
  }

  void aggregateRow(const WorkArea& row) {
    sayAfter(1, numberText(row.get("PLAYED")));
    sayAfter(4, inningsText(row));
    sayAfter(4, pictured(row.get("BATRUNS"), "99,999"));
    // The player's part of the team's runs: 450 of 3,000 is 15.00%.
    sayAfter(4, pictured(ratio(field(row, "BATRUNS"), teamRuns_) * 100, "999.99%"));
  }

  void bestScoreRow(const WorkArea& row) {
    const bool notOut = row.get("BESTNO").asLogical();
    const std::string score = pictured(row.get("BESTSCORE"), "999");
    if (landscapeBest_) {
      sayAfter(4, score + (notOut ? "*" : " "));
      sayWrapped(kit::ppCol() + 2, kit::trimmed(row.get("BSDETAILS").asText()));
      return;
    }
    // " n/o" and its blanks are both four cells, so the age column stays in place.
    sayAfter(2, score + (notOut ? " n/o" : blanks(4)));
    const xbase::Value born = row.get("DOB");
    // The age on the day of the best score, not today's. Without a date of birth a fixed text
    // takes its place.
    const std::string age =
        born.asDate().isEmpty() ? "<no DoB>" : calcAge(born, row.get("BESTBATDT"));
    sayAfter(kit::aPageSet().textFile ? 4 : 3, age);
  }

  // Prints each count with its share of `whole`; both column lists come here. The positions come
  // from planCounts, never from the print column, so a blank zero moves nothing.
  template <std::size_t N>
  void countsRow(const WorkArea& row, const std::array<CountColumn, N>& columns, double whole) {
    const bool dismissals = mode_ == 4;
    // Mode 4 starts with the innings; mode 5's counts start 3 further.
    int start = figures_;
    // In mode 4 the innings take four cells from figures_, and the dismissals are laid out after
    // them.
    if (dismissals) {
      sayAt(figures_, pictured(row.get("INNINGS"), "9999"));
      start = figures_ + 4;
    } else {
      start = left_ + 32;
    }
    const CountPlan plan = planCounts(columns, row, start);
    for (std::size_t i = 0; i < N; ++i) {
      const xbase::Value count = row.get(columns[i].field);
      sayAt(plan.countColumns[i], pictured(count, "@Z"));
      sayAt(plan.shareColumns[i], pictured(ratio(count.asNumber(), whole) * 100, "@Z 999%"));
    }
    // The first row's plan is kept for the footer, which runs when AVE has passed its last row.
    if (!plan_) plan_ = plan;
  }

  void strikeRateRow(const WorkArea& row) {
    sayAfter(1, pictured(row.get("PLAYED"), "999"));
    if (field(row, "INNINGS") == 0) {
      sayAfter(4, "  << not batted >>");
      return;
    }
    sayAfter(4, pictured(row.get("INNINGS"), "999"));
    sayAfter(2, pictured(row.get("BATRUNS"), "99,999"));
    // A MISBATBALL above 0 prints the balls and the rate in the warning colour, since some of the
    // balls behind them are missing.
    const kit::PrintSettings look = field(row, "MISBATBALL") > 0 ? kWarning : kit::PrintSettings{};
    const double faced = field(row, "BALLSFACED");
    // There was an innings but no balls are recorded, so no rate can be given.
    if (faced == 0) {
      sayAfter(4, "<< missing data >>", look);
      return;
    }
    sayAfter(4, pictured(faced, "9,999"), look);
    sayAfter(6, pictured(ratio(field(row, "BATRUNS"), faced) * 100, "999.9"), look);
  }

  void dotsRow(const WorkArea& row) {
    sayAfter(1, pictured(row.get("PLAYED"), "999"));
    if (field(row, "INNINGS") == 0) {
      sayAfter(4, "  << not batted >>");
      return;
    }
    sayAfter(6, pictured(row.get("INNINGS"), "999"));
    // Missing balls or missing dot balls are enough for the warning, as the percentage needs both.
    const kit::PrintSettings look =
        field(row, "MISBATBALL") + field(row, "MISBATDOTS") > 0 ? kWarning : kit::PrintSettings{};
    const double faced = field(row, "BALLSFACED");
    if (faced == 0) {
      sayAfter(3, "<< missing data >>", look);
      return;
    }
    sayAfter(3, pictured(faced, "99,999"), look);
    sayAfter(3, pictured(row.get("DOTBALLSFA"), "99,999"), look);
    // Dot balls in a hundred faced: 45 out of 120 is 37.5%.
    sayAfter(3, pictured(ratio(field(row, "DOTBALLSFA"), faced) * 100, "999.9%"), look);
  }

  void addToTotals(const WorkArea& row) {
    if (mode_ != 4 && mode_ != 5) return;
    totalInnings_ += field(row, "INNINGS");
    // Generic because the two lists differ in length and so in type.
    const auto add = [&](const auto& columns) {
      // Takes effect on the first row; later calls find the size already right and keep the sums.
      sums_.resize(columns.size(), 0);
      for (std::size_t i = 0; i < columns.size(); ++i) sums_[i] += field(row, columns[i].field);
    };
    if (mode_ == 4) {
      add(kDismissals);
    } else {
      add(kScoreRanges);
    }
  }

  // The footer of the qualifier block: the not-out footnote or the totals.
  void footer(const WorkArea&) {
    const int margin = kit::aPageSet().margin;
    if (mode_ == 1) {
      kit::printPS(kit::ppRow() + 2, margin + 68, "* denotes Not Out");
      return;
    }
    // Without a plan no row was printed, and there is nothing to line the totals up with.
    if ((mode_ != 4 && mode_ != 5) || !plan_) return;
    const bool dismissals = mode_ == 4;
    rule(dismissals ? margin + 28 : margin + 30, dismissals ? kDismissalRule : kScoreRangeRule);
    kit::printPS(kit::ppRow() + 1, dismissals ? margin + 15 : margin + 10,
                 "TOTALS:", {.size = 10, .style = print::kStyleBold});
    double whole = totalInnings_;
    // Five cells that start one column before figures_ end in the same column as the four-cell
    // innings of the rows.
    if (dismissals) {
      // Right under the innings column.
      sayAt(figures_ - 1, pictured(totalInnings_, "9,999"));
    } else {
      // The same whole as the rows use, so the shares in the totals compare with those above them.
      whole += sums_.empty() ? 0 : sums_[0];  // the innings and the matches without a bat
    }
    // A share of the whole (every innings caught) needs the fourth cell.
    for (std::size_t i = 0; i < sums_.size(); ++i) {
      // Lines up the last digits: a count at column 34, three wide, has its end at 37, so the
      // four-cell total starts at 33 and both finish in column 36.
      const int countEnd = plan_->countColumns[i] + plan_->countWidths[i];
      sayAt(countEnd - 4, pictured(sums_[i], "9999"));
      sayAt(plan_->shareColumns[i], pictured(ratio(sums_[i], whole) * 100, "999%"));
    }
  }

  // The rule over the totals: dashes in a text file, underlined blanks on a
  // printer.
  static void rule(int column, std::string rule) {
    if (kit::aPageSet().textFile) {
      kit::printPS(kit::ppRow() + 1, column, rule);
      return;
    }
    // With the dashes gone the text is all blanks and prints as one underlined stretch of the same
    // length.
    for (char& c : rule) {
      if (c == '-') c = ' ';
    }
    kit::printPS(kit::ppRow() + 1, column, rule, {.style = print::kStyleUnderline});
  }

  // Members are initialised in the order they are declared: layout_ needs mode_, and report_ needs
  // layout_, so this order must stay.
  int mode_;
  bool nonQualifiers_;
  // Refers to one of the constants above, which outlive the report; nothing is copied.
  const BattingLayout& layout_;
  bool landscapeBest_;
  RankedReport report_;
  int left_ = 0;
  int figures_ = 0;
  double teamRuns_ = 0;
  double totalInnings_ = 0;
  // One sum per count column, in the order of the column list, so an index here also fits plan_.
  std::vector<double> sums_;
  std::optional<CountPlan> plan_;
};

}  // namespace

void printBatting(int mode, bool nonQualifiers, bool landscape) {
  TLR_OP("PRINTBATTING");
  BattingReport(mode, nonQualifiers, landscape).print();
}

void registerBattingReport() {
  output::registerJobPrinter("BAT", [](output::PrintRequest& request) {
    dbf::WorkArea* ave = workspace().find("AVE");
    if (ave == nullptr) return;
    const AveKept kept(*ave);
    const int style = request.params->reportStyle;
    printBatting(style, false, request.landscape);
    // With no threshold set nobody can miss the qualification, so the second pass is left out.
    if (request.nonQualifiers && analysis::currentThresholds().batting > 0) {
      nonQualifierPass("BAT", [&] { printBatting(style, true, request.landscape); });
    }
  });
}

}  // namespace tlr::reports
