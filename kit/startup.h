// Start-up settings, the global hot keys, F1's binding, the one periodic
// action run while a key is awaited, the Alt-C quit question and the
// emergency exit.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/term/console.h"

namespace tlr::kit {

// Applies the start-up settings (console rows, colours, cursor, date style,
// epoch, ...), binds Shift-F5 and Alt-C, draws the empty frame and checks
// the free disk space. Missing arguments take their defaults (epoch: this
// year - 50; rows: 25, which the console shows as its smallest, 30).
void stdStartup(std::optional<int> epochYear = std::nullopt, bool unused = false,
                std::optional<int> rows = std::nullopt);

// The free-space check on the working folder's file system: a warning below
// 4,096,000 bytes, a shutdown below 1,024,000.
void checkForSpace();
// The same check on a number of free bytes already measured.
void checkForSpace(std::uint64_t freeBytes);
// The same check on a given number of free bytes (the decision alone).
enum class SpaceVerdict { Enough, Low, Insufficient };
SpaceVerdict spaceVerdict(std::uint64_t freeBytes);

// The emergency exit: closes every table, shows its warning, waits up to 5
// seconds for a key and ends the program with `status` (not 0 when it ends
// because the program cannot go on). Never returns.
[[noreturn]] void sysExit(int status = 0);
// Alt-C: asks "Do you wish to quit this program?"; "Yes" ends the program
// through sysExit(), "No" or Esc puts the screen back.
void altC();

// How the program ends (the terminal is put back, then the process exits).
// Tests install a handler that throws instead; it must not return.
using ExitHandler = std::function<void(int status)>;
void setExitHandler(ExitHandler handler);
[[noreturn]] void endProgram(int status);

// The help operation F1 calls: a topic, or the waiting operation's name,
// line and active field.
using HelpOperation = std::function<void(std::string_view topic, const term::WaitContext& context)>;
void setHelpOperation(HelpOperation operation);
// The technical information screen bound to Shift-F5.
void setTechnicalScreen(std::function<void()> screen);

// Binds F1 to help on `topic` and returns the binding it replaces, so that
// the caller can put it back with restoreHelp().
term::HotKeyAction setHelp(std::string_view topic);
// Binds F1 to help on whatever operation and field is waiting.
void setHelp();
void restoreHelp(term::HotKeyAction previous);

// F1 bound to help on `topic` for as long as it lives, then given back.
class HelpTopicBound {
 public:
  explicit HelpTopicBound(std::string_view topic) : previous_(setHelp(topic)) {}
  ~HelpTopicBound() { restoreHelp(std::move(previous_)); }
  HelpTopicBound(const HelpTopicBound&) = delete;
  HelpTopicBound& operator=(const HelpTopicBound&) = delete;

 private:
  term::HotKeyAction previous_;
};

// Arms the periodic action: every `seconds` (rounded to clock ticks) of
// waiting for a key, the named operation ("ShowTheTime", "ErrorBeep") runs.
// Zero seconds with no name disarms it. Returns false when no operation has
// that name.
bool znOnTick1(double seconds, std::string_view actionName = {});
inline bool znOnTick2(double seconds, std::string_view actionName = {}) {
  return znOnTick1(seconds, actionName);
}

}  // namespace tlr::kit
