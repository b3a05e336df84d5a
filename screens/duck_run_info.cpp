/*
 * Turns the duck fields of a player's totals row into two finished sentences, one for the current
 * run and one for the best. The tests run from the special to the general: no innings, then no
 * ducks, then the runs themselves, with early returns for the first two. The form without
 * arguments applies the same rules to the selected table.
 */
#include "screens/duck_run_info.h"

#include "kit/date_text.h"
#include "kit/network.h"
#include "kit/text_layout.h"

namespace tlr::screens {

namespace {

std::string count(const dbf::WorkArea& row, std::string_view field) {
  return kit::xtos(xbase::Value::number(row.get(field).asNumber()));
}

// The period texts are stored padded to their field.
std::string period(const dbf::WorkArea& row, std::string_view field) {
  // Only trailing blanks go; a text of blanks becomes empty.
  std::string text = row.get(field).asText();
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

DuckRunLines duckRunInfo(const dbf::WorkArea& row) {
  DuckRunLines lines{"", "<not yet batted>"};
  if (row.get("INNINGS").asNumber() == 0) return lines;
  const double current = row.get("NODUCKINNS").asNumber();
  const double best = row.get("BESTDUCKRU").asNumber();
  if (row.get("DUCKS").asNumber() == 0) {
    lines.current =
        "No ducks in " + count(row, "NODUCKINNS") + " innings. " + period(row, "NODUCKPE");
    lines.best = "<Never had a duck>";
    return lines;
  }
  if (current == 0) {
    lines.current =
        "Last innings was a duck (" + kit::shortDate(row.get("LASTDUCK").asDate()) + ")";
  } else {
    lines.current =
        "Gone " + count(row, "NODUCKINNS") + " innings without a duck. " + period(row, "NODUCKPE");
  }
  // Tested before the comparison below, because a player with nothing but ducks has 0 for both
  // runs and would match it.
  if (best == 0) {
    lines.best = "Only ever scored a duck!";
  } else if (best == current) {
    lines.best = "Current duck-free run is best ever";
  } else {
    lines.best = "Went " + count(row, "BESTDUCKRU") + " innings without a duck. " +
                 period(row, "BESTDUCKPE");
  }
  return lines;
}

DuckRunLines duckRunInfo() {
  const dbf::WorkArea* row = workspace().selected();
  if (row == nullptr) return {"", "<not yet batted>"};
  return duckRunInfo(*row);
}

}  // namespace tlr::screens
