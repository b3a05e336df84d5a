// The list chooser: a column of items in a screen rectangle, one
// highlighted, chosen with the arrows and Enter.
//
// The chooser moves by itself on Up, Down, PgUp, PgDn, Home and End,
// skipping items that cannot be selected. Without a user function Enter
// chooses, Esc, Left and Right give 0, and a letter moves to the next item
// beginning with it; wrapping from the last item to the first is an option.
// With a user function, the chooser calls it when it is idle (after every
// move), when a move hits the top or the bottom, and for every other key;
// the function answers whether to go on, choose the current item or abort,
// and may move the highlight itself. Hot keys are honoured while it waits.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/term/console.h"

namespace tlr::ui {

enum class ChooserMode { Idle, HitTop, HitBottom, KeyException, NoItem };
enum class ChooserReply { Continue, Choose, Abort };

// What the user function is told; it may move the highlight with moveTo().
struct ChooserState {
  ChooserMode mode = ChooserMode::Idle;
  int item = 0;  // 1-based
  int row = 0;   // 0-based row of the item within the rectangle
  int key = 0;   // the last key read
  int itemCount = 0;
  // Highlights another item (1-based) once the function returns.
  void moveTo(int newItem) { requestedItem = newItem; }
  int requestedItem = 0;
};

using ChooserFunction = std::function<ChooserReply(ChooserState&)>;

class ListChooser {
 public:
  ListChooser(int top, int left, int bottom, int right, std::vector<std::string> items);

  // Selectable flags, one per item (missing ones count as selectable).
  void setSelectable(std::vector<bool> flags) { selectable_ = std::move(flags); }
  void setStartItem(int item) { start_ = item; }
  void setWrap(bool wrap) { wrap_ = wrap; }
  void setUserFunction(ChooserFunction function) { userFunction_ = std::move(function); }
  // The waiting operation told to hot keys.
  void setWaitContext(term::WaitContext context) { context_ = std::move(context); }

  // The chosen item (1-based), or 0 when left without a choice.
  int run();
  int lastKey() const { return lastKey_; }
  int currentItem() const { return current_; }

 private:
  bool isSelectable(int item) const;
  int rows() const { return bottom_ - top_ + 1; }
  // The nearest selectable item from `item` in `step` direction, or 0.
  int findSelectable(int item, int step) const;
  void setCurrent(int item);
  void draw() const;
  ChooserReply callUser(ChooserMode mode);
  // Moves by `step` items (±1 or ± a page); false when already at the end.
  bool move(int step);
  int nextByLetter(int code) const;

  int top_, left_, bottom_, right_;
  std::vector<std::string> items_;
  std::vector<bool> selectable_;
  int start_ = 1;
  bool wrap_ = false;
  ChooserFunction userFunction_;
  term::WaitContext context_;
  int current_ = 1;
  int firstShown_ = 1;
  int lastKey_ = 0;
};

}  // namespace tlr::ui
