/*
 * Runs the one browser behind the player, opponent and team-type registers, the merge picks and
 * the list modes. variBrowse turns the mode into a family, fills a BrowserState, draws heading and
 * legend and keeps that screen as the background; openRegister then sets order, filter and counts,
 * rebuildBrowse sizes and paints the window, and browseLoop serves keys until one leaves. Actions
 * that may have changed the table go through afterAction, which repaints or rebuilds. Order and
 * filter are shared with the rest of the program through the work area, so they are put back on
 * leaving, also after an exception.
 */
#include "registers/vari_browse.h"

#include <algorithm>
#include <functional>

#include "data/ages.h"
#include "kit/area_place.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/operations.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "registers/opponent_form.h"
#include "registers/player_form.h"
#include "registers/register_form_support.h"
#include "registers/team_type_form.h"
#include "registers/vari_browse_state.h"

namespace tlr::registers {

namespace browser {

namespace key = term::key;
using xbase::Value;

// Read from the CONTROL row at each call, so a change made while the browser is open takes effect
// at the next key. Without a CONTROL table changes are allowed.
bool viewOnlyNow() {
  dbf::WorkArea* control = workspace().find("CONTROL");
  return control != nullptr && control->get("VIEWONLY").asLogical();
}

// Counts by walking the area in the given order, with a null test counting each row met. The walk
// moves the area, so order and position are saved first and put back before returning.
int countInOrder(dbf::WorkArea& area, int order, bool (*test)(dbf::WorkArea&)) {
  const int savedOrder = area.order();
  const bool wasOnEmptyRow = area.eof();
  const std::uint32_t savedRecord = area.recordNumber();
  area.setOrder(order);
  int count = 0;
  for (area.goTop(); !area.eof(); area.skip(1)) {
    if (test == nullptr || test(area)) ++count;
  }
  area.setOrder(savedOrder);
  // The empty row past the end is reached again by stepping off the last record, as there is no
  // record there to go to. This runs after the order is back, because the last record depends on
  // it.
  if (wasOnEmptyRow) {
    area.goBottom();
    area.skip(1);
  } else {
    area.goTo(savedRecord);
  }
  return count;
}

// Calls an operation through the table of names, so this code needs no header for it. A name that
// is not registered does nothing.
void callNamed(std::string_view name, const std::vector<Value>& args) {
  if (const xbase::Operation* operation = kit::operations().find(name)) (*operation)(args);
}

namespace {

std::string trimmedField(const dbf::WorkArea& area, std::string_view name) {
  return kit::trimmed(area.get(name).asText());
}

// The second column(s) of the player maintenance for a display option.
std::vector<ColumnPlan> optionColumns(dbf::WorkArea& players, int option) {
  const auto ageColumn = [&players](std::string_view heading, std::string_view until) {
    ColumnPlan plan{std::string(heading), "DOB"};
    plan.width = 20;
    // Worked out from whichever row the area stands on when the cell is painted, hence the
    // reference to the area. The other capture is a view and must come from a literal, as both
    // uses below do.
    plan.value = [&players, until] {
      std::string age = calcAge(players.get("DOB"), players.get(until));
      // Cut or padded to the same 20 characters that plan.width announces.
      age.resize(20, ' ');
      return Value::text(std::move(age));
    };
    return plan;
  };
  // The numbers are the positions, from 1, in the list of playerDisplayOptions; columnPlan gets
  // them as the order minus 1. Option 3, "All <by matches played>", is thus order 4 and shows
  // PLAYED.
  switch (option) {
    case 3:
      return {{"PLAYED", "PLAYED"}};
    case 4:
      return {{"DEBUT      ", "DEBUT"}};
    case 6:
    case 7:
      return {{"HOME PHONE   ", "HOMETEL"}};
    case 8:
      return {{"INNS", "BESTDUCKRU"}, {"  DUCK-FREE PERIOD", "BESTDUCKPE"}};
    case 9:
      return {{"INNS", "NODUCKINNS"}, {"  DUCK-FREE PERIOD", "NODUCKPE"}};
    case 10:
      return {{"DATE OF BIRTH", "DOB"}};
    case 11:
      return {ageColumn("AGE ON DEBUT        ", "DEBUT")};
    case 12:
      return {ageColumn("AGE WHEN LAST PLAYED", "LASTPLAYED")};
    default:  // 1, 2, 5
      return {{"LAST PLAYED", "LASTPLAYED"}};
  }
}

// Decides which columns the current mode shows. Opponents and team types need just the name field,
// a list supplies its own columns, and the two player families share the computed name column
// built below.
std::vector<ColumnPlan> columnPlan(BrowserState& state) {
  dbf::WorkArea& area = *state.area;
  switch (state.family) {
    case Family::Opponents:
      return {{state.picker() ? "SELECT OPPONENT" : "OPPONENT'S NAME", "TEAMNAME"}};
    case Family::TeamType:
      return {{"TEAM-TYPE NAMES", "TEAMNAME"}};
    case Family::List:
      return state.list->columns(state);
    case Family::Players:
    case Family::Merge:
      break;
  }
  ColumnPlan name{state.picker() ? std::string(" Press: <Enter> to SELECT")
                                 : " PLAYER'S NAME" + std::string(13, ' '),
                  "SURNAME"};
  name.width = state.nameWidthApplied ? 25 : 28;
  const int width = name.width;
  // The width and the merge flag are copied, but the area is held by reference: the block runs
  // later, once for each row painted, and must read the row current at that time.
  name.value = [&area, width, merge = state.family == Family::Merge] {
    std::string text = playerListName(area, width);
    // Imported names are handed to the colour block as memo texts, the one
    // mark a cell value can carry.
    if (merge && area.get("NAMEIMPORT").asLogical()) return Value::memo(std::move(text));
    return Value::text(std::move(text));
  };
  std::vector<ColumnPlan> plan{name};
  // A picker keeps to the single name column; the extra columns depend on the display option and
  // belong to maintenance.
  if (state.maintenance()) {
    for (ColumnPlan& column : optionColumns(area, state.order - 1)) plan.push_back(column);
  }
  return plan;
}

// A cell as wide as the column shows, for sizing the window.
Value sampleCell(const dbf::WorkArea& area, const ColumnPlan& column) {
  // A computed column has no field definition to measure, so its declared width is filled with X.
  if (column.value) return Value::text(std::string(static_cast<std::size_t>(column.width), 'X'));
  const int index = area.fieldIndex(column.field);
  // A name that is not a field of the table still gets a cell, one character wide, so that the
  // sizing goes on.
  if (index < 0) return Value::text("X");
  const dbf::FieldDef& def = area.table().fields()[static_cast<std::size_t>(index)];
  switch (def.type) {
    case 'D':
      // The day itself does not matter, as the cell is there for its width.
      return Value::date(xbase::Date::fromYmd(2000, 1, 1));
    case 'N':
      return Value::number(0, def.width, def.decimals);
    case 'L':
      return Value::logical(false);
    default:
      return Value::text(std::string(def.width, 'X'));
  }
}

// Recognises the memo mark that columnPlan puts on imported names; other values get the usual
// number colours.
ui::CellColours mergeColours(const Value& value) {
  if (value.type() == xbase::Type::Memo) return {7, 7};
  return ui::numberColours(value);
}

// Sizes the window from one sample row, the headings and the row count, then shifts it for the
// modes that need a certain place. Where it is moved sideways the width is kept, so the columns
// still fit.
kit::BrowseWindow windowFor(BrowserState& state, const std::vector<ColumnPlan>& plan) {
  const auto& con = term::console();
  kit::ArrayRows sample(1);
  std::vector<std::string> headings;
  for (const ColumnPlan& column : plan) {
    sample[0].push_back(sampleCell(*state.area, column));
    headings.push_back(column.heading);
  }
  // Two rows more than the records: the headings and their separator.
  kit::BrowseWindow w = kit::setBrowseMiddle(state.rowCount + 2, sample, headings, 'A');
  const int width = w.right - w.left;
  if (state.family == Family::Players && state.picker()) {
    // Right of the team sheet being filled, which stays in view.
    w.right = con.lastCol() - 4;
    // With last column 79 and a window from 30 to 50, the right edge becomes 75 and the left one
    // 55.
    w.left = w.right - width;
  } else if (state.maintenance() &&
             (state.family == Family::Opponents || state.family == Family::TeamType)) {
    w.left = 8;
    w.right = w.left + width;
  } else if (state.maintenance() && state.family == Family::Players && state.order == kPostList) {
    // Shortens the window if needed so that the lowest rows of the screen stay uncovered in the
    // Post List.
    w.bottom = std::min(w.bottom, con.lastRow() - 9);
  } else if (state.family == Family::List && state.list->placeWindow != nullptr) {
    state.list->placeWindow(state, w);
  }
  return w;
}

}  // namespace

// Builds columns, window and browser from the state as it now is. It is needed at the start and
// whenever the row count changes, because the window's height follows from that count. The area
// keeps its order and filter; those are set elsewhere.
void rebuildBrowse(BrowserState& state) {
  auto& con = term::console();
  const std::vector<ColumnPlan> plan = columnPlan(state);
  state.window = windowFor(state, plan);
  const kit::BrowseWindow& w = state.window;

  // The new window may be smaller than the old one or stand elsewhere, so the background goes back
  // first and wipes the old box and shadow.
  kit::screenRest(state.frameScreen);
  const term::ColourString browseColours{kit::kBrowseColour};
  con.box(w.top, w.left, w.bottom, w.right, term::kBoxFrame, browseColours, true);
  kit::shadow(w.top, w.left, w.bottom, w.right);

  kit::BrowseSpec setup;
  for (const ColumnPlan& column : plan) {
    setup.fields.push_back(column.field);
    setup.headings.push_back(column.heading);
  }
  setup.colours = std::string(kit::kBrowseColour);
  setup.appendRow = state.options.appendRow;
  const ListMode* list = state.family == Family::List ? state.list : nullptr;
  if (list != nullptr) setup.frozen = list->frozen;
  // A list keeps the cursor's column when it is built again.
  int cursorColumn = list != nullptr ? list->firstColumn : 1;
  // At the first build there is no browser yet to ask, so the list's own first column stands.
  if (list != nullptr && state.browse.browse) cursorColumn = state.view().colPos();
  // setupBrowse is not told which area to show, so the right one has to be selected before the
  // call.
  workspace().select(state.area);
  state.browse = kit::setupBrowse(w.top + 1, w.left + 1, w.bottom - 1, w.right - 1, setup);
  // The setup carries just field names and headings. Computed values, widths, pictures and colours
  // are attached afterwards, to columns numbered from 1.
  for (std::size_t i = 0; i < plan.size(); ++i) {
    ui::BrowseColumn& column = state.view().column(static_cast<int>(i) + 1);
    if (plan[i].value) {
      column.value = plan[i].value;
      column.width = plan[i].width;
    }
    if (!plan[i].picture.empty()) column.picture = plan[i].picture;
    if (plan[i].colour) column.colour = plan[i].colour;
    // Applied last, so in a merge it replaces any colour the plan brought along.
    if (state.family == Family::Merge) column.colour = mergeColours;
  }
  if (list != nullptr) {
    state.view().setAutoHighlight(!list->ownHighlight);
    // The list may have fewer columns than before: a cursor on column 6 of a list that now has 4
    // goes to column 4.
    state.view().setColumn(std::min(cursorColumn, state.view().columnCount()));
  }
  state.view().stabilize();
  kit::reposition(state.browse);
}

namespace {

std::string clubNameInCapitals() {
  dbf::WorkArea* control = workspace().find("CONTROL");
  return control == nullptr ? std::string() : kit::upperCase(trimmedField(*control, "CLUBNAME"));
}

// Both texts are ready for the screen in code page 437; converting them a second time would spoil
// the frame characters and arrows.
struct Look {
  std::string heading;
  std::string legend;
};

// The heading line and key legend of the mode, as screen texts (code page
// 437): the literals are converted, the club's name is table text and is
// added as it stands.
Look lookOf(const BrowserState& state, bool viewOnly) {
  const auto literal = [](std::string_view heading, std::string_view legend) {
    return Look{term::cp437(heading), term::cp437(legend)};
  };
  const bool pick = state.picker();
  switch (state.family) {
    case Family::Players:
      if (pick && state.options.appearanceAnalysis) {
        return literal("SELECT PLAYER FOR APPEARANCE ANALYSIS",
                       "↑↓ PgUp/Dn = MOVE  ▐  F4 = SEEK  ▐  F5 = CHANGE INDEX");
      }
      if (pick) {
        // The heading ends in a blank because the club's name is joined to it below.
        Look look = literal("SELECT PLAYERS' NAMES IN BATTING ORDER for ",
                            viewOnly ? "↑↓ PgUp/Dn = MOVE  ▐  F4 = SEEK  ▐  F5 = CHANGE INDEX  ▐  "
                                       "F10 = FINISHED"
                                     : "↑↓ PgUp/Dn = MOVE ▐ F4 = SEEK ▐ F5 = CHANGE INDEX ▐ F10 = "
                                       "FINISHED ▐ Ins = ADD");
        look.heading += clubNameInCapitals();
        return look;
      }
      if (viewOnly) {
        return literal("PLAYERS",
                       "↑↓ PgUp/Dn Home End=MOVE ▐ F2=STATS ▐ F4=SEEK ▐ F5=INDEX ▐ F7=PRINT ▐ "
                       "<Esc>=EXIT");
      }
      return literal(
          "<Ins> = ADD  ▐  <Enter> = EDIT  ▐  <Esc> = EXIT",
          "↑↓ PgUp PgDn Home End=MOVE ▐ F2=STATS ▐ F4=SEEK ▐ F5=INDEX ▐ F7=PRINT ▐ F9=DEL");
    case Family::Merge:
      return literal(std::string("SELECT ") + (state.options.mergePick == 2 ? "SECOND" : "FIRST") +
                         " PLAYER TO MERGE",
                     "↑↓ PgUp/PgDn Home/End = MOVE  ▐  <F4> = SEEK  ▐  <Enter> = SELECT");
    case Family::Opponents:
      if (pick) {
        return literal("SELECT OPPONENTS",
                       viewOnly
                           ? "↑↓ PgUp/PgDn = MOVE ▐ <F4> = SEEK ▐ <F5> = CHANGE INDEX ▐ <Enter> = "
                             "SELECT"
                           : "↑↓ PgUp/gDn=MOVE ▐ <F4>=SEEK ▐ <F5>=CHANGE INDEX ▐ <Enter>=SELECT ▐ "
                             "<Ins>=ADD");
      }
      if (viewOnly) {
        return literal(
            "OPPONENTS",
            "↑↓ PgUp/gDn= MOVE ▐ <F4>= SEEK ▐ <F5>= CHANGE INDEX ▐ <F7>= PRINT ▐ <Esc>= EXIT");
      }
      return literal("<Ins> = ADD  ▐  <Enter> = EDIT  ▐  <Esc> = EXIT",
                     "↑↓ PgUp/gDn=MOVE ▐ <F4>=SEEK ▐ <F5>=CHG INDEX ▐ <F7>=PRINT ▐ <F9>=DEL");
    case Family::TeamType:
      if (pick) {
        return literal(
            "SELECT TEAM-TYPE FOR THIS FIXTURE",
            viewOnly ? "↑↓ PgUp PgDn Home End = MOVE   ▐   <Enter> to SELECT"
                     : "↑↓ PgUp PgDn Home End = MOVE   ▐   <Ins> to ADD   ▐   <Enter> to SELECT");
      }
      if (viewOnly) {
        return literal("TEAM-TYPES",
                       "↑↓ PgUp PgDn Home End = MOVE  ▐  <F7> = PRINT  ▐  <Esc> = EXIT");
      }
      return literal("<Ins> = ADD  ▐  <Enter> = EDIT  ▐  <Esc> = EXIT",
                     "↑↓ PgUp PgDn Home End = MOVE  ▐  <F7> = PRINT  ▐  <F9> = DEL");
    case Family::List:
      // A list's heading is screen text already (it may hold a selection's
      // texts); its legend is a literal.
      return {state.list->heading(state), term::cp437(state.list->legend)};
  }
  return {};
}

// The F1 topic of the mode. Picking and maintaining the same register have different topics, while
// a list names its own.
std::string helpKeyOf(const BrowserState& state) {
  switch (state.family) {
    case Family::Players:
      return state.picker() ? "CLUB PLAYER SELECT" : "CLUB PLAYER MAINTENANCE";
    case Family::Merge:
      return "MERGE PLAYER SELECT";
    case Family::Opponents:
      return state.picker() ? "OPPONENT SELECT" : "OPPONENT MAINTENANCE";
    case Family::TeamType:
      return state.picker() ? "TEAM TYPE SELECT" : "TEAM TYPE MAINTENANCE";
    case Family::List:
      return std::string(state.list->helpKey);
  }
  return {};
}

// Tells rows that carry a player code from those without one; countRecords uses it to count
// players apart from rows.
bool hasCode(dbf::WorkArea& area) {
  return area.get("CODE").asNumber() > 0;
}
bool hasDateOfBirth(dbf::WorkArea& area) {
  return !area.get("DOB").asDate().isEmpty();
}

}  // namespace

// Sets two counts: rowCount, from which the window is sized, and playersFound. They differ for the
// Players family when rows without a code are shown: 30 rows of which 28 have a code give 30 and
// 28.
void countRecords(BrowserState& state) {
  dbf::WorkArea& area = *state.area;
  if (state.family == Family::List) {
    // Order 0 walks the table without an index order here; a list not sized for players takes the
    // table's record count without a walk.
    state.rowCount = state.list->sizedForPlayers ? countInOrder(area, 0, hasCode)
                                                 : static_cast<int>(area.recordCount());
    state.playersFound = state.rowCount;
    return;
  }
  if (state.family == Family::Players || state.family == Family::Merge) {
    const int shown = countInOrder(area, area.order());
    state.playersFound =
        state.family == Family::Merge ? shown : countInOrder(area, area.order(), hasCode);
    state.rowCount = shown;
    return;
  }
  state.rowCount = countInOrder(area, area.order());
  state.playersFound = state.rowCount;
}

namespace {

// The register modes' start: table, order, filter and counts.
void openRegister(BrowserState& state) {
  dbf::WorkArea& area = *state.area;
  auto& con = term::console();
  switch (state.family) {
    case Family::Players:
    case Family::Merge: {
      // Counted over all players, so the answer does not depend on the order the browser opens in.
      // It decides whether the three birth-date options get their mark.
      state.anyDateOfBirth = countInOrder(area, kAllPlayers, hasDateOfBirth) > 0;
      state.optionNames = playerDisplayOptions(state.anyDateOfBirth);
      state.order = kAllPlayers;
      // A picker opens on the recent players, unless an IMPORT table is open; maintenance and
      // merging start with all players.
      if (state.family == Family::Players && state.picker() &&
          workspace().find("IMPORT") == nullptr) {
        state.order = kRecentPlayers;
      }
      area.setOrder(state.order);
      // A recent list of one player or none is of little use for picking, so the full list takes
      // its place.
      if (countInOrder(area, state.order) < 2 && state.order != kAllPlayers) {
        state.order = kAllPlayers;
        area.setOrder(state.order);
      }
      if (state.family == Family::Merge && state.options.mergeExcluded != 0) {
        // The first pick of a merge is hidden from the second by its code:
        // nothing is written, so no way out can leave it marked.
        area.setFilter("code <> " + std::to_string(state.options.mergeExcluded));
      }
      area.goTop();
      if (state.family == Family::Merge && !state.options.mergeSurname.empty()) {
        area.seek(Value::text(kit::upperCase(kit::trimmed(state.options.mergeSurname))), true);
        // A surname sorting after the last one leaves the area past the end; the last player is
        // shown instead of the empty row.
        if (area.eof()) area.goBottom();
      }
      break;
    }
    case Family::Opponents:
      area.setOrder(kOpponentsByName);
      area.setFilter("");
      if (state.picker()) {
        area.setFilter(kTwoYearFilter);
        // The two-year filter stays if it leaves enough rows to fill a window. With last row 24
        // the limit is 15, so 14 recent opponents bring back the full list.
        if (area.countVisible() < static_cast<std::uint32_t>(con.lastRow() - 9)) area.setFilter("");
      }
      area.goTop();
      break;
    case Family::TeamType:
      area.setOrder(kTeamTypesByName);
      area.goTop();
      break;
    case Family::List:
      area.setOrder(state.list->startOrder);
      area.setFilter("");
      area.goTop();
      break;
  }
  // Comes last because the counts depend on the order and filter chosen above.
  countRecords(state);
}

// The register's own form; 2 when a record was added.
int registerForm(const BrowserState& state, std::string_view formMode) {
  switch (state.family) {
    case Family::Opponents:
      return maintOpponents(formMode);
    case Family::TeamType:
      return maintTeamType(formMode);
    default:
      return maintPlayers(formMode);
  }
}

}  // namespace

// Brings the browser back in step with the table after a form, a deletion, a search or a change of
// order or filter. It can be called when nothing changed; that costs a recount and a repaint.
void afterAction(BrowserState& state) {
  const int before = state.rowCount;
  const std::string filter = state.area->filterText();
  countRecords(state);
  // A browser without an append row has nowhere to show the empty row, so the cursor goes back to
  // the last record. On an empty table the area stays past the end, which browseLoop deals with.
  if (state.area->eof() && !state.options.appendRow) state.area->goBottom();
  if (!state.area->eof()) kit::settleInOrder(*state.area);
  // Another number of rows means another window height, hence the full rebuild, which also paints.
  // With the same number the existing window is just read and painted again.
  if (state.rowCount != before) {
    rebuildBrowse(state);
    return;
  }
  state.view().invalidate();
  state.view().refreshAll();
  state.view().stabilize();
  kit::reposition(state.browse);
}

namespace {

void insertRecord(BrowserState& state) {
  registerForm(state, "ADD");
  afterAction(state);
}

void editRecord(BrowserState& state) {
  registerForm(state, "EDIT");
  afterAction(state);
}

// The team-sheet pick: the chosen player leaves the Recent Players list and
// the player the row held before returns to it.
void swapCurrentFlags(BrowserState& state, dbf::WorkArea& teamSheet) {
  dbf::WorkArea& players = *state.area;
  // Remembered because the search for the previous player moves the area off the chosen one.
  const std::uint32_t chosen = players.recordNumber();
  const double previous = teamSheet.get("CODE").asNumber();
  if (previous > 0) {
    // Order 1 is the players' code order, which the search by number needs.
    players.setOrder(1);
    if (players.seek(Value::number(previous, 4))) {
      players.set("CURRENT", Value::logical(true));
    }
    // The order goes back before the record, so the browser finds the chosen player in the list it
    // was showing.
    players.setOrder(state.order);
    players.goTo(chosen);
  }
  // Done after the previous player's flag is set, so that picking the same player again leaves him
  // off the recent list.
  players.set("CURRENT", Value::logical(false));
  players.commit();
}

void toggleTwoYearFilter(BrowserState& state) {
  dbf::WorkArea& area = *state.area;
  // The filter's own text serves as the switch: one that mentions control-> is taken to be the
  // two-year filter, so no separate flag has to be kept in step.
  if (area.filterText().find("control->") != std::string::npos) {
    area.setFilter("");
  } else {
    area.setFilter(kTwoYearFilter);
  }
  afterAction(state);
}

void soundEnd() {
  auto& con = term::console();
  con.tone(125, 0);
  // Drops the keys a held arrow has queued, which would otherwise sound the tone again and again
  // after the key is released.
  con.clearTypeAhead();
}

// Returns the CODE of the chosen row when a picker ends with Enter, and 0 for any other way out.
// The window is settled and its decorations are drawn before each wait, so every action can simply
// break or continue.
int browseLoop(BrowserState& state) {
  auto& con = term::console();
  while (true) {
    state.view().stabilize();
    drawDecorations(state);
    if (state.area->eof()) {
      // An empty list, or the empty row past the last record.
      if (con.lastKey() == key::Esc) return 0;
      if (state.family == Family::List) {
        // An empty list offers only Esc.
        while (con.waitKey() != key::Esc) {
        }
        return 0;
      }
      // With no row to stand on, the add form opens by itself, both for an empty register and when
      // the cursor moves to the append row. Merging and view-only use go on to wait for a key
      // instead.
      if (state.family != Family::Merge && !viewOnlyNow()) {
        // The add form left with Esc from here leaves the browser too.
        const bool added = registerForm(state, "ADD") == 2;
        // A record that was saved keeps the browser open even if Esc was the last key; an
        // abandoned form closes it.
        if (!added && con.lastKey() == key::Esc) return 0;
        afterAction(state);
        continue;
      }
    }
    const int k = con.waitKey();
    // A list gets first claim on its own keys; the ones it does not take fall through to the
    // common keys below.
    if (state.family == Family::List && isListKey(k)) {
      listKey(state, k);
      continue;
    }
    switch (k) {
      case key::Up:
      case key::Down:
      case key::PgUp:
      case key::PgDn:
      case key::Home:
      case key::End:
        state.view().applyKey(k);
        if (state.view().hitTop() || state.view().hitBottom()) soundEnd();
        break;
      case key::F1:
        if (term::HotKeyAction help = con.hotKey(key::F1)) help({"VARIBROWSE", 0, ""});
        break;
      case key::Esc:
        return 0;
      case key::Enter:
        if (state.area->eof()) break;
        if (state.picker()) {
          if (dbf::WorkArea* selected = workspace().find("CLUB1");
              state.teamSheetPick && selected != nullptr) {
            // Must run before the code is read below: it returns the area to the chosen row when
            // it has finished.
            swapCurrentFlags(state, *selected);
          }
          return static_cast<int>(state.area->get("CODE").asNumber());
        }
        if (!viewOnlyNow()) editRecord(state);
        break;
      case key::Ins:
        if (state.family != Family::Merge && !viewOnlyNow()) insertRecord(state);
        break;
      case key::F2:
        if (state.family == Family::Players && state.maintenance() && !state.area->eof()) {
          callNamed("DISPLAYPLAYER", {Value::text("ALL")});
          afterAction(state);
        }
        break;
      case key::F4:
        // The list is refreshed just when the search reports success; otherwise the screen and
        // position stay as they are.
        if (searcher(state)) {
          displayOption(state, false);
          afterAction(state);
        }
        break;
      case key::F5:
        if (state.family == Family::Players) {
          displayOption(state, true);
          afterAction(state);
        } else if (state.family == Family::Opponents) {
          toggleTwoYearFilter(state);
        }
        break;
      case key::F7:
        if (state.maintenance()) {
          // The mode's name tells the print operation which register to print.
          callNamed("PRINT", {Value::text(state.mode)});
          afterAction(state);
        }
        break;
      case key::F9:
        if (state.maintenance() && !viewOnlyNow()) {
          delBrowse(state);
          afterAction(state);
        }
        break;
      case key::F10:
        if (state.family == Family::Players && state.picker()) {
          // F10 and Esc both return 0, so the last key is changed to Ctrl-W to let the caller tell
          // "finished" from "abandoned".
          con.setLastKey(key::CtrlW);
          return 0;
        }
        break;
      default:
        break;
    }
  }
}

// A name that is not recognised falls to Players, so variBrowse has to turn unknown modes away
// before calling this.
Family familyOf(std::string_view mode) {
  if (mode == "OPPONENTS") return Family::Opponents;
  if (mode == "TEAMTYPE") return Family::TeamType;
  if (mode == "MERGE") return Family::Merge;
  if (listMode(mode) != nullptr) return Family::List;
  return Family::Players;
}

// Players and merging work on the same table, CUMULATE. The exception path in variBrowse also uses
// this name to see whether the table is still open.
std::string_view aliasOf(const BrowserState& state) {
  switch (state.family) {
    case Family::Opponents:
      return "OPPONENT";
    case Family::TeamType:
      return "TEAMTYPE";
    case Family::List:
      return state.list->alias;
    default:
      return "CUMULATE";
  }
}

// The register back in its code order, on which the relations rely.
int codeOrderOf(const BrowserState& state) {
  // The number of the code order differs by table: 2 for opponents, 1 for players and team types,
  // while a list names its own.
  if (state.family == Family::List) return state.list->exitOrder;
  return state.family == Family::Opponents ? 2 : 1;
}

}  // namespace

}  // namespace browser

// The position in this list is the option number used by optionColumns, so entries must not be
// reordered on their own. The last three need birth dates and carry "**" when no player has one,
// as in "**Age on Debut".
std::vector<std::string> playerDisplayOptions(bool anyDateOfBirth) {
  const std::string mark = anyDateOfBirth ? "" : "**";
  return {"All Players",
          "Recent Players",
          "All <by matches played>",
          "All <by debut date>",
          "All <by last played date>",
          "Post List",
          "Telephone List",
          "Longest Duck-Free Run",
          "Current Duck-Free Run",
          mark + "Date of Birth",
          mark + "Age on Debut",
          mark + "Age when Last Played"};
}

int variBrowse(std::string_view modeText, const BrowseOptions& options) {
  TLR_OP("VARIBROWSE");
  using namespace browser;
  // Blanks around the mode and its letter case do not matter; all later comparisons use this form.
  const std::string mode = kit::upperCase(kit::trimmed(modeText));
  if (mode != "PLAYERS" && mode != "OPPONENTS" && mode != "TEAMTYPE" && mode != "MERGE" &&
      listMode(mode) == nullptr) {
    // No register or list of that name.
    kit::unknownOperation(mode);
    return 0;
  }
  auto& con = term::console();
  BrowserState state;
  state.mode = mode;
  state.family = familyOf(mode);
  state.list = listMode(mode);
  state.options = options;
  state.area = workspace().find(aliasOf(state));
  // Leaves before the screen, help or cursor has been touched, so there is nothing to put back.
  if (state.area == nullptr) return 0;
  // Opponents get the append row whatever the caller asked for, and merging and lists do not get
  // it; players and team types follow the caller.
  if (state.family == Family::Opponents) state.options.appendRow = true;
  if (state.family == Family::Merge || state.family == Family::List)
    state.options.appendRow = false;
  dbf::WorkArea* entrySelected = workspace().selected();
  // Must be found out now, as rebuildBrowse later selects the browsed table. It marks a pick made
  // from the team sheet, the one case in which the recent-player flags are exchanged.
  state.teamSheetPick = state.family == Family::Players && state.picker() &&
                        entrySelected != nullptr &&
                        kit::upperCase(entrySelected->alias()) == "CLUB1";
  state.helpKey = helpKeyOf(state);

  state.entryScreen = kit::screenSave();
  const term::ColourString entryColour = con.colour();
  const term::HotKeyAction previousHelp = kit::setHelp(state.helpKey);
  const term::CursorShape entryCursor = con.setCursorShape(term::CursorShape::Hidden);

  const bool viewOnly = viewOnlyNow();
  const Look look = lookOf(state, viewOnly);
  // Picking a player leaves the caller's screen standing, so that the team sheet stays visible
  // beside the window.
  if (!(state.family == Family::Players && state.picker())) kit::resetScreen(titleText());
  kit::centreTop(look.heading, kit::kTextColour);
  kit::centreBot(look.legend, kit::kTextColour);
  // Taken after heading and legend but before any window, so rebuildBrowse can restore it to clear
  // the window and keep both texts.
  state.frameScreen = kit::screenSave();

  openRegister(state);
  // An Esc left over from the caller would otherwise make browseLoop end at once on an empty
  // table.
  con.setLastKey(key::None);
  rebuildBrowse(state);

  int result = 0;
  try {
    result = browseLoop(state);
  } catch (...) {
    // The program's ending may have closed every table on its way out.
    if (workspace().find(aliasOf(state)) == state.area) {
      state.area->setFilter("");
      state.area->setOrder(codeOrderOf(state));
    }
    kit::restoreHelp(previousHelp);
    throw;
  }
  // In maintenance there is no choice to report, so the caller gets 0 whatever ended the loop.
  if (!state.picker()) result = 0;

  state.area->setOrder(codeOrderOf(state));
  state.area->setFilter("");
  // Selects the caller's area again, since building the browser made the browsed table the
  // selected one.
  if (entrySelected != nullptr) workspace().select(entrySelected);
  kit::restoreHelp(previousHelp);
  con.setCursorShape(entryCursor);
  con.setColour(entryColour);
  kit::screenRest(state.entryScreen);
  return result;
}

}  // namespace tlr::registers
