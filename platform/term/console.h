// The console: one screen of cells, the device showing it, and the
// keyboard. The program is single-threaded and has one console, reached
// through console().
//
// Drawing goes to the cell buffer and is shown at once, unless a Batch is
// open, in which case it is shown when the outermost Batch ends (a whole
// frame appears in one go). Texts are code page 437 bytes (see cp437.h).
// Colours are given as a Paint: an attribute, a pair of the current colour
// string (Slot::Standard, Slot::Enhanced ...) or a colour string's first
// pair.
//
//   auto& con = term::console();
//   ColourString before = con.setColour("W+/B,N/BG,,,W+/B");
//   con.box(5, 10, 12, 60);                 // frame, blank fill
//   con.shadow(5, 10, 12, 60);
//   con.say(6, 12, "Name:");                // standard pair
//   con.say(6, 20, name, Slot::Enhanced);
//   con.setColour(before);
//   int key = con.waitKey();                // 0 would mean timed out
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "platform/term/backend.h"
#include "platform/term/colour.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"

namespace tlr::term {

// How a drawing call is coloured.
class Paint {
 public:
  Paint(Attr attr) : value_(attr) {}                                  // NOLINT: implicit on purpose
  Paint(Slot slot) : value_(slot) {}                                  // NOLINT
  Paint(const ColourString& colours) : value_(colours.standard()) {}  // NOLINT
  const std::variant<Attr, Slot>& value() const { return value_; }

 private:
  std::variant<Attr, Slot> value_;
};

// What a widget waiting for a key tells a hot-key action: the operation
// that is waiting, its source line and the form field being edited (empty
// outside forms). The help action looks topics up by these names.
struct WaitContext {
  std::string operation;
  int line = 0;
  std::string field;
};

using HotKeyAction = std::function<void(const WaitContext&)>;

class Console {
 public:
  Console();
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // ---- Device ----------------------------------------------------------
  // Installs the device and starts afresh: 30 blank rows, start-up colours,
  // normal cursor at (0, 0), empty type-ahead, last key 0, no hot keys, no
  // periodic action.
  void setBackend(std::unique_ptr<Backend> backend);
  Backend& backend() { return *backend_; }

  // ---- Screen ----------------------------------------------------------
  int rows() const { return screen_.rows(); }
  int cols() const { return screen_.cols(); }
  int lastRow() const { return screen_.rows() - 1; }
  int lastCol() const { return screen_.cols() - 1; }
  // Switches to 30, 43 or 50 rows; the screen is cleared. False, with the
  // size unchanged, when the device cannot show that many rows.
  bool setRows(int rows);
  const Screen& screen() const { return screen_; }

  // ---- Colours ---------------------------------------------------------
  const ColourString& colour() const { return colour_; }
  // Sets the current colour string; pairs the text leaves empty keep their
  // current values. Returns the string in force before, for restoring.
  ColourString setColour(std::string_view colours);
  ColourString setColour(const ColourString& colours);
  Attr attr(const Paint& paint) const;

  // ---- Drawing (code page 437 text, clipped to the screen) -------------
  // Writes text at (row, col) and leaves the cursor just after it.
  void say(int row, int col, std::string_view text, const Paint& paint = Slot::Standard);
  // Writes at the cursor position.
  void say(std::string_view text, const Paint& paint = Slot::Standard);
  void fill(int top, int left, int bottom, int right, unsigned char ch,
            const Paint& paint = Slot::Standard);
  // Blanks a region, or the whole screen; the cursor goes to the region's
  // top-left corner.
  void clear(int top, int left, int bottom, int right, const Paint& paint = Slot::Standard);
  void clear(const Paint& paint = Slot::Standard);
  // A frame of eight characters around the rectangle (kBoxFrame when none
  // is given), inside blanked (or filled with the frame's ninth character)
  // when `fill` is set.
  void box(int top, int left, int bottom, int right, std::string_view frame = kBoxFrame,
           const Paint& paint = Slot::Standard, bool fill = true);
  // The shadow of the box at (top, left, bottom, right), see Screen::shadow.
  void shadow(int top, int left, int bottom, int right);
  // Rewrites the attributes of a region; characters stay.
  void recolour(int top, int left, int bottom, int right, Attr attr = kPlainAttr);
  SavedRegion saveRegion(int top, int left, int bottom, int right) const;
  SavedRegion saveScreen() const { return screen_.saveAll(); }
  void restore(const SavedRegion& region);

  // Shows pending drawing now.
  void flush();
  // While one is alive, drawing is collected and shown when the outermost
  // one ends.
  class Batch {
   public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
  };

  // ---- Cursor ----------------------------------------------------------
  // Returns the shape before.
  CursorShape setCursorShape(CursorShape shape);
  CursorShape cursorShape() const { return cursorShape_; }
  void setCursorPos(int row, int col);
  int cursorRow() const { return cursorRow_; }
  int cursorCol() const { return cursorCol_; }

  // ---- Keyboard --------------------------------------------------------
  // Waits for a key, at most `seconds` (0 waits for ever), and returns its
  // code, or 0 when the time ran out. The periodic action runs while it
  // waits. Hot keys are returned like any other key.
  int waitKey(double seconds = 0);
  // A key if one is ready (stuffed or typed), else 0; never waits.
  int pollKey();
  // The key wait of widgets that honour hot keys (forms, prompt menus, list
  // choosers, the memo viewer): a key bound to an action runs the action,
  // told `context`, and the wait goes on with the cursor where and as it was;
  // other keys are returned. While an action runs, its own key is not
  // honoured again (it reads as a plain key).
  int readKeyHonouringHotKeys(const WaitContext& context);

  // The type-ahead: keys put here are read before any typed key.
  void stuffKey(int code);
  void stuffKeys(std::string_view cp437);  // one key per byte
  // Drops stuffed keys and keys typed but not yet read.
  void clearTypeAhead();
  bool typeAheadEmpty() const { return typeAhead_.empty(); }

  int lastKey() const { return lastKey_; }
  void setLastKey(int code) { lastKey_ = code; }

  // Binds a key to an action (an empty action unbinds it); returns the
  // action bound before, so a caller can put it back.
  HotKeyAction setHotKey(int code, HotKeyAction action);
  HotKeyAction hotKey(int code) const;

  // The one periodic action: runs every `period` ticks (at least 1) of
  // waiting for a key, first `period` ticks after arming. Arming replaces
  // the action armed before.
  void setPeriodicAction(std::function<void()> action, Ticks period);
  void clearPeriodicAction();
  bool periodicActionArmed() const { return static_cast<bool>(periodicAction_); }

  // ---- Time and sound --------------------------------------------------
  Ticks now() { return backend_->now(); }
  // Waits without reading keys.
  void sleep(double seconds);
  // A tone of `frequencyHz` lasting `ticks` clock ticks (0 allowed).
  void tone(double frequencyHz, double ticks);

 private:
  friend class Batch;
  void changed();
  void resetState(int rows);
  int record(int code);
  void runPeriodicIfDue();

  std::unique_ptr<Backend> backend_;
  Screen screen_;
  ColourString colour_;
  CursorShape cursorShape_ = CursorShape::Normal;
  int cursorRow_ = 0;
  int cursorCol_ = 0;
  int batchDepth_ = 0;
  bool dirty_ = false;

  std::deque<int> typeAhead_;
  int lastKey_ = 0;
  std::map<int, HotKeyAction> hotKeys_;
  std::set<int> runningHotKeys_;
  std::function<void()> periodicAction_;
  Ticks periodicPeriod_ = 0;
  Ticks periodicLastRun_ = 0;
  bool periodicRunning_ = false;
};

// The program's console. Until setBackend() is called it runs on a
// headless back end with an empty key script.
Console& console();

}  // namespace tlr::term
