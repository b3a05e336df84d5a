// The record browser's search (F4) and the change of the player register's
// display order (F5). What the user types is only ever a seek key.

#include <optional>
#include <string>

#include "kit/area_place.h"
#include "kit/dialogs.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"
#include "platform/ui/form_reader.h"
#include "registers/vari_browse_state.h"

namespace tlr::registers::browser {

namespace {

using xbase::Value;

// The prompt in a message box with an upper-case field of `width` after it;
// nothing when left with Esc.
std::optional<std::string> askSearchText(std::string_view prompt, int width) {
  Value entry = Value::text(std::string(static_cast<std::size_t>(width), ' '));
  const kit::ScreenImage before = kit::screenSave();
  const std::string padding(static_cast<std::size_t>(width), ' ');
  // The message is widened by the blanks so that the box has room for the field. findCoords gets
  // the same total length, so its left column is where the prompt starts: a prompt of 37
  // characters and a field of 20 make 57, with the field 37 columns in.
  const int row = kit::variMessage(std::string(prompt) + padding, kit::kDialogColour);
  const kit::TextArea area = kit::findCoords(static_cast<int>(prompt.size()) + width, 1, 'C', 'C');
  ui::FormReader form;
  form.add({.name = "cSearch",
            .row = row,
            .col = area.left + static_cast<int>(prompt.size()),
            .picture = "@!",
            .binding = ui::FieldBinding::variable(entry)});
  const term::HotKeyAction previousHelp = kit::setHelp("SEARCH");
  ui::ReadResult result;
  // The help topic has to be put back on an exception too, or SEARCH would stay the topic for
  // whatever runs next.
  try {
    result = form.read({.operation = "SEARCHER"});
  } catch (...) {
    kit::restoreHelp(previousHelp);
    throw;
  }
  kit::restoreHelp(previousHelp);
  kit::screenRest(before);
  // Esc gives no value, while an entry left blank gives an empty string, which the callers still
  // use as a key.
  if (result.escaped()) return std::nullopt;
  return kit::upperCase(kit::trimmed(entry.asText()));
}

void warn(std::string_view message) {
  kit::alertBox(message);
}

// Past the last record after a failed search: back onto the last one.
void offTheEnd(dbf::WorkArea& area) {
  if (area.eof()) area.goBottom();
}

// These orders leave some players out, so a surname missing from them may still be in the
// register.
bool hidesMissingPlayers(int order) {
  return order == kRecentPlayers || order == kPostList || order == kTelephoneList;
}

// Asked only after hidesMissingPlayers has agreed, so the default case stands for the telephone
// list.
std::string_view switchWarning(int order) {
  switch (order) {
    case kRecentPlayers:
      return "WARNING:  Surname match found but player not included in \"Current Only\" "
             "index.;Will switch to display \"All Players\" index.";
    case kPostList:
      return "WARNING:  Surname match found but player not included in \"Post List\" "
             "index.;Will switch to display \"All Players\" index.";
    default:
      return "WARNING:  Surname match found but player not included in \"Telephone List\" "
             "index.;Will switch to display \"All Players\" index.";
  }
}

// Looks in the displayed order first, then among all players. A match there switches the display
// only if the current order hides players; in other orders the cursor moves to the match and the
// order stays.
void searchPlayers(BrowserState& state) {
  const std::optional<std::string> text =
      askSearchText("Enter Players' surname (or part of): ", 20);
  if (!text) return;
  dbf::WorkArea& players = *state.area;
  const Value key = Value::text(*text);
  if (players.seek(key, true)) return;

  players.setOrder(kAllPlayers);
  const bool found = players.seek(key, true);
  // Both are noted while the all-players order is still active, because they describe where that
  // seek ended; the displayed order is put back before they are used.
  const bool pastTheEnd = players.eof();
  const std::uint32_t nearest = players.recordNumber();
  if (found && hidesMissingPlayers(state.order)) {
    warn(switchWarning(state.order));
    // The area is already in this order, so only the state has to follow; returning here skips the
    // code that would restore the old one.
    state.order = kAllPlayers;
    return;
  }
  if (!found) warn("WARNING:  Surname match not found.;Will go to nearest matching name.");
  players.setOrder(state.order);
  // No name sorts at or after the typed one, so there is no nearest record to go to and the cursor
  // ends on the last record of the displayed order.
  if (pastTheEnd) {
    players.goBottom();
    players.skip(1);
    offTheEnd(players);
    return;
  }
  players.goTo(nearest);
  // The record was found through another order and may be absent from the displayed one, so the
  // position has to be settled in it.
  kit::settleInOrder(players);
}

// The analysis lists' players: the nearest name of the list's own order
// when the typed one is not there.
void searchList(BrowserState& state) {
  const std::optional<std::string> text =
      askSearchText("Enter Players' surname (or part of): ", 20);
  if (!text) return;
  dbf::WorkArea& area = *state.area;
  if (area.seek(Value::text(*text), true)) return;
  warn("WARNING:  Surname match not found.;Will go to nearest matching name.");
  // The failed seek has already moved to the next higher name; only a key beyond the last name
  // needs moving back.
  offTheEnd(area);
}

// A name not found under the recent-matches filter is tried again without it. If it is there, the
// filter stays off and the view becomes all opponents.
void searchOpponents(BrowserState& state) {
  const std::optional<std::string> text = askSearchText("Enter Opponents' name (or part of): ", 30);
  if (!text) return;
  dbf::WorkArea& opponents = *state.area;
  const Value key = Value::text(*text);
  if (!opponents.seek(key, true) && !opponents.filterText().empty()) {
    // Kept because clearing the filter loses its text, and a second miss has to put it back.
    const std::string filter = opponents.filterText();
    opponents.setFilter("");
    if (opponents.seek(key, true)) {
      kit::errorBeep();
      kit::alertBox(
          "Opponents name found but not played recently.;Returning view of all Opponents.");
      return;
    }
    opponents.setFilter(filter);
    // Repeated under the restored filter, since the place reached without it may be a record the
    // filter hides.
    opponents.seek(key, true);
    kit::errorBeep();
    warn("WARNING:  Exact name match not found.;Will go to nearest matching name.");
  }
  offTheEnd(opponents);
}

}  // namespace

// True means that a search was offered, even if the user left it with Esc or nothing matched;
// false means this list has none.
bool searcher(BrowserState& state) {
  TLR_OP("SEARCHER");
  switch (state.family) {
    case Family::Players:
    case Family::Merge:
      searchPlayers(state);
      return true;
    case Family::Opponents:
      searchOpponents(state);
      return true;
    case Family::List:
      // Leaves the switch for the same apology that team types get.
      if (!state.list->surnameSearch) break;
      searchList(state);
      return true;
    case Family::TeamType:
      break;
  }
  kit::alertBox("SORRY:  No Search facility available.");
  return false;
}

// With ask false the current order is applied again without a menu, which refreshes the position,
// the count and the browse.
void displayOption(BrowserState& state, bool ask) {
  TLR_OP("DISPLAYOPTION");
  if (state.family != Family::Players && state.family != Family::Merge) return;
  // Options count from 1 and orders from 2, so option 1 is order 2; the sum is reversed below.
  int option = state.order - 1;
  if (ask) {
    std::vector<std::string> items = state.optionNames;
    const int chosen = kit::dispArray(true, items,
                                      {.title = "SELECT DISPLAY OPTION",
                                       .colour = std::string(kit::kDialogColour),
                                       .startItem = option,
                                       .helpTopic = "SELECT PLAYER DISPLAY"});
    if (chosen == 0) return;
    option = chosen;
  }
  const int order = option + 1;
  dbf::WorkArea& players = *state.area;
  const auto refuse = [](std::string_view message) {
    kit::errorBeep();
    kit::alertBox(message, {}, kit::kErrorColour);
  };
  // Both checks come before state.order is assigned, so a refused choice leaves the recorded
  // option as it was.
  if (countInOrder(players, order) == 0) {
    refuse(
        "ERROR:  No records found to display for this option!;;Reverting to previous display "
        "option.");
    return;
  }
  if (order >= 11 && !state.anyDateOfBirth) {
    refuse(
        "ERROR:  No \"Date-of-Birth\" details have been entered for any Players!;;Reverting "
        "to previous display option.");
    return;
  }
  state.order = order;
  players.setOrder(order);
  if (!players.eof()) kit::settleInOrder(players);
  // An option the user picks narrows the name column; re-applying the
  // option after a search (which may have switched the order) keeps the
  // columns the browse shows.
  if (ask) state.nameWidthApplied = true;
  // The number of records depends on the order, so they are counted after the switch and before
  // the browse is rebuilt.
  countRecords(state);
  rebuildBrowse(state);
}

}  // namespace tlr::registers::browser
