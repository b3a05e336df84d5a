// The program's registry of operations that texts built into the program
// may call by name: menu actions and the periodic action. Each subsystem
// adds its operations when the program starts; the kit's own
// ("ShowTheTime", "ErrorBeep") are always there.
#pragma once

#include "platform/xbase/expr.h"

namespace tlr::kit {

xbase::OperationRegistry& operations();

// What an operation that a later part of the program provides answers
// until it is there: "SORRY:  This function is not available yet.".
xbase::Value notAvailableYet();

}  // namespace tlr::kit
