// DUCKRUNINFO: the two duck-free-run lines of a player's totals row (the
// register's or an averages row, the same fields), for the player card and
// the printed player sheet. Texts only; nothing is drawn.
#pragma once

#include <string>

#include "platform/dbf/workarea.h"

namespace tlr::screens {

struct DuckRunLines {
  std::string current;  // the run going on now, or the duck that ended it
  std::string best;     // the longest run, or why there is none
};

// The lines of `row`'s current record (DUCKS, NODUCKINNS, NODUCKPE,
// BESTDUCKRU, BESTDUCKPE, LASTDUCK, INNINGS): "" and "<not yet batted>"
// for a player who has not batted.
DuckRunLines duckRunInfo(const dbf::WorkArea& row);

// The same for the current record of the selected table.
DuckRunLines duckRunInfo();

}  // namespace tlr::screens
