/*
 * Gives the record checks a common refusal notice, fixed-width text, a lookup by code and a guard
 * that restores a table's place.
 */
#include "data/validators_support.h"

#include <algorithm>
#include <cmath>

#include "kit/dialogs.h"
#include "kit/network.h"

namespace tlr::validators {

void refuse(std::string_view message, char vertical) {
  kit::errorBeep();
  kit::alertBox(message, {"Re-enter"}, kit::kErrorColour, vertical);
}

std::string padRight(std::string_view text, std::size_t width) {
  std::string result(text.substr(0, std::min(text.size(), width)));
  result.resize(width, ' ');
  return result;
}

bool positionOnCode(std::string_view alias, int codeOrder, double code) {
  dbf::WorkArea* area = workspace().find(alias);
  if (area == nullptr) return false;
  const int order = area->order();
  area->setOrder(codeOrder);
  const bool found = area->seek(xbase::Value::number(code));
  // Only the order is put back; the record stays where the seek left it, which is what the caller
  // wants.
  area->setOrder(order);
  return found;
}

// Rounding to whole hundredths hides binary fractions: 10.3 compares as 1030.
bool sameHundredths(double a, double b) {
  return std::llround(a * 100) == std::llround(b * 100);
}

AreaPosition::~AreaPosition() {
  area_.setOrder(order_);
  area_.goTo(record_);
}

}  // namespace tlr::validators
