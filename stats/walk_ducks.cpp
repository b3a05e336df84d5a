/*
 * Follows each player's innings without a duck as they are fed in, and afterwards writes the
 * current and the longest run to AVE. The innings of one AVE record must come in match order,
 * since a run takes its dates from the first and the latest innings given. The record number is
 * the only link between a tally and its row, so it must still mean the same row when the results
 * are written.
 */
#include "stats/walk_ducks.h"

#include <string>

#include "entry/dismissals.h"
#include "kit/area_place.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "stats/table_fields.h"
#include "store/dismissal_code.h"

namespace tlr::stats {
namespace {

// A zero divisor gives 0, so a player without a bowling average gets an index of 0.
double ratio(double dividend, double divisor) {
  return divisor == 0 ? 0 : dividend / divisor;
}

}  // namespace

void WalkDucks::innings(std::uint32_t aveRecord, xbase::Date matchDate, std::string_view howOut,
                        double score) {
  const int dismissal = store::storedDismissalCode(howOut);
  if (dismissal == entry::kDidNotBat || dismissal == entry::kAbsent) return;
  // Record numbers index the vector directly and start at 1, so slot 0 stays unused.
  if (tallies_.size() <= aveRecord) tallies_.resize(std::size_t{aveRecord} + 1);
  Tally& tally = tallies_[aveRecord];
  // A duck is out for nothing; "Timed Out" for 0 is one too.
  const bool duck = score == 0 && dismissal != entry::kNotOut && dismissal != entry::kRetiredNotOut;
  if (duck) {
    ++tally.ducks;
    // Equal runs go to the later one.
    if (tally.current.innings > 0 && tally.current.innings >= tally.best.innings) {
      tally.best = tally.current;
    }
    tally.current = {};
    tally.lastDuck = matchDate;
    return;
  }
  ++tally.current.innings;
  // An empty first date marks a run that has just begun.
  if (tally.current.first.isEmpty()) tally.current.first = matchDate;
  tally.current.last = matchDate;
}

void WalkDucks::write() const {
  dbf::WorkArea& ave = *workspace().find("AVE");
  const std::string colourBefore = storeUi().setColour(kit::kDialogColour);
  storeUi().drawGauge("EVALUATING DUCK DATA");
  const auto period = [](const Run& run) {
    std::string text = kit::shortDate(run.first);
    if (run.last != run.first) text += " to " + kit::shortDate(run.last);
    return text;
  };
  const kit::RecordKept keep(ave);
  const double rows = ave.recordCount();
  double done = 0;
  for (ave.goTop(); !ave.eof(); ave.skip()) {
    const std::uint32_t record = ave.recordNumber();
    Tally tally = record < tallies_.size() ? tallies_[record] : Tally{};
    // The run still open competes too: 3 innings, a duck, then 5 without one give 5 for both
    // figures. The tally is a copy, so the kept one is unchanged.
    if (tally.current.innings >= tally.best.innings) tally.best = tally.current;
    put(ave, "BESTDUCKRU", tally.best.innings);
    putText(ave, "BESTDUCKPE", period(tally.best));
    put(ave, "NODUCKINNS", tally.current.innings);
    putText(ave, "NODUCKPE", period(tally.current));
    put(ave, "DUCKS", tally.ducks);
    ave.set("LASTDUCK", xbase::Value::date(tally.lastDuck));
    // A batting average of 30 against a bowling average of 20 gives 150.
    put(ave, "ALLROUNDAV", ratio(num(ave, "BATAVE"), num(ave, "BOWLAVE")) * 100);
    put(ave, "ALLROUNDIM", ratio(num(ave, "ACSBTL"), num(ave, "ACSBWL")) * 100);
    ++done;
    storeUi().updateGauge(done / rows * 100);
  }
  storeUi().setColour(colourBefore);
}

}  // namespace tlr::stats
