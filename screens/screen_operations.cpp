#include "screens/screen_operations.h"

#include "screens/ave_browse.h"
#include "screens/card_operations.h"
#include "screens/field_browse.h"
#include "screens/recent_form.h"
#include "screens/results_operations.h"

namespace tlr::screens {

void registerScreenOperations() {
  // Each screen family adds its registration here.
  registerAveBrowse();
  registerCardAndTeamScreens();
  registerResultScreens();
  registerFieldBrowse();
  registerShowRecentForm();
}

}  // namespace tlr::screens
