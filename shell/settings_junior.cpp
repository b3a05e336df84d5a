/*
 * Shows the junior age from the control record, reads a new one in a two-digit field and writes it
 * back. The field's exit check, validJuniorAge(), is what holds the value to its range; the
 * storing step does not test it again. A closing message tells whether the age was set or left
 * alone.
 */
#include "shell/settings_junior.h"

#include <string>

#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/title.h"
#include "platform/term/console.h"
#include "platform/ui/form_reader.h"
#include "platform/xbase/value.h"

namespace tlr {

namespace {

constexpr int kYoungestJuniorAge = 5;
constexpr int kOldestJuniorAge = 18;
constexpr int kAgeFieldCol = 56;
constexpr double kClosingPause = 2;

std::string ageText(int age, int width) {
  return xbase::str(age, width);
}

}  // namespace

bool validJuniorAge(int age) {
  // Both ends count: 5 and 18 pass, while 4 and 19 get the beep and the notice.
  if (age >= kYoungestJuniorAge && age <= kOldestJuniorAge) return true;
  kit::errorBeep();
  kit::alertBox("ERROR:  \"Junior Age\" definition must be between 5 and 18 years old!",
                {"Re-enter"}, kit::kErrorColour, 'B');
  return false;
}

void setJuniorAge() {
  TLR_OP("SETJUNIORAGE");
  dbf::WorkArea* control = workspace().find("CONTROL");
  if (control == nullptr) return;
  // Kept so that the caller's work area can be selected again at the end. The return above comes
  // before the selection changes, so it has nothing to put back.
  dbf::WorkArea* previous = workspace().selected();
  workspace().select(control);
  auto& con = term::console();
  const int current = static_cast<int>(control->get("JUNIORAGE").asNumber());

  kit::resetScreen(titleText());
  kit::centreTop("SET JUNIOR AGE DEFINITION", kit::kTextColour);
  kit::centreBot("Enter age or press <Esc> to abort without changing", kit::kTextColour);
  kit::variMessage("System is currently set with \"Under " + ageText(current, 2) +
                       "\" as the defintion for junior members.;Must be between 5 and 18.",
                   kit::kDialogColour, 'C');

  // The form edits this variable and not the record, so Esc needs no undoing: the table is first
  // touched by the set() after the read.
  xbase::Value age = xbase::Value::number(current, 2);
  ui::FormReader form;
  form.add({.name = "SET JUNIOR AGE",
            .row = (con.lastRow() - 1) / 2,
            .col = kAgeFieldCol,
            .picture = "99",
            .binding = ui::FieldBinding::variable(age),
            .exitCheck = [](ui::FieldCheck& check) {
              return validJuniorAge(static_cast<int>(check.value.asNumber()));
            }});
  const term::ColourString before = con.setColour("W+/N,W+/N");
  const term::CursorShape cursor = con.setCursorShape(term::CursorShape::Normal);
  const ui::ReadResult result = form.read({.operation = "SETJUNIORAGE"});
  // Cursor and colour are put back before the outcome is looked at, so that both branches below
  // leave the console as it was found.
  con.setCursorShape(cursor);
  con.setColour(before);

  if (result.escaped()) {
    kit::variMessage("No change made!", kit::kDialogColour, 'B', 'C', kClosingPause);
  } else {
    const int chosen = static_cast<int>(age.asNumber());
    // Entering the age already in force is not treated as "no change": it is written, committed
    // and confirmed like a new one.
    control->set("JUNIORAGE", xbase::Value::number(chosen, 2));
    control->commit();
    kit::variMessage("Junior age definition set to \"Under " + std::to_string(chosen) + "\"",
                     kit::kDialogColour, 'B', 'C', kClosingPause);
  }
  workspace().select(previous);
}

}  // namespace tlr
