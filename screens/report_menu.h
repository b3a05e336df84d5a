// SELREPOPTIONS: the report menu of the batting, bowling and MVP ranking
// screens. It offers the job's reports, refuses one that needs ball-by-ball
// data some selected match lacks (a beep, a notice, and the answer "REPORT
// UNAVAILABLE", after which the screen shows the menu again on that row),
// and answers the chosen report's name and the AVE order that ranks it.
//
//   ReportChoice choice = startReportChoice("BAT");
//   if (!chooseReport(choice, params)) return;  // the menu was left
//   // choice.report and choice.order name the report; params.reportStyle its row
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "data/analysis_params.h"

namespace tlr::screens {

inline constexpr std::string_view kReportAbort = "ABORT";
inline constexpr std::string_view kReportUnavailable = "REPORT UNAVAILABLE";

// What a ranking screen keeps across menu calls.
struct ReportChoice {
  std::string job;     // "BAT", "BOWL" or "MVP"
  std::string report;  // a report name, kReportAbort or kReportUnavailable
  int order = 0;       // the AVE order that ranks the report
  int row = 0;         // the menu row chosen, 0 when the menu was left
  int nextRow = 1;     // the row the menu opens on next time
};

// The ball-by-ball data a report needs: every selected match must have
// recorded it (the analysis parameter array's flags).
enum class BallData { None, BallsFaced, BattingDots, BowlingDots };

// One row of a menu.
struct ReportRow {
  std::string_view text;    // as the menu shows it ("**" goes in front when refused)
  std::string_view report;  // the name the screens and the ranking use
  int order;                // of AVE
  BallData needs = BallData::None;
};

// One job's menu.
struct ReportMenu {
  std::string_view job;
  std::string_view title;
  std::string_view helpTopic;
  std::span<const ReportRow> rows;
};

// The menu of "BAT", "BOWL" or "MVP"; nullptr for any other job.
const ReportMenu* reportMenu(std::string_view job);

// The choice a screen starts with: the job's first report ("AVERAGES" and
// order 2 for "BAT", 4 for "BOWL"; "TOTAL MVP - AGGREGATE" and 20 for
// "MVP"), the menu opening on row 1.
ReportChoice startReportChoice(std::string_view job);

// Whether the report of a menu row can be shown for the selection: its
// ball data was recorded by every selected match.
bool reportAvailable(const ReportRow& row, const AnalysisParams& params);

// The refusal notice of a report that needs `needs`.
std::string unavailableNotice(BallData needs);

// Shows the job's menu on the remembered row and gives the updated choice:
// the chosen row is kept in every case; leaving the menu (Esc or "Quit")
// gives kReportAbort and keeps the row to open on.
ReportChoice selRepOptions(ReportChoice choice, const AnalysisParams& params);

// The menu as a ranking screen asks it: shown again while the chosen report
// is refused, the chosen row then stored in the array's first element
// (params.reportStyle, the report printers' report number). False when the
// menu was left.
bool chooseReport(ReportChoice& choice, AnalysisParams& params);

}  // namespace tlr::screens
