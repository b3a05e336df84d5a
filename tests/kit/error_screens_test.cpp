// The error windows, the printer wait and the fatal path's notice and
// details screen, driven headless with the screens installed as the error
// handler's hooks.

#include "kit/error_screens.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "kit/error_handler.h"
#include "kit/operation_frame.h"
#include "kit/print_device.h"
#include "kit/screen_frame.h"
#include "platform/term/backend.h"
#include "platform/term/console.h"
#include "tests/support/headless.h"

namespace tlr::kit {
namespace {

namespace fs = std::filesystem;
namespace key = term::key;

term::Attr colour(std::string_view pair) {
  return term::attrFromPair(pair);
}

// Copies the whole screen each time the spare key is pressed while a widget
// waits, so a test can read windows that are gone when the call returns.
struct ScreenGrab {
  std::vector<term::Screen> shots;
  explicit ScreenGrab(int hotKey = key::F9) {
    term::console().setHotKey(
        hotKey, [this](const term::WaitContext&) { shots.push_back(term::console().screen()); });
  }
  static bool contains(const term::Screen& shot, std::string_view cp437) {
    for (int r = 0; r < shot.rows(); ++r) {
      if (shot.text(r).find(cp437) != std::string::npos) return true;
    }
    return false;
  }
};

// An error raised inside a marked operation, so its trace starts there.
RuntimeError errorInsideSaveMatchData() {
  TLR_OP("SAVEMATCHDATA");
  ErrorRecord record;
  record.genCode = kGenOther;
  record.description = "Test failure";
  return RuntimeError(record);
}

// An error nine operations deep: a trace longer than its window.
RuntimeError errorNested(int depth) {
  TLR_OP("NEST");
  if (depth > 1) return errorNested(depth - 1);
  ErrorRecord record;
  record.description = "Deep failure";
  return RuntimeError(record);
}

// A headless screen with the standard frame drawn (the screen of the
// error), the error screens installed and the log in a fresh folder.
class ErrorScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "tlr-errscreen-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    log_ = folder_ / "ERROR.LOG";
    errorSys("APPLICATION", log_);
    installErrorScreens();
    resetScreen("TITLE");
    applicationScreen_ = screen_.dump();
  }
  void TearDown() override {
    setErrorHandlerHooks({});
    errorSys();
    setPrinterReadyCheck({});
    setErrorReportPrinter({});
    printDevice().close();
    printDevice().setOn(false);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  std::string readFile(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  int reportsLogged() const {
    const std::string text = readFile(log_);
    int count = 0;
    for (auto at = text.find("ErrorSaver:"); at != std::string::npos;
         at = text.find("ErrorSaver:", at + 1)) {
      ++count;
    }
    return count;
  }
  bool heard(double hertz, double ticks) const {
    for (const auto& tone : screen_.tones()) {
      if (tone.frequencyHz == hertz && tone.ticks == ticks) return true;
    }
    return false;
  }

  test::HeadlessConsole screen_;
  fs::path folder_;
  fs::path log_;
  std::string applicationScreen_;
};

// ---- The printer wait -------------------------------------------------

TEST_F(ErrorScreensTest, PrinterWaitShowsItsBoxAndEscAbandons) {
  std::optional<term::Screen> shown;
  int asked = 0;
  screen_.press(key::Esc);
  bool ready = true;
  EXPECT_TRUE(screen_.run([&] {
    ready = printerReady(true, [&] {
      if (asked++ == 0) shown = term::console().screen();
      return false;
    });
  }));
  EXPECT_FALSE(ready);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->text(10, 24, 31), "ERROR:  Printer not responding!");
  EXPECT_EQ(shown->text(12, 14, 56), "Possible problems:  No printer connected/available,     ");
  EXPECT_EQ(shown->text(13, 14, 56), "switched off, out of paper, paper-jam, off-line, etc.   ");
  EXPECT_EQ(shown->text(14, 10, 58), "Attempt to fix problem or press <Esc> to abandon printing.");
  // The box spans rows 8 to 16 and columns 6 to 74, white on red.
  EXPECT_EQ(shown->at(8, 6).ch, 0xC9);
  EXPECT_EQ(shown->at(16, 74).ch, 0xBC);
  EXPECT_EQ(shown->at(10, 24).attr, colour("W+/R"));
  EXPECT_EQ(shown->at(15, 40).attr, colour("W+/R"));
  EXPECT_EQ(shown->at(17, 40).ch, 0xB0);  // "░" of the frame below stays
  EXPECT_TRUE(heard(300, 3));
  EXPECT_EQ(screen_.dump(), applicationScreen_);
}

TEST_F(ErrorScreensTest, PrinterWaitEndsWhenThePrinterBecomesReady) {
  struct Case {
    bool redirect;
    bool deviceOnWhileWaiting;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    printDevice().setOn(true);
    int asked = 0;
    bool onWhileWaiting = !c.deviceOnWhileWaiting;
    screen_.waitSeconds(5);  // the user does nothing
    bool ready = false;
    EXPECT_TRUE(screen_.run([&] {
      ready = printerReady(c.redirect, [&] {
        onWhileWaiting = printDevice().on();
        return ++asked == 3;
      });
    }));
    EXPECT_TRUE(ready) << "redirect " << c.redirect;
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(onWhileWaiting, c.deviceOnWhileWaiting) << "redirect " << c.redirect;
    EXPECT_TRUE(printDevice().on()) << "redirect " << c.redirect;
    EXPECT_EQ(screen_.dump(), applicationScreen_);
  }
}

TEST_F(ErrorScreensTest, PrinterErrorRetriesOrAbandonsThroughTheScreens) {
  setPrinterReadyCheck([] { return true; });
  ErrorRecord printer;
  printer.genCode = kGenPrint;
  printer.canRetry = true;
  ErrorOutcome outcome = ErrorOutcome::Quit;
  EXPECT_TRUE(screen_.run([&] { outcome = handleRuntimeError(RuntimeError(printer)); }));
  EXPECT_EQ(outcome, ErrorOutcome::Retry);

  setPrinterReadyCheck({});  // "not ready"
  ScreenGrab grab;
  screen_.press({key::Esc, key::F9, key::Enter});
  EXPECT_TRUE(screen_.run([&] { outcome = handleRuntimeError(RuntimeError(printer)); }));
  EXPECT_EQ(outcome, ErrorOutcome::Abandon);
  ASSERT_EQ(grab.shots.size(), 1u);
  EXPECT_TRUE(ScreenGrab::contains(grab.shots[0], "WARNING:  Print job not completed!"));
  EXPECT_TRUE(ScreenGrab::contains(grab.shots[0], "Print request aborted."));
  EXPECT_TRUE(ScreenGrab::contains(grab.shots[0], "  Cancel  "));
  EXPECT_FALSE(fs::exists(log_));
  EXPECT_EQ(screen_.dump(), applicationScreen_);
}

// ---- The message window -------------------------------------------------

TEST_F(ErrorScreensTest, MessageWindowReturnsTheChoiceOrZeroForEsc) {
  struct Case {
    std::vector<int> keys;
    int expected;
  };
  const Case cases[] = {
      {{key::Enter}, 1},
      {{key::Down, key::Enter}, 2},
      {{key::Down, key::Down, key::Down, key::Enter}, 3},  // stops at the last
      {{key::Esc}, 0},
  };
  for (const Case& c : cases) {
    for (int k : c.keys) screen_.press(k);
    int choice = -1;
    EXPECT_TRUE(screen_.run([&] {
      choice = errMessage(5, 10, std::nullopt, std::nullopt, {"Pick one"}, "W+/B",
                          {"Alpha", "Beta", "Gamma"}, "N/G,G+/N");
    }));
    EXPECT_EQ(choice, c.expected) << "after " << c.keys.size() << " keys";
  }
}

TEST_F(ErrorScreensTest, MessageWindowLaysOutTextRuleAndChoices) {
  ScreenGrab grab;
  screen_.press({key::F9, key::Esc});
  EXPECT_TRUE(screen_.run([&] {
    errMessage(5, 10, std::nullopt, std::nullopt, {"Line one", "Second line"}, "W+/B",
               {"Alpha", "Beta"}, "N/G,G+/N");
  }));
  ASSERT_EQ(grab.shots.size(), 1u);
  const term::Screen& shot = grab.shots[0];
  // Width 11 + 3, height 2 lines + 2 choices + 2: rows 5 to 11, columns 10
  // to 24.
  EXPECT_EQ(shot.at(5, 10).ch, 0xC9);
  EXPECT_EQ(shot.at(5, 24).ch, 0xBB);
  EXPECT_EQ(shot.at(11, 10).ch, 0xC8);
  EXPECT_EQ(shot.at(11, 24).ch, 0xBC);
  EXPECT_EQ(shot.at(7, 10).ch, 0xBA);
  EXPECT_EQ(shot.text(6, 12, 8), "Line one");
  EXPECT_EQ(shot.text(7, 12, 11), "Second line");
  EXPECT_EQ(shot.text(8, 10, 15), "\xC7" + std::string(13, '\xC4') + "\xB6");
  EXPECT_EQ(shot.text(9, 12, 5), "Alpha");
  EXPECT_EQ(shot.text(10, 12, 4), "Beta");
  EXPECT_EQ(shot.at(6, 12).attr, colour("W+/B"));
  EXPECT_EQ(shot.at(8, 15).attr, colour("W+/B"));
  EXPECT_EQ(shot.at(9, 12).attr, colour("G+/N"));  // highlighted
  EXPECT_EQ(shot.at(10, 12).attr, colour("N/G"));
  EXPECT_EQ(shot.at(12, 10).ch, 0xB0);  // nothing drawn below the window
}

TEST_F(ErrorScreensTest, MessageWindowWithoutChoicesStaysAndWaitsForNothing) {
  int result = -1;
  EXPECT_TRUE(screen_.run([&] {
    result = errMessage(2, 3, std::nullopt, std::nullopt, {"abc", "de"}, "W+/B");
  }));
  EXPECT_EQ(result, 0);
  // Height 2 + 1 and width 3 + 3: rows 2 to 5, columns 3 to 9.
  const term::Screen& shown = term::console().screen();
  EXPECT_EQ(shown.at(2, 3).ch, 0xC9);
  EXPECT_EQ(shown.at(5, 9).ch, 0xBC);
  EXPECT_EQ(shown.text(3, 5, 3), "abc");
  EXPECT_EQ(shown.text(4, 5, 2), "de");
  EXPECT_EQ(shown.at(4, 4).attr, colour("W+/B"));
}

TEST_F(ErrorScreensTest, MessageWindowIsCutToTheScreen) {
  EXPECT_TRUE(
      screen_.run([&] { errMessage(25, 70, 10, 20, {"a much longer line than fits"}, "W+/B"); }));
  const term::Screen& shown = term::console().screen();
  EXPECT_EQ(shown.at(25, 70).ch, 0xC9);
  EXPECT_EQ(shown.at(29, 79).ch, 0xBC);
  // The text keeps one blank before the frame.
  EXPECT_EQ(shown.text(26, 72, 7), "a much ");
  EXPECT_EQ(shown.at(26, 78).ch, ' ');
}

// ---- The fatal path -----------------------------------------------------

TEST_F(ErrorScreensTest, FatalErrorShowsTheNoticeAndCtrlBackspaceOpensTheDetails) {
  ScreenGrab grab;
  screen_
      .press({key::F9, key::Enter})  // the notice, answered "Quit"
      .waitSeconds(2.5)              // Ctrl+Backspace just inside the 3 seconds
      .press({key::CtrlBackspace, key::F9, key::Down, key::Enter});  // "Quit Error handler"
  ErrorOutcome outcome = ErrorOutcome::UseDefault;
  const RuntimeError error = errorInsideSaveMatchData();
  EXPECT_TRUE(screen_.run([&] { outcome = handleRuntimeError(error); }));
  EXPECT_EQ(outcome, ErrorOutcome::Quit);
  EXPECT_TRUE(screen_.scriptFinished());
  EXPECT_EQ(reportsLogged(), 1);
  EXPECT_TRUE(heard(400, 2));
  EXPECT_TRUE(heard(200, 6));

  ASSERT_EQ(grab.shots.size(), 2u);
  const term::Screen& notice = grab.shots[0];
  for (const char* line :
       {"WARNING:", "A SYSTEM ERROR HAS OCCURED", "IN THE APPLICATION APPLICATION.",
        "PLEASE CONTACT CUSTOMER SUPPORT", "(see manual for details).",
        "WITH \"ERROR.LOG\" FILE CONTENTS!", "  Quit  "}) {
    EXPECT_TRUE(ScreenGrab::contains(notice, line)) << line;
  }

  const term::Screen& details = grab.shots[1];
  // The application name centred in 60 characters, white on red.
  EXPECT_EQ(details.text(1, 12, 60), std::string(24, ' ') + "APPLICATION" + std::string(25, ' '));
  EXPECT_EQ(details.at(0, 10).ch, 0xC9);
  EXPECT_EQ(details.at(1, 12).attr, colour("W+/R"));
  // The 19 details from row 5, column 4, white on blue.
  EXPECT_EQ(details.text(5, 4, 19), "arg count         0");
  EXPECT_EQ(details.text(10, 4, 30), "description       Test failure");
  EXPECT_EQ(details.text(19, 4, 18), "----------------- ");
  EXPECT_EQ(details.at(5, 4).attr, colour("W+/B"));
  EXPECT_EQ(details.at(4, 2).ch, 0xC9);
  EXPECT_EQ(details.at(25, 46).ch, 0xBC);
  // The trace window and the menu.
  EXPECT_EQ(details.text(5, 50, 27), "Traceback: Procedure (Line)");
  EXPECT_EQ(details.text(7, 50, 15), "SAVEMATCHDATA (");
  EXPECT_EQ(details.at(5, 50).attr, colour("N/G"));
  EXPECT_EQ(details.text(18, 50, 9), "Select...");
  EXPECT_EQ(details.text(20, 50, 23), "Print Error Details    ");
  EXPECT_EQ(details.text(21, 50, 23), "Quit Error handler     ");
  EXPECT_EQ(details.text(22, 50, 23), "View Application Screen");
  EXPECT_EQ(details.at(20, 50).attr, colour("RB/W"));
  EXPECT_EQ(details.at(21, 50).attr, colour("GR+/RB"));
  EXPECT_EQ(details.at(18, 50).attr, colour("GR+/RB"));
  // A short trace needs no help window: the menu took the keys at once.
  EXPECT_FALSE(ScreenGrab::contains(details, "Press <Esc> to continue."));

  // "Quit Error handler" puts back the screen of the error.
  EXPECT_EQ(screen_.dump(), applicationScreen_);
}

TEST_F(ErrorScreensTest, WithoutCtrlBackspaceWithinThreeSecondsNoDetailsScreen) {
  struct Case {
    const char* name;
    std::function<void(test::HeadlessConsole&)> afterNotice;
    bool keyLeftUnread;
  };
  // The case that leaves its key unread comes last.
  const Case cases[] = {
      {"another key", [](test::HeadlessConsole& s) { s.press('x'); }, false},
      {"no key for 3 seconds",
       [](test::HeadlessConsole& s) { s.waitSeconds(3).press(key::CtrlBackspace); }, true},
  };
  for (const Case& c : cases) {
    screen_.press(key::Enter);
    c.afterNotice(screen_);
    ErrorOutcome outcome = ErrorOutcome::UseDefault;
    // Had the details screen opened, it would have waited for keys the
    // script does not hold, and run() would fail.
    EXPECT_TRUE(screen_.run([&] { outcome = handleRuntimeError(errorInsideSaveMatchData()); }))
        << c.name;
    EXPECT_EQ(outcome, ErrorOutcome::Quit) << c.name;
    EXPECT_EQ(!screen_.scriptFinished(), c.keyLeftUnread) << c.name;
    EXPECT_EQ(screen_.dump(), applicationScreen_) << c.name;
  }
  EXPECT_EQ(reportsLogged(), 2);
}

TEST_F(ErrorScreensTest, LongTraceShowsTheHelpWindowAndScrolls) {
  ScreenGrab grab;
  screen_.press({key::Enter, key::CtrlBackspace, key::F9});
  for (int i = 0; i < 8; ++i) screen_.press(key::Down);
  screen_
      .press({key::F9, key::Esc})            // leaves the trace for the menu
      .press({key::Esc, key::F9, key::Esc})  // Esc in the menu: trace and help again
      .press({key::Down, key::Enter});       // "Quit Error handler"
  const RuntimeError error = errorNested(9);
  ASSERT_EQ(error.trace().size(), 9u);
  EXPECT_TRUE(screen_.run([&] { handleRuntimeError(error); }));
  EXPECT_TRUE(screen_.scriptFinished());
  ASSERT_EQ(grab.shots.size(), 3u);
  const term::Screen& first = grab.shots[0];
  EXPECT_EQ(first.text(18, 50, 16), "Use \x18\x19 or <PgUp>");
  EXPECT_EQ(first.text(19, 50, 18), "and <PgDn> keys to");
  EXPECT_EQ(first.text(20, 50, 18), "scroll through the");
  EXPECT_EQ(first.text(21, 50, 18), "traceback window. ");
  EXPECT_EQ(first.text(23, 50, 24), "Press <Esc> to continue.");
  EXPECT_EQ(first.at(18, 50).attr, colour("GR+/GR"));
  // Eight trace rows (7 to 14); the first entry highlighted.
  EXPECT_EQ(first.text(7, 50, 4), "NEST");
  EXPECT_EQ(first.text(14, 50, 4), "NEST");
  EXPECT_EQ(first.at(7, 50).attr, colour("G+/N"));
  EXPECT_EQ(first.at(14, 50).attr, colour("N/G"));
  // After eight moves down the ninth entry is highlighted on the last row.
  const term::Screen& scrolled = grab.shots[1];
  EXPECT_EQ(scrolled.at(14, 50).attr, colour("G+/N"));
  EXPECT_EQ(scrolled.at(7, 50).attr, colour("N/G"));
  // Esc in the menu brought the help window and the trace back.
  EXPECT_EQ(grab.shots[2].text(23, 50, 24), "Press <Esc> to continue.");
  EXPECT_EQ(screen_.dump(), applicationScreen_);
}

TEST_F(ErrorScreensTest, PrintErrorDetailsSendsThePrintedReportAndTheMenuComesBack) {
  std::vector<std::vector<std::string>> printed;
  setErrorReportPrinter([&](const std::vector<std::string>& lines) { printed.push_back(lines); });
  ScreenGrab grab;
  screen_.press({key::Enter, key::CtrlBackspace, key::Enter, key::F9, key::Down, key::Enter});
  EXPECT_TRUE(screen_.run([&] { handleRuntimeError(errorInsideSaveMatchData()); }));
  ASSERT_EQ(printed.size(), 1u);
  const std::vector<std::string>& report = printed[0];
  ASSERT_FALSE(report.empty());
  EXPECT_EQ(report.front(), std::string(70, '='));
  EXPECT_EQ(report.back(),
            "- END - END - END - END - END - END - END - END - END - END - END - END "
            "- END ");
  bool traced = false;
  for (const std::string& line : report) {
    EXPECT_EQ(line.find("PROBLEM :-"), std::string::npos);
    EXPECT_EQ(line.find('\f'), std::string::npos);
    traced = traced || line.rfind(" SAVEMATCHDATA (", 0) == 0;
  }
  EXPECT_TRUE(traced);
  ASSERT_EQ(grab.shots.size(), 1u);
  EXPECT_EQ(grab.shots[0].text(20, 50, 23), "Print Error Details    ");
  EXPECT_EQ(screen_.dump(), applicationScreen_);
}

TEST_F(ErrorScreensTest, PrintedReportGoesToThePrintDeviceByDefault) {
  const fs::path file = folder_ / "REPORT.TXT";
  ASSERT_TRUE(printDevice().open(file));
  printDevice().setOn(false);  // output on the screen when the error came
  printErrorReport({"First line", "Second line"});
  EXPECT_FALSE(printDevice().on());
  printDevice().close();
  const std::string text = readFile(file);
  const auto first = text.find("First line");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(text.find("Second line", first), std::string::npos);
  // The report starts with a line break.
  EXPECT_LT(text.find('\n'), first);
}

TEST_F(ErrorScreensTest, ViewApplicationScreenBlinksErrorOverTheScreenOfTheError) {
  // The view waits for any key; the script ends there, so the screen is
  // read as the view left it.
  screen_.press({key::Enter, key::CtrlBackspace, key::Down, key::Down, key::Enter});
  EXPECT_THROW(handleRuntimeError(errorInsideSaveMatchData()), term::KeyScriptExhausted);
  const term::Screen& shown = term::console().screen();
  EXPECT_EQ(shown.text(0, 0, 6), "ERROR!");
  EXPECT_EQ(shown.at(0, 0).attr, colour("W+*/R"));
  // Below the title bar the screen is the one of the error (dump rows are
  // numbered lines; the first is row 0).
  std::istringstream before(applicationScreen_);
  std::istringstream now(screen_.dump());
  std::string beforeRow, nowRow;
  std::getline(before, beforeRow);
  std::getline(now, nowRow);
  while (std::getline(before, beforeRow) && std::getline(now, nowRow)) {
    EXPECT_EQ(nowRow, beforeRow);
  }
}

TEST_F(ErrorScreensTest, AfterTheViewAKeyBringsTheDetailsScreenBack) {
  ScreenGrab grab;
  screen_.press({key::Enter, key::CtrlBackspace, key::Down, key::Down, key::Enter, 'x', key::F9,
                 key::Down, key::Enter});
  EXPECT_TRUE(screen_.run([&] { handleRuntimeError(errorInsideSaveMatchData()); }));
  ASSERT_EQ(grab.shots.size(), 1u);
  EXPECT_EQ(grab.shots[0].text(5, 4, 19), "arg count         0");
  EXPECT_FALSE(ScreenGrab::contains(grab.shots[0], "ERROR!"));
  EXPECT_EQ(screen_.dump(), applicationScreen_);
}

}  // namespace
}  // namespace tlr::kit
