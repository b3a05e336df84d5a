// The standard frame, its heading and legend lines, the clock, plain boxes
// and whole-screen save and restore.

#include "kit/screen_frame.h"
#include "kit/console_state.h"
#include "kit/text_layout.h"

#include <algorithm>
#include <string>

#include "platform/term/console.h"
#include "platform/term/cp437.h"
#include "platform/xbase/date.h"

namespace tlr::kit {

namespace {

// Sunday comes first because systemDateText() indexes this with dayOfWeek() - 1, so a day number
// of 1 reads "Sunday".
constexpr const char* kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                     "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};

// The guard is taken before the colour changes, so the caller's colour comes back on return. The
// text is centred to the console's full width, which makes it replace the whole row and not only
// the cells under its letters.
void writeCentred(int row, std::string_view text, std::string_view colour) {
  auto& con = term::console();
  ColourGuard guard;
  if (colour.size() >= 3) con.setColour(colour);
  con.say(row, 0, padCentre(text, con.cols()));
}

constexpr std::string_view kDateLabel = "System Date: ";
// "System Date: Wednesday, 30 September 2026", the longest date line.
constexpr std::size_t kDateWidth = kDateLabel.size() + 28;

std::string systemDateText() {
  const xbase::Date today = xbase::Date::today();
  return std::string(kDateLabel) + kDayNames[today.dayOfWeek() - 1] + ", " +
         std::to_string(today.day()) + " " + kMonthNames[today.month() - 1] + " " +
         std::to_string(today.year());
}

// The date line drawn again when the day has changed since it was drawn (a
// menu left waiting past midnight), blanks covering what a longer date
// left. Only where the last row shows the date: a legend there stays.
void keepTheDateCurrent(int row) {
  // Works by reading the row back from the screen: without the date label at column 1 it does
  // nothing, so no state has to record whether a legend has replaced the date.
  auto& con = term::console();
  if (con.screen().text(row, 1, static_cast<int>(kDateLabel.size())) != kDateLabel) return;
  std::string date = systemDateText();
  // Padding to 41 characters (13 of label, 28 of date) wipes the tail of a longer earlier date,
  // while max() keeps the resize from ever cutting the text.
  date.resize(std::max(date.size(), kDateWidth), ' ');
  if (con.screen().text(row, 1, static_cast<int>(date.size())) != date) con.say(row, 1, date);
}

}  // namespace

// Drawn from back to front: the fill covers everything from row 1 down, then rows 1 and last are
// blanked over it for heading and legend. The date goes in before the clock because showTheTime()
// looks for its label on the last row.
void resetScreen(std::string_view title) {
  auto& con = term::console();
  ColourGuard guard;
  term::Console::Batch batch;
  con.clear(term::attrFromPair("w/n"));
  con.fill(1, 0, con.lastRow(), con.lastCol(), 0xB0, term::attrFromPair("N+/W"));  // "░"
  con.setColour("W+/R,W+/B,,,W+/R");
  con.say(0, 0, padCentre("  " + std::string(title) + "  ", con.cols(), '*'));
  con.setColour(kTextColour);
  con.say(1, 0, std::string(static_cast<std::size_t>(con.cols()), ' '));
  con.say(con.lastRow(), 0, std::string(static_cast<std::size_t>(con.cols()), ' '));
  con.say(con.lastRow(), 1, systemDateText());
  showTheTime(true, kTextColour);
}

void centreTop(std::string_view text, std::string_view colour) {
  writeCentred(1, text, colour);
}

// The clock is blanked first, then the text is written over the row; in the other order the blanks
// would cut into the right end of a long legend.
void centreBot(std::string_view text, std::string_view colour) {
  showTheTime(false);
  writeCentred(term::console().lastRow(), text, colour);
}

std::string clockText(int hour, int minute) {
  std::string text = std::to_string(hour);
  if (text.size() < 2) text.insert(0, " ");
  text += ':';
  if (minute < 10) text += '0';
  text += std::to_string(minute);
  return text;
}

// The clock takes 18 cells ending one short of the last column: 13 for the label and 5 for the
// time. With a last column of 79 the label starts at 61 and the time at 74, and hiding blanks 61
// to 78.
void showTheTime(bool show, std::string_view colour) {
  auto& con = term::console();
  ColourGuard guard;
  if (colour.size() >= 3) con.setColour(colour);
  const int row = con.lastRow();
  if (!show) {
    con.say(row, con.lastCol() - 18, std::string(18, ' '));
    return;
  }
  keepTheDateCurrent(row);
  con.say(row, con.lastCol() - 18, "System Time: ");
  const std::tm now = xbase::localTimeNow();
  con.say(row, con.lastCol() - 5, clockText(now.tm_hour, now.tm_min));
}

void zShowTime(int row, int col, std::string_view colour) {
  auto& con = term::console();
  ColourGuard guard;
  if (colour.size() >= 3) con.setColour(colour);
  const std::tm now = xbase::localTimeNow();
  con.say(row, col, clockText(now.tm_hour, now.tm_min));
}

void shadow(int top, int left, int bottom, int right) {
  term::console().shadow(top, left, bottom, right);
}

void attribSet(int top, int left, int bottom, int right, term::Attr attr) {
  term::console().recolour(top, left, bottom, right, attr);
}

void displayBox(const TextArea& area, bool withShadow, std::string_view colour, bool frame) {
  auto& con = term::console();
  ColourGuard guard;
  if (colour.size() >= 3) con.setColour(colour);
  term::Console::Batch batch;
  // The box lies outside the text area by one row and two columns, so text never touches the
  // frame: an area of rows 5 to 8 and columns 10 to 30 gets a box from (4, 8) to (9, 32).
  const int top = area.top - 1;
  const int left = area.left - 2;
  const int bottom = area.bottom + 1;
  const int right = area.right + 2;
  if (frame) {
    con.box(top, left, bottom, right, term::kBoxFrame, term::Slot::Standard, true);
  } else {
    con.clear(top, left, bottom, right);
  }
  if (withShadow) con.shadow(top, left, bottom, right);
}

ScreenImage screenSave() {
  return term::console().saveScreen();
}

void screenRest(const ScreenImage& image) {
  term::console().restore(image);
}

}  // namespace tlr::kit
