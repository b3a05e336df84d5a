#include "analysis/squad_walk.h"

#include <algorithm>
#include <string>

#include "kit/area_place.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/row_context.h"
#include "output/print_run.h"
#include "platform/xbase/expr.h"
#include "stats/match_count.h"
#include "stats/table_fields.h"
#include "store/stored_match.h"

namespace tlr::analysis {
namespace {

using xbase::Date;
using xbase::Value;

// The junior age when the control record holds none.
constexpr int kDefaultJuniorAge = 16;

int juniorAge() {
  const dbf::WorkArea* control = workspace().find("CONTROL");
  if (control == nullptr) return kDefaultJuniorAge;
  return static_cast<int>(control->get("JUNIORAGE").asNumber());
}

}  // namespace

SquadGauge::SquadGauge(bool wholeHistory, Date start, Date end) : screen_(kit::screenSave()) {
  colour_ = storeUi().setColour(kit::kDialogColour);
  storeUi().drawGauge("VERIFYING MATCH DATA");
  if (dbf::WorkArea* fixtures = workspace().find("FIXTURES")) {
    fixtures->setOrder(1);
    workspace().select(fixtures);
    total_ = wholeHistory ? static_cast<int>(fixtures->countVisible())
                          : stats::howManyMatches(start, end);
  }
}

SquadGauge::~SquadGauge() {
  storeUi().setColour(colour_);
  kit::screenRest(screen_);
}

void SquadGauge::advance() {
  ++done_;
  storeUi().updateGauge(total_ > 0 ? std::min(100.0, 100.0 * done_ / total_) : 0);
}

SquadWalkEnd walkSquadRows(std::string_view filterText, Date start, Date end, SquadGauge& gauge,
                           const std::function<bool()>& onRow) {
  dbf::Workspace& tables = workspace();
  dbf::WorkArea& indiv = *tables.find("INDIV");
  dbf::WorkArea& fixtures = *tables.find("FIXTURES");
  dbf::WorkArea& players = *tables.find("CUMULATE");

  xbase::CompiledExpression filter;
  if (!stats::trimmed(filterText).empty()) filter = xbase::compile(filterText);
  kit::RowContext rowContext(indiv);

  const kit::OrderAndRecordKept keepPlayers(players);
  const kit::OrderAndRecordKept keepFixtures(fixtures);
  const kit::OrderAndRecordKept keepIndiv(indiv);
  const stats::RelationPause pause(indiv);
  players.setOrder(1);
  fixtures.setOrder(1);
  indiv.setOrder(1);
  if (start.isEmpty()) {
    indiv.goTop();
  } else {
    indiv.seek(Value::text(start.dtos()), true);
  }

  Date lastDate;
  double lastTeamType = -1;
  std::string lastMatch;
  for (; !indiv.eof(); indiv.skip()) {
    const Date date = indiv.get("MATCHDATE").asDate();
    if (date > end) break;
    const double teamType = stats::num(indiv, "TEAMTYPE");
    if (date != lastDate || teamType != lastTeamType) {
      lastDate = date;
      lastTeamType = teamType;
      gauge.advance();
    }
    std::string match = store::matchKey(indiv);
    if (match != lastMatch) {
      lastMatch = std::move(match);
      fixtures.seek(Value::text(lastMatch));
    }
    if (filter && !filter->evaluate(rowContext).asLogical()) continue;

    players.seek(Value::number(stats::num(indiv, "CODE")));
    tables.select(&indiv);
    if (!onRow()) return SquadWalkEnd::Stopped;
    tables.select(&indiv);
    if (output::checkAbort()) return SquadWalkEnd::Aborted;
  }
  return SquadWalkEnd::Completed;
}

bool isJunior(Date dob, Date matchDate) {
  if (dob.isEmpty()) return false;
  return dob >= Date::fromYmd(matchDate.year() - 1 - juniorAge(), 8, 30);
}

}  // namespace tlr::analysis
