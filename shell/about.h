// The about screen: where the program came from, how this copy runs, what
// the data folder holds so far and where to write.
#pragma once

#include <cstdint>
#include <string>

#include "platform/xbase/date.h"

namespace tlr {

// What the about screen tells about the data folder.
struct AboutFacts {
  bool viewOnly = false;
  xbase::Date firstUsed;
  std::uint32_t players = 0;  // the register's rows less its reserved rows
  std::uint32_t opponents = 0;
  std::uint32_t teamTypes = 0;
  double matches = 0;
  xbase::Date oldestMatch;
  xbase::Date newestMatch;
};

// The about text, lines separated by ";".
std::string aboutText(const AboutFacts& facts);

// The facts of the open permanent tables.
AboutFacts aboutFacts();

// The about screen over the standard frame, until a key is pressed.
void about();

}  // namespace tlr
