// The statistics screens that texts and other screens call by name,
// registered over their stand-ins when the program starts.
#pragma once

namespace tlr::screens {

// Adds every statistics screen to the program's operation registry.
void registerScreenOperations();

}  // namespace tlr::screens
