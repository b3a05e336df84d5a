#include "kit/entry_checks.h"

#include "kit/dialogs.h"

namespace tlr::kit {

bool notEmpty(const xbase::Value& value, bool leavingUpwards) {
  if (!value.isEmpty() || leavingUpwards) return true;
  errorBeep();
  alertBox("ERROR:  Entry cannot be blank!", {"Re-enter"}, kErrorColour, 'B');
  return false;
}

int yna(std::string_view colour, char vertical, char horizontal) {
  return alertBox("Is this correct?", {"Yes", "No", "Abort"}, colour, vertical, horizontal);
}

}  // namespace tlr::kit
