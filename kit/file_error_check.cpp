/*
 * Builds and shows the alert for a failed low-level file operation, with the action, the DOS error
 * and the place taken from the caller's source location.
 */
#include "kit/file_error_check.h"

#include "kit/dialogs.h"
#include "kit/operation_frame.h"

namespace tlr::kit {

// Each ';' starts a new line in alertBox(), so the message fills three lines.
std::string fileErrorMessage(int action, int code, std::string_view operation, int line) {
  return std::string(fileActionLabel(action)) + " ERROR:;DOS Error " + std::to_string(code) + ": " +
         std::string(fileErrorText(code)) + ";Occurred in function " + std::string(operation) +
         " on line " + std::to_string(line);
}

bool fileErrorCheck(int action, std::source_location where) {
  const int code = lastFileError();
  if (code == 0) return false;
  errorBeep();
  alertBox(
      fileErrorMessage(action, code, currentOperation().name, static_cast<int>(where.line()) - 1));
  return true;
}

}  // namespace tlr::kit
