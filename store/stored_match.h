// What the store's operations share about a match's rows: the key that
// joins a FIXTURES record to its INDIV rows, and finding those rows.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/area_place.h"
#include "platform/dbf/workarea.h"

namespace tlr::store {

// DTOS( matchdate ) + STR( teamtype ) + STR( starttime ) of the area's
// current row, each number at its field's width: the first 16 characters
// of every INDIV key and the whole FIXTURES order 1 key.
std::string matchKey(const dbf::WorkArea& area);
// The same key from the three fields' values, for a walk that found the
// fields once.
std::string matchKey(const xbase::Value& date, const xbase::Value& teamType,
                     const xbase::Value& startTime);

// The record numbers of every INDIV row of the match the key names, in
// INDIV's key order (club rows first). A key that starts no row gives none.
// INDIV is left on the first of them (at EOF when there are none) in its
// order 1; since INDIV's relations move FIXTURES and CUMULATE with it, a
// caller that relies on their places keeps them with kit::OrderAndRecordKept.
std::vector<std::uint32_t> storedMatchRows(std::string_view key);

}  // namespace tlr::store
