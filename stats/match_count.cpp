/*
 * Counts a period's matches by stepping through the selected table row by row, restoring its
 * position afterwards.
 */
#include "stats/match_count.h"

#include "kit/area_place.h"
#include "kit/network.h"
#include "kit/operation_frame.h"

namespace tlr::stats {

int howManyMatches(xbase::Date from, xbase::Date to) {
  TLR_OP("HOWMANYMATCHES");
  dbf::WorkArea* matches = workspace().selected();
  if (matches == nullptr) return 0;
  const kit::RecordKept keep(*matches);
  if (from.isEmpty()) {
    matches->goTop();
  } else {
    matches->seek(xbase::Value::text(from.dtos()), true);
  }
  int count = 0;
  // The first later date ends the count, so rows out of date order would be missed.
  for (; !matches->eof() && matches->get("MATCHDATE").asDate() <= to; matches->skip()) ++count;
  return count;
}

}  // namespace tlr::stats
