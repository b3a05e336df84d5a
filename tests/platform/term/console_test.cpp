/*
 * Drives the shared console against a headless screen with a scripted keyboard and virtual time. A
 * test creates the screen before it uses console(), queues keys and pauses, and runs its reads
 * inside screen.run(), which reports a failure when a read waits for a key that the script does
 * not have. Time moves on through the waits themselves, so hours pass without real delay and tick
 * counts can be checked exactly. What was drawn is read back from the screen as text and
 * attributes.
 */
#include "platform/term/console.h"

#include <gtest/gtest.h>

#include "platform/term/cp437.h"
#include "tests/support/headless.h"

namespace tlr::term {
namespace {

using test::HeadlessConsole;

TEST(ConsoleDrawing, SayUsesTheSlotOfTheCurrentColourString) {
  HeadlessConsole screen;
  auto& con = console();
  // setColour returns the string in force until now, so the caller can put it back, as the end of
  // this test does.
  const ColourString before = con.setColour("GR+/B,N/BG,,,GR+/B");
  con.say(3, 5, "Name:");
  con.say(3, 11, "Smith", Slot::Enhanced);
  con.say(4, 5, "alert", attrFromPair("W+/R"));
  // Given a whole colour string, say uses its standard pair: B/BG is 1 + 3 * 16 = 0x31.
  con.say(5, 5, "dialog", ColourString("B/BG,BG+/N,,,B/BG"));
  EXPECT_EQ(screen.text(3, 5, 11), "Name: Smith");
  EXPECT_EQ(screen.attr(3, 5).value, 30);
  EXPECT_EQ(screen.attr(3, 11).value, 48);
  EXPECT_EQ(screen.attr(4, 5).value, 79);
  EXPECT_EQ(screen.attr(5, 5).value, 0x31);
  EXPECT_EQ(con.cursorRow(), 5);
  // The cursor stops behind the last text: column 5 plus the six letters of "dialog" is 11.
  EXPECT_EQ(con.cursorCol(), 11);
  con.setColour(before);
  EXPECT_EQ(con.colour().standard().value, 7);
}

TEST(ConsoleDrawing, EmptyPairsKeepTheirCurrentValues) {
  HeadlessConsole screen;
  auto& con = console();
  con.setColour("GR+/B , N/BG , B/B , W+/B , GR+/B , N/BG , R+/B , R+/BG");
  // The new string is laid over the current one. Pairs 1, 2 and 5 change, while 3 and 8 keep 17
  // and 60.
  con.setColour("W+/R,W+/B,,,W+/R");
  EXPECT_EQ(con.colour().pair(1).value, 79);
  EXPECT_EQ(con.colour().pair(3).value, 17);
  EXPECT_EQ(con.colour().pair(8).value, 60);
}

TEST(ConsoleDrawing, RecolouringARowKeepsItsText) {
  HeadlessConsole screen;
  auto& con = console();
  con.setColour("GR+/B , N/BG , B/B , W+/B , GR+/B , N/BG , R+/B , R+/BG");
  con.say(10, 2, cp437(" 1 │ Smith  │  -12"));
  con.recolour(10, 2, 10, 40, con.colour().enhanced());
  EXPECT_EQ(screen.text(10, 2, 18), " 1 │ Smith  │  -12");
  // The right column belongs to the area, so columns 2 to 40 make 39 cells. Column 41 keeps the
  // start-up colour.
  for (const Attr a : screen.rowAttrs(10, 2, 39)) EXPECT_EQ(a.value, 48);
  EXPECT_EQ(screen.attr(10, 41).value, 7);
}

TEST(ConsoleDrawing, BatchShowsTheFrameOnce) {
  HeadlessConsole screen;
  auto& con = console();
  const int before = screen.backend().presentCount();
  {
    Console::Batch outer;
    con.clear(attrFromPair("w/n"));
    {
      // The end of an inner batch must not show a half-drawn screen. Only the end of the outermost
      // one presents the frame, and only once.
      Console::Batch inner;
      con.box(2, 2, 10, 40);
      con.shadow(2, 2, 10, 40);
    }
    con.say(1, 1, "heading");
    EXPECT_EQ(screen.backend().presentCount(), before);
  }
  EXPECT_EQ(screen.backend().presentCount(), before + 1);
}

TEST(ConsoleRows, SwitchesTo43Or50RowsAndFallsBackWhenTheDeviceCannot) {
  HeadlessConsole screen;
  auto& con = console();
  EXPECT_EQ(con.rows(), 30);
  EXPECT_TRUE(con.setRows(50));
  EXPECT_EQ(con.lastRow(), 49);
  con.say(49, 0, "last");
  EXPECT_EQ(screen.text(49, 0, 4), "last");
  EXPECT_TRUE(con.setRows(30));
  // With no extra row modes the device cannot follow. setRows then returns false and leaves the
  // present 30 rows as they are.
  screen.backend().setExtraRowModes({});
  EXPECT_FALSE(con.setRows(43));
  EXPECT_EQ(con.rows(), 30);
}

TEST(ConsoleKeys, TypedKeysComeBackInOrderAndSetTheLastKey) {
  HeadlessConsole screen;
  screen.press({key::F1, key::ShiftF5, key::AltC}).type("a£");
  auto& con = console();
  EXPECT_TRUE(screen.run([&] {
    EXPECT_EQ(con.waitKey(), key::F1);
    EXPECT_EQ(con.waitKey(), key::ShiftF5);
    EXPECT_EQ(con.waitKey(), key::AltC);
    EXPECT_EQ(con.lastKey(), key::AltC);
    EXPECT_EQ(con.waitKey(), 'a');
    // The pound sign was typed as UTF-8, but a read returns its code page byte, 156.
    EXPECT_EQ(con.waitKey(), 156);
  }));
  con.setLastKey(key::CtrlBackspace);
  EXPECT_EQ(con.lastKey(), 127);
}

TEST(ConsoleKeys, StuffedKeysComeFirstAndClearingDropsThem) {
  HeadlessConsole screen;
  screen.press('x');
  auto& con = console();
  EXPECT_TRUE(screen.run([&] {
    // Stuffed keys come out in the order they went in, ahead of the scripted 'x', for waitKey and
    // pollKey alike.
    con.stuffKey(key::CtrlW);
    con.stuffKey(key::PgDn);
    EXPECT_EQ(con.waitKey(), key::CtrlW);
    EXPECT_EQ(con.pollKey(), key::PgDn);
    con.stuffKeys("ab");
    con.clearTypeAhead();
    EXPECT_TRUE(con.typeAheadEmpty());
    EXPECT_EQ(con.waitKey(), 'x');  // typed later, so clearing did not drop it
  }));
}

TEST(ConsoleKeys, TimedReadTimesOutInVirtualTime) {
  HeadlessConsole screen;
  screen.waitSeconds(10).press(key::Enter);
  auto& con = console();
  EXPECT_TRUE(screen.run([&] {
    const Ticks start = con.now();
    // The first read gives up after 5 s and also sets the last key to None. The second starts
    // there, so the key scripted for 10 s reaches it after 5 s more.
    EXPECT_EQ(con.waitKey(5), key::None);
    EXPECT_EQ(con.lastKey(), key::None);
    EXPECT_EQ(con.now() - start, ticksFromSeconds(5));
    EXPECT_EQ(con.waitKey(30), key::Enter);  // pressed 10 s after the first read
    EXPECT_EQ(con.now() - start, ticksFromSeconds(10));
    EXPECT_EQ(con.waitKey(2), key::None);  // script over, but the read has a limit
  }));
}

TEST(ConsoleKeys, PollingDoesNotWait) {
  HeadlessConsole screen;
  screen.waitTicks(3).press('k');
  auto& con = console();
  EXPECT_TRUE(screen.run([&] {
    // A poll that finds no key lets one tick pass, so three ticks before 'k' make three empty
    // polls. If time stood still, this loop would never end.
    int polls = 0;
    while (con.pollKey() != 'k') ++polls;
    EXPECT_EQ(polls, 3);
  }));
}

TEST(ConsoleKeys, ARunOutScriptFailsWithTheScreen) {
  HeadlessConsole screen;
  screen.press(key::Enter);
  auto& con = console();
  const auto result = screen.run([&] {
    con.say(4, 10, "Is this the correct result?");
    con.waitKey();
    con.waitKey();  // nothing left to press
  });
  EXPECT_FALSE(result);
  // The failure message holds the screen by rows, so one can see where the script got stuck. Row 4
  // starts with ten blanks because the text was put at column 10.
  EXPECT_NE(std::string(result.message()).find(" 4|          Is this the correct result?"),
            std::string::npos)
      << result.message();
}

TEST(ConsoleKeys, ARunOutScriptStillFailsWhenTheProgramCatchesIt) {
  HeadlessConsole screen;
  auto& con = console();
  const auto result = screen.run([&] {
    // The body swallows the exception of each read and ends normally. The run must remember that
    // the script ran dry and fail all the same.
    for (int i = 0; i < 3; ++i) {
      try {
        con.waitKey();
      } catch (const std::exception&) {
        // a careless recovery point
      }
    }
  });
  EXPECT_FALSE(result);
}

TEST(ConsoleKeys, EndlessTimedReadsAfterTheScriptGiveUp) {
  HeadlessConsole screen;
  auto& con = console();
  const auto result = screen.run([&] {
    // Timed reads may go on after the script is over, so this loop would never stop by itself. A
    // limit on waiting without keys ends it.
    while (con.waitKey(1) == key::None) {
    }
  });
  EXPECT_FALSE(result);
}

// A long run (a benchmark saving thousands of matches) whose script runs
// dry for a second at a time, and gets its next keys, has not idled: the
// limit is on one stretch of waiting without keys, not on the run's sum.
TEST(ConsoleKeys, ShortIdleStretchesBetweenKeysNeverAddUpToGivingUp) {
  HeadlessConsole screen;
  auto& con = console();
  EXPECT_TRUE(screen.run([&] {
    // 7200 rounds with one idle second each come to about two hours, well past the hour that the
    // last check asks for.
    for (int step = 0; step < 2 * 3600; ++step) {
      screen.press(key::Enter);
      EXPECT_EQ(con.waitKey(), key::Enter);
      EXPECT_EQ(con.waitKey(1), key::None);  // the script is dry for a second
    }
  }));
  EXPECT_GT(con.now(), ticksFromSeconds(3600));
}

TEST(ConsoleHotKeys, FireOnlyInWidgetWaitsWithTheWaitingContext) {
  HeadlessConsole screen;
  screen.press({key::F1, 'a', key::F1, key::Enter});
  auto& con = console();
  std::vector<std::string> seen;
  con.setHotKey(key::F1, [&](const WaitContext& c) {
    seen.push_back(c.operation + ":" + std::to_string(c.line) + ":" + c.field);
  });
  EXPECT_TRUE(screen.run([&] {
    const WaitContext context{"ENTERBATNAMES", 120, "MNAME"};
    // F1 runs its action inside this read, which then goes on waiting and returns 'a'. The later
    // plain read hands F1 over as a key, so the action is seen once only.
    EXPECT_EQ(con.readKeyHonouringHotKeys(context), 'a');
    EXPECT_EQ(con.waitKey(), key::F1);  // a plain read returns it
    EXPECT_EQ(con.readKeyHonouringHotKeys(context), key::Enter);
  }));
  EXPECT_EQ(seen, std::vector<std::string>{"ENTERBATNAMES:120:MNAME"});
}

TEST(ConsoleHotKeys, RebindingReturnsThePreviousActionToPutBack) {
  HeadlessConsole screen;
  auto& con = console();
  std::string fired;
  con.setHotKey(key::F1, [&](const WaitContext&) { fired += "general "; });
  const HotKeyAction previous =
      con.setHotKey(key::F1, [&](const WaitContext&) { fired += "topic "; });
  ASSERT_TRUE(previous);
  // The first F1 meets the newer action, and the second comes after the older one was put back.
  // The letters are there to end each read.
  screen.press({key::F1, 'x', key::F1, 'y'});
  EXPECT_TRUE(screen.run([&] {
    con.readKeyHonouringHotKeys({});
    con.setHotKey(key::F1, previous);
    con.readKeyHonouringHotKeys({});
  }));
  EXPECT_EQ(fired, "topic general ");
  EXPECT_FALSE(con.setHotKey(key::F2, {}));
}

TEST(ConsoleHotKeys, AnActionsOwnKeyIsAPlainKeyInsideIt) {
  HeadlessConsole screen;
  auto& con = console();
  int depth = 0;
  int inner = 0;
  // The first Alt-C starts this action and the second is read inside it as a plain key. If it
  // fired again, the action would call itself and depth would reach 2. The 'n' then ends the outer
  // read.
  con.setHotKey(key::AltC, [&](const WaitContext&) {
    ++depth;
    inner = con.readKeyHonouringHotKeys({"ALTC", 1, ""});
  });
  screen.press({key::AltC, key::AltC, 'n'});
  EXPECT_TRUE(screen.run([&] { EXPECT_EQ(con.readKeyHonouringHotKeys({}), 'n'); }));
  EXPECT_EQ(depth, 1);
  EXPECT_EQ(inner, key::AltC);
}

TEST(ConsolePeriodicAction, RunsEvery1092TicksOfWaitingForSixtySeconds) {
  HeadlessConsole screen;
  auto& con = console();
  EXPECT_EQ(ticksFromSeconds(60), 1092);
  std::vector<Ticks> runs;
  const Ticks armed = con.now();
  con.setPeriodicAction([&] { runs.push_back(con.now() - armed); }, ticksFromSeconds(60));
  // 'a' comes one tick before the first run is due. 'b' comes at 1091 + 1093 + 1092 = 3276, the
  // very tick of the third run, so the action must run before the key is returned. The 5000 ticks
  // before 'c' show that clearing stops it.
  screen.waitTicks(1091).press('a').waitTicks(1093 + 1092).press('b').waitTicks(5000).press('c');
  EXPECT_TRUE(screen.run([&] {
    EXPECT_EQ(con.waitKey(), 'a');
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(con.waitKey(), 'b');
    EXPECT_EQ(runs, (std::vector<Ticks>{1092, 2184, 3276}));
    con.clearPeriodicAction();
    EXPECT_EQ(con.waitKey(), 'c');
  }));
  EXPECT_EQ(runs.size(), 3u);
}

TEST(ConsolePeriodicAction, RunsDuringTimedReadsAndArmingAgainRestartsTheCount) {
  HeadlessConsole screen;
  auto& con = console();
  int first = 0, second = 0;
  con.setPeriodicAction([&] { ++first; }, 10);
  screen.waitTicks(100);
  EXPECT_TRUE(screen.run([&] {
    con.waitKey(25.0 / kTicksPerSecond);  // 25 ticks: runs at 10 and 20
    // Armed at tick 25, the new action runs at 35, and the read ends at 40. Had the old count gone
    // on, it would already be due at 30.
    con.setPeriodicAction([&] { ++second; }, 10);
    con.waitKey(15.0 / kTicksPerSecond);  // the new one runs at 10
  }));
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
}

TEST(ConsoleSound, TonesAreRecordedInOrder) {
  HeadlessConsole screen;
  auto& con = console();
  con.tone(100, 4);
  con.tone(300, 1.5);
  // A tone of no length is still recorded.
  con.tone(125, 0);
  EXPECT_EQ(screen.tones(), (std::vector<ToneRecord>{{100, 4}, {300, 1.5}, {125, 0}}));
}

TEST(ConsoleCursor, ShapeAndPositionReachTheDevice) {
  HeadlessConsole screen;
  auto& con = console();
  EXPECT_EQ(con.setCursorShape(CursorShape::Hidden), CursorShape::Normal);
  con.setCursorPos(7, 12);
  EXPECT_EQ(screen.backend().cursorShape(), CursorShape::Hidden);
  EXPECT_EQ(screen.backend().cursorRow(), 7);
  EXPECT_EQ(screen.backend().cursorCol(), 12);
}

TEST(Keys, NamesAndControlCodes) {
  EXPECT_EQ(key::ctrl('W'), 23);
  EXPECT_EQ(key::ctrl('a'), 1);
  EXPECT_EQ(key::name(key::F1), "F1");
  EXPECT_EQ(key::name(key::F10), "F10");
  EXPECT_EQ(key::name(key::ShiftF5), "Shift-F5");
  EXPECT_EQ(key::name(key::AltC), "Alt-C");
  // Control codes with a key of their own take its name, so 13 is Enter and not Ctrl-M. Printable
  // bytes appear as their character in quotes.
  EXPECT_EQ(key::name(23), "Ctrl-W");
  EXPECT_EQ(key::name(13), "Enter");
  EXPECT_EQ(key::name(156), "'£'");
}

}  // namespace
}  // namespace tlr::term
