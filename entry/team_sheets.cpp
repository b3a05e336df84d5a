// The names screen of a team sheet. A first sheet is filled row by row:
// club players are picked from the register, opponents typed; rows past
// the eleventh are added with Ins. A second sheet holds the same players,
// and only their batting order is set here. The screen is a browse of the
// sheet's players (order 3) in a box that grows with them.

#include "entry/team_sheets.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "data/validators_match.h"
#include "entry/register_name.h"
#include "entry/sheet_preparation.h"
#include "entry/work_tables.h"
#include "kit/area_place.h"
#include "kit/browse_helpers.h"
#include "kit/console_state.h"
#include "kit/dialogs.h"
#include "kit/entry_checks.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "registers/player_codes.h"
#include "registers/vari_browse.h"

namespace tlr::entry {

namespace {

namespace key = term::key;
using xbase::Value;

constexpr int kFullSide = 11;
constexpr int kBoxLeft = 23;
constexpr int kBoxRight = 55;
constexpr int kBoxHighestTop = 3;

// The box and how each added row grew it, so that taking the row back
// undoes exactly that growth.
NamesBox& box() {
  static NamesBox current;
  return current;
}
std::vector<bool>& growthDownwards() {
  static std::vector<bool> steps;
  return steps;
}

bool& battersAsked() {
  static bool asked = false;
  return asked;
}

dbf::WorkArea* matchArea() {
  return workspace().find(kMatchAlias);
}

void setMatchField(std::string_view field, const Value& value) {
  if (dbf::WorkArea* match = matchArea()) {
    match->set(field, value);
    match->commit();
  }
}

bool superOver() {
  const dbf::WorkArea* match = matchArea();
  return match != nullptr && match->get("SUPEROVER").asLogical();
}

bool hasSecondSheets() {
  return workspace().find(kClub2) != nullptr;
}

std::string trimmedField(const dbf::WorkArea& area, std::string_view field) {
  return kit::trimmed(area.get(field).asText());
}

bool rowNamed(const dbf::WorkArea& sheet) {
  return !sheet.eof() && !trimmedField(sheet, "NAME").empty();
}

// Rows in the sheet's current order, and those among them with a name.
struct RowCounts {
  int rows = 0;
  int named = 0;
};
RowCounts countRows(dbf::WorkArea& sheet) {
  const kit::RecordKept kept(sheet);
  RowCounts counts;
  for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
    ++counts.rows;
    if (rowNamed(sheet)) ++counts.named;
  }
  return counts;
}

// Puts the register on a player; false when no row has the code.
bool findPlayer(dbf::WorkArea& players, int code) {
  if (!players.eof() && players.get("CODE").asNumber() == code) return true;
  const int order = players.order();
  players.setOrder(1);  // code order
  const bool found = players.seek(Value::number(code, 4));
  players.setOrder(order);
  return found;
}

// Word of the innings in the order question of a sheet.
std::string orderQuestionWord(bool firstSheet) {
  if (!hasSecondSheets()) return "ONLY";
  if (firstSheet) return superOver() ? "PRIMARY" : "FIRST";
  return superOver() ? "SUPER-OVER" : "SECOND";
}

class NamesScreen {
 public:
  NamesScreen(dbf::WorkArea& sheet, std::string_view alias, std::string_view mode, bool keeperToo)
      : sheet_(sheet),
        alias_(kit::upperCase(alias)),
        mode_(mode),
        keeperToo_(keeperToo),
        club_(isClubSheet(alias)),
        firstSheet_(sheetPair(alias) == 1),
        import_(mode == "IMPORT"),
        lineLimit_(setLineLimit(mode)) {}

  bool run() {
    auto& con = term::console();
    const kit::ScreenImage entryScreen = kit::screenSave();
    const kit::ColourAndCursorGuard colours;
    const int entryOrder = sheet_.order();
    const term::HotKeyAction previousHelp =
        kit::setHelp(firstSheet_ ? "ENTER PLAYERS NAMES" : "SECOND INNINGS NAMES");
    const term::HotKeyAction previousF10 =
        con.setHotKey(key::F10, [](const term::WaitContext&) { f10ReadExit(); });
    con.setCursorShape(term::CursorShape::Hidden);
    // A new sheet starts entering at once, whatever key ended the screen
    // before.
    con.setLastKey(key::None);

    workspace().select(&sheet_);
    sheet_.setOrder(kOrderBatters);
    sheet_.goTop();
    drawHeading();
    setNamesBox(countRows(sheet_).rows);
    drawBox();

    bool result = false;
    try {
      result = firstSheet_ ? firstSheetLoop() : secondSheetLoop();
    } catch (...) {
      con.setHotKey(key::F10, previousF10);
      kit::restoreHelp(previousHelp);
      throw;
    }
    con.setHotKey(key::F10, previousF10);
    kit::restoreHelp(previousHelp);
    if (dbf::WorkArea* again = workspace().find(alias_)) {
      again->setOrder(std::min(entryOrder, again->orderCount()));
      workspace().select(again);
    }
    kit::screenRest(entryScreen);
    return result;
  }

 private:
  // ---- Drawing ----

  void drawHeading() {
    const std::string team = kit::upperCase(sideName(alias_));
    std::string heading;
    if (firstSheet_) {
      const std::string word = !hasSecondSheets() ? "ONLY" : superOver() ? "PRIMARY" : "1st";
      heading = kit::headingWithName("ENTER PLAYERS' NAMES IN BATTING ORDER for ", team,
                                     " " + word + " INNINGS", term::console().cols());
    } else {
      heading = kit::headingWithName("SET BATTING ORDER for " + secondWord() + " INNINGS for ",
                                     team, "", term::console().cols());
    }
    kit::centreTop(heading, kit::kTextColour);
    base_ = kit::screenSave();
  }

  std::string secondWord() const { return superOver() ? "SUPER-OVER" : "2nd"; }

  std::string legend(int named) const {
    if (!firstSheet_) return "↑↓ = MOVE TO HIGHLIGHT NAME   ▐   <F10> = FINISH";
    if (named >= kFullSide) {
      if (import_) return "↑↓ = MOVE  ▐  <Ins> = ADD PLAYER  ▐  <F10> = FINISH  ▐  <Esc> = ABORT";
      if (club_) {
        return "↑↓=MOVE ▐ <Ins>=ADD PLAYER ▐ <Enter>=PICK PLAYER ▐ <F10>=FINISH ▐ <Esc>=ABORT";
      }
      return "↑↓=MOVE ▐ <Ins> =ADD PLAYER ▐ <Enter> =ENTER NAME ▐ <F10> =FINISH ▐ <Esc> =ABORT";
    }
    if (import_) return "↑↓ = MOVE ▐ <Enter> = ENTER NAME  ▐  <F10> =FINISH  ▐  <Esc> =ABORT";
    if (club_) return "↑↓ = MOVE  ▐  <Enter> = PICK PLAYER  ▐  <F10> = FINISH  ▐  <Esc> = ABORT";
    return "↑↓ = MOVE  ▐  <Enter> = ENTER NAME  ▐  <F10> = FINISH  ▐  <Esc> = ABORT";
  }

  std::string note(int named) const {
    if (!firstSheet_) {
      std::string text = "Set the batting order for the " + secondWord() + " innings. ;";
      if (superOver()) text += "Typically, this is just THREE Batters (max 2 wickets).;";
      return text +
             "To move a batter up or down the batting order use:;\"L\"ower to move down or "
             "\"R\"aise to move up.";
    }
    if (!import_) return {};
    if (named > 10) {
      return "Very ocasionally IMPORT might get the batting order wrong.;Use: \"L\"ower to move "
             "names down or \"R\"aise to move names up.";
    }
    return "IMPORT can't find Players who did not bat, bowl, make a catch or r/o.; Very "
           "ocasionally IMPORT might also get the batting order wrong too.;Use: \"L\"ower to "
           "move names down or \"R\"aise to move names up.";
  }

  // The frame, the legend and note, the box and a browse fitted to it.
  void drawBox() {
    auto& con = term::console();
    kit::screenRest(base_);
    const int named = countRows(sheet_).named;
    kit::centreBot(term::cp437(legend(named)), kit::kTextColour);
    if (const std::string text = note(named); !text.empty()) {
      kit::variMessage(text, kit::kNoticeColour, 'B');
    }
    const NamesBox& b = box();
    con.box(b.top, kBoxLeft, b.bottom, kBoxRight, term::kBoxFrame,
            term::ColourString(kit::kTextColour), true);
    kit::shadow(b.top, kBoxLeft, b.bottom, kBoxRight);
    workspace().select(&sheet_);
    browse_ = kit::setupBrowse(b.top + 1, kBoxLeft + 1, b.bottom - 1, kBoxRight - 1,
                               {.fields = {"BATORDER", "NAME"},
                                .headings = {"  ", "BATTER'S NAME"},
                                .colours = std::string(kit::kBrowseColour)});
    browse_->setColumn(2);
    browse_->stabilize();
    kit::reposition(browse_);
    drawnNamed_ = named >= kFullSide;
  }

  // After a box, a pick list or a form drew over the screen.
  void redraw() {
    const int named = countRows(sheet_).named;
    if ((named >= kFullSide) != drawnNamed_ || import_) {
      drawBox();
      return;
    }
    browse_->refreshAll();
    browse_->invalidate();
    browse_->stabilize();
  }

  void moveTo(std::uint32_t record) {
    sheet_.goTo(record);
    browse_->refreshAll();
    browse_->stabilize();
    kit::reposition(browse_);
  }

  // ---- First sheet ----

  bool firstSheetLoop() {
    auto& con = term::console();
    bool enterAgain = false;
    while (true) {
      const RowCounts counts = countRows(sheet_);
      int k = key::None;
      // Entering goes on by itself only into a row still to be named: an
      // opposition row with a name is opened by Enter, so that what is
      // typed goes to the row the user is on.
      const bool goOn =
          (mode_ == "NEW" && counts.named < kFullSide && con.lastKey() != key::Esc) || enterAgain;
      enterAgain = false;
      if (goOn && (club_ || !rowNamed(sheet_))) {
        k = key::Enter;
      } else {
        if (!club_ && rowNamed(sheet_)) con.clearTypeAhead();
        browse_->stabilize();
        k = con.waitKey();
      }
      switch (k) {
        case key::Ins:
          if (rowNamed(sheet_) && counts.named >= kFullSide) {
            if (!addRow(counts.rows)) break;
            const Entered entered = enterName(true);
            if (entered == Entered::Finish) {
              if (const auto done = finish()) return *done;
            } else if (entered == Entered::Again) {
              enterAgain = true;
            }
          }
          break;
        case key::Enter: {
          const Entered entered = enterName(false);
          if (entered == Entered::Finish) {
            if (const auto done = finish()) return *done;
          } else if (entered == Entered::Again) {
            enterAgain = true;
          }
          break;
        }
        case key::Esc: {
          const std::vector<std::string> options =
              import_ ? std::vector<std::string>{"Continue", "Abort"}
                      : std::vector<std::string>{"Start Again", "Continue", "Abort"};
          const int answer = kit::alertBox("<Esc> Pressed!  Do you want to ...", options);
          const std::string chosen =
              answer > 0 ? options[static_cast<std::size_t>(answer - 1)] : std::string();
          if (chosen == "Abort") return false;
          if (chosen == "Start Again") {
            startAgain();
            enterAgain = true;
          } else {
            redraw();
          }
          break;
        }
        case key::Down:
          if (!rowNamed(sheet_)) {
            kit::alertBox("Please enter Batter's names in batting order sequence.");
            redraw();
            break;
          }
          move(k);
          break;
        case key::Up:
          move(k);
          break;
        case 'R':
        case 'r':
        case 'L':
        case 'l':
          if (import_) reorder(k);
          break;
        case key::F1:
          help();
          break;
        case key::F10:
          if (const auto done = finish()) return *done;
          break;
        default:
          break;
      }
    }
  }

  // F10: the duplicate check, then the questions of finishing; a result
  // when the screen ends.
  std::optional<bool> finish() {
    const int duplicates = dupNameCheck(alias_);
    if (duplicates == 2) {
      redraw();
      return std::nullopt;
    }
    if (duplicates == 1) redraw();
    const int answer = f10ExitPressed(mode_, alias_, keeperToo_);
    if (answer == kF10Confirmed) return true;
    if (answer == kF10Abandon) return false;
    redraw();
    return std::nullopt;
  }

  enum class Entered { Done, Again, Finish };

  // Enter on a row (or a row just added by Ins): a register pick on a club
  // sheet, the name typed in place on an opposition sheet.
  Entered enterName(bool added) {
    auto& con = term::console();
    const std::uint32_t record = sheet_.recordNumber();
    int last = key::None;
    if (club_) {
      pickPlayer();
      last = con.lastKey();
    } else {
      last = typeName();
    }
    sheet_.goTo(record);
    const bool named = rowNamed(sheet_);
    if (added && !named) {
      removeAddedRow();
    } else {
      redraw();
    }
    if (last == key::CtrlW) return Entered::Finish;
    if (last == key::Up) {  // from an empty row too
      move(key::Up);
      return Entered::Done;
    }
    if (last == key::Esc || !named) return Entered::Done;
    if (countRows(sheet_).named < kFullSide || last == key::Down) {
      sheet_.skip(1);
      if (sheet_.eof()) {
        // No row below: the user adds one or finishes.
        sheet_.goBottom();
        moveTo(sheet_.recordNumber());
        return Entered::Done;
      }
      moveTo(sheet_.recordNumber());
      if (last != key::Down) return Entered::Again;
    }
    return Entered::Done;
  }

  void pickPlayer() {
    dbf::WorkArea* players = workspace().find("CUMULATE");
    while (true) {
      workspace().select(&sheet_);
      const int code = registers::variBrowse("PLAYERS", {.pick = true});
      workspace().select(&sheet_);
      if (code <= 0 || players == nullptr) return;
      // A refused pick (already on the sheet, or playing elsewhere at the
      // same time) is asked again.
      if (!duplicatePlayer(code)) continue;
      if (!findPlayer(*players, code)) return;
      sheet_.set("CODE", Value::number(code, 4));
      sheet_.set("NAME", Value::text(registerNameForm(*players)));
      sheet_.set("CLUBPLAYER", Value::logical(true));
      sheet_.commit();
      return;
    }
  }

  // The name edited in place; gives the key that ended the edit.
  int typeName() {
    auto& con = term::console();
    workspace().select(&sheet_);
    browse_->setColumn(2);
    kit::doGet(browse_, true, "@!", [this](const Value& value) {
      // Leaving upwards, or finishing with F10, may leave the row empty.
      const int exitKey = term::console().lastKey();
      const bool mayBeEmpty = exitKey == key::Up || exitKey == key::CtrlW;
      const std::string name = kit::trimmed(value.asText());
      if (name.empty()) return kit::notEmpty(value, mayBeEmpty);
      workspace().select(&sheet_);
      return duplicatePlayer(name);
    });
    int last = con.lastKey();
    // An edit left with a movement key puts it back for a browse; this
    // screen moves itself.
    if (last == key::Up || last == key::Down || last == key::PgUp || last == key::PgDn) {
      last = con.pollKey();
    }
    workspace().select(&sheet_);
    // A named row keeps as code the batting position at which it was first
    // named; a row left empty has none.
    const bool named = rowNamed(sheet_);
    const double code = sheet_.get("CODE").asNumber();
    if (named && code == 0) {
      sheet_.set("CODE", Value::number(sheet_.get("BATORDER").asNumber(), 4));
    } else if (!named && code != 0) {
      sheet_.set("CODE", Value::number(0, 4));
    }
    sheet_.commit();
    return last;
  }

  // Ins: a new row after the last player, the box one row taller.
  bool addRow(int rows) {
    auto& con = term::console();
    if (rows >= kMaxPlayers) {
      kit::errorBeep();
      kit::alertBox("CODER ERROR:  We can't fit anymore batters on the page!!");
      redraw();
      return false;
    }
    sheet_.appendBlank();
    sheet_.set("BATORDER", Value::number(rows + 1, 2));
    sheet_.set("CLUBPLAYER", Value::logical(club_));
    sheet_.commit();
    const std::uint32_t record = sheet_.recordNumber();
    resizeBox(true, rows + 1, lineLimit_);
    drawBox();
    moveTo(record);
    con.setLastKey(key::Ins);
    return true;
  }

  void removeAddedRow() {
    const int position = static_cast<int>(sheet_.get("BATORDER").asNumber());
    sheet_.deleteRecord();
    sheet_.pack();
    sheet_.goBottom();
    resizeBox(false, position, lineLimit_);
    drawBox();
  }

  // "Start Again": every name and code cleared, the rows past the eleventh
  // removed, the Recent Players list made afresh for a club sheet.
  void startAgain() {
    for (sheet_.goTop(); !sheet_.eof(); sheet_.skip()) {
      if (sheet_.get("BATORDER").asNumber() > kFullSide) {
        sheet_.deleteRecord();
      } else if (rowNamed(sheet_) || sheet_.get("CODE").asNumber() != 0) {
        sheet_.set("CODE", Value::number(0, 4));
        sheet_.set("NAME", Value::text(""));
      }
    }
    sheet_.commit();
    sheet_.pack();
    setNamesBox(kFullSide);
    if (club_ && firstSheet_) {
      const dbf::WorkArea* match = matchArea();
      registers::makeCurrent(match ? static_cast<int>(match->get("TEAMTYPE").asNumber()) : 0);
      workspace().select(&sheet_);
    }
    sheet_.goTop();
    term::console().setLastKey(key::None);
    drawBox();
  }

  // ---- Second sheet ----

  bool secondSheetLoop() {
    auto& con = term::console();
    while (true) {
      browse_->stabilize();
      const int k = con.waitKey();
      switch (k) {
        case key::Up:
        case key::Down:
          move(k);
          break;
        case 'R':
        case 'r':
        case 'L':
        case 'l':
          reorder(k);
          break;
        case key::F1:
          help();
          break;
        case key::F10: {
          const int answer = f10ExitPressed({}, alias_, keeperToo_);
          if (answer == kF10Confirmed) return true;
          if (answer == kF10Abandon) return false;
          redraw();
          break;
        }
        default:  // Esc among them: the order must be confirmed
          break;
      }
    }
  }

  // ---- Shared keys ----

  void move(int k) {
    browse_->applyKey(k);
    browse_->stabilize();
    if (browse_->hitTop() || browse_->hitBottom()) term::console().tone(125, 0);
  }

  // "R"aise or "L"ower the highlighted batter one place.
  void reorder(int k) {
    const bool raise = k == 'R' || k == 'r';
    const std::uint32_t record = sheet_.recordNumber();
    changeBatOrder(raise ? "UP" : "DOWN", numberOfPlayers(alias_, mode_));
    moveTo(record);
  }

  void help() {
    auto& con = term::console();
    if (term::HotKeyAction action = con.hotKey(key::F1)) action({"ENTERBATNAMES", 0, ""});
    redraw();
  }

  dbf::WorkArea& sheet_;
  std::string alias_;
  std::string mode_;
  bool keeperToo_;
  bool club_;
  bool firstSheet_;
  bool import_;
  int lineLimit_;
  kit::ScreenImage base_;
  kit::BrowseObject browse_;
  bool drawnNamed_ = false;
};

}  // namespace

std::string sideName(std::string_view alias) {
  if (isClubSheet(alias)) {
    const dbf::WorkArea* control = workspace().find("CONTROL");
    return control == nullptr ? std::string() : trimmedField(*control, "CLUBNAME");
  }
  const dbf::WorkArea* match = matchArea();
  return match == nullptr ? std::string() : trimmedField(*match, "OPPSNAME");
}

int setLineLimit(std::string_view mode) {
  return mode == "IMPORT" ? 14 : 17;
}

NamesBox setNamesBox(int players) {
  const int lastRow = term::console().lastRow();
  const int height = players + 3;
  NamesBox& b = box();
  b.top = std::max(kBoxHighestTop, (lastRow - height) / 2 - 2);
  b.bottom = std::min(lastRow - 1, b.top + height);
  growthDownwards().clear();
  return b;
}

NamesBox resizeBox(bool grow, int position, int lineLimit) {
  NamesBox& b = box();
  std::vector<bool>& steps = growthDownwards();
  if (grow) {
    const bool downwards = b.top <= kBoxHighestTop || position < lineLimit;
    if (downwards) {
      b.bottom = std::min(b.bottom + 1, term::console().lastRow() - 1);
    } else {
      --b.top;
    }
    steps.push_back(downwards);
  } else if (!steps.empty()) {
    if (steps.back()) {
      --b.bottom;
    } else {
      ++b.top;
    }
    steps.pop_back();
  }
  return b;
}

const NamesBox& namesBox() {
  return box();
}

bool enterBatNames(std::string_view alias, std::string_view mode, bool keeperToo) {
  TLR_OP("ENTERBATNAMES");
  dbf::WorkArea* sheet = workspace().find(alias);
  if (sheet == nullptr) return false;
  NamesScreen screen(*sheet, alias, sheetPair(alias) == 1 ? mode : std::string_view(), keeperToo);
  return screen.run();
}

int numberOfPlayers(std::string_view alias, std::string_view mode) {
  TLR_OP("NUMBEROFPLAYERS");
  dbf::WorkArea* sheet = workspace().find(alias);
  if (sheet == nullptr) return 0;
  const kit::RecordKept kept(*sheet);
  int players = 0;
  for (sheet->goTop(); !sheet->eof(); sheet->skip()) {
    const int position = static_cast<int>(sheet->get("BATORDER").asNumber());
    if (mode == "IMPORT") {
      if (position < kExtrasFromPosition) players = position;
    } else {
      if (position >= kExtrasFromPosition || !rowNamed(*sheet)) break;
      players = position;
    }
  }
  return players;
}

namespace {

constexpr std::string_view kFallFields[] = {"BATOUT",  "STAND",    "TIME",
                                            "FOWTYPE", "PARTNERA", "PARTNERB"};

// Two batters who changed places leave the fall of wickets where it was:
// the k-th wicket is kept on the row at position k whoever bats there
// (fow_storage.h), so the two rows give each other back their wicket
// figures. Only the outgoing batter numbers, which name players by
// position, follow the two players. The partner texts name them by code
// and stay as they are.
void keepFallOfWickets(dbf::WorkArea& sheet, std::uint32_t first, std::uint32_t second,
                       int firstPosition, int secondPosition) {
  const kit::RecordKept kept(sheet);
  std::vector<Value> figures;
  sheet.goTo(first);
  for (std::string_view field : kFallFields) figures.push_back(sheet.get(field));
  sheet.goTo(second);
  for (std::size_t i = 0; i < std::size(kFallFields); ++i) {
    const Value theirs = sheet.get(kFallFields[i]);
    sheet.set(kFallFields[i], figures[i]);
    figures[i] = theirs;
  }
  sheet.goTo(first);
  for (std::size_t i = 0; i < std::size(kFallFields); ++i) sheet.set(kFallFields[i], figures[i]);
  // Every record, whatever order the screen has set.
  const int order = sheet.order();
  sheet.setOrder(0);
  for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
    if (sheet.get("BATORDER").asNumber() >= kExtrasFromPosition) continue;
    const int batOut = static_cast<int>(sheet.get("BATOUT").asNumber());
    if (batOut == firstPosition) {
      sheet.set("BATOUT", Value::number(secondPosition, 2));
    } else if (batOut == secondPosition) {
      sheet.set("BATOUT", Value::number(firstPosition, 2));
    }
  }
  sheet.setOrder(order);
}

}  // namespace

void changeBatOrder(std::string_view direction, int last) {
  TLR_OP("CHANGEBATORDER");
  dbf::WorkArea* sheet = workspace().selected();
  if (sheet == nullptr || sheet->eof()) return;
  const int position = static_cast<int>(sheet->get("BATORDER").asNumber());
  const bool up = direction == "UP";
  if (up ? position <= 1 : position >= last) return;
  const int other = up ? position - 1 : position + 1;
  const std::uint32_t highlighted = sheet->recordNumber();
  std::uint32_t neighbour = 0;
  {
    const kit::RecordKept kept(*sheet);
    for (sheet->goTop(); !sheet->eof(); sheet->skip()) {
      if (static_cast<int>(sheet->get("BATORDER").asNumber()) == other) {
        neighbour = sheet->recordNumber();
        break;
      }
    }
  }
  if (neighbour == 0) return;
  sheet->set("BATORDER", Value::number(other, 2));
  sheet->goTo(neighbour);
  sheet->set("BATORDER", Value::number(position, 2));
  keepFallOfWickets(*sheet, highlighted, neighbour, position, other);
  sheet->commit();
  sheet->goTo(highlighted);
}

int dupNameCheck(std::string_view alias) {
  TLR_OP("DUPNAMECHECK");
  dbf::WorkArea* sheet = workspace().find(alias);
  if (sheet == nullptr) return 0;
  struct Player {
    std::uint32_t record;
    std::string name;
    std::string importName;
  };
  std::vector<Player> players;
  {
    const kit::RecordKept kept(*sheet);
    const int order = sheet->order();
    sheet->setOrder(kOrderBatters);
    for (sheet->goTop(); !sheet->eof(); sheet->skip()) {
      players.push_back({sheet->recordNumber(), trimmedField(*sheet, "NAME"),
                         trimmedField(*sheet, "IMPORTNAME")});
    }
    sheet->setOrder(order);
  }
  int result = 0;
  for (std::size_t i = 0; i < players.size(); ++i) {
    for (std::size_t j = 0; j < players.size(); ++j) {
      if (i == j || players[i].name.empty() || players[i].name != players[j].name) continue;
      if (players[j].importName.empty()) {
        sheet->goTo(players[i].record);
        kit::alertBox("ERROR: Duplicate name found!;Please make name unique.");
        return 2;
      }
      // The card names coincide: both players are shown by their full names.
      for (Player* player : {&players[i], &players[j]}) {
        player->name = kit::upperCase(player->importName);
        sheet->goTo(player->record);
        sheet->set("NAME", Value::text(player->name));
        sheet->set("DUPNAME", Value::logical(true));
      }
      sheet->commit();
      result = 1;
    }
  }
  return result;
}

int howManyBatters(std::string_view mode) {
  TLR_OP("HOWMANYBATTERS");
  const dbf::WorkArea* match = matchArea();
  const bool elevenOnly = match != nullptr && match->get("ELEVENBATS").asLogical();
  if (elevenOnly) {
    if (mode == "EDIT") {
      const int answer = kit::alertBox(
          "ATTENTION:  This match was initially entered as only 11 permitted to bat!;;Do you wish "
          "to change this?",
          {"No", "Yes"}, kit::kDialogColour);
      if (answer != 2) return 1;
    } else if (battersAsked()) {
      return 1;
    }
  }
  kit::errorBeep();
  int answer = 0;
  while (answer == 0) {
    answer = kit::alertBox(
        "More than 11 Players were entered!;Please confirm how many players were permitted to "
        "bat?;Note: This will be set the same for all innings.",
        {"Only 11 to bat", "All players may bat", "Abort"}, "w+/r,w+/b", 'C', 'C',
        "HOW MANY BATTERS");
  }
  battersAsked() = true;
  if (answer == 3) return 3;
  setMatchField("ELEVENBATS", Value::logical(answer == 1));
  return answer;
}

bool howManyBattersAsked() {
  return battersAsked();
}
void clearHowManyBattersAsked() {
  battersAsked() = false;
}

int f10ExitPressed(std::string_view screen, std::string_view alias, bool keeperToo) {
  TLR_OP("F10EXITPRESSED");
  const bool firstSheet = sheetPair(alias) == 1;
  const int players = numberOfPlayers(alias, screen);
  if (players == 0) {
    const int answer = kit::alertBox("<F10> Pressed!;But no Players have been selected?",
                                     {"Enter Names", "Abort"});
    return answer == 1 ? kF10EnterMore : kF10Abandon;
  }
  // Once the how-many-may-bat question has been answered for the match, a
  // side of another size must not undo the answer: it only matters to a
  // side of more than eleven.
  const bool answered = battersAsked();
  if (firstSheet && players != kFullSide) {
    const int answer = kit::alertBox(
        "<F10> Pressed!  Do you want to accept " + std::to_string(players) + " players?",
        {"Yes", "No", "Abort"});
    if (answer != 1) return answer;
    if (players > kFullSide && !answered) {
      if (howManyBatters(screen) == 3) return kF10Abandon;
    } else if (players < kFullSide && !answered) {
      setMatchField("ELEVENBATS", Value::logical(false));
    }
  }
  if (players == kFullSide && !answered) setMatchField("ELEVENBATS", Value::logical(true));

  const std::string word = orderQuestionWord(firstSheet);
  const std::vector<std::string> options = firstSheet
                                               ? std::vector<std::string>{"Yes", "No", "Abort"}
                                               : std::vector<std::string>{"Yes", "No"};
  const int answer =
      kit::alertBox(word + " INNINGS:;Is this batting order correct?", options, kit::kDialogColour);
  if (answer == 1 && firstSheet) {
    if (!prepareTeam(alias, screen, 1, keeperToo)) return kF10Abandon;
  }
  return answer;
}

}  // namespace tlr::entry
