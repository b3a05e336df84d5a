// The print layer's operations that texts built into the program call by
// name (the start-up's page defaults, the report entry PRINT).
#pragma once

namespace tlr::output {

// Adds SETPRNDEFAULTS and PRINT to the program's operation registry,
// replacing any stand-in registered before.
void registerOutputOperations();

}  // namespace tlr::output
