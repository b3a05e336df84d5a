#include "screens/screen_operations.h"

#include "screens/ave_browse.h"

namespace tlr::screens {

void registerScreenOperations() {
  // Each screen family adds its registration here.
  registerAveBrowse();
}

}  // namespace tlr::screens
