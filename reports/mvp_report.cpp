/*
 * Prints the most valued player list, either as a ranking of the averages table AVE or, when a
 * match is loaded, as one list for each of its team sheets. The registered job printer reads the
 * method and the top 50 choice from the request, and printMvp picks between the two forms by
 * whether the match table is open. The ranking is driven by data: AVE's current order chooses the
 * wording and, with the method, a layout whose figures are printed in turn. In both forms
 * positions are numbered before the rows that show them, and the ball sums gathered on the way
 * decide the note on lacking data under a hybrid list.
 */
#include "reports/mvp_report.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/renumber_order.h"
#include "analysis/threshold_texts.h"
#include "entry/work_tables.h"
#include "kit/area_place.h"
#include "kit/control_fields.h"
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

using output::kBoldUnderline;
using output::kHeadingFont;

using dbf::WorkArea;

// The MVP orders of AVE: what the report says it is ordered by, and the
// word of its non-qualifier block ("ALSO PLAYED").
struct RankingOrder {
  int order;
  const char* orderingText;
  const char* word;
};
// The numbers 28 to 32 are also switched on in layoutOf and calculation, so an order added here
// may need a case in both.
constexpr std::array<RankingOrder, 13> kOrders{{
    {20, "MVP Combined (Total)", "PLAYED"},
    {21, "MVP Combined (Average)", "PLAYED"},
    {22, "MVP Batting (Total)", "BATTED"},
    {23, "MVP Batting (Average)", "BATTED"},
    {24, "MVP Bowling (Total)", "BOWLED"},
    {25, "MVP Bowling (Average)", "BOWLED"},
    {26, "MVP Fielding (Total)", "PLAYED"},
    {27, "MVP Fielding (Average)", "PLAYED"},
    {28, "Play-Cricket MVP", "PLAYED"},
    {29, "Batting Impact", "BATTED"},
    {30, "Bowling Impact", "BOWLED"},
    {31, "MVP All-Rounder (Average)", "BATTED AND BOWLED"},
    {32, "MVP All-Rounder (Impact)", "BATTED AND BOWLED"},
}};

const RankingOrder& rankingOrder(int order) {
  for (const RankingOrder& r : kOrders) {
    if (r.order == order) return r;
  }
  // An order not in the table reads as the first entry, 20, so the subtitle has a text whatever
  // order AVE is on.
  return kOrders.front();
}

// One printed figure: the blanks before it, its picture and its value.
struct Figure {
  // The first figure of a layout ignores its gap, since it is placed by `firstColumn`.
  int gap;
  const char* picture;
  // A plain function pointer: the lambdas in the layouts can't capture and must work from the row
  // alone.
  double (*value)(const WorkArea&);
};

double f(const WorkArea& row, const char* name) {
  return field(row, name);
}
// Used on AVE and on a match's team sheets alike, so both need these three fields.
double hybridTotal(const WorkArea& row) {
  return f(row, "MVBAT") + f(row, "MVBOWL") + f(row, "MVFIELD");
}
double standardTotal(const WorkArea& row) {
  return f(row, "MVPCBAT") + f(row, "MVPCBOWL") + f(row, "MVPCFIELD") + f(row, "MVPCCAPT") +
         f(row, "MVPCWIN");
}

// A layout of the ranking: its pitch, the left column's shift on a printer,
// its headings, and its figures from the first one's column on.
struct MvpLayout {
  int cpi;
  // Counts on a printer only. The first figure of kStandard stands at margin + 2 + 30 there, and
  // at margin + 30 in a text file.
  int printerShift;
  std::vector<const char*> headings;
  int firstColumn;  // from the left column
  std::vector<Figure> figures;
};

// The averages have different divisors: INNINGS, MATCHESBLD and, for fielding and the combined
// figure, PLAYED. The combined average is therefore not the sum of the other three: 80 points in 8
// innings, 50 in 5 matches bowled and 20 in 10 played average 10, 10 and 2, but 150 / 10 = 15
// combined.
const MvpLayout kHybrid{
    12,
    0,
    {"                                     BATTING       BOWLING      FIELDING      COMBINED",
     "RANK  PLAYER'S NAME          PLD    TOT   AVE     TOT   AVE    TOT   AVE     TOT   AVE"},
    29,
    {{0, "999", [](const WorkArea& r) { return f(r, "PLAYED"); }},
     {1, "@Z 9999.9", [](const WorkArea& r) { return f(r, "MVBAT"); }},
     {1, "@Z 999.9", [](const WorkArea& r) { return ratio(f(r, "MVBAT"), f(r, "INNINGS")); }},
     {2, "@Z 9999.9", [](const WorkArea& r) { return f(r, "MVBOWL"); }},
     {1, "@Z 999.9", [](const WorkArea& r) { return ratio(f(r, "MVBOWL"), f(r, "MATCHESBLD")); }},
     {1, "@Z 9999.9", [](const WorkArea& r) { return f(r, "MVFIELD"); }},
     {2, "@Z 99.9", [](const WorkArea& r) { return ratio(f(r, "MVFIELD"), f(r, "PLAYED")); }},
     {1, "99999.9", [](const WorkArea& r) { return hybridTotal(r); }},
     {1, "@Z 999.9", [](const WorkArea& r) { return ratio(hybridTotal(r), f(r, "PLAYED")); }}}};

// Each figure starts a gap after the end of the last: PLAYED fills cells 30 to 32 and MVPCBAT 36
// to 39. A wider picture or gap shifts all to its right, so the heading has to move with it. The
// parts blank a zero through @Z; the total shows it.
const MvpLayout kStandard{
    12,
    2,
    {" RANK PLAYER'S NAME         PLAYED  BAT    BOWL  FIELD   CAPT    WIN    TOTAL"},
    30,
    {{0, "999", [](const WorkArea& r) { return f(r, "PLAYED"); }},
     {3, "@Z 9999", [](const WorkArea& r) { return f(r, "MVPCBAT"); }},
     {3, "@Z 9999", [](const WorkArea& r) { return f(r, "MVPCBOWL"); }},
     {3, "@Z 9999", [](const WorkArea& r) { return f(r, "MVPCFIELD"); }},
     {3, "@Z 9999", [](const WorkArea& r) { return f(r, "MVPCCAPT"); }},
     {3, "@Z 9999", [](const WorkArea& r) { return f(r, "MVPCWIN"); }},
     {3, "9,999", [](const WorkArea& r) { return standardTotal(r); }}}};

// Neither picture here has @Z, so a zero impact prints as 0.00 and not as a blank.
const MvpLayout kBattingImpact{10,
                               8,
                               {"                                INNINGS         BATTING",
                                " RANK PLAYER'S NAME              BATTED          IMPACT"},
                               35,
                               {{0, "999", [](const WorkArea& r) { return f(r, "INNINGS"); }},
                                {10, "999.99", [](const WorkArea& r) { return f(r, "ACSBTL"); }}}};

const MvpLayout kBowlingImpact{10,
                               7,
                               {"                                INNINGS         BOWLING",
                                " RANK PLAYER'S NAME              BOWLED          IMPACT"},
                               35,
                               {{0, "999", [](const WorkArea& r) { return f(r, "MATCHESBLD"); }},
                                {10, "999.99", [](const WorkArea& r) { return f(r, "ACSBWL"); }}}};

const MvpLayout kAllRounderAverages{
    12,
    4,
    {"                           INNINGS  BATTING   INNINGS  BOWLING    ALL-ROUNDER",
     " RANK PLAYER'S NAME         BATTED  AVERAGE    BOWLED  AVERAGE       #SCORE"},
    30,
    {{0, "999", [](const WorkArea& r) { return f(r, "INNINGS"); }},
     {3, "999.99", [](const WorkArea& r) { return f(r, "BATAVE"); }},
     {7, "999", [](const WorkArea& r) { return f(r, "MATCHESBLD"); }},
     {3, "999.99", [](const WorkArea& r) { return f(r, "BOWLAVE"); }},
     {5, "9,999.99", [](const WorkArea& r) { return f(r, "ALLROUNDAV"); }}}};

// Cell for cell the averages layout, but for the last gap: 6 in place of 5, as its last heading
// stands one cell further right.
const MvpLayout kAllRounderImpact{
    12,
    4,
    {"                           INNINGS  BATTING   INNINGS  BOWLING     ALL-ROUNDER",
     " RANK PLAYER'S NAME         BATTED   IMPACT    BOWLED   IMPACT        #SCORE"},
    30,
    {{0, "999", [](const WorkArea& r) { return f(r, "INNINGS"); }},
     {3, "999.99", [](const WorkArea& r) { return f(r, "ACSBTL"); }},
     {7, "999", [](const WorkArea& r) { return f(r, "MATCHESBLD"); }},
     {3, "999.99", [](const WorkArea& r) { return f(r, "ACSBWL"); }},
     {6, "9,999.99", [](const WorkArea& r) { return f(r, "ALLROUNDIM"); }}}};

// The hybrid method prints its own layout whatever the order; the others
// the layout of the order.
const MvpLayout& layoutOf(int method, int order) {
  if (method == 1) return kHybrid;
  switch (order) {
    case 28:
      return kStandard;
    case 29:
      return kBattingImpact;
    case 30:
      return kBowlingImpact;
    case 31:
      return kAllRounderAverages;
    case 32:
      return kAllRounderImpact;
    // Orders 20 to 27 share the hybrid layout, which shows totals and averages side by side; they
    // differ in how the rows are sorted.
    default:
      return kHybrid;
  }
}

std::string methodName(int method) {
  switch (method) {
    case 1:
      return "CricHQ Hybrid Method";
    case 2:
      return "Play-Cricket Method";
    case 3:
      return "Impact Method";
    default:
      return "All-Rounder Method";
  }
}

// How the points were calculated, for the closing line; empty when no
// method fits the order.
std::string calculation(int method, int order, bool oneMatch) {
  if (method == 1) return "\"CricHQ Hybrid\" Method";
  // This test has to come before the switch: a match list passes order 0, which the switch would
  // answer with an empty text.
  if (oneMatch || order == 28) return "\"Play-Cricket Standard\" Method";
  switch (order) {
    case 29:
      return "\"Geometric Mean\" (Bat Ave & S/R)";
    case 30:
      return "\"Geometric Mean\" (Bowl Ave & Econ)";
    case 31:
      return "\"Batting and Bowling Averages\" (x / y * 100)";
    case 32:
      return "\"Batting and Bowling Impacts\" (x / y * 100)";
    default:
      return {};
  }
}

// The sums the data note reads: balls faced and dot balls bowled.
struct BallSums {
  double ballsFaced = 0;
  double dotBalls = 0;
  // Adds to what is there and resets nothing, so the two sheets of a match can go into one
  // BallSums. The table's record is put back afterwards.
  void add(WorkArea& table) {
    const kit::RecordKept kept(table);
    for (table.goTop(); !table.eof(); table.skip()) {
      ballsFaced += field(table, "BALLSFACED");
      dotBalls += field(table, "DOTBALLSBO");
    }
  }
};

// The note, two rows below a hybrid list, on the data its points lacked.
void dataNote(const BallSums& sums, bool oneMatch) {
  const std::string matches = oneMatch ? "this match." : "any of these matches.";
  std::string first;
  std::string second;
  bool neither = false;
  // Both sums at zero must be tested first, or the next branch would take the case and name balls
  // faced alone. With 0 faced and 42 dot balls the second branch is right; with both above zero
  // there is no note.
  if (sums.ballsFaced == 0 && sums.dotBalls == 0) {
    neither = true;
    first = "NOTE:   Neither \"Dot-Balls-Bowled\" nor \"Balls Faced\" data have been entered for " +
            matches;
    second = "These are used as part of the calculation for Batting and Bowling MVP points.";
  } else if (sums.ballsFaced == 0) {
    first = "NOTE:  \"Balls-Faced\" data has not been entered for " + matches;
    second = oneMatch ? "This is used to calculate \"Strike-Rate\" points for Batting MVP."
                      : "These are used to calculate \"Strike-Rate\" points for Batting MVP.";
  } else if (sums.dotBalls == 0) {
    first = "NOTE:  \"Dot-Balls-Bowled\" data has not been entered for " + matches;
    second = oneMatch ? "This is used to calculate points for Bowling MVP."
                      : "These are used to calculate points for Bowling MVP.";
  } else {
    return;
  }
  const int margin = kit::aPageSet().margin;
  const bool textFile = kit::aPageSet().textFile;
  const kit::PrintSettings look{.font = kHeadingFont, .size = 12};
  kit::printPS(kit::ppRow() + 2, margin + (neither ? 2 : 10), first, look);
  // The second line is set under the words that follow "NOTE:". In a text file that is 2 + 8 = 10
  // for the first wording, and 10 + 7 = 17 plus the opening quote, 18, for the other two; on a
  // printer both are two cells less.
  const int secondShift = neither ? (textFile ? 10 : 8) : (textFile ? 18 : 16);
  kit::printPS(kit::ppRow() + 1, margin + secondShift, second, look);
}

void calculationNote(int method, int order, bool oneMatch) {
  const std::string how = calculation(method, order, oneMatch);
  // Without a method to name, the sentence would break off, so the line is left out.
  if (how.empty()) return;
  kit::printPS(kit::ppRow() + 2, 0, "MVP Ranking points calculated using the " + how,
               {.justify = print::kJustifyCentre,
                .font = kHeadingFont,
                .size = 12,
                .style = print::kStyleBold});
}

// The positions of the current table in its order for the method, quietly:
// a match card's team sheet or the averages table.
void numberPositions(int method) {
  analysis::renumberOrder("MVP", method, true);
}

// Prints AVE in the order and under the filter it has on entry, and leaves it selected. With
// `top50` no players are counted: the list stops after the first row below rows - 7, which is row
// 61 - 1 = 60 or later on a page of 66 rows.
void printRanking(bool top50, bool nonQualifiers, int method, bool note) {
  WorkArea* ave = workspace().find("AVE");
  if (ave == nullptr) return;
  // AVE has to be the selected table before numberPositions runs, as that works on the current
  // one.
  workspace().select(ave);
  const int order = ave->order();
  const RankingOrder& ranking = rankingOrder(order);
  const MvpLayout& layout = layoutOf(method, order);

  RankedReport report(layout.cpi);
  const kit::PageSettings& page = kit::aPageSet();
  const int left = page.margin + (page.textFile ? 0 : layout.printerShift);
  ReportLook look;
  look.title = "MOST VALUED PLAYER POINTS";
  look.subTitle =
      std::string("Ordered by: ") + ranking.orderingText + " Points  -  Qualification: " +
      (top50 ? "Top 50 Only" : analysis::qualFilter("MVP", output::reportRun().qualification));
  for (const char* line : layout.headings) look.headings.emplace_back(line);
  look.column = left;
  look.cpi = layout.cpi;
  report.setLook(std::move(look));

  if (nonQualifiers) report.nonQualifierTitle(std::string("ALSO ") + ranking.word, true);
  BallSums sums;
  sums.add(*ave);
  // Non-qualifiers hold no rank: their pass skips the numbering and prints three blanks, the width
  // of a position, so the names still line up.
  if (!nonQualifiers) numberPositions(method);

  bool any = false;
  for (ave->goTop(); !ave->eof();) {
    report.nextRow();
    any = true;
    sayAt(left + 1, nonQualifiers ? std::string(3, ' ') : pictured(ave->get("POSITION"), "@Z 999"));
    sayAfter(2, playerName(*ave));
    // The first figure goes to a fixed column, the rest follow it by their gaps, so the figures
    // don't depend on where the name ended.
    bool firstFigure = true;
    for (const Figure& figure : layout.figures) {
      const std::string text = pictured(figure.value(*ave), figure.picture);
      if (firstFigure) {
        sayAt(left + layout.firstColumn, text);
        firstFigure = false;
      } else {
        sayAfter(figure.gap, text);
      }
    }
    ave->skip();
    output::checkAbort();
    // The top 50 are the first page.
    if (top50 && kit::ppRow() > kit::aPageSet().rows - 7) break;
  }
  // An empty main list ends here without notes. An empty non-qualifier pass goes on, because the
  // pass before it left the closing line to this one.
  if (!any && !nonQualifiers) return;
  if (method == 1) dataNote(sums, false);
  if (note) calculationNote(method, order, false);
}

// ---- One match ----

std::string fieldText(WorkArea& table, std::string_view name) {
  return kit::trimmed(table.get(name).asText());
}

// A register's name of a code, its order and record left as they were.
std::string nameByCode(std::string_view alias, int codeOrder, double code) {
  // A plain walk from the top, which reads the whole register when the code isn't there and then
  // gives an empty name. The first match wins if a code occurs twice.
  WorkArea* table = workspace().find(alias);
  if (table == nullptr) return {};
  const kit::OrderAndRecordKept kept(*table);
  table->setOrder(codeOrder);
  for (table->goTop(); !table->eof(); table->skip()) {
    if (field(*table, "CODE") == code) return fieldText(*table, "TEAMNAME");
  }
  return {};
}

const char* const kHybridMatchHeading =
    "RANK  PLAYER'S NAME               BATTING    BOWLING   FIELDING     TOTAL";
const char* const kStandardMatchHeading =
    "RANK  PLAYER'S NAME                BAT   BOWL  FIELD   CAPT    WIN  TOTAL";

// Made for a single print of the loaded match. The method decides each sheet's order, columns and
// headings; any method but 1 gets the Play-Cricket ones.
class OneMatchList {
 public:
  OneMatchList(int method, bool note) : method_(method), note_(note) {}

  void print() {
    dbf::Workspace& tables = workspace();
    WorkArea* selected = tables.selected();
    // Dereferenced without a test: printMvp comes here only after it has found the match table.
    WorkArea& match = *tables.find(entry::kMatchAlias);
    match.goTop();
    output::reportRun().firstPage = false;
    titleBlock(match);
    WorkArea* club2 = tables.find(entry::kClub2);
    // One set of sums serves both sheets, so the data note appears only when a figure is lacking
    // in the whole match.
    BallSums sums;
    if (WorkArea* club1 = tables.find(entry::kClub1)) {
      kit::printPS(kit::ppRow() + 2, 0,
                   std::string(club2 != nullptr ? "FIRST" : "ONLY") + " INNINGS",
                   {.justify = print::kJustifyCentre,
                    .font = kHeadingFont,
                    .size = 12,
                    .style = kBoldUnderline});
      sheet(*club1, sums);
    }
    if (club2 != nullptr) {
      kit::printPS(kit::ppRow() + 5, 0, "SECOND INNINGS",
                   {.justify = print::kJustifyCentre,
                    .font = kHeadingFont,
                    .size = 12,
                    .style = kBoldUnderline});
      sheet(*club2, sums);
    }
    if (method_ == 1) dataNote(sums, true);
    // The order is passed as 0 because it plays no part here: for one match the method alone
    // settles the text.
    if (note_) calculationNote(method_, 0, true);
    tables.select(selected);
  }

 private:
  void titleBlock(WorkArea& match) {
    const std::string club = kit::controlClubName();
    const std::string teamType = nameByCode("TEAMTYPE", 1, field(match, "TEAMTYPE"));
    std::string opponent = nameByCode("OPPONENT", 2, field(match, "OPPS"));
    // The name held on the match itself stands in when the register has no entry for the code, or
    // an empty one.
    if (opponent.empty()) opponent = fieldText(match, "OPPSNAME");
    const kit::PrintSettings title{.justify = print::kJustifyCentre,
                                   .font = kHeadingFont,
                                   .size = 20,
                                   .style = print::kStyleBold};
    // The limit is on the two names alone: 24 and 16 characters make 40 and stay on one line, 43
    // long with the dash, while one more splits them over two.
    if (club.size() + teamType.size() > 40) {
      kit::printPS(1, 0, club, title);
      kit::printPS(kit::ppRow() + 2, 0, teamType + " Team", title);
    } else {
      kit::printPS(1, 0, kit::upperCase(club + " - " + teamType), title);
    }
    kit::printPS(kit::ppRow() + 2, 0, "Vs.", title);
    kit::printPS(kit::ppRow() + 2, 0, kit::upperCase(opponent), title);

    const kit::PrintSettings plain{
        .justify = print::kJustifyCentre, .font = kHeadingFont, .size = 12, .style = 0};
    kit::PrintSettings bold = plain;
    bold.style = print::kStyleBold;
    kit::printPS(kit::ppRow() + 3, 0, "MOST VALUED PLAYER - Ordered by: " + methodName(method_),
                 bold);
    kit::printPS(kit::ppRow() + 2, 0, subTitle(match), plain);
    const std::string matchType = fieldText(match, "MATCHTYPE");
    // The stored text for an unknown match type counts as empty, so neither prints a line.
    if (!matchType.empty() && matchType != "<not recorded>") {
      kit::printPS(kit::ppRow() + 2, 0, "Match Type: " + matchType, plain);
    }
  }

  // "20 Over Match Played on Thursday, 1st January 2026": only a match
  // played over days is a days match, however short it is.
  static std::string subTitle(WorkArea& match) {
    const bool days = fieldText(match, "PERIOD") == "D";
    return kit::trimmed(numberText(match.get("DURATION"))) +
           (days ? " Day Match Played on " : " Over Match Played on ") +
           kit::fullDate(match.get("MATCHDATE").asDate());
  }

  void headings() {
    kit::printPS(kit::ppRow() + 2, kit::aPageSet().margin,
                 method_ == 1 ? kHybridMatchHeading : kStandardMatchHeading,
                 {.style = kit::aPageSet().textFile ? 0 : kBoldUnderline});
  }

  // Prints one team sheet, whose order and record are put back on return. It stays selected, and
  // print() restores the selection once both sheets are done.
  void sheet(WorkArea& sheet, BallSums& sums) {
    const kit::OrderAndRecordKept kept(sheet);
    workspace().select(&sheet);
    sheet.setOrder(method_ == 1 ? entry::kOrderMvp : entry::kOrderMvpPc);
    sheet.goTop();
    // Numbering follows the order set above, so POSITION agrees with the sequence in which the
    // rows are printed; done before setOrder, it would rank by the order the sheet came with.
    numberPositions(method_);
    sums.add(sheet);
    headings();
    const int margin = kit::aPageSet().margin;
    for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
      const kit::PageSettings& page = kit::aPageSet();
      // On a page of 66 rows, a row at 61 or lower sends the next player to a new page under fresh
      // headings. A text file isn't broken here.
      if (kit::ppRow() > page.rows - 6 && !page.textFile) {
        output::pageHeader();
        headings();
      }
      moveDown(1);
      sayAt(margin + 1, pictured(sheet.get("POSITION"), "@Z 999"));
      sayAfter(2, sheet.get("NAME").asText());
      if (method_ == 1) {
        for (const char* name : {"MVBAT", "MVBOWL", "MVFIELD"}) {
          sayAfter(4, pictured(sheet.get(name), "@Z 9999.99"));
        }
        // The parts blank a zero through @Z, but the total has no @Z, so a player without points
        // still shows 0.00.
        sayAfter(4, pictured(hybridTotal(sheet), "9999.99"));
      } else {
        for (const char* name : {"MVPCBAT", "MVPCBOWL", "MVPCFIELD", "MVPCCAPT", "MVPCWIN"}) {
          sayAfter(4, pictured(sheet.get(name), "@Z 999"));
        }
        sayAfter(4, pictured(standardTotal(sheet), "999"));
      }
      output::checkAbort();
    }
  }

  int method_;
  bool note_;
};

}  // namespace

// An open match table takes precedence over AVE, and `top50` and `nonQualifiers` then have no
// effect. The pitch found on entry is put back at the end.
void printMvp(bool top50, bool nonQualifiers, int method, bool note) {
  TLR_OP("PRINTMVP");
  const int cpiBefore = kit::setCPI(10);
  if (workspace().find(entry::kMatchAlias) != nullptr) {
    OneMatchList(method, note).print();
  } else {
    printRanking(top50, nonQualifiers, method, note);
  }
  kit::setCPI(cpiBefore);
}

void registerMvpReport() {
  output::registerJobPrinter("MVP*", [](output::PrintRequest& request) {
    const SelectionTexts& selection = request.params->selection;
    // A slot that holds no number falls back to method 1, the hybrid one.
    const xbase::Value& methodSlot = selection.slot(10);
    const int method = methodSlot.isNumber() ? static_cast<int>(methodSlot.asNumber()) : 1;
    const xbase::Value& top50Slot = selection.slot(11);
    // The choice may arrive as a logical or as a number, where only 1 means yes; a slot of any
    // other type means no.
    const bool top50 = top50Slot.isLogical() ? top50Slot.asLogical()
                                             : (top50Slot.isNumber() && top50Slot.asNumber() == 1);
    dbf::WorkArea* ave = workspace().find("AVE");
    // With a match open there is one list and no second pass. With neither a match nor AVE, the
    // call prints no list.
    if (workspace().find(entry::kMatchAlias) != nullptr || ave == nullptr) {
      printMvp(false, false, method, true);
      return;
    }
    const AveKept kept(*ave);
    // The second pass needs a request for it, a qualification above one match played, and at least
    // one non-qualifier; a threshold of 1 rules it out.
    const bool pass = request.nonQualifiers && analysis::currentThresholds().played > 1 &&
                      nonQualifierCount("MVP") > 0;
    // The line on how points were calculated belongs under the last list, so this pass prints it
    // only when no non-qualifier pass follows.
    printMvp(top50, false, method, !pass);
    if (pass) nonQualifierPass("MVP", [&] { printMvp(top50, true, method, true); });
  });
}

}  // namespace tlr::reports
