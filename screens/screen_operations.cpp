#include "screens/screen_operations.h"

#include "screens/ave_browse.h"
#include "screens/field_browse.h"

namespace tlr::screens {

void registerScreenOperations() {
  // Each screen family adds its registration here.
  registerAveBrowse();
  registerFieldBrowse();
}

}  // namespace tlr::screens
