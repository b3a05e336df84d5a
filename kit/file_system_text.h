// File-system text on the screen. Screen texts are code page 437, and so are
// the texts read from the tables: those are drawn as they stand. What the
// file system gives (folders, file names, and the system's messages that
// carry them) is UTF-8: it passes through fileSystemText() on its way to the
// screen, so that a folder "Club Data Ü" shows as it was typed.
//
// Namespace tlr::kit.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace tlr::kit {

// UTF-8 text of the file system as screen text (code page 437); a character
// the code page lacks shows as "?".
std::string fileSystemText(std::string_view utf8);

// How an error box tells a failure whose message comes from the file system
// (a file that cannot be written, a table found damaged): "ERROR:  " and the
// message as screen text.
std::string errorText(const std::exception& error);

}  // namespace tlr::kit
