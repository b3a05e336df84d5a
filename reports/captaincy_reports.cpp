// The captaincy and toss summary and detail.
#include <string>

#include "kit/date_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "kit/text_layout.h"
#include "output/page_furniture.h"
#include "output/print_run.h"
#include "reports/report_cells.h"
#include "reports/report_frame.h"
#include "reports/squad_reports.h"

namespace tlr::reports {
namespace {

// The summary's name column ends a cell before the first figure.
constexpr std::size_t kCaptainNameWidth = 21;

// A base of zero gives 0 instead of a division by zero, so a captain who never won a toss still
// gets a printable share. Whether that zero appears as 0% or as blanks depends on the picture.
std::string share(double count, double base, std::string_view picture) {
  return pictured(base > 0 ? count / base * 100 : 0, picture);
}

// Prints the two heading lines of the summary. The margin is read from the run each time, so
// printCaptain has to set it before the first row brings the headings out. A text file gets the
// same words without pitch or underline.
void summaryHeadings() {
  const int m = output::reportRun().leftMargin;
  const kit::PageSettings& page = kit::aPageSet();
  if (!page.textFile) {
    kit::setCPI(12);
    kit::setLPI(8);
    fontStyle(1);
  }
  PrintRow first(kit::ppRow() + 3);
  first.at(m + 20, "MATCHES")
      .gap(5, "M  A  T  C  H     R  E  S  U  L  T  S  ")
      .gap(5, "T  O  S  S     O  U  T  C  O  M  E")
      .gap(3, "TOSS WON & ELECTED");
  const int row = kit::ppRow() + 1;
  if (!page.textFile) {
    // The second heading line is underlined by a rule of blanks under it.
    const int width = first.end() + (page.pdfPrinter ? 3 : 1) - m;
    // The blanks are printed first and the second heading goes over them on the same row. The row
    // number was taken beforehand so both land on one line, and the limit at zero keeps a negative
    // width from turning into a huge string length.
    fontStyle(4);
    kit::printPS(row, m, std::string(static_cast<std::size_t>(std::max(width, 0)), ' '));
    fontStyle(1);
  }
  PrintRow second(row);
  second.at(m, "PLAYER'S NAME")
      .gap(5, "CAPTAINED")
      .gap(2, "WON")
      .gap(7, "LOST")
      .gap(4, "DRAWN")
      .gap(4, "TIED ")
      .gap(4, "A'DON")
      .gap(6, "WON")
      .gap(7, "LOST")
      .gap(3, " UN-CON")
      .gap(3, "NOT REC")
      .gap(4, "TO BAT")
      .gap(2, "TO FIELD");
  fontStyle(0);
}

// The figures of one summary line, or of the totals line with its own
// pictures.
struct CaptainFigures {
  double captained = 0, won = 0, lost = 0, drawn = 0, tied = 0, abandoned = 0;
  double tossWon = 0, tossLost = 0, tossUncontested = 0, tossNotRecorded = 0, tossWonBat = 0;
};

// Reads the current record and moves nothing. The initialisers must keep the order in which
// CaptainFigures declares its members, as C++ requires.
CaptainFigures figuresOf(const dbf::WorkArea& capt) {
  return {.captained = field(capt, "CAPTAINED"),
          .won = field(capt, "WON"),
          .lost = field(capt, "LOST"),
          .drawn = field(capt, "DRAWN"),
          .tied = field(capt, "TIED"),
          .abandoned = field(capt, "ABANDONED"),
          .tossWon = field(capt, "TOSSWON"),
          .tossLost = field(capt, "TOSSLOST"),
          .tossUncontested = field(capt, "TOSSUN"),
          .tossNotRecorded = field(capt, "TOSSNR"),
          .tossWonBat = field(capt, "TOSSWONBAT")};
}

// From the captained count on: counts and shares, the gaps of the summary.
void printFigures(PrintRow& row, const CaptainFigures& f, std::string_view count,
                  std::string_view percent) {
  // Prints a count and, one blank later, its share of the base. The gaps passed below are repeated
  // in the rule above the totals, so change both together.
  const auto pair = [&](int gap, double n, double base) {
    row.gap(gap, pictured(n, count)).gap(1, share(n, base, percent));
  };
  pair(2, f.won, f.captained);
  pair(2, f.lost, f.captained);
  pair(1, f.drawn, f.captained);
  pair(1, f.tied, f.captained);
  pair(1, f.abandoned, f.captained);
  pair(2, f.tossWon, f.captained);
  pair(2, f.tossLost, f.captained);
  pair(1, f.tossUncontested, f.captained);
  pair(1, f.tossNotRecorded, f.captained);
  // The elections are shares of the tosses won, not of the matches captained. With 5 tosses won
  // and 2 elections to bat, this pair shows 2 and 40%, and the next shows 3 and 60%, fielding
  // being whatever remains.
  pair(2, f.tossWonBat, f.tossWon);
  pair(1, f.tossWon - f.tossWonBat, f.tossWon);
}

// A text file gets its own, slightly narrower heading strings and returns before the pitch and
// font calls.
void tossHeadings() {
  const int m = output::reportRun().leftMargin;
  if (kit::aPageSet().textFile) {
    kit::printPS(
        kit::ppRow() + 2, m,
        " MATCH                                                                            "
        "TOSS         MATCH ");
    kit::printPS(
        kit::ppRow() + 1, m,
        " DATE          OPPONENT                       H/A  TEAM-TYPE                      "
        "RESULT  BAT  RESULT    CAPTAIN'S NAME      ");
    return;
  }
  kit::setCPI(17);
  kit::setLPI(8);
  fontStyle(1);
  kit::printPS(
      kit::ppRow() + 2, m,
      " MATCH                                                                              "
      "TOSS          MATCH ");
  fontStyle(5);
  kit::printPS(
      kit::ppRow() + 1, m,
      " DATE           OPPONENT                       H/A   TEAM-TYPE                      "
      "RESULT   BAT  RESULT    CAPTAIN'S NAME     ");
  fontStyle(0);
  // The tighter line spacing applies to the headings alone; the rows go back to 6 lines per inch.
  kit::setLPI(6);
}

// Reads the record on which the other area now stands, without searching for it, so that area must
// already be on the match's record. An area that isn't open gives an empty text.
std::string relatedText(std::string_view alias, std::string_view field) {
  const dbf::WorkArea* area = workspace().find(alias);
  return area == nullptr ? std::string() : area->get(field).asText();
}

}  // namespace

// Goes through the selected table twice: first for four of the totals, then to print the rows and
// add up the rest. Every total belongs to one pass; adding it in both would double it.
void printCaptain(const AnalysisParams& criteria, bool /*landscape*/) {
  TLR_OP("PRINTCAPTAIN");
  dbf::WorkArea* capt = workspace().selected();
  if (capt == nullptr) return;
  const KeepRecord keep(*capt);

  // These four are totalled over the whole table, whatever is printed.
  CaptainFigures total;
  for (capt->goTop(); !capt->eof(); capt->skip()) {
    const CaptainFigures f = figuresOf(*capt);
    total.tied += f.tied;
    total.abandoned += f.abandoned;
    total.tossUncontested += f.tossUncontested;
    total.tossNotRecorded += f.tossNotRecorded;
  }
  // Must come before m is read and before the headings print, as both take the margin from the
  // run. A text file keeps the margin it had.
  if (!kit::aPageSet().textFile) output::reportRun().leftMargin = 1;
  const int m = output::reportRun().leftMargin;

  const ReportFrame frame{
      .title = "CAPTAINCY AND TOSS SUMMARY",
      .subtitle = "Ordered by:  Name (alphabetical)",
      .firstPageExtra = [&] { output::printDetailCrit(detailCriteria(criteria)); },
      .headings = summaryHeadings};
  for (capt->goTop(); !capt->eof(); capt->skip()) {
    frame.beforeRow();
    const CaptainFigures f = figuresOf(*capt);
    PrintRow row(kit::ppRow() + 1);
    // The name is cut to 21 characters so that it can't run into the captained count at m + 22.
    row.at(m, cut(playerName(*capt), kCaptainNameWidth))
        .at(m + 22, pictured(f.captained, "@Z 999"));
    printFigures(row, f, "@Z 999", "@Z 999%");
    total.captained += f.captained;
    total.won += f.won;
    total.lost += f.lost;
    total.drawn += f.drawn;
    total.tossWon += f.tossWon;
    total.tossLost += f.tossLost;
    total.tossWonBat += f.tossWonBat;
    output::checkAbort();
  }
  frame.beforeEnd();

  PrintRow rule(kit::ppRow() + 1);
  rule.at(m + 22, "---");
  // The same eleven gaps as in printFigures, with three dashes under each count and four under
  // each percentage.
  for (int gap : {2, 2, 1, 1, 1, 2, 2, 1, 1, 2, 1}) rule.gap(gap, "--- ----");
  PrintRow totals(kit::ppRow() + 1);
  // The label ends at m + 19, so a gap of 3 puts the total at m + 22, under the captained counts.
  totals.at(m + 12, "TOTALS:").gap(3, pictured(total.captained, "999"));
  // The percentages are worked out afresh from the summed counts, not averaged over the captains.
  // The pictures lack @Z, so zeros are printed here while the rows leave them blank.
  printFigures(totals, total, "999", "999%");
}

// Prints one line per record of the selected table, in the order that table already has; the
// subtitle's match date order is not set here.
void printToss(const AnalysisParams& criteria) {
  TLR_OP("PRINTTOSS");
  dbf::WorkArea* toss = workspace().selected();
  if (toss == nullptr) return;
  const KeepRecord keep(*toss);
  const int m = output::reportRun().leftMargin;
  const ReportFrame frame{
      .title = "CAPTAINCY AND TOSS DETAIL",
      .subtitle = "Ordered by:  Match Date",
      .firstPageExtra = [&] { output::printDetailCrit(detailCriteria(criteria)); },
      .headings = tossHeadings};
  for (toss->goTop(); !toss->eof(); toss->skip()) {
    frame.beforeRow();
    PrintRow row(kit::ppRow() + 1);
    row.at(m + 1, kit::shortDate(toss->get("MATCHDATE").asDate()))
        .gap(3, relatedText("OPPONENT", "TEAMNAME"))
        .gap(1, "(" + toss->get("HORA").asText() + ")")
        .gap(2, relatedText("TEAMTYPE", "TEAMNAME"))
        .gap(1, toss->get("TOSS").asText())
        .gap(4, toss->get("BATTED").asText())
        .gap(2, toss->get("RESULT").asText())
        .gap(1, trimmedField(*toss, "FIRSTNAME") + " " + toss->get("SURNAME").asText());
    output::checkAbort();
  }
  frame.beforeEnd();
  output::dateFooter();
}

}  // namespace tlr::reports
