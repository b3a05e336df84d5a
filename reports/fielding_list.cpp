// The fielding performance list and its captaincy and wicket-keeping forms.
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

// Chosen from the order line by layoutFor. It selects the row of kLayouts, the cells of a player's
// row and the figures of the totals, so a new value needs a table row and a case in the switches
// of both printPlayer and printTotals.
enum class Variant { Captaincy, Keeping, RunOuts, Catches, General };

// The texts of a variant by output: text file, PDF printer, other printers.
struct ByOutput {
  const char* text;
  const char* pdf;
  const char* printer;
  // The text file is tested first, so it wins when both page settings are on.
  const char* pick() const {
    const kit::PageSettings& page = kit::aPageSet();
    return page.textFile ? text : page.pdfPrinter ? pdf : printer;
  }
};

// The texts are spaced by hand to stand over the cells that printPlayer and printTotals place by
// gaps. Changing a gap there means changing the three forms of each text here, and the other way
// round.
struct VariantLayout {
  Variant variant;
  const char* title;
  // Cells added to the run's left margin for headings, rows and totals alike, so the narrow
  // captaincy list moves in as one block.
  int indent;
  ByOutput firstLine;
  ByOutput secondLine;
  ByOutput rule;
};

// General stays last, at index 4, because layoutFor falls back on that index.
constexpr VariantLayout kLayouts[] = {
    {Variant::Captaincy,
     "CAPTAINCY",
     10,
     {"                            MATCHES", "                            MATCHES",
      "                            MATCHES"},
     {" PLAYER'S NAME               PLAYED        CAPTAINED ",
      " PLAYER'S NAME               PLAYED         CAPTAINED ",
      " PLAYER'S NAME               PLAYED        CAPTAINED "},
     {"-----           -----", "-----            -----", "-----           -----"}},
    {Variant::Keeping,
     "WICKET KEEPING",
     0,
     {"                            MATCHES       INNS",
      "                            MATCHES         INNS",
      "                            MATCHES       INNS"},
     {" PLAYER'S NAME               PLAYED       KEPT     CATCHES   STUMPINGS ",
      " PLAYER'S NAME               PLAYED         KEPT     CATCHES   STUMPINGS ",
      " PLAYER'S NAME               PLAYED       KEPT     CATCHES   STUMPINGS "},
     {"-----        -----     -----       ----", "-----         -----     -----       ----",
      "-----        -----     -----       ----"}},
    {Variant::RunOuts,
     "FIELDING PERFORMANCES",
     0,
     {"                            MATCHES           RUN        RUN OUTS",
      "                            MATCHES             RUN        RUN OUTS",
      "                            MATCHES          RUN        RUN OUTS"},
     {" PLAYER'S NAME               PLAYED          OUTS       PER MATCH ",
      " PLAYER'S NAME               PLAYED            OUTS       PER MATCH ",
      " PLAYER'S NAME               PLAYED         OUTS       PER MATCH "},
     {"-----          -----           -----", "-----           -----           -----",
      "-----          -----           -----"}},
    {Variant::Catches,
     "FIELDING PERFORMANCES",
     0,
     {"                            MATCHES                       CATCHES",
      "                            MATCHES                        CATCHES",
      "                            MATCHES                      CATCHES"},
     {" PLAYER'S NAME               PLAYED        CATCHES       PER MATCH ",
      " PLAYER'S NAME               PLAYED         CATCHES       PER MATCH ",
      " PLAYER'S NAME               PLAYED       CATCHES       PER MATCH "},
     {"-----          -----           -----", "-----           -----           -----",
      "-----          -----           -----"}},
    {Variant::General,
     "FIELDING PERFORMANCES",
     0,
     {"                            MATCHES             RUN               TOTAL",
      "                            MATCHES              RUN                TOTAL",
      "                            MATCHES            RUN               TOTAL"},
     {" PLAYER'S NAME               PLAYED  CATCHES   OUTS  STUMPINGS  DISMISSALS",
      " PLAYER'S NAME               PLAYED   CATCHES   OUTS  STUMPINGS  DISMISSALS",
      " PLAYER'S NAME               PLAYED  CATCHES  OUTS  STUMPINGS  DISMISSALS"},
     {"------    -----   -----   -----      ------",
      "------    ------    ----   -----       ------",
      "------    -----   -----   -----      ------"}},
};

// The first word found decides, so the order of the tests matters: a line naming both run outs and
// catches gets the run-out form, and one naming a keeper gets the keeping form even if it mentions
// catches. The line is put in upper case first, so its own case plays no part. A line with none of
// the words gives the general form.
const VariantLayout& layoutFor(std::string_view orderLine) {
  const std::string line = kit::upperCase(orderLine);
  const auto has = [&](const char* text) { return line.find(text) != std::string::npos; };
  Variant variant = Variant::General;
  if (has("CAPTAIN")) {
    variant = Variant::Captaincy;
  } else if (has("KEEPER") || has("STUMP")) {
    variant = Variant::Keeping;
  } else if (has("RUN OUT")) {
    variant = Variant::RunOuts;
  } else if (has("CATCHES")) {
    variant = Variant::Catches;
  }
  for (const VariantLayout& layout : kLayouts) {
    if (layout.variant == variant) return layout;
  }
  return kLayouts[4];
}

// Sums over the printed players. The fields are filled whatever the variant, and printTotals picks
// those its form shows.
struct FieldingTotals {
  double played = 0, catches = 0, runOuts = 0, stumpings = 0, captained = 0, kept = 0;
  double dismissals = 0;
};

// Prints the two heading lines at 8 lines per inch to bring them closer together, then returns to
// 6 and to style 0 for the rows below. The pitch of 10 stays set.
void headings(const VariantLayout& layout) {
  const int at = output::reportRun().leftMargin + layout.indent;
  fontStyle(1);
  kit::setCPI(10);
  kit::setLPI(8);
  kit::printPS(kit::ppRow() + 3, at, layout.firstLine.pick());
  fontStyle(5);
  kit::printPS(kit::ppRow() + 1, at, layout.secondLine.pick());
  kit::setLPI(6);
  fontStyle(0);
}

// A count outside the captaincy form: "  -" when 0.
std::string count(const dbf::WorkArea& t, std::string_view name) {
  return field(t, name) == 0 ? "  -" : fieldText(t, name, "@Z");
}

// A rate per hundred matches, shown as a percentage: 12 catches in 48 matches give 25.0%. A count
// of 0 shows the dash, and a count without matches shows 0 rather than dividing by zero.
std::string perMatch(double count, double played) {
  return count == 0 ? "  -" : pictured(played > 0 ? count / played * 100 : 0, "999.9%");
}

// Prints one player's row in the variant's form, then adds his figures to the sums. The name
// starts at cell 1 and is cut to 27 cells, so it ends just before the matches played at cell 28.
void printPlayer(dbf::WorkArea& t, const VariantLayout& layout, FieldingTotals& sum) {
  const int at = output::reportRun().leftMargin + layout.indent;
  const double played = field(t, "PLAYED");
  const double catches = field(t, "CATCHES");
  const double runOuts = field(t, "FLDRUNOUTS");
  const double stumpings = field(t, "STUMPINGS");
  // Worked out from the three counts, not read from the table, so the general form's last column
  // agrees with the columns before it.
  const double dismissals = catches + runOuts + stumpings;
  PrintRow row(kit::ppRow() + 1);
  row.at(at + 1, cut(playerName(t), 27)).at(at + 28, pictured(played, "9,999"));
  switch (layout.variant) {
    case Variant::Captaincy:
      // Printed as the field's own text, without the dash that count() puts for 0.
      row.gap(13, fieldText(t, "CAPTAINED"));
      break;
    case Variant::Keeping:
      row.gap(10, count(t, "KEPTWKT")).gap(7, count(t, "CATCHES")).gap(8, count(t, "STUMPINGS"));
      break;
    case Variant::RunOuts:
      row.gap(12, count(t, "FLDRUNOUTS")).gap(11, perMatch(runOuts, played));
      break;
    case Variant::Catches:
      row.gap(12, count(t, "CATCHES")).gap(11, perMatch(catches, played));
      break;
    case Variant::General:
      row.gap(6, count(t, "CATCHES"))
          .gap(5, count(t, "FLDRUNOUTS"))
          .gap(5, count(t, "STUMPINGS"))
          .gap(9, dismissals == 0 ? "  -" : pictured(dismissals, "@Z 999"));
      break;
  }
  sum.played += played;
  sum.catches += catches;
  sum.runOuts += runOuts;
  sum.stumpings += stumpings;
  sum.captained += field(t, "CAPTAINED");
  sum.kept += field(t, "KEPTWKT");
  sum.dismissals += dismissals;
}

// The total pictures are wider than the players' cells, so the gaps before them are shorter by the
// same amount and the last digits line up: captaincy has a gap of 11 here against 13 in
// printPlayer, keeping has 8, 5 and 6 against 10, 7 and 8.
void printTotals(const VariantLayout& layout, const FieldingTotals& sum) {
  const int at = output::reportRun().leftMargin + layout.indent;
  const bool general = layout.variant == Variant::General;
  // The general rule begins with six dashes instead of five, so it starts one cell earlier: 27 + 6
  // and 28 + 5 both end at cell 33, under the matches played.
  kit::printPS(kit::ppRow() + 1, at + (general ? 27 : 28), layout.rule.pick());
  PrintRow row(kit::ppRow() + 1);
  row.at(at, "            TOTALS:").gap(8, pictured(sum.played, "99,999"));
  switch (layout.variant) {
    case Variant::Captaincy:
      row.gap(11, pictured(sum.captained, "9,999"));
      break;
    case Variant::Keeping:
      row.gap(8, pictured(sum.kept, "9,999"))
          .gap(5, pictured(sum.catches, "@Z 9,999"))
          .gap(6, pictured(sum.stumpings, "@Z 9,999"));
      break;
    // The rate is taken from the sums, not averaged over the players: 1 run out in 2 matches and 1
    // in 8 give 2 in 10, or 20.0%.
    case Variant::RunOuts:
      row.gap(10, pictured(sum.runOuts, "9,999"))
          .gap(11, pictured(sum.played > 0 ? sum.runOuts / sum.played * 100 : 0, "999.9%"));
      break;
    case Variant::Catches:
      row.gap(10, pictured(sum.catches, "9,999"))
          .gap(11, pictured(sum.played > 0 ? sum.catches / sum.played * 100 : 0, "999.9%"));
      break;
    case Variant::General:
      row.gap(4, pictured(sum.catches, "9,999"))
          .gap(3, pictured(sum.runOuts, "9,999"))
          .gap(3, pictured(sum.stumpings, "9,999"))
          .gap(6, pictured(sum.dismissals, "99,999"));
      break;
  }
}

}  // namespace

// Prints the list from the selected work area in its current order. The order line serves twice,
// as the subtitle and as the choice of form. With no area selected nothing is printed; an empty
// table still gets its totals, as zeros. The table is left at its end, so a caller that needs its
// record must keep it.
void printPlayF(std::string_view orderLine) {
  TLR_OP("PRINTPLAYF");
  dbf::WorkArea* t = workspace().selected();
  if (t == nullptr) return;
  const VariantLayout& layout = layoutFor(orderLine);
  const ReportFrame frame{.title = layout.title,
                          .subtitle = std::string(orderLine),
                          .headings = [&layout] { headings(layout); }};
  FieldingTotals sum;
  for (t->goTop(); !t->eof(); t->skip()) {
    frame.beforeRow();
    printPlayer(*t, layout, sum);
    output::checkAbort();
  }
  frame.beforeEnd();
  printTotals(layout, sum);
}

}  // namespace tlr::reports
