// What the steps of the cumulative validation share: the list of the
// corrections made, and the gauge that advances over every row checked.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xbase/value.h"

namespace tlr::stats {

// Every correction is counted; the list keeps the first 4,094.
class Corrections {
 public:
  static constexpr std::size_t kMostListed = 4094;

  void add(std::string line) {
    ++count_;
    if (lines_.size() < kMostListed) lines_.push_back(std::move(line));
  }
  // A figure taken over: the owner's name, the field, the recorded and the
  // rebuilt value.
  void addFigure(std::string_view owner, std::string_view field, const xbase::Value& recorded,
                 const xbase::Value& rebuilt);

  int count() const { return count_; }
  std::vector<std::string>& lines() { return lines_; }

 private:
  int count_ = 0;
  std::vector<std::string> lines_;
};

// The text of `text` made `width` wide: cut, or padded with blanks.
std::string padded(std::string_view text, std::size_t width);

// Whether two values of a field of `type` ('C', 'N', 'D', 'L') with
// `decimals` differ as the table holds them: numbers at the field's
// decimals, texts without trailing blanks.
bool differs(char type, int decimals, const xbase::Value& a, const xbase::Value& b);

// The gauge "VERIFYING PLAYER DATA" over `total` rows.
class ValidationGauge {
 public:
  explicit ValidationGauge(double total);
  void advance();

 private:
  double total_;
  double done_ = 0;
};

}  // namespace tlr::stats
