// The back end of the tests: nothing is shown, keys come from a script,
// time is a virtual clock and tones are recorded.
//
// The script is the user's future: keys are "typed" the moment the program
// asks for one, and a wait item is the user doing nothing for so many
// ticks, during which the program's timed reads time out and its periodic
// action runs, all without real sleeping. When the program waits without
// limit for a key the script does not hold, the read throws
// KeyScriptExhausted with the screen in its message, and so does every
// later read, so a test can never hang.
#pragma once

#include <deque>
#include <set>
#include <string_view>
#include <vector>

#include "platform/term/backend.h"

namespace tlr::term {

struct ToneRecord {
  double frequencyHz = 0;
  double ticks = 0;
  friend bool operator==(const ToneRecord&, const ToneRecord&) = default;
};

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();

  void addKey(int code);
  void addText(std::string_view cp437);  // one key per byte
  void addWait(Ticks ticks);
  bool scriptEmpty() const { return script_.empty(); }
  // True once a read found the script empty while the program waited
  // without limit (or idled far too long).
  bool exhausted() const { return exhausted_; }

  const std::vector<ToneRecord>& tones() const { return tones_; }
  void clearTones() { tones_.clear(); }
  // Row counts other than 30 that setRows() may switch to (43 and 50 by
  // default); a test empties it to see the fall-back of a small console.
  void setExtraRowModes(std::set<int> rows) { extraRows_ = std::move(rows); }
  CursorShape cursorShape() const { return cursorShape_; }
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }
  int presentCount() const { return presents_; }

  bool supportsRows(int rows) override;
  void present(const Screen& screen) override;
  void invalidate() override {}
  void setCursor(CursorShape shape, int row, int col) override;
  std::optional<int> readKey(std::optional<Ticks> wait, bool callerWaitsForever) override;
  std::optional<int> pollKey() override;
  void discardTypedKeys() override {}  // scripted keys are typed later, not ahead
  Ticks now() override { return clock_; }
  void sleep(Ticks ticks) override;
  void tone(double frequencyHz, double ticks) override;

 private:
  struct Item {
    int key = 0;     // when `wait` is 0
    Ticks wait = 0;  // ticks left of a wait item
  };
  [[noreturn]] void giveUp();
  void idle(Ticks ticks);

  std::deque<Item> script_;
  Ticks clock_ = 0;
  Ticks idleSinceEmpty_ = 0;
  long emptyPolls_ = 0;
  bool exhausted_ = false;
  std::vector<ToneRecord> tones_;
  std::set<int> extraRows_{43, 50};
  const Screen* screen_ = nullptr;
  CursorShape cursorShape_ = CursorShape::Normal;
  int cursorRow_ = 0;
  int cursorCol_ = 0;
  int presents_ = 0;
};

}  // namespace tlr::term
