/*
 * Builds a club player's name from the register row, capitalising only after the parts are joined.
 */
#include "entry/register_name.h"

#include "kit/text_layout.h"

namespace tlr::entry {

std::string registerNameForm(const dbf::WorkArea& players) {
  const std::string initials = kit::trimmed(players.get("INITIALS").asText());
  const std::string surname = kit::trimmed(players.get("SURNAME").asText());
  // A lone letter without a full stop is one character and is left out.
  std::string name = initials.size() >= 2 ? initials + " " + surname : surname;
  return kit::upperCase(name);
}

}  // namespace tlr::entry
