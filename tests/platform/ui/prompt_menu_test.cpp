// The prompt menu and the memo viewer driven headless.
#include "platform/ui/prompt_menu.h"

#include <gtest/gtest.h>

#include "platform/ui/memo_viewer.h"
#include "tests/support/headless.h"

namespace tlr::ui {
namespace {

namespace key = term::key;

// Three prompts share row 20, and run() returns their position in the order added, or 0 for Esc.
class PromptMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first pair is for prompts at rest, the second for the highlighted one.
    term::console().setColour("w+/r,w+/b");
    menu.add(20, 30, "  Yes  ");
    menu.add(20, 38, "  No  ");
    menu.add(20, 45, "  Abort  ");
  }
  int run(int start = 1) {
    int result = -1;
    EXPECT_TRUE(screen.run([&] { result = menu.run(start); }));
    return result;
  }
  test::HeadlessConsole screen;
  PromptMenu menu;
};

TEST_F(PromptMenuTest, ArrowsWrapAndEnterChooses) {
  screen.press({key::Left, key::Enter});
  EXPECT_EQ(run(), 3);
  // Three steps right pass 2 and 3 and wrap to 1, which keeps its highlight after the menu closes.
  screen.press({key::Right, key::Right, key::Right, key::Enter});
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(screen.attr(20, 30), term::attrFromPair("w+/b"));
  EXPECT_EQ(screen.attr(20, 38), term::attrFromPair("w+/r"));
}

TEST_F(PromptMenuTest, WithoutWrapTheEndsHold) {
  menu.setWrap(false);
  screen.press({key::Left, key::Enter});
  EXPECT_EQ(run(), 1);
}

TEST_F(PromptMenuTest, FirstLetterChoosesAtOnceAndEscGivesZero) {
  // The letter is matched past the leading blanks of "  Abort  ", whatever its case, and needs no
  // Enter.
  screen.press('a');
  EXPECT_EQ(run(), 3);
  screen.press('N');
  EXPECT_EQ(run(), 2);
  // No prompt starts with q, so the menu ignores it and waits for Esc.
  screen.press({'q', key::Esc});
  EXPECT_EQ(run(), 0);
  EXPECT_EQ(menu.lastKey(), key::Esc);
}

TEST(MemoViewerTest, WrapsAtBlanksAndLineBreaks) {
  // "three four" is ten wide and breaks at the blank; "sixseveneight" has none, so it is cut at
  // nine.
  const auto lines = wrapMemoText("one two three four\r\nfive\nsixseveneight", 9);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"one two", "three", "four", "five", "sixsevene", "ight"}));
  // A soft break only wrapped the text.
  EXPECT_EQ(wrapMemoText("joined\x8D\nagain", 20), (std::vector<std::string>{"joined again"}));
  EXPECT_TRUE(wrapMemoText("", 10).empty());
}

TEST(MemoViewerTest, ScrollsWithThePageKeysAndHonoursHotKeys) {
  test::HeadlessConsole screen;
  std::string text;
  for (int i = 1; i <= 25; ++i) text += "Line " + std::to_string(i) + "\r\n";
  MemoViewer viewer(4, 2, 13, 40, text);  // ten rows
  int helpCalls = 0;
  int firstLineAtHelp = -1;
  term::console().setHotKey(key::F1, [&](const term::WaitContext&) {
    ++helpCalls;
    firstLineAtHelp = viewer.firstLine();
  });
  screen.press({key::PgDn, key::Down, key::F1, key::End});
  int result = 0;
  std::string topAfterEnd;
  // F2 serves as a probe: it reads the screen after End and before Esc closes the viewer.
  term::console().setHotKey(key::F2,
                            [&](const term::WaitContext&) { topAfterEnd = screen.text(4, 2, 8); });
  // Adds to the keys already queued, which is why both handlers run.
  screen.press({key::F2, key::Esc});
  ASSERT_TRUE(screen.run([&] { result = viewer.run(); }));
  EXPECT_EQ(result, key::Esc);
  EXPECT_EQ(helpCalls, 1);
  EXPECT_EQ(firstLineAtHelp, 11);
  EXPECT_EQ(topAfterEnd, "Line 16 ");  // the last ten lines
  EXPECT_EQ(screen.text(13, 2, 8), "Line 25 ");
}

}  // namespace
}  // namespace tlr::ui
