// The animated welcome screen shown once at start, before the tables open.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tlr {

// Draws the greeting and shows the panel with the program's name; a key
// cuts short the pause it falls in, and the panel stays up to 5 seconds.
void appWelcome();

// Draws "WELCOME" and "TO" in block letters, one letter at a time.
void sayIt();

// The rows of one block letter (code page 437): its shape in "▒" with "█"
// down its right-hand edges, "▄" where an edge starts and a "▀" shadow
// below and to the right. Letters of WELCOME and TO only.
std::vector<std::string> blockLetter(char letter);

}  // namespace tlr
