#include "screens/screen_operations.h"

namespace tlr::screens {

void registerScreenOperations() {
  // Each screen family adds its registration here.
}

}  // namespace tlr::screens
