// The program from its start to its end: settings, start-up checks, the
// welcome screen, the permanent tables, the date style, the title frame and
// the main menu.
#pragma once

#include <optional>
#include <string>

namespace tlr {

// Runs the program for the command-line word (if any). The process ends
// inside it, through the normal exit.
[[noreturn]] void appMain(const std::optional<std::string>& word);

// After the date style is settled: a full run whose club name is still the
// one a new installation stores asks for the club's name.
void askClubNameWhenUnset(bool viewOnly);

}  // namespace tlr
