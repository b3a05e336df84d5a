#include "entry/how_out.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "entry/dismissals.h"
#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "kit/text_layout.h"

namespace tlr::entry {

namespace {

constexpr std::string_view kClearEntry = "Clear Entry";
// "Clear Entry" follows the 14 dismissals that can be picked ("Did Not Bat"
// is the card's own).
constexpr int kClearItem = kDidNotBat;

void refuse(std::string_view message, const std::vector<std::string>& options = {}) {
  kit::errorBeep();
  kit::alertBox(message, options);
}

// Runs `action` on every player row after `position`, then puts the sheet
// back on the row it stood on.
void forPlayersAfter(BattingSheet& card, int position, const std::function<void()>& action) {
  dbf::WorkArea& sheet = *card.sheet;
  const std::uint32_t record = sheet.recordNumber();
  for (sheet.goTop(); !sheet.eof(); sheet.skip(1)) {
    const int at = card.position();
    if (at > position && at < kExtrasFromPosition) action();
  }
  sheet.goTo(record);
}

// Batters marked "Did Not Bat" after the last batter are free again.
void freeDidNotBatAfter(BattingSheet& card, int position) {
  forPlayersAfter(card, position, [&card] {
    if (dismissalCode(card.howOut()) == kDidNotBat) card.set("HOWOUT", "");
  });
}

// Takes a row's dismissal out of the counts.
void uncount(InningsStatus& status, int position, std::string_view howOut) {
  switch (dismissalCode(howOut)) {
    case kNotOut:
      if (status.firstNotOut == position) {
        status.firstNotOut = 0;
      } else if (status.secondNotOut == position) {
        status.secondNotOut = 0;
      }
      status.laterNotOut = 0;
      break;
    case kRetiredNotOut:
      status.removeRetired(position);
      break;
    case kAbsent:
      --status.absent;
      break;
    default:
      if (countsAsWicket(howOut)) --status.wickets;
      break;
  }
}

constexpr const char* kFigures[] = {"SCORE", "FOURS", "SIXES", "BALLSFACED", "DOTBALLSFA"};

// Empties the row's batting figures and takes its runs out of the innings
// total, which counts every row.
void clearFigures(BattingSheet& card) {
  card.innings().total -= card.number("SCORE");
  for (const char* name : kFigures) card.set(name, 0);
}

bool hasFigures(const BattingSheet& card) {
  return std::any_of(std::begin(kFigures), std::end(kFigures),
                     [&card](const char* name) { return card.number(name) != 0; });
}

// With two batters not out, nobody after the later one batted.
void markDidNotBatAfter(BattingSheet& card, int position) {
  InningsStatus& status = card.innings();
  forPlayersAfter(card, position, [&card, &status] {
    const std::string before = card.howOut();
    if (dismissalCode(before) == kDidNotBat) return;
    // A dismissal typed below the later not-out cannot stand; it leaves
    // the counts with the row so that they still match the sheet.
    if (!before.empty() && dismissalCode(before) != kNotOut) {
      uncount(status, card.position(), before);
      card.set("FIELDER", "");
    }
    card.set("HOWOUT", dismissalText(kDidNotBat));
    card.set("BOWLER", "");
    // A batter who did not bat has no figures: kept, they would stay in the
    // total and be saved for a player the card shows blank.
    if (hasFigures(card)) clearFigures(card);
  });
  status.lastBatter = position;
}

void count(BattingSheet& card, int position, int code) {
  InningsStatus& status = card.innings();
  switch (code) {
    case kNotOut:
      if (status.firstNotOut == 0) {
        status.firstNotOut = position;
      } else {
        status.secondNotOut = position;
      }
      if (status.firstNotOut > 0 && status.secondNotOut > 0) {
        status.laterNotOut = std::max(status.firstNotOut, status.secondNotOut);
        markDidNotBatAfter(card, status.laterNotOut);
      }
      break;
    case kRetiredNotOut:
      status.retired.push_back(position);
      break;
    case kAbsent:
      ++status.absent;
      break;
    default:
      ++status.wickets;
      break;
  }
  status.lastBatter = std::max(status.lastBatter, position);
}

// Why a dismissal cannot be given to this batter, or empty. `clear` is the
// "Clear Entry" choice, which adds no wicket.
std::string refusal(const BattingSheet& card, int code, bool clear) {
  const InningsStatus& status = card.innings();
  const std::string before = card.howOut();
  const int notOuts = (status.firstNotOut > 0) + (status.secondNotOut > 0);
  const bool wasNotOut = dismissalCode(before) == kNotOut;
  // Wickets and retired batters besides this one, so that changing one kind
  // of dismissal for another is not taken for one more batter out.
  const int others = status.wickets + static_cast<int>(status.retired.size()) -
                     ((countsAsWicket(before) || dismissalCode(before) == kRetiredNotOut) ? 1 : 0);
  if (clear) return {};
  if (code == kNotOut) {
    if (notOuts >= 2 && !wasNotOut) {
      return "ERROR:  Two Batters have already been entered as \"Not Out\"!";
    }
    return {};
  }
  if (card.number("SCORE") > 0) {
    if (code == kTimedOut) return "ERROR:  Batter cannot be \"Timed Out\" and have scored runs!";
    if (code == kAbsent) return "ERROR:  Batter cannot be \"Absent\" and have scored runs!";
  }
  if (notOuts == 0 && (others >= status.players - 1 || (card.elevenToBat && others >= 10))) {
    return "ERROR:  At least one Batter must be recorded as \"Not Out\"!";
  }
  if (wasNotOut && notOuts == 1 && others >= status.players - 1) {
    return "ERROR:  At least one Batter must be recoded as \"Not Out\"!";
  }
  return {};
}

// The fielder of a catch, stumping or run out; asked until one is given.
void pickFielder(BattingSheet& card, int code) {
  std::size_t keeper = 0;
  for (std::size_t i = 0; i < card.fielders.size(); ++i) {
    if (kit::trimmed(card.fielders.keepers[i]) == "+") keeper = i + 1;
  }
  kit::PickListOptions options;
  options.title = kit::upperCase(dismissalText(code)) + " BY WHO?";
  options.startItem = (code == kCaught || code == kStumped) && keeper > 0 ? keeper : 1;
  options.helpTopic = "CHOOSE FIELDER";
  while (true) {
    std::vector<std::string> items = card.fielders.names;
    const int chosen = kit::dispArray(true, items, options);
    if (chosen > 0 && chosen <= static_cast<int>(card.fielders.size())) {
      const std::size_t i = static_cast<std::size_t>(chosen - 1);
      const std::string fielder = card.club ? card.fielders.names[i] : card.fielders.codes[i];
      if (code == kStumped && fielder == card.text("BOWLER")) {
        refuse("ERROR:  A bowler cannot make a \"Stumping\" of their own bowling!", {"Re-enter"});
        continue;
      }
      card.set("FIELDER", fielder);
      return;
    }
    if (!card.text("FIELDER").empty()) return;
    refuse("ERROR:  A selection must be made!", {"Re-enter"});
  }
}

}  // namespace

int howOutBat(BattingSheet& card) {
  TLR_OP("HOWOUTBAT");
  InningsStatus& status = card.innings();
  const int position = card.position();
  const bool lastBatter = position == status.lastBatter;

  std::vector<std::string> items;
  for (int code = kNotOut; code < kDidNotBat; ++code) items.emplace_back(dismissalText(code));
  if (lastBatter) items.emplace_back(kClearEntry);
  kit::PickListOptions options;
  options.title = "HOW WAS BATTER OUT?";
  options.helpTopic = "CHOOSE HOW OUT";
  const int chosen = kit::dispArray(true, items, options);
  const bool clear = lastBatter && chosen == kClearItem;
  if (chosen <= 0 || (chosen >= kClearItem && !clear)) return 0;
  const int code = clear ? 0 : chosen;

  if (const std::string why = refusal(card, code, clear); !why.empty()) {
    refuse(why, {"Cancel"});
    return 0;
  }

  const std::string before = card.howOut();
  uncount(status, position, before);
  if (dismissalCode(before) == kNotOut) freeDidNotBatAfter(card, status.lastBatter);

  if (clear) {
    status.lastBatter = std::max(status.lastBatter - 1, 0);
    for (const char* name : {"HOWOUT", "FIELDER", "BOWLER"}) card.set(name, "");
    clearFigures(card);
    freeDidNotBatAfter(card, position);
    return std::max(status.lastBatter, 1);
  }

  if (before.empty()) status.lastBatter = position;
  card.set("HOWOUT", dismissalText(code));
  const Dismissal& dismissal = kDismissals[static_cast<std::size_t>(code - 1)];
  if (dismissal.fielderChosen) {
    pickFielder(card, code);
  } else {
    card.set("FIELDER", "");
  }
  if (dismissal.bowlerChosen) {
    if (card.text("BOWLER").empty()) whichBowler(card);
  } else {
    card.set("BOWLER", "");
  }
  count(card, position, code);
  return 0;
}

void whichBowler(BattingSheet& card) {
  TLR_OP("WHICHBOWLER");
  const std::string howOut = card.howOut();
  const int code = dismissalCode(howOut);
  if (howOut.empty()) {
    refuse(
        "ERROR:  Bowlers name cannot be entered before;    \"How Out\" details have been "
        "entered!");
    return;
  }
  if (code == kNotOut) {
    refuse("ERROR:  This Batter is entered as not out!");
    return;
  }
  if (code == 0 || !kDismissals[static_cast<std::size_t>(code - 1)].bowlerChosen) {
    refuse("ERROR:  Out \"" + howOut + "\" is not credited to bowlers!");
    return;
  }
  kit::PickListOptions options;
  options.title = "SELECT BOWLER";
  options.helpTopic = "CHOOSE BOWLER";
  while (true) {
    std::vector<std::string> items = card.bowlers.names;
    const int chosen = kit::dispArray(true, items, options);
    if (chosen > 0 && chosen <= static_cast<int>(card.bowlers.size())) {
      const std::size_t i = static_cast<std::size_t>(chosen - 1);
      const std::string bowler = card.club ? card.bowlers.names[i] : card.bowlers.codes[i];
      if (code == kStumped && bowler == card.text("FIELDER")) {
        refuse("ERROR:  A bowler cannot make a \"Stumping\" of their own bowling!", {"Re-enter"});
        continue;
      }
      card.set("BOWLER", bowler);
      return;
    }
    if (!card.text("BOWLER").empty()) return;
    refuse("ERROR:  A \"Bowler\" must be selected!");
    // With nobody chosen to bowl there is no one to pick; asking again
    // would hold the user in the list for ever.
    if (card.bowlers.size() == 0) return;
  }
}

}  // namespace tlr::entry
