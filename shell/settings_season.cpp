/*
 * Asks whether the season spans two calendar years and, if so, on which day it breaks, and builds
 * the season label from the answer. setSplitYear() hands the stored month and day to
 * askBreakDay(), which loops until a pair is confirmed or the user escapes, and writes to the
 * control record only after that. setSeason() later reads just the SPLITYEAR flag.
 */
#include "shell/settings_season.h"

#include "data/validators_date.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "platform/term/console.h"
#include "platform/ui/form_reader.h"
#include "platform/xbase/value.h"
#include "kit/title.h"

namespace tlr {

namespace {

using xbase::Value;

// A split label such as "2023/2024" takes 9 characters and a plain "2023" takes 4; both are padded
// with blanks to this width.
constexpr std::size_t kSeasonLabelWidth = 10;

// The box of the month and day fields.
constexpr int kBoxTop = 10;
constexpr int kBoxBottom = 13;
constexpr int kBoxLeft = 21;
constexpr int kBoxRightMargin = 21;
constexpr int kLabelCol = kBoxLeft + 2;
constexpr std::string_view kMonthLabel = "  Month in which break occurs:";
constexpr std::string_view kDayLabel = "Day in the Month break occurs:";
// Column 54: the label starts at 23, is 30 characters long and is followed by one blank. The day
// label is also 30 long, thanks to the two leading blanks of the month label, so one column serves
// both fields.
constexpr int kFieldCol = kLabelCol + static_cast<int>(kMonthLabel.size()) + 1;

// Both stay 0 when no break is set, which is also what a "No" answer stores.
struct BreakDay {
  int month = 0;
  int day = 0;
};

// A two-digit field that refuses, without a word, a number outside
// [lowest, highest].
ui::FormField numberField(std::string name, int row, Value& value, int lowest, int highest) {
  return {.name = std::move(name),
          .row = row,
          .col = kFieldCol,
          .picture = "99",
          .binding = ui::FieldBinding::variable(value),
          .exitCheck = [lowest, highest](ui::FieldCheck& check) {
            const double number = check.value.asNumber();
            return number >= lowest && number <= highest;
          }};
}

// Asks for the break day until the user confirms a real one; false on Esc.
bool askBreakDay(BreakDay& breakDay) {
  auto& con = term::console();
  // Declared outside the loop, so that a refused or unconfirmed pair comes back in the fields to
  // be corrected.
  Value month = Value::number(breakDay.month, 2);
  Value day = Value::number(breakDay.day, 2);
  while (true) {
    con.setColour(kit::kTextColour);
    con.box(kBoxTop, kBoxLeft, kBoxBottom, con.lastCol() - kBoxRightMargin);
    kit::shadow(kBoxTop, kBoxLeft, kBoxBottom, con.lastCol() - kBoxRightMargin);
    con.say(kBoxTop + 1, kLabelCol, kMonthLabel);
    con.say(kBoxTop + 2, kLabelCol, kDayLabel);
    ui::FormReader form;
    form.add(numberField("SPLIT MONTH", kBoxTop + 1, month, 1, 12));
    form.add(numberField("SPLIT DAY", kBoxTop + 2, day, 1, 31));
    const term::CursorShape cursor = con.setCursorShape(term::CursorShape::Normal);
    const ui::ReadResult result = form.read({.operation = "SetSplitYear"});
    con.setCursorShape(cursor);
    if (result.escaped()) return false;

    const int m = static_cast<int>(month.asNumber());
    const int d = static_cast<int>(day.asNumber());
    // The fields check their numbers separately, so day 31 and month 4 both pass; the pair is
    // tested only here. Mind the order: the day comes first in this call, the month first in
    // BreakDay.
    if (!validDate(d, m)) continue;
    if (kit::alertBox("Break between seasons using " + dayOfMonthText(d, m) + ";Is this correct?",
                      {"Yes", "No"}, kit::kDialogColour, 'B') != 1) {
      continue;
    }
    breakDay = {m, d};
    return true;
  }
}

}  // namespace

void setSplitYear() {
  TLR_OP("SetSplitYear");
  dbf::WorkArea* control = workspace().find("CONTROL");
  if (control == nullptr) return;
  auto& con = term::console();
  // askBreakDay() changes the console colour and does not put it back, so it is kept here and
  // restored at the end.
  const term::ColourString colour = con.colour();

  kit::resetScreen(titleText());
  kit::centreTop("SET CLOSED SEASON BREAK POINT", kit::kTextColour);
  // Taken before the example text is drawn, so that restoring it after a "Yes" clears the text
  // away before the box appears.
  const kit::ScreenImage frame = kit::screenSave();
  kit::variMessage(
      "For example: English clubs will answer \"No\";but for NZ and Australia answer will be "
      "\"Yes\"",
      kit::kDialogColour, 'B');
  // Here 1 is "No" and 2 is "Yes", the reverse of the confirmation in askBreakDay(). Any other
  // answer stores nothing.
  const int answer = kit::alertBox("Is your normal Cricket season split over two calander years?",
                                   {"No", "Yes"}, kit::kMainColour, 'C', 'C', "SEASON BREAK");
  if (answer == 1) {
    control->set("SPLITYEAR", Value::logical(false));
    control->set("SPLITMONTH", Value::number(0, 2));
    control->set("SPLITDAY", Value::number(0, 2));
    control->commit();
  } else if (answer == 2) {
    kit::screenRest(frame);
    BreakDay breakDay{static_cast<int>(control->get("SPLITMONTH").asNumber()),
                      static_cast<int>(control->get("SPLITDAY").asNumber())};
    if (askBreakDay(breakDay)) {
      control->set("SPLITYEAR", Value::logical(true));
      control->set("SPLITMONTH", Value::number(breakDay.month, 2));
      control->set("SPLITDAY", Value::number(breakDay.day, 2));
      control->commit();
    }
  }
  con.setColour(colour);
}

std::string setSeason(int startYear, int endYear) {
  dbf::WorkArea* control = workspace().find("CONTROL");
  // Without a control table the season counts as not split, and the label shows the start year
  // alone.
  const bool split = control != nullptr && control->get("SPLITYEAR").asLogical();
  std::string label = xbase::str(startYear, 4);
  if (split) label += "/" + xbase::str(endYear, 4);
  label.resize(kSeasonLabelWidth, ' ');
  return label;
}

}  // namespace tlr
