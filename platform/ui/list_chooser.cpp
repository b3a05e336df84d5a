/*
 * Runs a modal pick list in a screen rectangle. run() reads the keys, move() and nextByLetter()
 * look for a target item, setCurrent() settles the highlight together with the scroll window, and
 * draw() paints both. Item numbers are 1-based, with 0 for no item, and become vector indexes only
 * where an element is read. With a user function installed, callUser() hands it the state after
 * the redraw, and its reply decides whether the loop goes on.
 */
#include "platform/ui/list_chooser.h"

#include <algorithm>
#include <cctype>

namespace tlr::ui {

namespace {
namespace key = term::key;

int upper(int code) {
  return (code >= 'a' && code <= 'z') ? code - 32 : code;
}
}  // namespace

ListChooser::ListChooser(int top, int left, int bottom, int right, std::vector<std::string> items)
    : top_(top),
      left_(left),
      bottom_(std::max(top, bottom)),
      right_(right),
      items_(std::move(items)) {}

bool ListChooser::isSelectable(int item) const {
  if (item < 1 || item > static_cast<int>(items_.size())) return false;
  const auto index = static_cast<std::size_t>(item - 1);
  return index >= selectable_.size() || selectable_[index];
}

// Looks at `item` itself first, then walks by `step`. A start outside 1..count gives 0 at once, so
// an empty list needs no check of its own.
int ListChooser::findSelectable(int item, int step) const {
  const int count = static_cast<int>(items_.size());
  for (int i = item; i >= 1 && i <= count; i += step) {
    if (isSelectable(i)) return i;
  }
  return 0;
}

void ListChooser::setCurrent(int item) {
  const int count = static_cast<int>(items_.size());
  item = std::clamp(item, 1, std::max(count, 1));
  // An unselectable item gives way to the nearest selectable one below it, or failing that above
  // it. When there is neither, the highlight and window stay as they were.
  if (!isSelectable(item)) {
    const int down = findSelectable(item, 1);
    item = down ? down : findSelectable(item, -1);
  }
  if (item == 0) return;
  current_ = item;
  // The window scrolls just far enough to show the item, and the clamp keeps the last page full:
  // 12 items in 5 rows never start later than item 8.
  if (current_ < firstShown_) firstShown_ = current_;
  if (current_ >= firstShown_ + rows()) firstShown_ = current_ - rows() + 1;
  firstShown_ = std::clamp(firstShown_, 1, std::max(1, count - rows() + 1));
}

void ListChooser::draw() const {
  auto& con = term::console();
  term::Console::Batch batch;
  const int width = right_ - left_ + 1;
  for (int r = 0; r < rows(); ++r) {
    const int item = firstShown_ + r;
    std::string text;
    term::Slot slot = term::Slot::Standard;
    if (item <= static_cast<int>(items_.size())) {
      text = items_[static_cast<std::size_t>(item - 1)];
      if (item == current_) {
        slot = term::Slot::Enhanced;
      } else if (!isSelectable(item)) {
        slot = term::Slot::Unselected;
      }
    }
    // Pads short items and cuts long ones to the rectangle's width, so each row overwrites what
    // stood there before, rows past the last item included.
    text.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
    con.say(top_ + r, left_, text, slot);
  }
  con.setCursorPos(top_ + current_ - firstShown_, left_);
}

ChooserReply ListChooser::callUser(ChooserMode mode) {
  ChooserState state;
  state.mode = mode;
  state.item = current_;
  state.row = current_ - firstShown_;
  state.key = lastKey_;
  state.itemCount = static_cast<int>(items_.size());
  const ChooserReply reply = userFunction_(state);
  // The highlight moves before the reply is returned, so a function that calls moveTo() and
  // answers Choose gets the new item chosen.
  if (state.requestedItem > 0) {
    setCurrent(state.requestedItem);
    draw();
  }
  return reply;
}

bool ListChooser::move(int step) {
  const int count = static_cast<int>(items_.size());
  const int direction = step > 0 ? 1 : -1;
  int target = std::clamp(current_ + step, 1, count);
  int found = findSelectable(target, direction);
  // A page step can land on an unselectable tail, so the search turns back. From item 8 of 10 with
  // 10 unselectable, PgDn clamps to 10 and settles on 9. The test below refuses a result that
  // makes no headway in the direction asked for.
  if (found == 0) found = findSelectable(target, -direction);
  if (found == 0 || found == current_ || (direction > 0 && found < current_) ||
      (direction < 0 && found > current_)) {
    return false;
  }
  setCurrent(found);
  return true;
}

int ListChooser::nextByLetter(int code) const {
  const int count = static_cast<int>(items_.size());
  for (int i = 1; i <= count; ++i) {
    // Starts after the current item and wraps round, coming to the current one last: from item 3
    // of 5 the order is 4, 5, 1, 2, 3.
    const int item = (current_ - 1 + i) % count + 1;
    const std::string& text = items_[static_cast<std::size_t>(item - 1)];
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos || !isSelectable(item)) continue;
    if (upper(static_cast<unsigned char>(text[first])) == upper(code)) return item;
  }
  return 0;
}

int ListChooser::run() {
  auto& con = term::console();
  const int count = static_cast<int>(items_.size());
  firstShown_ = 1;
  current_ = 1;
  // With nothing selectable, as in an empty list, the user function is told once and its reply is
  // not used.
  if (findSelectable(1, 1) == 0) {
    draw();
    if (userFunction_) callUser(ChooserMode::NoItem);
    return 0;
  }
  setCurrent(start_);
  // Start with the highlighted item in the middle of a long list's window.
  firstShown_ = std::clamp(current_ - rows() / 2, 1, std::max(1, count - rows() + 1));
  setCurrent(current_);
  const term::CursorShape shapeBefore = con.setCursorShape(term::CursorShape::Hidden);
  auto finish = [&](int result) {
    con.setCursorShape(shapeBefore);
    return result;
  };

  draw();
  if (userFunction_) {
    const ChooserReply reply = callUser(ChooserMode::Idle);
    if (reply == ChooserReply::Abort) return finish(0);
    if (reply == ChooserReply::Choose) return finish(current_);
  }
  while (true) {
    lastKey_ = con.readKeyHonouringHotKeys(context_);
    const int code = lastKey_;
    bool moved = false;
    bool hit = false;
    ChooserMode hitMode = ChooserMode::Idle;
    switch (code) {
      case key::Up:
      case key::Down: {
        const int step = code == key::Up ? -1 : 1;
        moved = move(step);
        if (!moved) {
          // Wrapping applies to the single-step arrows alone, and a user function switches it off:
          // it is told of the hit instead.
          if (!userFunction_ && wrap_) {
            setCurrent(step < 0 ? findSelectable(count, -1) : findSelectable(1, 1));
            moved = true;
          } else {
            hit = true;
            hitMode = step < 0 ? ChooserMode::HitTop : ChooserMode::HitBottom;
          }
        }
        break;
      }
      case key::PgUp:
      case key::PgDn: {
        const int step = code == key::PgUp ? -rows() : rows();
        moved = move(step);
        if (!moved) {
          hit = true;
          hitMode = step < 0 ? ChooserMode::HitTop : ChooserMode::HitBottom;
        }
        break;
      }
      case key::Home:
      case key::End: {
        const int target = code == key::Home ? findSelectable(1, 1) : findSelectable(count, -1);
        moved = target != current_;
        setCurrent(target);
        break;
      }
      default:
        if (!userFunction_) {
          if (code == key::Enter) return finish(current_);
          if (code == key::Esc || code == key::Left || code == key::Right) return finish(0);
          if (code >= 32 && code <= 255) {
            if (const int item = nextByLetter(code)) {
              setCurrent(item);
              moved = true;
            }
          }
          break;
        }
        // With a user function, Enter and Esc have no meaning of their own here; the function must
        // answer Choose or Abort to end the list.
        hit = true;
        hitMode = ChooserMode::KeyException;
        break;
    }
    draw();
    if (!userFunction_) continue;
    ChooserReply reply = ChooserReply::Continue;
    if (hit) reply = callUser(hitMode);
    // A hit or key call answered with Continue is followed by an Idle call, so the function sees
    // the settled state after each key.
    if (reply == ChooserReply::Continue) reply = callUser(ChooserMode::Idle);
    if (reply == ChooserReply::Abort) return finish(0);
    if (reply == ChooserReply::Choose) return finish(current_);
  }
}

}  // namespace tlr::ui
