/*
 * Plays the welcome animation: block letters spelling two words on a framed black screen, then
 * coloured stripes over the whole screen, then a panel with the program's name and version.
 * blockLetter() turns a shape into finished rows of characters, drawLetter() puts them on the
 * console and sayWord() adds the timing. Each stage paints over the one before, so the order of
 * the calls in appWelcome() matters.
 */
#include "shell/welcome.h"

#include <array>
#include <map>

#include "kit/console_state.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "platform/term/console.h"
#include "platform/term/cp437.h"

namespace tlr {

namespace {

constexpr char kBody = '\xB1';       // "▒"
constexpr char kEdge = '\xDB';       // "█"
constexpr char kEdgeTop = '\xDC';    // "▄"
constexpr char kShadow = '\xDF';     // "▀"
constexpr char kStripe = '\xDB';     // "█"
constexpr char kRule = '\xCD';       // "═"
constexpr char kPanelSide = '\xB3';  // "│"

constexpr double kLetterPause = 0.35;
constexpr double kWordPause = 1.4;
constexpr double kStripePause = 0.5;
constexpr double kPanelWait = 5;

constexpr int kWelcomeTop = 7;
constexpr int kToTop = 15;
// Left column of each letter. A letter takes its shape's width plus one cell for the edge: W at 11
// is 9 wide and ends at 19, so the E can start at 21. A wider shape needs these columns moved.
constexpr std::array<int, 7> kWelcomeCols{11, 21, 29, 37, 45, 53, 63};
constexpr std::array<int, 2> kToCols{30, 40};

constexpr int kPanelLeft = 20;
constexpr int kPanelWidth = 40;
constexpr int kPanelTop = 1;
constexpr int kPanelBottom = 24;
constexpr int kPanelRuleRow = 6;
constexpr int kBoxTop = 8;
constexpr int kBoxBottom = 22;
constexpr int kBoxDividerRow = 14;
constexpr int kNameRow = 17;
constexpr int kSloganRow = 19;
constexpr int kVersionRow = 24;

// The shapes, one cell a character: '#' is the letter's body. The edges and
// the shadow are worked out from it, so every letter has the same look.
const std::map<char, std::array<std::string_view, 5>>& shapes() {
  static const std::map<char, std::array<std::string_view, 5>> kShapes{
      {'W', {"##....##", "##.##.##", "##.##.##", "##.##.##", "########"}},
      {'E', {"######", "##....", "#####.", "##....", "######"}},
      {'L', {"##....", "##....", "##....", "##....", "######"}},
      {'C', {"######", "##....", "##....", "##....", "######"}},
      {'O', {"######", "##..##", "##..##", "##..##", "######"}},
      {'M', {"###..###", "########", "##.##.##", "##....##", "##....##"}},
      {'T', {"########", "...##...", "...##...", "...##...", "...##..."}},
  };
  return kShapes;
}

// Waits that long or until a key, which ends this pause only.
void pause(double seconds) {
  term::console().waitKey(seconds);
}

// A letter without a shape gives no rows, so nothing is drawn for it. No colour is passed either;
// the caller sets it beforehand.
void drawLetter(int top, int left, char letter) {
  auto& con = term::console();
  const auto rows = blockLetter(letter);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Blanks are left out so that the letter does not wipe what is beside it.
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (rows[r][c] != ' ')
        con.say(top + static_cast<int>(r), left + static_cast<int>(c), std::string(1, rows[r][c]));
    }
  }
}

void drawStripes() {
  auto& con = term::console();
  term::Console::Batch batch;
  bool bright = false;
  // Stripes are four columns wide and the last one is cut at the screen's edge: on 80 columns the
  // twentieth covers 76 to 79.
  for (int col = 0; col <= con.lastCol(); col += 4) {
    con.fill(0, col, con.lastRow(), std::min(col + 3, con.lastCol()), kStripe,
             term::attrFromPair(bright ? "g+/g" : "g/g"));
    bright = !bright;
  }
}

void drawPanel() {
  auto& con = term::console();
  term::Console::Batch batch;
  // With the constants above the panel covers columns 20 to 59.
  const int right = kPanelLeft + kPanelWidth - 1;
  const term::Attr panel = term::attrFromPair("w+/gr");
  con.fill(kPanelTop, kPanelLeft, kPanelBottom, right, ' ', panel);
  // The rule crosses the panel and runs on over the stripes on both sides.
  con.fill(kPanelRuleRow, 0, kPanelRuleRow, con.lastCol(), kRule, term::attrFromPair("w+/g"));
  // Drawn after the full-width rule, so that the part inside the panel gets the panel's colours
  // back.
  con.fill(kPanelRuleRow, kPanelLeft, kPanelRuleRow, right, kRule, panel);

  const int boxLeft = kPanelLeft + 3;
  const int boxRight = right - 3;
  // The cells between the two side lines, which stand at columns 23 and 56: 32. Texts centred to
  // this width and started at boxLeft + 1 leave the sides intact.
  const int boxWidth = boxRight - boxLeft - 1;
  for (int row = kBoxTop; row <= kBoxBottom; ++row) {
    con.say(row, boxLeft, std::string(1, kPanelSide), panel);
    con.say(row, boxRight, std::string(1, kPanelSide), panel);
  }
  con.say(kBoxDividerRow, boxLeft + 1, kit::padCentre(term::cp437("···"), boxWidth, '\xC4'),
          panel);  // "─"
  con.say(kNameRow, boxLeft + 1, kit::padCentre(kProgramName, boxWidth), panel);
  con.say(kSloganRow, boxLeft + 1, kit::padCentre("For Easy Averages & Statistics", boxWidth),
          panel);
  con.say(kVersionRow, kPanelLeft,
          kit::padCentre("Version: " + std::string(kProgramVersion), kPanelWidth), panel);
}

}  // namespace

// Each cell is decided by its own place in the shape and by its neighbours to the left, above and
// above left. The second row of E, "##....", becomes "▒▒█▀▀▀▀": two body cells, an edge that goes
// on from the row above, and the shadow of the full first row. An unknown letter gives an empty
// list.
std::vector<std::string> blockLetter(char letter) {
  const auto found = shapes().find(letter);
  if (found == shapes().end()) return {};
  const auto& shape = found->second;
  // Cells outside the shape count as empty, which lets the loops ask for column -1, row -1 and the
  // row below the last.
  const auto body = [&](int r, int c) {
    return r >= 0 && r < static_cast<int>(shape.size()) && c >= 0 &&
           c < static_cast<int>(shape[static_cast<std::size_t>(r)].size()) &&
           shape[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#';
  };
  // The first row sets the width for the whole letter, so all rows of a shape must have the same
  // length.
  const int width = static_cast<int>(shape[0].size()) + 1;  // and the right-hand edge
  std::vector<std::string> rows;
  for (int r = 0; r <= static_cast<int>(shape.size()); ++r) {  // and the shadow row
    std::string row;
    for (int c = 0; c < width; ++c) {
      if (body(r, c)) {
        row += kBody;
      } else if (body(r, c - 1)) {
        // The edge is tested before the shadow, so it wins where both would fall. It starts with
        // the half block when the body cell to its left has no body above it.
        row += body(r - 1, c - 1) ? kEdge : kEdgeTop;
      } else if (body(r - 1, c - 1)) {
        row += kShadow;
      } else {
        row += ' ';
      }
    }
    rows.push_back(row);
  }
  return rows;
}

namespace {

// Draws a word one letter at a time: a short pause after each letter, a
// longer one after the last.
void sayWord(std::string_view word, int top, const int* cols) {
  // Needs a column in cols for every letter of the word; the pointer carries no length to check
  // against.
  for (std::size_t i = 0; i < word.size(); ++i) {
    drawLetter(top, cols[i], word[i]);
    pause(i + 1 < word.size() ? kLetterPause : kWordPause);
  }
}

}  // namespace

void sayIt() {
  TLR_OP("SAYIT");
  kit::ColourGuard colour;
  term::console().setColour("g/n");
  sayWord("WELCOME", kWelcomeTop, kWelcomeCols.data());
  sayWord("TO", kToTop, kToCols.data());
}

void appWelcome() {
  TLR_OP("APPWELCOME");
  auto& con = term::console();
  // Taken before the cursor is hidden and the colour changed, so that it holds the caller's
  // settings.
  kit::ColourAndCursorGuard guard;
  con.setCursorShape(term::CursorShape::Hidden);
  con.setColour("W/N");
  con.clear();
  con.box(0, 0, con.lastRow(), con.lastCol(), term::cp437("┌─┐│┘─└│"), term::Slot::Standard, false);
  sayIt();
  drawStripes();
  pause(kStripePause);
  drawPanel();
  // The panel is still on the screen on return; whatever is shown next has to clear it or paint
  // over it.
  pause(kPanelWait);
}

}  // namespace tlr
