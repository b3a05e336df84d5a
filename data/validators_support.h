// What the record validators share: the refusal notice, small text helpers
// and the guard that puts a table back where the caller had it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dbf/workarea.h"

namespace tlr::validators {

// The error tone and a notice in the error colour with the single button
// "Re-enter", at the bottom ('B') or centre ('C') of the screen.
void refuse(std::string_view message, char vertical = 'B');

// Cut or blank-padded to `width`.
std::string padRight(std::string_view text, std::size_t width);

// Puts a register (OPPONENT, TEAMTYPE, CUMULATE) on the row of `code` by
// its code order `codeOrder`, keeping the order it was in. False when the
// table is not open or has no such row.
bool positionOnCode(std::string_view alias, int codeOrder, double code);

// Start times and other two-decimal fields compared as stored.
bool sameHundredths(double a, double b);

// Remembers a work area's record and order, and gives them back when it
// goes out of scope, so a check can search in its own order without moving
// the caller's table.
class AreaPosition {
 public:
  explicit AreaPosition(dbf::WorkArea& area)
      : area_(area), record_(area.recordNumber()), order_(area.order()) {}
  ~AreaPosition();
  AreaPosition(const AreaPosition&) = delete;
  AreaPosition& operator=(const AreaPosition&) = delete;

  std::uint32_t record() const { return record_; }

 private:
  dbf::WorkArea& area_;
  std::uint32_t record_;
  int order_;
};

}  // namespace tlr::validators
