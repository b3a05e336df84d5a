// The statistics extraction's operations that menu actions and other parts
// of the program call by name.
#pragma once

namespace tlr::stats {

// Adds SumCheck to the program's operation registry, replacing the
// stand-in registered before: "MENU" and "DATE" answer nil, "UPGRADE" the
// number of corrections (-1 when the validation could not run).
void registerStatsOperations();

}  // namespace tlr::stats
