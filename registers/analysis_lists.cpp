// The analysis result lists of the record browser: the players of a
// cumulative or seasonal averages extraction (Enter opens the player's card
// or his seasons), the membership check, the player retention table (Enter
// shows the names behind a count), the player selection by team type and
// the players' recent form. Each list is one row of the table below; the
// keys are dispatched alike for all of them here, so a list only says which
// of its keys have an action.
//
// The lists change no data. The criteria array of the analysis that built
// the table travels on to the card, the seasonal browse and the print.

#include <algorithm>
#include <string>
#include <vector>

#include "data/request_params.h"
#include "kit/area_place.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "platform/ui/picture.h"
#include "platform/xbase/value.h"
#include "registers/register_form_support.h"
#include "registers/retention_names.h"
#include "registers/vari_browse_state.h"

namespace tlr::registers::browser {

namespace {

namespace key = term::key;
using xbase::Value;

// Orders of the averages table AVE: the code (code and season label in the
// seasonal jobs) and the players by name, once each.
constexpr int kAveCodeOrder = 1;
constexpr int kAveNameOrder = 8;
// Orders of the membership work table: by code, by name.
constexpr int kMemberCodeOrder = 1;
constexpr int kMemberNameOrder = 2;
// Orders of AVE in the selection layout: by code, most appearances first
// (then option k of the sort choice is order k + 1); in the form layout: by
// code, by name.
constexpr int kSelectionCodeOrder = 1;
constexpr int kSelectionTotalOrder = 2;
constexpr int kFormCodeOrder = 1;
constexpr int kFormNameOrder = 2;
// The filter of the form list's bowling view.
constexpr std::string_view kBowlersOnly = "overs > 0";

// The criteria of the list, or an empty array for a list opened without.
AnalysisParams& criteriaOf(BrowserState& state) {
  static AnalysisParams none;
  if (state.options.criteria != nullptr) return *state.options.criteria;
  none = AnalysisParams{};
  return none;
}

// PRINT with the job and the list's criteria (when it has any).
void printJob(BrowserState& state, std::string_view job) {
  if (state.options.criteria != nullptr) {
    callForRequest("PRINT", *state.options.criteria, {Value::text(std::string(job))});
  } else {
    callNamed("PRINT", {Value::text(std::string(job))});
  }
}

bool printListJob(BrowserState& state) {
  printJob(state, state.list->printJob);
  return true;
}

int codeOf(const dbf::WorkArea& area) {
  return static_cast<int>(area.get("CODE").asNumber());
}

// ---- The player lists of the averages ----

std::vector<ColumnPlan> playerColumns(BrowserState& state) {
  ColumnPlan name{" PLAYERS' NAMES       ", "SURNAME"};
  name.width = 28;
  name.value = [&area = *state.area] { return Value::text(playerListName(area, 28)); };
  return {name};
}

// The player's card, with the screen of the criteria the list was opened
// over for its criteria page; then the name order again.
bool showPlayerCard(BrowserState& state) {
  callForRequest("DISPLAYPLAYER", criteriaOf(state), {Value::text("AVE")}, &state.entryScreen);
  state.area->setOrder(kAveNameOrder);
  return true;
}

// The seasonal table narrowed to one player's rows, in code (and season)
// order, for his seasons' browse or print.
void onlyPlayer(BrowserState& state, int code) {
  dbf::WorkArea& ave = *state.area;
  ave.setOrder(kAveCodeOrder);
  ave.setFilter("code = " + std::to_string(code));
  ave.goTop();
}

// Back from one player's rows: on his first row in code order, the names
// again, and every player shown.
void backToAllPlayers(BrowserState& state, int code) {
  dbf::WorkArea& ave = *state.area;
  ave.setOrder(kAveCodeOrder);
  ave.seek(Value::text(xbase::str(code, 4)), true);
  ave.setOrder(kAveNameOrder);
  ave.setFilter("");
}

bool showSeasons(BrowserState& state) {
  const int code = codeOf(*state.area);
  onlyPlayer(state, code);
  callForRequest("SEASONALBROWSE", criteriaOf(state), {}, &state.entryScreen);
  backToAllPlayers(state, code);
  return true;
}

bool printSeasons(BrowserState& state) {
  const int code = codeOf(*state.area);
  AnalysisParams& params = criteriaOf(state);
  params.selection.slot(11) = Value::number(code, 4);
  onlyPlayer(state, code);
  callForRequest("PRINT", params, {Value::text(std::string(state.list->printJob))});
  backToAllPlayers(state, code);
  return true;
}

std::string cumulativeHeading(const BrowserState&) {
  return "SELECT PLAYER TO VIEW INDIVIDUAL CUMULATIVE STATISTICS";
}
std::string seasonalHeading(const BrowserState&) {
  return "SELECT PLAYER TO VIEW INDIVIDUAL SEASONAL STATISTICS";
}

// ---- The membership check ----

std::vector<ColumnPlan> memberColumns(BrowserState& state) {
  // The heading is wider than the cell: the window is sized for the
  // heading, so that the last column is not pushed out of it.
  ColumnPlan paid{"MEMBER", "MEMBER"};
  paid.width = 6;
  paid.value = [&area = *state.area] {
    return Value::text(area.get("MEMBER").asLogical() ? " Yes " : " No  ");
  };
  return {{" PLAYER'S NAME", "NAME"}, paid, {"PLAYED", "PLAYED"}};
}

std::string membershipHeading(const BrowserState&) {
  return "MEMBERSHIP PAID ANALYSIS";
}

void memberBorders(BrowserState& state) {
  const kit::BrowseWindow& w = state.window;
  borderLabel(w.bottom, w.left, w.right,
              term::cp437("╡ ") + std::to_string(state.area->recordCount()) +
                  term::cp437(" Players Listed ╞"));
}

// ---- What the retention, selection and form lists share ----

std::string slotText(const AnalysisParams& params, int slot) {
  const Value& value = params.selection.slot(slot);
  return value.isText() ? value.asText() : std::string();
}

// The current row marked across the window with a dark bar instead of the
// browse's highlight of one cell.
void markCurrentRow(BrowserState& state) {
  if (state.area->eof()) return;
  const kit::BrowseWindow& w = state.window;
  const int row = state.view().dataTop() + state.view().rowPos() - 1;
  kit::attribSet(row, w.left + 1, row, w.right - 1, term::kPlainAttr);
}

// A number as the picture shows it, for a cell worked out.
std::string pictured(double number, int width, int decimals, std::string_view picture) {
  return ui::transform(Value::number(number, width, decimals), picture);
}

// ---- The player retention table ----

std::string retentionHeading(const BrowserState&) {
  return "PLAYER RETENTION ANALYSIS";
}

// "Data", then a column per season the analysis came to (its label in
// slots 7 to 11; the seasons it did not reach read "n/a" and are left out).
std::vector<ColumnPlan> retentionColumns(BrowserState& state) {
  const AnalysisParams& params = criteriaOf(state);
  int seasons = 5;
  while (seasons > 0 && kit::trimmed(slotText(params, 6 + seasons)) == "n/a") --seasons;
  std::vector<ColumnPlan> plan{{"Data", "DESCRIPT"}};
  for (int season = 1; season <= seasons; ++season) {
    plan.push_back({slotText(params, 6 + season), "YEAR" + std::to_string(season)});
  }
  return plan;
}

void retentionWindow(const BrowserState&, kit::BrowseWindow& w) {
  const int shift = std::min(9, w.left);
  w.left -= shift;
  w.right -= shift;
}

bool nextSeason(BrowserState& state) {
  if (state.view().colPos() < state.view().columnCount()) state.view().right();
  return false;
}

// The label column is never the cursor's.
bool previousSeason(BrowserState& state) {
  if (state.view().colPos() > 2) state.view().left();
  return false;
}

bool showRetentionNames(BrowserState& state) {
  displayPrNames(state.view().colPos() - 1);
  return false;
}

// ---- The player selection by team type ----

std::string selectionHeading(const BrowserState& state) {
  const AnalysisParams* params = state.options.criteria;
  return "PLAYER APPEARANCE by TEAMTYPE for the " +
         (params != nullptr ? kit::trimmed(slotText(*params, 8)) : std::string()) + " SEASON";
}

// A junior's cells come as memo texts, the one mark a cell value can carry
// to the colour block: bright red.
Value selectionCell(const dbf::WorkArea& area, std::string text) {
  if (area.get("JUNIOR").asText() == "T") return Value::memo(std::move(text));
  return Value::text(std::move(text));
}
ui::CellColours juniorColours(const Value& value) {
  if (value.type() == xbase::Type::Memo) return {7, 7};
  return {1, 2};
}

// The name with the junior's age group, the total, and a column per chosen
// team type lettered "A" to "H"; the column key goes into the criteria:
// slot 9 the keys as lines, slot 11 the text of the F2 notice.
std::vector<ColumnPlan> selectionColumns(BrowserState& state) {
  dbf::WorkArea& area = *state.area;
  AnalysisParams& params = criteriaOf(state);
  ColumnPlan name{" PLAYERS NAMES           ", "SURNAME"};
  name.width = 28;
  name.value = [&area] {
    const std::string group = area.get("JUNAGEGRP").asText();
    return selectionCell(
        area, playerListName(area, 25) +
                  (kit::trimmed(group) == "ADU" ? std::string(3, ' ') : group.substr(0, 3)));
  };
  ColumnPlan total{"TOTAL", "TOTAL"};
  total.width = 5;
  total.value = [&area] {
    return selectionCell(area, pictured(area.get("TOTAL").asNumber(), 5, 0, ""));
  };
  std::vector<ColumnPlan> plan{name, total};
  std::string key;
  const std::vector<std::string>& teamTypes = params.selection.teamTypes;
  const int columns = std::min<int>(static_cast<int>(teamTypes.size()), 8);
  for (int column = 1; column <= columns; ++column) {
    const std::string letter = "\"" + std::string(1, static_cast<char>('A' + column - 1)) + "\"";
    std::string text = "Column " + letter + " = " + teamTypes[static_cast<std::size_t>(column - 1)];
    // Every team type but the last carries " &" in the criteria.
    if (column < columns && text.size() >= 2) text.resize(text.size() - 2);
    key += (key.empty() ? "" : ";") + text;
    ColumnPlan teamType{letter, "TT" + std::to_string(column)};
    teamType.width = 3;
    teamType.value = [&area, field = teamType.field] {
      return selectionCell(area, pictured(area.get(field).asNumber(), 3, 0, "@Z 999"));
    };
    plan.push_back(teamType);
  }
  params.selection.slot(9) = Value::text(key);
  params.selection.slot(11) = Value::text(key);
  for (ColumnPlan& column : plan) column.colour = juniorColours;
  return plan;
}

void selectionWindow(const BrowserState&, kit::BrowseWindow& w) {
  w.left = std::max(0, w.left - 1);
  w.right += 1;
}

// The footer under the window (below its shadow), centred on it.
void selectionBorders(BrowserState& state) {
  const kit::BrowseWindow& w = state.window;
  dbf::WorkArea* control = workspace().find("CONTROL");
  const int juniorAge =
      control != nullptr ? static_cast<int>(control->get("JUNIORAGE").asNumber()) : 0;
  const bool wide = w.right - w.left + 1 > 58;
  const std::string footer = term::cp437("╡ ") + "Junior players are defined as Under " +
                             std::to_string(juniorAge) + (wide ? "s and shown in red" : "s") +
                             term::cp437(" ╞");
  auto& con = term::console();
  const int col = std::max(0, (w.left + w.right + 1 - static_cast<int>(footer.size())) / 2);
  con.say(std::min(w.bottom + 2, con.lastRow() - 1), col, footer,
          term::ColourString(kit::kTextColour));
  markCurrentRow(state);
}

bool showColumnKey(BrowserState& state) {
  kit::alertBox("COLUMN KEY;;" + slotText(criteriaOf(state), 11), {}, kit::kDialogColour);
  return false;
}

bool chooseSortOrder(BrowserState& state) {
  std::vector<std::string> options{"Total Played", "Player Name", "Senior/Junior Split"};
  const int chosen = kit::dispArray(true, options,
                                    {.title = "SELECT DISPLAY SORT ORDER",
                                     .colour = std::string(kit::kDialogColour),
                                     .startItem = std::max(state.area->order() - 1, 1)});
  if (chosen == 0) return false;
  state.area->setOrder(chosen + 1);
  return true;
}

// ---- The players' recent form ----

constexpr std::string_view kBattingLegend =
    "↑↓ PgUp PgDn Home End=MOVE ▌→=BOWLING ▌<ENTER>=DETAIL ▌<F7>=PRINT ▌<Esc>=EXIT";
constexpr std::string_view kBowlingLegend =
    "↑↓ PgUp PgDn Home End=MOVE ▌←=BATTING ▌<ENTER>=DETAIL ▌<F7>=PRINT ▌<Esc>=EXIT";

bool bowlingView(const BrowserState& state) {
  return !state.area->filterText().empty();
}

std::string formHeading(const BrowserState& state) {
  const AnalysisParams* params = state.options.criteria;
  if (params == nullptr) return "PLAYER RECENT FORM - Between  and ";
  return "PLAYER RECENT FORM - Between " + params->selection.periodFrom + " and " +
         params->selection.periodTo;
}

std::vector<ColumnPlan> formColumns(BrowserState& state) {
  dbf::WorkArea& area = *state.area;
  ColumnPlan name{" PLAYERS NAMES        ", "SURNAME"};
  name.width = 24;
  name.value = [&area] { return Value::text(playerListName(area, 24)); };
  // No wickets, no average.
  ColumnPlan average{" AVE", "AVE"};
  average.width = 5;
  average.value = [&area] {
    const double wickets = area.get("WKTS").asNumber();
    return Value::text(pictured(wickets == 0 ? 0 : area.get("AVE").asNumber(), 6, 2, "@Z 999.9"));
  };
  return {name,
          {"PLD", "PLD"},
          {"INNS", "INNS"},
          {" N/O", "NOTOUTS"},
          {"RUNS", "SCORE"},
          {"AVERAGE", "BATAVE"},
          {"OVERS", "OVERS"},
          {"RUNS", "RUNS"},
          {"WKT", "WKTS"},
          average,
          {"ECON", "ECON"}};
}

void formWindow(const BrowserState&, kit::BrowseWindow& w) {
  w.left += 3;
  w.right -= 4;
}

void formBorders(BrowserState& state) {
  const kit::BrowseWindow& w = state.window;
  borderLabel(
      w.top, w.left, w.right,
      term::cp437("╡ ") + (bowlingView(state) ? "BOWLING" : "BATTING") + term::cp437(" FORM ╞"));
  kit::centreBot(term::cp437(bowlingView(state) ? kBowlingLegend : kBattingLegend),
                 kit::kTextColour);
  markCurrentRow(state);
}

bool formBowling(BrowserState& state) {
  if (bowlingView(state)) return false;
  state.area->setFilter(kBowlersOnly);
  state.view().setColumn(state.view().columnCount());
  return true;
}

bool formBatting(BrowserState& state) {
  if (!bowlingView(state)) return false;
  state.area->setFilter("");
  state.view().setColumn(1);
  return true;
}

bool showRecentForm(BrowserState& state) {
  callForRequest("SHOWRECENTFORM", criteriaOf(state));
  return true;
}

constexpr std::string_view kPlayerListLegend =
    "↑↓ PgUp PgDn Home End = MOVE ▐ <F7> = PRINT ▐ <Enter> = SELECT ▐ <Esc> = EXIT";

const ListMode kListModes[] = {
    {.mode = "CUMULATIVE",
     .alias = "AVE",
     .startOrder = kAveNameOrder,
     .exitOrder = kAveCodeOrder,
     .heading = cumulativeHeading,
     .legend = kPlayerListLegend,
     .helpKey = "PLAYER PICK LIST",
     .sizedForPlayers = true,
     .surnameSearch = true,
     .columns = playerColumns,
     .enter = showPlayerCard,
     .printJob = "INDIV"},
    {.mode = "SEASONAL",
     .alias = "AVE",
     .startOrder = kAveNameOrder,
     .exitOrder = kAveCodeOrder,
     .heading = seasonalHeading,
     .legend = kPlayerListLegend,
     .helpKey = "PLAYER PICK LIST",
     .sizedForPlayers = true,
     .surnameSearch = true,
     .columns = playerColumns,
     .enter = showSeasons,
     .printJob = "INDIV SEASON",
     .print = printSeasons},
    {.mode = "MEMBERSHIP",
     .alias = "MEMBER",
     .startOrder = kMemberNameOrder,
     .exitOrder = kMemberCodeOrder,
     .heading = membershipHeading,
     .legend = "↑↓ PgUp PgDn Home End = MOVE   ▐   <F7> = PRINT   ▐   <Esc> = EXIT",
     .helpKey = "MEMBERSHIP",
     .columns = memberColumns,
     .decorate = memberBorders,
     .printJob = "MEMBERSHIP"},
    {.mode = "PLAYRET",
     .alias = "TEAMRECS",
     .heading = retentionHeading,
     .legend = "→← ↑↓ PgUp PgDn Home End =MOVE ▌<F7> =PRINT ▌<Enter> =SHOW NAMES ▌<Esc> =EXIT",
     .helpKey = "PLAYER RETENTION",
     .columns = retentionColumns,
     .frozen = 1,
     .firstColumn = 2,
     .placeWindow = retentionWindow,
     .enter = showRetentionNames,
     .right = nextSeason,
     .left = previousSeason,
     .printJob = "PLAYRET"},
    {.mode = "PLAYSEL",
     .alias = "AVE",
     .startOrder = kSelectionTotalOrder,
     .exitOrder = kSelectionCodeOrder,
     .heading = selectionHeading,
     .legend = "↑↓ PgUp PgDn Home End=MOVE ▌<F2>=COLUMN KEY ▌<F5>=SORT ▌<F7>=PRINT ▌<Esc>=EXIT",
     .helpKey = "PLAYER SELECTION",
     .columns = selectionColumns,
     .ownHighlight = true,
     .placeWindow = selectionWindow,
     .decorate = selectionBorders,
     .f2 = showColumnKey,
     .f5 = chooseSortOrder,
     .printJob = "PLAYSEL"},
    {.mode = "FORM",
     .alias = "AVE",
     .startOrder = kFormNameOrder,
     .exitOrder = kFormCodeOrder,
     .heading = formHeading,
     .legend = kBattingLegend,
     .helpKey = "PLAYER FORM",
     .columns = formColumns,
     .frozen = 2,
     .ownHighlight = true,
     .placeWindow = formWindow,
     .decorate = formBorders,
     .enter = showRecentForm,
     .right = formBowling,
     .left = formBatting,
     .printJob = "FORM"},
};

// Runs a list's action; the list is shown again when the action drew over
// the whole screen or changed the table's order or filter.
void runAction(BrowserState& state, ListAction action) {
  if (action == nullptr || !action(state)) return;
  dbf::WorkArea& area = *state.area;
  if (area.eof()) area.goBottom();
  if (!area.eof()) kit::settleInOrder(area);
  countRecords(state);
  rebuildBrowse(state);
}

}  // namespace

const ListMode* listMode(std::string_view mode) {
  for (const ListMode& list : kListModes) {
    if (list.mode == mode) return &list;
  }
  return nullptr;
}

bool isListKey(int k) {
  switch (k) {
    case key::Enter:
    case key::Right:
    case key::Left:
    case key::F2:
    case key::F4:
    case key::F5:
    case key::F7:
    case key::Ins:
    case key::F9:
    case key::F10:
      return true;
    default:
      return false;
  }
}

void listKey(BrowserState& state, int k) {
  const ListMode& list = *state.list;
  switch (k) {
    case key::Enter:
      runAction(state, list.enter);
      break;
    case key::Right:
      runAction(state, list.right);
      break;
    case key::Left:
      runAction(state, list.left);
      break;
    case key::F2:
      runAction(state, list.f2);
      break;
    case key::F4:
      if (searcher(state)) afterAction(state);
      break;
    case key::F5:
      runAction(state, list.f5);
      break;
    case key::F7:
      runAction(state, list.print != nullptr ? list.print : printListJob);
      break;
    default:  // Ins, F9 and F10 change nothing in a list of results
      break;
  }
}

}  // namespace tlr::registers::browser
