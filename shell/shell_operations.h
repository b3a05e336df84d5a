// The operations menu actions and the start-up call by name, and the answer
// of those not built yet.
//
// Every operation a menu row names is in the program's registry from the
// start, so that every row can be chosen; an operation that is not built yet
// answers with a box saying so, and its own code replaces that answer when
// it is registered under the same name.
#pragma once

#include <string_view>
#include <vector>

#include "platform/xbase/value.h"

namespace tlr {

// Registers the shell's operations and the answers of the operations still
// to come. Called once at program start, before anything arms a periodic
// action or builds the menu.
void registerShellOperations();

// Calls the registered operation `name` with `args`; nil when none has that
// name.
xbase::Value callOperation(std::string_view name, const std::vector<xbase::Value>& args = {});

}  // namespace tlr
