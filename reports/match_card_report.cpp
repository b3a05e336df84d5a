// PRINTCARD, PRINTMATCHSUMMARY and PRINTFALL over the scorecard work
// tables. Every item is placed at a cell of the print grid; a printer gets
// the same texts at the same cells as a text file, in its fonts and styles.
//
// Each item of a batting or bowling line stands at a fixed column or k
// cells after the end of the item before it. Names are cut so that one
// blank is left before the next fixed column, because a long name must not
// run into the figures.
#include "reports/match_card_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

#include "data/innings.h"
#include "data/overs.h"
#include "entry/fow_storage.h"
#include "entry/innings_sequence.h"
#include "entry/match_fields.h"
#include "entry/player_lists.h"
#include "entry/show_how_out.h"
#include "entry/work_tables.h"
#include "kit/area_place.h"
#include "kit/date_text.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/page_settings.h"
#include "kit/print_device.h"
#include "kit/text_layout.h"
#include "output/page_furniture.h"
#include "output/print_run.h"
#include "platform/print/print_kit.h"
#include "platform/ui/picture.h"
#include "platform/xbase/value.h"
#include "reports/mvp_report.h"
#include "store/score_texts.h"

namespace tlr::reports {
namespace {

using output::kBold;
using output::kHeadingFont;

using xbase::Value;

constexpr const char* kGridFont = "Courier New";
constexpr int kPlain = 0;
constexpr int kBoldUnderlined = print::kStyleBold | print::kStyleUnderline;

// Fixed columns of the batting card.
constexpr int kHowOutColumn = 31;
// Column 31 plus 19 cells ends the dismissal at column 49, so with a gap of one cell the bowler
// starts at 51.
constexpr int kHowOutWidth = 19;
constexpr int kRunsColumn = 64;
// The bowling figures start here whatever the margin.
constexpr int kBowlingFiguresColumn = 34;

// Both tables are indexed by innings number less one, so an innings must lie between 1 and 4.
constexpr std::array<const char*, 4> kTotals{"TOTAL1ST", "TOTAL2ND", "TOTAL3RD", "TOTAL4TH"};
constexpr std::array<const char*, 4> kWickets{"WKTS1ST", "WKTS2ND", "WKTS3RD", "WKTS4TH"};

// Where the texts go: the three outputs space some headings differently.
enum class Output { TextFile, PdfPrinter, OtherPrinter };

// The PDF setting is looked at only when printing goes through the kit; a text file takes its own
// texts whatever printer is set.
Output currentOutput() {
  if (!kit::printingThroughKit()) return Output::TextFile;
  return kit::aPageSet().pdfPrinter ? Output::PdfPrinter : Output::OtherPrinter;
}

// A text for each output.
struct Variants {
  std::string_view textFile;
  std::string_view pdfPrinter;
  std::string_view otherPrinter;
  std::string_view of(Output output) const {
    switch (output) {
      case Output::TextFile:
        return textFile;
      case Output::PdfPrinter:
        return pdfPrinter;
      case Output::OtherPrinter:
        break;
    }
    return otherPrinter;
  }
};

// The three texts differ only in spacing. Moving a column of the batting card means changing all
// three as well as the gaps in printBatter and printBattingTotals.
constexpr Variants kBattingHeadings{
    "      BATTERS                  HOW OUT             BOWLER         R   B   DOTS %   4s 6s  "
    "S/R ",
    "      BATTERS              HOW OUT             BOWLER         R   B   DOTS %    4s 6s  S/R ",
    "      BATTERS            HOW OUT             BOWLER        R   B   DOTS %   4s 6s  S/R "};

// Bowling headings and rules by format and score style: [hundred balls]
// [wickets first].
constexpr Variants kBowlingHeadings[2][2]{
    {{"     BOWLERS                  OVERS   M  RUNS  W  nb  wd   DOTS  %      AVE    ECON   S/R",
      "     BOWLERS             OVERS    M  RUNS  W  nb  wd   DOTS  %      AVE    ECON   S/R ",
      "     BOWLERS            OVERS   M  RUNS  W  nb  wd   DOTS  %     AVE    ECON   S/R "},
     {"     BOWLERS                  OVERS   M   W RUNS  nb  wd   DOTS  %      AVE    ECON   S/R",
      "     BOWLERS              OVERS   M   W RUNS  nb  wd   DOTS  %      AVE    ECON   S/R ",
      "     BOWLERS            OVERS   M   W RUNS  nb  wd   DOTS  %     AVE    ECON   S/R "}},
    {{"     BOWLERS                  BALLS   DOTS %     RUNS  W  nb  wd   AVE    ECON   S/R",
      "     BOWLERS              BALLS   DOTS %     RUNS  W  nb  wd   AVE    ECON   S/R ",
      "     BOWLERS            BALLS   DOTS %     RUNS  W  nb  wd   AVE    ECON   S/R "},
     {"     BOWLERS                  BALLS   DOTS %      W    R  nb  wd   AVE    ECON   S/R",
      "     BOWLERS              BALLS   DOTS %      W    R  nb  wd   AVE    ECON   S/R ",
      "     BOWLERS            BALLS   DOTS %       W   R  nb  wd   AVE    ECON   S/R "}}};

// Indexed like the headings. Each rule is printed from kBowlingFiguresColumn, so its dashes must
// follow the widths and gaps used in printBowler.
constexpr Variants kBowlingRules[2][2]{
    {{"---   --  ---  --  --  --  ---------    -----  -----  ----",
      "---   --  ---  --  --  --  ----------    -----  -----  ----",
      "---   --  ---  --  --  -- ---------    -----  -----  ----"},
     {"---   --  --  ---  --  --  ---------    -----  -----  ----",
      "---   --  --  ---  --  --  ----------    -----  -----  ----",
      "---   --  --  ---  --  -- ---------    -----  -----  ----"}},
    {{"---   --------    ---  --  --  --  -----   ----  ----",
      "---   --------    ---   --  --  --  -----   ----  ----",
      "---   --------    ---  --  --  -- -----   ----  ----"},
     {"---   --------    --  ---  --  --  -----   ----  ----",
      "---   --------     --  ---  --  --  -----   ----  ----",
      "---   --------     -- ---  --  -- -----   ----  ----"}}};

// Rounds to the nearest whole number, halves away from zero, so a stored figure that comes back as
// 2.9999999 is read as 3 and not cut to 2.
int whole(double value) {
  return static_cast<int>(std::lround(value));
}

int wholeField(const dbf::WorkArea& area, std::string_view field) {
  return whole(area.get(field).asNumber());
}

std::string trimmedField(const dbf::WorkArea& area, std::string_view field) {
  return kit::trimmed(area.get(field).asText());
}

std::string pictured(double value, std::string_view picture) {
  return ui::transformFitting(Value::number(value), picture);
}

// Pads but does not cut. A longer text passes through whole and pushes along the items placed
// after it by a gap.
std::string padRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string padLeft(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string blanks(std::size_t count) {
  return std::string(count, ' ');
}

// The name cut so that it ends at least one blank before `nextColumn` when
// it starts at `column`.
std::string fitBefore(std::string name, int column, int nextColumn) {
  // A name starting at column 51 with the next column at 64 gets 12 cells, 51 to 62, and 63 stays
  // blank. When there is no room the name becomes empty.
  const int room = std::max(0, nextColumn - column - 1);
  if (static_cast<int>(name.size()) > room) name.resize(static_cast<std::size_t>(room));
  return name;
}

double ratio(double dividend, double divisor) {
  // A zero divisor gives 0, so an innings without balls or wickets prints zero figures instead of
  // dividing by zero.
  return divisor == 0 ? 0 : dividend / divisor;
}

// "(50%)": a share as a whole number of percent.
std::string shareText(double part, double whole) {
  // 10 dots in 40 balls give "(25%)". The text grows with the figure, so callers pad it to a fixed
  // width to hold the columns after it.
  return "(" + kit::trimmed(xbase::str(ratio(part, whole) * 100, 3)) + "%)";
}

// The kit's current font style; a text file has none.
void fontStyle(int style) {
  if (kit::printingThroughKit()) kit::printKit().psSetFontStyle(style);
}

void sayAt(int row, int column, std::string_view text, const kit::PrintSettings& settings = {}) {
  kit::printPS(row, column, text, settings);
}

// An item `gap` cells after the end of the item printed before it.
void sayAfter(int gap, std::string_view text) {
  // The place depends on where the last print ended, so the items of a line must be printed from
  // left to right and nothing may be printed between them.
  kit::printPS(kit::ppRow(), kit::ppCol() + gap, text);
}

void sayCentred(int row, std::string_view text, std::optional<std::string> font, int size,
                std::optional<int> style) {
  kit::printPS(row, 0, text,
               {.justify = print::kJustifyCentre, .font = font, .size = size, .style = style});
}

// Reads the first record of CONTROL and leaves it there. A missing or empty CONTROL gives the
// style with runs before wickets.
bool wicketsFirstStyle() {
  dbf::WorkArea* control = workspace().find("CONTROL");
  if (control == nullptr) return false;
  control->goTop();
  return !control->eof() && control->get("AUSSCORE").asLogical();
}

std::string clubName() {
  dbf::WorkArea* control = workspace().find("CONTROL");
  if (control == nullptr) return {};
  control->goTop();
  return control->eof() ? std::string() : trimmedField(*control, "CLUBNAME");
}

// The card form of a register row by code: "J.R. SMITH" for a player; a
// reserved row ("Sub", "Unsure") as the register spells it.
std::string cardName(int code) {
  // 0 stands for no player and gives an empty text. Negative codes are the reserved rows, which
  // have only a surname to show.
  if (code == 0) return {};
  const entry::RegisterName names = entry::registerName(code);
  return code > 0 ? names.nameForm : names.surname;
}

int codeOf(const std::string& text) {
  try {
    // stoi throws on text without leading digits and on numbers too large for an int. Both end as
    // 0, which cardName turns into an empty name.
    return text.empty() ? 0 : std::stoi(text);
  } catch (...) {
    return 0;
  }
}

// The overs (or balls) of an innings as the TOTAL line writes them.
std::string oversText(double overs) {
  return kit::trimmed(xbase::str(overs, 10, oversHasDec(overs) ? 1 : 0));
}

// Overs in the bowling columns: "999.9" with a balls part, else "999" and
// two blanks.
std::string bowlingOvers(double overs) {
  // Both forms fill five cells, " 12.3" or " 12  ", so the items placed after them stay in their
  // columns.
  return oversHasDec(overs) ? pictured(overs, "999.9") : pictured(overs, "999") + "  ";
}

// What one innings page prints from, and the figures it runs up.
class InningsPage {
 public:
  // Both sheets must be open and the sequence must name them, since the results of find are
  // dereferenced at once. The bowlers of an innings are read from the sheet of its paired innings,
  // not from the batting sheet.
  InningsPage(int innings, const std::vector<std::string>& sequence, const dbf::WorkArea& match)
      : margin_(output::reportRun().leftMargin),
        output_(currentOutput()),
        wicketsFirst_(wicketsFirstStyle()),
        hundredBalls_(trimmedField(match, "PERIOD") == "B"),
        ballsPerOver_(tlr::ballsPerOver()),
        inningsWickets_(wholeField(match, kWickets[static_cast<std::size_t>(innings - 1)])),
        inningsTotal_(wholeField(match, kTotals[static_cast<std::size_t>(innings - 1)])),
        batting_(*workspace().find(sequence[static_cast<std::size_t>(innings - 1)])),
        bowling_(
            *workspace().find(sequence[static_cast<std::size_t>(pairedInnings(innings) - 1)])) {}

  // The sheets go back to their orders and records afterwards, so that the
  // card view the print was asked from finds them as it left them.
  void print() {
    const kit::OrderAndRecordKept keepBatting(batting_);
    const kit::OrderAndRecordKept keepBowling(bowling_);
    // printFall works on whichever sheet is selected, so the batting sheet is selected here and
    // the bowling sheet only after the fall of wickets is printed.
    workspace().select(&batting_);
    batting_.setOrder(entry::kOrderCard);
    // The whole sheet is summed before the first line prints, because the picture for an early
    // batter depends on figures that may stand further down.
    takeBlankingFlags();
    batting_.goTop();
    summary_ = store::summaryLines(batting_);
    printBatting();
    printFall(inningsWickets_);
    // printFall may have changed to 17 characters per inch for a wide table, and the bowling
    // columns are laid out for 12.
    kit::setCPI(12);
    workspace().select(&bowling_);
    bowling_.setOrder(entry::kOrderBowlers);
    printBowling();
  }

 private:
  void takeBlankingFlags() {
    for (batting_.goTop(); !batting_.eof(); batting_.skip()) {
      ballsFacedFlag_ += wholeField(batting_, "BALLSFACED");
      bowlingDotsFlag_ += wholeField(batting_, "DOTBALLSBO");
    }
  }

  // ---- The batting card ----

  void printBatting() {
    const bool printer = kit::printingThroughKit();
    if (printer) {
      kit::setCPI(12);
      fontStyle(kBoldUnderlined);
    }
    sayAt(kit::ppRow() + 2, margin_, kBattingHeadings.of(output_));
    if (printer) fontStyle(kPlain);

    // Which side is batting decides how names are found: the club's players by register code, the
    // opponents' from the text in their sheet.
    const bool clubBatting = entry::isClubSheet(batting_.alias());
    const entry::PlayerList fielders = entry::playerArray(bowling_.alias(), true);
    batting_.setOrder(entry::kOrderCard);
    for (batting_.goTop(); !batting_.eof(); batting_.skip()) {
      const int code = wholeField(batting_, "CODE");
      const int score = wholeField(batting_, "SCORE");
      // Every row counts here, extras included, while playersRuns_ takes the batters' runs only.
      // The total line needs both.
      totalRuns_ += score;
      if (code > 0) {
        printBatter(clubBatting, fielders);
      } else {
        addExtras(code, score);
      }
      output::checkAbort();
    }
    printBattingTotals();
  }

  void printBatter(bool clubBatting, const entry::PlayerList& fielders) {
    const int row = kit::ppRow() + 1;
    // The marks for captain and wicket-keeper fill two cells on the right, so a player with one
    // mark or none does not move the position number.
    sayAt(row, margin_,
          padLeft(kit::trimmed(batting_.get("CAPTAIN").asText() + batting_.get("WKEEPER").asText()),
                  2));
    const int position = wholeField(batting_, "BATORDER");
    sayAfter(1, position < entry::kExtrasFromPosition ? xbase::str(position, 2) : blanks(2));
    const std::string batter =
        clubBatting ? cardName(wholeField(batting_, "CODE")) : trimmedField(batting_, "NAME");
    // The column given to fitBefore must be the one sayAfter will use, so the 1 added to ppCol and
    // the gap of 1 have to change together.
    sayAfter(1, fitBefore(batter, kit::ppCol() + 1, kHowOutColumn));
    sayAt(row, kHowOutColumn, padRight(entry::showHowOut(batting_, fielders), kHowOutWidth));
    const std::string bowlerRef = trimmedField(batting_, "BOWLER");
    // The bowler belongs to the other side. When the club bats, the field holds his name as text;
    // when the opponents bat, it holds the register code of a club player.
    const std::string bowler = clubBatting ? bowlerRef : cardName(codeOf(bowlerRef));
    sayAfter(1, fitBefore(bowler, kit::ppCol() + 1, kRunsColumn));
    // A batter who did not bat has no figures to print, and the return also keeps his row out of
    // the sums below.
    if (trimmedField(batting_, "HOWOUT") == "Did Not Bat") return;

    const int runs = wholeField(batting_, "SCORE");
    const int balls = wholeField(batting_, "BALLSFACED");
    const int dots = wholeField(batting_, "DOTBALLSFA");
    const int fours = wholeField(batting_, "FOURS");
    const int sixes = wholeField(batting_, "SIXES");
    playersRuns_ += runs;
    balls_ += balls;
    dots_ += dots;
    fours_ += fours;
    sixes_ += sixes;

    // "@Z" prints a zero as blanks. If no batter on the sheet has balls faced, the zeros mean
    // nothing was recorded and stay blank; once one has a count, a 0 is a real figure and is
    // shown.
    const std::string_view ballsPicture = ballsFacedFlag_ == 0 ? "@Z 999" : "999";
    sayAt(row, kRunsColumn, pictured(runs, "999"));
    sayAfter(1, pictured(balls, ballsPicture));
    sayAfter(1, pictured(dots, ballsPicture));
    // Six cells hold the longest share, "(100%)". Shorter shares and missing ones are filled up so
    // that the fours keep their column.
    sayAfter(1, dots > 0 ? padRight(shareText(dots, balls), 6) : blanks(6));
    sayAfter(1, pictured(fours, "@Z 99"));
    sayAfter(1, pictured(sixes, "@Z 99"));
    // 45 runs from 60 balls give 75.0. Without balls faced, five blanks take the place of the
    // figure.
    sayAfter(1, balls > 0 ? pictured(ratio(runs, balls) * 100, "@Z 999.9") : blanks(5));
  }

  void addExtras(int code, int score) {
    switch (code) {
      case -1:
        byes_ += score;
        break;
      case -2:
        legByes_ += score;
        break;
      case -3:
        wides_ += score;
        break;
      case -4:
        noBalls_ += score;
        break;
      case -7:
        penalties_ += score;
        break;
      default:
        break;
    }
  }

  std::string extrasText() const {
    std::string text;
    // Only figures above zero are listed: 4 byes and 2 no balls give "(b 4, nb 2)", and an innings
    // without extras gives "()".
    for (const auto& [prefix, figure] : {std::pair{"b ", byes_},
                                         {"lb ", legByes_},
                                         {"w ", wides_},
                                         {"nb ", noBalls_},
                                         {"Pen ", penalties_}}) {
      if (figure <= 0) continue;
      if (!text.empty()) text += ", ";
      text += prefix + std::to_string(figure);
    }
    return "(" + text + ")";
  }

  void printBattingTotals() {
    const bool printer = kit::printingThroughKit();
    int row = kit::ppRow() + 1;
    sayAt(row, margin_ + 6, wicketsFirst_ ? "SUNDRIES" : "EXTRAS  ");
    sayAt(row, kHowOutColumn, extrasText());
    sayAt(row, kRunsColumn, pictured(byes_ + legByes_ + wides_ + noBalls_ + penalties_, "999"));

    row = kit::ppRow() + 1;
    sayAt(row, margin_ + 6, "TOTAL");
    // Wickets and overs come from the summary taken in print(), not from sums run up while the
    // batters were printed.
    sayAt(row, kHowOutColumn,
          std::to_string(summary_.wickets) + " wickets, " + oversText(summary_.overs) +
              (hundredBalls_ ? " balls" : " overs"));
    kit::setLPI(8);
    if (printer) fontStyle(kBold);
    // The rule goes on the TOTAL row itself, to the right of its text, so no row is added to ppRow
    // here.
    sayAt(kit::ppRow(), kRunsColumn, "--- --- --- -----  -- -- -----");

    row = kit::ppRow() + 1;
    sayAt(row, kRunsColumn, pictured(totalRuns_, "999"));
    sayAfter(1, pictured(balls_, "999"));
    sayAfter(1, pictured(dots_, "999"));
    sayAfter(1, padRight(shareText(dots_, balls_), 6));
    sayAfter(1, pictured(fours_, "99"));
    sayAfter(1, pictured(sixes_, "99"));
    // The strike rate uses the batters' runs, not the printed total: 200 with 20 extras from 240
    // balls is 180 / 240 * 100, or 75.0.
    sayAfter(1, pictured(ratio(playersRuns_, balls_) * 100, "@Z 999.9"));

    // The line spacing set to 8 for the rule and the total goes back to 6, otherwise everything
    // after it on the page would be set closer.
    kit::setLPI(6);
    if (printer) fontStyle(kPlain);
    sayAt(kit::ppRow() + 1, margin_, "* Captain");
    sayAt(kit::ppRow() + 1, margin_, "+ Wicketkeeper");
  }

  // ---- The bowling analysis ----

  void printBowling() {
    const bool printer = kit::printingThroughKit();
    const std::size_t format = hundredBalls_ ? 1 : 0;
    const std::size_t style = wicketsFirst_ ? 1 : 0;
    sayCentred(kit::ppRow() + 3, "B O W L I N G   A N A L Y S I S", std::nullopt, 12, kBold);
    if (printer) {
      kit::setCPI(12);
      fontStyle(kBoldUnderlined);
    }
    sayAt(kit::ppRow() + 2, margin_ + 3, kBowlingHeadings[format][style].of(output_));
    if (printer) fontStyle(kPlain);

    const bool clubBowling = entry::isClubSheet(bowling_.alias());
    for (bowling_.goTop(); !bowling_.eof(); bowling_.skip()) {
      printBowler(clubBowling);
      output::checkAbort();
    }

    const int row = kit::ppRow() + 1;
    sayAt(row, margin_ + 8, wicketsFirst_ ? "SUNDRIES" : "EXTRAS");
    // What the bowlers were not credited with. With 10 wickets and 180 runs in the innings, and 8
    // wickets and 170 runs on the bowlers' rows, this line shows 2 and 10, so the rows add up to
    // the totals below.
    const std::string wicketsLeft = pictured(inningsWickets_ - bowlerWickets_, "99");
    const std::string runsLeft = pictured(inningsTotal_ - bowlerRuns_, "999");
    // The columns follow from printBowler's widths. Overs: 34 + 5 for the overs + 1 + 2 for the
    // maidens + 2 is 44. Balls: 34 + 3 + 2 + 3 for the dots + 1 + 7 for the share + 2 is 52. A
    // change to those widths must be made here too.
    sayAt(row, hundredBalls_ ? 52 : 44, wicketsFirst_ ? wicketsLeft : runsLeft);
    sayAfter(2, wicketsFirst_ ? runsLeft : wicketsLeft);

    // In the hundred format the balls are summed directly; otherwise they are worked out from the
    // combined overs. The dots share, the economy and the strike rate of the totals all rest on
    // this count.
    const long long ballsBowled =
        hundredBalls_
            ? bowlerBalls_
            : static_cast<long long>(calcBallsBowled(true, bowlerOvers_, 0, ballsPerOver_));
    if (printer) {
      kit::setLPI(8);
      fontStyle(kBold);
    }
    sayAt(kit::ppRow() + 1, kBowlingFiguresColumn, kBowlingRules[format][style].of(output_));
    printBowlingTotals(ballsBowled);
    kit::setLPI(6);
    if (printer) fontStyle(kPlain);
  }

  // Wickets and runs in the score style's order, `gap` cells after the item
  // before.
  void sayWicketsAndRuns(const std::string& wickets, const std::string& runs) {
    // The gap is the same in both styles, so swapping the two figures does not change where the
    // line goes on by more than the difference in their own order.
    sayAfter(2, wicketsFirst_ ? wickets : runs);
    sayAfter(2, wicketsFirst_ ? runs : wickets);
  }

  void printBowler(bool clubBowling) {
    const int row = kit::ppRow() + 1;
    sayAt(row, margin_ + 4, xbase::str(wholeField(bowling_, "BOWLORDER"), 2));
    const std::string name =
        clubBowling ? cardName(wholeField(bowling_, "CODE")) : trimmedField(bowling_, "NAME");
    // The figures keep their column whatever the margin, so a wider margin shortens the name: with
    // a margin of 6 it starts at column 14 and has 19 cells, with 10 it starts at 18 and has 15.
    sayAfter(2, padRight(fitBefore(name, kit::ppCol() + 2, kBowlingFiguresColumn), 19));

    const double overs = bowling_.get("OVERS").asNumber();
    const int maidens = wholeField(bowling_, "MAIDENS");
    const int balls = wholeField(bowling_, "HUNDBALLS");
    const int dots = wholeField(bowling_, "DOTBALLSBO");
    const int runs = wholeField(bowling_, "RUNS");
    const int wickets = wholeField(bowling_, "WICKETS");
    const int noBalls = wholeField(bowling_, "NOBALLS");
    const int wides = wholeField(bowling_, "WIDES");
    // Overs cannot be added as decimals, because the digit after the point counts balls: 3.4 and
    // 2.4 six-ball overs are 22 and 16 balls, which is 6.2 overs and not 5.8.
    bowlerOvers_ = combineTwoOvers(bowlerOvers_, overs, ballsPerOver_);
    bowlerMaidens_ += maidens;
    bowlerBalls_ += balls;
    bowlerDots_ += dots;
    bowlerRuns_ += runs;
    bowlerWickets_ += wickets;
    bowlerNoBalls_ += noBalls;
    bowlerWides_ += wides;

    const std::string_view dotsPicture = bowlingDotsFlag_ == 0 ? "@Z 999" : "999";
    // A dash stands for no wickets, in the same two cells as a number.
    const std::string wicketsText = wickets == 0 ? " -" : xbase::str(wickets, 2);
    const std::string runsText = xbase::str(runs, 3);
    if (hundredBalls_) {
      sayAt(row, kBowlingFiguresColumn, xbase::str(balls, 3));
      sayAfter(2, pictured(dots, dotsPicture));
      sayAfter(1, dots > 0 ? padRight(shareText(dots, balls), 7) : blanks(7));
      sayWicketsAndRuns(wicketsText, runsText);
      sayAfter(2, pictured(noBalls, "@Z 99"));
      sayAfter(2, pictured(wides, "@Z 99"));
    } else {
      sayAt(row, kBowlingFiguresColumn, bowlingOvers(overs));
      sayAfter(1, maidens == 0 ? " -" : xbase::str(maidens, 2));
      sayWicketsAndRuns(wicketsText, runsText);
      sayAfter(2, pictured(noBalls, "@Z 99"));
      sayAfter(2, pictured(wides, "@Z 99"));
      sayAfter(2, pictured(dots, dotsPicture));
      // The share of dot balls is taken of balls, so the overs are converted first: 4.3 six-ball
      // overs are 27 balls.
      const double bowled = calcBallsBowled(true, overs, 0, ballsPerOver_);
      sayAfter(1, dots > 0 ? padRight(shareText(dots, bowled), 7) : blanks(7));
    }
    const double average = bowling_.get("AVERAGE").asNumber();
    const double strikeRate = bowling_.get("STRIKERATE").asNumber();
    // Zero means there is no average to show, and the dash fills the same six cells as a figure.
    // The strike rate does likewise in five, while the economy prints even when it is 0.
    sayAfter(1, average == 0 ? "   -  " : xbase::str(average, 6, 2));
    sayAfter(2, xbase::str(bowling_.get("ECONOMY").asNumber(), 5, 2));
    sayAfter(1, strikeRate == 0 ? "   - " : xbase::str(strikeRate, 5, 1));
  }

  void printBowlingTotals(long long ballsBowled) {
    const int row = kit::ppRow() + 1;
    // Wickets and runs are those of the match record, so they include run outs and extras. The
    // overs, maidens, dots, wides and no balls are the bowlers' sums.
    const std::string wickets = pictured(inningsWickets_, "99");
    const std::string total = pictured(inningsTotal_, "999");
    const std::string share = padRight(shareText(bowlerDots_, static_cast<double>(ballsBowled)), 7);
    if (hundredBalls_) {
      sayAt(row, kBowlingFiguresColumn, pictured(bowlerBalls_, "999"));
      sayAfter(2, pictured(bowlerDots_, "999"));  // ends where "99" did
      sayAfter(1, share);
      sayWicketsAndRuns(wickets, total);
      sayAfter(2, pictured(bowlerNoBalls_, "99"));
      sayAfter(2, pictured(bowlerWides_, "99"));
    } else {
      sayAt(row, kBowlingFiguresColumn, bowlingOvers(bowlerOvers_));
      sayAfter(1, pictured(bowlerMaidens_, "99"));
      sayWicketsAndRuns(wickets, total);
      sayAfter(2, pictured(bowlerNoBalls_, "99"));
      sayAfter(2, pictured(bowlerWides_, "99"));
      sayAfter(2, pictured(bowlerDots_, "999"));
      sayAfter(1, share);
    }
    // Runs of the innings per wicket: 180 for 8 gives 22.50. With no wicket down, ratio gives 0.
    sayAfter(2, pictured(ratio(inningsTotal_, inningsWickets_), "99.99"));
    if (hundredBalls_) {
      // In the hundred format the figure is runs per ball, not per over: 150 from 100 balls is
      // 1.50.
      sayAfter(3, pictured(ratio(inningsTotal_, static_cast<double>(ballsBowled)), "9.99"));
    } else {
      // Runs per over of real overs: 40.3 six-ball overs are 40.5 overs, as
      // in each bowler's economy.
      const int perOver = ballsPerOver_ == 0 ? 6 : ballsPerOver_;
      const double overs = static_cast<double>(ballsBowled) / perOver;
      sayAfter(2, pictured(ratio(inningsTotal_, overs), "99.99"));
    }
    // Balls per wicket of the innings: 240 balls and 8 wickets give 30.0.
    sayAfter(2, pictured(ratio(static_cast<double>(ballsBowled), inningsWickets_), "99.9"));
  }

  const int margin_;
  const Output output_;
  const bool wicketsFirst_;
  const bool hundredBalls_;
  const int ballsPerOver_;
  const int inningsWickets_;
  const int inningsTotal_;
  dbf::WorkArea& batting_;
  dbf::WorkArea& bowling_;
  store::InningsTotals summary_;

  int ballsFacedFlag_ = 0;
  int bowlingDotsFlag_ = 0;

  // The sums start at zero and are not reset by print(), so an object serves for one innings;
  // printCard makes a new one each time.
  int totalRuns_ = 0;
  int playersRuns_ = 0;
  int balls_ = 0;
  int dots_ = 0;
  int fours_ = 0;
  int sixes_ = 0;
  int byes_ = 0;
  int legByes_ = 0;
  int wides_ = 0;
  int noBalls_ = 0;
  int penalties_ = 0;

  double bowlerOvers_ = 0;
  int bowlerMaidens_ = 0;
  int bowlerBalls_ = 0;
  int bowlerDots_ = 0;
  int bowlerRuns_ = 0;
  int bowlerWickets_ = 0;
  int bowlerNoBalls_ = 0;
  int bowlerWides_ = 0;
};

}  // namespace

void printMatchSummary(int innings, const std::vector<std::string>& sequence) {
  TLR_OP("PRINTMATCHSUMMARY");
  dbf::WorkArea* match = workspace().find(entry::kMatchAlias);
  // Without a match table, or with an innings outside the sequence, nothing is printed.
  if (match == nullptr || innings < 1 || innings > static_cast<int>(sequence.size())) return;
  workspace().select(match);
  match->goTop();
  const entry::MatchFields fields = entry::readMatchFields(*match);
  const entry::TeamTypeFacts teamType = entry::matchTeamType(fields, workspace());
  const entry::SideNames sides = entry::matchSideNames(fields, workspace());
  // Selected again so that the rest does not depend on which table the lookups above leave
  // selected.
  workspace().select(match);

  // Only this line has a fixed row. The later ones are placed from the row last printed, so their
  // order in the code is their order on the page.
  sayCentred(1, kit::upperCase(sides.club + " - " + teamType.name), kHeadingFont, 20, kBold);
  sayCentred(kit::ppRow() + 2, "Vs.", kHeadingFont, 20, kBold);
  sayCentred(kit::ppRow() + 2, kit::upperCase(sides.opponent), kHeadingFont, 20, kBold);

  const std::string period = trimmedField(*match, "PERIOD");
  std::string format;
  // "B" has no length in its text. For "D" the duration counts days, and for any other period
  // overs: 40 gives "40 Over Match Played on ".
  if (period == "B") {
    format = "HUNDRED Match Played on ";
  } else {
    format = kit::trimmed(kit::xtos(match->get("DURATION"))) +
             (period == "D" ? " Day Match Played on " : " Over Match Played on ");
  }
  format += kit::fullDate(fields.matchDate);
  sayCentred(kit::ppRow() + 2, format, kHeadingFont, 12, std::nullopt);
  const std::string matchType = trimmedField(*match, "MATCHTYPE");
  if (!matchType.empty()) {
    sayCentred(kit::ppRow() + 2, "Match Type: " + matchType, kHeadingFont, 12, std::nullopt);
  }

  const std::string& batting = sequence[static_cast<std::size_t>(innings - 1)];
  const std::string side =
      entry::isClubSheet(batting) ? sides.club + " " + teamType.name : sides.opponent;
  sayCentred(kit::ppRow() + 3, kit::upperCase(whichInnings(batting) + " INNINGS OF " + side),
             kHeadingFont, 12, kBold);
}

void printFall(int wickets) {
  TLR_OP("PRINTFALL");
  // Prints from the selected batting sheet, so the caller must select it first; with none selected
  // nothing is printed.
  dbf::WorkArea* sheet = workspace().selected();
  if (sheet == nullptr) return;
  const entry::FowArray fall = entry::fillFow(sheet->alias());
  const int entries = static_cast<int>(fall.entries.size());
  // The grid has at least ten columns, even when few wickets fell. Eleven entries still give ten,
  // fourteen give thirteen.
  const int columns = std::max(10, entries - 1);
  int indent = 6;
  // Each column takes six cells, so extra columns use up the indent: 6 up to eleven columns, 3 for
  // twelve, none for thirteen. Beyond that the smaller type makes room again, with an indent of 6
  // for fourteen, 3 for fifteen or sixteen and none from seventeen.
  if (columns == 12) {
    indent = 3;
  } else if (columns == 13) {
    indent = 0;
  } else if (columns > 13) {
    kit::setCPI(17);
    indent = columns > 16 ? 0 : columns >= 15 ? 3 : 6;
  }
  const int margin = output::reportRun().leftMargin;
  const int left = margin + indent;

  sayCentred(kit::ppRow() + 2, blanks(20) + "F A L L   O F   W I C K E T S", kGridFont, 12, kBold);
  fontStyle(kBoldUnderlined);
  std::string numbers;
  for (int i = 1; i <= columns; ++i) numbers += xbase::str(i, 6);
  sayAt(kit::ppRow() + 2, left + 16, numbers);

  // Column i ends at left + 15 + 6i.
  const auto endingAt = [left](int column, const std::string& text) {
    // Texts are lined up on their right edge: a three-digit score in column 1 starts at left + 19
    // and ends at left + 21, under the last digit of the column number.
    sayAt(kit::ppRow(), left + 16 + 6 * column - static_cast<int>(text.size()), text,
          {.style = kPlain});
  };
  // Taking the smallest of the three keeps entryAt inside the list and the figures inside the
  // grid, even when the wicket count is higher than the entries recorded.
  const int shown = std::min({wickets, entries, columns});
  const int unbroken = wickets + 1;
  // With two batters not out, the stand in progress goes in the column after the last wicket: 4
  // down uses column 5. It is left out when there is no entry or no column for it.
  const bool showUnbroken = fall.notOuts == 2 && unbroken <= entries && unbroken <= columns;
  // Columns count from 1 and are not checked here, so callers stay within shown or test
  // showUnbroken first.
  const auto entryAt = [&fall](int column) -> const entry::FowEntry& {
    return fall.entries[static_cast<std::size_t>(column - 1)];
  };

  const auto gridRow = [&](std::string_view label) {
    // The label moves to the new row, and endingAt prints on the current row, so the label has to
    // come before its figures.
    sayAt(kit::ppRow() + 1, left, label, {.style = kBold});
  };
  gridRow("Score at Fall");
  for (int i = 1; i <= shown; ++i) endingAt(i, pictured(entryAt(i).score, "999"));
  output::checkAbort();

  gridRow("Outgoing Batter");
  for (int i = 1; i <= shown; ++i) endingAt(i, pictured(entryAt(i).batOut, "999"));
  if (showUnbroken) endingAt(unbroken, "u/b");
  output::checkAbort();

  gridRow("Partnership");
  for (int i = 1; i <= shown; ++i) endingAt(i, pictured(entryAt(i).stand, "999"));
  if (showUnbroken) {
    const std::string& kind = entryAt(unbroken).kind;
    // An unbroken stand whose entry has kind "R" or "B" shows "ERR" in place of its runs.
    endingAt(unbroken, kind == "R" || kind == "B" ? std::string("ERR")
                                                  : pictured(entryAt(unbroken).stand, "999"));
  }
  output::checkAbort();

  // The first entry decides for the whole row: without a time there, no times are printed.
  if (entries > 0 && fall.entries.front().time != 0) {
    gridRow("Time of Wicket");
    for (int i = 1; i <= shown; ++i) {
      endingAt(i, pictured(entry::timeValue(entryAt(i).time), "99.99"));
    }
    output::checkAbort();
  }
}

void printCard(int mvpMethod) {
  TLR_OP("PRINTCARD");
  dbf::WorkArea* match = workspace().find(entry::kMatchAlias);
  if (match == nullptr) return;
  workspace().select(match);
  match->goTop();
  // An open second sheet for the club means a match of two innings a side.
  const int inningsPerSide = workspace().find(entry::kClub2) != nullptr ? 2 : 1;
  const std::vector<std::string> sequence = entry::inningsSequence(inningsPerSide, "PRINT");
  // The "EDIT" sequence only gives the number of innings to print. The sheet names come from the
  // "PRINT" sequence, in which InningsPage also looks up the paired innings.
  const int printed = static_cast<int>(entry::inningsSequence(inningsPerSide, "EDIT").size());

  const entry::MatchFields fields = entry::readMatchFields(*match);
  const std::string teamTypeName = entry::matchTeamType(fields, workspace()).name;
  const std::string result =
      "Match Result: " + clubName() + " " + teamTypeName + " " + trimmedField(*match, "RESULT");

  for (int innings = 1; innings <= printed; ++innings) {
    printMatchSummary(innings, sequence);
    // The page carries on from the row where the summary ended, so printMatchSummary must come
    // first.
    InningsPage(innings, sequence, *match).print();
    ++output::reportRun().pageNumber;
    if (innings == printed) {
      // The result stands once, under the last innings. For that innings the next report is begun
      // after the loop, so the player ratings start on their own and no empty report comes
      // between.
      sayCentred(kit::ppRow() + 5, result, kHeadingFont, 12, kBold);
      output::continued(true);
    } else {
      output::continued(true);
      output::beginNextReport();
    }
  }
  output::beginNextReport();
  printMvp(false, false, mvpMethod);
}

}  // namespace tlr::reports
