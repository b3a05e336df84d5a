// PRINTINDIV: the player statistics sheet. The general information, the
// narratives and the twenty rows of the batting and bowling analyses side
// by side, each value placed k cells after its label. Figures of innings
// whose balls or dot balls were not recorded are printed in red, with a
// warning under the analyses, so that a reader does not take them as whole.
#include "reports/player_sheet.h"

#include <cmath>
#include <string_view>
#include <vector>

#include "data/overs.h"
#include "kit/date_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/print_device.h"
#include "kit/text_layout.h"
#include "output/page_furniture.h"
#include "platform/print/print_kit.h"
#include "platform/ui/memo_viewer.h"
#include "platform/ui/picture.h"
#include "platform/xbase/value.h"
#include "registers/register_form_support.h"
#include "screens/duck_run_info.h"
#include "stats/record_texts.h"

namespace tlr::reports {
namespace {

using output::kBold;
using output::kHeadingFont;

using xbase::Value;

constexpr int kPlain = 0;
constexpr int kBoldUnderlined = print::kStyleBold | print::kStyleUnderline;
constexpr int kDefaultColour = -1;
constexpr int kRed = -5;
// Memo lines are wrapped to this width, 17 columns right of the margin.
constexpr int kMemoWidth = 52;
// Equals the length of the margin labels, such as "  Duck-Free Run: ", so text placed here starts
// directly after its label.
constexpr int kValueColumn = 17;
// Counted from the page's edge, not from the left margin as the batting labels are. A wider margin
// therefore brings the batting values closer to this column.
constexpr int kBowlingLabelColumn = 40;

// One printed item of a value: `gap` cells after the item before it (the
// first after its label).
struct Piece {
  int gap;
  std::string text;
  bool red = false;
};
using Pieces = std::vector<Piece>;

// The player row and the small readings the sheet makes of it.
class PlayerRow {
 public:
  // Keeps a reference, not a copy: the work area must outlive this object, and each reading comes
  // from the record it stands on at that moment.
  explicit PlayerRow(const dbf::WorkArea& row) : row_(row) {}

  double number(std::string_view field) const { return row_.get(field).asNumber(); }
  Value value(std::string_view field) const { return row_.get(field); }
  std::string text(std::string_view field) const { return row_.get(field).asText(); }

  // This and bowled() decide whether the rows not marked `always` get a value. Batting goes by
  // innings, bowling by overs and not by matches bowled.
  bool batted() const { return number("INNINGS") > 0; }
  bool bowled() const { return number("OVERS") != 0; }

  // The field with its picture.
  std::string pictured(std::string_view field, std::string_view picture) const {
    return ui::transformFitting(value(field), picture);
  }
  // The field at its own width.
  std::string atWidth(std::string_view field) const {
    return xbase::str(value(field).asNumberWithFormat());
  }
  // The field at its width, or `dash` when it is 0.
  std::string countOr(std::string_view field, std::string_view dash) const {
    return number(field) == 0 ? std::string(dash) : atWidth(field);
  }

 private:
  const dbf::WorkArea& row_;
};

// A zero divisor gives 0, so shares of a player without innings, wickets or balls need no check by
// the caller.
double ratio(double dividend, double divisor) {
  return divisor == 0 ? 0 : dividend / divisor;
}

std::string pictured(double value, std::string_view picture) {
  return ui::transformFitting(Value::number(value), picture);
}

// A count as a whole share of a total, "@Z 999%".
std::string share(double count, double total) {
  // 5 of 8 is 62.5 and prints as 63%. With "@Z" a result of 0 is left blank, which also happens to
  // a count under half a percent, such as 1 of 250.
  return pictured(xbase::roundHalfAway(ratio(count, total) * 100, 0), "@Z 999%");
}

// A count as a share to one decimal, "999.9%".
std::string tenthShare(double count, double total) {
  // 7 of 48 is 14.58 and prints as 14.6%. Without "@Z" a very small share still shows as 0.0%.
  return pictured(xbase::roundHalfAway(ratio(count, total) * 100, 1), "999.9%");
}

void say(int row, int column, std::string_view text, int style, bool red = false) {
  kit::printPS(row, column, text, {.style = style, .foreground = red ? kRed : kDefaultColour});
}

// A label and its value's pieces on `row`.
void labelled(int row, int column, std::string_view label, const Pieces& pieces) {
  say(row, column, label, kBold);
  for (const Piece& piece : pieces) {
    // The gap is measured from where the last print ended, so the pieces must be printed in order
    // and directly after the label. Only the value can turn red; the label keeps the default
    // colour.
    say(row, kit::ppCol() + piece.gap, piece.text, kPlain, piece.red);
  }
}

// A dismissal count of the batting analysis with its share of innings.
Pieces battingCount(const PlayerRow& p, std::string_view field, std::string_view picture) {
  // Both pieces go blank for 0 when the picture has "@Z", unlike battingTally, which shows a dash.
  // 10 not outs in 40 innings give 25%.
  return {{4, p.pictured(field, picture)}, {1, share(p.number(field), p.number("INNINGS"))}};
}

// A count of the batting analysis, "  -" when 0, with its share of innings.
Pieces battingTally(const PlayerRow& p, std::string_view field) {
  return {{4, p.countOr(field, "  -")}, {1, share(p.number(field), p.number("INNINGS"))}};
}

// A dismissal count of the bowling analysis with its share of wickets.
Pieces bowlingCount(const PlayerRow& p, std::string_view field) {
  // The share is of BOWLWKTS, so the dismissal rows divide up the bowler's wickets; without
  // wickets ratio() gives 0 and the share stays blank.
  return {{4, p.pictured(field, "@Z")}, {3, share(p.number(field), p.number("BOWLWKTS"))}};
}

// A count of balls bowled with its share of the balls, or "  -".
Pieces bowlingExtras(const PlayerRow& p, std::string_view field) {
  // A lone dash is returned here, with no share after it. Otherwise 12 wides in 800 balls print as
  // 12 and 1.5%.
  if (p.number(field) <= 0) return {{4, "  -"}};
  return {{4, p.pictured(field, "999")}, {1, tenthShare(p.number(field), p.number("BALLS"))}};
}

// One row of the analyses: each side's label and value. A value that is
// not `always*` is printed only when the player batted (bowled).
struct AnalysisRow {
  std::string_view battingLabel;
  bool battingAlways;
  // A plain function pointer, so the lambdas in the table cannot capture anything: all they use
  // must come from the PlayerRow or from constants.
  Pieces (*batting)(const PlayerRow&);
  std::string_view bowlingLabel;
  bool bowlingAlways;
  Pieces (*bowling)(const PlayerRow&);
};

// The rows print in this order, one line each. The two sides are paired only by position and are
// otherwise unrelated, so inserting a value on one side means moving the other side's entries
// along.
const AnalysisRow kAnalysisRows[] = {
    {" Innings Batted: ", true,
     [](const PlayerRow& p) -> Pieces {
       return p.batted() ? Pieces{{1, p.pictured("INNINGS", "99,999")}} : Pieces{{3, "<none>"}};
     },
     "  Innings Bowled: ", true,
     [](const PlayerRow& p) -> Pieces {
       // The test is on overs but the figure is MATCHESBLD.
       return {p.bowled() ? Piece{1, p.pictured("MATCHESBLD", "99,999")} : Piece{1, " <none>"}};
     }},
    {"    Did Not Bat: ", true,
     [](const PlayerRow& p) -> Pieces {
       // Marked always because the figure matters just as much for a player who has no innings at
       // all.
       return {{4, p.pictured("DIDNOTBAT", "@Z")}};
     },
     "           Overs: ", false,
     [](const PlayerRow& p) -> Pieces {
       return {{1, p.pictured("OVERS", oversHasDec(p.number("OVERS")) ? "99,999.9" : "99,999")}};
     }},
    {"           Runs: ", false,
     [](const PlayerRow& p) -> Pieces {
       return {{1, p.pictured("BATRUNS", "99,999")}};
     },
     "         Maidens: ", false,
     [](const PlayerRow& p) -> Pieces {
       if (p.number("MAIDENS") <= 0) return {{4, "  -"}};
       // The share is of overs, not of balls: 25 maidens in 200 overs give 12.5%.
       return {{4, p.pictured("MAIDENS", "999")},
               {1, tenthShare(p.number("MAIDENS"), p.number("OVERS"))}};
     }},
    {"        Average: ", false,
     [](const PlayerRow& p) -> Pieces {
       const double average = p.number("BATAVE");
       // Two forms of an average without a value are caught: the figure 999, and 0 although runs
       // were scored. 45 runs with average 0 print "<open>", but 0 runs with average 0 print the 0
       // itself.
       if (average == 999 || (p.number("BATRUNS") > 0 && average == 0)) return {{1, "<open>"}};
       return {{4, p.atWidth("BATAVE")}};
     },
     "            Runs: ", false,
     [](const PlayerRow& p) -> Pieces {
       return {p.number("BOWLRUNS") > 0 ? Piece{1, p.pictured("BOWLRUNS", "99,999")}
                                        : Piece{1, "     -"}};
     }},
    {"          Ducks: ", false, [](const PlayerRow& p) { return battingTally(p, "DUCKS"); },
     "         Wickets: ", false,
     [](const PlayerRow& p) -> Pieces {
       return {p.number("BOWLWKTS") > 0 ? Piece{2, p.pictured("BOWLWKTS", "9,999")}
                                        : Piece{2, "    -"}};
     }},
    {"        Fifties: ", false, [](const PlayerRow& p) { return battingTally(p, "FIFTIES"); },
     "        No Balls: ", false, [](const PlayerRow& p) { return bowlingExtras(p, "NOBALLS"); }},
    {"       Hundreds: ", false, [](const PlayerRow& p) { return battingTally(p, "HUNDREDS"); },
     "           Wides: ", false, [](const PlayerRow& p) { return bowlingExtras(p, "WIDES"); }},
    {"    Balls Faced: ", true,
     [](const PlayerRow& p) -> Pieces {
       const bool red = p.number("MISBATBALL") > 0;
       const double balls = p.number("BALLSFACED");
       if (balls > 0) {
         // Runs per hundred balls, from the stored totals: 150 runs off 120 balls give 125.0 S/R.
         // The surrounding test keeps the row from showing a rate when no balls were recorded.
         const double rate = xbase::roundHalfAway(ratio(p.number("BATRUNS"), balls) * 100, 1);
         return {{0, p.pictured("BALLSFACED", "999,999"), red},
                 {1, pictured(rate, "@Z 999.9") + " S/R", red}};
       }
       // Innings without balls are reported as such; a player who has neither gets the label
       // alone.
       if (p.batted()) return {{3, "<none recorded>", red}};
       return {};
     },
     "   HUNDRED Balls: ", true,
     [](const PlayerRow& p) -> Pieces {
       if (p.number("HUNDBALLS") <= 0) return {};
       return {{0, p.pictured("HUNDBALLS", "@Z 999,999")}};
     }},
    {"      Dot Balls: ", true,
     [](const PlayerRow& p) -> Pieces {
       // Dot balls have their own counter of incomplete innings, so this row can be red while the
       // balls faced are not. The share is of BALLSFACED and stays blank when that is 0.
       const bool red = p.number("MISBATDOTS") > 0;
       return {{2, p.pictured("DOTBALLSFA", "@Z"), red},
               {1, share(p.number("DOTBALLSFA"), p.number("BALLSFACED")), red}};
     },
     " Total Balls Bld: ", false,
     [](const PlayerRow& p) -> Pieces {
       // The same BALLS figure is the divisor for no balls, wides and dot balls bowled.
       return {{0, p.pictured("BALLS", "999,999")}};
     }},
    {"          Fours: ", false,
     [](const PlayerRow& p) -> Pieces {
       // The share is of runs, not of strokes: 30 fours in 480 runs are 120 runs, printed as 25%.
       // The sixes row does the same with 6 runs a hit.
       return {{3, p.countOr("FOURS", "   -")},
               {1, share(p.number("FOURS") * 4, p.number("BATRUNS"))}};
     },
     "       Dot Balls: ", true,
     [](const PlayerRow& p) -> Pieces {
       // The bowling side has a single counter of incomplete figures, and it marks only this row.
       const bool red = p.number("MISBOWLDOT") > 0;
       return {{2, p.pictured("DOTBALLSBO", "@Z"), red},
               {3, share(p.number("DOTBALLSBO"), p.number("BALLS")), red}};
     }},
    {"          Sixes: ", false,
     [](const PlayerRow& p) -> Pieces {
       return {{3, p.countOr("SIXES", "   -")},
               {1, share(p.number("SIXES") * 6, p.number("BATRUNS"))}};
     },
     "         Average: ", false,
     [](const PlayerRow& p) -> Pieces {
       const bool wickets = p.number("BOWLWKTS") > 0;
       if (wickets && p.number("BOWLRUNS") == 0) return {{1, "<open>"}};
       if (!wickets) return {{3, "<none>"}};
       return {{4, p.pictured("BOWLAVE", "999.99")}};
     }},
    {"       Not Outs: ", false,
     [](const PlayerRow& p) { return battingCount(p, "NOTOUTS", "@Z 999"); },
     "    Economy Rate: ", false,
     [](const PlayerRow& p) -> Pieces {
       // A stored rate of 0 is put into words, so 0.00 is not printed for a bowler who conceded
       // nothing.
       if (p.number("RUNSOVER") == 0) return {{2, "<no runs>"}};
       return {{4, p.pictured("RUNSOVER", "999.99")}};
     }},
    {"         Caught: ", false,
     [](const PlayerRow& p) { return battingCount(p, "BATCAUGHT", "@Z"); },
     "     Strike Rate: ", false,
     [](const PlayerRow& p) -> Pieces {
       if (p.number("BOWLWKTS") > 0) return {{4, p.pictured("STRIKERATE", "999.9")}};
       return {{1, "<no wickets>"}};
     }},
    {"         Bowled: ", false,
     [](const PlayerRow& p) { return battingCount(p, "BATBOWLED", "@Z"); },
     "          Caught: ", true, [](const PlayerRow& p) { return bowlingCount(p, "BOWLCAUGHT"); }},
    {"         L.B.W.: ", false, [](const PlayerRow& p) { return battingCount(p, "BATLBW", "@Z"); },
     "          Bowled: ", true, [](const PlayerRow& p) { return bowlingCount(p, "BOWLBOWLED"); }},
    {"        Run Out: ", false, [](const PlayerRow& p) { return battingCount(p, "RUNOUT", "@Z"); },
     "          L.B.W.: ", true, [](const PlayerRow& p) { return bowlingCount(p, "BOWLLBW"); }},
    {"        Stumped: ", false,
     [](const PlayerRow& p) { return battingCount(p, "BATSTUMPED", "@Z"); },
     "         Stumped: ", true, [](const PlayerRow& p) { return bowlingCount(p, "BOWLSTUMPE"); }},
    {"     Hit Wicket: ", false,
     [](const PlayerRow& p) { return battingCount(p, "BATHITWKT", "@Z"); },
     "      Hit Wicket: ", true, [](const PlayerRow& p) { return bowlingCount(p, "BOWLHITWKT"); }},
    {"     Other Outs: ", false,
     [](const PlayerRow& p) { return battingCount(p, "BATOTHER", "@Z"); },
     "   Five Wkt Inns: ", false,
     [](const PlayerRow& p) -> Pieces {
       return {{4, p.countOr("FIVEWKTS", "  -")}};
     }},
    {" Completed Inns: ", false,
     [](const PlayerRow& p) -> Pieces {
       return {{3, p.countOr("COMPINNS", " <none>")}};
     },
     "    Ten Wkt Inns: ", false,
     [](const PlayerRow& p) -> Pieces {
       return {{4, p.countOr("TENWKTS", "  -")}};
     }},
};

// A count of the general information: left-aligned, "-" for the counts
// that read better as a dash when 0.
std::string generalCount(const PlayerRow& p, std::string_view field, bool dashWhenZero) {
  // Matches played and matches kept pass false and so print a 0 as it is; the other counts become
  // a dash. Trimming removes the padding of the picture, so the value starts right after its
  // label.
  if (dashWhenZero && p.number(field) == 0) return "-";
  return kit::trimmed(p.pictured(field, "@B"));
}

// The general information from the next row; gives its last row.
int printGeneral(const PlayerRow& p, int margin) {
  // Continues from wherever the heading left the printer, so it must be called straight after it.
  int row = kit::ppRow() + 1;
  // Captures `row` by reference: the `++row` below moves all later items to the next line.
  const auto item = [&](int column, std::string_view label, std::string_view field, bool dash) {
    labelled(row, column, label, {{0, generalCount(p, field, dash)}});
  };
  // Either figure is enough for the keeper's layout, so a stumping with no match counted as keeper
  // still shows. It has three items a row, at offsets 0, 28 and 50; the other has two, at 0 and
  // 38. Both take two rows, so what follows lands in the same place.
  if (p.number("KEPTWKT") + p.number("STUMPINGS") > 0) {
    item(margin, " Matches Played: ", "PLAYED", false);
    item(margin + 28, "Captained: ", "CAPTAINED", true);
    item(margin + 50, " Run-Outs: ", "FLDRUNOUTS", true);
    ++row;
    item(margin, "    Kept Wicket: ", "KEPTWKT", false);
    item(margin + 28, "  Catches: ", "CATCHES", true);
    item(margin + 50, "Stumpings: ", "STUMPINGS", true);
  } else {
    item(margin, " Matches Played: ", "PLAYED", false);
    item(margin + 38, "Captained: ", "CAPTAINED", true);
    ++row;
    item(margin, "        Catches: ", "CATCHES", true);
    item(margin + 38, " Run-Outs: ", "FLDRUNOUTS", true);
  }
  return row;
}

// A narrative: its label on `row` and its lines from there, one a row.
// The row after the block is given back, so that the blocks follow one
// another whether a memo is empty or not.
int printMemo(int row, int margin, std::string_view label, const std::string& memo) {
  // The label shares its row with the first line of text. From row 30 a memo of three lines fills
  // 30 to 32 and gives 33; an empty one gives 31, because the label still uses its row.
  say(row, margin, label, kBold);
  const std::vector<std::string> lines = ui::wrapMemoText(memo, kMemoWidth);
  for (const std::string& line : lines) say(row++, margin + kValueColumn, line, kPlain);
  return lines.empty() ? row + 1 : row;
}

}  // namespace

// Prints the record on which the selected work area stands, and nothing at all when no area is
// selected. The headings are placed relative to the printer's current row; from the general
// information on, the routine counts the rows itself in `row`, and each block starts from what the
// block before it gave back.
void printIndiv(const AnalysisParams& criteria) {
  TLR_OP("PRINTINDIV");
  const dbf::WorkArea* area = workspace().selected();
  if (area == nullptr) return;
  const PlayerRow p(*area);
  const screens::DuckRunLines ducks = screens::duckRunInfo(*area);
  const int m = output::reportRun().leftMargin;

  output::pageHeader();
  const dbf::WorkArea* teamRecs = workspace().find("TEAMRECS");
  // The season title needs TEAMRECS open, on a record, and with a SEASON other than "CUMULATIVE";
  // in every other case the sheet is titled as cumulative.
  const bool seasonal = teamRecs != nullptr && !teamRecs->eof() &&
                        kit::trimmed(teamRecs->get("SEASON").asText()) != "CUMULATIVE";
  output::sectionHeader(seasonal ? stats::seasonSelected(false) + "SEASON INDIVIDUAL STATISTICS"
                                 : "INDIVIDUAL CUMULATIVE STATISTICS");
  // Cleared only after both headers are printed, so they still see the value the run came with.
  output::reportRun().firstPage = false;
  const SelectionTexts& selection = criteria.selection;
  output::printDetailCrit({.periodFrom = selection.periodFrom,
                           .periodTo = selection.periodTo,
                           .opponents = selection.opponents,
                           .teamTypes = selection.teamTypes,
                           .homeOrAway = selection.venue});

  const std::string name =
      registers::playerFullName(p.text("FIRSTNAME"), p.text("INITIALS"), p.text("SURNAME"));
  kit::printPS(kit::ppRow() + 2, 0, "PLAYER'S NAME: " + name,
               {.justify = print::kJustifyCentre,
                .font = kHeadingFont,
                .size = 20,
                .style = kBold,
                .foreground = kDefaultColour});
  kit::printPS(kit::ppRow() + 3, 0, " GENERAL INFORMATION ",
               {.justify = print::kJustifyCentre,
                .font = kHeadingFont,
                .size = 12,
                .style = kBoldUnderlined});
  // The result is the last row used, so adding 2 leaves one blank line.
  int row = printGeneral(p, m) + 2;

  labelled(row, m, "  Duck-Free Run: ", {});
  // Placed by column instead of as a piece; the label is exactly that wide, so the text lines up
  // with the memo lines below.
  say(row, m + kValueColumn, ducks.current, kPlain);
  ++row;
  labelled(row, m, "   Best D-F Run: ", {});
  say(row, m + kValueColumn, ducks.best, kPlain);

  row += 2;
  const xbase::Date lastPlayed = p.value("LASTPLAYED").asDate();
  labelled(
      row, m, "    Last Played: ",
      {{0, lastPlayed.isEmpty() ? std::string("<not yet played>") : kit::fullDate(lastPlayed)}});

  // Only the first memo adds a gap. printMemo gives the next free row, so the three blocks follow
  // one another without blank lines.
  row = printMemo(row + 2, m, "          Debut: ", p.text("DEBUTDATA"));
  row = printMemo(row, m, "   Best Batting: ", p.text("BSDETAILS"));
  row = printMemo(row, m, "   Best Bowling: ", p.text("BESTBOWL"));

  say(row, m + 7, " BATTING ANALYSIS ", kBoldUnderlined);
  say(row, 48, " BOWLING ANALYSIS ", kBoldUnderlined);
  for (const AnalysisRow& line : kAnalysisRows) {
    // Advanced before printing, so the first row comes directly under the two titles and `row`
    // ends on the last row printed, from which the warning is placed.
    ++row;
    // Labels print for every player; only the values depend on this. Rows marked always call their
    // function even for a player who never batted or bowled, so those functions must cope with
    // zero figures.
    const bool batting = line.battingAlways || p.batted();
    labelled(row, m, line.battingLabel, batting ? line.batting(p) : Pieces{});
    const bool bowling = line.bowlingAlways || p.bowled();
    labelled(row, kBowlingLabelColumn, line.bowlingLabel, bowling ? line.bowling(p) : Pieces{});
  }

  // These are the same three counters that turn values red in the table, so the warning appears
  // when at least one of them is above 0. A new red figure with its own counter has to be added
  // here too.
  if (p.number("MISBATBALL") + p.number("MISBATDOTS") + p.number("MISBOWLDOT") > 0) {
    kit::printPS(row + 2, 0, "WARNING:  Numbers in RED indicate incomplete data!",
                 {.justify = print::kJustifyCentre,
                  .font = kHeadingFont,
                  .size = 12,
                  .style = kBold,
                  .foreground = kRed});
  }
}

}  // namespace tlr::reports
