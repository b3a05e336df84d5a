/*
 * Checks that setScrEnv() without an argument returns the present screen state, and that with a
 * saved state it puts that back and returns the one it replaced.
 */
#include "kit/screen_environment.h"

#include <gtest/gtest.h>

#include "tests/support/headless.h"

namespace tlr::kit {
namespace {

TEST(SetScrEnvTest, PutsBackCursorColourPositionAndScreen) {
  test::HeadlessConsole screen;
  term::Console& con = term::console();
  con.setColour("W+/B,N/BG,,,W+/B");
  con.say(3, 5, "Before the error");
  con.setCursorPos(7, 9);
  con.setCursorShape(term::CursorShape::Insert);
  const ScreenEnvironment saved = setScrEnv();

  // Everything that was saved is now changed, so each check below fails if its part is not put
  // back.
  con.setColour("w/n");
  con.clear();
  con.setCursorPos(0, 0);
  con.setCursorShape(term::CursorShape::Hidden);
  const ScreenEnvironment during = setScrEnv(saved);

  EXPECT_EQ(screen.text(3, 5, 16), "Before the error");
  EXPECT_EQ(con.cursorRow(), 7);
  EXPECT_EQ(con.cursorCol(), 9);
  EXPECT_EQ(con.cursorShape(), term::CursorShape::Insert);
  EXPECT_EQ(con.attr(term::Slot::Standard), saved.colour.standard());
  // What was in force before the call is handed back.
  EXPECT_EQ(during.cursorShape, term::CursorShape::Hidden);
  EXPECT_EQ(during.row, 0);
}

}  // namespace
}  // namespace tlr::kit
