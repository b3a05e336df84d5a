// The program's registry of operations that texts built into the program
// may call by name: menu actions and the periodic action. Each subsystem
// adds its operations when the program starts; the kit's own
// ("ShowTheTime", "ErrorBeep") are always there.
#pragma once

#include <string_view>

#include "platform/xbase/expr.h"

namespace tlr::kit {

xbase::OperationRegistry& operations();

// What a call by a name no part of the program answers shows: a coding
// error, told in plain words ("CODING ERROR:  No operation named X!")
// instead of ending the program.
xbase::Value unknownOperation(std::string_view name);

}  // namespace tlr::kit
