// SHOWOVERVIEW: the club's figures against the opponents' side by side:
// innings, overs, runs and wickets, the averages per innings, wicket and
// over, how much more (or, in brackets, less) the club made of each, and the
// net run rate.
#include <array>
#include <string_view>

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

struct OverviewRow {
  std::string_view label;
  double club = 0;
  double opponents = 0;
  std::string_view picture;
  bool average = false;
};

// (For - Against) / For as a percentage, 0 when the club has nothing.
double moreOrLess(double club, double opponents) {
  return xbase::roundHalfAway(shareOf(club - opponents, club) * 100, 1);
}

double rounded(double value, int decimals) {
  return xbase::roundHalfAway(value, decimals);
}

}  // namespace

void showOverview(AnalysisParams& criteria) {
  TLR_OP("SHOWOVERVIEW");
  const SummaryFrame frame{"OVERVIEW", 6, 9, 18, 70, "OVERVIEW", "OVERVIEW"};
  runSummaryScreen(frame, criteria, [&frame] {
    const double clubInnings = teamField("CINNINGS");
    const double oppsInnings = teamField("OINNINGS");
    // Overs received by the club are the ones the opponents bowled. They
    // enter the divisions as held (10.3 counts as 10.3).
    const double oversReceived = teamField("OOVERS");
    const double oversBowled = teamField("COVERS");
    const double clubRuns = teamField("CTOTRUNS");
    const double oppsRuns = teamField("OTOTRUNS");
    const double clubWickets = teamField("CTOTWKTS");
    const double oppsWickets = teamField("OTOTWKTS");
    const double clubPerOver = rounded(shareOf(clubRuns, oversReceived), 2);
    const double oppsPerOver = rounded(shareOf(oppsRuns, oversBowled), 2);
    const std::array<OverviewRow, 9> rows{{
        {"       INNINGS BATTED:", clubInnings, oppsInnings, "@Z 999,999,999"},
        {"       OVERS RECEIVED:", oversReceived, oversBowled, "@Z 9,999,999.9"},
        {"          RUNS SCORED:", clubRuns, oppsRuns, "@Z 999,999,999"},
        {"         WICKETS LOST:", clubWickets, oppsWickets, "@Z 999,999,999"},
        {"Ave Overs per Innings:", rounded(shareOf(oversReceived, clubInnings), 0),
         rounded(shareOf(oversBowled, oppsInnings), 0), "@Z 99,999", true},
        {" Ave Runs per Innings:", rounded(shareOf(clubRuns, clubInnings), 0),
         rounded(shareOf(oppsRuns, oppsInnings), 0), "@Z 99,999", true},
        {" Ave Wkts per Innings:", rounded(shareOf(clubWickets, clubInnings), 2),
         rounded(shareOf(oppsWickets, oppsInnings), 2), "@Z 999.99", true},
        {"  Ave Runs per Wicket:", rounded(shareOf(clubRuns, clubWickets), 2),
         rounded(shareOf(oppsRuns, oppsWickets), 2), "@Z 999.99", true},
        {"    Ave Runs per Over:", clubPerOver, oppsPerOver, "@Z 999.99", true},
    }};
    const int col = frame.left + 2;
    int row = frame.top + 1;
    sayLabel(row++, col, "                               For    Against   More/(Less)");
    for (const OverviewRow& line : rows) {
      const int shift = line.average ? kAverageShift : 0;
      sayLabel(row, col, line.label);
      sayNumber(row, col + kFor + shift, line.club, line.picture);
      sayNumber(row, col + kAgainst + shift, line.opponents, line.picture);
      sayNumber(row++, col + kMoreOrLess, moreOrLess(line.club, line.opponents), "@Z) 9999.9%");
    }
    sayLabel(row, col, "         Net Run Rate:");
    sayNumber(row, col + kNetRunRate, rounded(clubPerOver - oppsPerOver, 2), "@) 99.99");
  });
}

}  // namespace tlr::screens
