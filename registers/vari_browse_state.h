// What the parts of the record browser share while it runs: the mode, the
// browse and its window, the counts shown in the borders, the display order
// of the player register, and the two screens it draws over again.
//
// Internal to the browser (vari_browse.cpp, browser_panels.cpp,
// browser_search.cpp, browser_delete.cpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/browse_helpers.h"
#include "kit/screen_frame.h"
#include "platform/dbf/workarea.h"
#include "registers/vari_browse.h"

namespace tlr::registers::browser {

enum class Family { Players, Merge, Opponents, TeamType };

// Orders of the player register the browser names.
inline constexpr int kAllPlayers = 2;
inline constexpr int kRecentPlayers = 3;
inline constexpr int kPostList = 7;
inline constexpr int kTelephoneList = 8;
// The first and last display orders (option k is order k + 1).
inline constexpr int kFirstDisplayOrder = 2;
inline constexpr int kLastDisplayOrder = 13;
// Orders of the other registers.
inline constexpr int kOpponentsByName = 1;
inline constexpr int kTeamTypesByName = 2;

// The opponents seen in the two years up to the newest stored match.
inline constexpr std::string_view kTwoYearFilter = "lastplay > control->newestfix - 730";

struct BrowserState {
  std::string mode;
  Family family = Family::Players;
  BrowseOptions options;
  dbf::WorkArea* area = nullptr;
  kit::BrowseObject browse;
  kit::BrowseWindow window;
  int rowCount = 0;      // the count the window is sized for
  int playersFound = 0;  // the count in the top border
  int order = kAllPlayers;
  bool anyDateOfBirth = false;
  std::vector<std::string> optionNames;
  bool nameWidthApplied = false;  // the name column is 25 wide once an option was applied
  bool teamSheetPick = false;     // the picker fills a row of the club's first team sheet
  std::string helpKey;
  kit::ScreenImage frameScreen;  // the screen once the frame was drawn

  bool picker() const { return options.pick || family == Family::Merge; }
  bool maintenance() const { return !picker(); }
  ui::Browse& view() { return *browse.browse; }
};

// CONTROL.VIEWONLY as it stands now.
bool viewOnlyNow();

// The number of visible records in an order of the area that satisfy the
// test (all when none is given); the area's order and position are kept.
int countInOrder(dbf::WorkArea& area, int order, bool (*test)(dbf::WorkArea&) = nullptr);

// The counts of the register in its current order and filter: the rows the
// window is sized for and the count in its top border.
void countRecords(BrowserState& state);

// Sizes the window for the state's row count, draws the box over the screen
// saved after the frame, and builds the browse in it, keeping the record.
void rebuildBrowse(BrowserState& state);
// The border labels, panels and notes of the mode for the highlighted record.
void drawDecorations(BrowserState& state);

// F4: true when the mode has a search (the record may have moved).
bool searcher(BrowserState& state);
// F5 in the player modes (ask) and after a search (re-apply).
void displayOption(BrowserState& state, bool ask);
// F9: true when the highlighted record was deleted.
bool delBrowse(BrowserState& state);

// The panels of the register maintenance.
void showOppsDetails(int top, int right, std::string_view mode);
void showAddressDetails(const BrowserState& state);

// The text centred on a border row between two columns, padded with "═".
void borderLabel(int row, int left, int right, std::string_view cp437Label);

}  // namespace tlr::registers::browser
