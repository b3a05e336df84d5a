// The record browser's borders and side panels: the counts and order names
// on the window's borders, the figures of the highlighted opponent or team
// type, and the address of the highlighted player on the post list.

#include <cmath>
#include <string>

#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "platform/ui/picture.h"
#include "registers/vari_browse_state.h"

namespace tlr::registers::browser {

namespace {

using xbase::Value;

// Kept as a single code page 437 byte because kit::padCentre takes one fill character, and the
// labels it pads are already in that code page.
constexpr char kDoubleLine = '\xCD';  // "═"

std::string trimmedNumber(int n) {
  return std::to_string(n);
}

// "╡ text ╞" in code page 437.
std::string tabLabel(std::string_view text) {
  // Only the frame pieces are converted here; the text goes in unchanged, so it must already be
  // plain ASCII or code page 437. The label is four columns wider than its text.
  return term::cp437("╡ ") + std::string(text) + term::cp437(" ╞");
}

void sayAt(int row, int col, std::string_view text, std::string_view colour) {
  term::console().say(row, col, text, term::ColourString(colour));
}

// The rows of the address panel and whether it hangs from the list's
// bottom border.
struct AddressPanel {
  int top;
  int bottom;
  int left = 23;
  int right = 56;
  bool joined;
};

// With a last row of 24, a list ending on row 15 gives a joined panel on rows 15 to 21, and any
// other list a separate one on rows 16 to 21. The joined panel's extra row holds the ADDRESS:
// heading, so both leave exactly four rows for the address.
AddressPanel addressPanelFor(const BrowserState& state) {
  const int lastRow = term::console().lastRow();
  const bool joined = state.window.bottom == lastRow - 9;
  return {joined ? state.window.bottom : lastRow - 8, lastRow - 3, 23, 56, joined};
}

// The merge list shares its drawing branch with the players but fails the family test here, so it
// gets no address panel.
bool showsAddressPanel(const BrowserState& state) {
  return state.family == Family::Players && state.maintenance() && state.order == kPostList;
}

}  // namespace

// Fills the border strictly between the corners: left 10 and right 50 give 39 columns starting at
// 11. An empty label draws a plain double line, which the joined address panel relies on.
void borderLabel(int row, int left, int right, std::string_view cp437Label) {
  const int inner = right - left - 1;
  if (inner <= 0) return;
  sayAt(row, left + 1, kit::padCentre(cp437Label, inner, kDoubleLine), kit::kBrowseColour);
}

// The figures come from the current record of the OPPONENT or TEAMTYPE area, so that area must
// already stand on the highlighted row. A mode other than OPPONENTS reads TEAMTYPE. The box spans
// columns right + 6 to right + 36, and the list has to leave that room.
void showOppsDetails(int /*top*/, int right, std::string_view mode) {
  TLR_OP("SHOWOPPSDETAILS");
  auto& con = term::console();
  dbf::WorkArea* area = workspace().find(mode == "OPPONENTS" ? "OPPONENT" : "TEAMTYPE");
  if (area == nullptr) return;
  const int middle = con.lastRow() / 2;
  // Placed from the middle of the screen, not from the list: a last row of 24 gives a box on rows
  // 6 to 23, with the lines below on rows 8 to 19.
  const int boxTop = middle - 6;
  const int boxLeft = right + 6;
  con.box(boxTop, boxLeft, middle + 11, right + 36, term::kBoxFrame,
          term::ColourString(kit::kTextColour), true);
  kit::shadow(boxTop, boxLeft, middle + 11, right + 36);

  const auto number = [area](std::string_view field) { return area->get(field).asNumber(); };
  const double won = number("WON"), lost = number("LOST"), drawn = number("DRAWN");
  const double tied = number("TIED"), abandoned = number("ABANDONED");
  // The total is added up from the five results instead of being read from a field, so abandoned
  // matches count as played and the shares below have the same base.
  const double played = won + lost + drawn + abandoned + tied;
  // The total sets the number of digits for the counts: 12 played gives two, so 5 won is shown
  // right-aligned under the 12.
  const std::string countPicture = played > 99 ? "@Z 999" : played > 9 ? "@Z 99" : "@Z 9";
  const auto count = [&countPicture](double n) {
    std::string text = ui::transform(Value::number(n, 3), countPicture);
    // Padded to three columns so that a shorter figure still fills the whole value column.
    text.resize(3, ' ');
    return text;
  };

  struct Line {
    int row;
    const char* label;
    std::string value;
    double share;  // < 0: no percentage
  };
  const Line lines[] = {
      {2, "Oldest Fixture:", kit::shortDate(area->get("FIRSTPLAY").asDate()), -1},
      {3, "Newest Fixture:", kit::shortDate(area->get("LASTPLAY").asDate()), -1},
      {5, "        Played:", count(played), -1},
      {6, "          Home:", count(number("HOME")), -1},
      {7, "          Away:", count(number("AWAY")), -1},
      {9, "           Won:", count(won), won},
      {10, "          Lost:", count(lost), lost},
      {11, "         Drawn:", count(drawn), drawn},
      {12, "          Tied:", count(tied), tied},
      {13, "     Abandoned:", count(abandoned), abandoned},
  };
  const int valueCol = right + 23;
  // Three columns of value and a gap of six. With right at 40 the values start at column 63 and
  // the shares at 72, ending at 75, just inside the border at 76.
  const int shareCol = valueCol + 3 + 6;
  for (const Line& line : lines) {
    sayAt(boxTop + line.row, boxLeft + 2, line.label, kit::kTextColour);
    sayAt(boxTop + line.row, valueCol, line.value, kit::kTextColour);
    if (line.share < 0) continue;
    // Stays blank when nothing was played, which also avoids dividing by zero. Otherwise 7 won of
    // 12 gives 58. Each share is rounded by itself, so three equal results show 33 each and total
    // 99.
    std::string share(4, ' ');
    if (played > 0) {
      share = ui::transform(Value::number(std::round(line.share / played * 100), 3), "@Z 999%");
    }
    sayAt(boxTop + line.row, shareCol, share, kit::kTextColour);
  }
}

// Shows the current record of the player area; drawDecorations calls it only after
// showsAddressPanel has agreed.
void showAddressDetails(const BrowserState& state) {
  TLR_OP("SHOWADDRESSDETAILS");
  auto& con = term::console();
  const dbf::WorkArea& players = *state.area;
  const AddressPanel panel = addressPanelFor(state);
  const term::ColourString colour{kit::kMainColour};
  con.box(panel.top, panel.left, panel.bottom, panel.right, term::kBoxFrame, colour, true);
  kit::shadow(panel.top, panel.left, panel.bottom, panel.right);
  int row = panel.top + 1;
  if (panel.joined) {
    // The list's bottom border is the panel's top: the list box is drawn
    // again over it, with the panel's sides joined to it.
    con.say(panel.top, state.window.left, term::cp437("╘"), term::ColourString(kit::kBrowseColour));
    con.say(panel.top, state.window.right, term::cp437("╛"),
            term::ColourString(kit::kBrowseColour));
    borderLabel(panel.top, state.window.left, state.window.right, "");
    // The tees must follow borderLabel, whose double line runs the full width of the list and
    // would overwrite them.
    con.say(panel.top, panel.left, term::cp437("╤"), colour);
    con.say(panel.top, panel.right, term::cp437("╤"), colour);
    sayAt(row++, panel.left + 2, "ADDRESS:", kit::kMainColour);
  }
  const std::string county = kit::trimmed(players.get("COUNTY").asText());
  // County and postcode share the last line; the space goes in only when there is a county, so a
  // postcode alone starts at the left edge.
  std::string last = county + (county.empty() ? "" : " ") + players.get("POSTCODE").asText();
  const std::string lines[] = {players.get("ADDRESS1").asText(), players.get("ADDRESS2").asText(),
                               players.get("TOWN").asText(), last};
  for (const std::string& line : lines) {
    if (row >= panel.bottom) break;
    std::string text = line;
    // Exactly 30 columns, from 25 to 54 in a panel whose sides are at 23 and 56: longer text is
    // cut before it reaches the border.
    text.resize(30, ' ');
    sayAt(row++, panel.left + 2, text, kit::kMainColour);
  }
}

// The count in playersFound serves opponents and team types as well as players, and must be up to
// date before this is called.
void drawDecorations(BrowserState& state) {
  const kit::BrowseWindow& w = state.window;
  auto& con = term::console();
  switch (state.family) {
    case Family::Players:
    case Family::Merge: {
      borderLabel(w.top, w.left, w.right,
                  tabLabel("PLAYERS FOUND: " + trimmedNumber(state.playersFound)));
      if (state.family == Family::Merge) {
        const std::string note = " Play Cricket IMPORTS = Red ";
        const int col = w.left + (w.right - w.left + 1 - static_cast<int>(note.size())) / 2;
        // Two rows below the list where there is room, but never on the screen's last row.
        sayAt(std::min(w.bottom + 2, con.lastRow() - 1), col, note, "R+/B,R+/B,,,R+/B");
        break;
      }
      // Order 2 is the first option, at index 0, so the order must be at least 2 here.
      const std::string orderLabel =
          tabLabel(state.optionNames[static_cast<std::size_t>(state.order - 2)]);
      if (showsAddressPanel(state)) {
        showAddressDetails(state);
        const AddressPanel panel = addressPanelFor(state);
        if (panel.joined) {
          // When joined, the list's bottom border is also the panel's top, so the order's name
          // moves down to the panel's own bottom border.
          borderLabel(panel.bottom, panel.left, panel.right, orderLabel);
          break;
        }
      }
      borderLabel(w.bottom, w.left, w.right, orderLabel);
      break;
    }
    case Family::Opponents: {
      borderLabel(w.top, w.left, w.right,
                  tabLabel("OPPONENTS FOUND: " + trimmedNumber(state.playersFound)));
      // The area's filter is itself the record of which view is shown, so clearing it in a search
      // also changes this label.
      const bool filtered = !state.area->filterText().empty();
      borderLabel(w.bottom, w.left, w.right,
                  tabLabel(filtered ? "Played in Last 2 Years Only" : "All Opponents"));
      if (state.maintenance()) showOppsDetails(w.top, w.right, state.mode);
      break;
    }
    case Family::TeamType:
      borderLabel(w.top, w.left, w.right,
                  tabLabel("TEAM-TYPES FOUND: " + trimmedNumber(state.playersFound)));
      if (state.maintenance()) showOppsDetails(w.top, w.right, state.mode);
      break;
    case Family::List:
      // A list without decorations of its own leaves this pointer null.
      if (state.list->decorate != nullptr) state.list->decorate(state);
      break;
  }
}

}  // namespace tlr::registers::browser
