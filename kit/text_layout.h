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
// A heading made of `before`, a side's name and `after`, fitted to `width`
// by shortening the name alone, so that the words around it stay whole: a
// name holding " CRICKET" (in any case) first becomes the part before it
// and " C.C.", then whatever is still too long is cut.
std::string headingWithName(std::string_view before, std::string_view name, std::string_view after,
                            int width);

}  // namespace tlr::kit
