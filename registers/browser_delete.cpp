// F9 in the register maintenance: a record no stored match uses is deleted
// (and counted as a deleting operation); one that was played or used is
// refused with the reason.

#include <string>
#include <vector>

#include "data/create.h"
#include "kit/date_text.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "kit/write_unit.h"
#include "platform/term/console.h"
#include "registers/vari_browse_state.h"

namespace tlr::registers::browser {

namespace {

std::string trimmedField(const dbf::WorkArea& area, std::string_view name) {
  return kit::trimmed(area.get(name).asText());
}

// "DELETE NOT PERMITTED:;;"John Smith" first played on 05-Jan-2026."
std::string refusal(const BrowserState& state, xbase::Date firstUse) {
  const dbf::WorkArea& area = *state.area;
  std::string name;
  std::string_view why;
  switch (state.family) {
    case Family::Opponents:
      name = trimmedField(area, "TEAMNAME");
      why = " were first played on ";
      break;
    case Family::TeamType:
      name = trimmedField(area, "TEAMNAME");
      why = " was first used on ";
      break;
    default: {
      std::string first = trimmedField(area, "FIRSTNAME");
      if (first.empty()) first = trimmedField(area, "INITIALS");
      name = first + " " + trimmedField(area, "SURNAME");
      why = " first played on ";
      break;
    }
  }
  return "DELETE NOT PERMITTED:;;\"" + name + "\"" + std::string(why) + kit::shortDate(firstUse) +
         ".";
}

}  // namespace

bool delBrowse(BrowserState& state) {
  TLR_OP("DELBROWSE");
  dbf::WorkArea& area = *state.area;
  if (area.eof()) return false;
  const bool player = state.family == Family::Players;
  const xbase::Date firstUse = area.get(player ? "DEBUT" : "FIRSTPLAY").asDate();
  if (!firstUse.isEmpty()) {
    kit::errorBeep();
    kit::alertBox(refusal(state, firstUse), {}, kit::kErrorColour);
    return false;
  }
  if (kit::alertBox("Are you sure you want to delete this record?", {"No", "Yes"},
                    kit::kErrorColour) != 2) {
    return false;
  }
  workspace().select(&area);
  if (!networkRecordLock()) return false;
  // The count of deleting operations decides the pack at exit, so it goes
  // to disk together with the deletion: a crash in between must not leave a
  // deleted row uncounted.
  dbf::WorkArea* control = workspace().find("CONTROL");
  if (control != nullptr) {
    workspace().select(control);
    const bool locked = networkRecordLock();
    workspace().select(&area);
    if (!locked) {
      area.unlockRecord();
      return false;
    }
  }
  std::vector<dbf::WorkArea*> changed{&area};
  if (control != nullptr) changed.push_back(control);
  const bool deleted = kit::writeAsOneUnit(kit::UnitKind::RegisterChange,
                                           "The record could not be deleted!", changed, [&] {
                                             area.deleteRecord();
                                             area.commit();
                                             if (control != nullptr) {
                                               countDeletingOperation();
                                               control->commit();
                                             }
                                           });
  if (control != nullptr) control->unlockRecord();
  area.unlockRecord();
  if (!deleted) return false;

  const kit::ScreenImage before = kit::screenSave();
  kit::waitMessage("Deleting Record");
  term::console().sleep(2);
  kit::screenRest(before);

  // Off the record that is now hidden, onto the one after it.
  area.skip(1);
  if (area.eof()) area.goBottom();
  return true;
}

}  // namespace tlr::registers::browser
