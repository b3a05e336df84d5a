// The pick list: values in a framed box, either to choose one (scroll bar,
// wrap-around, an automatic "Quit" entry) or as a read-only listing; and
// the choice inside an already drawn box with its key handler.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/list_chooser.h"
#include "platform/xbase/value.h"

namespace tlr::kit {

// The caller's own function, called after every key event of a choice with
// the chooser's mode, the item, its row and the last key; it may move the
// highlight (state.moveTo). What it answers is not used.
using PickUserFunction = std::function<void(ui::ChooserState& state)>;

struct PickListOptions {
  std::string title{};   // trimmed; empty: "SELECT OPTION" or "LISTING"
  std::string colour{};  // empty: the current colour
  double timeout = 0;    // accepted; the list does not close by itself
  int startItem = 1;
  bool centre = false;  // centre every item in the list width
  char vertical = 'C';  // placement as for findCoords()
  char horizontal = 'C';
  PickUserFunction userFunction{};
  bool addQuit = true;                     // a choice gets a last "Quit" entry
  bool escLeaves = true;                   // the legend offers <Esc> = EXIT
  std::optional<std::string> helpTopic{};  // absent: "SELECTION SCREEN"
};

// With `select`, the chosen item's number, or 0 for Esc or the last item
// (with addQuit); as a listing, 0 once Esc closes it. The items are turned
// into their display texts, and "Quit" added, in the caller's list itself.
int dispArray(bool select, std::vector<xbase::Value>& items, const PickListOptions& options = {});
int dispArray(bool select, std::vector<std::string>& items, const PickListOptions& options = {});

// The choice inside an already drawn box over (top, left)-(bottom, right):
// the chosen item's number or 0. The list wraps around at its ends and shows
// a scroll bar in column right + 1 when it holds more items than rows.
// Selectable flags default to all true; an empty help topic leaves F1 alone.
int gChoice(int top, int left, int bottom, int right, const std::vector<std::string>& items,
            const std::vector<bool>& selectable = {}, const PickUserFunction& userFunction = {},
            int startItem = 1, std::string_view helpTopic = {});

// The key handler gChoice() gives the list chooser. `top`..`right` is the
// chooser's rectangle (for the scroll bar); `items` its texts.
ui::ChooserReply keyTest(ui::ChooserState& state, int top, int left, int bottom, int right,
                         const std::vector<std::string>& items);

}  // namespace tlr::kit
