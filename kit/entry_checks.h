// The entry checks that refuse an empty field and a date that names no real
// day, and the "Is this correct?" question of the entry forms.
//
// Namespace tlr::kit.
#pragma once

#include <string_view>

#include "platform/xbase/value.h"

namespace tlr::kit {

// The check of a field that must not be left empty. An empty value is
// refused with "ERROR:  Entry cannot be blank!" unless the field is being
// left upwards (the Up key), so that the user can always go back.
bool notEmpty(const xbase::Value& value, bool leavingUpwards);

// The refusal of a typed date that names no real day (31/02/2000), for a
// date field of an entry form: the error box says how a date is written in
// the current style.
void notRealDate();

// "Is this correct?" with "Yes", "No" and "Abort": 1, 2, 3, or 0 for Esc.
int yna(std::string_view colour = "w+/r,w+/b", char vertical = 'C', char horizontal = 'C');

}  // namespace tlr::kit
