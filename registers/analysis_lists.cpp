// The analysis result lists of the record browser: the players of a
// cumulative or seasonal averages extraction (Enter opens the player's card
// or his seasons) and the membership check. Each list is one row of the
// table below; the keys are dispatched alike for all of them here, so a
// list only says which of its keys have an action.
//
// The lists change no data. The criteria array of the analysis that built
// the table travels on to the card, the seasonal browse and the print.

#include <string>
#include <vector>

#include "data/request_params.h"
#include "kit/area_place.h"
#include "kit/operation_frame.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "platform/xbase/value.h"
#include "registers/register_form_support.h"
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

void printListJob(BrowserState& state) {
  printJob(state, state.list->printJob);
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
void showPlayerCard(BrowserState& state) {
  callForRequest("DISPLAYPLAYER", criteriaOf(state), {Value::text("AVE")}, &state.entryScreen);
  state.area->setOrder(kAveNameOrder);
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

void showSeasons(BrowserState& state) {
  const int code = codeOf(*state.area);
  onlyPlayer(state, code);
  callForRequest("SEASONALBROWSE", criteriaOf(state), {}, &state.entryScreen);
  backToAllPlayers(state, code);
}

void printSeasons(BrowserState& state) {
  const int code = codeOf(*state.area);
  AnalysisParams& params = criteriaOf(state);
  params.selection.slot(11) = Value::number(code, 4);
  onlyPlayer(state, code);
  callForRequest("PRINT", params, {Value::text(std::string(state.list->printJob))});
  backToAllPlayers(state, code);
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
};

// Runs a list's action and shows the list again: the action may have drawn
// over the whole screen and moved the table.
void runAction(BrowserState& state, ListAction action) {
  if (action == nullptr) return;
  action(state);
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
