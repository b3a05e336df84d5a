// What the console needs from the device it runs on: the terminal
// (terminal.h) or the headless screen of the tests (headless.h).
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/term/screen.h"

namespace tlr::term {

// Time is counted in clock ticks of 1/18.20648 s (about 54.93 ms): the unit
// of periodic actions and tone lengths.
using Ticks = std::int64_t;
inline constexpr double kTicksPerSecond = 18.20648;
// Seconds to whole ticks, rounded: 60 s is 1,092 ticks.
Ticks ticksFromSeconds(double seconds);

enum class CursorShape { Hidden, Normal, Insert };

class Backend {
 public:
  virtual ~Backend() = default;

  // The row counts this device can show (30 always; 43 and 50 when there is
  // room). Called before the console switches its screen size.
  virtual bool supportsRows(int rows) = 0;
  // Shows the screen; only cells that changed since the last call need to
  // be sent. The screen object stays the same for the console's life.
  virtual void present(const Screen& screen) = 0;
  // Forgets what is shown, so that the next present() redraws every cell.
  virtual void invalidate() = 0;
  virtual void setCursor(CursorShape shape, int row, int col) = 0;

  // Waits at most `wait` ticks (none: without limit) for a key and returns
  // its code (keys.h), or nothing when the time ran out. `callerWaitsForever`
  // tells that the console itself will keep waiting until a key comes
  // (it may split such a wait into slices to run the periodic action), so a
  // device with no more keys to give may give up at once instead.
  virtual std::optional<int> readKey(std::optional<Ticks> wait, bool callerWaitsForever) = 0;
  // A key if one is ready, without waiting.
  virtual std::optional<int> pollKey() = 0;
  // Drops keys typed but not yet read.
  virtual void discardTypedKeys() = 0;

  // Ticks since an arbitrary start, never going back.
  virtual Ticks now() = 0;
  virtual void sleep(Ticks ticks) = 0;
  virtual void tone(double frequencyHz, double ticks) = 0;
};

// Thrown by the headless back end when the program waits for a key that
// the test script does not hold; the message holds the screen at that
// moment. Code must let it pass (catch only its own exception types).
class KeyScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tlr::term
