// File-system text on the screen. Screen texts are code page 437, and so are
// the texts read from the tables: those are drawn as they stand. What the
// file system gives (folders, file names, and the system's messages that
// carry them) is UTF-8: it passes through fileSystemText() on its way to the
// screen, so that a folder "Club Data Ü" shows as it was typed.
//
// Namespace tlr::kit.
#pragma once

#include <string>
#include <string_view>

namespace tlr::kit {

// UTF-8 text of the file system as screen text (code page 437); a character
// the code page lacks shows as "?".
std::string fileSystemText(std::string_view utf8);

}  // namespace tlr::kit
