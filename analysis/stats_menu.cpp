/*
 * Runs the statistics menu of a finished analysis request: it shows the list, starts the chosen
 * report by name and comes back to the list until the user leaves. displayAveOpt counts the
 * seasons and birth dates once at the start, and these fix the menu's items, its place on the
 * screen and whether the age report may run. Item 1 is handled here instead, by criteriaItem,
 * which changes the thresholds and has the team records made again. The request's parameters are
 * shared by the reports, and slot 10 of the selection tells two of them apart.
 */
#include "analysis/stats_menu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/control_lock.h"
#include "analysis/inclusion.h"
#include "data/request_params.h"
#include "analysis/season_chooser.h"
#include "analysis/suggest_inclusion.h"
#include "analysis/threshold_texts.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"
#include "kit/screen_frame.h"
#include "kit/startup.h"
#include "kit/title.h"
#include "platform/term/console.h"
#include "stats/team_records.h"

namespace tlr::analysis {
namespace {

namespace key = term::key;
using xbase::Value;

constexpr std::string_view kTitle = "AVES & STATS MENU";
constexpr std::string_view kAgeStats = "11. Team/Player Age Stats";
constexpr std::string_view kAgeStatsMarked = "11. **Team/Player Age Stats";
constexpr int kAgeItem = 11;
// The chooser's frame stands this far right of the menu's text.
constexpr int kChooserGap = 7;

// An item's position is the number displayAveOpt switches on, so the order here and the cases
// there must change together. With several seasons, item 18 becomes the comparisons and printing
// moves to 19.
std::vector<std::string> menuItems(bool severalSeasons, bool ageMarked) {
  std::vector<std::string> items = {
      " 1. Qualification Criteria",
      " 2. Rankings (MVP)",
      " 3. Batting",
      " 4. Bowling",
      " 5. Team Performance",
      " 6. Overview",
      " 7. Dismissals Analysis",
      " 8. Runs Analysis",
      " 9. Match Run-Range Scores",
      "10. Match Results",
      std::string(ageMarked ? kAgeStatsMarked : kAgeStats),
      "12. Team Turnout",
      "13. Record Partnerships",
      "14. Appearances",
      "15. Individual Dismissals",
      "16. Wicket Keeping",
      "17. Records",
      severalSeasons ? "18. Seasonal Comparisons" : "18. Print All",
  };
  if (severalSeasons) items.emplace_back("19. Print All");
  return items;
}

bool ageStatsMarked(const BirthDates& dates) {
  // Multiplying keeps the test in whole numbers and makes exactly 10% acceptable: 3 missing of 30
  // is not marked (30 > 30 is false), 4 of 30 is.
  return dates.missing * 10 > dates.players;
}

// Item 11 is refused while the ages would mislead.
bool ageStatsAvailable(const BirthDates& dates) {
  std::string reason;
  // Tested first because it also covers a request without players (0 of 0), which the 10% rule
  // would let through.
  if (dates.missing >= dates.players) {
    reason = "No \"Date of Birth\" details found for any included players.";
  } else if (ageStatsMarked(dates)) {
    reason = "Currently more than 10% of Players (" + std::to_string(dates.missing) + " of " +
             std::to_string(dates.players) + ") are missing their \"Date of Birth\" entry.";
  } else {
    return true;
  }
  kit::errorBeep();
  kit::alertBox("ERROR:  This report is not available!;;" + reason);
  return false;
}

// The thresholds take the suggested values while this run may write them.
void suggestThresholds() {
  ControlRecordLock lock;
  dbf::WorkArea* control = lock.held();
  // Without the lock the thresholds stay as they are, and the caller goes on with the old values.
  if (control == nullptr) return;
  // All four figures are fetched before the first is written, so writing one cannot influence the
  // next. The lock is held until the function returns.
  const int played = suggestInclusion("PLAY");
  const int batting = suggestInclusion("BAT");
  const int bowling = suggestInclusion("BOWL");
  const int keeper = suggestInclusion("KEEP");
  control->set("PLAYEDCRIT", Value::number(played, 3));
  control->set("BATCRIT", Value::number(batting, 3));
  control->set("BOWLCRIT", Value::number(bowling, 3));
  control->set("KEEPERCRIT", Value::number(keeper, 3));
}

// Item 1: the request's screen with its criteria box, where Enter edits the
// thresholds and F8 suggests them. Gives the screen to show next time.
kit::ScreenImage criteriaItem(const kit::ScreenImage& criteriaScreen, std::string_view job) {
  auto& con = term::console();
  kit::screenRest(criteriaScreen);
  kit::centreBot(
      "<Enter> = Modify Qual Criteria \xDE <F8> = Suggest Qual Criteria \xDE <Esc> = Exit",
      kit::kTextColour);
  // Order 0 is the plain record order. With the filter cleared as well, no row stays hidden by
  // what an earlier report set on AVE.
  if (dbf::WorkArea* ave = workspace().find("AVE")) {
    ave->setOrder(0);
    ave->setFilter("");
  }
  int k = 0;
  {
    const kit::HelpTopicBound help("CHANGE CRITERIA");
    k = con.readKeyHonouringHotKeys({"DISPLAYAVEOPT", __LINE__, ""});
  }
  if (k == key::Enter) {
    stats::teamRecordsData(true, job);
  } else if (k == key::F8) {
    suggestThresholds();
    stats::teamRecordsData(false, job);
    inclusion(false);  // the suggestion under review
    // The suggestion is already stored and the records already made from it, so an answer other
    // than 2 (Edit) simply keeps it. Edit makes the records a second time, now with the thresholds
    // open to change.
    if (kit::alertBox("Review suggested Qualification Criteria.", {"Accept", "Edit"},
                      kit::kMainColour, 'B') == 2) {
      stats::teamRecordsData(true, job);
    }
  } else {
    // Another key, such as Esc, changes nothing, so the same image serves next time.
    return criteriaScreen;
  }
  // The records put back the screen they found; the box shows what they
  // were made with.
  inclusion(false);
  // Taken after the box is redrawn, so the next visit to item 1 starts from the new thresholds and
  // not from those of the request.
  return kit::screenSave();
}

}  // namespace

BirthDates countBirthDates() {
  BirthDates dates;
  // The lambda does the counting itself. Rows with a negative code are left out, and code 0 counts
  // as a player but never as missing: codes -1, 0, 7 and 8, with no birth date for 7, give 3
  // players and 1 missing.
  countAveRows([&dates](const dbf::WorkArea& row) {
    const double code = row.get("CODE").asNumber();
    if (code >= 0) ++dates.players;
    if (code > 0 && row.get("DOB").asDate().isEmpty()) ++dates.missing;
    return false;
  });
  return dates;
}

void displayAveOpt(AnalysisParams& params, std::string_view job) {
  TLR_OP("DISPLAYAVEOPT");
  auto& con = term::console();
  // The box of the request shows the thresholds the records were made with.
  inclusion(false);
  // Two images are kept: this one is put back on leaving the menu, while criteriaScreen is
  // replaced whenever item 1 changes the thresholds.
  const kit::ScreenImage found = kit::screenSave();
  kit::ScreenImage criteriaScreen = found;

  dbf::WorkArea* teamRecs = workspace().find("TEAMRECS");
  // More than two visible TEAMRECS rows count as several seasons. This one flag adds item 19,
  // moves the menu to the left and turns on the season chooser, so the three always agree.
  const bool severalSeasons = teamRecs != nullptr && teamRecs->countVisible() > 2;
  const BirthDates dates = countBirthDates();
  const std::vector<std::string> items = menuItems(severalSeasons, ageStatsMarked(dates));

  int width = static_cast<int>(kTitle.size());
  for (const std::string& item : items) width = std::max(width, static_cast<int>(item.size()));
  // Must use the same side ('L' or 'C') as the list options in the loop, because the chooser's
  // place is worked out from this area's right edge.
  const kit::TextArea menuArea =
      kit::findCoords(width, static_cast<int>(items.size()) + 3, 'C', severalSeasons ? 'L' : 'C');
  const int chooserLeft = menuArea.right + kChooserGap;

  int last = 1;
  while (true) {
    kit::resetScreen(titleText());
    kit::centreTop("AVERAGES AND STATISTICS MAIN MENU", kit::kTextColour);
    kit::centreBot("", kit::kTextColour);
    // The list gets a fresh copy each round, so a change made to it while it is shown does not
    // reach the next round.
    std::vector<std::string> shown = items;
    kit::PickListOptions options{.title = std::string(kTitle),
                                 .colour = std::string(kit::kDialogColour),
                                 .startItem = last,
                                 .horizontal = severalSeasons ? 'L' : 'C',
                                 .helpTopic = std::string("STATISTICS MENU")};
    if (severalSeasons) {
      options.userFunction = [chooserLeft](ui::ChooserState& state) {
        selectSeason(state, chooserLeft);
      };
      // Queued before the list opens, so the user function has a key to act on without waiting for
      // the user.
      con.stuffKey(kDrawChooserKey);
    }
    const int choice = kit::dispArray(true, shown, options);
    if (choice == 0) break;
    // The menu reopens on the item just used.
    last = choice;
    switch (choice) {
      case 1:
        criteriaScreen = criteriaItem(criteriaScreen, job);
        break;
      case 2:
        callForRequest("FIELDBROWSE", params, {Value::text("MVP")});
        break;
      case 3:
        callForRequest("AVEBROWSE", params, {Value::text("BAT")});
        break;
      case 4:
        callForRequest("AVEBROWSE", params, {Value::text("BOWL")});
        break;
      case 5:
        callForRequest("SHOWPERFORMANCE", params);
        break;
      case 6:
        callForRequest("SHOWOVERVIEW", params);
        break;
      case 7:
        callForRequest("SHOWDISMISSALS", params);
        break;
      case 8:
        callForRequest("SHOWRUNSANALYSIS", params);
        break;
      case 9:
        callForRequest("RUNRANGEBROWSE", params);
        break;
      case 10:
        // Items 10 and 11 call the same report, and slot 10 tells it which one is wanted, so it
        // must be set before the call.
        params.selection.slot(10) = xbase::Value::text("RESULTS");
        callForRequest("RESULTSBROWSE", params);
        break;
      case kAgeItem:
        // This leaves the switch, not the loop: after the refusal the menu comes back on item 11,
        // with slot 10 untouched.
        if (!ageStatsAvailable(dates)) break;
        params.selection.slot(10) = xbase::Value::text("AGES");
        callForRequest("RESULTSBROWSE", params);
        break;
      case 12:
        callForRequest("SHOWTURNOUT", params);
        break;
      case 13:
        callForRequest("SHOWPARTNERSHIPS", params);
        break;
      case 14:
        callForRequest("FIELDBROWSE", params, {Value::text("APPEAR")});
        break;
      case 15:
        callForRequest("FIELDBROWSE", params, {Value::text("CATCH")});
        break;
      case 16:
        callForRequest("FIELDBROWSE", params, {Value::text("WKEEPER")});
        break;
      case 17:
        callForRequest("SHOWRECORDS", params);
        break;
      case 18:
        // The same test that chose the text of item 18 must choose its action, or the menu would
        // start something other than it shows.
        if (severalSeasons) {
          callForRequest("STATSBROWSE", params);
        } else {
          callForRequest("PRINT", params, {Value::text("ALL")});
        }
        break;
      // Item 19, which is in the list only with several seasons.
      default:
        callForRequest("PRINT", params, {Value::text("ALL")});
        break;
    }
  }
  kit::screenRest(found);
}

}  // namespace tlr::analysis
