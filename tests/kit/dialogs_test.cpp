// The question box, message boxes, their placement and line wrapping, and
// the gauge, driven headless.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/dialogs.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "tests/support/headless.h"

namespace tlr::kit {
namespace {

namespace key = term::key;

// Binds a spare key that copies the screen while a widget waits, so a test
// can see a box that is gone by the time the call returns.
struct ScreenGrab {
  // Holds the latest copy only, and is empty until the key has been pressed.
  std::vector<std::string> rows;
  // The key's action refers to this object and to the console, so both must stay in place for as
  // long as the key may be pressed.
  explicit ScreenGrab(test::HeadlessConsole& screen, int hotKey = key::F9) {
    term::console().setHotKey(hotKey, [this, &screen](const term::WaitContext&) {
      rows.clear();
      for (int r = 0; r < term::console().rows(); ++r) rows.push_back(screen.row(r));
    });
  }
  // Searches row by row, so it finds only text that the box shows on a single row.
  bool contains(std::string_view text) const {
    for (const auto& row : rows) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

// One placement: the size asked for, the letters T, C or B and L, C or R, and the expected top,
// left, bottom and right of the text area, all inclusive. Rows 23 to 25 are a height of 3 and
// columns 29 to 48 a width of 20.
struct CoordsCase {
  int width, height;
  char vertical, horizontal;
  TextArea expected;
};

class FindCoordsTest : public ::testing::TestWithParam<CoordsCase> {};

TEST_P(FindCoordsTest, PlacesTheTextArea) {
  test::HeadlessConsole screen;
  const CoordsCase& c = GetParam();
  EXPECT_EQ(findCoords(c.width, c.height, c.vertical, c.horizontal), c.expected);
}

// Height 1 in the centre gives row (29 - 1) / 2 + 1 = 15. The width of 78 is cut to columns 4 to
// 74, which is 71 columns.
INSTANTIATE_TEST_SUITE_P(
    Placements, FindCoordsTest,
    ::testing::Values(
        // Bottom placement ends on row 25 of 30; top starts on row 4.
        CoordsCase{20, 3, 'B', 'C', {23, 29, 25, 48}}, CoordsCase{20, 3, 'T', 'C', {4, 29, 6, 48}},
        // Centre: (29 - 3) / 2 + 1 = 14.
        CoordsCase{20, 3, 'C', 'C', {14, 29, 16, 48}},
        // Too tall for the centre: still no higher than row 4, cut at row 25.
        CoordsCase{20, 26, 'C', 'C', {4, 29, 25, 48}},
        // Left and right are one column wider than asked.
        CoordsCase{20, 1, 'C', 'R', {15, 54, 15, 74}}, CoordsCase{20, 1, 'C', 'L', {15, 4, 15, 24}},
        // A very wide area keeps clear of the screen's edges.
        CoordsCase{78, 1, 'C', 'C', {15, 4, 15, 74}}));

TEST(MessageLines, CutsAtSemicolonsAndKeepsEmptyLines) {
  test::HeadlessConsole screen;
  // Two semicolons in a row leave an empty piece between them, which stays as a blank line of the
  // box.
  EXPECT_EQ(messageLines("A;;B", true), (std::vector<std::string>{"A", "", "B"}));
  EXPECT_EQ(messageLines("One", false), (std::vector<std::string>{"One"}));
}

TEST(MessageLines, WrapsFromSeventyOneCharacters) {
  test::HeadlessConsole screen;
  std::string seventy;
  while (seventy.size() < 70) seventy += "word ";
  // Fourteen times "word " is already 70 characters, so this only pins the length. One more
  // character makes 71, where wrapping starts for both kinds of box.
  seventy.resize(70, 'x');
  EXPECT_EQ(messageLines(seventy, true).size(), 1u);
  EXPECT_EQ(messageLines(seventy + "y", true).size(), 2u);
  EXPECT_EQ(messageLines(seventy + "y", false).size(), 2u);
}

// However late the blank a break would use falls, no piece is wider than
// the box shows (71 columns on 80), and every character is kept.
TEST(MessageLines, NoPieceIsWiderThanTheBoxShows) {
  test::HeadlessConsole screen;
  const std::string lines[] = {
      "TLRPACK.JNL: nothing has been finished: \"TLRPACK.NEW/TLR080.DBF\" and "
      "\"TLRPACK.NEW/tlr080.dbf\" are one name in different letter cases",
      "\"TLRPACK.NEW/TLR080.DBF\" and \"TLRPACK.NEW/tlr080.dbf\" are one name in different "
      "letter cases",
      std::string(80, 'a') + " " + std::string(20, 'b'),  // the blank past the edge
      std::string(49, 'a') + " " + std::string(100, 'b') + " c",
      std::string(150, 'c'),  // no blank at all
  };
  // A message box drops the blank it breaks at and a question box keeps it. Leaving blanks out of
  // the comparison lets one check serve both.
  auto withoutBlanks = [](std::string text) {
    std::erase(text, ' ');
    return text;
  };
  for (const std::string& line : lines) {
    // True is the question box's way of breaking, false the message boxes' way.
    for (const bool breakAfterBlank : {true, false}) {
      SCOPED_TRACE(line + (breakAfterBlank ? " (question box)" : " (message box)"));
      const std::vector<std::string> pieces = messageLines(line, breakAfterBlank);
      std::string joined;
      for (const std::string& piece : pieces) {
        // A longer piece would lose its end at the box's edge.
        EXPECT_LE(piece.size(), 71u) << piece;
        joined += piece;
      }
      EXPECT_EQ(withoutBlanks(joined), withoutBlanks(line));
    }
  }
}

// The question box shows a long refusal whole, its closing quote too.
TEST(AlertBox, ALongLineIsShownWhole) {
  test::HeadlessConsole screen;
  ScreenGrab grab(screen);
  // Queued before the box opens: F9 copies it and Enter closes it, so the call can return.
  screen.press({key::F9, key::Enter});
  alertBox(
      "ERROR:  TLRPACK.JNL: nothing has been finished: \"TLRPACK.NEW/TLR080.DBF\" and "
      "\"TLRPACK.NEW/tlr080.dbf\" are one name in different letter cases");
  std::string shown;
  for (const std::string& row : grab.rows) shown += row;
  // Each part must stand whole on one row, because the box's borders come between the rows that
  // are joined here.
  for (const char* part :
       {"\"TLRPACK.NEW/TLR080.DBF\"", "\"TLRPACK.NEW/tlr080.dbf\"", "different letter cases"})
    EXPECT_NE(shown.find(part), std::string::npos) << part;
}

TEST(MessageLines, QuestionBoxKeepsTheBlankAndMessageBoxesBreakBeforeIt) {
  test::HeadlessConsole screen;
  // 80 characters: two pieces, the cut near position 40.
  const std::string line = std::string(38, 'a') + " " + std::string(10, 'b') + " " +
                           std::string(30, 'c');
  const auto question = messageLines(line, true);
  ASSERT_EQ(question.size(), 2u);
  EXPECT_EQ(question[0], std::string(38, 'a') + " " + std::string(10, 'b') + " ");
  EXPECT_EQ(question[1], std::string(30, 'c'));
  const auto message = messageLines(line, false);
  ASSERT_EQ(message.size(), 2u);
  EXPECT_EQ(message[0], std::string(38, 'a') + " " + std::string(10, 'b'));
  EXPECT_EQ(message[1], std::string(30, 'c'));
}

TEST(AlertBox, AnswersEnterFirstLetterAndEsc) {
  const std::vector<std::string> options{"Yes", "No", "Cancel"};
  struct Case {
    std::vector<int> keys;
    int expected;
  };
  // The answer is the button's number from 1, and Esc gives 0. A first letter answers at once,
  // without Enter and in either letter case.
  const Case cases[] = {
      {{key::Enter}, 1},
      {{key::Right, key::Enter}, 2},
      {{key::Left, key::Enter}, 3},  // wraps round to the last button
      {{'c'}, 3},
      {{'N'}, 2},
      {{key::Esc}, 0},
  };
  for (const Case& c : cases) {
    // A console for each case, so that keys one case leaves unread cannot answer the next.
    test::HeadlessConsole screen;
    for (int k : c.keys) screen.press(k);
    // None of the expected answers is -1, so a call that never finished shows up as a failure.
    int answer = -1;
    EXPECT_TRUE(screen.run([&] { answer = alertBox("Save the match?", options); }));
    EXPECT_EQ(answer, c.expected) << "after " << c.keys.size() << " keys";
  }
}

TEST(AlertBox, NoOptionsGivesOneOkButton) {
  test::HeadlessConsole screen;
  ScreenGrab grab(screen);
  screen.press({key::F9, key::Enter});
  int answer = -1;
  EXPECT_TRUE(screen.run([&] { answer = alertBox("Done"); }));
  // The single button answers 1 like any first button, which keeps it apart from Esc.
  EXPECT_EQ(answer, 1);
  EXPECT_TRUE(grab.contains("   OK   "));
}

TEST(AlertBox, DrawsLinesEmptyLineAndButtonsAndRestoresTheScreen) {
  test::HeadlessConsole screen;
  // Puts something on the screen first, so that the comparison at the end can tell whether the box
  // restored it.
  resetScreen("TITLE");
  const std::string before = screen.dump();
  ScreenGrab grab(screen);
  screen.press({key::F9, key::Esc});
  EXPECT_TRUE(screen.run([&] { alertBox("A;;B", {"Yes", "No"}); }));
  // Four text rows (the last empty) above the buttons; the text area is
  // centred: height 5 starts on row (29 - 5) / 2 + 1 = 13.
  ASSERT_EQ(grab.rows.size(), 30u);
  EXPECT_NE(grab.rows[13].find('A'), std::string::npos);
  const std::string& empty = grab.rows[14];
  // Rows are UTF-8, where the border character takes several bytes, so its whole length is skipped
  // to reach the inside of the box.
  const auto open = empty.find("│") + std::string("│").size();
  // Nothing but blanks may stand between the left and the right border.
  EXPECT_EQ(empty.substr(open, empty.rfind("│") - open).find_first_not_of(' '), std::string::npos);
  EXPECT_NE(grab.rows[15].find('B'), std::string::npos);
  EXPECT_NE(grab.rows[17].find("  Yes  "), std::string::npos);
  EXPECT_NE(grab.rows[17].find("  No  "), std::string::npos);
  // The border is one row above the text area, which starts on row 13.
  EXPECT_NE(grab.rows[12].find("╒"), std::string::npos);
  EXPECT_EQ(screen.dump(), before);
}

TEST(AlertBox, F1ShowsHelpForTheCallersTopicOrDecisionBox) {
  std::vector<std::string> topics;
  // The operation is program-wide and refers to the local topics, so it is cleared at the end of
  // the test, after the console is gone.
  setHelpOperation(
      [&](std::string_view topic, const term::WaitContext&) { topics.emplace_back(topic); });
  {
    test::HeadlessConsole screen;
    // Binds F1 to a topic as a caller would, and keeps the earlier action for restoreHelp.
    const term::HotKeyAction before = setHelp("MAIN MENU");
    // One pair for each box: F1 asks for help while the box waits, then Enter answers it.
    screen.press({key::F1, key::Enter, key::F1, key::Enter});
    EXPECT_TRUE(screen.run([&] {
      alertBox("Question", {"Yes"});
      // The last argument names the help topic; the box above leaves it out and gets "DECISION
      // BOX".
      alertBox("Question", {"Yes"}, "w+/r,w+/b", 'C', 'C', "BACKUP");
    }));
    ASSERT_EQ(topics.size(), 2u);
    EXPECT_EQ(topics[0], "DECISION BOX");
    EXPECT_EQ(topics[1], "BACKUP");
    // Afterwards F1 is bound as it was before the boxes.
    topics.clear();
    // Calls the action bound to F1 directly, since no box is waiting that would read the key.
    term::console().hotKey(key::F1)({});
    ASSERT_EQ(topics.size(), 1u);
    EXPECT_EQ(topics[0], "MAIN MENU");
    restoreHelp(before);
  }
  setHelpOperation({});
}

TEST(AlertBox, TooManyLinesIsACallingErrorAnsweredZero) {
  test::HeadlessConsole screen;
  std::string message = "x";
  // Makes 31 lines, more than the 30 rows of the screen.
  for (int i = 0; i < 30; ++i) message += ";x";
  ScreenGrab grab(screen);
  screen.press({key::F9, key::Enter});
  int answer = -1;
  EXPECT_TRUE(screen.run([&] { answer = alertBox(message); }));
  // The same answer as Esc, so a caller sees that no button was chosen.
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(grab.contains("PROGRAMMER ERROR:  Too many lines for AlertBox()"));
  EXPECT_FALSE(screen.tones().empty());
}

TEST(AlertBox, ErrorToneRepeatsEveryMinuteWhileItWaits) {
  test::HeadlessConsole screen;
  // The 125 seconds pass the marks at 60 and 120, which makes two tones.
  screen.waitSeconds(125).press(key::Enter);
  EXPECT_TRUE(screen.run([&] { alertBox("Waiting"); }));
  EXPECT_EQ(screen.tones().size(), 2u);
  // The repeat must end with the box, or the tone would go on sounding after it.
  EXPECT_FALSE(term::console().periodicActionArmed());
}

TEST(VariMessage, StaysOnScreenAndReturnsTheTopRow) {
  test::HeadlessConsole screen;
  int top = 0;
  // No wait is given and no key is queued: the call draws the message and returns at once.
  EXPECT_TRUE(screen.run([&] { top = variMessage("Hello there", std::string(kDialogColour)); }));
  EXPECT_EQ(top, 15);  // one line, centred
  EXPECT_TRUE(screen.contains("Hello there"));
  // Column 35 lies inside the centred text. Column 0 is used if the text is not on the row.
  EXPECT_EQ(screen.attr(15, screen.row(15).find("Hello") == std::string::npos ? 0 : 35),
            term::attrFromPair("B/BG"));
}

TEST(VariMessage, WaitsForAKeyOrTheTime) {
  test::HeadlessConsole screen;
  screen.waitSeconds(3);  // less than the wait: the box waits for it all
  // The last argument is the longest wait in seconds.
  EXPECT_TRUE(screen.run([&] { variMessage("Wait", {}, 'C', 'C', 2); }));
  // The clock must stop between 2 and 3 seconds: the box waits its full time, but not for all of
  // the 3 seconds queued.
  EXPECT_GE(screen.now(), term::ticksFromSeconds(2));
  EXPECT_LT(screen.now(), term::ticksFromSeconds(3));
}

TEST(VariMessage, RejectsAnUnknownPlacementLetter) {
  test::HeadlessConsole screen;
  ScreenGrab grab(screen);
  screen.press({key::F9, key::Enter});
  int top = 0;
  EXPECT_TRUE(screen.run([&] { top = variMessage("Hi", {}, 'X'); }));
  // After the error the call still returns a row number, 1, and not a placement.
  EXPECT_EQ(top, 1);
  EXPECT_TRUE(grab.contains("SYNTAX ERROR:  Character for vertical positioning"));
}

TEST(WaitMessage, AddsPleaseWaitUnderTheText) {
  test::HeadlessConsole screen;
  EXPECT_TRUE(screen.run([&] { waitMessage("Re-indexing", std::string(kDialogColour)); }));
  // Both start at -1, so if neither text is found the check below compares -1 with 0 and fails.
  int textRow = -1;
  int waitRow = -1;
  for (int r = 0; r < 30; ++r) {
    if (screen.row(r).find("Re-indexing") != std::string::npos) textRow = r;
    if (screen.row(r).find("Please Wait ...") != std::string::npos) waitRow = r;
  }
  EXPECT_EQ(waitRow, textRow + 1);
  // In code page 437 each character is one byte, so the position found is the screen column. In
  // UTF-8 the border would shift it.
  const int col = static_cast<int>(term::utf8ToCp437(screen.row(waitRow)).find("Please"));
  EXPECT_TRUE(screen.attr(waitRow, col).blink());
  EXPECT_FALSE(screen.attr(textRow, col).blink());
}

TEST(Gauge, DrawsAtZeroAndUpdatesOnlyOnRisingWholePercentages) {
  test::HeadlessConsole screen;
  // Time has to be queued for the pause that follows a full gauge.
  screen.waitSeconds(2);  // the pause at 100 %
  EXPECT_TRUE(screen.run([&] {
    drawGauge("Re-indexing");
    // r = 14, c = 39: the bar is on row 21 from column 20.
    EXPECT_EQ(screen.text(21, 20, 40), "▓" + [] {
      // Even at 0 % one cell is filled, which leaves 39 light ones.
      std::string s;
      for (int i = 0; i < 39; ++i) s += "░";
      return s;
    }());
    EXPECT_EQ(screen.text(19, 20, 41), "               0% Complete               ");
    EXPECT_EQ(screen.text(20, 20, 40), "0        25        50        75      100");
    updateGauge(12);
    const std::string at12 = screen.dump();
    // 12.7 is still 12 in whole per cent, so nothing may be redrawn.
    updateGauge(12.7);
    EXPECT_EQ(screen.dump(), at12);
    updateGauge(13);
    EXPECT_EQ(screen.text(19, 33, 3), " 13");
    // The 40 cells stand for 2.5 % each. 13 % is 5.2 cells and shows as six filled ones.
    EXPECT_EQ(screen.text(21, 20, 7), "▓▓▓▓▓▓░");
    updateGauge(100);
    // The figure has three places, so 100 fits without moving the text after it.
    EXPECT_EQ(screen.text(19, 33, 3), "100");
  }));
  std::string full;
  for (int i = 0; i < 40; ++i) full += "▓";
  EXPECT_EQ(screen.text(21, 20, 40), full);
  // A full gauge is 40 cells: the cell after it stays blank.
  EXPECT_EQ(screen.text(21, 60, 1), " ");
}

TEST(Gauge, BarNeverPassesFortyCells) {
  // The argument is a number of cells, not a percentage; anything above 40 gives the full bar.
  EXPECT_EQ(gaugeBar(41), gaugeBar(40));
  // The size equals the number of cells, so the bar has one byte for each cell and is not UTF-8.
  EXPECT_EQ(gaugeBar(40).size(), 40u);
}

}  // namespace
}  // namespace tlr::kit
