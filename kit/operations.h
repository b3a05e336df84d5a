// The program's registry of operations that texts built into the program
// may call by name: menu actions and the periodic action. Each subsystem
// adds its operations when the program starts; the kit's own
// ("ShowTheTime", "ErrorBeep") are always there.
#pragma once

#include "platform/xbase/expr.h"

namespace tlr::kit {

xbase::OperationRegistry& operations();

}  // namespace tlr::kit
