#include "screens/screen_operations.h"

#include "screens/ave_browse.h"
#include "screens/results_operations.h"

namespace tlr::screens {

void registerScreenOperations() {
  // Each screen family adds its registration here.
  registerAveBrowse();
  registerResultScreens();
}

}  // namespace tlr::screens
