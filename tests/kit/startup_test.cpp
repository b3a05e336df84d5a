// Start-up settings, hot keys, F1's binding, the disk-space rule, Alt-C
// and the emergency exit.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "kit/dialogs.h"
#include "kit/startup.h"
#include "platform/term/console.h"
#include "platform/ui/prompt_menu.h"
#include "platform/xbase/date.h"
#include "tests/support/headless.h"

namespace tlr::kit {
namespace {

namespace key = term::key;

// The program's end, caught so the test goes on.
struct ProgramEnded {
  // The status passed to the exit handler: 1 after too little disk space, 0 after Alt-C and "Yes".
  int status;
};

// While one of these lives, a request to end the program becomes an exception. The code that asked
// to end is left at once, and the test can look at the screen and the status afterwards.
class ExitCatcher {
 public:
  ExitCatcher() {
    // The handler must throw: one that merely returned would give control back to the code that
    // wanted to end.
    setExitHandler([](int status) { throw ProgramEnded{status}; });
  }
  // Puts in an empty handler, not the one found at construction, so two catchers must not overlap:
  // the first to go would disarm the other.
  ~ExitCatcher() { setExitHandler({}); }
};

TEST(SpaceVerdict, WarnsBelowFourMillionAndStopsBelowOneMillion) {
  struct Case {
    std::uint64_t freeBytes;
    SpaceVerdict expected;
  };
  // Each limit is tried on both sides. 4,096,000 bytes are still Enough and one byte less is Low;
  // 1,024,000 are still Low and one byte less is Insufficient.
  const Case cases[] = {
      {4'096'000, SpaceVerdict::Enough}, {4'095'999, SpaceVerdict::Low},
      {1'024'000, SpaceVerdict::Low},    {1'023'999, SpaceVerdict::Insufficient},
      {0, SpaceVerdict::Insufficient},   {100'000'000'000ULL, SpaceVerdict::Enough},
  };
  for (const Case& c : cases) EXPECT_EQ(spaceVerdict(c.freeBytes), c.expected) << c.freeBytes;
}

// A low figure only warns and the start goes on; too little ends the
// program, and as a failure.
TEST(CheckForSpace, TooLittleEndsTheProgramWithAFailureStatus) {
  struct Case {
    std::uint64_t freeBytes;
    const char* shown;               // nullptr: nothing
    std::optional<int> endedStatus;  // nothing: the start goes on
  };
  const Case cases[] = {
      {4'096'000, nullptr, std::nullopt},
      {1'024'000, "WARNING:  Available disk-space dangerously low.", std::nullopt},
      {1'023'999, "WARNING:  Using library SysExit() function not application specific!", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.freeBytes);
    // A new console for each case, so the text and tones of the case before cannot count for this
    // one.
    test::HeadlessConsole screen;
    ExitCatcher catcher;
    screen.waitSeconds(31).waitSeconds(6);  // the message's wait, then the exit's
    std::optional<int> status;
    // The exception is caught inside the function that run() drives, so run() returns normally and
    // its own result can be checked too.
    EXPECT_TRUE(screen.run([&] {
      try {
        checkForSpace(c.freeBytes);
      } catch (const ProgramEnded& end) {
        status = end.status;
      }
    }));
    // Checks both outcomes at once: an empty status equals std::nullopt when the start went on.
    EXPECT_EQ(status, c.endedStatus);
    if (c.shown != nullptr) {
      EXPECT_TRUE(screen.contains(c.shown)) << screen.dump();
      EXPECT_EQ(screen.tones().size(), 1u);
    } else {
      EXPECT_TRUE(screen.tones().empty());
    }
  }
}

TEST(StdStartup, AppliesTheSettingsAndDrawsAnEmptyFrame) {
  test::HeadlessConsole screen;
  // Deliberately not the style expected below, so the check cannot pass on a value left from
  // before.
  xbase::dateSettings().style = xbase::DateStyle::YearMonthDaySlash;
  EXPECT_TRUE(screen.run([] { stdStartup(1946, false, 30); }));
  EXPECT_EQ(term::console().rows(), 30);
  EXPECT_EQ(xbase::dateSettings().style, xbase::DateStyle::DayMonthYearSlash);
  EXPECT_EQ(xbase::dateSettings().epochYear, 1946);
  EXPECT_EQ(term::console().colour().standard(), term::attrFromPair("GR+/B"));
  EXPECT_EQ(term::console().cursorShape(), term::CursorShape::Hidden);
  // Row 29 is the last of the 30, counted from 0; the 13 cells include the blank after the colon.
  EXPECT_EQ(screen.text(29, 1, 13), "System Date: ");
  EXPECT_TRUE(static_cast<bool>(term::console().hotKey(key::AltC)));
  EXPECT_TRUE(static_cast<bool>(term::console().hotKey(key::ShiftF5)));
}

TEST(StdStartup, DefaultsTheEpochToFiftyYearsBack) {
  test::HeadlessConsole screen;
  EXPECT_TRUE(screen.run([] { stdStartup(); }));
  EXPECT_EQ(xbase::dateSettings().epochYear, xbase::Date::today().year() - 50);
  EXPECT_EQ(term::console().rows(), 30);
}

TEST(HotKeys, ShiftF5ReachesTheTechnicalScreenWhileAMenuWaits) {
  test::HeadlessConsole screen;
  int shown = 0;
  setTechnicalScreen([&] { ++shown; });
  ui::PromptMenu menu;
  menu.add(5, 5, "One");
  // Queued before the start-up, which must read no key: both are meant for the menu.
  screen.press({key::ShiftF5, key::Enter});
  EXPECT_TRUE(screen.run([] { stdStartup(); }));
  EXPECT_TRUE(screen.run([&] { EXPECT_EQ(menu.run(), 1); }));
  EXPECT_EQ(shown, 1);
  // The function refers to the local counter, so it must go before the test ends.
  setTechnicalScreen({});
}

TEST(AltC, NoReturnsToTheWaitingMenuWithTheScreenAsItWas) {
  test::HeadlessConsole screen;
  ExitCatcher catcher;
  ui::PromptMenu menu;
  menu.add(5, 5, "One");
  menu.add(6, 5, "Two");
  std::string during;
  std::string before;
  screen.press({key::Down, key::AltC, key::Enter /* first pause */, key::Enter /* second */,
                key::F9, key::Enter /* "No" */, key::Enter});
  EXPECT_TRUE(screen.run([] { stdStartup(); }));
  // The box is gone when the menu returns, so F9 copies the screen while the question still waits.
  term::console().setHotKey(key::F9, [&](const term::WaitContext&) { during = screen.dump(); });
  int chosen = 0;
  EXPECT_TRUE(screen.run([&] { chosen = menu.run(); }));
  EXPECT_NE(during.find("Alt-C Pressed:"), std::string::npos);
  EXPECT_NE(during.find("Do you wish to quit this program?"), std::string::npos);
  EXPECT_EQ(chosen, 2);  // the menu kept its place on "Two"
  EXPECT_EQ(screen.tones().size(), 3u);
}

TEST(AltC, YesEndsTheProgramThroughTheEmergencyExit) {
  test::HeadlessConsole screen;
  ExitCatcher catcher;
  ui::PromptMenu menu;
  menu.add(5, 5, "One");
  screen.press({key::AltC, key::Enter, key::Enter, 'Y'}).waitSeconds(6);
  EXPECT_TRUE(screen.run([] { stdStartup(); }));
  bool ended = false;
  try {
    // Called without screen.run(), so the exception comes straight to the catch below.
    menu.run();
  } catch (const ProgramEnded& end) {
    ended = true;
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_TRUE(ended);
  EXPECT_EQ(screen.text(0, 0, 68),
            "WARNING:  Using library SysExit() function not application specific!");
}

TEST(SetHelp, TopicBindingPutBackLeavesF1AsBefore) {
  test::HeadlessConsole screen;
  std::vector<std::string> calls;
  setHelpOperation([&](std::string_view topic, const term::WaitContext& context) {
    calls.push_back(std::string(topic) + "|" + context.operation + "|" + context.field);
  });
  setHelp();  // F1 follows the waiting operation and field
  // Setting a topic returns the action F1 had, which restoreHelp() needs to put it back.
  const term::HotKeyAction before = setHelp("PLAYERS");
  term::console().hotKey(key::F1)({"MAINTPLAYERS", 12, "SURNAME"});
  restoreHelp(before);
  // The same context as before: only the binding can make the two calls differ, and the earlier
  // one passes an empty topic.
  term::console().hotKey(key::F1)({"MAINTPLAYERS", 12, "SURNAME"});
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0], "PLAYERS|MAINTPLAYERS|SURNAME");
  EXPECT_EQ(calls[1], "|MAINTPLAYERS|SURNAME");
  setHelpOperation({});
}

}  // namespace
}  // namespace tlr::kit
