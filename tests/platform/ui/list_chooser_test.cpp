// The list chooser driven headless with scripted keys.
#include "platform/ui/list_chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headless.h"

namespace tlr::ui {
namespace {

namespace key = term::key;

// Each test builds a chooser, queues its keys with screen.press(), then calls choose(). The keys
// must be queued first, because run() takes them from the script while it waits.
class ListChooserTest : public ::testing::Test {
 protected:
  // Pairs are separated by commas. The tests expect the second pair on the highlighted row and the
  // first on ordinary rows; the fifth is for items that cannot be selected.
  void SetUp() override { term::console().setColour("B/BG,BG+/N,,,B/BG"); }
  // Starts from -1, a value distinct from the 0 that Esc gives, so a run that never stores a
  // result is not mistaken for a cancelled one.
  int choose(ListChooser& chooser) {
    int result = -1;
    EXPECT_TRUE(screen.run([&] { result = chooser.run(); }));
    return result;
  }
  test::HeadlessConsole screen;
};

// Counts from 1 so the number in the text equals the position run() returns: choosing "Item 13"
// gives 13.
std::vector<std::string> numbered(int count) {
  std::vector<std::string> items;
  for (int i = 1; i <= count; ++i) items.push_back("Item " + std::to_string(i));
  return items;
}

TEST_F(ListChooserTest, EscReturnsZeroAndEnterTheHighlightedItem) {
  ListChooser first(5, 10, 9, 20, {"Alpha", "Beta", "Gamma"});
  screen.press(key::Esc);
  EXPECT_EQ(choose(first), 0);
  EXPECT_EQ(first.lastKey(), key::Esc);

  ListChooser second(5, 10, 9, 20, {"Alpha", "Beta", "Gamma"});
  // Results are positions counted from 1, so one Down from the first item gives 2.
  screen.press({key::Down, key::Enter});
  EXPECT_EQ(choose(second), 2);
  // Columns 10 to 20 make eleven places, so "Beta" is followed by seven blanks. The highlight
  // stays on screen after the chooser has closed.
  EXPECT_EQ(screen.text(6, 10, 11), "Beta       ");
  EXPECT_EQ(screen.attr(6, 10), term::attrFromPair("BG+/N"));
  EXPECT_EQ(screen.attr(5, 10), term::attrFromPair("B/BG"));
}

// Both keys return 0 just as Esc does, so a caller tells them apart only through lastKey().
TEST_F(ListChooserTest, LeftAndRightCloseWithTheirKey) {
  for (const int code : {key::Left, key::Right}) {
    ListChooser chooser(5, 10, 9, 20, {"Alpha", "Beta"});
    screen.press(code);
    EXPECT_EQ(choose(chooser), 0);
    EXPECT_EQ(chooser.lastKey(), code);
  }
}

TEST_F(ListChooserTest, UnselectableItemsAreSkippedAndShownDimmed) {
  ListChooser chooser(5, 10, 9, 20, {"Alpha", "Beta", "Gamma", "Delta"});
  // Flags match the items by position. Down from item 1 passes over 2 and 3 and lands on 4.
  chooser.setSelectable({true, false, false, true});
  screen.press({key::Down, key::Enter});
  EXPECT_EQ(choose(chooser), 4);
  EXPECT_EQ(screen.attr(6, 10), term::attrFromPair("B/BG"));  // pair 5
}

TEST_F(ListChooserTest, WrapAndLettersMoveTheHighlight) {
  ListChooser wrapping(5, 10, 9, 20, {"Alpha", "Beta", "Gamma"});
  wrapping.setWrap(true);
  screen.press({key::Up, key::Enter});
  EXPECT_EQ(choose(wrapping), 3);

  ListChooser still(5, 10, 9, 20, {"Alpha", "Beta", "Gamma"});
  // Without setWrap(true) the ends hold: Up on the first item leaves it highlighted.
  screen.press({key::Up, key::Enter});
  EXPECT_EQ(choose(still), 1);

  ListChooser letters(5, 10, 9, 20, {"Alpha", "Beta", "Bravo", "Gamma"});
  // Letters ignore case and search on from the highlight: 'b' goes to Beta, then 'B' to Bravo.
  // They only move, so Enter is still needed.
  screen.press({'b', 'B', key::Enter});
  EXPECT_EQ(choose(letters), 3);
}

TEST_F(ListChooserTest, StartItemAndPagingScrollALongList) {
  ListChooser chooser(5, 10, 14, 20, numbered(30));  // ten rows
  chooser.setStartItem(3);
  // A page is the ten visible rows, so PgDn from item 3 reaches 13.
  screen.press({key::PgDn, key::Enter});
  EXPECT_EQ(choose(chooser), 13);
  EXPECT_TRUE(screen.row(5).find("Item ") != std::string::npos);

  ListChooser last(5, 10, 14, 20, numbered(30));
  // The last item lands on the bottom row, 14, which puts item 21 on the top row, 5.
  screen.press({key::End, key::Enter});
  EXPECT_EQ(choose(last), 30);
  EXPECT_EQ(screen.text(14, 10, 7), "Item 30");
  EXPECT_EQ(screen.text(5, 10, 7), "Item 21");
}

TEST_F(ListChooserTest, UserFunctionWrapsOnHitTopAndHandlesKeys) {
  // As a key handler may: Up on the first item moves to the last; Enter
  // chooses, Esc aborts, other keys go on.
  std::vector<ChooserMode> modes;
  ListChooser chooser(5, 10, 9, 20, {"Alpha", "Beta", "Gamma"});
  chooser.setUserFunction([&](ChooserState& state) {
    modes.push_back(state.mode);
    switch (state.mode) {
      case ChooserMode::HitTop:
        // moveTo() counts from 1, so itemCount names the last item.
        state.moveTo(state.itemCount);
        return ChooserReply::Continue;
      case ChooserMode::KeyException:
        if (state.key == key::Enter) return ChooserReply::Choose;
        if (state.key == key::Esc) return ChooserReply::Abort;
        return ChooserReply::Continue;
      default:
        return ChooserReply::Continue;
    }
  });
  // Up gives HitTop and the move to item 3, 'x' gives an exception that goes on, and Enter gives
  // one that chooses. Idle comes before each key. With a user function set, Enter reaches the
  // function instead of choosing by itself.
  screen.press({key::Up, 'x', key::Enter});
  EXPECT_EQ(choose(chooser), 3);
  EXPECT_EQ(modes, (std::vector<ChooserMode>{ChooserMode::Idle, ChooserMode::HitTop,
                                             ChooserMode::Idle, ChooserMode::KeyException,
                                             ChooserMode::Idle, ChooserMode::KeyException}));

  ListChooser aborted(5, 10, 9, 20, {"Alpha"});
  aborted.setUserFunction([](ChooserState& state) {
    return state.key == key::Esc ? ChooserReply::Abort : ChooserReply::Continue;
  });
  screen.press(key::Esc);
  EXPECT_EQ(choose(aborted), 0);
}

TEST_F(ListChooserTest, NothingSelectableReturnsZeroAtOnce) {
  ListChooser chooser(5, 10, 9, 20, {"Alpha"});
  chooser.setSelectable({false});
  bool toldNoItem = false;
  chooser.setUserFunction([&](ChooserState& state) {
    // Overwritten on each call, so the last call the function gets must be the NoItem one. No key
    // is queued: the chooser has to return without waiting.
    toldNoItem = state.mode == ChooserMode::NoItem;
    return ChooserReply::Abort;
  });
  EXPECT_EQ(choose(chooser), 0);
  EXPECT_TRUE(toldNoItem);
}

TEST_F(ListChooserTest, HotKeysRunWhileItWaits) {
  std::string operation;
  term::console().setHotKey(key::ShiftF5,
                            [&](const term::WaitContext& c) { operation = c.operation; });
  ListChooser chooser(5, 10, 9, 20, {"Alpha", "Beta"});
  chooser.setWaitContext({"GCHOICE", 12, ""});
  // ShiftF5 runs its handler during the wait and leaves the highlight alone, so Down still goes
  // from item 1 to 2. The handler sees the context given to setWaitContext().
  screen.press({key::ShiftF5, key::Down, key::Enter});
  EXPECT_EQ(choose(chooser), 2);
  EXPECT_EQ(operation, "GCHOICE");
}

}  // namespace
}  // namespace tlr::ui
