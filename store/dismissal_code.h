// The dismissal code the match store reads from a stored how-out text.
//
// Unlike the entry screens' exact lookup (entry/dismissals.h), a stored text
// is compared only as far as its trimmed length reaches, so that the empty
// how-out of an extras row counts as "Not Out" (1). A text that begins no
// entry of the list gives 0.
#pragma once

#include <string_view>

#include "entry/dismissals.h"

namespace tlr::store {

constexpr int storedDismissalCode(std::string_view howOut) {
  while (!howOut.empty() && howOut.front() == ' ') howOut.remove_prefix(1);
  while (!howOut.empty() && howOut.back() == ' ') howOut.remove_suffix(1);
  for (std::size_t i = 0; i < entry::kDismissals.size(); ++i) {
    const std::string_view entryText = entry::kDismissals[i].text;
    // The first letters tell most entries apart: every kept innings row of
    // a walk is looked up here.
    if (howOut.size() <= entryText.size() &&
        (howOut.empty() || entryText.front() == howOut.front()) &&
        entryText.substr(0, howOut.size()) == howOut) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

static_assert(storedDismissalCode("") == entry::kNotOut);
static_assert(storedDismissalCode("Caught   ") == entry::kCaught);
static_assert(storedDismissalCode("Caugt") == 0);
static_assert(storedDismissalCode("  Run ") == entry::kRunOut);
static_assert(storedDismissalCode("Did Not Bat") == entry::kDidNotBat);

}  // namespace tlr::store
