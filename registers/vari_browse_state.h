// What the parts of the record browser share while it runs: the mode, the
// browse and its window, the counts shown in the borders, the display order
// of the player register, the screens it draws over again, and what an
// analysis result list is (one row of a table: its table, look, columns and
// the actions of its keys).
//
// Internal to the browser (vari_browse.cpp, browser_panels.cpp,
// browser_search.cpp, browser_delete.cpp, analysis_lists.cpp).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/browse_helpers.h"
#include "kit/screen_frame.h"
#include "platform/dbf/workarea.h"
#include "registers/vari_browse.h"

namespace tlr::registers::browser {

enum class Family { Players, Merge, Opponents, TeamType, List };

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

// One column of the browse: a field of the table, or a cell worked out.
struct ColumnPlan {
  std::string heading;
  std::string field;                      // the table field the column shows
  std::function<xbase::Value()> value{};  // a computed cell instead of the field
  int width = 0;                          // of a computed cell
  std::string picture{};                  // the cell's picture, when it has one
  ui::ColourBlock colour{};               // the pairs a cell is drawn in, when not the browse's
};

struct BrowserState;

// What a key does in an analysis list: true when the list must be built
// again (the action drew over the screen, or changed the table's order or
// filter); false when the browse only has to show a move.
using ListAction = bool (*)(BrowserState&);

// One analysis result list. The keys are dispatched alike for every list:
// Enter, Right, Left, F2 and F5 run the list's action when it has one and
// do nothing otherwise; F4 searches the names or says there is no search;
// F7 prints the list's job with the criteria (or runs the list's own
// print); Ins, F9 and F10 do nothing.
struct ListMode {
  std::string_view mode{};
  std::string_view alias{};  // the table shown
  int startOrder = 0;        // its order at the start (0: as stored)
  int exitOrder = 0;         // and on the way out
  // Screen text (code page 437): its literals are ASCII, the rest comes
  // from the tables.
  std::string (*heading)(const BrowserState&) = nullptr;
  std::string_view legend{};  // UTF-8
  std::string_view helpKey{};
  bool sizedForPlayers = false;  // the window holds the rows with CODE above 0, not all
  bool surnameSearch = false;
  std::vector<ColumnPlan> (*columns)(BrowserState&) = nullptr;
  int frozen = 0;             // columns that stay while the others pan
  int firstColumn = 1;        // the cursor's column at the start (kept after each action)
  bool ownHighlight = false;  // decorate() marks the current row, not the browse
  // Moves the centred window, draws the borders' texts.
  void (*placeWindow)(const BrowserState&, kit::BrowseWindow&) = nullptr;
  void (*decorate)(BrowserState&) = nullptr;
  ListAction enter = nullptr;
  ListAction right = nullptr;
  ListAction left = nullptr;
  ListAction f2 = nullptr;
  ListAction f5 = nullptr;
  std::string_view printJob{};  // F7
  ListAction print = nullptr;   // F7 instead of printing printJob
};

// The analysis list of that mode; nullptr for any other mode.
const ListMode* listMode(std::string_view mode);

// Whether an analysis list handles the key itself (all keys but the moves,
// F1 and Esc, which every mode shares), and the key handled.
bool isListKey(int key);
void listKey(BrowserState& state, int key);

struct BrowserState {
  std::string mode;
  Family family = Family::Players;
  const ListMode* list = nullptr;  // the analysis list shown
  BrowseOptions options;
  dbf::WorkArea* area = nullptr;
  kit::BrowseObject browse;
  kit::BrowseWindow window;
  int rowCount = 0;      // the count the window is sized for
  int playersFound = 0;  // the count in the top border
  int order = kAllPlayers;
  bool anyDateOfBirth = false;
  std::vector<std::string> optionNames;
  bool nameWidthApplied = false;  // the name column is 25 wide once an option was picked (F5)
  bool teamSheetPick = false;     // the picker fills a row of the club's first team sheet
  std::string helpKey;
  kit::ScreenImage entryScreen;  // the screen found on entry, put back on exit
  kit::ScreenImage frameScreen;  // the screen once the frame was drawn

  bool picker() const {
    return family != Family::List && (options.pick || family == Family::Merge);
  }
  bool maintenance() const { return !picker() && family != Family::List; }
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
// Back from a form, search, print or delete: the rows read again and the
// record centred; a changed count re-sizes the window.
void afterAction(BrowserState& state);

// Calls an operation another part of the program provides (its stand-in
// answers until then).
void callNamed(std::string_view name, const std::vector<xbase::Value>& args);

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
