// The walk over the stored innings that the averages extraction and the
// analyses share: INDIV in match-key order over a period, a match at a
// time, each row tested by the request's filter. The caller says what it
// does as each match begins and with each row kept (and, when it wants to,
// with each row left); the walk does the rest.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "platform/xbase/date.h"
#include "store/match_rows.h"

namespace tlr::stats {

// A match as the walk meets it.
struct WalkMatch {
  xbase::Date date;
  double teamType = 0;
  double startTime = 0;
  // Every row of the match in INDIV's order, read before any is tested.
  std::span<const store::MatchRow> rows;
  // Whether the match walked before it has the same date and team type
  // (a second match of the day).
  bool sameDayAndTypeAsLast = false;

  // The rows from `row` (one of `rows`) to the match's last.
  std::span<const store::MatchRow> from(const store::MatchRow& row) const {
    return rows.subspan(static_cast<std::size_t>(&row - rows.data()));
  }
};

// Where the user's Esc is looked for: after each kept row, and with
// AlsoAsEachMatchBegins also before a match's rows are tested.
enum class EscChecks { None, AfterEachKeptRow, AlsoAsEachMatchBegins };

enum class WalkEnd { Completed, Stopped, Aborted };

struct InningsWalk {
  // A condition over the INDIV row and its FIXTURES row; empty keeps every
  // row.
  std::string_view filter = {};
  // The period: from `start` (the first stored match when empty) to `end`,
  // both included.
  xbase::Date start = {};
  xbase::Date end = {};
  EscChecks esc = EscChecks::None;
  // As each match begins, with FIXTURES (and through its relations
  // OPPONENT and TEAMTYPE) on it; a match without a FIXTURES row reads
  // blank match fields.
  std::function<void(const WalkMatch&)> onMatch = nullptr;
  // Each kept row, with INDIV on it and selected; false ends the walk
  // there (Stopped).
  std::function<bool(const WalkMatch&, const store::MatchRow&)> onRow = nullptr;
  // Whether INDIV is put on each kept row for onRow. A caller that works
  // from the rows as read says no: INDIV is then selected but stands
  // wherever it stands, and the caller puts it on a row where it must.
  bool placesKeptRows = true;
  // Each row the filter leaves, in its place among the kept ones; INDIV is
  // not moved to it.
  std::function<void(const WalkMatch&, const store::MatchRow&)> onLeft = nullptr;
};

// Walks INDIV as `walk` asks; Aborted when the user answered Esc by
// aborting. INDIV's relations are lifted while it runs and set back after
// it. FIXTURES and INDIV are left in their first orders, INDIV past the last
// row walked (at the end, or on the first row after the period) or where a
// stop or an abort left it.
WalkEnd walkInnings(const InningsWalk& walk);

// The gauge's progress over the matches walked, towards `total` (none:
// it stays at 0).
class WalkGauge {
 public:
  explicit WalkGauge(int total) : total_(total) {}
  // One match further.
  void step();

 private:
  int total_;
  int done_ = 0;
};

}  // namespace tlr::stats
