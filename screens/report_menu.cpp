/*
 * Holds the report menus of the three ranking jobs as constant tables and runs the dialogue that
 * picks a report from one. A ranking screen starts with startReportChoice and then calls
 * chooseReport, which repeats selRepOptions until the answer is a report or an abort. The
 * ReportChoice passed along carries the row to open on, so a refused report brings the menu back
 * where the user was. Whether a row is refused depends on the recorded-data flags in
 * AnalysisParams.
 */
#include "screens/report_menu.h"

#include <array>
#include <vector>

#include "kit/dialogs.h"
#include "kit/operation_frame.h"
#include "kit/pick_list.h"

namespace tlr::screens {
namespace {

// The position in the table is the row number given to the report printers, so moving a row
// changes that number, and the first row is the starting report. Orders may repeat: Aggregate Runs
// and Runs Score Ranges both use 3.
constexpr std::array kBatRows{
    ReportRow{"Averages", "AVERAGES", 2},
    ReportRow{"Aggregate Runs", "AGGREGATE RUNS", 3},
    ReportRow{"Best Individual Score", "BEST INDIVIDUAL SCORE", 11},
    ReportRow{"Dimissal Types", "DISMISSALS", 13},
    ReportRow{"Runs Score Ranges", "RUN-SCORE RANGES", 3},
    ReportRow{"Strike Rate", "STRIKE RATE", 12, BallData::BattingDots},
    ReportRow{"Dots Chewed", "DOTS CHEWED", 14, BallData::BattingDots},
};

// Three reports share order 5 here, so the order alone does not tell which report was chosen.
constexpr std::array kBowlRows{
    ReportRow{"Averages", "AVERAGES", 4},
    ReportRow{"Wickets Taken", "AGGREGATE WICKETS", 5},
    ReportRow{"Best Bowling", "BEST BOWLING", 19},
    ReportRow{"Workload (Overs)", "WORKLOAD (OVERS)", 15},
    ReportRow{"Dismissal Types", "DISMISSALS", 5},
    ReportRow{"Batting Order Dismissals", "BATTER OUT", 5},
    ReportRow{"Economy Rate", "ECONOMY RATE", 16},
    ReportRow{"Strike Rate", "STRIKE RATE", 17},
    ReportRow{"Dot Balls", "DOT BALLS", 18, BallData::BowlingDots},
};

constexpr std::array kMvpRows{
    ReportRow{"Total MVP - Aggregate", "TOTAL MVP - AGGREGATE", 20},
    ReportRow{"Total MVP - Average", "TOTAL MVP - AVERAGE", 21},
    ReportRow{"Batting MVP - Aggregate", "BATTING MVP - AGGREGATE", 22},
    ReportRow{"Batting MVP - Average", "BATTING MVP - AVERAGE", 23},
    ReportRow{"Bowling MVP - Aggregate", "BOWLING MVP - AGGREGATE", 24},
    ReportRow{"Bowling MVP - Average", "BOWLING MVP - AVERAGE", 25},
    ReportRow{"Fielding MVP - Aggregate", "FIELDING MVP - AGGREGATE", 26},
    ReportRow{"Fielding MVP - Average", "FIELDING MVP - AVERAGE", 27},
    ReportRow{"Play-Cricket MVP", "PLAY-CRICKET MVP", 28},
    ReportRow{"Batting Impact MVP", "BATTING IMPACT", 29, BallData::BallsFaced},
    ReportRow{"Bowling Impact MVP", "BOWLING IMPACT", 30},
    ReportRow{"All-Rounder MVP - Average", "ALL-ROUNDER (Average)", 31},
    ReportRow{"All-Rounder MVP - Impact", "ALL-ROUNDER (Impact)", 32, BallData::BallsFaced},
};

// The spans point into the arrays above, and reportMenu hands out pointers to these entries; both
// stay valid because the storage is static.
const std::array kMenus{
    ReportMenu{"BAT", "Select BATTING data to view?", "BAT MENU", kBatRows},
    ReportMenu{"BOWL", "Select BOWLING data to view?", "BOWL MENU", kBowlRows},
    ReportMenu{"MVP", "Select MVP data to view?", "MVP MENU", kMvpRows},
};

constexpr std::string_view kMenuColour = "B/BG,BG+/N,,,B/BG";

}  // namespace

const ReportMenu* reportMenu(std::string_view job) {
  for (const ReportMenu& menu : kMenus) {
    if (menu.job == job) return &menu;
  }
  return nullptr;
}

// An unknown job is kept in the choice with an empty report and order 0; selRepOptions then
// answers it with an abort.
ReportChoice startReportChoice(std::string_view job) {
  ReportChoice choice;
  choice.job = std::string(job);
  if (const ReportMenu* menu = reportMenu(job)) {
    choice.report = std::string(menu->rows.front().report);
    choice.order = menu->rows.front().order;
  }
  return choice;
}

bool reportAvailable(const ReportRow& row, const AnalysisParams& params) {
  switch (row.needs) {
    case BallData::None:
      return true;
    case BallData::BallsFaced:
      return params.ballsFacedRecorded;
    case BallData::BattingDots:
      return params.dotBallsFacedRecorded;
    case BallData::BowlingDots:
      return params.dotBallsBowledRecorded;
  }
  return true;
}

// BattingDots and None share the batting wording; None does not get here from selRepOptions, since
// such a row is available.
std::string unavailableNotice(BallData needs) {
  if (needs == BallData::BallsFaced) {
    return "REPORT UNAVAILABLE: The selection criteria you have entered includes some matches "
           "where Batter's Balls-Faced data has not been recorded.;;Balls-Faced capture "
           "functionality was only added at TLR Ver 4.;If you have access to the scorebook / "
           "match data then Balls-Faced data can be retrospectively added using the EDIT MATCH "
           "option.";
  }
  return std::string(
             "REPORT UNAVAILABLE: The selection criteria you have entered includes some "
             "matches where ") +
         (needs == BallData::BowlingDots ? "Bowling" : "Batting") +
         " Dot-Ball data has not been recorded.;;Dot-ball capture functionality was only added at "
         "TLR Ver 4.;If you have access to the scorebook / match data then Dot-Ball data can be "
         "retrospectively added using the EDIT MATCH option.";
}

ReportChoice selRepOptions(ReportChoice choice, const AnalysisParams& params) {
  TLR_OP("SELREPOPTIONS");
  const ReportMenu* menu = reportMenu(choice.job);
  if (menu == nullptr) {
    choice.report = std::string(kReportAbort);
    choice.row = 0;
    return choice;
  }
  std::vector<std::string> items;
  items.reserve(menu->rows.size() + 1);
  // Refused reports stay in the list, marked, so that item numbers still match positions in
  // menu->rows.
  for (const ReportRow& row : menu->rows) {
    items.push_back((reportAvailable(row, params) ? "" : "**") + std::string(row.text));
  }
  kit::PickListOptions options;
  options.title = std::string(menu->title);
  options.colour = std::string(kMenuColour);
  options.startItem = choice.nextRow;
  options.helpTopic = std::string(menu->helpTopic);
  const int chosen = kit::dispArray(true, items, options);

  choice.row = chosen;
  // Rows count from 1: for BAT's seven reports, 1 to 7 choose and any other answer leaves the
  // menu. nextRow is not touched, so the menu reopens on the earlier row.
  if (chosen < 1 || chosen > static_cast<int>(menu->rows.size())) {
    choice.row = 0;
    choice.report = std::string(kReportAbort);
    return choice;
  }
  // Set before the availability test, so that a refused row is also the one the menu reopens on.
  choice.nextRow = chosen;
  const ReportRow& row = menu->rows[static_cast<std::size_t>(chosen - 1)];
  if (!reportAvailable(row, params)) {
    kit::errorBeep();
    kit::alertBox(unavailableNotice(row.needs));
    // `order` keeps its former value here, so it does not belong to the refused row.
    choice.report = std::string(kReportUnavailable);
    return choice;
  }
  choice.report = std::string(row.report);
  choice.order = row.order;
  return choice;
}

bool chooseReport(ReportChoice& choice, AnalysisParams& params) {
  do {
    choice = selRepOptions(choice, params);
  } while (choice.report == kReportUnavailable);
  // Leaving the menu stores 0 here as well. Choosing Strike Rate in the BAT menu stores 6, with
  // order 12 in the choice.
  params.reportStyle = choice.row;
  return choice.report != kReportAbort;
}

}  // namespace tlr::screens
