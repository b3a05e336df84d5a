/*
 * Reads the date style's number from the control record, lets the user change it in "EDIT" mode
 * and puts it into the date settings that xbase keeps. A new choice is committed before it is
 * applied, and SumCheck is called last, when the new style is already in force.
 */
#include "shell/settings_date.h"

#include <string>
#include <vector>

#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "kit/screen_frame.h"
#include "kit/title.h"
#include "platform/xbase/date.h"
#include "shell/shell_operations.h"

namespace tlr {

namespace {

using xbase::Value;

// Must agree with the number of texts in styleTexts() and with the values of xbase::DateStyle,
// since the number is cast to that type unchanged.
constexpr int kStyleCount = 7;

const std::vector<std::string>& styleTexts() {
  static const std::vector<std::string> texts = {"dd/mm/yyyy", "dd.mm.yyyy", "dd-mm-yyyy",
                                                 "mm/dd/yyyy", "mm-dd-yyyy", "yyyy.mm.dd",
                                                 "yyyy/mm/dd"};
  return texts;
}

// The pick list of the styles: the chosen style, or 0 for Esc or "Quit".
int pickStyle(int startStyle, char vertical) {
  std::vector<std::string> items = styleTexts();
  return kit::dispArray(true, items,
                        {.title = "SELECT FORMAT",
                         .startItem = startStyle,
                         .centre = true,
                         .vertical = vertical,
                         .helpTopic = std::string("DATE FORMAT")});
}

}  // namespace

void setDateFormat(std::string_view mode) {
  TLR_OP("SetDateFormat");
  dbf::Workspace& tables = workspace();
  dbf::WorkArea* previous = tables.selected();
  dbf::WorkArea* control = tables.find("CONTROL");
  if (control == nullptr) return;
  tables.select(control);
  const int stored = static_cast<int>(control->get("DATEFORMAT").asNumber());
  int style = stored;

  if (mode == "EDIT") {
    kit::resetScreen(titleText());
    kit::centreTop("SET DATE DISPLAY FORMAT STYLE", kit::kTextColour);
    if (stored == 0) {
      // The first start cannot go on without a style.
      kit::variMessage(
          "Application running for the first time requires a default date format to be "
          "selected.",
          kit::kDialogColour, 'T');
      do {
        style = pickStyle(1, 'B');
      } while (style == 0);
    } else {
      const int chosen = pickStyle(stored, 'C');
      // Leaving the list gives 0, which keeps the stored style, so the test below finds no
      // difference and writes nothing.
      if (chosen != 0) style = chosen;
    }
    if (style != stored) {
      control->set("DATEFORMAT", Value::number(style, 1));
      control->commit();
    }
  }

  // A stored 0 in a mode other than "EDIT" ends in the alert too, and the date settings then keep
  // the style they had.
  if (style >= 1 && style <= kStyleCount) {
    xbase::dateSettings().style = static_cast<xbase::DateStyle>(style);
  } else {
    kit::alertBox("CODER ERROR!  In SetDateFormat()");
  }
  // Put back before SumCheck is called, so that it starts from the caller's work area and not from
  // CONTROL.
  tables.select(previous);

  // Compares with the number read before the edit. A change from 1 to 4 runs SumCheck; a first
  // choice, from 0 to 4, has no earlier style to convert from and skips it.
  if (style != stored && stored != 0) {
    kit::alertBox(
        "Date format has been changed!;TLR must now adjust players database to reflect this "
        "choice.",
        {}, kit::kTextColour);
    callOperation("SumCheck", {Value::text("DATE")});
  }
}

}  // namespace tlr
