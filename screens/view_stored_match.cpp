#include "screens/view_stored_match.h"

#include <string>
#include <vector>

#include "kit/area_place.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "store/match_outline.h"
#include "store/overview_card.h"
#include "store/stored_match.h"

namespace tlr::screens {
namespace {

// FIXTURES' order on the match key.
constexpr int kMatchKeyOrder = 1;

}  // namespace

void viewStoredMatch(dbf::WorkArea& listed) {
  TLR_OP("VIEWSTOREDMATCH");
  dbf::Workspace& tables = workspace();
  dbf::WorkArea* fixtures = tables.find("FIXTURES");
  if (fixtures == nullptr) return;
  const kit::ScreenImage screen = kit::screenSave();
  const std::uint32_t record = listed.recordNumber();
  {
    const kit::OrderAndRecordKept fixturesKept(*fixtures);
    fixtures->setOrder(kMatchKeyOrder);
    const bool found = fixtures->seek(xbase::Value::text(store::matchKey(listed)));
    tables.select(fixtures);
    if (found) {
      store::overviewToCard();
    } else {
      // Nothing is loaded from a key no stored match has: its outline is
      // the empty one.
      kit::alertBox(store::displayOutline("OVERVIEW"), {"Continue", "Abort"}, kit::kDialogColour);
    }
  }
  kit::screenRest(screen);
  tables.select(&listed);
  // The listed row again, and the tables related to it with it.
  listed.goTo(record);
}

}  // namespace tlr::screens
