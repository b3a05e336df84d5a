// Building an index while the percentage gauge (drawGauge) shows how many
// of the records to be read over a whole run have been read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xbase/value.h"

namespace tlr::kit {

// Creates the index file over the current table with the key and the
// condition ("( .T. )" when none is given), moving the gauge for every
// record read. `total` is the number of records the caller will read over
// all the indexes it builds (default: the table's record count) and `done`
// those read before this one (default: none). The index is never unique;
// the flag is accepted for the callers' sake.
void indexOnGraph(std::string_view keyText, const std::filesystem::path& indexFile,
                  bool unique = false, std::optional<double> total = std::nullopt,
                  std::optional<double> done = std::nullopt,
                  std::optional<std::string> condition = std::nullopt);

// Counts one record and shows (done + count) / total on the gauge: the
// percentage and a bar of at most 40 cells. Hands back `value` unchanged.
xbase::Value indexBar(xbase::Value value, double total, double done);

}  // namespace tlr::kit
