/*
 * Prints one player's seasons as five tables: batting, batting wickets, bowling, bowling wickets
 * and fielding. Each table seeks the player's first row again and walks the same rows, with the
 * printers picked by table index. The batting pass also adds every season into one SeasonTotals,
 * which the totals rows of all five tables use, so that table has to come first. Within a row the
 * items are placed by gaps after the item before, so a figure left out in mid-row is replaced by a
 * text of the same width.
 */
#include "reports/season_report.h"

#include <functional>
#include <string>

#include "data/overs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "kit/text_layout.h"
#include "output/page_furniture.h"
#include "output/print_run.h"
#include "platform/print/print_kit.h"
#include "reports/report_cells.h"
#include "reports/report_frame.h"

namespace tlr::reports {
namespace {

// The never-out batting average.
constexpr double kNeverOut = 999;

// The sums over the player's seasons, filled by gather() during the first table and read by the
// totals printers afterwards. Averages and rates are worked out from these sums and not stored, as
// season averages cannot be added up.
struct SeasonTotals {
  int seasons = 0;
  double played = 0, innings = 0, notOuts = 0, runs = 0, completed = 0, didNotBat = 0;
  double bestScore = 0;
  bool bestNotOut = false;
  bool bestScoreSeen = false;
  double ducks = 0, fifties = 0, hundreds = 0, fours = 0, sixes = 0;
  double caught = 0, bowled = 0, lbw = 0, runOut = 0, stumped = 0, hitWicket = 0, other = 0;
  double inningsBowled = 0, wides = 0, noBalls = 0, maidens = 0, runsConceded = 0, wickets = 0;
  double bowlCaught = 0, bowlBowled = 0, bowlLbw = 0, bowlStumped = 0, bowlHitWicket = 0;
  double fiveWickets = 0, tenWickets = 0;
  // Starting at 0 for 999 lets the first bowled season replace it, even one with best figures of 0
  // for 25.
  double bestWickets = 0, bestRuns = 999;
  // Overs are summed as balls at six balls an over, so that part overs
  // carry: 2.5 and 3.5 make 6.4.
  long long ballsOfOvers = 0;
  double balls = 0;
  double catches = 0, stumpings = 0, captained = 0, keptWicket = 0, fieldRunOuts = 0;

  double overs() const { return ballsToOvers(ballsOfOvers, 6); }
};

struct SeasonTable {
  const char* title;
  const char* heading1;  // none for the fielding table
  const char* heading2;
  int ruleWidth;
};

// The entries pair by index with kPrinters, and printIndSeason loops over five of them; a table
// added or moved here must change there too. The headings are spaced by hand to the gaps of the
// row printers.
constexpr SeasonTable kTables[5] = {
    {"BATTING ANALYSIS", "                         NOT  TOTAL   BEST                BOUNDARIES",
     "SEASON    PLAYED  INNS  OUTS   RUNS   SCORE  AVERAGE     4's       6's     DUCKS    50s "
     "100s ",
     83},
    {"BATTING WICKETS ANALYSIS",
     "                       NOT                                   RUN               HIT     OTHER",
     "SEASON     DNB  INNS   OUTS    CAUGHT    BOWLED     LBW      OUT    STUMPED    WKT      "
     "OUTS ",
     83},
    {"BOWLING ANALYSIS",
     "                    INNS                                             RUNS   WICKETS    BEST",
     "SEASON     PLAYED  BOWLED    OVERS    MDNS    RUNS    WKTS  AVERAGE  OVER  FIVE/TEN  "
     "BOWLING ",
     83},
    {"BOWLING WICKETS ANALYSIS",
     "                                                    HIT    STRIKE   BALLS             NO",
     "SEASON      CAUGHT    BOWLED      LBW    STUMPED    WKT     RATE    BOWLD    WIDES   BALLS ",
     81},
    {"FIELDING DETAILS", nullptr,
     "SEASON     PLAYED   RUN-OUTS   CATCHES   KEPT WKT  STUMPINGS  CAPTAINED ", 52},
};

// A percentage that is 0 when there is nothing to divide by. Twelve fours are 48 runs; of 120 runs
// that gives 40%. An "@Z" picture blanks a zero share in the season rows, while the totals use
// plain pictures and show it.
std::string share(double count, double base, std::string_view picture) {
  return pictured(base > 0 ? count / base * 100 : 0, picture);
}

// Both forms take eight cells: "99,999.9" has eight, and whole overs fill their six with two
// blanks, so the next column does not shift.
std::string oversText(double overs) {
  return oversHasDec(overs) ? pictured(overs, "99,999.9") : pictured(overs, "99,999") + "  ";
}

// The runs are trimmed, so the length varies between figures such as 5-8 and 5-108. It therefore
// stands last on its row, where no later gap depends on its end.
std::string bestBowling(double wickets, double runs) {
  return pictured(wickets, "99") + "-" + kit::trimmed(pictured(runs, "999"));
}

// A count and its share: gap, count by `count`, one blank, the share.
void withShare(PrintRow& row, int gap, double n, std::string_view count, double base,
               std::string_view percent) {
  row.gap(gap, pictured(n, count)).gap(1, share(n, base, percent));
}

// Adds the current season row to the totals. It must run exactly once for each season: a second
// pass would double every sum and also the season count that decides on a totals row.
void gather(const dbf::WorkArea& a, SeasonTotals& t) {
  ++t.seasons;
  t.played += field(a, "PLAYED");
  t.innings += field(a, "INNINGS");
  t.notOuts += field(a, "NOTOUTS");
  t.runs += field(a, "BATRUNS");
  const double best = field(a, "BESTSCORE");
  if (best > t.bestScore) {
    t.bestScore = best;
    t.bestNotOut = a.get("BESTNO").asLogical();
  }
  t.ducks += field(a, "DUCKS");
  t.fifties += field(a, "FIFTIES");
  t.hundreds += field(a, "HUNDREDS");
  t.fours += field(a, "FOURS");
  t.sixes += field(a, "SIXES");
  t.completed += field(a, "COMPINNS");
  t.didNotBat += field(a, "DIDNOTBAT");
  t.caught += field(a, "BATCAUGHT");
  t.bowled += field(a, "BATBOWLED");
  t.lbw += field(a, "BATLBW");
  t.runOut += field(a, "RUNOUT");
  t.stumped += field(a, "BATSTUMPED");
  t.hitWicket += field(a, "BATHITWKT");
  t.other += field(a, "BATOTHER");
  const double bowled = field(a, "MATCHESBLD");
  t.inningsBowled += bowled;
  t.wides += field(a, "WIDES");
  t.noBalls += field(a, "NOBALLS");
  t.maidens += field(a, "MAIDENS");
  t.runsConceded += field(a, "BOWLRUNS");
  t.wickets += field(a, "BOWLWKTS");
  t.bowlCaught += field(a, "BOWLCAUGHT");
  t.bowlBowled += field(a, "BOWLBOWLED");
  t.bowlLbw += field(a, "BOWLLBW");
  t.bowlStumped += field(a, "BOWLSTUMPE");
  t.bowlHitWicket += field(a, "BOWLHITWKT");
  t.fiveWickets += field(a, "FIVEWKTS");
  t.tenWickets += field(a, "TENWKTS");
  // A season without bowling has no best figures to compare: its 0 for 0
  // would beat a real 0 for 25.
  if (bowled > 0) {
    const double wickets = field(a, "BESTBWKTS");
    const double runs = field(a, "BESTBRUNS");
    // More wickets win, and with equal wickets the fewer runs: 4 for 60 beats 3 for 20, and 3 for
    // 20 beats 3 for 31.
    if (wickets > t.bestWickets || (wickets == t.bestWickets && runs < t.bestRuns)) {
      t.bestWickets = wickets;
      t.bestRuns = runs;
    }
  }
  // Going through balls makes the carry right: 2.5 overs are 17 balls and 3.5 are 23, together 40,
  // which overs() gives back as 6.4.
  t.ballsOfOvers += oversToBalls(field(a, "OVERS"), 6);
  t.balls += field(a, "BALLS");
  t.catches += field(a, "CATCHES");
  t.stumpings += field(a, "STUMPINGS");
  t.captained += field(a, "CAPTAINED");
  t.keptWicket += field(a, "KEPTWKT");
  t.fieldRunOuts += field(a, "FLDRUNOUTS");
}

void battingRow(const dbf::WorkArea& a, PrintRow& row) {
  const double innings = field(a, "INNINGS");
  const double runs = field(a, "BATRUNS");
  const bool batted = innings > 0;
  row.gap(2, fieldText(a, "PLAYED"))
      .gap(3, batted ? fieldText(a, "INNINGS") : " DNB")
      .gap(2, fieldText(a, "NOTOUTS", "@Z"))
      .gap(3, batted ? fieldText(a, "BATRUNS", "9,999") : std::string(5, ' '))
      .gap(3, batted
                  ? fieldText(a, "BESTSCORE", "999") + (a.get("BESTNO").asLogical() ? " *" : "  ")
                  : std::string(5, ' '));
  const double average = field(a, "BATAVE");
  // The field holds 999 for a batsman who was not dismissed all season; it prints as "Open" in the
  // average's six cells.
  row.gap(2, !batted                ? std::string(6, ' ')
             : average == kNeverOut ? "  Open"
                                    : fieldText(a, "BATAVE"))
      .gap(2, fieldText(a, "FOURS", "@Z"))
      .gap(1, share(field(a, "FOURS") * 4, runs, "@Z 999%"))
      .gap(1, fieldText(a, "SIXES", "@Z"))
      .gap(1, share(field(a, "SIXES") * 6, runs, "@Z 999%"))
      .gap(1, fieldText(a, "DUCKS", "@Z"))
      .gap(1, share(field(a, "DUCKS"), innings, "@Z 999%"))
      .gap(2, fieldText(a, "FIFTIES", "@Z"))
      .gap(2, fieldText(a, "HUNDREDS", "@Z"));
}

void battingWicketsRow(const dbf::WorkArea& a, PrintRow& row) {
  row.gap(2, fieldText(a, "DIDNOTBAT", "@Z"));
  const double innings = field(a, "INNINGS");
  // Without an innings there is nothing to take shares of, and the rest of the row can stay empty
  // because no later item has to line up after it.
  if (innings <= 0) return;
  const auto out = [&](int gap, std::string_view name) {
    row.gap(gap, fieldText(a, name, "@Z")).gap(1, share(field(a, name), innings, "@Z 999%"));
  };
  row.gap(2, fieldText(a, "INNINGS"));
  out(0, "NOTOUTS");
  out(2, "BATCAUGHT");
  out(2, "BATBOWLED");
  out(1, "BATLBW");
  out(1, "RUNOUT");
  out(1, "BATSTUMPED");
  out(1, "BATHITWKT");
  out(1, "BATOTHER");
}

void bowlingRow(const dbf::WorkArea& a, PrintRow& row) {
  row.gap(3, fieldText(a, "PLAYED"));
  // A season without bowling shows the matches played and nothing more, where a row of zeros would
  // look like bowling figures.
  if (field(a, "MATCHESBLD") <= 0) return;
  // With no wickets the average has no meaning, so dashes stand in both columns, padded to the
  // five and six cells of the figures.
  const bool wickets = field(a, "BOWLWKTS") > 0;
  row.gap(3, fieldText(a, "MATCHESBLD", "9,999"))
      .gap(3, oversText(field(a, "OVERS")))
      .gap(3, fieldText(a, "MAIDENS", "@Z"))
      .gap(3, fieldText(a, "BOWLRUNS", "99,999"))
      .gap(2, wickets ? fieldText(a, "BOWLWKTS", "9,999") : "    -")
      .gap(3, wickets ? fieldText(a, "BOWLAVE") : "   -  ")
      .gap(3, fieldText(a, "RUNSOVER"))
      .gap(2, fieldText(a, "FIVEWKTS", "@Z"))
      .gap(1, fieldText(a, "TENWKTS", "@Z"))
      .gap(4, bestBowling(field(a, "BESTBWKTS"), field(a, "BESTBRUNS")));
}

// The kinds of wicket are shares of the wickets taken, but wides and no-balls are shares of the
// balls bowled. A season without bowling leaves just its name on the row, which the caller has
// already printed.
void bowlingWicketsRow(const dbf::WorkArea& a, PrintRow& row) {
  if (field(a, "MATCHESBLD") <= 0) return;
  const double wickets = field(a, "BOWLWKTS");
  const double balls = field(a, "BALLS");
  const auto kind = [&](int gap, std::string_view name) {
    row.gap(gap, fieldText(a, name, "@Z")).gap(1, share(field(a, name), wickets, "@Z 999%"));
  };
  kind(3, "BOWLCAUGHT");
  kind(2, "BOWLBOWLED");
  kind(2, "BOWLLBW");
  kind(1, "BOWLSTUMPE");
  kind(1, "BOWLHITWKT");
  row.gap(2, wickets > 0 ? fieldText(a, "STRIKERATE") : "   - ")
      .gap(2, fieldText(a, "BALLS", "@Z 999,999"))
      .gap(2, fieldText(a, "WIDES", "@Z"))
      .gap(1, share(field(a, "WIDES"), balls, "@Z 99%"))
      .gap(1, fieldText(a, "NOBALLS", "@Z"))
      .gap(1, share(field(a, "NOBALLS"), balls, "@Z 99%"));
}

// No early return here: a season with no fielding figures keeps its row, showing the matches and
// blanks for the zeros.
void fieldingRow(const dbf::WorkArea& a, PrintRow& row) {
  row.gap(3, fieldText(a, "PLAYED"))
      .gap(7, fieldText(a, "FLDRUNOUTS", "@Z"))
      .gap(8, fieldText(a, "CATCHES", "@Z"))
      .gap(8, fieldText(a, "KEPTWKT", "@Z"))
      .gap(8, fieldText(a, "STUMPINGS", "@Z"))
      .gap(8, fieldText(a, "CAPTAINED", "@Z"));
}

// The pictures are wider than in the season rows and the gaps shrink to match: runs take a gap of
// 3 and five cells there, a gap of 2 and six cells here. The average comes from the sums: 100 runs
// in 2 completed innings and 200 in 10 make 300 / 12 = 25.00, not the mean of 50 and 20. With no
// completed innings it is "Open".
void battingTotals(const SeasonTotals& t, PrintRow& row) {
  const bool batted = t.innings > 0;
  row.gap(1, pictured(t.played, "9,999"))
      .gap(2, batted ? pictured(t.innings, "9,999") : " DNB")
      .gap(3, pictured(t.notOuts, "999"))
      .gap(2, batted ? pictured(t.runs, "99,999") : std::string(6, ' '))
      .gap(3, batted ? pictured(t.bestScore, "999") + (t.bestNotOut ? " *" : "  ")
                     : std::string(5, ' '))
      .gap(2, !batted            ? std::string(6, ' ')
              : t.completed <= 0 ? "  Open"
                                 : pictured(t.runs / t.completed, "999.99"))
      .gap(1, pictured(t.fours, "9,999"))
      .gap(1, share(t.fours * 4, t.runs, "999%"))
      .gap(2, pictured(t.sixes, "999"))
      .gap(1, share(t.sixes * 6, t.runs, "999%"))
      .gap(1, pictured(t.ducks, "999"))
      .gap(1, share(t.ducks, t.innings, "999%"))
      .gap(2, pictured(t.fifties, "999"))
      .gap(2, pictured(t.hundreds, "999"));
}

// The shares divide by the innings of all seasons together, so a long season weighs more than a
// short one.
void battingWicketsTotals(const SeasonTotals& t, PrintRow& row) {
  row.gap(1, pictured(t.didNotBat, "999"))
      .gap(1, pictured(t.innings, "9,999"))
      .gap(1, pictured(t.notOuts, "999"))
      .gap(1, share(t.notOuts, t.innings, "999%"));
  withShare(row, 2, t.caught, "999", t.innings, "999%");
  withShare(row, 2, t.bowled, "999", t.innings, "999%");
  withShare(row, 1, t.lbw, "999", t.innings, "999%");
  withShare(row, 1, t.runOut, "999", t.innings, "999%");
  withShare(row, 1, t.stumped, "999", t.innings, "999%");
  withShare(row, 1, t.hitWicket, "999", t.innings, "999%");
  withShare(row, 1, t.other, "999", t.innings, "999%");
}

// A player who did not bowl in any season gets the matches alone, as in the season rows. Average
// and best figures follow the summed wickets and the best season found by gather().
void bowlingTotals(const SeasonTotals& t, PrintRow& row) {
  row.gap(1, pictured(t.played, "9,999"));
  if (t.inningsBowled <= 0) return;
  const double overs = t.overs();
  const bool wickets = t.wickets > 0;
  // The economy divides by the overs total taken as a number.
  row.gap(3, pictured(t.inningsBowled, "9,999"))
      .gap(3, oversText(overs))
      .gap(3, pictured(t.maidens, "9999"))
      .gap(3, pictured(t.runsConceded, "99,999"))
      .gap(2, wickets ? pictured(t.wickets, "9,999") : "    -")
      .gap(3, wickets ? pictured(t.runsConceded / t.wickets, "999.99") : "   -  ")
      .gap(3, pictured(overs > 0 ? t.runsConceded / overs : 0, "99.99"))
      .gap(2, pictured(t.fiveWickets, "999"))
      .gap(1, pictured(t.tenWickets, "999"))
      .gap(4, bestBowling(t.bestWickets, t.bestRuns));
}

void bowlingWicketsTotals(const SeasonTotals& t, PrintRow& row) {
  if (t.inningsBowled <= 0) return;
  withShare(row, 1, t.bowlCaught, "999", t.wickets, "999%");
  withShare(row, 2, t.bowlBowled, "999", t.wickets, "999%");
  withShare(row, 2, t.bowlLbw, "999", t.wickets, "999%");
  withShare(row, 1, t.bowlStumped, "999", t.wickets, "999%");
  withShare(row, 1, t.bowlHitWicket, "999", t.wickets, "999%");
  // Balls per wicket over all seasons: 240 balls for 10 wickets give 24.0. Without wickets the
  // dash fills the same five cells as the picture.
  row.gap(2, t.wickets > 0 ? pictured(t.balls / t.wickets, "999.9") : "   - ")
      .gap(2, pictured(t.balls, "999,999"))
      .gap(2, pictured(t.wides, "999"))
      .gap(1, share(t.wides, t.balls, "99%"))
      .gap(1, pictured(t.noBalls, "999"))
      .gap(1, share(t.noBalls, t.balls, "99%"));
}

void fieldingTotals(const SeasonTotals& t, PrintRow& row) {
  row.gap(1, pictured(t.played, "9,999"))
      .gap(7, pictured(t.fieldRunOuts, "999"))
      .gap(8, pictured(t.catches, "999"))
      .gap(8, pictured(t.keptWicket, "999"))
      .gap(8, pictured(t.stumpings, "999"))
      .gap(8, pictured(t.captained, "999"));
}

using RowPrinter = void (*)(const dbf::WorkArea&, PrintRow&);
using TotalsPrinter = void (*)(const SeasonTotals&, PrintRow&);

// What differs between the tables: the printer of a season row, the label of the totals row and
// its printer. The labels end in different numbers of blanks, because the first gap of the totals
// counts from the label's end.
struct TablePrinters {
  RowPrinter row;
  const char* totalsLabel;
  TotalsPrinter totals;
};

constexpr TablePrinters kPrinters[5] = {
    {battingRow, "TOTALS: ", battingTotals},
    {battingWicketsRow, "TOTALS:  ", battingWicketsTotals},
    {bowlingRow, "TOTALS:  ", bowlingTotals},
    {bowlingWicketsRow, "TOTALS:   ", bowlingWicketsTotals},
    {fieldingRow, "TOTALS:  ", fieldingTotals},
};

// Prints the title in bold at 10 characters an inch and the headings at 12. The pitch of 12 and
// the plain style are left set for the rows that follow, so this must run before them. A table
// without a first heading line puts its only one two rows down, to keep the space under the title.
void tableHeadings(const SeasonTable& table) {
  const int m = output::reportRun().leftMargin;
  kit::setCPI(10);
  fontStyle(1);
  kit::printPS(kit::ppRow() + 2, m, table.title);
  kit::setCPI(12);
  if (table.heading1 != nullptr) {
    kit::printPS(kit::ppRow() + 2, m, table.heading1);
    fontStyle(5);
    kit::printPS(kit::ppRow() + 1, m, table.heading2);
  } else {
    fontStyle(5);
    kit::printPS(kit::ppRow() + 2, m, table.heading2);
  }
  fontStyle(0);
}

}  // namespace

void printIndSeason(const AnalysisParams& criteria) {
  TLR_OP("PRINTINDSEASON");
  dbf::WorkArea* seasons = workspace().selected();
  if (seasons == nullptr) return;
  const int m = output::reportRun().leftMargin;
  const double code = criteria.selection.slot(11).asNumber();
  // Read before the first seek, while the table is still on the row it had at the call.
  const std::string name = playerName(*seasons);
  // The seasonal order's key begins with STR( code ) at the field's width.
  const int codeField = seasons->fieldIndex("CODE");
  const int codeWidth =
      codeField < 0 ? 10 : seasons->table().fields()[static_cast<std::size_t>(codeField)].width;
  // The key must be padded exactly as in the index: code 42 in a field six wide is sought as four
  // blanks and "42".
  const xbase::Value codeKey = xbase::Value::text(xbase::str(code, codeWidth));

  output::pageHeader();
  output::sectionHeader("INDIVIDUAL SEASONAL STATISTICS");
  output::printDetailCrit(detailCriteria(criteria));
  // This report prints its own opening page without a ReportFrame, so it has to clear the flag
  // itself.
  output::reportRun().firstPage = false;
  kit::printPS(kit::ppRow() + 3, 0, "PLAYER'S NAME: " + name,
               {.justify = print::kJustifyCentre, .size = 12, .style = print::kStyleBold});

  SeasonTotals totals;
  for (int t = 0; t < 5; ++t) {
    // Every table starts over from the player's first season, because the loop before left the
    // record past the last one. If the seek does not land on a row with this code, the table gets
    // its headings and no rows.
    seasons->seek(codeKey);
    // The room a table asks for, so that it starts on a fresh page when it would run past the
    // foot: five seasons need 5 + 4 + 2 = 11 rows, the 2 being the rule and the totals. With 66
    // page rows the limit is 60, so it still starts at print row 49 and moves on from 50.
    const int rows = totals.seasons + 4 + (totals.seasons > 1 ? 2 : 0);
    if (pagedOutput() && kit::ppRow() + rows > kit::aPageSet().rows - 6) output::pageHeader();
    tableHeadings(kTables[t]);
    for (; !seasons->eof() && field(*seasons, "CODE") == code; seasons->skip()) {
      PrintRow row(kit::ppRow() + 1);
      // The season's name goes first, at a fixed column; the row printers place everything after
      // it by gaps.
      row.at(m, seasons->get("POSTCODE").asText());
      kPrinters[t].row(*seasons, row);
      if (t == 0) gather(*seasons, totals);
      output::checkAbort();
    }
    // For a single season the totals would repeat the row above, so they are left out.
    if (totals.seasons > 1) {
      fontStyle(4);
      // The rule is a run of blanks printed in the underlined style, starting ten cells in to
      // leave the label column clear. The style goes back to plain before the totals.
      kit::printPS(kit::ppRow() + 1, m + 10,
                   std::string(static_cast<std::size_t>(kTables[t].ruleWidth), ' '));
      fontStyle(0);
      PrintRow row(kit::ppRow() + 1);
      row.at(m, kPrinters[t].totalsLabel);
      kPrinters[t].totals(totals, row);
    }
  }
}

}  // namespace tlr::reports
