/*
 * Prints a ranked bowling table from the AVE work area in one of nine layouts picked by mode.
 * BowlingReport copies the layout's headings and pitch into a RankedReport, then walks AVE from
 * top to end, printing a name and the mode's figures for every row. print() sets neither order nor
 * filter, so both must be in place beforehand. Qualifiers and non-qualifiers are printed by
 * separate BowlingReport objects that share the hundredBallOvers flag. The qualifiers must go
 * first, because their pass clears the flag that decides on the closing note.
 */
#include "reports/bowling_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/threshold_texts.h"
#include "data/ages.h"
#include "data/overs.h"
#include "kit/date_text.h"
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

// One bowling report's look: everything above its rows.
struct BowlingLayout {
  const char* titleSuffix;
  const char* orderingText;
  // Added to the page margin, so 5 moves the whole report right and -4 moves it left; the name and
  // figure columns move with it.
  int leftShift;  // the left column is the margin moved by this
  int cpi;        // the rows' pitch on a printer
  // Non-zero just for the landscape best bowling layout, whose heading is set at 12 while its rows
  // run at 17.
  int headingCpi;
  std::vector<const char*> headings;
  bool positioned;  // mode 6 prints no position
};

// Modes 1 to 9; mode 1's headings in the runs-first style (the
// wickets-first ones below), mode 3 in portrait (landscape below).
const std::array<BowlingLayout, 9> kLayouts{{
    {" - AVERAGES",
     "Lowest Average",
     0,
     12,
     0,
     {"                            INNINGS                                               STRIKE",
      " POS  PLAYER'S NAME          BOWLED   OVERS   MDNS   RUNS   WKTS   AVERAGE  ECON   RATE"},
     true},
    {" - WICKETS TAKEN",
     "Most Wickets Taken",
     0,
     10,
     0,
     {" POS  PLAYER'S NAME            OVERS    WICKETS    %      5-FER   10-FER"},
     true},
    {" - BEST BOWLING",
     "Best Bowling Figures",
     0,
     10,
     0,
     {" POS  PLAYER'S NAME           BEST BOWLING FIGURES     AGE"},
     true},
    {" - WORKLOAD (OVERS)",
     "Most Overs Bowled",
     0,
     10,
     0,
     {" POS  PLAYER'S NAME            OVERS     %     BALLS   No-balls  Wides"},
     true},
    {" - MODE OF DISMISSALS",
     "Most Wickets Taken",
     0,
     12,
     0,
     {"                             TOTAL                                           HIT",
      " POS  PLAYER'S NAME         WICKETS   CAUGHT    BOWLED     LBW    STUMPED    WKT"},
     true},
    {" - WHICH BATTERS DISMISSED",
     "Most Wickets Taken",
     0,
     12,
     0,
     {"                         <  W H I C H   B A T T E R S   W E R E   D I S M I S S E D  >",
      " PLAYER'S NAME           1     2     3     4     5     6     7     8     9     10    11"},
     false},
    {" - ECONOMY RATE",
     "Lowest Economy Rate",
     5,
     10,
     0,
     {"                                                    ECONOMY",
      " POS  PLAYER'S NAME              OVERS       RUNS     RATE "},
     true},
    {" - STRIKE RATE",
     "Lowest Strike Rate",
     5,
     10,
     0,
     {"                                                   STRIKE",
      " POS  PLAYER'S NAME             OVERS    WICKETS    RATE"},
     true},
    {" - DOT BALLS BOWLED",
     "Highest % Dots Bowled",
     5,
     10,
     0,
     {"                               BALLS       DOT        %",
      " POS  PLAYER'S NAME            BOWLED     BALLS      DOTS "},
     true},
}};

// Replaces the last heading line of mode 1 when wickets come before runs. It has to stay in step
// with the swap in averagesRow, and AVERAGE starts in the same column in both versions.
const char* const kWicketsFirstAverages =
    " POS  PLAYER'S NAME          BOWLED   OVERS   MDNS  WKTS   RUNS    AVERAGE  ECON   RATE";

// Stands in for the third entry of kLayouts when mode 3 is printed in landscape. The two adjacent
// literals join into a single heading line.
const BowlingLayout kBestBowlingLandscape{
    " - BEST BOWLING",
    "Best Bowling Figures",
    -4,
    17,
    12,
    {" POS  PLAYER'S NAME               < < <           B E S T     B O W L I N G     F I G U "
     "R E S     A N D     D E T A I L S           > > >"},
    true};

// The dismissals of mode 5, each a count and its share of the wickets,
// with the blanks before the count that put it under its heading.
struct CountColumn {
  const char* field;
  int gap;
};
// The order must follow the headings of mode 5 from CAUGHT to HIT WKT, since dismissalsRow prints
// the columns in this order without checking them against the heading.
constexpr std::array<CountColumn, 5> kDismissals{
    {{"BOWLCAUGHT", 3}, {"BOWLBOWLED", 3}, {"BOWLLBW", 2}, {"BOWLSTUMPE", 3}, {"BOWLHITWKT", 2}}};

const char* const kHundredBallNote =
    "Be aware that the above \"OVERS\" data contains artificial 5-ball-overs calculated from "
    "HUNDRED matches!";

// Whether a printed row of this report (its qualifiers and non-qualifiers)
// holds overs of hundred-ball matches.
bool hundredBallOvers = false;

// Both forms are eight characters wide, so whole and part overs keep their units in one column:
// the two blanks take the place of the point and the decimal.
std::string oversText(const xbase::Value& overs) {
  return oversHasDec(overs.asNumber()) ? pictured(overs, "99,999.9")
                                       : pictured(overs, "99,999") + "  ";
}

// The dash is padded to five characters, the width of the picture, so a bowler without wickets
// doesn't shift the columns after it.
std::string wicketsText(const WorkArea& row) {
  return field(row, "BOWLWKTS") == 0 ? "    -" : pictured(row.get("BOWLWKTS"), "9,999");
}

// Rounds first because std::to_string on a double would write 3 as "3.000000".
std::string plainNumber(double n) {
  return std::to_string(std::llround(n));
}

// "3 wickets for 25 runs", or runs first in the wickets-first style.
std::string bestFigures(const WorkArea& row, bool wicketsFirst) {
  const double wickets = field(row, "BESTBWKTS");
  const double runs = field(row, "BESTBRUNS");
  const std::string w = plainNumber(wickets) + " wicket" + kit::plural(wickets);
  const std::string r = plainNumber(runs) + " run" + kit::plural(runs);
  return wicketsFirst ? r + " for " + w : w + " for " + r;
}

// Falls back to wickets before runs when CONTROL isn't open or has no current row. The null test
// has to come first, as the later ones use the pointer.
bool wicketsFirstStyle() {
  dbf::WorkArea* control = workspace().find("CONTROL");
  return control != nullptr && !control->eof() && control->get("AUSSCORE").asLogical();
}

class BowlingReport {
 public:
  // A mode outside 1 to 9 becomes 1, which keeps the index mode_ - 1 inside kLayouts. Landscape
  // changes the layout for mode 3 alone; the other modes ignore it here.
  BowlingReport(int mode, bool nonQualifiers, bool landscape, bool note)
      : mode_(mode < 1 || mode > 9 ? 1 : mode),
        nonQualifiers_(nonQualifiers),
        note_(note),
        layout_(mode_ == 3 && landscape ? kBestBowlingLandscape : kLayouts[mode_ - 1]),
        landscapeBest_(mode_ == 3 && landscape),
        wicketsFirst_(wicketsFirstStyle()),
        report_(layout_.cpi) {
    const kit::PageSettings& page = kit::aPageSet();
    left_ = page.margin + layout_.leftShift;
    // The figures start 28 columns right of the left edge, leaving room for position and name.
    // Several rows set their own start relative to this or to left_.
    figures_ = left_ + 28;
    ReportLook look;
    look.title = std::string("BOWLING") + layout_.titleSuffix;
    look.subTitle = std::string("Ordered by: ") + layout_.orderingText + "  -  Qualification: " +
                    analysis::qualFilter("BOWL", output::reportRun().qualification);
    for (const char* line : layout_.headings) look.headings.emplace_back(line);
    // Changes the copy held in the look, not the shared layout table, so the next report starts
    // from the standard headings again.
    if (mode_ == 1 && wicketsFirst_) look.headings.back() = kWicketsFirstAverages;
    look.column = left_;
    look.cpi = layout_.cpi;
    look.headingCpi = layout_.headingCpi;
    report_.setLook(std::move(look));
    // The team totals are the bases for the percentages of modes 2 and 4. They stay zero when
    // TEAMRECS is not open or has no current row.
    if (dbf::WorkArea* teamRecs = workspace().find("TEAMRECS"); teamRecs && !teamRecs->eof()) {
      teamWickets_ = teamRecs->get("OTOTWKTS").asNumber();
      teamOvers_ = teamRecs->get("COVERS").asNumber();
    }
  }

  void print() {
    WorkArea* ave = workspace().find("AVE");
    if (ave == nullptr) return;
    // Cleared by the qualifiers' block alone. The non-qualifiers' block keeps what the first one
    // found, so its note also covers hundred-ball overs printed earlier.
    if (!nonQualifiers_) hundredBallOvers = false;
    if (nonQualifiers_) report_.nonQualifierTitle("ALSO BOWLED", true);
    Positions positions;
    for (ave->goTop(); !ave->eof();) {
      report_.nextRow();
      printRow(*ave, positions);
      // Both tests are needed: a row with hundred-ball data doesn't call for the note in a mode
      // that prints no overs, such as best bowling.
      if (field(*ave, "HUNDBALLS") > 0 && countsHundredBalls()) hundredBallOvers = true;
      ave->skip();
      output::checkAbort();
    }
    // With note_ false the flag is left standing, so a following non-qualifiers' block can still
    // print the note.
    if (note_ && hundredBallOvers) {
      kit::printPS(kit::ppRow() + 2, 0, kHundredBallNote,
                   {.justify = print::kJustifyCentre,
                    .font = "Times New Roman",
                    .size = 10,
                    .style = print::kStyleBold,
                    .foreground = print::kColourRed});
    }
  }

 private:
  // The reports whose figures hold overs.
  bool countsHundredBalls() const {
    return mode_ == 1 || mode_ == 2 || mode_ == 4 || mode_ == 7 || mode_ == 8;
  }

  // Builds the key that printRow passes to positions.next, from the figures the mode ranks by.
  // Best bowling needs wickets and runs together, since equal wickets for different runs are not a
  // tie. Mode 9 has no stored percentage here and works it out: 30 dots in 60 balls give 50.
  std::string tieValue(const WorkArea& row) const {
    switch (mode_) {
      case 1:
        return numberText(row.get("BOWLAVE"));
      case 3:
        return numberText(row.get("BESTBWKTS")) + numberText(row.get("BESTBRUNS"));
      case 4:
        return numberText(row.get("OVERS"));
      case 7:
        return numberText(row.get("RUNSOVER"));
      case 8:
        return numberText(row.get("STRIKERATE"));
      case 9:
        return tieText(ratio(field(row, "DOTBALLSBO"), field(row, "BALLS")) * 100);
      default:  // 2, 5 and 6
        return numberText(row.get("BOWLWKTS"));
    }
  }

  void printRow(const WorkArea& row, Positions& positions) {
    const std::string tie = tieValue(row);
    if (layout_.positioned) {
      // A non-qualifier gets four blanks in place of a position and doesn't advance the numbering.
      sayAt(left_, nonQualifiers_ ? std::string(4, ' ') : positions.next(tie));
      sayAfter(2, playerName(row));
    } else {
      sayAt(left_ + 1, playerName(row));
    }
    // Fixes the starting column whatever the length of the name, so the gaps in the row methods
    // count from the same place.
    kit::ppCol(figures_);
    switch (mode_) {
      case 1:
        averagesRow(row);
        break;
      case 2:
        wicketsRow(row);
        break;
      case 3:
        bestBowlingRow(row);
        break;
      case 4:
        workloadRow(row);
        break;
      case 5:
        dismissalsRow(row);
        break;
      case 6:
        for (int position = 1; position <= 11; ++position) {
          // The fields are named OUT1 to OUT11, one per batting position. The first is placed at
          // left_ + 23 rather than at figures_, because this layout has no position column; the
          // rest follow at a fixed gap.
          const xbase::Value count = row.get("OUT" + std::to_string(position));
          if (position == 1) {
            sayAt(left_ + 23, pictured(count, "@Z"));
          } else {
            sayAfter(3, pictured(count, "@Z"));
          }
        }
        break;
      case 7:
        sayAfter(2, oversText(row.get("OVERS")));
        sayAfter(4, pictured(row.get("BOWLRUNS"), "99,999"));
        sayAfter(5, numberText(row.get("RUNSOVER")));
        break;
      case 8:
        sayAfter(1, oversText(row.get("OVERS")));
        sayAfter(4, pictured(row.get("BOWLWKTS"), "@Z 9,999"));
        sayAfter(5, pictured(row.get("STRIKERATE"), "999.9"));
        break;
      // Mode 9, the one value left after the constructor has limited the range.
      default:
        dotBallsRow(row);
        break;
    }
  }

  // Without wickets, average and strike rate have no divisor and show a dash, while the economy
  // rate is still printed. Runs and wickets may swap places: with their gaps they take 15 columns
  // either way, so the figures after them don't move.
  void averagesRow(const WorkArea& row) {
    const bool wickets = field(row, "BOWLWKTS") != 0;
    sayAfter(0, pictured(row.get("MATCHESBLD"), "9,999"));
    sayAfter(2, oversText(row.get("OVERS")));
    sayAfter(2, pictured(row.get("MAIDENS"), "@Z"));
    const std::string runs = pictured(row.get("BOWLRUNS"), "99,999");
    sayAfter(2, wicketsFirst_ ? wicketsText(row) : runs);
    sayAfter(2, wicketsFirst_ ? runs : wicketsText(row));
    sayAfter(3, wickets ? numberText(row.get("BOWLAVE")) : "   -  ");
    sayAfter(2, numberText(row.get("RUNSOVER")));
    sayAfter(2, wickets ? numberText(row.get("STRIKERATE")) : "   - ");
  }

  void wicketsRow(const WorkArea& row) {
    const double wickets = field(row, "BOWLWKTS");
    sayAfter(0, oversText(row.get("OVERS")));
    sayAfter(4, wicketsText(row));
    // The bowler's share of the team's wickets: 20 out of 80 gives 25.0%.
    sayAfter(3, wickets == 0 ? "    -" : pictured(ratio(wickets, teamWickets_) * 100, "999.9%"));
    sayAfter(4, pictured(row.get("FIVEWKTS"), "@Z"));
    sayAfter(3, pictured(row.get("TENWKTS"), "@Z"));
  }

  void bestBowlingRow(const WorkArea& row) {
    if (landscapeBest_) {
      // The narrative lines up under its heading a little further right in
      // a text file.
      const int column = figures_ + (kit::aPageSet().textFile ? 6 : 0);
      // Landscape prints the stored description of the performance, wrapped, in place of the short
      // figures and the age.
      sayWrapped(column, kit::trimmed(row.get("BESTBOWL").asText()));
      return;
    }
    std::string figures = bestFigures(row, wicketsFirst_);
    // Pads to 23 characters so the ages line up: "3 wickets for 25 runs" has 21 and gains two
    // blanks, while "10 wickets for 100 runs" fits exactly. Taking the larger size keeps resize
    // from cutting a longer text.
    figures.resize(std::max<std::size_t>(figures.size(), 23), ' ');
    sayAt(figures_ + 2, figures);
    const xbase::Value born = row.get("DOB");
    // The age is the one on the day of the best bowling, not on the day of printing.
    sayAfter(2, born.asDate().isEmpty() ? "<no DoB>" : calcAge(born, row.get("BESTBOWLDT")));
  }

  // Two different bases are used: overs are a share of the team's overs, but no-balls and wides
  // are a share of the bowler's own balls, so 6 wides in 300 balls show 2%.
  void workloadRow(const WorkArea& row) {
    const double balls = field(row, "BALLS");
    sayAfter(0, oversText(row.get("OVERS")));
    sayAfter(1, pictured(ratio(field(row, "OVERS"), teamOvers_) * 100, "999.9%"));
    sayAfter(1, pictured(row.get("BALLS"), "@Z 999,999"));
    for (const char* extra : {"NOBALLS", "WIDES"}) {
      sayAfter(2, pictured(row.get(extra), "@Z"));
      sayAfter(1, pictured(ratio(field(row, extra), balls) * 100, "@Z 999%"));
    }
  }

  // Each kind of dismissal is shown as a share of this bowler's wickets, not the team's: 5 caught
  // out of 20 wickets is 25%. Zero counts and shares print as blanks.
  void dismissalsRow(const WorkArea& row) {
    const double wickets = field(row, "BOWLWKTS");
    sayAt(left_ + 29, numberText(row.get("BOWLWKTS")));
    for (const CountColumn& column : kDismissals) {
      sayAfter(column.gap, pictured(row.get(column.field), "@Z"));
      sayAfter(1, pictured(ratio(field(row, column.field), wickets) * 100, "@Z 999%"));
    }
  }

  void dotBallsRow(const WorkArea& row) {
    const double balls = field(row, "BALLS");
    const double dots = field(row, "DOTBALLSBO");
    // Printed before the missing-data test, so the balls bowled still appear on a row whose dot
    // balls can't be shown.
    sayAfter(2, pictured(row.get("BALLS"), "@Z"));
    // A bowler whose dot balls were all recorded, none of them dots, shows
    // his 0 %; only dot balls missing from some match make the data
    // missing.
    if (dots == 0 && field(row, "MISBOWLDOT") > 0) {
      sayAfter(4, "<< missing data >>");
      return;
    }
    sayAfter(5, pictured(row.get("DOTBALLSBO"), "@Z"));
    // For example, 45 dots in 120 balls give 37.5%.
    sayAfter(5, pictured(ratio(dots, balls) * 100, "999.9%"));
  }

  int mode_;
  bool nonQualifiers_;
  bool note_;
  // A reference into the constant tables above, which outlive the report, so no copy of the
  // heading vector is made.
  const BowlingLayout& layout_;
  bool landscapeBest_;
  bool wicketsFirst_;
  // Must stay declared after layout_, because members are initialised in declaration order and
  // this one is built from layout_.cpi.
  RankedReport report_;
  int left_ = 0;
  int figures_ = 0;
  double teamWickets_ = 0;
  double teamOvers_ = 0;
};

}  // namespace

void printBowling(int mode, bool nonQualifiers, bool landscape, bool note) {
  TLR_OP("PRINTBOWLING");
  BowlingReport(mode, nonQualifiers, landscape, note).print();
}

void registerBowlingReport() {
  output::registerJobPrinter("BOWL", [](output::PrintRequest& request) {
    dbf::WorkArea* ave = workspace().find("AVE");
    if (ave == nullptr) return;
    const AveKept kept(*ave);
    const int style = request.params->reportStyle;
    // The hundred-ball note closes the last block printed.
    const bool pass = request.nonQualifiers && analysis::currentThresholds().bowling > 0 &&
                      nonQualifierCount("BOWL") > 0;
    // When a second block follows, this call withholds the note and the next one prints it for
    // both.
    printBowling(style, false, request.landscape, !pass);
    if (pass) nonQualifierPass("BOWL", [&] { printBowling(style, true, request.landscape, true); });
  });
}

}  // namespace tlr::reports
