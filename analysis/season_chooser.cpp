/*
 * Shows the seasons in a small framed browse beside a menu and lets the user move between them.
 * The menu's key events come to selectSeason(), which draws the browse for the draw key and for
 * Tab, and for Tab also runs a key loop until the user leaves. Nothing is returned: the result is
 * the row on which the TEAMRECS work area is left.
 */
#include "analysis/season_chooser.h"

#include <algorithm>
#include <string>

#include "kit/browse_helpers.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "platform/term/console.h"
#include "platform/term/screen.h"

namespace tlr::analysis {
namespace {

namespace key = term::key;

constexpr int kFrameWidth = 20;
constexpr int kColumnWidth = 11;  // "ALL SEASONS"
constexpr std::string_view kBottomText = " <Tab> = SWITCH ";
constexpr double kEndTone = 125;

struct ChooserPlace {
  int top;
  int left;
  int bottom;
  int right;
};

// Sized to the rows (a heading and its rule above them), beside the menu,
// centred on the screen's middle row and kept on the screen.
ChooserPlace placeFor(int rows, int left) {
  auto& con = term::console();
  const int middle = con.lastRow() / 2;
  const int height = rows + 2;
  ChooserPlace place{};
  place.left = left;
  place.right = left + kFrameWidth - 1;
  // With 5 rows and a last screen row of 24, height is 7, top 8 and bottom 16, leaving 7 lines
  // inside the frame. With 30 rows the limits give 3 and 21, so 15 seasons show at once and the
  // rest scroll.
  place.top = std::max(middle - (height + 1) / 2, 3);
  place.bottom = std::min(place.top + height + 1, con.lastRow() - 3);
  return place;
}

kit::BrowseObject drawChooser(dbf::WorkArea& teamRecs, const ChooserPlace& place) {
  auto& con = term::console();
  const term::ColourString before = con.setColour(kit::kTextColour);
  con.box(place.top, place.left, place.bottom, place.right, term::kBoxFrame);
  kit::shadow(place.top, place.left, place.bottom, place.right);
  con.say(place.bottom, place.left + (kFrameWidth - static_cast<int>(kBottomText.size())) / 2,
          kBottomText);
  con.setColour(before);

  dbf::Workspace& tables = workspace();
  dbf::WorkArea* selected = tables.selected();
  // The browse is set up on the selected work area, so TEAMRECS is selected for that call and the
  // caller's selection is put back after it.
  tables.select(&teamRecs);
  const int columnLeft = place.left + (kFrameWidth - kColumnWidth) / 2;
  kit::BrowseObject browse = kit::setupBrowse(
      place.top + 1, columnLeft, place.bottom - 1, columnLeft + kColumnWidth - 1,
      {.fields = {"SEASON"}, .headings = {"  SEASON"}, .colours = std::string(kit::kBrowseColour)});
  tables.select(selected);
  // Needed for the draw key, where no key loop follows to paint the rows.
  browse->stabilize();
  return browse;
}

void runChooser(kit::BrowseObject& browse) {
  auto& con = term::console();
  const kit::HelpTopicBound help("SELECT SEASON");
  while (true) {
    browse->stabilize();
    const int k = con.readKeyHonouringHotKeys({"SELECTSEASON", __LINE__, ""});
    if (k == key::Tab || k == key::Esc) {
      // Keys typed ahead are dropped so that they do not act on the menu.
      con.clearTypeAhead();
      return;
    }
    if (k == key::Up || k == key::Down) {
      if (k == key::Up) {
        browse->up();
      } else {
        browse->down();
      }
      if (browse->hitTop() || browse->hitBottom()) {
        con.tone(kEndTone, 0);
        con.clearTypeAhead();
      }
    }
  }
}

}  // namespace

void selectSeason(const ui::ChooserState& state, int left) {
  TLR_OP("SELECTSEASON");
  dbf::WorkArea* teamRecs = workspace().find("TEAMRECS");
  if (teamRecs == nullptr) return;
  const int rows = static_cast<int>(teamRecs->countVisible());
  // An empty table or a single season leaves nothing to choose.
  if (rows <= 1) return;
  // Only a key the menu does not handle itself is meant for the chooser.
  if (state.mode != ui::ChooserMode::KeyException) return;
  if (state.key != kDrawChooserKey && state.key != key::Tab) return;
  kit::BrowseObject browse = drawChooser(*teamRecs, placeFor(rows, left));
  if (state.key == key::Tab) runChooser(browse);
}

}  // namespace tlr::analysis
