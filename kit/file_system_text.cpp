/*
 * Turns UTF-8 file-system text into code page 437, errorText() by way of fileSystemText().
 */
#include "kit/file_system_text.h"

#include "platform/term/cp437.h"

namespace tlr::kit {

std::string fileSystemText(std::string_view utf8) {
  return term::utf8ToCp437(utf8);
}

std::string errorText(const std::exception& error) {
  return "ERROR:  " + fileSystemText(error.what());
}

}  // namespace tlr::kit
