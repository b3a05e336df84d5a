/*
 * Runs the on-screen batting card of one innings, from opening the sheet until the user finishes
 * with F10 or aborts with Esc. batAnalysis() builds a Card, whose run() draws the screen, brings
 * the status up to date and then loops: settle the browse, draw the decorations, read a key, hand
 * it to a handler. The handlers share the sheet's current row, the browse and the caller's
 * InningsStatus, which carries the running total and the next step back out. Checks on dismissals
 * and figures are called from here, while the rules for where the cursor may go are kept here.
 */
#include "entry/batting_card.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "data/innings.h"
#include "entry/batting_checks.h"
#include "entry/batting_sheet.h"
#include "entry/batting_totals.h"
#include "entry/dismissals.h"
#include "entry/how_out.h"
#include "entry/show_how_out.h"
#include "entry/work_tables.h"
#include "kit/browse_helpers.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"

namespace tlr::entry {

namespace {

namespace key = term::key;
using xbase::Value;

// The card's columns: the field each stands for (the in-place editor of
// the figure columns edits it) and its width on screen.
struct ColumnLayout {
  const char* field;
  int width;
};
// A column's number is its place here counted from 1, so this order must agree with the kCol
// constants. The widths add up to 69, or 77 with the eight blanks between.
constexpr std::array<ColumnLayout, 9> kColumns{{
    {"BATORDER", 4},
    {"NAME", 16},
    {"HOWOUT", 21},
    {"BOWLER", 15},
    {"SCORE", 3},
    {"BALLSFACED", 3},
    {"DOTBALLSFA", 3},
    {"FOURS", 2},
    {"SIXES", 2},
}};

constexpr int kBrowseTop = 3;
constexpr int kBrowseLeft = 1;  // inside the frame
// Spaced by hand to sit over the columns: BATTER is the sixth character, printed at screen column
// 6, which is columnX(2). A width changed in kColumns has to be followed here.
constexpr std::string_view kHeadingLine =
    "     BATTER           HOW OUT               BOWLER         RUNS  Bs  0s 4s 6s";
constexpr double kEdgeTone = 125;
constexpr std::string_view kFrameColour = "GR+/B";
constexpr std::string_view kMarkColour = "GR+*/B";  // blinking

// The screen column a card column starts at (one blank between columns).
constexpr int columnX(int column) {
  // For Runs, column 5, this gives 1 + 5 + 17 + 22 + 16 = 61.
  int x = kBrowseLeft;
  for (int c = 1; c < column; ++c) x += kColumns[static_cast<std::size_t>(c - 1)].width + 1;
  return x;
}

// Cuts as well as pads, so a long name cannot spill into the next column.
std::string fit(std::string text, int width) {
  text.resize(static_cast<std::size_t>(width), ' ');
  return text;
}

std::string number(const dbf::WorkArea& sheet, std::string_view field, int width,
                   bool blankWhenZero) {
  const double value = sheet.get(field).asNumber();
  if (blankWhenZero && value == 0) return std::string(static_cast<std::size_t>(width), ' ');
  return xbase::str(value, width);
}

// The card name of a register row; the reserved rows ("Byes", "Sub") as
// the register spells them. Looked up by code rather than read through the
// sheets' relations: every sheet moves the one register as it moves.
std::string cardName(int code) {
  const RegisterName names = registerName(code);
  return code > 0 ? names.nameForm : names.surname;
}

// The club's own name comes from CONTROL, the opposition's from the match record; the result is
// empty when that table is not open.
std::string teamName(bool club) {
  dbf::Workspace& tables = workspace();
  dbf::WorkArea* source = tables.find(club ? "CONTROL" : kMatchAlias);
  if (source == nullptr) return {};
  return kit::upperCase(kit::trimmed(source->get(club ? "CLUBNAME" : "OPPSNAME").asText()));
}

void refuse(std::string_view message) {
  kit::errorBeep();
  kit::alertBox(message);
}

// Holds one batting card while it is on screen. The browse's columns keep `this` and a reference
// to the sheet, so a Card must not be moved or copied once setUpBrowse() has run, and the caller's
// status must outlive it.
class Card {
 public:
  Card(std::string_view alias, InningsStatus& status)
      : alias_(alias), status_(status), card_(openBattingSheet(alias, status)) {}

  void run();

 private:
  void draw();
  void setUpBrowse();
  void decorate();
  void edgeTone();
  void moveTo(int position, int column);
  int firstExtrasPosition() const;
  void down();
  void up();
  void right();
  void left();
  void enter();
  void getBatNumber(int firstKey);
  bool finished();

  std::string alias_;
  InningsStatus& status_;
  BattingSheet card_;
  kit::BrowseObject browse_;
  // Set when the card opens with a total of 0; cleared by the first Down, or by Right when it
  // shows the tip.
  bool tipDue_ = false;
  // The last screen row of the browse; decorate() places the totals and the frame by it.
  int bottom_ = 0;
};

void Card::draw() {
  auto& con = term::console();
  kit::resetScreen(titleText());
  kit::centreTop(kit::headingWithName(whichInnings(alias_) + " INNINGS BATTING ANALYSIS of ",
                                      teamName(card_.club), "", con.cols()));
  kit::centreBot(
      term::cp437("←↑↓→ = MOVE  ▐  <Enter> = EDIT  ▐  <F10> when FINISHED  ▐  <Esc> = ABORT"));
  con.box(2, 0, con.lastRow() - 1, con.lastCol(), term::cp437("╒═╕│╛═╘│"),
          term::attrFromPair(kFrameColour), true);
}

void Card::setUpBrowse() {
  auto& con = term::console();
  workspace().select(card_.sheet);
  const int rows = static_cast<int>(card_.sheet->countVisible());
  // One line per row below the heading, but stopping three lines above the last. On a 25-line
  // screen 16 rows give 3 + 16 + 1 = 20, while 20 rows would give 24 and are held at 21.
  bottom_ = std::min(kBrowseTop + rows + 1, con.lastRow() - 3);

  kit::BrowseSpec layout;
  for (const ColumnLayout& column : kColumns) {
    layout.fields.emplace_back(column.field);
    layout.headings.emplace_back(static_cast<std::size_t>(column.width), ' ');
  }
  layout.colours = kit::kBrowseColour;
  layout.headingSeparator = "\xC4";  // "─"
  layout.columnSeparator = " ";
  card_.sheet->goTop();
  browse_ = kit::setupBrowse(kBrowseTop, kBrowseLeft, bottom_, con.lastCol() - 1, layout);

  const dbf::WorkArea& sheet = *card_.sheet;
  const bool club = card_.club;
  // The text is worked out afresh whenever the browse asks for a cell, from the row the sheet is
  // on at that moment, so an edit shows after a refresh without being copied anywhere.
  const auto show = [this](int column, std::function<std::string()> text) {
    ui::BrowseColumn& c = browse_->column(column);
    c.width = kColumns[static_cast<std::size_t>(column - 1)].width;
    c.value = [text = std::move(text), width = c.width] { return Value::text(fit(text(), width)); };
  };
  // Two characters of marks, then the batting position in two: with one mark and position 7 the
  // cell is the mark, two blanks and the 7. Extras rows show no position.
  show(kColMarks, [&sheet] {
    const int position = static_cast<int>(sheet.get("BATORDER").asNumber());
    const std::string marks =
        kit::trimmed(sheet.get("CAPTAIN").asText()) + kit::trimmed(sheet.get("WKEEPER").asText());
    return fit(marks, 2) + (position < kExtrasFromPosition ? xbase::str(position, 2) : "  ");
  });
  show(kColName, [&sheet, club] {
    return club ? cardName(static_cast<int>(sheet.get("CODE").asNumber()))
                : kit::trimmed(sheet.get("NAME").asText());
  });
  show(kColHowOut, [this, &sheet] { return showHowOut(sheet, card_.fielders); });
  // A club sheet holds the bowler's name as text; an opposition sheet holds a register code
  // written as text, which has to be looked up.
  show(kColBowler, [&sheet, club] {
    const std::string bowler = kit::trimmed(sheet.get("BOWLER").asText());
    return club || bowler.empty() ? bowler : cardName(std::atoi(bowler.c_str()));
  });
  // A score of 0 is shown, since it is a real result; only a batter who did not bat has a blank.
  show(kColRuns, [&sheet] {
    return dismissalCode(sheet.get("HOWOUT").asText()) == kDidNotBat
               ? std::string(3, ' ')
               : number(sheet, "SCORE", 3, false);
  });
  show(kColBalls, [&sheet] { return number(sheet, "BALLSFACED", 3, true); });
  // Blankness hangs on the balls faced, so 0 dot balls does appear once balls are entered.
  show(kColDots, [&sheet] {
    return sheet.get("BALLSFACED").asNumber() == 0 ? std::string(3, ' ')
                                                   : number(sheet, "DOTBALLSFA", 3, false);
  });
  show(kColFours, [&sheet] { return number(sheet, "FOURS", 2, true); });
  show(kColSixes, [&sheet] { return number(sheet, "SIXES", 2, true); });
  browse_->setColumn(kColHowOut);
}

// What the browse does not draw itself: the heading line over its blank
// headings, the totals, and the blinking mark at the current row.
void Card::decorate() {
  auto& con = term::console();
  const term::ColourString colours(kit::kBrowseColour);
  term::Console::Batch batch;
  con.say(kBrowseTop, kBrowseLeft, kHeadingLine, colours.standard());
  showBatTotals(card_, {bottom_, columnX(kColRuns), columnX(kColBalls)});

  const term::Attr frame = term::attrFromPair(kFrameColour);
  const int top = browse_->dataTop();
  // Redrawing the frame's left edge wipes the mark from the row it was on before. rowPos() counts
  // from 1, hence the - 1 below.
  for (int row = top; row <= bottom_; ++row) con.say(row, 0, "\xB3", frame);         // "│"
  con.say(top + browse_->rowPos() - 1, 0, "\x10", term::attrFromPair(kMarkColour));  // "►"
}

void Card::edgeTone() {
  if (!browse_->hitTop() && !browse_->hitBottom()) return;
  auto& con = term::console();
  con.tone(kEdgeTone, 0);
  // Drops the keys waiting, so a held arrow does not go on sounding.
  con.clearTypeAhead();
}

// Puts the cursor on the row of a batting position (the nearest after it
// when there is none) and on a column.
void Card::moveTo(int position, int column) {
  dbf::WorkArea& sheet = *card_.sheet;
  if (!sheet.seek(Value::number(position), true)) {
    // A position beyond the last row would leave the sheet at its end with no row to show.
    if (sheet.eof()) sheet.goBottom();
  }
  // The record was moved behind the browse's back, so its rows and its cursor must both be brought
  // into line.
  browse_->refreshAll();
  kit::reposition(browse_);
  browse_->setColumn(column);
}

// Gives 0 when the sheet has no extras rows. It moves the sheet to search, so the record is put
// back for the browse.
int Card::firstExtrasPosition() const {
  dbf::WorkArea& sheet = *card_.sheet;
  const std::uint32_t record = sheet.recordNumber();
  int first = 0;
  for (sheet.goTop(); !sheet.eof() && first == 0; sheet.skip(1)) {
    if (card_.position() >= kExtrasFromPosition) first = card_.position();
  }
  sheet.goTo(record);
  return first;
}

// Moves down one row, unless the batters end here; then the cursor jumps over the unused rows to
// the extras, or the move is refused while dismissals are still being entered.
void Card::down() {
  tipDue_ = false;
  if (!card_.playerRow()) {
    browse_->down();
    edgeTone();
    return;
  }
  const int position = card_.position();
  const bool noDismissal = card_.howOut().empty();
  const bool lastPlayer = position == status_.players;
  const bool eleventh = position == 11 && card_.elevenToBat;
  // The batters end at a row without a dismissal (unless it is the last player), at the position
  // in laterNotOut, and at 11 when elevenToBat is set.
  const bool jump = (noDismissal && !lastPlayer) ||
                    (status_.laterNotOut > 0 && position == status_.laterNotOut) || eleventh;
  if (!jump) {
    browse_->down();
    // The browse must settle on its new row before the tone and the playerRow() test below can go
    // by it.
    browse_->stabilize();
    edgeTone();
    if (!card_.playerRow()) browse_->setColumn(kColRuns);
    return;
  }
  // With laterNotOut at 0 and 12 players, Down on an empty position 5 is refused in the How Out
  // column, but in the Runs column it goes on to the extras.
  if (browse_->colPos() == kColHowOut && status_.laterNotOut == 0 && !lastPlayer) {
    if (eleventh) {
      refuse(noDismissal ? "Please enter HOW OUT for Batter 11." : "Only 11 Batters' can bat.");
    } else {
      refuse("Please enter Batters' details in batting order sequence.");
    }
    return;
  }
  if (const int extras = firstExtrasPosition(); extras > 0) moveTo(extras, kColRuns);
}

void Card::up() {
  if (!card_.playerRow() && card_.position() == firstExtrasPosition()) {
    // The way back over the rows down() jumps: with lastBatter 6 and laterNotOut 8 the cursor
    // lands on 8, and with neither set on 1.
    const int last = std::max(status_.lastBatter, status_.laterNotOut);
    moveTo(last > 0 ? last : 1, kColRuns);
    return;
  }
  browse_->up();
  edgeTone();
}

void Card::right() {
  auto& con = term::console();
  if (!card_.playerRow() || browse_->colPos() == kColSixes) {
    con.tone(kEdgeTone, 0);
    return;
  }
  // The tip takes the place of this move; the next Right goes through.
  if (tipDue_) {
    tipDue_ = false;
    kit::alertBox(
        "DATA ENTRY TIP:;;Enter details by column (top-down) rather than rows (left-across) E.g. "
        "enter all HOW OUTs first then go back to the top and move across to the next column.;"
        "Remember also for numeric data columns there is no need to press the <Enter> key first, "
        "just type the number straight in and then <Down Arrow> to the next Batter.",
        {}, kit::kNoticeColour);
    return;
  }
  browse_->right();
}

void Card::left() {
  // How Out is the leftmost column the cursor may reach, so the marks and names cannot be entered.
  // Extras rows allow no sideways move.
  if (!card_.playerRow() || browse_->colPos() == kColHowOut) {
    term::console().tone(kEdgeTone, 0);
    return;
  }
  browse_->left();
}

void Card::enter() {
  switch (browse_->colPos()) {
    case kColHowOut:
      // A position above 0 is where the cursor should go next; otherwise it stays on this row.
      if (const int position = howOutBat(card_); position > 0) {
        moveTo(position, kColHowOut);
      } else {
        browse_->refreshAll();  // rows below may have become "Did Not Bat" or free again
      }
      break;
    case kColBowler:
      whichBowler(card_);
      browse_->refreshCurrent();
      break;
    default:
      if (browse_->colPos() >= kColRuns) getBatNumber(0);
      break;
  }
}

// GETBATNUMBER: the in-place edit of a figure, started by Enter or by the
// first key of the number.
void Card::getBatNumber(int firstKey) {
  const int column = browse_->colPos();
  // Extras rows have no dismissal, so the test is for players only.
  if (column == kColRuns && card_.playerRow() && card_.howOut().empty()) {
    refuse("ERROR:  You cannot enter Batters \"Runs\";        before entering How Out details!");
    return;
  }
  if (column == kColFours || column == kColSixes) {
    const std::string label = column == kColFours ? "Fours" : "Sixes";
    const int runs = card_.number("SCORE");
    if (runs == 0) {
      refuse("ERROR:  Cannot enter \"" + label + "\" before entering batters runs!");
      return;
    }
    // One boundary is worth at least 4, so a score of 1 to 3 cannot contain any.
    if (runs < 4) {
      refuse("ERROR:  Cannot enter \"" + label + "\" while batters score is " +
             counted(runs, "run") + "!");
      return;
    }
  }
  kit::CellCheck check;
  if (column == kColRuns) {
    check = [this](const Value& value) { return scoreEntry(card_, value.asNumber()); };
  } else {
    check = [this, column](const Value& value) {
      return otherBatEntry(card_, value.asNumber(), column);
    };
  }
  const int before = card_.number("SCORE");
  // The key that started the edit goes back into the keyboard buffer, so the editor reads it as
  // the first character of the number.
  if (firstKey != 0) term::console().stuffKey(firstKey);
  kit::doGet(browse_, true, column >= kColFours ? "99" : "999", check);
  // The total follows by the difference: a score changed from 25 to 32 adds 7, and an edit that
  // leaves it alone adds 0.
  status_.total += card_.number("SCORE") - before;
}

// F10: true when the card is finished.
bool Card::finished() {
  // A verdict that does not finish the card sends the cursor to the cell where the missing figures
  // start, and the card stays open.
  const BattingDone done = battingDone(card_);
  browse_->refreshAll();  // empty rows may now read "Did Not Bat"
  switch (done.verdict) {
    case BattingVerdict::kAccepted:
      status_.next = NextStep::kBowlingCard;
      return true;
    // A forfeited innings goes straight to its end without the bowling card, with its overs set to
    // 0.
    case BattingVerdict::kForfeited:
      status_.next = NextStep::kInningsFinished;
      status_.overs = 0;
      return true;
    case BattingVerdict::kEnterExtras:
      moveTo(kByesPosition, kColRuns);
      break;
    case BattingVerdict::kHowOut:
      moveTo(1, kColHowOut);
      break;
    case BattingVerdict::kUnidentified:
      moveTo(done.position, kColHowOut);
      break;
    case BattingVerdict::kRuns:
      moveTo(1, kColRuns);
      break;
    case BattingVerdict::kBalls:
      moveTo(1, kColBalls);
      break;
    case BattingVerdict::kDots:
      moveTo(1, kColDots);
      break;
    case BattingVerdict::kBoundaries:
      moveTo(1, kColFours);
      break;
  }
  return false;
}

void Card::run() {
  auto& con = term::console();
  draw();
  // Must come before the total is read for the tip and before the first key, as down() and up()
  // steer by the status.
  rebuildBatStatus(*card_.sheet, status_);
  tipDue_ = status_.total == 0;
  setUpBrowse();
  const kit::HelpTopicBound help("BATTING ANALYSIS");
  while (true) {
    // decorate() puts the mark at the browse's current row, so the browse has to be settled first.
    browse_->stabilize();
    decorate();
    const int k = con.readKeyHonouringHotKeys({"BATANALYSIS", 0, ""});
    // In the How Out and Bowler columns these keys are swallowed without effect.
    if (k >= 30 && k <= 57) {
      // Blanks, signs, points and digits start the number in a figure cell;
      // its picture refuses what does not belong in a number.
      if (browse_->colPos() >= kColRuns) getBatNumber(k);
      continue;
    }
    switch (k) {
      case key::Enter:
        enter();
        break;
      case key::Down:
        down();
        break;
      case key::Up:
        up();
        break;
      case key::Right:
        right();
        break;
      case key::Left:
        left();
        break;
      case key::Esc:
        kit::errorBeep();
        // Buttons count from 1, so 2 is "Yes"; any other answer returns to the card. Aborting only
        // sets the next step and undoes no entries here.
        if (kit::alertBox("Are you sure you want to abort?", {"No", "Yes"}) == 2) {
          status_.next = NextStep::kAbandon;
          return;
        }
        break;
      case key::F10:
        if (finished()) return;
        break;
      default:
        break;
    }
  }
}

}  // namespace

// Returns once the card is finished or aborted; the caller learns which from status.next.
void batAnalysis(std::string_view alias, InningsStatus& status) {
  TLR_OP("BATANALYSIS");
  Card card(alias, status);
  card.run();
}

}  // namespace tlr::entry
