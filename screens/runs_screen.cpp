// SHOWRUNSANALYSIS: the runs of each side off the bat and from each kind of
// extra, each with its share of the side's total.
#include <array>
#include <string_view>

#include "kit/operation_frame.h"
#include "platform/term/cp437.h"
#include "screens/summary_frame.h"
#include "screens/team_summary.h"

namespace tlr::screens {

namespace {

struct RunsRow {
  std::string_view label;
  std::string_view field;  // without the side's "C" or "O"
};

constexpr std::array<RunsRow, 6> kRows{{{"     BATTERS:", "BATRUNS"},
                                        {"        BYES:", "BYES"},
                                        {"    LEG-BYES:", "LEGBYES"},
                                        {"       WIDES:", "WIDES"},
                                        {"    NO BALLS:", "NOBALLS"},
                                        {"PENALTY RUNS:", "PENRUNS"}}};

// Columns from the labels' start: each side's count and, two columns on,
// its share; the opponents' two columns after the club's share.
constexpr int kForCount = 14;
constexpr int kForShare = 23;
constexpr int kAgainstCount = 31;
constexpr int kAgainstShare = 40;
constexpr std::string_view kCount = "@Z 999,999";
constexpr std::string_view kShare = "@Z 999.9%";

void sayBothSides(int row, int col, double runsFor, double runsAgainst) {
  const double allFor = teamField("CTOTRUNS");
  const double allAgainst = teamField("OTOTRUNS");
  sayNumber(row, col + kForCount, runsFor, kCount);
  sayNumber(row, col + kForShare, shareOf(runsFor, allFor) * 100, kShare);
  sayNumber(row, col + kAgainstCount, runsAgainst, kCount);
  sayNumber(row, col + kAgainstShare, shareOf(runsAgainst, allAgainst) * 100, kShare);
}

}  // namespace

void showRunsAnalysis(AnalysisParams& criteria) {
  TLR_OP("SHOWRUNSANALYSIS");
  const SummaryFrame frame{"RUNS ANALYSIS", 7, 15, 17, 64, "RUNS ANALYSIS", "RUNS"};
  runSummaryScreen(frame, criteria, [&frame] {
    const int col = frame.left + 2;
    int row = frame.top + 1;
    sayLabel(row++, col, "                     For            Against");
    for (const RunsRow& runs : kRows) {
      sayLabel(row, col, runs.label);
      sayBothSides(row++, col, teamField("C" + std::string(runs.field)),
                   teamField("O" + std::string(runs.field)));
    }
    sayLabel(row++, col, term::cp437("               ──────────────   ──────────────"));
    sayLabel(row, col, "      TOTALS:");
    sayBothSides(row, col, teamField("CTOTRUNS"), teamField("OTOTRUNS"));
  });
}

}  // namespace tlr::screens
