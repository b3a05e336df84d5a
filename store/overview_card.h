// The road from a stored match to its card that every list of matches
// shares (the recorded matches list, the player card's special matches, the
// statistics browses that list matches): the match's overview in a box with
// [Continue] [Abort], and on Continue the match loaded into the scorecard
// work tables, opened, then closed and erased.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tlr::store {

struct OverviewRoad {
  // How CREATEFILES loads the match: "VIEW", or "EDIT" for the list's edit.
  std::string mode = "VIEW";
  // Run on Continue before the load, while FIXTURES is still on the match:
  // the caller puts the orders the load relies on (and FIXTURES selected
  // again when it selected anything else).
  std::function<void()> beforeLoad{};
  // What is done with the loaded work tables; the match card view
  // (VIEWSELECT) when empty.
  std::function<void(const std::vector<std::string>& aliases)> open{};
};

// FIXTURES is selected, on the match. Shows its overview (DISPLAYOUTLINE
// "OVERVIEW" over the standard frame) with [Continue] [Abort]; on Continue
// loads the match, opens it and closes and erases the work tables (a load
// that fails opens nothing; CREATEFILES has said why). False for Abort or
// Esc. The caller saves and restores the screen and its own tables.
bool overviewToCard(const OverviewRoad& road = {});

}  // namespace tlr::store
