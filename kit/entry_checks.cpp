/*
 * Refuses a blank entry or an impossible date with a beep and a one-button box, and asks the
 * form's closing question.
 */
#include "kit/entry_checks.h"

#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "platform/xbase/date.h"

namespace tlr::kit {

bool notEmpty(const xbase::Value& value, bool leavingUpwards) {
  if (!value.isEmpty() || leavingUpwards) return true;
  errorBeep();
  alertBox("ERROR:  Entry cannot be blank!", {"Re-enter"}, kErrorColour, 'B');
  return false;
}

void notRealDate() {
  errorBeep();
  // The style is read at each call, so the hint follows a style changed meanwhile.
  alertBox(
      "ERROR:  Not a real date: please enter it as " + dateFormatText(xbase::dateSettings().style),
      {"Re-enter"}, kErrorColour, 'B');
}

int yna(std::string_view colour, char vertical, char horizontal) {
  return alertBox("Is this correct?", {"Yes", "No", "Abort"}, colour, vertical, horizontal);
}

}  // namespace tlr::kit
