// The bowling performance list.
#include <string>

#include "data/overs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "kit/text_layout.h"
#include "output/page_furniture.h"
#include "output/print_run.h"
#include "reports/performance_lists.h"
#include "reports/report_cells.h"
#include "reports/report_frame.h"

namespace tlr::reports {
namespace {

// Figures start at column m + 22; a longer name would run into them.
constexpr std::size_t kNameWidth = 20;

// Column headings by output: a text file, a PDF printer, another printer;
// the second line by score style (wickets first or runs first).
struct BowlingHeadings {
  const char* first;
  // Used when CONTROL's AUSSCORE is set; `runsFirst` serves the other case. printPlayer and
  // printTotals switch the same two columns, so all three must change together.
  const char* wicketsFirst;
  const char* runsFirst;
};
// The three sets name the same columns and differ in spacing, apart from the swap of wickets and
// runs.
constexpr BowlingHeadings kTextHeadings{
    "                    < MATCHES >                                          STRIKE   %           "
    "         HIT   BALLS          FIVE",
    " PLAYER'S NAME      PLAYED  BLD   OVERS  MDNS  WKTS   RUNS   AVE   ECON  RATE  DOTS  CT  BLD  "
    "LBW  ST WKT  BOWLED   Wi  Nb WKTS ",
    " PLAYER'S NAME      PLAYED  BLD   OVERS  MDNS    RUNS  WKTS   AVE   ECON  RATE  DOTS  CT  BLD "
    " LBW  ST WKT  BOWLED   Wi  Nb WKTS "};
constexpr BowlingHeadings kPdfHeadings{
    "                     < MATCHES >                                          STRIKE   %          "
    "            HIT   BALLS           FIVE",
    " PLAYER'S NAME       PLAYED  BLD   OVERS  MDNS  WKTS    RUNS   AVE   ECON  RATE  DOTS  CT   "
    "BLD  LBW  ST WKT  BOWLED   Wi   Nb WKTS ",
    " PLAYER'S NAME       PLAYED  BLD   OVERS   MDNS   RUNS   WKTS   AVE   ECON  RATE  DOTS  CT   "
    "BLD  LBW  ST WKT  BOWLED   Wi   Nb WKTS "};
constexpr BowlingHeadings kPrinterHeadings{
    "                    < MATCHES >                                         STRIKE   %            "
    "         HIT   BALLS           FIVE",
    " PLAYER'S NAME      PLAYED  BLD   OVERS  MDNS  WKTS   RUNS   AVE   ECON  RATE  DOTS  CT  BLD  "
    "LBW  ST WKT  BOWLED   Wi  Nb  WKTS ",
    " PLAYER'S NAME      PLAYED  BLD   OVERS  MDNS   RUNS   WKTS   AVE   ECON  RATE  DOTS  CT  BLD "
    " LBW  ST WKT  BOWLED   Wi  Nb  WKTS "};

// The last part of the rule, by output.
constexpr const char* kTextRuleEnd =
    " -----  ----  ----      ---- ---- ---- ---  -- ------- ----  ---- ---";
// The rule's end begins after the wickets and runs, whose dashes printTotals writes itself because
// their order varies.
constexpr const char* kPdfRuleEnd =
    " -----  ----  ----       ---- ---- ---- ---  -- ------- ----  ---- ---";
constexpr const char* kPrinterRuleEnd =
    " -----  ----  ----      ---- ---- ---- ---  -- ------- ---- ---- ---";

// Sums over the printed players. `bowled` counts the matches in which a player bowled, while
// `bowledOut` counts wickets taken that way. `overs` is not a plain sum; see printPlayer.
struct BowlingTotals {
  double played = 0, bowled = 0, overs = 0, maidens = 0, runs = 0, wickets = 0;
  double caught = 0, bowledOut = 0, lbw = 0, stumped = 0, hitWicket = 0;
  double balls = 0, wides = 0, noBalls = 0, fiveWickets = 0;
};

// Without CONTROL the runs come first.
bool wicketsFirst() {
  const dbf::WorkArea* control = workspace().find("CONTROL");
  return control != nullptr && control->get("AUSSCORE").asLogical();
}

// A text file overrides the PDF setting.
bool pdfOutput() {
  return kit::aPageSet().pdfPrinter && !kit::aPageSet().textFile;
}

// Sets the pitch and the styles as well as printing the lines. A text file skips the change of
// line pitch and the first style, and the last statement puts both forms back to style 0 for the
// rows.
void headings(bool bestOrder, bool australian) {
  const int m = output::reportRun().leftMargin;
  kit::setCPI(17);
  if (bestOrder) {
    fontStyle(5);
    std::string line = " PLAYER'S NAME          BEST BOWLING PERFORMANCE";
    line.resize(131, ' ');
    kit::printPS(kit::ppRow() + 3, m, line);
  } else {
    const bool textFile = kit::aPageSet().textFile;
    // The text file is tested first, so pdfPrinter counts only when the output really goes to a
    // printer.
    const BowlingHeadings& h = textFile      ? kTextHeadings
                               : pdfOutput() ? kPdfHeadings
                                             : kPrinterHeadings;
    if (!textFile) {
      kit::setLPI(8);
      fontStyle(1);
    }
    kit::printPS(kit::ppRow() + 3, m, h.first);
    fontStyle(5);
    kit::printPS(kit::ppRow() + 1, m, australian ? h.wicketsFirst : h.runsFirst);
    if (!textFile) kit::setLPI(6);
  }
  fontStyle(0);
}

// A share of 100 % gives up its decimal (" 100%") and keeps its cells.
void dotBallShare(PrintRow& row, double dotBalls, double balls) {
  // No dot balls print as five blanks, the width of "99.9%", so the columns after it do not move.
  if (dotBalls <= 0) {
    row.gap(1, "     ");
    return;
  }
  // 45 dot balls out of 120 give 37.5%. Without any balls the share is 0, which @Z leaves blank.
  const double share = balls > 0 ? dotBalls / balls * 100 : 0;
  row.gap(1, pictured(share, "@Z 99.9%"));
}

// Prints the current row of `t` on the next line and adds its figures to `sum`. In best order the
// name and the stored performance text are the whole row, and nothing is added.
void printPlayer(dbf::WorkArea& t, bool bestOrder, bool australian, BowlingTotals& sum) {
  const int m = output::reportRun().leftMargin;
  PrintRow row(kit::ppRow() + 1);
  // Cut to 20 cells, the name ends at m + 20 and leaves a blank before the figures.
  row.at(m + 1, cut(playerName(t), kNameWidth));
  if (bestOrder) {
    row.at(m + 22, kit::trimmed(t.get("BESTBOWL").asText()));
    return;
  }
  const double overs = field(t, "OVERS");
  const double wickets = field(t, "BOWLWKTS");
  const double maidens = field(t, "MAIDENS");
  // A dash in four cells takes the place of a zero, so the columns hold.
  const std::string wicketText = wickets == 0 ? "   -" : fieldText(t, "BOWLWKTS");
  // Whole overs print without a decimal but with two blanks behind them: "99,999" and two blanks
  // fill the same eight cells as "99,999.9", so the units stay under each other. Maidens of zero
  // show a dash.
  row.at(m + 22, fieldText(t, "PLAYED", "9999"))
      .gap(1, fieldText(t, "MATCHESBLD", "9999"))
      .gap(1, oversHasDec(overs) ? pictured(overs, "99,999.9") : pictured(overs, "99,999") + "  ")
      .gap(1, maidens == 0 ? "   -" : fieldText(t, "MAIDENS"));
  // Score style decides which of the two comes first, as in the headings. The gap before the
  // wickets is one wider when they come second.
  if (australian) {
    row.gap(1, wicketText).gap(1, fieldText(t, "BOWLRUNS", "999,999"));
  } else {
    row.gap(1, fieldText(t, "BOWLRUNS", "999,999")).gap(2, wicketText);
  }
  // Average and strike rate both divide by the wickets, so a player without any gets dashes there.
  // The economy in between does not depend on wickets and still prints.
  row.gap(1, wickets == 0 ? "   -  " : fieldText(t, "BOWLAVE"))
      .gap(1, fieldText(t, "RUNSOVER"))
      .gap(1, wickets == 0 ? "   - " : fieldText(t, "STRIKERATE"));
  dotBallShare(row, field(t, "DOTBALLSBO"), field(t, "BALLS"));
  row.gap(1, fieldText(t, "BOWLCAUGHT", "@Z"))
      .gap(2, fieldText(t, "BOWLBOWLED", "@Z"))
      .gap(2, fieldText(t, "BOWLLBW", "@Z"))
      .gap(1, fieldText(t, "BOWLSTUMPE", "@Z"))
      .gap(1, fieldText(t, "BOWLHITWKT", "@Z"))
      .gap(2, fieldText(t, "BALLS", "99,999"))
      .gap(2, fieldText(t, "WIDES", "@Z"))
      .gap(2, fieldText(t, "NOBALLS", "@Z"))
      .gap(1, fieldText(t, "FIVEWKTS", "@Z"));

  sum.played += field(t, "PLAYED");
  sum.bowled += field(t, "MATCHESBLD");
  // The digit after the point counts balls, not tenths, so overs cannot simply be added: with six
  // balls to the over, 10.4 and 5.3 make 16.1 and not 15.7.
  sum.overs = combineTwoOvers(sum.overs, overs, ballsPerOver());
  sum.maidens += maidens;
  sum.runs += field(t, "BOWLRUNS");
  sum.wickets += wickets;
  sum.caught += field(t, "BOWLCAUGHT");
  sum.bowledOut += field(t, "BOWLBOWLED");
  sum.lbw += field(t, "BOWLLBW");
  sum.stumped += field(t, "BOWLSTUMPE");
  sum.hitWicket += field(t, "BOWLHITWKT");
  sum.balls += field(t, "BALLS");
  sum.wides += field(t, "WIDES");
  sum.noBalls += field(t, "NOBALLS");
  sum.fiveWickets += field(t, "FIVEWKTS");
}

// Prints the rule and the totals line. The ratios are worked out from the sums and not averaged
// over the players: 600 runs for 25 wickets give an average of 24.00, and 1,500 balls for them a
// strike rate of 60.0. Where the divisor is 0, the ratio prints as 0. The dot ball share gets no
// total, and the gap of six before the catches passes over its column.
void printTotals(const BowlingTotals& sum, bool australian) {
  const int m = output::reportRun().leftMargin;
  const kit::PageSettings& page = kit::aPageSet();
  PrintRow rule(kit::ppRow() + 1);
  // The two middle groups of dashes swap with the score style, so that each stands over its own
  // column.
  rule.at(m + 20, "------ ---- -------- ----")
      .gap(1, australian ? "------ -------" : "------- -----")
      .gap(1, page.textFile     ? kTextRuleEnd
              : page.pdfPrinter ? kPdfRuleEnd
                                : kPrinterRuleEnd);

  PrintRow row(kit::ppRow() + 1);
  // Six cells from m + 20 end at m + 25, just as the players' four cells from m + 22 do.
  row.at(m + 7, "TOTALS:")
      .at(m + 20, pictured(sum.played, "99,999"))
      .gap(1, pictured(sum.bowled, "9999"))
      .gap(1, pictured(sum.overs, "99,999.9"))
      .gap(1, pictured(sum.maidens, "9999"));
  if (australian) {
    row.gap(1, pictured(sum.wickets, "99999")).gap(1, pictured(sum.runs, "999,999"));
  } else {
    row.gap(1, pictured(sum.runs, "999,999")).gap(1, pictured(sum.wickets, "99999"));
  }
  // The overs total mixes team types of different balls per over; the
  // economy divides by it as it stands.
  row.gap(1, pictured(sum.wickets > 0 ? sum.runs / sum.wickets : 0, "999.99"))
      .gap(1, pictured(sum.overs > 0 ? sum.runs / sum.overs : 0, "99.99"))
      .gap(1, pictured(sum.wickets > 0 ? sum.balls / sum.wickets : 0, "999.9"))
      .gap(6, pictured(sum.caught, "9999"))
      .gap(1, pictured(sum.bowledOut, "9999"))
      .gap(1, pictured(sum.lbw, "9999"))
      .gap(1, pictured(sum.stumped, "999"))
      .gap(1, pictured(sum.hitWicket, "999"))
      .gap(1, pictured(sum.balls, "999,999"))
      .gap(1, pictured(sum.wides, "9999"))
      .gap(1, pictured(sum.noBalls, "9999"))
      .gap(0, pictured(sum.fiveWickets, "9999"));
}

}  // namespace

// Lists the selected work area from its first row in its present order; without a selected area
// nothing is printed.
void printPlayB(std::string_view orderLine) {
  TLR_OP("PRINTPLAYB");
  dbf::WorkArea* t = workspace().selected();
  if (t == nullptr) return;
  // "Best" anywhere in the order line, in any case, chooses the form with one text per player.
  const bool bestOrder = kit::upperCase(orderLine).find("BEST") != std::string::npos;
  // Read once and passed on, so the headings, rows and totals of one list cannot disagree on the
  // column order.
  const bool australian = wicketsFirst();
  // The headings callback captures by value, so it does not depend on the locals here.
  const ReportFrame frame{.title = "BOWLING PERFORMANCES",
                          .subtitle = std::string(orderLine),
                          .headings = [=] { headings(bestOrder, australian); }};
  BowlingTotals sum;
  for (t->goTop(); !t->eof(); t->skip()) {
    frame.beforeRow();
    printPlayer(*t, bestOrder, australian, sum);
    output::checkAbort();
  }
  // The performance texts have nothing to total. In other orders an empty table still prints its
  // totals, all from zero sums.
  if (bestOrder) return;
  frame.beforeEnd();
  printTotals(sum, australian);
}

}  // namespace tlr::reports
