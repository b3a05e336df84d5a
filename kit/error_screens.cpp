#include "kit/error_screens.h"

#include "kit/console_state.h"
#include "kit/text_layout.h"

#include <algorithm>
#include <utility>

#include "kit/dialogs.h"
#include "kit/error_handler.h"
#include "kit/print_device.h"
#include "kit/screen_frame.h"
#include "platform/term/console.h"
#include "platform/ui/list_chooser.h"

namespace tlr::kit {
namespace {

namespace key = term::key;

// "╔═╗║╝═╚║": the error windows are framed in double lines all round, so
// that the rule under a window's text joins the frame with "╟" and "╢".
constexpr std::string_view kDoubleFrame = "\xC9\xCD\xBB\xBA\xBC\xCD\xC8\xBA";
constexpr char kRuleLeft = '\xC7';   // ╟
constexpr char kRuleLine = '\xC4';   // ─
constexpr char kRuleRight = '\xB6';  // ╢

// How often the printer wait asks the printer again while no key comes.
constexpr double kPrinterPollSeconds = 0.25;
// How long the fatal path waits for Ctrl+Backspace before the program ends.
constexpr double kDetailsKeySeconds = 3;

struct ScreensState {
  PrinterReadyCheck printerCheck;
  ErrorReportPrinter reportPrinter;
};

ScreensState& screensState() {
  static ScreensState instance;
  return instance;
}

int longest(const std::vector<std::string>& texts) {
  int width = 0;
  for (const auto& text : texts) width = std::max(width, static_cast<int>(text.size()));
  return width;
}

void printThroughDevice(const std::vector<std::string>& lines) {
  PrintDevice& device = printDevice();
  const bool wasOn = device.on();
  device.setOn(true);
  // The report starts on the line after whatever the device printed last.
  int row = device.row() + 1;
  for (const std::string& line : lines) device.say(row++, 0, line);
  device.setOn(wasOn);
}

// "View Application Screen": the screen of the error with a blinking
// "ERROR!" in its corner until a key is pressed.
void viewApplicationScreen(const ScreenImage& errorScreen) {
  auto& con = term::console();
  const ScreenImage detailsScreen = screenSave();
  screenRest(errorScreen);
  con.say(0, 0, "ERROR!", term::attrFromPair("W+*/R"));
  con.waitKey();
  screenRest(detailsScreen);
}

}  // namespace

int errMessage(int top, int left, std::optional<int> height, std::optional<int> width,
               const std::vector<std::string>& lines, std::string_view colour,
               const std::vector<std::string>& choices, std::string_view choiceColour) {
  auto& con = term::console();
  const int lineCount = static_cast<int>(lines.size());
  const int choiceCount = static_cast<int>(choices.size());
  int rows = height.value_or(choices.empty() ? lineCount + 1 : lineCount + choiceCount + 2);
  int cols = width.value_or(std::max(longest(lines), longest(choices)) + 3);
  rows = std::max(std::min(rows, con.lastRow() - top), 1);
  cols = std::max(std::min(cols, con.lastCol() - left), 3);
  const int bottom = top + rows;
  const int right = left + cols;
  // Texts keep one blank column before the right-hand frame.
  const int textWidth = cols - 3;

  ColourAndCursorGuard guard;
  if (!colour.empty()) con.setColour(colour);
  {
    term::Console::Batch batch;
    con.box(top, left, bottom, right, kDoubleFrame, term::Slot::Standard, true);
    for (int i = 0; i < lineCount && top + 1 + i < bottom; ++i) {
      const std::string& line = lines[static_cast<std::size_t>(i)];
      con.say(top + 1 + i, left + 2, std::string_view(line).substr(0, textWidth));
    }
    if (!choices.empty() && top + lineCount + 1 < bottom) {
      std::string rule(1, kRuleLeft);
      rule.append(static_cast<std::size_t>(cols - 1), kRuleLine);
      rule.push_back(kRuleRight);
      con.say(top + lineCount + 1, left, rule);
    }
  }
  const int listTop = top + lineCount + 2;
  if (choices.empty() || listTop >= bottom) return 0;

  if (!choiceColour.empty()) con.setColour(choiceColour);
  // The highlight is as wide as the longest choice, so choices padded to
  // one length show one bar.
  const int listWidth = std::clamp(longest(choices), 1, textWidth);
  ui::ListChooser chooser(listTop, left + 2, bottom - 1, left + 1 + listWidth, choices);
  chooser.setWaitContext({"ERR_MESSAGE", 0, {}});
  return chooser.run();
}

void setPrinterReadyCheck(PrinterReadyCheck check) {
  screensState().printerCheck = std::move(check);
}

bool printerReady(bool redirect, const PrinterReadyCheck& check) {
  auto& con = term::console();
  const PrinterReadyCheck& ready = check ? check : screensState().printerCheck;
  const ScreenImage before = screenSave();
  ColourAndCursorGuard guard;
  con.setColour("w+/r");
  con.tone(300, 3);
  PrintDevice& device = printDevice();
  const bool deviceWasOn = device.on();
  if (redirect) device.setOn(false);
  {
    term::Console::Batch batch;
    con.box(8, 6, 16, 74, kDoubleFrame, term::Slot::Standard, true);
    con.say(10, 24, "ERROR:  Printer not responding!");
    con.say(12, 14, "Possible problems:  No printer connected/available,     ");
    con.say(13, 14, "switched off, out of paper, paper-jam, off-line, etc.   ");
    con.say(14, 10, "Attempt to fix problem or press <Esc> to abandon printing.");
  }
  con.setCursorShape(term::CursorShape::Hidden);

  bool isReady = false;
  while (!(isReady = ready && ready())) {
    if (con.waitKey(kPrinterPollSeconds) == key::Esc) break;
  }
  screenRest(before);
  if (isReady && redirect) device.setOn(deviceWasOn);
  return isReady;
}

void setErrorReportPrinter(ErrorReportPrinter printer) {
  screensState().reportPrinter = std::move(printer);
}

void printErrorReport(const std::vector<std::string>& lines) {
  if (screensState().reportPrinter) {
    screensState().reportPrinter(lines);
  } else {
    printThroughDevice(lines);
  }
}

void errorAlert(std::string_view message, const std::vector<std::string>& buttons) {
  alertBox(message, buttons);
}

void errorDetailsScreen(const std::vector<std::string>& details,
                        const std::vector<std::string>& trace,
                        const std::vector<std::string>& printedReport) {
  auto& con = term::console();
  const ScreenImage errorScreen = screenSave();
  if (con.waitKey(kDetailsKeySeconds) != key::CtrlBackspace) return;

  ColourAndCursorGuard guard;
  con.setCursorShape(term::CursorShape::Hidden);
  con.setColour("w/n");
  con.clear();
  errMessage(0, 10, std::nullopt, std::nullopt, {padCentre(errorApplicationName(), 60)}, "w+/r");
  errMessage(4, 2, 21, 44, details, "w+/b");

  const std::vector<std::string> help{"Use \x18\x19 or <PgUp>",
                                      "and <PgDn> keys to",
                                      "scroll through the",
                                      "traceback window. ",
                                      "",
                                      "Press <Esc> to continue."};
  const std::vector<std::string> menu{"Print Error Details    ", "Quit Error handler     ",
                                      "View Application Screen"};
  // A trace that fits its window needs no scrolling: an Esc waiting in the
  // type-ahead closes the list at once and the menu takes the keys. This is
  // done on every round, so that the list never waits unexplained after
  // the menu has covered the help window.
  const bool traceScrolls = trace.size() > 7;
  while (true) {
    if (traceScrolls) {
      errMessage(17, 48, 8, 31, help, "GR+/GR");
    } else if (!trace.empty()) {
      con.stuffKey(key::Esc);
    }
    errMessage(4, 48, 11, 31, {"Traceback: Procedure (Line)"}, "N/G", trace, "N/G,G+/N");
    const int choice = errMessage(17, 48, 8, 31, {"Select..."}, "GR+/RB", menu, "GR+/RB,RB/W");
    if (choice == 1) {
      printErrorReport(printedReport);
    } else if (choice == 2) {
      screenRest(errorScreen);
      return;
    } else if (choice == 3) {
      viewApplicationScreen(errorScreen);
    }
  }
}

void installErrorScreens() {
  ErrorHandlerHooks hooks;
  hooks.tone = [](int hertz, double ticks) { term::console().tone(hertz, ticks); };
  hooks.printerReady = [] { return printerReady(); };
  hooks.plainAlert = errorAlert;
  hooks.detailsScreen = errorDetailsScreen;
  setErrorHandlerHooks(std::move(hooks));
}

}  // namespace tlr::kit
