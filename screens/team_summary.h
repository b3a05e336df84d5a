// The team summary screens of the statistics menu: for the season the team
// records stand on, the dismissals, runs, results by venue and innings
// order, the for-and-against overview with the net run rate, and the
// turnout. Each draws its box over the menu's screen, answers F1 with its
// help topic, F7 with its print job and Esc by returning; TEAMRECS stays
// selected on its row.
//
// The figures of the overview and the performance totals are worked out
// here once, for the screens and the printed team reports alike.
#pragma once

#include <array>
#include <string_view>

#include "data/analysis_params.h"

namespace tlr::screens {

void showDismissals(AnalysisParams& criteria);
void showRunsAnalysis(AnalysisParams& criteria);
void showPerformance(AnalysisParams& criteria);
void showOverview(AnalysisParams& criteria);
void showTurnout(AnalysisParams& criteria);

// One row of the overview: the club's figure (For), the opponents'
// (Against), the picture both are shown in, whether it is one of the
// averages (shown further right), and how much more (or less) the club
// made: of the figures shown, but of the overs really bowled in the overs
// row.
struct OverviewLine {
  double club = 0;
  double opponents = 0;
  std::string_view picture;
  bool average = false;
  double moreOrLess = 0;
};

// The overview of the current TEAMRECS row: innings batted, overs received,
// runs scored, wickets lost, then the averages per innings (overs, runs,
// wickets), runs per wicket and runs per over; and the net run rate (the
// club's runs per over less the opponents').
struct OverviewFigures {
  std::array<OverviewLine, 9> lines;
  double netRunRate = 0;
};
OverviewFigures overviewFigures();

// How much more the club made than the opponents, as a percentage of the
// club's figure to one decimal (negative when less; 0 when the club has
// nothing).
double moreOrLess(double club, double opponents);

// The results of the current TEAMRECS row over home and away, batting first
// and second: played, won, lost, drawn, tied, abandoned.
inline constexpr std::array<std::string_view, 6> kResultNames{"PLAYED", "WON",  "LOST",
                                                              "DRAWN",  "TIED", "ABAND"};
std::array<double, 6> resultTotals();

}  // namespace tlr::screens
