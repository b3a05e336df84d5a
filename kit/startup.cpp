// Start-up settings, hot keys, F1's binding, the periodic action, Alt-C and
// the emergency exit.

#include "kit/startup.h"

#include <cstdlib>
#include <filesystem>

#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operations.h"
#include "kit/screen_frame.h"
#include "platform/os/disk_space.h"
#include "platform/xbase/date.h"

namespace tlr::kit {

namespace {

namespace key = term::key;

constexpr std::uint64_t kLowSpaceBytes = 4'096'000;
constexpr std::uint64_t kMinimumSpaceBytes = 1'024'000;

// Held in a function-local static, like the two below, so it is constructed on first use and can
// be set from any other start-up code whatever the initialisation order.
ExitHandler& exitHandler() {
  static ExitHandler handler;
  return handler;
}

HelpOperation& helpOperation() {
  static HelpOperation operation;
  return operation;
}

std::function<void()>& technicalScreen() {
  static std::function<void()> screen;
  return screen;
}

// Until a help operation is installed F1 does nothing; calling an empty std::function would throw.
void runHelp(std::string_view topic, const term::WaitContext& context) {
  if (helpOperation()) helpOperation()(topic, context);
}

}  // namespace

void stdStartup(std::optional<int> epochYear, bool /*unused*/, std::optional<int> rows) {
  auto& con = term::console();
  con.setRows(rows.value_or(25));  // rows the console cannot show leave it at 30
  con.setColour(kMainColour);
  con.setCursorShape(term::CursorShape::Hidden);
  auto& dates = xbase::dateSettings();
  dates.style = xbase::DateStyle::DayMonthYearSlash;
  dates.epochYear = epochYear.value_or(xbase::Date::today().year() - 50);

  // The screen is looked up at the key press, not here, so setTechnicalScreen() may be called
  // after start-up.
  con.setHotKey(key::ShiftF5, [](const term::WaitContext&) {
    if (technicalScreen()) technicalScreen()();
  });
  con.setHotKey(key::AltC, [](const term::WaitContext&) { altC(); });

  // The frame is drawn before the space check so that a warning appears over it. When space is
  // insufficient the check ends the program and start-up never returns.
  resetScreen();
  checkForSpace();
}

// Both limits belong to the better verdict: 4,096,000 is Enough, 4,095,999 and 1,024,000 are Low,
// and 1,023,999 is Insufficient.
SpaceVerdict spaceVerdict(std::uint64_t freeBytes) {
  if (freeBytes >= kLowSpaceBytes) return SpaceVerdict::Enough;
  if (freeBytes >= kMinimumSpaceBytes) return SpaceVerdict::Low;
  return SpaceVerdict::Insufficient;
}

void checkForSpace() {
  // The data lives in the working folder, so that is the file system that
  // must not fill up.
  std::error_code error;
  const auto folder = std::filesystem::current_path(error);
  // If the working folder's path cannot be read, "." still names the same folder for the
  // measurement.
  const auto space = os::diskSpace(error ? std::filesystem::path(".") : folder);
  if (!space) return;  // cannot be measured: nothing to warn about
  checkForSpace(space->freeBytes);
}

void checkForSpace(std::uint64_t freeBytes) {
  switch (spaceVerdict(freeBytes)) {
    case SpaceVerdict::Enough:
      return;
    case SpaceVerdict::Low:
      errorBeep();
      variMessage("WARNING:  Available disk-space dangerously low.", kErrorColour, 'C', 'C', 10);
      return;
    case SpaceVerdict::Insufficient:
      errorBeep();
      variMessage(
          "ERROR:  Insufficient disk-space available to continue.;Application will now shut "
          "down.",
          kErrorColour, 'C', 'C', 30);
      // No return is needed after this, since sysExit() does not come back; status 1 reports the
      // failure to whatever started the program.
      sysExit(1);
  }
}

void setExitHandler(ExitHandler handler) {
  exitHandler() = std::move(handler);
}

// The handler gets the first chance to end the program, and std::exit() follows if it returns.
// std::exit() does not unwind the stack, so guards in the calling functions do not run their
// destructors.
void endProgram(int status) {
  if (exitHandler()) exitHandler()(status);
  std::exit(status);
}

// The tables are closed before anything is drawn or awaited, so the data does not depend on the
// wait finishing.
void sysExit(int status) {
  workspace().closeAll();
  auto& con = term::console();
  con.setColour("w/n");
  con.clear(term::attrFromPair("w/n"));
  con.say(0, 0, "WARNING:  Using library SysExit() function not application specific!");
  con.setCursorPos(2, 0);
  con.waitKey(5);
  endProgram(status);
}

// The image and colour are taken before the screen is cleared, because both must go back if the
// user stays.
void altC() {
  auto& con = term::console();
  const ScreenImage before = screenSave();
  const term::ColourString colour = con.colour();
  con.clear(term::attrFromPair("w/n"));
  for (int beep = 0; beep < 3; ++beep) {
    errorBeep();
    // The half-second pause comes only between beeps, and a wait after the third would just delay
    // the question.
    if (beep < 2) con.waitKey(0.5);
  }
  // Answers count from 1, so 2 is "Yes"; any other result falls through to the restore.
  const int answer = alertBox("Alt-C Pressed:;Do you wish to quit this program?", {"No", "Yes"});
  if (answer == 2) sysExit();
  con.setColour(colour);
  screenRest(before);
}

void setHelpOperation(HelpOperation operation) {
  helpOperation() = std::move(operation);
}

void setTechnicalScreen(std::function<void()> screen) {
  technicalScreen() = std::move(screen);
}

term::HotKeyAction setHelp(std::string_view topic) {
  // The lambda keeps its own std::string because F1 may be pressed long after the caller's
  // string_view has gone.
  return term::console().setHotKey(
      key::F1,
      [topic = std::string(topic)](const term::WaitContext& context) { runHelp(topic, context); });
}

void setHelp() {
  term::console().setHotKey(key::F1,
                            [](const term::WaitContext& context) { runHelp({}, context); });
}

void restoreHelp(term::HotKeyAction previous) {
  term::console().setHotKey(key::F1, std::move(previous));
}

// An empty name with a non-zero interval changes nothing and returns false, and an unknown name
// likewise leaves the action already armed in place.
bool znOnTick1(double seconds, std::string_view actionName) {
  auto& con = term::console();
  if (actionName.empty()) {
    if (seconds == 0) con.clearPeriodicAction();
    return seconds == 0;
  }
  const xbase::Operation* operation = operations().find(actionName);
  if (operation == nullptr) return false;
  // Only the pointer is captured, so the operation must stay registered for as long as the action
  // is armed.
  con.setPeriodicAction([operation] { (*operation)({}); }, term::ticksFromSeconds(seconds));
  return true;
}

}  // namespace tlr::kit
