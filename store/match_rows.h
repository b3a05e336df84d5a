// The rows of one stored match as a walk over INDIV meets them, in INDIV's
// match-key order (the club's rows, then the opposition's): read once, as
// the walk passes them, for the steps that look at a match's other rows (a
// bowler's victims, a keeper's byes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dbf/workarea.h"
#include "platform/xbase/date.h"

namespace tlr::store {

struct MatchRow {
  std::uint32_t record = 0;
  bool club = false;
  double code = 0;
  double innings = 0;
  double score = 0;
  double batOrder = 0;
  std::string howOut;   // as stored
  std::string bowler;   // trimmed
  bool keeper = false;  // WKEEPER not empty
};

// Reads INDIV's rows; the fields are found once.
class MatchRowReader {
 public:
  explicit MatchRowReader(const dbf::WorkArea& indiv);

  // The match key fields of the row INDIV stands on.
  xbase::Date date(const dbf::WorkArea& indiv) const;
  double teamType(const dbf::WorkArea& indiv) const;
  double startTime(const dbf::WorkArea& indiv) const;

  // The row INDIV stands on.
  MatchRow read(const dbf::WorkArea& indiv) const;

 private:
  int date_;
  int teamType_;
  int startTime_;
  int club_;
  int code_;
  int innings_;
  int score_;
  int batOrder_;
  int howOut_;
  int bowler_;
  int keeper_;
};

}  // namespace tlr::store
