/*
 * Books one delivery's extras by adding to the SCORE of fixed rows on the sheets. Penalty runs are
 * handled first and on their own, since a ball may carry them without any other extra. The kinds
 * in Extra are then looked up in a table giving each one's row and its share of the runs. Figures
 * accumulate, so a delivery must be passed in only once.
 */
#include "csvimport/import_extras.h"

#include <array>
#include <string>

#include "entry/work_tables.h"
#include "kit/area_place.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"

namespace tlr::csvimport {

namespace {

struct ExtraKind {
  std::string_view exported;  // the export's word
  int position;               // the extras row's batting position
  std::string_view rowName;
  bool chargedToBowler;  // the row takes BowlerExtr, else ExtraRuns - BowlerExtr
};
constexpr std::array<ExtraKind, 4> kKinds{{
    {"Bye", 96, "Byes", false},
    {"Leg Bye", 97, "Leg Byes", false},
    {"Wide", 98, "Wides", true},
    {"No Ball", 99, "No Balls", true},
}};

// Adds runs to the extras row at a position when the sheet has it under
// that name.
void addToExtrasRow(dbf::WorkArea& sheet, int position, std::string_view rowName, int runs) {
  // The name is checked as well as the position, so runs never land on a row holding something
  // else there.
  if (goToBatOrder(sheet, position) && textOf(sheet, "NAME") == rowName) {
    addTo(sheet, "SCORE", runs);
  }
}

}  // namespace

void importAddExtras(std::string_view alias, const Delivery& delivery) {
  TLR_OP("IMPORTADDEXTRAS");
  dbf::WorkArea* sheet = area(alias);
  if (sheet == nullptr) return;
  // goToBatOrder changes order and record; this puts the caller's back on return.
  const kit::OrderAndRecordKept kept(*sheet);

  if (!delivery.penalty.empty()) {
    dbf::WorkArea* awarded =
        delivery.runsAward != delivery.batTeam ? area(entry::otherSideSheet(alias)) : sheet;
    if (awarded != nullptr) {
      const kit::OrderAndRecordKept keptOther(*awarded);
      addToExtrasRow(*awarded, entry::kPenaltyRunsPosition, "Penalty Runs", delivery.penaltyRun);
    }
  }

  if (delivery.extra.empty()) return;
  // The unused second entry stays empty and matches no kind.
  std::array<std::string, 2> kinds{delivery.extra, ""};
  if (const std::size_t comma = delivery.extra.find(','); comma != std::string::npos) {
    kinds = {kit::trimmed(delivery.extra.substr(0, comma)),
             kit::trimmed(delivery.extra.substr(comma + 1))};
  }
  for (const std::string& kind : kinds) {
    for (const ExtraKind& extra : kKinds) {
      if (kind != extra.exported) continue;
      // For "No Ball,Bye" with ExtraRuns 3 and BowlerExtr 1, "No Balls" gains 1 and "Byes" gains 3
      // - 1 = 2.
      addToExtrasRow(
          *sheet, extra.position, extra.rowName,
          extra.chargedToBowler ? delivery.bowlerExtr : delivery.extraRuns - delivery.bowlerExtr);
    }
  }
}

}  // namespace tlr::csvimport
