// The one-block team summaries of the current TEAMRECS row: team
// performance, the for-and-against overview, the runs and dismissals
// analyses and the turnout. Their figures are the ones the team summary
// screens show (screens/team_summary.h, screens/played_stats.h), so that
// screen and paper agree.
#include <array>
#include <string>
#include <string_view>

#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "output/page_furniture.h"
#include "platform/print/print_kit.h"
#include "reports/ranked_report.h"
#include "reports/team_reports.h"
#include "screens/played_stats.h"
#include "screens/summary_frame.h"
#include "screens/team_summary.h"

namespace tlr::reports {
namespace {

using output::kHeadingFont;

using screens::shareOf;
using screens::teamField;

const kit::PrintSettings kBold{.style = print::kStyleBold};
const kit::PrintSettings kBoldUnderlined{.style = print::kStyleBold | print::kStyleUnderline};

int margin() {
  return kit::aPageSet().margin;
}

// The text file setting wins: with both flags set this is false, so the callers choose the text
// layout of their headings and rules.
bool pdfPrinter() {
  return kit::aPageSet().pdfPrinter && !kit::aPageSet().textFile;
}

// The start of a summary: a page header when the print row is at the top
// of a page, or when fewer rows than the block needs (`room`) are left on
// it; otherwise three empty rows after the report before. Then the title.
void beginSummary(std::string_view title, int room, bool roomCountsInTextFile = true) {
  const kit::PageSettings& page = kit::aPageSet();
  const int row = kit::ppRow();
  // With 60 rows and a room of 21 the limit is 39: a block starting from row 39 still follows the
  // report before it, one from row 40 gets a new page. With roomCountsInTextFile false, a text
  // file starts a page at row 0 only.
  const bool tooLow = row > page.rows - room && (roomCountsInTextFile || !page.textFile);
  if (row == 0 || tooLow) {
    output::pageHeader();
  } else {
    moveDown(3);
  }
  // Cleared on both paths, and only after pageHeader() has run, so that the flag is still as the
  // run left it while the header prints.
  output::reportRun().firstPage = false;
  output::sectionHeader(title);
}

// A line on the next row: a bold label at a column.
void labelRow(int column, std::string_view label) {
  // Moves to the next row first, so the figures a caller adds with sayAfter() land on the label's
  // own row.
  kit::printPS(kit::ppRow() + 1, column, label, kBold);
}

// The rule over a totals row: dashes in a text file, underlined blanks on a
// printer.
void ruleRow(int column, std::string rule) {
  if (kit::aPageSet().textFile) {
    kit::printPS(kit::ppRow() + 1, column, rule);
    return;
  }
  // Each dash gives way to one blank, so the rule keeps its length and the underline spans the
  // same columns the dashes would.
  for (char& c : rule) {
    if (c == '-') c = ' ';
  }
  kit::printPS(kit::ppRow() + 1, column, rule, {.style = print::kStyleUnderline});
}

// ---- Team performance ----

void resultCounts(std::string_view label, std::string_view slot) {
  // Reads one field per result, its name being the slot followed by the result name. The order of
  // kResultNames therefore has to be that of the column headings in printPerformance().
  labelRow(margin(), label);
  for (std::string_view result : screens::kResultNames) {
    sayAfter(3, pictured(teamField(std::string(slot) + std::string(result)), "@Z 9,999"));
  }
}

// ---- Runs and dismissals ----

// One side's count and its share of the side's whole, after `gap` blanks.
void countAndShare(int gap, double count, double whole, std::string_view zero,
                   std::string_view picture) {
  // The zero text is as wide as the picture (seven characters for "999,999", six for "99,999"),
  // which keeps later columns in place when a count is nought. The share beside it then prints
  // blank through @Z. A count of 30 in a whole of 120 shows 25.0%.
  sayAfter(gap, count == 0 ? std::string(zero) : pictured(count, picture));
  sayAfter(2, pictured(shareOf(count, whole) * 100, "@Z 999.9%"));
}

// One row of a for-and-against table. The field is kept without its side so that one entry serves
// both: "BYES" is read as "CBYES" by clubField() and as "OBYES" by oppsField().
struct SideFields {
  std::string_view label;
  std::string_view field;  // without the side's "C" or "O"
};

// Labels are padded on the left to 13 characters, the same as "TOTALS:" in printRuns(), because
// the figures are placed relative to the end of the label.
constexpr std::array<SideFields, 6> kRunSources{{{"     Batters:", "BATRUNS"},
                                                 {"        Byes:", "BYES"},
                                                 {"    Leg-Byes:", "LEGBYES"},
                                                 {"       Wides:", "WIDES"},
                                                 {"    No-Balls:", "NOBALLS"},
                                                 {"Penalty Runs:", "PENRUNS"}}};

// These labels are 12 characters wide, matching the total and not-out labels in printDismiss(); a
// different length would shift that row's figures.
constexpr std::array<SideFields, 7> kDismissals{{{"     Caught:", "CAUGHT"},
                                                 {"     Bowled:", "BOWLED"},
                                                 {"     L.B.W.:", "LBW"},
                                                 {"    Run Out:", "RUNOUT"},
                                                 {"    Stumped:", "STUMPED"},
                                                 {" Hit Wicket:", "HITWKT"},
                                                 {"  Other Out:", "OTHEROUT"}}};

double clubField(std::string_view field) {
  return teamField("C" + std::string(field));
}
double oppsField(std::string_view field) {
  return teamField("O" + std::string(field));
}

// Each side is measured against its own total. The club's count starts at margin + 23 (7 + 13 for
// the label + 3), and count, gap and share take 15 columns, so after 5 more blanks the opponents'
// count starts at margin + 43, under its heading.
void runsRow(std::string_view label, double club, double opponents) {
  labelRow(margin() + 7, label);
  countAndShare(3, club, teamField("CTOTRUNS"), "      -", "999,999");
  countAndShare(5, opponents, teamField("OTOTRUNS"), "      -", "999,999");
}

// Wickets taken come from the opponents' fields, so their share is of OTOTWKTS and not of the
// club's own wickets lost.
void dismissalsRow(std::string_view label, double lost, double taken) {
  labelRow(margin() + 10, label);
  countAndShare(2, lost, teamField("CTOTWKTS"), "     -", "99,999");
  countAndShare(4, taken, teamField("OTOTWKTS"), "     -", "99,999");
}

// ---- Turnout ----

std::string teamSizeText(const screens::TeamSizeMatches& size) {
  std::string text = pictured(size.matches, "999");
  // Both wordings are eight characters long, so "played with" lines up from row to row. Sizes 6
  // and 15 are worded as open-ended: one match at size 6 reads "1 match   played with  6 or less".
  text += size.matches == 1 ? " match  " : " matches";
  text += " played with " + pictured(size.size, "99");
  text += size.size == 6 ? " or less" : size.size == 15 ? " or more" : " players";
  return text;
}

}  // namespace

void printPerformance() {
  TLR_OP("PRINTPERFORMANCE");
  const PitchKept pitch(10);
  beginSummary("TEAM PERFORMANCE", 21);
  const int m = margin();
  const bool otherPrinter = !kit::aPageSet().textFile && !pdfPrinter();
  // The heading for a printer that is not PDF has one blank fewer before WON; the figures below
  // keep the same columns in either case.
  kit::printPS(kit::ppRow() + 3, m + 14,
               otherPrinter ? " PLAYED    WON    LOST   DRAWN    TIED  ABANDN. "
                            : " PLAYED     WON    LOST   DRAWN    TIED  ABANDN. ",
               kBoldUnderlined);
  labelRow(m, "Batting 1st");
  resultCounts("       HOME:", "H1");
  resultCounts("       AWAY:", "A1");
  moveDown(1);
  labelRow(m, "Batting 2nd");
  resultCounts("       HOME:", "H2");
  resultCounts("       AWAY:", "A2");

  ruleRow(m + 17, pdfPrinter() ? "---      ---     ---     ---     ---     ---"
                               : "---     ---     ---     ---     ---     ---");
  labelRow(m + 5, "TOTALS:");
  const std::array<double, 6> totals = screens::resultTotals();
  // Totals are one character wider than the counts above, so they start one column earlier: the
  // first ends at m + 19 (5 + 7 + 2 + 6), as do the counts (12 + 3 + 5). Each following total ends
  // eight columns further on, again as above.
  for (const double total : totals) sayAfter(2, pictured(total, "@Z 99,999"));
  // The share of the matches played each result had, under its total.
  moveDown(1);
  // Starts at 1 because totals[0], the matches played, is the whole that the other results are
  // measured against.
  for (std::size_t i = 1; i < totals.size(); ++i) {
    const std::string share = pictured(shareOf(totals[i], totals[0]) * 100, "@Z 999%");
    if (i == 1) {
      // The first share needs a fixed column, as nothing stands on this row yet. Four characters
      // from m + 25 put its last digit at m + 27, under the last digit of the won total, with the
      // % sign one column beyond.
      sayAt(m + 25, share);
    } else {
      sayAfter(4, share);
    }
  }
}

void printOverview() {
  TLR_OP("PRINTOVERVIEW");
  const PitchKept pitch(10);
  // A text file has room for the block wherever it stands.
  beginSummary("OVERVIEW", 20, false);
  const int labels = margin() + 5;
  kit::printPS(kit::ppRow() + 3, labels + 25, "    For      Against    More/(Less) ",
               kBoldUnderlined);
  // The labels are matched to figures.lines by index alone, so a change of order or number here
  // has to be made in overviewFigures() too.
  constexpr std::array<std::string_view, 9> kLabels{
      "       Innings Batted:", "       Overs Received:", "          Runs Scored:",
      "         Wickets Lost:", "Ave Overs per Innings:", " Ave Runs per Innings:",
      " Ave Wkts per Innings:", "  Ave Runs per Wicket:", "    Ave Runs per Over:"};
  const screens::OverviewFigures figures = screens::overviewFigures();
  for (std::size_t i = 0; i < kLabels.size(); ++i) {
    const screens::OverviewLine& line = figures.lines[i];
    labelRow(labels, kLabels[i]);
    // An average is set five columns further right than a count, on both sides; the difference
    // column stays where it is.
    sayAt(labels + (line.average ? 27 : 22), pictured(line.club, line.picture));
    sayAt(labels + (line.average ? 38 : 33), pictured(line.opponents, line.picture));
    // The picture shows a negative difference in parentheses, as the "(Less)" of the heading
    // announces, and leaves a zero difference blank.
    sayAt(labels + 50, pictured(line.moreOrLess, "@Z) 9999.9%"));
  }
  labelRow(labels, "         Net Run Rate:");
  sayAt(labels + 52, pictured(figures.netRunRate, "99.99"));
}

void printRuns() {
  TLR_OP("PRINTRUNS");
  const PitchKept pitch(10);
  beginSummary("RUNS ANALYSIS", 18);
  const int m = margin();
  kit::printPS(kit::ppRow() + 3, m + 23, "       For      ", kBoldUnderlined);
  sayAfter(4, "     Against    ", kBoldUnderlined);
  for (const SideFields& source : kRunSources) {
    runsRow(source.label, clubField(source.field), oppsField(source.field));
  }
  ruleRow(m + 24, pdfPrinter() ? "------  ------       ------  ------"
                               : "------  ------      ------  ------");
  // The totals go through the same row function, so each is divided by itself and a total other
  // than zero shows 100.0%.
  runsRow("      TOTALS:", teamField("CTOTRUNS"), teamField("OTOTRUNS"));
}

void printDismiss() {
  TLR_OP("PRINTDISMISS");
  const PitchKept pitch(10);
  beginSummary("DISMISSALS ANALYSIS", 23);
  const int m = margin();
  kit::printPS(kit::ppRow() + 3, m + 25, "     Lost     ", kBoldUnderlined);
  sayAfter(4, "     Taken    ", kBoldUnderlined);
  for (const SideFields& dismissal : kDismissals) {
    dismissalsRow(dismissal.label, clubField(dismissal.field), oppsField(dismissal.field));
  }
  ruleRow(m + 25,
          pdfPrinter() ? "-----  ------      -----  ------" : "-----  ------     -----  ------");
  dismissalsRow(" TOTAL WKTS:", teamField("CTOTWKTS"), teamField("OTOTWKTS"));
  moveDown(1);
  // These two rows carry no shares. The 12 blanks stand for what dismissalsRow() puts between its
  // two counts, 2 blanks, a share of 6 and a gap of 4, so the opponents' figures stay under Taken.
  const auto notOut = [m](std::string_view label, std::string_view field) {
    labelRow(m + 10, label);
    sayAfter(2, pictured(clubField(field), "99,999"));
    sayAfter(12, pictured(oppsField(field), "99,999"));
  };
  notOut("    NOT OUT:", "NOTOUT");
  notOut("DID NOT BAT:", "DIDNOTBAT");
}

void printTurnout() {
  TLR_OP("PRINTTURNOUT");
  const PitchKept pitch(10);
  const screens::TurnoutStats stats = screens::playedStats();
  beginSummary("TEAM TURNOUT", 24);
  const int m = margin();
  moveDown(2);
  for (const screens::TeamSizeMatches& size : stats.sizes) {
    kit::printPS(kit::ppRow() + 1, m + 14, teamSizeText(size));
    // The shares are of sizedMatches, not of the matches figure that the closing line prints.
    sayAfter(2, pictured(shareOf(size.matches, stats.sizedMatches) * 100, "999%"));
  }
  kit::printPS(kit::ppRow() + 3, m + 18, " MATCHES PLAYED by number of PLAYERS ", kBoldUnderlined);
  for (const screens::PlayedBand& band : stats.bands) {
    kit::printPS(kit::ppRow() + 1, m + 20, band.label);
    sayAfter(18, pictured(band.players, "999"));
  }
  // Column 0 goes with the centred justification, so the margin plays no part in this line.
  kit::printPS(kit::ppRow() + 2, 0,
               std::to_string(stats.players) + " different players used in " +
                   std::to_string(stats.matches) + " match" + (stats.matches > 1 ? "es" : ""),
               {.justify = print::kJustifyCentre, .font = kHeadingFont, .size = 12});
}

}  // namespace tlr::reports
