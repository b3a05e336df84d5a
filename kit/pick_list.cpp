// The pick list, the choice inside a box and its key handler.

#include "kit/pick_list.h"
#include "kit/text_layout.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "kit/dialogs.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "platform/term/console.h"
#include "platform/xbase/date.h"

namespace tlr::kit {

namespace {

namespace key = term::key;

constexpr char kScrollBar = '\xB0';  // "░"
constexpr char kThumb = '\xDB';      // "█"
constexpr char kArrowUp = '\x18';    // "↑"
constexpr char kArrowDown = '\x19';  // "↓"

// Where the scroll bar's thumb was last drawn; each new list starts it on
// the bar's top row.
int thumbRow = 0;

// The mask keeps the value within 0 to 255, the range std::toupper() needs; a plain char above
// 0x7F may be negative.
int upper(int code) {
  return std::toupper(code & 0xFF);
}

// Case does not matter but leading blanks do: "QUIT" and "quit now" count, " Quit" does not, and
// dispArray() would then still add its own entry.
bool beginsWithQuit(const std::string& item) {
  if (item.size() < 4) return false;
  return upper(item[0]) == 'Q' && upper(item[1]) == 'U' && upper(item[2]) == 'I' &&
         upper(item[3]) == 'T';
}

// A pick list shows every kind of value as text.
std::string displayText(const xbase::Value& value) {
  switch (value.type()) {
    case xbase::Type::Text:
    case xbase::Type::Memo:
      return value.asText();
    case xbase::Type::Number:
      return trimmed(xbase::str(value.asNumberWithFormat()));
    case xbase::Type::Date:
      return xbase::dtoc(value.asDate());
    case xbase::Type::Logical:
      return value.asLogical() ? ".T." : ".F.";
    // A Nil value gives an empty text but keeps its row, so item numbers still match the caller's
    // list.
    case xbase::Type::Nil:
      break;
  }
  return {};
}

// The next item after the current one (wrapping) that begins with the
// typed character, or 0.
int nextByLetter(const std::vector<std::string>& items, int current, int code) {
  const int count = static_cast<int>(items.size());
  for (int i = 1; i <= count; ++i) {
    // Items count from 1, the remainder from 0. With 4 items and the current one 3, i = 1 gives 3
    // % 4 + 1 = 4, i = 2 gives 4 % 4 + 1 = 1, and i = 4 comes back to 3, so a sole match keeps the
    // highlight.
    const int item = (current - 1 + i) % count + 1;
    const std::string& text = items[static_cast<std::size_t>(item - 1)];
    // Centred items carry blanks on their left, so the first character that is not blank is
    // compared; an all-blank item never matches.
    const auto first = text.find_first_not_of(' ');
    if (first != std::string::npos && upper(static_cast<unsigned char>(text[first])) == upper(code))
      return item;
  }
  return 0;
}

const char* const kChoiceLegend =
    "\x18\x19 PgUp PgDn Home End = MOVE   \xDE   <Enter> = SELECT   \xDE   <Esc> = EXIT";
const char* const kChoiceLegendWithoutEsc =
    "\x18\x19 PgUp PgDn Home End = MOVE   \xDE   <Enter> = SELECT";

}  // namespace

int dispArray(bool select, std::vector<xbase::Value>& items, const PickListOptions& options) {
  std::vector<std::string> texts;
  texts.reserve(items.size());
  for (const xbase::Value& value : items) texts.push_back(displayText(value));
  const int result = dispArray(select, texts, options);
  // The caller's values are replaced only once the box is closed; until then a user function still
  // sees the original list.
  items.clear();
  for (std::string& text : texts) items.push_back(xbase::Value::text(std::move(text)));
  return result;
}

int dispArray(bool select, std::vector<std::string>& items, const PickListOptions& options) {
  TLR_OP("DISPARRAY");
  auto& con = term::console();
  // This comes before the empty test, so an empty choice still opens with "Quit" alone; without
  // addQuit, or as a listing, an empty list returns 0 and nothing is drawn.
  if (select && options.addQuit && std::none_of(items.begin(), items.end(), beginsWithQuit)) {
    items.emplace_back("Quit");
  }
  if (items.empty()) return 0;

  std::string title = trimmed(options.title);
  if (title.empty()) title = select ? "SELECT OPTION" : "LISTING";
  const std::string helpTopic = options.helpTopic.value_or("SELECTION SCREEN");

  // Cutting and centring work on this copy, so the caller's items keep their full text; item
  // numbers are the same in both.
  std::vector<std::string> shown = items;
  int width = static_cast<int>(title.size());
  for (const std::string& item : shown) width = std::max(width, static_cast<int>(item.size()));
  const int widest = con.lastCol() - 6;
  if (width > widest) {
    width = widest;
    for (std::string& item : shown) {
      if (static_cast<int>(item.size()) > width) {
        // A cut item ends one column short of the width: at 73 it keeps 68 characters and the mark
        // adds 4, which makes 72.
        item = item.substr(0, static_cast<std::size_t>(width - 5)) + " ...";
      }
    }
  }
  if (options.centre) {
    for (std::string& item : shown) item = padCentre(item, width);
  }

  const ScreenImage screen = screenSave();
  const term::ColourString colourBefore = con.colour();
  if (!options.colour.empty()) con.setColour(options.colour);
  // The two extra rows hold the title and the rule below it, so the items start at area.top + 2.
  TextArea area =
      findCoords(width, static_cast<int>(shown.size()) + 2, options.vertical, options.horizontal);
  if (area.right - area.left + 1 < width) {
    // The screen margins would hide the end of a cut item (" ..."): the
    // widest list takes the columns it needs, still inside the screen.
    area.left = std::max((con.lastCol() + 1 - width) / 2, 2);
    // On 80 columns with a width of 73, left is max((80 - 73) / 2, 2) = 3 and right is 3 + 73 - 1
    // = 75. The frame lies two columns further out, from 1 to 77, which is why left may not fall
    // below 2.
    area.right = area.left + width - 1;
  }
  {
    term::Console::Batch batch;
    con.box(area.top - 1, area.left - 2, area.bottom + 1, area.right + 2);
    con.shadow(area.top - 1, area.left - 2, area.bottom + 1, area.right + 2);
    con.say(area.top, area.left, padCentre(title, area.right - area.left + 1));
    con.say(area.top + 1, area.left - 2,
            "\xC3" + std::string(static_cast<std::size_t>(area.right - area.left + 3), '\xC4') +
                "\xB4");  // "├───┤"
  }

  int result = 0;
  if (select) {
    centreBot(options.escLeaves ? kChoiceLegend : kChoiceLegendWithoutEsc, kTextColour);
    for (;;) {
      // Left and Right also end gChoice() with 0, but must not close this box: the choice then
      // starts again at options.startItem, whatever was highlighted.
      result = gChoice(area.top + 2, area.left, area.bottom, area.right, shown, {},
                       options.userFunction, options.startItem, helpTopic);
      const int last = con.lastKey();
      if (result != 0 || (last != key::Left && last != key::Right)) break;
    }
    // The last item counts as 0 whether "Quit" was added here or came with the list, so a caller's
    // own "Quit" has to stand last. With three items and "Quit", 4 becomes 0.
    if (options.addQuit && result == static_cast<int>(items.size())) result = 0;
  } else {
    const int width = area.right - area.left + 1;
    for (int row = area.top + 2, i = 0; row <= area.bottom && i < static_cast<int>(shown.size());
         ++row, ++i) {
      std::string text = shown[static_cast<std::size_t>(i)];
      text.resize(static_cast<std::size_t>(width), ' ');
      con.say(row, area.left, text);
    }
    std::optional<term::HotKeyAction> helpBefore;
    if (!helpTopic.empty()) helpBefore = setHelp(helpTopic);
    while (con.readKeyHonouringHotKeys({"DISPARRAY", __LINE__, ""}) != key::Esc) {
    }
    if (helpBefore) restoreHelp(*helpBefore);
  }

  con.setColour(colourBefore);
  screenRest(screen);
  return result;
}

ui::ChooserReply keyTest(ui::ChooserState& state, int top, int left, int bottom, int right,
                         const std::vector<std::string>& items) {
  (void)left;
  const int count = static_cast<int>(items.size());
  const int rows = bottom - top + 1;
  switch (state.mode) {
    case ui::ChooserMode::HitTop:
      // Only a single step up from the first item wraps to the last; another key that hits the top
      // leaves the highlight there.
      if (state.key == key::Up) state.moveTo(count);
      return ui::ChooserReply::Continue;
    case ui::ChooserMode::HitBottom:
      if (state.key == key::Down) state.moveTo(1);
      return ui::ChooserReply::Continue;
    case ui::ChooserMode::Idle: {
      if (count > rows) {
        auto& con = term::console();
        // state.row counts from 0. With item 12 on row 4 the first item shown is 8; ten rows then
        // end at 17, so a list of 20 gets both arrows. From 11 the rows end at 20 and the down
        // arrow is blanked.
        const int firstShown = state.item - state.row;
        con.say(bottom + 1, right + 1,
                std::string(1, firstShown + rows - 1 < count ? kArrowDown : ' '));
        con.say(top - 1, right + 1, std::string(1, firstShown > 1 ? kArrowUp : ' '));
        // The old thumb is painted over before thumbRow changes, otherwise it would stay behind on
        // the bar.
        con.say(thumbRow, right + 1, std::string(1, kScrollBar));
        // With 20 items on 10 rows, item 10 gives 0.5 * 9 = 4.5, so the thumb is on top + 4; item
        // 1 gives top and item 20 the bottom row. Whole-number division would give 0 for every
        // item but the last.
        thumbRow = top + static_cast<int>(
                             std::floor(static_cast<double>(state.item) / count * (rows - 1)));
        con.say(thumbRow, right + 1, std::string(1, kThumb));
      }
      return ui::ChooserReply::Continue;
    }
    case ui::ChooserMode::KeyException:
      switch (state.key) {
        case key::Enter:
          return ui::ChooserReply::Choose;
        case key::Esc:
        case key::Left:
        case key::Right:
          return ui::ChooserReply::Abort;
        case key::Home:
          state.moveTo(1);
          return ui::ChooserReply::Continue;
        case key::End:
          state.moveTo(count);
          return ui::ChooserReply::Continue;
        default:
          // Codes outside 1 to 255 are not typed characters and are ignored; a letter without a
          // match leaves the highlight where it is.
          if (state.key > 0 && state.key <= 255) {
            if (const int item = nextByLetter(items, state.item, state.key)) state.moveTo(item);
          }
          return ui::ChooserReply::Continue;
      }
    case ui::ChooserMode::NoItem:
      return ui::ChooserReply::Abort;
  }
  return ui::ChooserReply::Continue;
}

int gChoice(int top, int left, int bottom, int right, const std::vector<std::string>& items,
            const std::vector<bool>& selectable, const PickUserFunction& userFunction,
            int startItem, std::string_view helpTopic) {
  TLR_OP("GCHOICE");
  auto& con = term::console();
  const int count = static_cast<int>(items.size());
  if (count == 0) return 0;
  if (count > bottom - top + 1) con.fill(top, right + 1, bottom, right + 1, kScrollBar);
  thumbRow = top;
  std::optional<term::HotKeyAction> helpBefore;
  if (!helpTopic.empty()) helpBefore = setHelp(helpTopic);

  int start = startItem;
  int result = 0;
  for (;;) {
    ui::ListChooser chooser(top, left, bottom, right, items);
    chooser.setSelectable(selectable);
    chooser.setStartItem(start);
    chooser.setWaitContext({"GCHOICE", __LINE__, ""});
    // keyTest() runs first and its reply is the one returned, so the user function sees any move
    // already made and can move again, but cannot end or prolong the choice.
    chooser.setUserFunction([&](ui::ChooserState& state) {
      const ui::ChooserReply reply = keyTest(state, top, left, bottom, right, items);
      if (userFunction) userFunction(state);
      return reply;
    });
    result = chooser.run();
    const int last = chooser.lastKey();
    // A list with nothing selectable ends at once; otherwise only these keys
    // end the choice.
    if (last == key::Enter || last == key::Esc || last == key::Left || last == key::Right ||
        result != 0 || last == 0) {
      break;
    }
    // After any other ending key a new chooser opens on the item last highlighted, so the user
    // keeps the place.
    start = chooser.currentItem();
  }
  if (helpBefore) restoreHelp(*helpBefore);
  return result;
}

}  // namespace tlr::kit
