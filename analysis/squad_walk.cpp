/*
 * Drives the pass over a period's innings rows that the squad analyses share, with a progress
 * gauge and the junior rule. A caller makes a SquadGauge, which counts the matches to expect, and
 * hands it to walkSquadRows, which advances it and calls back for each kept row. INDIV, FIXTURES
 * and CUMULATE must be open before the walk, since they are used without a check.
 */
#include "analysis/squad_walk.h"

#include <algorithm>

#include "kit/area_place.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "stats/match_count.h"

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
  // The total is counted apart from the walk's own steps, hence the cap: step 3 of 12 shows 25,
  // step 13 of 12 still 100. A total of 0 shows 0 and avoids a division by zero.
  storeUi().updateGauge(total_ > 0 ? std::min(100.0, 100.0 * done_ / total_) : 0);
}

SquadWalkEnd walkSquadRows(std::string_view filter, Date start, Date end, SquadGauge& gauge,
                           const std::function<bool()>& onRow) {
  dbf::Workspace& tables = workspace();
  dbf::WorkArea& indiv = *tables.find("INDIV");
  dbf::WorkArea& fixtures = *tables.find("FIXTURES");
  dbf::WorkArea& players = *tables.find("CUMULATE");

  // These keepers live until the walk in the return statement has ended, so they also restore the
  // places after a stop or an abort.
  const kit::OrderAndRecordKept keepPlayers(players);
  const kit::OrderAndRecordKept keepFixtures(fixtures);
  const kit::OrderAndRecordKept keepIndiv(indiv);
  players.setOrder(1);
  return stats::walkInnings({
      .filter = filter,
      .start = start,
      .end = end,
      .esc = stats::EscChecks::AfterEachKeptRow,
      .onMatch =
          [&](const stats::WalkMatch& match) {
            if (!match.sameDayAndTypeAsLast) gauge.advance();
          },
      .onRow =
          [&](const stats::WalkMatch&, const store::MatchRow& row) {
            players.seek(Value::number(row.code));
            return onRow();
          },
  });
}

bool isJunior(Date dob, Date matchDate) {
  if (dob.isEmpty()) return false;
  // For a match in 2024 and a junior age of 16 the cut-off is 30/08/2007: born that day is a
  // junior, the day before a senior. The match's day and month play no part.
  return dob >= Date::fromYmd(matchDate.year() - 1 - juniorAge(), 8, 30);
}

}  // namespace tlr::analysis
