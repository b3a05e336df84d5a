// The console's key reads, type-ahead, hot keys, periodic action, time and
// tones.
#include <algorithm>

#include "platform/term/console.h"

namespace tlr::term {

int Console::record(int code) {
  lastKey_ = code;
  return code;
}

// periodicRunning_ keeps a key read made inside the action from starting it again. If the action
// throws, periodicLastRun_ keeps its old value, so the action is still due at the next wait.
void Console::runPeriodicIfDue() {
  if (!periodicAction_ || periodicRunning_) return;
  if (now() - periodicLastRun_ < periodicPeriod_) return;
  periodicRunning_ = true;
  // The action may re-arm or disarm the slot, so run a copy.
  const auto action = periodicAction_;
  try {
    action();
  } catch (...) {
    periodicRunning_ = false;
    throw;
  }
  periodicRunning_ = false;
  // Counted from the end of the action, so a slow one does not fall due again at once.
  periodicLastRun_ = now();
  flush();
}

// Stuffed keys come before the back end's. A negative time polls, zero waits without limit, and a
// timeout records key::None.
int Console::waitKey(double seconds) {
  flush();
  if (seconds < 0) return pollKey();
  if (!typeAhead_.empty()) {
    const int code = typeAhead_.front();
    typeAhead_.pop_front();
    return record(code);
  }
  std::optional<Ticks> deadline;
  if (seconds > 0) deadline = now() + std::max<Ticks>(ticksFromSeconds(seconds), 1);
  while (true) {
    runPeriodicIfDue();
    std::optional<Ticks> slice;
    if (deadline) slice = std::max<Ticks>(*deadline - now(), 0);
    if (periodicAction_ && !periodicRunning_) {
      // The read must end when the action falls due: with 40 ticks to the deadline and 18 to the
      // next run, it gets 18 and the loop comes round again.
      const Ticks untilDue = std::max<Ticks>(periodicLastRun_ + periodicPeriod_ - now(), 0);
      slice = slice ? std::min(*slice, untilDue) : untilDue;
    }
    // The second argument tells the back end that the wait is endless even when the periodic
    // action has cut it into slices.
    if (const auto code = backend_->readKey(slice, !deadline)) return record(*code);
    if (deadline && now() >= *deadline) return record(key::None);
  }
}

int Console::pollKey() {
  flush();
  if (!typeAhead_.empty()) {
    const int code = typeAhead_.front();
    typeAhead_.pop_front();
    return record(code);
  }
  if (const auto code = backend_->pollKey()) return record(*code);
  return key::None;
}

int Console::readKeyHonouringHotKeys(const WaitContext& context) {
  while (true) {
    const int code = waitKey();
    const auto bound = hotKeys_.find(code);
    // A hot key pressed while its own action runs is returned as a plain key, which stops
    // recursion; other hot keys still work there.
    if (bound == hotKeys_.end() || !bound->second || runningHotKeys_.contains(code)) return code;
    const HotKeyAction action = bound->second;  // the action may rebind its key
    // The wait goes on where it was: the action's own screens move and hide
    // the cursor, which must come back to the waiting field or option.
    const int row = cursorRow_;
    const int col = cursorCol_;
    const CursorShape shape = cursorShape_;
    runningHotKeys_.insert(code);
    try {
      action(context);
    } catch (...) {
      runningHotKeys_.erase(code);
      throw;
    }
    runningHotKeys_.erase(code);
    cursorRow_ = row;
    cursorCol_ = col;
    cursorShape_ = shape;
    dirty_ = true;
    flush();
  }
}

void Console::stuffKey(int code) {
  typeAhead_.push_back(code);
}

void Console::stuffKeys(std::string_view cp437) {
  for (char c : cp437) stuffKey(static_cast<unsigned char>(c));
}

void Console::clearTypeAhead() {
  typeAhead_.clear();
  backend_->discardTypedKeys();
}

// Returns the earlier action, so a caller can put it back with a second call; an empty one unbinds
// the key.
HotKeyAction Console::setHotKey(int code, HotKeyAction action) {
  HotKeyAction before = hotKey(code);
  if (action) {
    hotKeys_[code] = std::move(action);
  } else {
    hotKeys_.erase(code);
  }
  return before;
}

HotKeyAction Console::hotKey(int code) const {
  const auto it = hotKeys_.find(code);
  return it == hotKeys_.end() ? HotKeyAction{} : it->second;
}

void Console::setPeriodicAction(std::function<void()> action, Ticks period) {
  if (!action) {
    clearPeriodicAction();
    return;
  }
  periodicAction_ = std::move(action);
  // With a period of 0 the action would always be due and waitKey() would never block.
  periodicPeriod_ = std::max<Ticks>(period, 1);
  periodicLastRun_ = now();
}

void Console::clearPeriodicAction() {
  periodicAction_ = nullptr;
}

void Console::sleep(double seconds) {
  flush();
  backend_->sleep(std::max<Ticks>(ticksFromSeconds(seconds), 0));
}

void Console::tone(double frequencyHz, double ticks) {
  flush();
  backend_->tone(frequencyHz, ticks);
}

}  // namespace tlr::term
