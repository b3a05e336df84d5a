// SHOWPERFORMANCE: the results at home and away, batting first and second,
// their totals and the share of the matches played that each result had.
#include <array>
#include <string>
#include <string_view>

#include "kit/operation_frame.h"
#include "platform/term/cp437.h"
#include "screens/summary_frame.h"
#include "screens/team_summary.h"

namespace tlr::screens {

namespace {

// Columns from the labels' start: the counts from 14 on, three columns
// apart; the totals one column further left and two apart; the shares from
// 10 columns right of the totals, four apart.
constexpr int kCounts = 14;
constexpr int kTotals = 13;
constexpr int kShares = kTotals + 10;
constexpr int kStride = 8;

void sayCounts(int row, int col, std::string_view slot) {
  for (std::size_t i = 0; i < kResultNames.size(); ++i) {
    sayNumber(row, col + kCounts + kStride * static_cast<int>(i),
              teamField(std::string(slot) + std::string(kResultNames[i])), "@Z 9,999");
  }
}

}  // namespace

std::array<double, 6> resultTotals() {
  std::array<double, kResultNames.size()> totals{};
  for (std::size_t i = 0; i < kResultNames.size(); ++i) {
    for (const char* slot : {"H1", "A1", "H2", "A2"}) {
      totals[i] += teamField(slot + std::string(kResultNames[i]));
    }
  }
  return totals;
}

void showPerformance(AnalysisParams& criteria) {
  TLR_OP("SHOWPERFORMANCE");
  const SummaryFrame frame{"TEAM PERFORMANCE", 6, 7, 18, 72, "PERFORMANCE", "PERFORM"};
  runSummaryScreen(frame, criteria, [&frame] {
    const int col = frame.left + 2;
    int row = frame.top + 1;
    sayLabel(row++, col, "             PLAYED     WON    LOST   DRAWN    TIED  ABANDN.");
    sayLabel(row++, col, "Batting 1st");
    sayLabel(row, col, "       HOME:");
    sayCounts(row++, col, "H1");
    sayLabel(row, col, "       AWAY:");
    sayCounts(row++, col, "A1");
    ++row;
    sayLabel(row++, col, "Batting 2nd");
    sayLabel(row, col, "       HOME:");
    sayCounts(row++, col, "H2");
    sayLabel(row, col, "       AWAY:");
    sayCounts(row++, col, "A2");
    std::string rule = "             ";
    for (int i = 0; i < 48; ++i) rule += term::cp437("─");
    sayLabel(row++, col, rule);
    sayLabel(row, col, "     TOTALS");
    const std::array<double, kResultNames.size()> totals = resultTotals();
    for (std::size_t i = 0; i < kResultNames.size(); ++i) {
      sayNumber(row, col + kTotals + kStride * static_cast<int>(i), totals[i], "@Z 99,999");
    }
    ++row;
    for (std::size_t i = 1; i < kResultNames.size(); ++i) {
      sayNumber(row, col + kShares + kStride * static_cast<int>(i - 1),
                shareOf(totals[i], totals[0]) * 100, "@Z 999%");
    }
  });
}

}  // namespace tlr::screens
