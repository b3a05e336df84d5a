// The question box, the messages that stay on screen and their placement.

#include <algorithm>
#include <string>
#include <vector>

#include "kit/dialogs.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "kit/console_state.h"
#include "platform/term/console.h"
#include "platform/ui/prompt_menu.h"

namespace tlr::kit {

namespace {

namespace key = term::key;

// Rounds down where C++ division rounds towards zero: -3 / 2 gives -1, this gives -2. The dividend
// is negative when a box is larger than the screen it is centred on.
int floorDiv(int a, int b) {
  int q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Bytes count as columns, which holds for code page 437 texts but would not for UTF-8.
int longest(const std::vector<std::string>& lines) {
  int width = 0;
  for (const auto& line : lines) width = std::max(width, static_cast<int>(line.size()));
  return width;
}

// A colour argument too short to be a pair means the current colour.
std::string colourOrCurrent(std::string_view colour, std::size_t minimum) {
  if (colour.size() < minimum) return term::console().colour().text();
  return std::string(colour);
}

// Changes the letters a to z only, whatever the locale; any other character comes back as it is.
char upperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool validVertical(char v) {
  v = upperChar(v);
  return v == 'T' || v == 'C' || v == 'B';
}
bool validHorizontal(char h) {
  h = upperChar(h);
  return h == 'L' || h == 'C' || h == 'R';
}

// Draws the framed, shadowed box of a message and its centred lines; returns
// the text area.
TextArea drawMessage(const std::vector<std::string>& lines, int width, char vertical,
                     char horizontal, term::Attr textAttr) {
  auto& con = term::console();
  const TextArea area = findCoords(width, static_cast<int>(lines.size()), vertical, horizontal);
  term::Console::Batch batch;
  // The frame stands one row and two columns outside the text area, which leaves a blank column at
  // each side of the text.
  con.box(area.top - 1, area.left - 2, area.bottom + 1, area.right + 2, term::kBoxFrame,
          term::Slot::Standard, true);
  con.shadow(area.top - 1, area.left - 2, area.bottom + 1, area.right + 2);
  const int areaWidth = area.right - area.left + 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    con.say(area.top + static_cast<int>(i), area.left, padCentre(lines[i], areaWidth), textAttr);
  }
  return area;
}

// Shows a calling error in a second box, after the error tone.
void programmerError(std::string_view message) {
  // alertBox() reports its own calling errors through here and so calls itself; the messages
  // passed must be short enough to pass its size checks, or the calls would not end.
  errorBeep();
  alertBox(message);
}

}  // namespace

// Places a text area of the given size and keeps it clear of the screen edges. A letter other than
// T, B, L or R centres without complaint; variMessage() and waitMessage() check theirs beforehand,
// alertBox() does not.
TextArea findCoords(int width, int height, char vertical, char horizontal) {
  const int lastRow = term::console().lastRow();
  const int lastCol = term::console().lastCol();
  TextArea area;
  vertical = upperChar(vertical);
  horizontal = upperChar(horizontal);
  if (vertical == 'B') {
    area.bottom = lastRow - 4;
    area.top = area.bottom - height + 1;
  } else if (vertical == 'T') {
    area.top = 4;
    area.bottom = area.top + height - 1;
  } else {
    // With lastRow 24 and height 5 this gives floorDiv(19, 2) + 1 = 10, so the text fills rows 10
    // to 14.
    area.top = std::max(floorDiv(lastRow - height, 2) + 1, 4);
    area.bottom = area.top + height - 1;
  }
  area.bottom = std::min(area.bottom, lastRow - 4);

  // Areas at the left or right are one column wider than asked, centred ones exactly as wide:
  // width 30 on 80 columns gives 44 to 74 at the right, but 24 to 53 in the centre.
  if (horizontal == 'R') {
    area.right = lastCol - 5;
    area.left = area.right - width;
  } else if (horizontal == 'L') {
    area.left = 4;
    area.right = area.left + width;
  } else {
    area.left = floorDiv(lastCol - width, 2);
    area.right = area.left + width - 1;
  }
  // A width that does not fit is cut here. On 80 columns the widest area runs from 4 to 74, the 71
  // columns messageLines() breaks its lines to.
  area.left = std::max(area.left, 4);
  area.right = std::min(area.right, lastCol - 5);
  return area;
}

// Splits at each ';' and then breaks long lines into pieces of about equal length, rather than
// filling each to the edge. Two ';' in a row give an empty line, and an empty message gives one
// empty line.
std::vector<std::string> messageLines(std::string_view message, bool breakAfterBlank) {
  const int limit = term::console().lastCol() - 8;  // 71 on 80 columns
  // The widest piece the box shows whole: its text area is `limit` wide at
  // most (findCoords keeps four columns and the frame clear on each side).
  const std::size_t widest = static_cast<std::size_t>(limit);
  // A break planned past the box's edge moves back to the last blank that
  // keeps the piece inside it, or, with none, cuts at the edge: nothing is
  // drawn beyond the box and lost.
  auto keptInside = [&](const std::string& rest, std::size_t end) {
    if (end <= widest) return end;
    // A blank that stays on the piece takes up a column and must be among the first 71 characters;
    // one that is dropped may stand just after them.
    const std::size_t blank = rest.rfind(' ', breakAfterBlank ? widest - 1 : widest);
    // A blank at the very start is refused, as breaking before it would give an empty piece.
    if (blank != std::string::npos && blank > 0) return breakAfterBlank ? blank + 1 : blank;
    return widest;
  };
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t cut = message.find(';', start);
    std::string line(message.substr(start, cut == std::string_view::npos ? cut : cut - start));
    const int length = static_cast<int>(line.size());
    if (length >= limit) {
      // On 80 columns a line of 150 characters makes 150 / 71 + 1 = 3 pieces, the first aimed at
      // 50. A line of exactly 71 is split in two as well, because the test above includes the
      // limit.
      int pieces = length / limit + 1;
      std::string rest = line;
      while (pieces > 1) {
        // Worked out again from what is left, so a piece that ran long or short is evened out over
        // the remaining ones.
        const int q = static_cast<int>(rest.size()) / pieces;
        // Positions count from 1: the question box keeps the first blank at
        // or after position q; the message boxes break before the first
        // blank after it. With no blank there, the piece is cut at q.
        const std::size_t from = static_cast<std::size_t>(breakAfterBlank ? q - 1 : q);
        const std::size_t blank = rest.find(' ', std::min(from, rest.size()));
        std::size_t end;
        if (blank == std::string::npos) {
          end = static_cast<std::size_t>(std::max(q, 1));
        } else {
          end = breakAfterBlank ? blank + 1 : blank;
        }
        end = keptInside(rest, std::min(end, rest.size()));
        lines.push_back(rest.substr(0, end));
        rest = trimmed(std::string_view(rest).substr(end));
        --pieces;
      }
      // Pieces kept inside the box may leave more than one piece's worth.
      while (rest.size() > widest) {
        const std::size_t end = keptInside(rest, rest.size());
        lines.push_back(rest.substr(0, end));
        rest = trimmed(std::string_view(rest).substr(end));
      }
      lines.push_back(rest);
    } else {
      lines.push_back(std::move(line));
    }
    if (cut == std::string_view::npos) break;
    start = cut + 1;
  }
  return lines;
}

// Shows the text over a row of buttons and returns what the menu yields for the choice. When the
// text or the buttons do not fit, a second box reports it and the result is 0. The screen is put
// back in either case.
int alertBox(std::string_view message, const std::vector<std::string>& options,
             std::string_view colour, char vertical, char horizontal, std::string_view helpTopic) {
  auto& con = term::console();
  std::vector<std::string> lines = messageLines(message, true);
  lines.emplace_back();  // the empty line between the text and the buttons

  std::vector<std::string> buttons = options;
  if (buttons.empty()) buttons.emplace_back(" OK ");
  int buttonsTotal = 0;
  // The total allows one blank after each button: " OK " becomes 8 characters and counts as 9.
  for (auto& button : buttons) {
    button = "  " + button + "  ";
    buttonsTotal += static_cast<int>(button.size()) + 1;
  }

  // Both size checks come before the screen is saved, so returning here leaves nothing to undo.
  if (static_cast<int>(lines.size()) > con.lastRow() - 5) {
    programmerError("PROGRAMMER ERROR:  Too many lines for AlertBox()");
    return 0;
  }
  if (buttonsTotal > con.lastCol() - 8) {
    programmerError("PROGRAMMER ERROR:  Total length of options too long for AlertBox()");
    return 0;
  }

  const ScreenImage before = screenSave();
  ColourAndCursorGuard guard;
  con.setColour(colour.size() < 6 ? std::string_view("w+/r,w+/b") : colour);

  const int width = std::max(longest(lines), buttonsTotal) + 1;
  // One row more than the lines, for the buttons: a one-line text takes three rows, namely text,
  // empty line and buttons, which stand on area.bottom.
  const TextArea area = findCoords(width, static_cast<int>(lines.size()) + 1, vertical, horizontal);
  {
    term::Console::Batch batch;
    con.box(area.top - 1, area.left - 2, area.bottom + 1, area.right + 2, term::kBoxFrame,
            term::Slot::Standard, true);
    con.shadow(area.top - 1, area.left - 2, area.bottom + 1, area.right + 2);
    const int areaWidth = area.right - area.left + 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      con.say(area.top + static_cast<int>(i), area.left, padCentre(lines[i], areaWidth));
    }
  }

  ui::PromptMenu menu;
  menu.setWrap(true);
  const int space = std::max(width - buttonsTotal, 1);
  // Centres the row of buttons: in an area 32 wide, " OK " leaves 32 - 9 = 23, so it starts 12
  // columns in, with 12 left after it.
  int col = area.left + (space + 1) / 2;
  for (const auto& button : buttons) {
    menu.add(area.bottom, col, button);
    col += static_cast<int>(button.size()) + 1;
  }
  menu.setWaitContext({"ALERTBOX", 0, {}});

  // Drops keys typed before the box appeared, so that none of them answers a question the user has
  // not yet seen.
  con.clearTypeAhead();
  con.setCursorShape(term::CursorShape::Hidden);
  // The help topic and the tick below outlast this function unless undone, hence the same three
  // steps after the menu and in the catch block.
  const term::HotKeyAction previousHelp = setHelp(helpTopic.empty() ? "DECISION BOX" : helpTopic);
  znOnTick1(60, "ErrorBeep");

  int choice = 0;
  try {
    choice = menu.run(1);
  } catch (...) {
    znOnTick1(0);
    restoreHelp(previousHelp);
    screenRest(before);
    throw;
  }
  znOnTick1(0);
  restoreHelp(previousHelp);
  screenRest(before);
  return choice;
}

// Leaves the message on the screen and returns its first text row, so a caller can place things
// relative to it; calling errors return 1. A negative waitSeconds skips the wait for a key.
int variMessage(std::string_view message, std::string_view colour, char vertical, char horizontal,
                double waitSeconds, bool blink) {
  auto& con = term::console();
  if (!validVertical(vertical)) {
    programmerError(
        "SYNTAX ERROR:  Character for vertical positioning must be \"T\"op, \"C\"entre or "
        "\"B\"ottom");
    return 1;
  }
  if (!validHorizontal(horizontal)) {
    programmerError(
        "SYNTAX ERROR:  Character for horizontal positioning must be \"L\"eft, \"C\"entre or "
        "\"R\"ight");
    return 1;
  }
  const std::vector<std::string> lines = messageLines(message, false);
  if (static_cast<int>(lines.size()) > con.lastRow() - 5) {
    errorBeep();
    alertBox("PROGRAMMER ERROR:  Too many lines for VariMessage()");
    return 1;
  }

  ColourAndCursorGuard guard;
  std::string colours = colourOrCurrent(colour, 3);
  con.setColour(colours);
  term::Attr textAttr = con.colour().standard();
  // The top bit of a text-mode attribute makes the character blink.
  if (blink) textAttr.value |= 0x80;
  const TextArea area = drawMessage(lines, longest(lines), vertical, horizontal, textAttr);

  if (waitSeconds >= 0) {
    con.clearTypeAhead();
    con.setCursorShape(term::CursorShape::Hidden);
    con.waitKey(waitSeconds);
  }
  return area.top;
}

// Returns at once and leaves the message standing while the caller works; clearing it is up to the
// caller.
void waitMessage(std::string_view message, std::string_view colour, char vertical, bool blink) {
  auto& con = term::console();
  if (!validVertical(vertical)) {
    programmerError(
        "SYNTAX ERROR:  Character for vertical positioning must be \"T\"op, \"C\"entre or "
        "\"B\"ottom");
    return;
  }
  std::vector<std::string> lines = messageLines(message, false);
  // Added before the size check, so it counts as one of the allowed lines.
  lines.emplace_back("Please Wait ...");
  if (static_cast<int>(lines.size()) > con.lastRow() - 5) {
    errorBeep();
    alertBox("PROGRAMMER ERROR:  Too many lines for VariMessage()");
    return;
  }

  ColourAndCursorGuard guard;
  con.setColour(colourOrCurrent(colour, 3));
  const term::Attr textAttr = con.colour().standard();
  const TextArea area = drawMessage(lines, longest(lines), vertical, 'C', textAttr);
  // Only the bottom row, which carries the added line, is made to blink; the message above it
  // stays steady.
  if (blink) {
    term::Attr blinking = textAttr;
    blinking.value |= 0x80;
    con.recolour(area.bottom, area.left, area.bottom, area.right, blinking);
  }
}

void errorBeep() { term::console().tone(100, 4); }

void successTones() {
  auto& con = term::console();
  con.tone(300, 1.5);
  con.tone(400, 1.5);
  con.tone(500, 1.5);
}

}  // namespace tlr::kit
