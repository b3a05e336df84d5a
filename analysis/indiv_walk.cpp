// The walk positions FIXTURES itself, once per match, instead of following
// INDIV's relations: they would seek the register and FIXTURES on every
// row, kept or not, and the filter keeps few.
#include "analysis/indiv_walk.h"

#include <algorithm>
#include <string>

#include "kit/network.h"
#include "kit/row_context.h"
#include "output/print_run.h"
#include "platform/xbase/expr.h"
#include "stats/match_count.h"
#include "stats/table_fields.h"
#include "store/stored_match.h"

namespace tlr::analysis {

using xbase::Date;
using xbase::Value;

int matchesToScan(bool wholeHistory, Date start, Date end) {
  dbf::Workspace& tables = workspace();
  dbf::WorkArea* fixtures = tables.find("FIXTURES");
  if (fixtures == nullptr) return 0;
  dbf::WorkArea* selected = tables.selected();
  fixtures->setOrder(1);
  tables.select(fixtures);
  const int total =
      wholeHistory ? static_cast<int>(fixtures->countVisible()) : stats::howManyMatches(start, end);
  tables.select(selected);
  return total;
}

WalkEnd walkSelectedRows(
    std::string_view filterText, Date start, Date end, int gaugeTotal,
    const std::function<void(dbf::WorkArea& indiv, dbf::WorkArea& fixtures)>& take) {
  dbf::Workspace& tables = workspace();
  dbf::WorkArea& indiv = *tables.find("INDIV");
  dbf::WorkArea& fixtures = *tables.find("FIXTURES");

  xbase::CompiledExpression filter;
  if (!stats::trimmed(filterText).empty()) filter = xbase::compile(filterText);
  kit::RowContext rowContext(indiv);

  fixtures.setOrder(1);  // the match key
  const stats::RelationPause pause(indiv);
  indiv.setOrder(1);
  if (start.isEmpty()) {
    indiv.goTop();
  } else {
    indiv.seek(Value::text(start.dtos()), true);
  }

  Date lastDate;
  double lastTeamType = -1;
  std::string lastMatch;
  int stepsSeen = 0;
  for (; !indiv.eof(); indiv.skip()) {
    const Date date = indiv.get("MATCHDATE").asDate();
    if (date > end) break;

    const double teamType = indiv.get("TEAMTYPE").asNumber();
    if (date != lastDate || teamType != lastTeamType) {
      lastDate = date;
      lastTeamType = teamType;
      ++stepsSeen;
      storeUi().updateGauge(gaugeTotal > 0 ? std::min(100.0, 100.0 * stepsSeen / gaugeTotal) : 0);
    }
    std::string match = store::matchKey(indiv);
    if (match != lastMatch) {
      lastMatch = std::move(match);
      // A row whose match has no FIXTURES row reads blank match fields.
      fixtures.seek(Value::text(lastMatch));
      tables.select(&indiv);
      if (output::checkAbort()) return WalkEnd::Aborted;
    }

    if (filter && !filter->evaluate(rowContext).asLogical()) continue;
    tables.select(&indiv);
    take(indiv, fixtures);
    tables.select(&indiv);
    if (output::checkAbort()) return WalkEnd::Aborted;
  }
  return WalkEnd::Completed;
}

}  // namespace tlr::analysis
