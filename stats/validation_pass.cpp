/*
 * Formats corrections as fixed-width lines, decides whether two field values count as different,
 * and drives the progress gauge. The parts do not call on each other: a figure is listed without
 * being compared, so the caller decides first whether it differs.
 */
#include "stats/validation_pass.h"

#include <algorithm>

#include "kit/date_text.h"
#include "kit/network.h"

namespace tlr::stats {
namespace {

constexpr std::size_t kOwnerWidth = 17;
constexpr std::size_t kFieldWidth = 12;
constexpr std::size_t kValueShown = 19;
constexpr std::size_t kValueWidth = 20;

std::string rightTrimmed(std::string_view text) {
  // A text of blanks alone gives an empty one, so a blank field equals an empty value.
  const auto last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

}  // namespace

std::string padded(std::string_view text, std::size_t width) {
  std::string result(text.substr(0, std::min(width, text.size())));
  result.resize(width, ' ');
  return result;
}

void Corrections::addFigure(std::string_view owner, std::string_view field,
                            const xbase::Value& recorded, const xbase::Value& rebuilt) {
  std::string label = std::string(field) + ":";
  // Right-aligns the label: "BATRUNS:" gets four blanks in front. A longer label is not cut and
  // pushes the values to the right.
  if (label.size() < kFieldWidth) label.insert(0, kFieldWidth - label.size(), ' ');
  const std::string before = kit::xtos(recorded);
  const std::string after = kit::xtos(rebuilt);
  // Cutting at 19 in a column of 20 leaves at least one blank before the rebuilt value.
  add(padded(owner, kOwnerWidth) + label + " " +
      padded(before.substr(0, std::min(kValueShown, before.size())), kValueWidth) +
      after.substr(0, std::min(kValueShown, after.size())));
}

bool differs(char type, int decimals, const xbase::Value& a, const xbase::Value& b) {
  switch (type) {
    case 'N':
    case 'F':
      // At two decimals 12.341 and 12.344 both round to 12.34 and do not differ.
      return xbase::roundHalfAway(a.asNumber(), decimals) !=
             xbase::roundHalfAway(b.asNumber(), decimals);
    case 'D':
      return a.asDate() != b.asDate();
    case 'L':
      return a.asLogical() != b.asLogical();
    default:
      return rightTrimmed(a.asText()) != rightTrimmed(b.asText());
  }
}

ValidationGauge::ValidationGauge(double total) : total_(total) {
  storeUi().drawGauge("VERIFYING PLAYER DATA");
}

void ValidationGauge::advance() {
  ++done_;
  // Stays at 100 if more rows are met than were announced.
  storeUi().updateGauge(total_ > 0 ? std::min(100.0, done_ / total_ * 100) : 100);
}

}  // namespace tlr::stats
