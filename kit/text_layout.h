// Small text helpers the screens share: trimming blanks, centring a text in
// a width and capitals (the xBase ALLTRIM, PADC and UPPER).
#pragma once

#include <string>
#include <string_view>

namespace tlr::kit {

// The text without leading and trailing blanks.
std::string trimmed(std::string_view text);
// The text centred in `width` cells, padded with `pad` (the odd one goes
// after it); a longer text is cut to the width.
std::string padCentre(std::string_view text, int width, char pad = ' ');
// The text with a-z in capitals (other bytes unchanged, as keys expect).
std::string upperCase(std::string_view text);

}  // namespace tlr::kit
