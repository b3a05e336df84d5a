// The entry check that refuses an empty field and the "Is this correct?"
// question of the entry forms.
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

// "Is this correct?" with "Yes", "No" and "Abort": 1, 2, 3, or 0 for Esc.
int yna(std::string_view colour = "w+/r,w+/b", char vertical = 'C', char horizontal = 'C');

}  // namespace tlr::kit
