/*
 * Reads the season break from CONTROL and formats a fixed-width label; without that table both
 * functions fall back to a single year.
 */
#include "kit/season_label.h"

#include "kit/network.h"
#include "platform/xbase/value.h"

namespace tlr {

std::string setSeason(int startYear, int endYear) {
  dbf::WorkArea* control = workspace().find("CONTROL");
  const bool split = control != nullptr && control->get("SPLITYEAR").asLogical();
  std::string label = xbase::str(startYear, 4);
  if (split) label += "/" + xbase::str(endYear, 4);
  label.resize(kSeasonLabelWidth, ' ');
  return label;
}

std::string seasonOf(xbase::Date date) {
  dbf::WorkArea* control = workspace().find("CONTROL");
  const int year = date.year();
  if (control == nullptr || !control->get("SPLITYEAR").asLogical()) return setSeason(year, year);
  const int month = static_cast<int>(control->get("SPLITMONTH").asNumber());
  const int day = static_cast<int>(control->get("SPLITDAY").asNumber());
  // With a break on 1 July, 30 June 2024 gives 2023 and so "2023/2024", while 1 July 2024 itself
  // already gives 2024.
  const int first = date >= xbase::Date::fromYmd(year, month, day) ? year : year - 1;
  return setSeason(first, first + 1);
}

}  // namespace tlr
