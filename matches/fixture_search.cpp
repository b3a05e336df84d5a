// SEARCHFIXTURE and FILTERTEAMTYPE of the list of recorded matches. What
// the user types is only ever a seek key; a filter is built from a team
// type's code read from the register, never from typed text.
#include <optional>
#include <string>
#include <vector>

#include "kit/area_place.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/text_layout.h"
#include "matches/fixture_list.h"
#include "platform/ui/form_reader.h"

namespace tlr::matches {

namespace {

using xbase::Value;

// The date order and the opponent-name order both lists share.
constexpr int kDateOrder = 1;
constexpr int kOpponentOrder = 3;
// TEAMTYPE's order by name.
constexpr int kTeamTypesByName = 2;

// The prompt in a dialog box with the value editable after it; nothing
// when the edit is left with Esc.
std::optional<Value> askValue(std::string_view prompt, Value value, int width,
                              std::string_view picture) {
  const kit::ScreenImage before = kit::screenSave();
  const int row =
      kit::variMessage(std::string(prompt) + std::string(width, ' '), kit::kDialogColour);
  const kit::TextArea area = kit::findCoords(static_cast<int>(prompt.size()) + width, 1);
  ui::FormReader form;
  form.add({.name = "SEARCHFIXTURE",
            .row = row,
            .col = area.left + static_cast<int>(prompt.size()),
            .picture = std::string(picture),
            .binding = ui::FieldBinding::variable(value)});
  ui::ReadResult result;
  {
    const kit::HelpTopicBound help("SEARCH");
    result = form.read({.operation = "SEARCHFIXTURE"});
  }
  kit::screenRest(before);
  if (result.escaped()) return std::nullopt;
  return value;
}

// After a soft seek past the last record, the list stands on the last.
void ontoARecord(dbf::WorkArea& area) {
  if (area.eof()) area.goBottom();
}

void seekDate(dbf::WorkArea& area) {
  const std::optional<Value> typed =
      askValue("Enter match date: ", Value::date(xbase::Date::today()),
               static_cast<int>(xbase::dtoc(xbase::Date::today()).size()), "");
  if (!typed || typed->asDate().isEmpty()) return;
  const xbase::Date date = typed->asDate();
  if (!area.seek(Value::text(date.dtos()), true)) {
    ontoARecord(area);
    kit::alertBox("WARNING:  Exact date match not found.;Will go to nearest match found after " +
                  xbase::dtoc(date) + ".");
  }
}

void seekOpponent(dbf::WorkArea& area) {
  const std::optional<Value> typed =
      askValue("Enter opponents name: ", Value::text(std::string(30, ' ')), 30, "@!");
  if (!typed) return;
  const std::string name = kit::upperCase(kit::trimmed(typed->asText()));
  if (!area.seek(Value::text(name), true)) {
    ontoARecord(area);
    kit::alertBox("WARNING:  Exact name match not found.;Will go to nearest opponents name found.");
  }
}

}  // namespace

void searchFixture() {
  TLR_OP("SEARCHFIXTURE");
  dbf::WorkArea* area = workspace().selected();
  if (area == nullptr) return;
  if (area->order() == kDateOrder) {
    seekDate(*area);
  } else if (area->order() == kOpponentOrder) {
    seekOpponent(*area);
  }
}

TeamTypeFilter filterTeamType(std::string_view alias) {
  TLR_OP("FILTERTEAMTYPE");
  TeamTypeFilter result;
  dbf::WorkArea* area = workspace().find(alias);
  dbf::WorkArea* teamTypes = workspace().find("TEAMTYPE");
  if (area == nullptr || teamTypes == nullptr) return result;
  dbf::WorkArea* selected = workspace().selected();

  std::vector<std::string> names{"All"};
  std::vector<int> codes{0};
  {
    const kit::OrderAndRecordKept keep(*teamTypes);
    teamTypes->setOrder(kTeamTypesByName);
    for (teamTypes->goTop(); !teamTypes->eof(); teamTypes->skip()) {
      names.push_back(kit::trimmed(teamTypes->get("TEAMNAME").asText()));
      codes.push_back(static_cast<int>(teamTypes->get("CODE").asNumber()));
    }
  }

  const std::uint32_t record = area->recordNumber();
  if (names.size() > 2) {
    std::vector<std::string> items = names;
    const int chosen = kit::dispArray(
        true, items,
        {.title = "SELECT TEAM-TYPE TO FILTER ON", .colour = std::string(kit::kDialogColour)});
    if (chosen <= 1) {
      area->setFilter("");
      result.name = names[0];
    } else {
      const std::size_t i = static_cast<std::size_t>(chosen - 1);
      // The whole code, so that an appearance row of a second innings pair
      // (its team type + 0.5) stays with its match.
      area->setFilter("INT( teamtype ) = " + std::to_string(codes[i]));
      result.name = names[i];
    }
  } else {
    kit::errorBeep();
    kit::alertBox(
        "ERROR:  Only one \"Team-Type\" currently exists so no filter options are available!", {},
        kit::kErrorColour);
  }

  result.count = static_cast<int>(area->countVisible());
  if (record != 0 && result.count > 0) {
    area->goTo(record);
    kit::settleInOrder(*area);
  }
  if (selected != nullptr) workspace().select(selected);
  return result;
}

}  // namespace tlr::matches
