// SHOWOVERVIEW: the club's figures against the opponents' side by side:
// innings, overs, runs and wickets, the averages per innings, wicket and
// over, how much more (or, in brackets, less) the club made of each, and the
// net run rate.
#include <array>
#include <string_view>

#include "data/overs.h"
#include "kit/operation_frame.h"
#include "platform/xbase/value.h"
#include "screens/summary_frame.h"
#include "screens/team_summary.h"

namespace tlr::screens {

namespace {

// Columns from the labels' start. The averages stand five columns right of
// the totals' start, so that both end in the same column.
constexpr int kFor = 23;
constexpr int kAgainst = 34;
constexpr int kAverageShift = 5;
constexpr int kMoreOrLess = 51;
constexpr int kNetRunRate = 53;

constexpr std::array<std::string_view, 9> kLabels{
    "       INNINGS BATTED:", "       OVERS RECEIVED:", "          RUNS SCORED:",
    "         WICKETS LOST:", "Ave Overs per Innings:", " Ave Runs per Innings:",
    " Ave Wkts per Innings:", "  Ave Runs per Wicket:", "    Ave Runs per Over:"};

double rounded(double value, int decimals) {
  return xbase::roundHalfAway(value, decimals);
}

}  // namespace

double moreOrLess(double club, double opponents) {
  return xbase::roundHalfAway(shareOf(club - opponents, club) * 100, 1);
}

OverviewFigures overviewFigures() {
  const double clubInnings = teamField("CINNINGS");
  const double oppsInnings = teamField("OINNINGS");
  // Overs received by the club are the ones the opponents bowled. They are
  // shown as held (10.3 is ten overs and three balls), but every figure
  // worked out from them (the difference of the overs row, the overs per
  // innings, the runs per over) takes the overs really bowled, 10.5, as a
  // bowler's economy does, with the balls per over the totals were added
  // up with.
  const int perOver = ballsPerOver();
  const double oversReceived = teamField("OOVERS");
  const double oversBowled = teamField("COVERS");
  const double realReceived = realOvers(oversReceived, perOver);
  const double realBowled = realOvers(oversBowled, perOver);
  const double clubRuns = teamField("CTOTRUNS");
  const double oppsRuns = teamField("OTOTRUNS");
  const double clubWickets = teamField("CTOTWKTS");
  const double oppsWickets = teamField("OTOTWKTS");
  const double clubPerOver = rounded(shareOf(clubRuns, realReceived), 2);
  const double oppsPerOver = rounded(shareOf(oppsRuns, realBowled), 2);
  auto line = [](double club, double opponents, std::string_view picture, bool average = false) {
    return OverviewLine{club, opponents, picture, average, moreOrLess(club, opponents)};
  };
  const OverviewLine overs{oversReceived, oversBowled, "@Z 9,999,999.9", false,
                           moreOrLess(realReceived, realBowled)};
  return {{{
              line(clubInnings, oppsInnings, "@Z 999,999,999"),
              overs,
              line(clubRuns, oppsRuns, "@Z 999,999,999"),
              line(clubWickets, oppsWickets, "@Z 999,999,999"),
              line(rounded(shareOf(realReceived, clubInnings), 0),
                   rounded(shareOf(realBowled, oppsInnings), 0), "@Z 99,999", true),
              line(rounded(shareOf(clubRuns, clubInnings), 0),
                   rounded(shareOf(oppsRuns, oppsInnings), 0), "@Z 99,999", true),
              line(rounded(shareOf(clubWickets, clubInnings), 2),
                   rounded(shareOf(oppsWickets, oppsInnings), 2), "@Z 999.99", true),
              line(rounded(shareOf(clubRuns, clubWickets), 2),
                   rounded(shareOf(oppsRuns, oppsWickets), 2), "@Z 999.99", true),
              line(clubPerOver, oppsPerOver, "@Z 999.99", true),
          }},
          rounded(clubPerOver - oppsPerOver, 2)};
}

void showOverview(AnalysisParams& criteria) {
  TLR_OP("SHOWOVERVIEW");
  const SummaryFrame frame{"OVERVIEW", 6, 9, 18, 70, "OVERVIEW", "OVERVIEW"};
  runSummaryScreen(frame, criteria, [&frame] {
    const OverviewFigures figures = overviewFigures();
    const int col = frame.left + 2;
    int row = frame.top + 1;
    sayLabel(row++, col, "                               For    Against   More/(Less)");
    for (std::size_t i = 0; i < figures.lines.size(); ++i) {
      const OverviewLine& line = figures.lines[i];
      const int shift = line.average ? kAverageShift : 0;
      sayLabel(row, col, kLabels[i]);
      sayNumber(row, col + kFor + shift, line.club, line.picture);
      sayNumber(row, col + kAgainst + shift, line.opponents, line.picture);
      sayNumber(row++, col + kMoreOrLess, line.moreOrLess, "@Z) 9999.9%");
    }
    sayLabel(row, col, "         Net Run Rate:");
    sayNumber(row, col + kNetRunRate, figures.netRunRate, "@) 99.99");
  });
}

}  // namespace tlr::screens
