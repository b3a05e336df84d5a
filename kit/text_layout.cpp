/*
 * Pure text functions that count bytes and build new strings; headingWithName draws on trimmed and
 * upperCase to fit a name between fixed words.
 */
#include "kit/text_layout.h"

#include <algorithm>

namespace tlr::kit {

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  // A blank-free byte was found, so the search from the end must find one too and needs no check
  // of its own.
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string padCentre(std::string_view text, int width, char pad) {
  const int length = static_cast<int>(text.size());
  if (length >= width) return std::string(text.substr(0, static_cast<std::size_t>(width)));
  // "ABC" in 10 cells gets 3 before and 4 after.
  const int before = (width - length) / 2;
  return std::string(static_cast<std::size_t>(before), pad) + std::string(text) +
         std::string(static_cast<std::size_t>(width - length - before), pad);
}

std::string upperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return upper;
}

std::string headingWithName(std::string_view before, std::string_view name, std::string_view after,
                            int width) {
  const int room = std::max(0, width - static_cast<int>(before.size() + after.size()));
  std::string shown = trimmed(name);
  if (static_cast<int>(shown.size()) > room) {
    // Capitals keep every byte's position, so the offset also fits the name as written. "Little
    // Snoring Cricket Club" (27 bytes) becomes "Little Snoring C.C." (19).
    const std::size_t cricket = upperCase(shown).find(" CRICKET");
    if (cricket != std::string::npos) shown = shown.substr(0, cricket) + " C.C.";
  }
  if (static_cast<int>(shown.size()) > room) shown.resize(static_cast<std::size_t>(room));
  return std::string(before) + shown + std::string(after);
}

}  // namespace tlr::kit
