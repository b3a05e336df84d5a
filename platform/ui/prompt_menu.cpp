/*
 * Shows the options and lets keys choose one, in a loop that draws, waits for a key and acts on
 * it. The highlight is a 1-based local of run(), so each call starts from startOption, while
 * lastKey_ outlives the call. Arrows, Home and End lead to a redraw; Enter, a leaving key or a
 * matching character ends the loop.
 */
#include "platform/ui/prompt_menu.h"

#include <algorithm>

namespace tlr::ui {

namespace {
namespace key = term::key;

int upper(int code) {
  return (code >= 'a' && code <= 'z') ? code - 32 : code;
}
}  // namespace

// Needs current between 1 and the option count, as it indexes without a check; run() guarantees
// that.
void PromptMenu::draw(int current) const {
  auto& con = term::console();
  term::Console::Batch batch;
  for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
    const PromptOption& option = options_[static_cast<std::size_t>(i)];
    con.say(option.row, option.col, option.text,
            i + 1 == current ? term::Slot::Enhanced : term::Slot::Standard);
  }
  const PromptOption& chosen = options_[static_cast<std::size_t>(current - 1)];
  con.setCursorPos(chosen.row, chosen.col);
}

int PromptMenu::run(int startOption) {
  auto& con = term::console();
  const int count = static_cast<int>(options_.size());
  // Must precede the clamp, whose bounds would cross (1 and 0) on an empty menu. lastKey_ keeps
  // its earlier value here.
  if (count == 0) return 0;
  int current = std::clamp(startOption, 1, count);
  while (true) {
    draw(current);
    lastKey_ = con.readKeyHonouringHotKeys(context_);
    switch (lastKey_) {
      case key::Enter:
        return current;
      case key::Esc:
      case key::PgUp:
      case key::PgDn:
        return 0;
      case key::Left:
      case key::Up:
        if (current > 1) {
          --current;
        } else if (wrap_) {
          current = count;
        }
        break;
      case key::Right:
      case key::Down:
        if (current < count) {
          ++current;
        } else if (wrap_) {
          current = 1;
        }
        break;
      case key::Home:
        current = 1;
        break;
      case key::End:
        current = count;
        break;
      default:
        if (lastKey_ >= 33 && lastKey_ <= 255) {
          // The first option after the highlighted one whose text (blanks
          // before it ignored) begins with the letter.
          for (int i = 1; i <= count; ++i) {
            // Starts after the highlight and tries the highlighted option last: with 4 options and
            // current 3 the order is 4, 1, 2, 3.
            const int option = (current - 1 + i) % count + 1;
            const std::string& text = options_[static_cast<std::size_t>(option - 1)].text;
            const auto first = text.find_first_not_of(' ');
            if (first != std::string::npos &&
                upper(static_cast<unsigned char>(text[first])) == upper(lastKey_)) {
              // Redraws so the screen shows the option being returned as highlighted.
              draw(option);
              return option;
            }
          }
        }
        break;
    }
  }
}

}  // namespace tlr::ui
