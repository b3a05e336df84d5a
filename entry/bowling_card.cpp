// The bowling card screen: the layout tables of the two formats, the
// totals and balance lines under the browse, and the keys.

#include "entry/bowling_card.h"

#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/innings.h"
#include "data/overs.h"
#include "entry/bowling_checks.h"
#include "entry/wicket_count.h"
#include "entry/work_tables.h"
#include "kit/browse_helpers.h"
#include "kit/dialogs.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "platform/term/keys.h"

namespace tlr::entry {

namespace {

namespace key = term::key;
using xbase::Value;

// One column of the card: the field it shows (and, with a picture, edits),
// its width, and what stands for 0 (the number itself when absent).
struct CardColumn {
  std::string_view field;
  int width;
  int decimals;
  // Absent and empty are different here: with no value a nought is printed as a figure, while an
  // empty string leaves the cell blank.
  std::optional<std::string_view> zero;
  std::string_view picture;  // empty: never typed
};

// The card's columns by format. The widths put every figure under its
// word of the heading line, with two blanks between columns.
constexpr std::array<CardColumn, 12> kOversColumns{{
    {"BOWLORDER", 2, 0, "", ""},
    {"NAME", 19, 0, std::nullopt, ""},
    {"OVERS", 5, 1, std::nullopt, "99.9"},
    {"MAIDENS", 2, 0, " -", "99"},
    {"RUNS", 3, 0, std::nullopt, "999"},
    {"WICKETS", 2, 0, " -", ""},
    {"NOBALLS", 2, 0, "", "99"},
    {"WIDES", 2, 0, "", "99"},
    {"DOTBALLSBO", 3, 0, std::nullopt, "999"},
    {"AVERAGE", 6, 2, "   -  ", ""},
    {"ECONOMY", 5, 2, "  - ", ""},
    {"STRIKERATE", 4, 1, "   -", ""},
}};
// The dots stand at 4 here and at 9 in the overs table, but runs, wickets, no-balls and wides hold
// places 5 to 8 in both. The entry checks switch on these same numbers, so a column cannot be
// moved here alone.
constexpr std::array<CardColumn, 11> kHundredColumns{{
    {"BOWLORDER", 2, 0, "", ""},
    {"NAME", 19, 0, std::nullopt, ""},
    {"HUNDBALLS", 6, 0, std::nullopt, "999"},
    {"DOTBALLSBO", 4, 0, std::nullopt, "999"},
    {"RUNS", 4, 0, std::nullopt, "999"},
    {"WICKETS", 4, 0, "   -", ""},
    {"NOBALLS", 2, 0, "", "99"},
    {"WIDES", 2, 0, "", "99"},
    {"AVERAGE", 5, 2, "   - ", ""},
    {"ECONOMY", 4, 2, "  - ", ""},
    {"STRIKERATE", 5, 1, "   - ", ""},
}};

// Drawn from kBrowseLeft as one string, so its spacing has to agree with the widths above. OVERS
// ends at offset 29 of the text, which is screen column 30, and columnEnd(3) gives 30 as well.
constexpr std::string_view kOversHeading =
    "    BOWLER               OVERS   M  RUNS  W  nb  wd   0s    AVE    ECON   S/R";
constexpr std::string_view kHundredHeading =
    "    BOWLER                BALLS  DOTS  RUNS  WKTS  nb  wd   AVE   ECON    S/R";

constexpr std::string_view kLegend =
    "←↑↓→ = MOVE  ▐  <Enter> = EDIT  ▐  <F10> when FINISHED  ▐  <Esc> = ABORT";
constexpr std::string_view kTip =
    "DATA ENTRY TIP:;;You will find it easier to enter these details down rather than across "
    "the page entering all OVERS first then go back to the top and move across to the next "
    "column and so on.;Remember these are all numeric data columns so no need to press the "
    "<Enter> key first, just type the number straight in and then <Down Arrow> to the next "
    "Bowler.";

constexpr std::string_view kFrameColour = "GR+/B";
constexpr std::string_view kBalancedColour = "W+/B,N/BG,,,W+/B";
constexpr std::string_view kUnbalancedColour = "W+/R,W+/B,,,W+/R";
constexpr std::string_view kMarkerColour = "W+*/B";

constexpr int kBrowseTop = 3;
constexpr int kBrowseLeft = 1;
// Used both as the browse's separator and in columnX(); the totals would drift from their columns
// if the two differed.
constexpr int kColumnGap = 2;
constexpr int kFirstEditColumn = 3;
// These four numbers serve both formats, because both tables keep the same fields at 5 to 8. Only
// the last typed column and the dots column depend on the format.
constexpr int kRunsColumn = 5;
constexpr int kWicketsColumn = 6;
constexpr int kNoBallsColumn = 7;
constexpr int kWidesColumn = 8;

// Runs on the batting sheet charged to nobody: penalty runs, byes, leg-byes.
constexpr std::array<int, 3> kUnchargedExtras{95, 96, 97};

std::string padded(std::string_view text, int width) {
  std::string out(text.substr(0, static_cast<std::size_t>(width)));
  out.resize(static_cast<std::size_t>(width), ' ');
  return out;
}

// A number in its column; a figure too wide for its decimals loses them
// rather than turning into asterisks.
std::string numberText(double value, int width, int decimals) {
  // Tries one decimal fewer each time until the figure fits. An average of 150.26 in a cell of 5
  // needs six characters with two decimals, so it is shown as 150.3. If even the whole number is
  // too wide, the asterisks stay.
  for (int d = decimals; d >= 0; --d) {
    std::string text = xbase::str(value, width, d);
    if (text.find('*') == std::string::npos) return text;
  }
  return xbase::str(value, width, 0);
}

std::string cellText(const CardColumn& column, double value) {
  if (value == 0 && column.zero) return padded(*column.zero, column.width);
  return numberText(value, column.width, column.decimals);
}

std::string wholeText(double value) {
  return std::to_string(std::llround(value));
}

// One showing of the card. The constructor gathers the facts, run() opens the sheet, brings the
// figures up to date, draws, and then stays in keys() until the user leaves. The result goes back
// through the caller's status, which must outlive the card. The browse's column functions hold
// this object's address, so the card must stay where it is while the browse is in use.
class BowlingCard {
 public:
  BowlingCard(std::string_view battingAlias, InningsStatus& status)
      : status_(status), facts_(bowlingCardFacts(battingAlias)) {}

  void run() {
    // Both sheets of the pair are needed, the bowling one to edit and the batting one to balance
    // against, so the card gives up before drawing if either is not open.
    sheet_ = workspace().find(facts_.bowlingAlias);
    if (sheet_ == nullptr || workspace().find(facts_.battingAlias) == nullptr) {
      status_.next = NextStep::kAbandon;
      return;
    }
    columns_ = facts_.hundredBall ? std::span<const CardColumn>(kHundredColumns)
                                  : std::span<const CardColumn>(kOversColumns);
    // This comes before calcStatsAll(), which divides by the WICKETS on the rows, and it supplies
    // the batting runs that the entry checks compare with.
    facts_.runs = wicketCount(facts_.battingAlias);
    workspace().select(sheet_);
    const int bowlers = calcStatsAll(facts_, *sheet_);
    // The advice about typing down the columns is only of use on a card with no runs yet and at
    // least two bowlers to move between.
    tipDue_ = facts_.runs.bowling == 0 && bowlers >= 2;
    draw();
    keys();
  }

 private:
  auto& view() { return *browse_.browse; }
  // Numbers count from 1, as in the browse, and are not range-checked; callers keep within 1 to
  // columnCount().
  const CardColumn& column(int number) const {
    return columns_[static_cast<std::size_t>(number - 1)];
  }
  int columnCount() const { return static_cast<int>(columns_.size()); }
  int lastEditColumn() const { return facts_.hundredBall ? 8 : 9; }
  int dotsColumn() const { return facts_.hundredBall ? 4 : 9; }

  // Adds up the widths and gaps to the left. On the overs card column 5 starts at 1 + 4 + 21 + 7 +
  // 4 = 37 and, being 3 wide, ends at 39.
  int columnX(int number) const {
    int x = kBrowseLeft;
    for (int c = 1; c < number; ++c) x += column(c).width + kColumnGap;
    return x;
  }
  int columnEnd(int number) const { return columnX(number) + column(number).width - 1; }

  std::string teamName() const {
    // The club's own name is read from CONTROL and the opponents' from the match. Either area is
    // left on its first record, and a missing one gives an empty name.
    dbf::WorkArea* source = workspace().find(facts_.clubBowling ? "CONTROL" : kMatchAlias);
    if (source == nullptr) return {};
    source->goTop();
    return kit::upperCase(
        kit::trimmed(source->get(facts_.clubBowling ? "CLUBNAME" : "OPPSNAME").asText()));
  }

  bool australianStyle() const {
    dbf::WorkArea* control = workspace().find("CONTROL");
    return control != nullptr && !control->eof() && control->get("AUSSCORE").asLogical();
  }

  int countBowlers() {
    int count = 0;
    // Counts in whatever order is set, so draw() chooses the bowlers' order first. The record is
    // put back because the walk ends past the last row.
    const std::uint32_t record = sheet_->recordNumber();
    for (sheet_->goTop(); !sheet_->eof(); sheet_->skip(1)) ++count;
    sheet_->goTo(record);
    return count;
  }

  // The whole screen: frame, headings, browse, totals and balance lines.
  void draw() {
    TLR_OP("BOWLANALYSIS");
    auto& con = term::console();
    // Set again on each drawing, because finish() calls this after bowlers may have been dropped,
    // and the row count and the browse's height must follow.
    sheet_->setOrder(kOrderBowlers);
    sheet_->goTop();
    bowlers_ = countBowlers();

    kit::resetScreen(titleText());
    kit::centreTop(
        kit::headingWithName(whichInnings(facts_.bowlingAlias) + " INNINGS BOWLING ANALYSIS of ",
                             teamName(), "", con.cols()),
        kit::kTextColour);
    kit::centreBot(term::cp437(kLegend), kit::kTextColour);
    con.box(2, 0, con.lastRow() - 1, con.lastCol(), term::cp437("╒═╕│╛═╘│"),
            term::attrFromPair(kFrameColour), true);

    // The heading line, its rule, one row per bowler; room kept below for
    // the five lines under the browse.
    bottom_ = std::min(kBrowseTop + 1 + std::max(bowlers_, 1), con.lastRow() - 7);
    workspace().select(sheet_);
    kit::BrowseSpec setup;
    for (const CardColumn& c : columns_) {
      setup.fields.emplace_back(c.field);
      // The browse gets blank headings only to reserve the line; show() writes the real heading
      // over it.
      setup.headings.emplace_back(" ");
    }
    setup.colours = std::string(kit::kBrowseColour);
    setup.headingSeparator = term::cp437("──");
    setup.columnSeparator = std::string(kColumnGap, ' ');
    browse_ = kit::setupBrowse(kBrowseTop, kBrowseLeft, bottom_, con.lastCol() - 1, setup);
    for (int n = 1; n <= columnCount(); ++n) {
      ui::BrowseColumn& shown = view().column(n);
      const CardColumn& c = column(n);
      shown.width = c.width;
      shown.colour = {};
      if (n == 2) {
        // The function is called long after this loop has ended. Capturing c by reference is sound
        // because it refers to an entry of the static column tables, not to a local copy.
        shown.value = [this, &c] {
          return Value::text(padded(bowlerName(facts_, *sheet_), c.width));
        };
      } else {
        shown.value = [this, &c] {
          // With no bowlers the browse still has one row, and at end of file that row reads as
          // noughts instead of reading a record.
          return Value::text(cellText(c, sheet_->eof() ? 0 : sheet_->get(c.field).asNumber()));
        };
      }
    }
    view().setColumn(kFirstEditColumn);
    // The frame has just been redrawn and the old marker went with it, so show() must not try to
    // wipe one.
    markerRow_ = -1;
    show();
    drawTotals();
  }

  // After every move: the browse settled, the heading line over it and the
  // marker on the current row.
  void show() {
    auto& con = term::console();
    // The browse has to settle before the heading is written, or its own blank heading would cover
    // it, and before the current row is asked for.
    view().stabilize();
    con.say(kBrowseTop, kBrowseLeft,
            padded(facts_.hundredBall ? kHundredHeading : kOversHeading, con.lastCol() - 1),
            term::attrFromPair("GR+/B"));
    const int row = view().currentCell().row;
    if (markerRow_ != row) {
      if (markerRow_ >= 0) {
        con.say(markerRow_, 0, term::cp437("│"), term::attrFromPair(kFrameColour));
      }
      con.say(row, 0, term::cp437("►"), term::attrFromPair(kMarkerColour));
      markerRow_ = row;
    }
    view().stabilize();  // the cursor back on the current cell
  }

  void sayRight(int row, int columnNumber, const std::string& text, term::Attr attr) {
    auto& con = term::console();
    // The last character lands on the column's last position and longer text grows to the left. In
    // the runs column of the overs card, which ends at 39, "145" starts at 37 and "-" at 39.
    con.say(row, columnEnd(columnNumber) - static_cast<int>(text.size()) + 1, text, attr);
  }

  // SHOWBOWLTOTALS, the pre-1985 note and RUNSVARIANCE.
  void drawTotals() {
    TLR_OP("SHOWBOWLTOTALS");
    auto& con = term::console();
    const term::Attr attr = term::attrFromPair("GR+/B");
    const int inner = con.lastCol() - 1;
    // Clears the extras, totals, note and balance rows, since a shorter figure or "-" would
    // otherwise leave digits of the previous one showing.
    for (int r = bottom_ + 1; r <= bottom_ + 4; ++r) con.say(r, 1, std::string(inner, ' '), attr);

    double extras = 0;
    for (const int position : kUnchargedExtras) extras += battingSheetRuns(facts_, position);

    // Column sums over the bowlers, and the wickets no bowler took (on the
    // extras rows, which are not in the bowling order).
    std::vector<double> sums(static_cast<std::size_t>(columnCount()) + 1, 0);
    // Balls are added up apart from the columns because overs are not decimal numbers: with six
    // balls to the over, 3.4 and 2.5 are 22 + 17 = 39 balls, that is 6.3 overs and not 5.9.
    long long balls = 0;
    double unattributed = 0;
    const std::uint32_t record = sheet_->recordNumber();
    for (sheet_->goTop(); !sheet_->eof(); sheet_->skip(1)) {
      for (int n = 3; n <= columnCount(); ++n) {
        sums[static_cast<std::size_t>(n)] += sheet_->get(column(n).field).asNumber();
      }
      balls += ballsBowled(facts_, readBowlerRow(*sheet_));
    }
    // The second walk needs the card order to reach the extras rows.
    sheet_->setOrder(kOrderCard);
    for (sheet_->goTop(); !sheet_->eof(); sheet_->skip(1)) {
      if (sheet_->get("BATORDER").asNumber() >= kExtrasFromPosition) {
        unattributed += sheet_->get("WICKETS").asNumber();
      }
    }
    // The browse works on this same area, so the bowlers' order and then the current record have
    // to be back before it is used again.
    sheet_->setOrder(kOrderBowlers);
    sheet_->goTo(record);

    const int extrasRow = bottom_ + 1;
    const std::string label = australianStyle() ? "SUNDRIES" : "EXTRAS";
    con.say(extrasRow, 16 - static_cast<int>(label.size()), label + ":", attr);
    sayRight(extrasRow, kRunsColumn, extras == 0 ? "-" : wholeText(extras), attr);
    sayRight(extrasRow, kWicketsColumn, unattributed == 0 ? "-" : wholeText(unattributed), attr);

    const int totalsRow = bottom_ + 2;
    con.say(totalsRow, kBrowseLeft, std::string(columnX(3) - kColumnGap - kBrowseLeft, '_'), attr);
    if (facts_.hundredBall) {
      sayRight(totalsRow, 3, wholeText(static_cast<double>(balls)), attr);
    } else {
      sayRight(totalsRow, 3, xbase::str(ballsToOvers(balls, facts_.ballsPerOver), 5, 1), attr);
    }
    for (int n = 4; n <= lastEditColumn(); ++n) {
      double total = sums[static_cast<std::size_t>(n)];
      // The uncharged extras are added so that the figure can be set beside the batting total: 180
      // against the bowlers and 12 uncharged show as 192.
      if (n == kRunsColumn) total = facts_.runs.bowling + extras;
      // Taken from the innings' status, not from the column's sum, which covers only the rows in
      // the bowling order.
      if (n == kWicketsColumn) total = status_.wickets;
      sayRight(totalsRow, n, wholeText(total), attr);
    }

    if (!bowlerExtrasCharged()) {
      con.say(bottom_ + 3, 1,
              kit::padCentre(
                  "NOTE: Pre 1985 matches: no-balls and wides were NOT attributed to bowlers.",
                  con.cols() - 3),
              attr);
    }
    drawBalance();
    std::string rule = term::cp437("╞");
    rule += std::string(static_cast<std::size_t>(con.cols() - 2), '\xCD');
    rule += term::cp437("╡");
    con.say(bottom_ + 5, 0, rule, term::attrFromPair(kFrameColour));
  }

  void drawBalance() {
    auto& con = term::console();
    // Only an exact balance gets the calm colours; a difference in either direction shows the
    // warning ones, the same test that stops finish().
    const bool balanced = facts_.runs.difference() == 0;
    const term::ColourString colours(balanced ? kBalancedColour : kUnbalancedColour);
    con.say(bottom_ + 4, 1, kit::padCentre(runsVariance(facts_.runs), con.cols() - 3),
            colours.standard());
  }

  // The checks of a typed cell: the cell's own, then the figure limits for
  // the cells the figures are worked out from.
  bool cellAccepted(int columnNumber, double value) {
    // Runs as the validity check inside kit::doGet(), so a false keeps the typed value from being
    // accepted. The checks themselves tell the user why.
    const BowlerRow row = readBowlerRow(*sheet_);
    const CardColumn& c = column(columnNumber);
    // Column 3 means overs on one card and balls on the other; only overs have a digit after the
    // point to be tested against the balls per over.
    const bool fine = columnNumber == kFirstEditColumn && !facts_.hundredBall
                          ? oversEntry(facts_, value, row)
                          : otherBowlEntry(facts_, value, columnNumber, row);
    if (!fine) return false;
    // Maidens, no-balls, wides and dots do not enter into the average, strike rate or economy, so
    // the limits on those need no second look.
    if (c.field != "OVERS" && c.field != "HUNDBALLS" && c.field != "RUNS") return true;
    // The typed value is put into a copy of the row, so the limits are tested on the new figure
    // whatever the record still holds.
    return figuresAcceptable(facts_, withField(row, c.field, value), bowlerName(facts_, *sheet_));
  }

  void editCell(int code) {
    const int columnNumber = view().colPos();
    const CardColumn& c = column(columnNumber);
    if (c.picture.empty() || sheet_->eof()) return;
    auto& con = term::console();
    // A digit that opened the cell is put back in the keyboard queue so that it becomes the first
    // character typed; Enter merely opens the cell.
    if (code != key::Enter) con.stuffKey(code);
    // A field narrower than its cell (the overs' 99.9 in a cell of 5) is
    // typed at the cell's left: the cell is blanked first, so that while it
    // is typed it shows what the field holds and nothing left of its figure.
    const ui::CellPlace cell = view().currentCell();
    con.say(cell.row, cell.col, std::string(static_cast<std::size_t>(cell.width), ' '),
            view().colours().enhanced());
    const double before = sheet_->get(c.field).asNumber();
    kit::doGet(browse_, true, c.picture, [this, columnNumber](const Value& value) {
      return cellAccepted(columnNumber, value.asNumber());
    });
    const double after = sheet_->get(c.field).asNumber();
    // Covers an abandoned edit as well as the same figure typed again: nothing is worked out,
    // written or redrawn.
    if (after == before) return;
    calcStats(facts_, *sheet_);
    sheet_->commit();
    // The running total is moved by the change alone: correcting 24 to 42 adds 18. It must be done
    // before drawTotals(), whose totals and balance lines read it.
    if (c.field == "RUNS") facts_.runs.bowling += after - before;
    view().refreshCurrent();
    drawTotals();
  }

  static void edgeTone() {
    auto& con = term::console();
    con.tone(125, 0);
    // Drops the waiting keys, so that an arrow held down at the edge does not go on sounding after
    // it is released.
    con.clearTypeAhead();
  }

  void moveRight() {
    // The first Right shows the advice in place of moving, and the next one moves. A Down before
    // that cancels it, as the user is already working down the column.
    if (tipDue_) {
      tipDue_ = false;
      kit::alertBox(kTip, {}, kit::kNoticeColour);
      return;
    }
    const int at = view().colPos();
    if (at >= lastEditColumn()) {
      edgeTone();
    } else if (at == kRunsColumn) {
      // Steps over the wickets, which are not typed; moveLeft() makes the same jump back, so the
      // cursor never rests there by these keys.
      view().setColumn(kNoBallsColumn);
    } else {
      view().right();
    }
  }

  void moveLeft() {
    const int at = view().colPos();
    if (at <= kFirstEditColumn) {
      edgeTone();
    } else if (at == kNoBallsColumn) {
      view().setColumn(kRunsColumn);
    } else {
      view().left();
    }
  }

  enum class Outcome { Stay, Leave };

  // F10: the runs must balance, the overs add up, and the extras be charged.
  Outcome finish() {
    if (facts_.runs.difference() != 0) {
      const long long n = std::llabs(facts_.runs.difference());
      kit::errorBeep();
      const int choice = kit::alertBox(
          "ERROR:  There is a variance between the Batting Analysis;       and Bowling Analysis "
          "of " +
              std::to_string(n) + " Run" + (n == 1 ? "" : "s") + "!",
          {"Edit Bowling Analysis", "Edit Batting Analysis"});
      // Esc gives neither choice, so it leaves with status_.next untouched.
      if (choice == 1) return Outcome::Stay;
      if (choice == 2) status_.next = NextStep::kBattingCard;
      return Outcome::Leave;
    }

    double overs = 0;
    if (facts_.hundredBall) {
      const std::uint32_t record = sheet_->recordNumber();
      for (sheet_->goTop(); !sheet_->eof(); sheet_->skip(1)) {
        overs += sheet_->get("HUNDBALLS").asNumber();
      }
      sheet_->goTo(record);
      if (overs == 0) {
        kit::errorBeep();
        kit::alertBox(
            "ERROR:  This analysis has not been sufficiently entered! ;        At least one ball "
            "must have been bowled to constitute an innings.",
            {"Re-enter"});
        return Outcome::Stay;
      }
    } else {
      // A 0 means the user has to go back to the card, for lack of balls or after refusing one of
      // the questions. The redraw comes before that test because bowlers may have been dropped
      // even then.
      overs = sumOvers(facts_, *sheet_);
      // Bowlers who did not bowl have left the order, the rest renumbered.
      draw();
      if (overs == 0) return Outcome::Stay;
    }
    // Holds balls in a hundred-ball match and overs otherwise.
    status_.overs = overs;

    // Asked last, when runs and overs are settled. A letter names the column still to be filled;
    // 'X' falls to the default and ends the card.
    const char letter = addExtras(facts_, *sheet_);
    int goTo = 0;
    switch (letter) {
      case 'W':
        goTo = kWidesColumn;
        break;
      case 'N':
        goTo = kNoBallsColumn;
        break;
      case 'D':
        goTo = dotsColumn();
        break;
      default:
        status_.next = NextStep::kFallOfWickets;
        return Outcome::Leave;
    }
    // Puts the user on the first bowler in the column that was found empty, ready to type
    // downwards.
    view().goTop();
    view().setColumn(goTo);
    return Outcome::Stay;
  }

  void keys() {
    auto& con = term::console();
    while (true) {
      // Each pass settles the browse and the marker before waiting, so the key handlers below need
      // only change the position.
      show();
      const int code = con.readKeyHonouringHotKeys({"BOWLANALYSIS", 0, ""});
      switch (code) {
        case key::Up:
          view().up();
          if (view().hitTop()) edgeTone();
          break;
        case key::Down:
          tipDue_ = false;
          view().down();
          if (view().hitBottom()) edgeTone();
          break;
        case key::Right:
          moveRight();
          break;
        case key::Left:
          moveLeft();
          break;
        case key::F10:
          if (finish() == Outcome::Leave) return;
          break;
        case key::Esc:
          kit::errorBeep();
          // Only an explicit Yes leaves; No and Esc both return to the card.
          if (kit::alertBox("Are you sure you want to abort?", {"No", "Yes"}) == 2) {
            status_.next = NextStep::kAbandon;
            return;
          }
          break;
        default:
          // The range takes in the minus (45), the point (46) and the digits (48 to 57).
          // editCell() ignores columns without a picture.
          if (code == key::Enter || (code >= 30 && code <= 57)) editCell(code);
          break;
      }
    }
  }

  InningsStatus& status_;
  BowlingCardFacts facts_;
  std::span<const CardColumn> columns_;
  dbf::WorkArea* sheet_ = nullptr;
  kit::BrowseObject browse_;
  int bowlers_ = 0;
  // Last row of the browse. With 11 bowlers and a last screen row of 24 it is min(3 + 1 + 11, 17)
  // = 15, and the closing rule falls on 20; with 14 it is held at 17, and the rule on 22 stays
  // inside the box.
  int bottom_ = 0;
  int markerRow_ = -1;
  bool tipDue_ = false;
};

}  // namespace

void bowlAnalysis(std::string_view battingAlias, InningsStatus& status) {
  TLR_OP("BOWLANALYSIS");
  const kit::HelpTopicBound help("BOWLING ANALYSIS");
  // run() selects the bowling sheet, so the caller's area is remembered here and put back
  // whichever way the card ends.
  dbf::WorkArea* selected = workspace().selected();
  BowlingCard card(battingAlias, status);
  card.run();
  workspace().select(selected);
}

}  // namespace tlr::entry
