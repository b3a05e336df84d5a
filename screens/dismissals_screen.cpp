// SHOWDISMISSALS: how the club's wickets fell (lost) and how it took the
// opponents' (taken), each with its share of that side's wickets.
#include <array>
#include <string_view>

#include "kit/operation_frame.h"
#include "platform/term/cp437.h"
#include "screens/summary_frame.h"
#include "screens/team_summary.h"

namespace tlr::screens {

namespace {

// One row of the table for both sides; the field name is completed with the side's letter when the
// figure is read.
struct DismissalRow {
  std::string_view label;
  std::string_view field;  // without the side's "C" or "O"
};

constexpr std::array<DismissalRow, 7> kRows{{{"     CAUGHT:", "CAUGHT"},
                                             {"     BOWLED:", "BOWLED"},
                                             {"     L.B.W.:", "LBW"},
                                             {"    RUN OUT:", "RUNOUT"},
                                             {"    STUMPED:", "STUMPED"},
                                             {" HIT WICKET:", "HITWKT"},
                                             {"      OTHER:", "OTHEROUT"}}};

// Columns from the labels' start: a side's count, then its share two
// columns on; the opponents' four columns after the club's share.
constexpr int kLostCount = 14;
// The count picture is four characters wide, so a count at 14 ends at 17 and its share starts at
// 20 after two blanks.
constexpr int kLostShare = 20;
constexpr int kTakenCount = 30;
constexpr int kTakenShare = 36;
constexpr std::string_view kCount = "@Z 9999";
constexpr std::string_view kShare = "@Z 999.9%";

// Each side is divided by its own total. shareOf yields a fraction, hence the factor 100, and the
// "@Z" pictures blank a zero count or share.
void sayBothSides(int row, int col, double lost, double taken, double lostOf, double takenOf) {
  sayNumber(row, col + kLostCount, lost, kCount);
  sayNumber(row, col + kLostShare, shareOf(lost, lostOf) * 100, kShare);
  sayNumber(row, col + kTakenCount, taken, kCount);
  sayNumber(row, col + kTakenShare, shareOf(taken, takenOf) * 100, kShare);
}

}  // namespace

void showDismissals(AnalysisParams& criteria) {
  TLR_OP("SHOWDISMISSALS");
  const SummaryFrame frame{"DISMISSALS ANALYSIS", 7, 16, 20, 63, "DISMISSALS ANALYSIS", "DISMISS"};
  // The figures are read inside the callback, so they are those current when it draws. It refers
  // to `frame`, which must outlive the run.
  runSummaryScreen(frame, criteria, [&frame] {
    const int col = frame.left + 2;
    int row = frame.top + 1;
    sayLabel(row++, col, "                 Lost            Taken");
    const double lostAll = teamField("CTOTWKTS");
    const double takenAll = teamField("OTOTWKTS");
    for (const DismissalRow& dismissal : kRows) {
      sayLabel(row, col, dismissal.label);
      // CAUGHT becomes CCAUGHT for the club and OCAUGHT for the opponents, so both fields have to
      // exist for each row of kRows.
      sayBothSides(row++, col, teamField("C" + std::string(dismissal.field)),
                   teamField("O" + std::string(dismissal.field)), lostAll, takenAll);
    }
    sayLabel(row++, col, term::cp437("              ────────────    ────────────"));
    sayLabel(row, col, " TOTAL WKTS:");
    // Each total is divided by itself: the share reads 100.0%, or stays blank for a side without
    // wickets.
    sayBothSides(row++, col, lostAll, takenAll, lostAll, takenAll);
    sayLabel(row, col, "    NOT OUT:");
    // Not outs and players who did not bat are no wickets, so they get counts without a share and
    // stay outside the total above.
    sayNumber(row, col + kLostCount, teamField("CNOTOUT"), kCount);
    sayNumber(row++, col + kTakenCount, teamField("ONOTOUT"), kCount);
    sayLabel(row, col, "DID NOT BAT:");
    sayNumber(row, col + kLostCount, teamField("CDIDNOTBAT"), kCount);
    sayNumber(row, col + kTakenCount, teamField("ODIDNOTBAT"), kCount);
  });
}

}  // namespace tlr::screens
