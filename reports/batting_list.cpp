// The batting performance list.
#include <string>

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

// Column headings and rules: a PDF printer's fonts need other spacing than
// a text file's or another printer's.
constexpr const char* kHeading1 =
    "                     MATCHES             NOT  TOTAL   BEST                                    "
    "          RUN      OTH   BOUNDARYS";
// The wording must stay in step with the gaps in printPlayer: the columns are placed by counting
// characters, not by measuring these headings.
constexpr const char* kHeading2 =
    " PLAYER'S NAME       PLAYED  DNB   INNS  OUT   RUNS  SCORE   AVE   S/R   0's 50's 100's    CT "
    " BLD  LBW OUT  ST  OUT   4's   6's ";
constexpr const char* kPdfHeading1 =
    "                     MATCHES              NOT  TOTAL    BEST                                  "
    "             RUN      OTH   BOUNDARYS";
constexpr const char* kPdfHeading2 =
    " PLAYER'S NAME        PLAYED  DNB   INNS  OUT   RUNS   SCORE   AVE   S/R   0's 50's 100's     "
    "CT  BLD  LBW OUT  ST  OUT   4's   6's ";
// The wide blank in each of the three rules lies over the strike rate, which has no total.
constexpr const char* kTextRule =
    "------ ---- ------ ---- -------   ----  -----        ---  ---  ---   ---- ---- ---- --- ---  "
    "-- ------ -----";
constexpr const char* kPdfRule =
    "------ ---- ------  ---- -------  ----   -----        ---  ---  ---    ---- ---- ---- --- --- "
    "  -- ------ -----";
constexpr const char* kPrinterRule =
    "------ ---- ------ ---- -------  ----   -----        ---  ---  ---   ---- ---- ---- --- ---  "
    "-- ------ -----";

// Filled by printPlayer and printed by printTotals. In best order nothing is added and the totals
// are not printed.
struct BattingTotals {
  double played = 0, didNotBat = 0, innings = 0, notOuts = 0, runs = 0, completed = 0;
  double ducks = 0, fifties = 0, hundreds = 0;
  double caught = 0, bowled = 0, lbw = 0, runOut = 0, stumped = 0, hitWicketOther = 0;
  double fours = 0, sixes = 0;
  // The highest score so far, not a sum. bestNotOut belongs to that same score, so the two must be
  // set together.
  double bestScore = 0;
  bool bestNotOut = false;
};

// Best order needs just two columns, a name and one text, so it has a single heading line and no
// change of line pitch.
void headings(bool bestOrder) {
  const int m = output::reportRun().leftMargin;
  kit::setCPI(17);
  if (bestOrder) {
    fontStyle(5);
    std::string line = " PLAYER'S NAME          BEST BATTING PERFORMANCE";
    // Padded so that the heading's style runs over the whole 130 cells instead of ending with the
    // words.
    line.resize(130, ' ');
    kit::printPS(kit::ppRow() + 2, m, line);
  } else {
    kit::setLPI(8);
    fontStyle(1);
    // A text file takes the plain headings even when pdfPrinter is set.
    const bool pdf = kit::aPageSet().pdfPrinter && !kit::aPageSet().textFile;
    kit::printPS(kit::ppRow() + 2, m, pdf ? kPdfHeading1 : kHeading1);
    fontStyle(5);
    kit::printPS(kit::ppRow() + 1, m, pdf ? kPdfHeading2 : kHeading2);
    kit::setLPI(6);
  }
  // Both branches leave style 5 set; the rows that follow are to print in style 0.
  fontStyle(0);
}

// Prints the current row of `t` on the next line and adds its figures to `sum`. In best order it
// returns after the name and the details text, before any figure is read.
void printPlayer(dbf::WorkArea& t, bool bestOrder, BattingTotals& sum) {
  const int m = output::reportRun().leftMargin;
  PrintRow row(kit::ppRow() + 1);
  // Twenty cells from m + 1 end at m + 20, which leaves one blank before the figures at m + 22.
  row.at(m + 1, cut(playerName(t), kNameWidth));
  if (bestOrder) {
    row.at(m + 22, kit::trimmed(t.get("BSDETAILS").asText()));
    return;
  }
  const double innings = field(t, "INNINGS");
  const double notOuts = field(t, "NOTOUTS");
  const double runs = field(t, "BATRUNS");
  const double balls = field(t, "BALLSFACED");
  const double best = field(t, "BESTSCORE");
  const bool bestNotOut = t.get("BESTNO").asLogical();
  // Hit wicket and other dismissals share one column, both here and in the totals.
  const double hitWicketOther = field(t, "BATHITWKT") + field(t, "BATOTHER");
  // Gaps count from the end of the cell before, so a cell that changes its width moves the rest of
  // the row. That is why a best score without a star gets a blank. A player with no completed
  // innings has no average and prints "Open". The strike rate is runs per hundred balls: 150 runs
  // off 120 balls give 125.0, and no balls give 0 instead of a division by zero.
  row.at(m + 22, fieldText(t, "PLAYED", "9999"))
      .gap(2, fieldText(t, "DIDNOTBAT", "@Z"))
      .gap(3, fieldText(t, "INNINGS"))
      .gap(1, fieldText(t, "NOTOUTS", "@Z"))
      .gap(1, fieldText(t, "BATRUNS", "999,999"))
      .gap(3, fieldText(t, "BESTSCORE") + (bestNotOut ? "*" : " "))
      .gap(1, innings > 0 && notOuts >= innings ? "  Open" : fieldText(t, "BATAVE"))
      .gap(1, pictured(balls > 0 ? runs / balls * 100 : 0, "999.9"))
      .gap(2, fieldText(t, "DUCKS", "@Z"))
      .gap(2, fieldText(t, "FIFTIES", "@Z"))
      .gap(2, fieldText(t, "HUNDREDS", "@Z"))
      .gap(4, fieldText(t, "BATCAUGHT", "@Z"))
      .gap(2, fieldText(t, "BATBOWLED", "@Z"))
      .gap(2, fieldText(t, "BATLBW", "@Z"))
      .gap(1, fieldText(t, "RUNOUT", "@Z"))
      .gap(1, fieldText(t, "BATSTUMPED", "@Z"))
      .gap(2, pictured(hitWicketOther, "@Z 99"))
      .gap(3, fieldText(t, "FOURS", "@Z"))
      .gap(2, fieldText(t, "SIXES", "@Z"));

  sum.played += field(t, "PLAYED");
  sum.didNotBat += field(t, "DIDNOTBAT");
  sum.innings += innings;
  sum.notOuts += notOuts;
  sum.runs += runs;
  // Not printed anywhere: the completed innings are the divisor of the average on the totals line.
  sum.completed += field(t, "COMPINNS");
  sum.ducks += field(t, "DUCKS");
  sum.fifties += field(t, "FIFTIES");
  sum.hundreds += field(t, "HUNDREDS");
  sum.caught += field(t, "BATCAUGHT");
  sum.bowled += field(t, "BATBOWLED");
  sum.lbw += field(t, "BATLBW");
  sum.runOut += field(t, "RUNOUT");
  sum.stumped += field(t, "BATSTUMPED");
  sum.hitWicketOther += hitWicketOther;
  sum.fours += field(t, "FOURS");
  sum.sixes += field(t, "SIXES");
  // Strictly greater, so among equal best scores the first row printed decides whether the total
  // carries the star.
  if (best > sum.bestScore) {
    sum.bestScore = best;
    sum.bestNotOut = bestNotOut;
  }
}

void printTotals(const BattingTotals& sum) {
  const int m = output::reportRun().leftMargin;
  const kit::PageSettings& page = kit::aPageSet();
  // The text file is tested first and so wins over pdfPrinter, as in the headings.
  const char* rule = page.textFile ? kTextRule : page.pdfPrinter ? kPdfRule : kPrinterRule;
  kit::printPS(kit::ppRow() + 1, m + 20, rule);
  PrintRow row(kit::ppRow() + 1);
  // The totals start two columns left of the players' figures because their first picture is two
  // cells wider: "99,999" from m + 20 and "9999" from m + 22 both end at m + 25. The average is
  // worked out afresh from the sums, so 1,200 runs in 40 completed innings give 30.00, and none
  // completed gives 0. The gap of seven before the ducks passes over the strike rate column.
  row.at(m + 7, "TOTALS:")
      .at(m + 20, pictured(sum.played, "99,999"))
      .gap(1, pictured(sum.didNotBat, "9999"))
      .gap(1, pictured(sum.innings, "99,999"))
      .gap(1, pictured(sum.notOuts, "9999"))
      .gap(1, pictured(sum.runs, "999,999"))
      .gap(3, pictured(sum.bestScore, "999") + (sum.bestNotOut ? "*" : " "))
      .gap(1, pictured(sum.completed > 0 ? sum.runs / sum.completed : 0, "999.99"))
      .gap(7, pictured(sum.ducks, "9999"))
      .gap(1, pictured(sum.fifties, "9999"))
      .gap(2, pictured(sum.hundreds, "999"))
      .gap(3, pictured(sum.caught, "9999"))
      .gap(1, pictured(sum.bowled, "9999"))
      .gap(1, pictured(sum.lbw, "9999"))
      .gap(1, pictured(sum.runOut, "999"))
      .gap(1, pictured(sum.stumped, "999"))
      .gap(1, pictured(sum.hitWicketOther, "999"))
      .gap(1, pictured(sum.fours, "99,999"))
      .gap(1, pictured(sum.sixes, "9,999"));
}

}  // namespace

// Works on the selected work area as the caller left it ordered, and does nothing when none is
// selected.
void printPlayA(std::string_view orderLine) {
  TLR_OP("PRINTPLAYA");
  dbf::WorkArea* t = workspace().selected();
  if (t == nullptr) return;
  // The order line is both the subtitle and the switch: "best" anywhere in it, in any case,
  // chooses the form with one text per player.
  const bool bestOrder = kit::upperCase(orderLine).find("BEST") != std::string::npos;
  const ReportFrame frame{.title = "BATTING PERFORMANCES",
                          .subtitle = std::string(orderLine),
                          .headings = [bestOrder] { headings(bestOrder); }};
  BattingTotals sum;
  for (t->goTop(); !t->eof(); t->skip()) {
    frame.beforeRow();
    printPlayer(*t, bestOrder, sum);
    output::checkAbort();
  }
  // The best performance texts have no figures to add up. In the other orders an empty table still
  // gets its totals line, with zeros.
  if (bestOrder) return;
  frame.beforeEnd();
  printTotals(sum);
}

}  // namespace tlr::reports
