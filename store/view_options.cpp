// VIEWSELECT: the view options of a loaded match. Each innings is offered
// with the side batting in it; the single-match MVP screens and the print
// of the card belong to other parts of the program and are called by name.
#include <string>
#include <vector>

#include "entry/match_details.h"
#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "kit/screen_frame.h"
#include "store/match_card.h"
#include "store/match_sheets.h"
#include "store/mvp_points.h"
#include "store/named_calls.h"

namespace tlr::store {

namespace {

using xbase::Value;

enum class Choice { Overview, Innings, Mvp, PlayCricketMvp, Print };

struct Option {
  std::string text;
  Choice choice;
  int innings = 0;
};

std::string_view side(bool club) {
  return club ? " [club]" : " [opps]";
}

// The tags of the third and fourth innings: who bats in them, and whether
// the third is a follow-on or both are a super over.
std::string thirdTag(bool batFirst, bool followOn, bool superOver) {
  if (!followOn) return std::string(side(batFirst));
  return std::string(side(!batFirst)) + (superOver ? " - Super Over" : " - following on");
}
std::string fourthTag(bool batFirst, bool followOn, bool superOver) {
  if (!followOn) return std::string(side(!batFirst));
  return std::string(side(batFirst)) + (superOver ? " - Super Over" : "");
}

std::vector<Option> viewOptions(const dbf::WorkArea& match, bool secondPair) {
  const bool batFirst = match.get("BATFIRST").asLogical();
  const bool followOn = match.get("FOLLOWON").asLogical();
  const bool superOver = match.get("SUPEROVER").asLogical();
  std::vector<Option> options{
      {"Match Overview", Choice::Overview},
      {"1st Innings" + std::string(side(batFirst)), Choice::Innings, 1},
      {"2nd Innings" + std::string(side(!batFirst)), Choice::Innings, 2},
  };
  if (secondPair) {
    options.push_back(
        {"3rd Innings" + thirdTag(batFirst, followOn, superOver), Choice::Innings, 3});
    if (!match.get("NO4THINNS").asLogical()) {
      options.push_back(
          {"4th Innings" + fourthTag(batFirst, followOn, superOver), Choice::Innings, 4});
    }
  }
  options.push_back({"Most Valued Player", Choice::Mvp});
  options.push_back({"Play-Cricket MVP", Choice::PlayCricketMvp});
  options.push_back({"Print Card + MVP", Choice::Print});
  return options;
}

void printCard() {
  const int method = whichMvpRequired();
  if (method != 0) callNamed("PRINT", {Value::text("CARD"), Value::number(method)});
}

}  // namespace

AnalysisParams singleMatchCriteria() {
  AnalysisParams criteria;
  criteria.success = false;
  criteria.selection.teamTypes = {""};
  criteria.innings = 0;
  criteria.ballsFacedRecorded = true;
  criteria.dotBallsFacedRecorded = true;
  criteria.dotBallsBowledRecorded = true;
  return criteria;
}

void viewSelect(const std::vector<std::string>& aliases) {
  TLR_OP("VIEWSELECT");
  (void)aliases;  // the work tables are found by their fixed aliases
  dbf::WorkArea* match = workspace().find(entry::kMatchAlias);
  if (match == nullptr) return;
  match->goTop();
  const bool secondPair = workspace().find(entry::kClub2) != nullptr;
  const std::vector<Option> options = viewOptions(*match, secondPair);
  const bool batFirst = match->get("BATFIRST").asLogical();
  const bool followOn = match->get("FOLLOWON").asLogical();

  const kit::ScreenImage screen = kit::screenSave();
  int last = 1;
  for (;;) {
    kit::screenRest(screen);
    std::vector<std::string> items;
    for (const Option& option : options) items.push_back(option.text);
    const int chosen = kit::dispArray(true, items,
                                      {.title = "VIEW OPTIONS",
                                       .colour = std::string(kit::kDialogColour),
                                       .startItem = last,
                                       .helpTopic = "MATCH VIEW OPTIONS"});
    if (chosen == 0) break;
    last = chosen;
    const Option& option = options[static_cast<std::size_t>(chosen - 1)];
    switch (option.choice) {
      case Choice::Overview:
        kit::centreBot("Press any key to return", kit::kTextColour);
        entry::matchData("VIEW", secondPair ? 2 : 1);
        break;
      case Choice::Innings: {
        const std::string_view bat = sheetOfInnings(option.innings, batFirst, followOn);
        viewMatchCard(bat, entry::otherSideSheet(bat));
        break;
      }
      case Choice::Mvp:
      case Choice::PlayCricketMvp: {
        // A fresh array: the list prints with it, whatever request (the
        // toss list, a results list) opened the card.
        AnalysisParams criteria = singleMatchCriteria();
        callNamed("FIELDBROWSE", criteria,
                  {Value::text(option.choice == Choice::Mvp ? "MVP-SINGLE" : "MVP-PC-SINGLE")});
        break;
      }
      case Choice::Print:
        printCard();
        break;
    }
  }
  kit::screenRest(screen);
}

}  // namespace tlr::store
