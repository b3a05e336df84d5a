// The rows of one stored match as a walk over INDIV meets them, in INDIV's
// match-key order (the club's rows, then the opposition's): read once, as
// the walk passes them, for the steps that look at a match's other rows (a
// bowler's victims, a keeper's byes).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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

// Reads INDIV's rows from the record's bytes as the table decodes them;
// the fields are found once.
class MatchRowReader {
 public:
  explicit MatchRowReader(const dbf::WorkArea& indiv);

  // The match key fields of the row INDIV stands on, as stored.
  struct Key {
    std::string bytes;
  };
  Key key(const dbf::WorkArea& indiv) const;
  // Whether the row INDIV stands on is of the match of `key`: the same
  // date, team type and start time.
  bool sameMatch(const dbf::WorkArea& indiv, const Key& key) const;
  xbase::Date date(const dbf::WorkArea& indiv) const;
  double teamType(const dbf::WorkArea& indiv) const;
  double startTime(const dbf::WorkArea& indiv) const;

  // The row INDIV stands on.
  MatchRow read(const dbf::WorkArea& indiv) const;

 private:
  struct Field {
    dbf::FieldDef def;
    std::size_t offset = 0;  // in the record, after the deleted flag
  };
  static std::string_view bytes(std::string_view record, const Field& field);

  Field date_;
  Field teamType_;
  Field startTime_;
  Field club_;
  Field code_;
  Field innings_;
  Field score_;
  Field batOrder_;
  Field howOut_;
  Field bowler_;
  Field keeper_;
};

}  // namespace tlr::store
