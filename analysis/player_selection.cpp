// The player selection: one pass over the season's rows. A player's AVE
// row is started at his first appearance, with his junior flag by that
// match; his first appearance for a team type sets his age group and counts
// him once for that column in AGE (and, the first time of all, once for
// all columns together).
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/squad_analyses.h"
#include "analysis/squad_tables.h"
#include "analysis/squad_walk.h"
#include "analysis/team_type_choice.h"
#include "analysis/work_table_setup.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/season_label.h"
#include "stats/ave_rows.h"
#include "stats/table_fields.h"

namespace tlr::analysis {
namespace {

using stats::add;
using stats::num;
using stats::putText;
using xbase::Date;
using xbase::Value;

// The age group of a junior: "U" and his age at the season's last
// 30 August birthday cut, two characters wide; seniors are "ADU".
std::string ageGroup(bool junior, Date dob, Date seasonStart) {
  if (!junior) return "ADU";
  int age = seasonStart.year() - dob.year();
  if (dob.month() > 8 || (dob.month() == 8 && dob.day() > 30)) --age;
  return "U" + xbase::str(age, 2);
}

// One more player of an age group in a column (0: all columns together).
void countInAge(dbf::WorkArea& age, std::string_view group, int column) {
  if (age.seek(Value::text(std::string(group) + xbase::str(column, 1)))) {
    add(age, "COUNTER", 1);
    return;
  }
  age.appendBlank();
  putText(age, "AGEGROUP", group);
  stats::put(age, "TEAM", column);
  stats::put(age, "COUNTER", 1);
}

// The column of a team type among those chosen (1 for the first), 0 when it
// has none.
int columnOf(const std::vector<int>& chosen, double teamType) {
  const auto found = std::find(chosen.begin(), chosen.end(), static_cast<int>(teamType));
  if (found == chosen.end()) return 0;
  const auto column = found - chosen.begin() + 1;
  return column <= kSelectionColumns ? static_cast<int>(column) : 0;
}

}  // namespace

bool playerSelection(std::string_view /*job*/, std::string_view filter, AnalysisParams& params,
                     bool wholeHistory, Date start, Date end) {
  TLR_OP("PLAYERSELECTION");
  params.success = false;
  SquadGauge gauge(wholeHistory, start, end);
  params.selection.slot(8) = Value::text(setSeason(start.year(), end.year()));
  if (!createSelectionTables()) return false;

  dbf::Workspace& tables = workspace();
  dbf::WorkArea& indiv = *tables.find("INDIV");
  dbf::WorkArea& players = *tables.find("CUMULATE");
  dbf::WorkArea& ave = *tables.find("AVE");
  dbf::WorkArea& age = *tables.find("AGE");
  ave.setOrder(kSelectionCodeOrder);
  age.setOrder(1);
  const std::vector<int> chosen = chosenTeamTypeCodes();

  const SquadWalkEnd walked = walkSquadRows(filter, start, end, gauge, [&] {
    const bool newPlayer = !ave.seek(Value::number(num(indiv, "CODE")));
    if (newPlayer) {
      stats::insertAveRec("PS");
      zeroNumericFields(ave);
      stats::put(ave, "CODE", num(indiv, "CODE"));
      const bool junior = isJunior(players.get("DOB").asDate(), indiv.get("MATCHDATE").asDate());
      putText(ave, "JUNIOR", junior ? "T" : "F");
    }
    add(ave, "TOTAL", 1);
    // Without chosen team types an appearance has no column: it counts in
    // TOTAL alone, and the first of all stands for the first in a column.
    const int column = columnOf(chosen, num(indiv, "TEAMTYPE"));
    bool firstInColumn = num(ave, "TOTAL") == 1;
    if (column > 0) {
      const std::string field = "TT" + std::to_string(column);
      add(ave, field, 1);
      firstInColumn = num(ave, field) == 1;
    }
    if (firstInColumn) {
      const std::string group =
          ageGroup(stats::trimmedField(ave, "JUNIOR") == "T", ave.get("DOB").asDate(), start);
      putText(ave, "JUNAGEGRP", group);
      if (newPlayer) countInAge(age, group, 0);
      if (column > 0) countInAge(age, group, column);
    }
    return true;
  });
  ave.commit();
  age.commit();

  ave.setOrder(kSelectionTotalOrder);
  ave.goTop();
  tables.select(&ave);
  params.success = walked == SquadWalkEnd::Completed && !ave.eof();
  return params.success;
}

}  // namespace tlr::analysis
