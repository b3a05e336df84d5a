// The pick list and the choice in a box: results, the "Quit" entry, long
// items, the scroll bar and wrap-around, Left and Right, the listing, the
// user function and help.

#include "kit/pick_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/dialogs.h"
#include "kit/startup.h"
#include "platform/term/console.h"
#include "platform/xbase/date.h"
#include "tests/support/headless.h"

namespace tlr::kit {
namespace {

namespace key = term::key;
using xbase::Value;

// Copies the screen (code page 437 bytes) whenever F9 is pressed while the
// list waits.
struct ScreenGrab {
  // One string per screen row and one byte per column, so a column number is also an index into
  // the string. Empty until F9 is pressed, which is why tests assert on it before indexing.
  std::vector<std::string> rows;
  // The action keeps the address of this object and of the console, so a grab must stay alive and
  // in place while keys are being read.
  explicit ScreenGrab(test::HeadlessConsole& screen) {
    term::console().setHotKey(key::F9, [this, &screen](const term::WaitContext&) {
      // A second F9 replaces the picture instead of adding rows below the first one.
      rows.clear();
      for (int r = 0; r < term::console().rows(); ++r) rows.push_back(screen.rowBytes(r));
    });
  }
  bool contains(std::string_view text) const {
    for (const auto& row : rows) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

// Runs one selection list on a fresh console, with the keys queued before it starts. The items
// come by value because dispArray() adds "Quit" to the vector it is given. The result starts at
// -1, which no case expects, so a list that never returned cannot pass for Quit or Esc.
int choose(std::vector<std::string> items, std::initializer_list<int> keys,
           const PickListOptions& options = {}) {
  test::HeadlessConsole screen;
  screen.press(keys);
  int result = -1;
  EXPECT_TRUE(screen.run([&] { result = dispArray(true, items, options); })) << screen.dump();
  return result;
}

TEST(DispArray, ChoosesAnItemQuitOrEsc) {
  struct Case {
    std::initializer_list<int> keys;
    int expected;
  };
  const Case cases[] = {
      {{key::Enter}, 1},
      {{key::Down, key::Enter}, 2},
      {{key::Down, key::Down, key::Enter}, 0},  // "Quit"
      {{key::Esc}, 0},
      {{key::Up, key::Enter}, 0},              // Up on the first wraps to "Quit"
      {{key::End, key::Down, key::Enter}, 1},  // Down on the last wraps to the first
      {{'b', key::Enter}, 2},                  // a letter moves to the item beginning with it
      {{'q', key::Enter}, 0},
  };
  // The list becomes A, B, Quit, so "Quit" stands third but is reported as 0. With End, Down,
  // Enter the bar goes to 3, wraps to 1, and the result is 1.
  for (const Case& c : cases) EXPECT_EQ(choose({"A", "B"}, c.keys), c.expected);
}

TEST(DispArray, ShowsTheItemsWithQuitTitleAndLegend) {
  test::HeadlessConsole screen;
  ScreenGrab grab(screen);
  std::vector<std::string> items{"A", "B"};
  screen.press({key::F9, key::Esc});
  EXPECT_TRUE(screen.run([&] { dispArray(true, items); }));
  EXPECT_EQ(items, (std::vector<std::string>{"A", "B", "Quit"}));
  ASSERT_FALSE(grab.rows.empty());
  // Width 13 ("SELECT OPTION"), height 5, centred: text area rows 13-17,
  // columns 33-45; items from row 15.
  EXPECT_EQ(grab.rows[13].substr(33, 13), "SELECT OPTION");
  // The frame reaches two columns past the text area on either side, here columns 31 to 47: a
  // junction, 15 line characters and a junction make the 17 cells.
  EXPECT_EQ(grab.rows[14].substr(31, 17), "\xC3" + std::string(15, '\xC4') + "\xB4");
  EXPECT_EQ(grab.rows[15].substr(33, 4), "A   ");
  EXPECT_EQ(grab.rows[16].substr(33, 4), "B   ");
  EXPECT_EQ(grab.rows[17].substr(33, 4), "Quit");
  EXPECT_NE(grab.rows[29].find("\x18\x19 PgUp PgDn Home End = MOVE   \xDE   <Enter> = SELECT   "
                               "\xDE   <Esc> = EXIT"),
            std::string::npos);
  // The screen is put back afterwards.
  EXPECT_FALSE(screen.contains("SELECT OPTION"));
}

TEST(DispArray, AnExistingQuitItemIsNotDoubled) {
  std::vector<std::string> items{"One", "QUIT NOW"};
  test::HeadlessConsole screen;
  screen.press({key::Down, key::Enter});
  int result = -1;
  EXPECT_TRUE(screen.run([&] { result = dispArray(true, items); }));
  // "QUIT NOW" is taken as the quit entry although more text follows the word and it is in
  // capitals, so nothing is added.
  EXPECT_EQ(items.size(), 2u);
  EXPECT_EQ(result, 0);  // the last item counts as Quit
}

TEST(DispArray, WithoutQuitTheLastItemIsAChoice) {
  PickListOptions options;
  options.addQuit = false;
  // The same position gives 0 when the last item is a quit entry; here it keeps its own number, 2.
  EXPECT_EQ(choose({"A", "B"}, {key::Down, key::Enter}, options), 2);
}

TEST(DispArray, AnEmptyListShowsNothing) {
  test::HeadlessConsole screen;
  std::vector<std::string> items;
  PickListOptions options;
  options.addQuit = false;
  int result = -1;
  // No keys are queued for this run or the listing below, so both have to return without waiting
  // for one.
  EXPECT_TRUE(screen.run([&] { result = dispArray(true, items, options); }));
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(screen.run([&] { dispArray(false, items); }));
}

TEST(DispArray, ALongItemIsCutWithAnEllipsis) {
  test::HeadlessConsole screen;
  ScreenGrab grab(screen);
  // 90 characters, more than the list can show; the cut after 68 falls behind the eighth "y".
  const std::string longItem = std::string(60, 'x') + std::string(30, 'y');
  std::vector<std::string> items{longItem, "Short"};
  screen.press({key::F9, key::Esc});
  EXPECT_TRUE(screen.run([&] { dispArray(true, items); }));
  // The list is 73 wide: 68 characters and " ..." are shown whole.
  const std::string shown = longItem.substr(0, 68) + " ...";
  ASSERT_FALSE(grab.rows.empty());
  // 68 characters and the 4 of " ..." make 72, and the blank after them fills the 73rd column.
  EXPECT_TRUE(grab.contains(shown + " "));
  EXPECT_FALSE(grab.contains(longItem.substr(0, 69)));
  EXPECT_EQ(items[0], longItem);  // the caller's item itself is kept whole
}

TEST(DispArray, LeftOrRightGoesBackToTheStartItem) {
  PickListOptions options;
  options.startItem = 2;
  // Down moves from 2 to 3 and Left returns to 2. In the next line Up moves to 1 and Right also
  // returns to 2, so both keys do the same whichever side the bar is on.
  EXPECT_EQ(choose({"A", "B", "C"}, {key::Down, key::Left, key::Enter}, options), 2);
  EXPECT_EQ(choose({"A", "B", "C"}, {key::Up, key::Right, key::Enter}, options), 2);
}

TEST(DispArray, ALongListScrollsAndWrapsWithTheScrollBar) {
  test::HeadlessConsole screen;
  ScreenGrab grab(screen);
  std::vector<std::string> items;
  for (int i = 1; i <= 30; ++i) items.push_back("Item " + std::to_string(i));
  PickListOptions options;
  options.addQuit = false;
  std::vector<std::string> atStart;
  // A second picture needs its own key, because F9 already belongs to the grab.
  term::console().setHotKey(key::F8, [&](const term::WaitContext&) {
    for (int r = 0; r < term::console().rows(); ++r) atStart.push_back(screen.rowBytes(r));
  });
  // F8 takes the list as it opens on item 1, Up wraps to item 30 and scrolls to the end, F9 takes
  // that view, and Enter chooses item 30.
  screen.press({key::F8, key::Up, key::F9, key::Enter});
  int result = -1;
  EXPECT_TRUE(screen.run([&] { result = dispArray(true, items, options); }));
  EXPECT_EQ(result, 30);
  // 32 rows asked for: the area runs from row 4 to 25, the items from 6 to
  // 25 (20 rows); 13 wide (the title) from column 33, the bar in column 46.
  ASSERT_FALSE(atStart.empty());
  EXPECT_EQ(atStart[6].substr(46, 1), "\xDB");  // thumb on the top row
  EXPECT_EQ(atStart[7].substr(46, 1), "\xB0");
  // The arrows stand just outside the item rows 6 to 25, in rows 5 and 26, and each appears only
  // while there are items hidden on its side.
  EXPECT_EQ(atStart[26].substr(46, 1), "\x19");  // more items below
  EXPECT_EQ(atStart[5].substr(46, 1), " ");
  ASSERT_FALSE(grab.rows.empty());
  EXPECT_EQ(grab.rows[5].substr(46, 1), "\x18");  // items above, none below
  EXPECT_EQ(grab.rows[26].substr(46, 1), " ");
  EXPECT_EQ(grab.rows[25].substr(46, 1), "\xDB");  // thumb on the bottom row
  EXPECT_EQ(grab.rows[6].substr(46, 1), "\xB0");
  EXPECT_EQ(grab.rows[25].substr(33, 7), "Item 30");
}

TEST(DispArray, ValuesAreShownAsTextsInTheCallersList) {
  test::HeadlessConsole screen;
  // Fixes the day-first order with slashes that the date text below is compared with.
  xbase::dateSettings().style = xbase::DateStyle::DayMonthYearSlash;
  std::vector<Value> items{Value::text("Name"), Value::number(5, 3), Value::logical(true),
                           Value::date(xbase::Date::fromYmd(2026, 5, 9))};
  screen.press(key::Esc);
  EXPECT_TRUE(screen.run([&] { dispArray(true, items); }));
  ASSERT_EQ(items.size(), 5u);
  // The texts replace the values in the caller's own vector, even though the list was left with
  // Esc. A caller who still needs the number or the date must keep a copy.
  EXPECT_EQ(items[1].asText(), "5");
  EXPECT_EQ(items[2].asText(), ".T.");
  EXPECT_EQ(items[3].asText(), "09/05/2026");
  EXPECT_EQ(items[4].asText(), "Quit");
}

TEST(DispArray, TheListingWaitsForEscAndHelpsOnF1) {
  test::HeadlessConsole screen;
  ScreenGrab grab(screen);
  std::vector<std::string> topics;
  setHelpOperation(
      [&](std::string_view topic, const term::WaitContext&) { topics.emplace_back(topic); });
  std::vector<std::string> items{"First line", "Second line"};
  // The 'x' and Enter must not end the listing. The help topic recorded below proves it: F1 comes
  // after them and still reaches the waiting list.
  screen.press({key::F9, 'x', key::Enter, key::F1, key::Esc});
  int result = -1;
  EXPECT_TRUE(screen.run([&] { result = dispArray(false, items); }));
  // The operation refers to the local topics vector, so it has to be removed before the test ends.
  setHelpOperation({});
  EXPECT_EQ(result, 0);
  EXPECT_EQ(items.size(), 2u);  // a listing gets no "Quit"
  EXPECT_TRUE(grab.contains("LISTING"));
  EXPECT_TRUE(grab.contains("First line"));
  // The topic used when the options name none.
  EXPECT_EQ(topics, (std::vector<std::string>{"SELECTION SCREEN"}));
  EXPECT_FALSE(screen.contains("LISTING"));
}

TEST(DispArray, HelpOnTheCallersTopicAndF1PutBackAfterwards) {
  test::HeadlessConsole screen;
  std::vector<std::string> topics;
  setHelpOperation(
      [&](std::string_view topic, const term::WaitContext&) { topics.emplace_back(topic); });
  // Keeps the F1 action that was in force before the test, so that restoreHelp() can put it back
  // at the end.
  const term::HotKeyAction before = setHelp("BEFORE");
  PickListOptions options;
  options.helpTopic = "SELECT PRINTER";
  std::vector<std::string> items{"A"};
  // The first F1 and Esc are for the list, the second pair for the key read after it has closed.
  screen.press({key::F1, key::Esc, key::F1, key::Esc});
  EXPECT_TRUE(screen.run([&] {
    dispArray(true, items, options);
    // With the list gone, F1 must run the "BEFORE" action again; Esc then ends the read.
    term::console().readKeyHonouringHotKeys({});
  }));
  setHelpOperation({});
  restoreHelp(before);
  ASSERT_GE(topics.size(), 2u);
  EXPECT_EQ(topics[0], "SELECT PRINTER");
  EXPECT_EQ(topics[1], "BEFORE");
}

TEST(DispArray, TheUserFunctionSeesEveryKeyAndMayMove) {
  std::vector<int> keys;
  PickListOptions options;
  options.userFunction = [&](ui::ChooserState& state) {
    if (state.mode == ui::ChooserMode::KeyException) keys.push_back(state.key);
    if (state.key == key::Tab && state.mode == ui::ChooserMode::KeyException) state.moveTo(3);
  };
  EXPECT_EQ(choose({"A", "B", "C", "D"}, {255, key::Tab, key::Enter}, options), 3);
  // Enter is reported to the user function like any other key, and it still chooses: Tab has moved
  // the bar to item 3, so the result is 3.
  EXPECT_EQ(keys, (std::vector<int>{255, key::Tab, key::Enter}));
}

TEST(GChoice, SkipsItemsThatCannotBeSelected) {
  test::HeadlessConsole screen;
  screen.press({key::Down, key::Enter});
  int result = -1;
  EXPECT_TRUE(screen.run([&] {
    // Down from A passes over B and lands on C. The result counts every item, selectable or not,
    // so C is 3 and not 2.
    result = gChoice(5, 10, 8, 20, {"A", "B", "C"}, {true, false, true});
  }));
  EXPECT_EQ(result, 3);
}

}  // namespace
}  // namespace tlr::kit
