// The team records steps while the records module is not there: nothing is
// recorded, nothing is erased.
#include "stats/record_steps.h"

namespace tlr::stats {

void partnerships() {}

void teamRecordsData(bool, std::string_view) {}

void deleteAveFiles() {}

}  // namespace tlr::stats
