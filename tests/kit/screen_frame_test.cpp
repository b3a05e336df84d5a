// The standard frame, heading and legend lines, and the clock.

#include <gtest/gtest.h>

#include "kit/dialogs.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "platform/ui/prompt_menu.h"
#include "tests/support/headless.h"
#include "tests/support/wall_clock.h"

namespace tlr::kit {
namespace {

namespace key = term::key;

std::string repeat(std::string_view piece, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += piece;
  return s;
}

TEST(ResetScreen, DrawsTheStandardFrame) {
  test::HeadlessConsole screen;
  resetScreen(term::cp437("CLUB ▐ TALLORA Ver: 4.30"));
  // Title bar: white on red, the title between two blanks, padded with "*".
  const std::string title = screen.row(0);
  EXPECT_EQ(title.substr(0, 3), "***");
  EXPECT_NE(title.find("**  CLUB ▐ TALLORA Ver: 4.30  **"), std::string::npos);
  EXPECT_EQ(screen.attr(0, 0), term::attrFromPair("W+/R"));
  // Heading line blank in white on blue.
  EXPECT_EQ(screen.row(1), std::string(80, ' '));
  EXPECT_EQ(screen.attr(1, 40), term::attrFromPair("W+/B"));
  // The rows between are "░" in "N+/W".
  for (int r = 2; r < 29; ++r) {
    EXPECT_EQ(screen.row(r), repeat("░", 80)) << "row " << r;
  }
  EXPECT_EQ(screen.attr(15, 10), term::attrFromPair("N+/W"));
  // Last row: the date from column 1, the clock at the right end.
  EXPECT_EQ(screen.text(29, 1, 13), "System Date: ");
  EXPECT_EQ(screen.text(29, 61, 13), "System Time: ");
  EXPECT_EQ(screen.text(29, 76, 1), ":");
}

TEST(ResetScreen, DefaultTitleIsSixtySixBlanks) {
  test::HeadlessConsole screen;
  resetScreen();
  EXPECT_EQ(screen.row(0), "*****" + std::string(70, ' ') + "*****");
}

TEST(ResetScreen, KeepsTheCallersColour) {
  test::HeadlessConsole screen;
  term::console().setColour("GR+/B,N/BG,,,GR+/B");
  resetScreen("X");
  EXPECT_EQ(term::console().colour().standard(), term::attrFromPair("GR+/B"));
}

TEST(HeadingAndLegend, AreCentredOnTheirRows) {
  test::HeadlessConsole screen;
  resetScreen("X");
  centreTop("SET DATE DISPLAY FORMAT STYLE", "W+/B,N/BG,,,W+/B");
  EXPECT_EQ(screen.text(1, 25, 29), "SET DATE DISPLAY FORMAT STYLE");
  centreBot("<Esc> = EXIT");
  EXPECT_EQ(screen.text(29, 34, 12), "<Esc> = EXIT");
  // The clock is gone from the legend line.
  EXPECT_EQ(screen.text(29, 61, 18), std::string(18, ' '));
}

TEST(Clock, ShowsHoursBlankPaddedAndTwoDigitMinutes) {
  EXPECT_EQ(clockText(0, 7), " 0:07");
  EXPECT_EQ(clockText(9, 5), " 9:05");
  EXPECT_EQ(clockText(14, 30), "14:30");
  EXPECT_EQ(clockText(23, 59), "23:59");
}

TEST(Clock, IsRedrawnByThePeriodicActionWhileAMenuWaits) {
  test::HeadlessConsole screen;
  resetScreen("X");
  showTheTime(false);
  ASSERT_EQ(screen.text(29, 61, 13), std::string(13, ' '));
  ui::PromptMenu menu;
  menu.add(5, 5, "One");
  screen.waitSeconds(59).press(key::F9).waitSeconds(2).press(key::F9).press(key::Enter);
  std::vector<std::string> seen;
  term::console().setHotKey(
      key::F9, [&](const term::WaitContext&) { seen.push_back(screen.text(29, 61, 13)); });
  ASSERT_TRUE(znOnTick1(60, "ShowTheTime"));
  EXPECT_TRUE(screen.run([&] { menu.run(); }));
  znOnTick1(0);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::string(13, ' '));  // 59 s: not yet
  EXPECT_EQ(seen[1], "System Time: ");       // 61 s: drawn
}

// The date line keeps up with the clock: a menu left waiting past midnight
// shows the new day beside the new time, and a shorter date leaves nothing
// of the longer one behind.
TEST(Clock, PastMidnightTheDateIsRedrawnWithTheTime) {
  test::HeadlessConsole screen;
  const test::WallClock clock(2026, 9, 30, 23, 59, 30);  // a Wednesday
  resetScreen("X");
  ASSERT_EQ(screen.text(29, 0, 80), " System Date: Wednesday, 30 September 2026" +
                                        std::string(19, ' ') + "System Time: 23:59 ");
  ui::PromptMenu menu;
  menu.add(5, 5, "One");
  screen.waitSeconds(61).press(key::F9).press(key::Enter);
  std::string seen;
  term::console().setHotKey(key::F9,
                            [&](const term::WaitContext&) { seen = screen.text(29, 0, 80); });
  ASSERT_TRUE(znOnTick1(60, "ShowTheTime"));
  EXPECT_TRUE(screen.run([&] { menu.run(); }));
  znOnTick1(0);
  EXPECT_EQ(seen, " System Date: Thursday, 1 October 2026" + std::string(23, ' ') +
                      "System Time:  0:00 ");
}

TEST(PeriodicAction, UnknownNameArmsNothingAndZeroDisarms) {
  test::HeadlessConsole screen;
  EXPECT_FALSE(znOnTick1(60, "NoSuchOperation"));
  EXPECT_FALSE(term::console().periodicActionArmed());
  EXPECT_TRUE(znOnTick2(60, "ErrorBeep"));
  EXPECT_TRUE(term::console().periodicActionArmed());
  EXPECT_TRUE(znOnTick1(0));
  EXPECT_FALSE(term::console().periodicActionArmed());
}

TEST(Boxes, DisplayBoxFramesTheTextAreaAndShadowsIt) {
  test::HeadlessConsole screen;
  term::console().setColour("B/BG,BG+/N,,,B/BG");
  term::console().clear(term::attrFromPair("W/B"));
  displayBox({10, 20, 12, 40});
  EXPECT_EQ(screen.text(9, 18, 1), "╒");
  EXPECT_EQ(screen.text(13, 42, 1), "╛");
  EXPECT_EQ(screen.attr(11, 25), term::attrFromPair("B/BG"));
  // Shadow: the row below from left + 2, and two columns at the right.
  EXPECT_EQ(screen.attr(14, 20), term::kPlainAttr);
  EXPECT_EQ(screen.attr(14, 19), term::attrFromPair("W/B"));
  EXPECT_EQ(screen.attr(10, 43), term::kPlainAttr);
  EXPECT_EQ(screen.attr(10, 44), term::kPlainAttr);
  EXPECT_EQ(screen.attr(10, 45), term::attrFromPair("W/B"));
}

TEST(Boxes, AttribSetRecoloursAndKeepsCharacters) {
  test::HeadlessConsole screen;
  term::console().say(3, 3, "Hello");
  attribSet(3, 3, 3, 7, term::attrFromPair("W+/R"));
  EXPECT_EQ(screen.text(3, 3, 5), "Hello");
  EXPECT_EQ(screen.attr(3, 5), term::attrFromPair("W+/R"));
}

TEST(ScreenImage, RestoresEveryCell) {
  test::HeadlessConsole screen;
  resetScreen("A");
  const ScreenImage image = screenSave();
  const std::string before = screen.dump();
  term::console().clear(term::attrFromPair("w/n"));
  screenRest(image);
  EXPECT_EQ(screen.dump(), before);
}

}  // namespace
}  // namespace tlr::kit
