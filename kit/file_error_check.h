// The message for a failed low-level file operation, naming the action, the
// error and the operation in which it failed.
//
// Namespace tlr::kit.
#pragma once

#include <source_location>
#include <string>

#include "kit/dos_error.h"

namespace tlr::kit {

// The message's text: "<action> ERROR:;DOS Error <code>: <text>;Occurred
// in function <operation> on line <line>".
std::string fileErrorMessage(int action, int code, std::string_view operation, int line);

// True when the last low-level file operation failed (lastFileError()); then
// the error tone and the message are shown. The line named is the one before
// the check, where the failed operation stands. Without a failure: false,
// nothing shown.
bool fileErrorCheck(int action, std::source_location where = std::source_location::current());

}  // namespace tlr::kit
