/*
 * Lets the user build a list of team types pick by pick, confirms it and stores it both as words
 * in the request's parameters and as codes for later extraction. The selection loop reads the
 * register once, then repeats a picking round until a choice is confirmed or abandoned. Each round
 * works on its own copy of the register list, so a rejected round leaves no trace. The codes
 * settled on stay in one list shared by the whole program, which is emptied at the start of a
 * choice and filled at its end.
 */
#include "analysis/team_type_choice.h"

#include <cstdlib>

#include "kit/area_place.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "kit/screen_frame.h"
#include "kit/text_layout.h"
#include "kit/title.h"
#include "platform/term/console.h"
#include "platform/term/screen.h"

namespace tlr::analysis {
namespace {

// The team-type register's name order.
constexpr int kNameOrder = 2;

// The box of the chosen names: 34 columns wide from column 4.
constexpr int kChosenLeft = 4;
constexpr int kChosenRight = kChosenLeft + 33;
constexpr int kChosenTop = 8;
// Two borders, the heading and the divider take four rows, the names the rest: top 8, names on
// rows 11 to 18, bottom border on 19.
constexpr int kChosenBottom = kChosenTop + 3 + static_cast<int>(kMostTeamTypes);

// The last choice, kept for the extraction that counts by team type.
std::vector<int>& lastChosenCodes() {
  static std::vector<int> codes;
  return codes;
}

struct Chosen {
  std::vector<std::string> names;
  std::vector<int> codes;
};

// The user's picks; nothing when the list was left with nothing chosen.
Chosen pickTeamTypes(const TeamTypeList& all) {
  Chosen chosen;
  // Picked entries are taken out of this copy, so a team type cannot be chosen twice and the
  // caller's list stays whole for another round.
  TeamTypeList available = all;
  while (true) {
    showTeamTypesSel(chosen.names);
    std::vector<std::string> items = available.names;
    const int pick = kit::dispArray(true, items,
                                    {.title = "AVAILABLE TEAM-TYPES ",
                                     .horizontal = 'R',
                                     .helpTopic = std::string("TEAM TYPE CRITERIA SELECT")});
    // The limit is tested after the list has answered: with eight names chosen the list still
    // appears once more, and whatever is picked then ends the round without being added.
    if (pick == 0 || chosen.names.size() >= kMostTeamTypes) return chosen;
    const auto index = static_cast<std::size_t>(pick - 1);
    chosen.names.push_back(available.names[index]);
    chosen.codes.push_back(std::atoi(available.codes[index].c_str()));
    // Both lists lose the same position, as the next pick is looked up in each by one index.
    available.names.erase(available.names.begin() + static_cast<std::ptrdiff_t>(index));
    available.codes.erase(available.codes.begin() + static_cast<std::ptrdiff_t>(index));
    if (chosen.names.size() == kMostTeamTypes - 1) {
      // The box is redrawn here because the loop would show the seventh name only after the
      // warning had been answered.
      showTeamTypesSel(chosen.names);
      kit::alertBox("WARNING: Only one more Team-Type may be selected for you search!", {},
                    kit::kErrorColour);
    }
  }
}

}  // namespace

TeamTypeList teamTypeArray() {
  TeamTypeList list;
  dbf::WorkArea* teamTypes = workspace().find("TEAMTYPE");
  if (teamTypes == nullptr) return list;
  const kit::OrderAndRecordKept kept(*teamTypes);
  teamTypes->setOrder(kNameOrder);
  for (teamTypes->goTop(); !teamTypes->eof(); teamTypes->skip()) {
    list.names.push_back(kit::trimmed(teamTypes->get("TEAMNAME").asText()));
    // Going through a whole number keeps decimals out of the text: 7 becomes "7", not "7.000000".
    list.codes.push_back(std::to_string(static_cast<long>(teamTypes->get("CODE").asNumber())));
  }
  return list;
}

void showTeamTypesSel(const std::vector<std::string>& chosen) {
  auto& con = term::console();
  const term::ColourString before = con.setColour(kit::kTextColour);
  {
    term::Console::Batch batch;
    con.box(kChosenTop, kChosenLeft, kChosenBottom, kChosenRight, term::kBoxFrame);
    kit::shadow(kChosenTop, kChosenLeft, kChosenBottom, kChosenRight);
    const int inside = kChosenRight - kChosenLeft - 1;
    con.say(kChosenTop + 1, kChosenLeft + 1, kit::padCentre("SELECTED TEAM-TYPES", inside));
    con.say(kChosenTop + 2, kChosenLeft,
            "\xC3" + std::string(static_cast<std::size_t>(inside), '\xC4') + "\xB4");  // ├─┤
    // Inside the borders there are 32 columns; a name starts one column in and is cut to 30, so
    // that it cannot overwrite the right border.
    for (std::size_t i = 0; i < chosen.size() && i < kMostTeamTypes; ++i) {
      con.say(kChosenTop + 3 + static_cast<int>(i), kChosenLeft + 2,
              std::string_view(chosen[i]).substr(0, static_cast<std::size_t>(inside - 2)),
              term::attrFromPair("GR+/B"));
    }
  }
  con.setColour(before);
}

std::vector<int> selectTeamTypes(AnalysisParams& params) {
  TLR_OP("SELECTTEAMTYPES");
  forgetChosenTeamTypes();
  const kit::ScreenImage screen = kit::screenSave();
  const TeamTypeList all = teamTypeArray();
  std::vector<int> codes;
  while (true) {
    kit::resetScreen(titleText());
    kit::centreTop("SELECT TEAM-TYPE(S)", kit::kTextColour);
    const Chosen chosen = pickTeamTypes(all);
    if (chosen.names.empty()) {
      // Every answer but the second, whatever closes the box, leads to a new round.
      if (kit::alertBox("At least one Team-Type should be selected!",
                        {"Start again", "Abort (select all Team-Types)"}) == 2) {
        params.selection.teamTypes = {"All"};
        break;
      }
      continue;
    }
    if (kit::alertBox("Are all Team-Types correctly selected?", {"Yes", "Start again"}) != 1) {
      continue;
    }
    params.selection.teamTypes.clear();
    for (std::size_t i = 0; i < chosen.names.size(); ++i) {
      // Two names are stored as "First &" and "Second", so joining the slots with spaces reads as
      // one phrase.
      params.selection.teamTypes.push_back(chosen.names[i] +
                                           (i + 1 < chosen.names.size() ? " &" : ""));
    }
    codes = chosen.codes;
    break;
  }
  kit::screenRest(screen);
  // Reached by both ways out of the loop; after an abort the codes are still empty, which stands
  // for no restriction to particular types.
  lastChosenCodes() = codes;
  return codes;
}

const std::vector<int>& chosenTeamTypeCodes() {
  return lastChosenCodes();
}

void forgetChosenTeamTypes() {
  lastChosenCodes().clear();
}

}  // namespace tlr::analysis
