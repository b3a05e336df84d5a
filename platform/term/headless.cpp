#include "platform/term/headless.h"

#include <algorithm>

namespace tlr::term {
namespace {

// A program that keeps making timed reads (or polls) after the script has
// ended would otherwise loop for ever; an hour of virtual idling, or a
// million empty polls, counts as waiting for a key the script lacks.
constexpr Ticks kIdleLimit = 65'543;  // one hour
constexpr long kEmptyPollLimit = 1'000'000;

}  // namespace

HeadlessBackend::HeadlessBackend() = default;

void HeadlessBackend::addKey(int code) {
  script_.push_back(Item{code, 0});
}

void HeadlessBackend::addText(std::string_view cp437) {
  for (char c : cp437) addKey(static_cast<unsigned char>(c));
}

void HeadlessBackend::addWait(Ticks ticks) {
  if (ticks > 0) script_.push_back(Item{0, ticks});
}

bool HeadlessBackend::supportsRows(int rows) {
  return rows == kDefaultRows || extraRows_.contains(rows);
}

void HeadlessBackend::present(const Screen& screen) {
  screen_ = &screen;
  ++presents_;
}

void HeadlessBackend::setCursor(CursorShape shape, int row, int col) {
  cursorShape_ = shape;
  cursorRow_ = row;
  cursorCol_ = col;
}

void HeadlessBackend::giveUp() {
  exhausted_ = true;
  std::string message = "The key script ran out while the program waited for a key.";
  if (screen_) message += " Screen:\n" + screen_->dump();
  throw KeyScriptExhausted(message);
}

void HeadlessBackend::idle(Ticks ticks) {
  clock_ += ticks;
  idleSinceEmpty_ += ticks;
  if (idleSinceEmpty_ > kIdleLimit) giveUp();
}

std::optional<int> HeadlessBackend::readKey(std::optional<Ticks> wait, bool callerWaitsForever) {
  if (exhausted_) giveUp();
  if (script_.empty()) {
    if (callerWaitsForever || !wait) giveUp();
    idle(*wait);
    return std::nullopt;
  }
  idleSinceEmpty_ = 0;  // the script has more: a stretch of idling is over
  Item& front = script_.front();
  if (front.wait == 0) {
    const int key = front.key;
    script_.pop_front();
    return key;
  }
  const Ticks step = wait ? std::min(*wait, front.wait) : front.wait;
  clock_ += step;
  front.wait -= step;
  if (front.wait == 0) script_.pop_front();
  return std::nullopt;
}

std::optional<int> HeadlessBackend::pollKey() {
  if (exhausted_) giveUp();
  if (script_.empty()) {
    if (++emptyPolls_ > kEmptyPollLimit) giveUp();
    return std::nullopt;
  }
  emptyPolls_ = 0;
  idleSinceEmpty_ = 0;
  Item& front = script_.front();
  if (front.wait == 0) {
    const int key = front.key;
    script_.pop_front();
    return key;
  }
  // Each poll is one turn of the program's work: let one tick of the
  // user's idle time pass.
  ++clock_;
  if (--front.wait == 0) script_.pop_front();
  return std::nullopt;
}

void HeadlessBackend::sleep(Ticks ticks) {
  clock_ += std::max<Ticks>(ticks, 0);
}

void HeadlessBackend::tone(double frequencyHz, double ticks) {
  tones_.push_back(ToneRecord{frequencyHz, ticks});
}

}  // namespace tlr::term
