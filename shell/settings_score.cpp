/*
 * Shows which score style the control record holds, offers the two styles in a list and stores the
 * pick as one logical field, AUSSCORE. The caller's work area is selected again whether or not a
 * style was picked.
 */
#include "shell/settings_score.h"

#include <string>
#include <vector>

#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "kit/screen_frame.h"
#include "kit/title.h"

namespace tlr {

namespace {

constexpr double kNoChangePause = 2;

std::string styleDescription(bool australian) {
  return australian ? "(Aus) W-R and O-M-W-R;Wickets for Runs;SUNDRIES not EXTRAS"
                    : "(Eng) R-W and O-M-R-W;Runs for Wickets;EXTRAS not SUNDRIES";
}

}  // namespace

void setScoreFormat() {
  TLR_OP("SETSCOREFORMAT");
  dbf::WorkArea* control = workspace().find("CONTROL");
  if (control == nullptr) return;
  dbf::WorkArea* previous = workspace().selected();
  workspace().select(control);
  const bool australian = control->get("AUSSCORE").asLogical();

  kit::resetScreen(titleText());
  kit::centreTop("SET SCORE DISPLAY FORMAT STYLE", kit::kTextColour);
  kit::variMessage("Format is currently set as: " + styleDescription(australian),
                   kit::kDialogColour, 'B');
  // The order gives the pick its meaning: 1 is English and 2 is Australian. The start item and the
  // value stored in AUSSCORE both depend on it, so all three must change together.
  std::vector<std::string> styles = {"Eng = runs for wickets", "Aus = wickets for runs"};
  const int chosen = kit::dispArray(true, styles,
                                    {.title = "SELECT FORMAT",
                                     .startItem = australian ? 2 : 1,
                                     .centre = true,
                                     .helpTopic = std::string("SCORE FORMAT")});
  // Any other answer, such as 0 for Esc, writes nothing. Picking the style already in force still
  // stores and commits it.
  if (chosen == 1 || chosen == 2) {
    control->set("AUSSCORE", xbase::Value::logical(chosen == 2));
    control->commit();
  } else {
    kit::variMessage("No change made!", kit::kDialogColour, 'C', 'C', kNoChangePause);
  }
  workspace().select(previous);
}

}  // namespace tlr
