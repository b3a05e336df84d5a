// FILLCUMULATE: a club sheet's rows into the players' totals, each row's
// fielding and bowling dismissals first recounted from the opponents'
// batting card of the same innings pair.
#include <string>

#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/text_layout.h"
#include "store/accumulate.h"
#include "store/match_sheets.h"
#include "store/save_match.h"
#include "store/stored_match.h"
#include "store/wicket_details.h"

namespace tlr::store {

void fillCumulate(std::uint32_t fixtureRecord) {
  TLR_OP("FILLCUMULATE");
  dbf::WorkArea& sheet = *workspace().selected();
  dbf::WorkArea& match = openArea(entry::kMatchAlias);
  match.goTop();
  const xbase::Date matchDate = match.get("MATCHDATE").asDate();
  const double startTime = match.get("STARTTIME").asNumber();
  const char pair = sheet.alias().back();
  sheet.setOrder(entry::kOrderCard);
  for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
    getWicketDetails(pair);
    // Walking the opponents' sheet moved the register with it; the sheet's
    // relation puts it back on this row's player.
    sheet.goTo(sheet.recordNumber());
    cumulate(+1, "CUMULATE", matchDate, fixtureRecord, startTime);
    workspace().select(&sheet);
    advanceSaveGauge();
  }
}

}  // namespace tlr::store
