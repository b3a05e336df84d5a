/*
 * Settles a ball that dismisses several batters by finding each named batter's row on the batting
 * sheet and asking the user how he was out. importMultiWicketBall walks the names and hands a
 * matching row without a dismissal to importSelectHowOut, which lists the fielding side's players
 * and writes HOWOUT, BOWLER and FIELDER from the pickers' answers. The sheet's current row is
 * shared state: importSelectHowOut writes to the row it finds there, so its caller must position
 * the sheet first.
 */
#include "csvimport/multi_wicket.h"

#include <string>
#include <vector>

#include "csvimport/delivery.h"
#include "csvimport/name_lists.h"
#include "csvimport/wicket_texts.h"
#include "entry/dismissals.h"
#include "entry/player_lists.h"
#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "platform/xbase/value.h"

namespace tlr::csvimport {

namespace {

using xbase::Value;

void refuse(std::string_view message) {
  kit::errorBeep();
  kit::alertBox(message, {"Re-enter"}, kit::kErrorColour, 'B');
}

// The dismissal, asked until one is chosen.
int pickHowOut(std::string_view name) {
  kit::PickListOptions options;
  options.title = "HOW WAS \"" + kit::upperCase(name) + "\" OUT?";
  options.colour = std::string(kit::kDialogColour);
  options.vertical = 'B';
  options.horizontal = 'C';
  options.addQuit = false;
  options.helpTopic = "CHOOSE HOW OUT";
  while (true) {
    std::vector<std::string> items;
    // The answer is used directly as the dismissal code, so the first item, kNotOut, must be code
    // 1. kDidNotBat is not offered, and an answer outside the list asks again.
    for (int code = entry::kNotOut; code < entry::kDidNotBat; ++code) {
      items.emplace_back(entry::dismissalText(code));
    }
    const int chosen = kit::dispArray(true, items, options);
    if (chosen >= entry::kNotOut && chosen < entry::kDidNotBat) return chosen;
  }
}

// The bowler credited, asked until one is chosen (while there is one to
// choose): his name on a club sheet, his code on an opposition sheet.
std::string pickBowler(const entry::BowlerList& bowlers, bool club) {
  kit::PickListOptions options;
  options.title = "SELECT BOWLER";
  options.addQuit = false;
  options.helpTopic = "CHOOSE BOWLER";
  // With no bowlers the loop is skipped and the credit stays empty; asking would never end, since
  // no answer could be in range.
  while (bowlers.size() > 0) {
    std::vector<std::string> items = bowlers.names;
    const int chosen = kit::dispArray(true, items, options);
    if (chosen > 0 && chosen <= static_cast<int>(bowlers.size())) {
      const std::size_t i = static_cast<std::size_t>(chosen - 1);
      // Names and codes run in parallel, so the position chosen among the names also finds the
      // code.
      return club ? bowlers.names[i] : bowlers.codes[i];
    }
  }
  return {};
}

// The fielder credited, asked until one is given; a stumping is never the
// bowler's own.
void pickFielder(dbf::WorkArea& sheet, const entry::PlayerList& fielders, int code, bool club) {
  // A position counted from 1, with 0 for no keeper marked "+"; if several are marked, the last
  // one counts.
  std::size_t keeper = 0;
  for (std::size_t i = 0; i < fielders.size(); ++i) {
    if (kit::trimmed(fielders.keepers[i]) == "+") keeper = i + 1;
  }
  kit::PickListOptions options;
  options.title = kit::upperCase(entry::dismissalText(code)) + " BY WHO?";
  // A catch or stumping opens on the keeper: if he is at index 3, keeper is 4 and the list starts
  // at item 4. Other dismissals start at the top.
  options.startItem = (code == entry::kCaught || code == entry::kStumped) && keeper > 0
                          ? static_cast<int>(keeper)
                          : 1;
  options.addQuit = false;
  options.helpTopic = "CHOOSE FIELDER";
  while (fielders.size() > 0) {
    std::vector<std::string> items = fielders.names;
    const int chosen = kit::dispArray(true, items, options);
    if (chosen > 0 && chosen <= static_cast<int>(fielders.size())) {
      const std::size_t i = static_cast<std::size_t>(chosen - 1);
      const std::string fielder = club ? fielders.names[i] : fielders.codes[i];
      // Both values are names on a club sheet and codes on an opposition sheet, so they compare
      // directly. This relies on BOWLER having been written before the fielder is asked for.
      if (code == entry::kStumped && fielder == textOf(sheet, "BOWLER")) {
        refuse("ERROR:  A bowler cannot make a \"Stumping\" of their own bowling!");
        continue;
      }
      sheet.set("FIELDER", Value::text(fielder));
      return;
    }
    // Leaving the list without a choice is accepted only when the row already holds a fielder, who
    // is then kept.
    if (!textOf(sheet, "FIELDER").empty()) return;
    refuse("ERROR:  A selection must be made!");
  }
}

}  // namespace

bool importMultiWicketBall(dbf::WorkArea& sheet, std::string_view names, std::string_view kinds) {
  TLR_OP("IMPORTMULTIWICKETBALL");
  // The kinds are only checked here; none is paired with a name, so the dismissal comes from the
  // user's choice alone.
  for (const std::string& kind : moreThanOneName(kinds)) importValidHowOut(kind);

  // Zero means that no batter has been handled yet, as record numbers start at 1.
  std::uint32_t first = 0;
  for (const std::string& name : moreThanOneName(names)) {
    bool handled = false;
    sheet.setOrder(entry::kOrderCard);
    for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
      // Requiring an empty HOWOUT keeps a dismissal already set from being asked for again.
      if (!name.empty() && textOf(sheet, "IMPORTNAME") == name && textOf(sheet, "HOWOUT").empty()) {
        importSelectHowOut(name, sheet);
        if (first == 0) first = sheet.recordNumber();
        handled = true;
        break;
      }
    }
    // An empty part, as after a trailing comma, must stop here, or it would match rows whose NAME
    // is blank.
    if (handled || name.empty()) continue;
    // A batter the sheet holds only under the name typed on the names
    // screen takes the export's name, ready for a later ball.
    for (sheet.goTop(); !sheet.eof(); sheet.skip()) {
      if (textOf(sheet, "NAME") == name && textOf(sheet, "IMPORTNAME").empty()) {
        sheet.set("IMPORTNAME", Value::text(name));
        for (const char* field : {"HOWOUT", "FIELDER", "BOWLER"}) sheet.set(field, Value::text(""));
      }
    }
    sheet.commit();
  }
  if (first == 0) return false;
  // For "A Smith,B Jones" handled on records 3 and 5, the sheet ends on record 3.
  sheet.goTo(first);
  return true;
}

void importSelectHowOut(std::string_view name, dbf::WorkArea& sheet) {
  TLR_OP("IMPORTSELECTHOWOUT");
  const kit::ScreenImage saved = kit::screenSave();
  dbf::WorkArea* players = area("CUMULATE");
  const int registerOrder = players != nullptr ? players->order() : 0;
  if (players != nullptr) players->setOrder(1);
  // Row and order are noted before the lists are built and put back afterwards, so the writes
  // below reach this batter's row even if building them moves the sheet.
  const std::uint32_t row = sheet.recordNumber();
  const int sheetOrder = sheet.order();

  const std::string fielding = entry::otherSideSheet(sheet.alias());
  const entry::BowlerList bowlers = entry::bowlerArray(fielding);
  const entry::PlayerList fielders = entry::playerArray(fielding, true);
  sheet.setOrder(sheetOrder);
  sheet.goTo(row);
  // This tests the batting sheet, so true means the fielders are the opposition, credited by name;
  // club fielders are credited by code.
  const bool club = entry::isClubSheet(sheet.alias());

  kit::centreTop("HOW-OUT VALIDATION", kit::kTextColour);
  kit::variMessage(
      "WARNING: The IMPORT routine has found a rare MULTI-WICKET ball!;Likely that Batter(s) "
      "were either Retired, Timed-Out or Absent.;Check carefully with the PCS Scorecard to set "
      "correct dismissal.",
      kit::kErrorColour, 'T');

  const int code = pickHowOut(name);
  const entry::Dismissal& dismissal = entry::kDismissals[static_cast<std::size_t>(code - 1)];
  sheet.set("HOWOUT", Value::text(std::string(dismissal.text)));
  // BOWLER is emptied when the dismissal credits none, so no earlier value lingers beside the new
  // HOWOUT.
  sheet.set("BOWLER", Value::text(dismissal.bowlerChosen ? pickBowler(bowlers, club) : ""));
  if (dismissal.fielderChosen) {
    pickFielder(sheet, fielders, code, club);
  } else {
    sheet.set("FIELDER", Value::text(""));
  }
  sheet.commit();

  if (players != nullptr) players->setOrder(registerOrder);
  kit::screenRest(saved);
}

}  // namespace tlr::csvimport
