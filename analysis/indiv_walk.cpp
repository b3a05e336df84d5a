/*
 * Sizes and drives one pass over the stored innings rows: the first function gives the gauge its
 * total, the second walks the rows and hands those that pass the filter to the caller's job.
 */
#include "analysis/indiv_walk.h"

#include "kit/network.h"
#include "stats/match_count.h"

namespace tlr::analysis {

using xbase::Date;

int matchesToScan(bool wholeHistory, Date start, Date end) {
  dbf::Workspace& tables = workspace();
  dbf::WorkArea* fixtures = tables.find("FIXTURES");
  if (fixtures == nullptr) return 0;
  dbf::WorkArea* selected = tables.selected();
  fixtures->setOrder(1);
  tables.select(fixtures);
  const int total =
      wholeHistory ? static_cast<int>(fixtures->countVisible()) : stats::howManyMatches(start, end);
  // The caller's selected table comes back, but FIXTURES stays in its first order.
  tables.select(selected);
  return total;
}

WalkEnd walkSelectedRows(
    std::string_view filter, Date start, Date end, int gaugeTotal,
    const std::function<void(dbf::WorkArea& indiv, dbf::WorkArea& fixtures)>& take) {
  dbf::WorkArea& indiv = *workspace().find("INDIV");
  dbf::WorkArea& fixtures = *workspace().find("FIXTURES");
  stats::WalkGauge gauge(gaugeTotal);
  return stats::walkInnings({
      .filter = filter,
      .start = start,
      .end = end,
      .esc = stats::EscChecks::AlsoAsEachMatchBegins,
      .onMatch =
          [&](const stats::WalkMatch& match) {
            // Three matches in a row on one day for one team type move the gauge once.
            if (!match.sameDayAndTypeAsLast) gauge.step();
          },
      .onRow =
          [&](const stats::WalkMatch&, const store::MatchRow&) {
            // `take` returns nothing, so a job can't end the walk itself.
            take(indiv, fixtures);
            return true;
          },
  });
}

}  // namespace tlr::analysis
