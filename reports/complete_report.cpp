#include "reports/complete_report.h"

#include <array>
#include <string>

#include "analysis/ave_filter.h"
#include "analysis/threshold_texts.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "output/page_furniture.h"
#include "reports/batting_report.h"
#include "reports/bowling_report.h"
#include "reports/fielding_reports.h"
#include "reports/mvp_report.h"
#include "reports/ranked_report.h"
#include "reports/team_reports.h"

namespace tlr::reports {
namespace {

using dbf::WorkArea;

// The AVE orders of the batting styles 1 to 7 and the bowling styles 1 to 9.
constexpr std::array<int, 7> kBattingOrders{2, 3, 11, 13, 3, 12, 14};
constexpr std::array<int, 9> kBowlingOrders{4, 5, 19, 15, 5, 5, 16, 17, 18};

// The MVP rankings at the end: method and order.
struct MvpRanking {
  int method;
  int order;
};
constexpr std::array<MvpRanking, 4> kMvpRankings{{{1, 21}, {2, 28}, {3, 31}, {3, 32}}};

// TEAMRES's filter as the run found it, put back however it ends.
class TeamResFilterKept {
 public:
  TeamResFilterKept() : teamRes_(workspace().find("TEAMRES")) {
    if (teamRes_ != nullptr) filter_ = teamRes_->filterText();
  }
  ~TeamResFilterKept() {
    if (teamRes_ != nullptr) teamRes_->setFilter(filter_);
  }
  TeamResFilterKept(const TeamResFilterKept&) = delete;
  TeamResFilterKept& operator=(const TeamResFilterKept&) = delete;

 private:
  WorkArea* teamRes_;
  std::string filter_;
};

class CompleteReport {
 public:
  CompleteReport(const output::PrintRequest& request, WorkArea& ave)
      : request_(request),
        ave_(ave),
        params_(*request.params),
        thresholds_(analysis::currentThresholds()),
        qualified_(output::reportRun().qualification),
        averagesOnly_(qualified_ && !request.qualifyAllReports) {}

  void print() {
    batting();
    next();
    printPartnerships();
    if (params_.ballsFacedRecorded) mvp(3, 29);
    restoreQualification();
    bowling();
    teamReports();
    fielding();
    ages();
    next();
    printRecords();
    mvpRankings();
    if (teamRecordRows() > 2) {
      next();
      printTeamSeason();
    }
  }

 private:
  // Between two reports: a new page, or with `samePage` on the same one
  // when the next fits. The criteria page before the first report ended
  // with its own.
  void next(bool samePage = false) {
    if (!first_) output::beginNextReport(samePage);
    first_ = false;
  }

  // From the second batting or bowling report on, a qualification chosen
  // for the averages only no longer applies, nor do the non-qualifier
  // passes.
  void afterTheAverages() {
    if (!averagesOnly_) return;
    output::reportRun().qualification = false;
    passes_ = false;
  }
  void restoreQualification() {
    output::reportRun().qualification = qualified_;
    passes_ = request_.nonQualifiers;
  }
  bool qualification() const { return output::reportRun().qualification; }

  void batting() {
    const int styles = params_.ballsFacedRecorded ? 7 : 5;
    for (int style = 1; style <= styles; ++style) {
      if (style == 2) afterTheAverages();
      ave_.setOrder(kBattingOrders[static_cast<std::size_t>(style - 1)]);
      analysis::setAveFilter("BAT", false, qualification());
      next();
      printBatting(style, false, request_.landscape);
      if (passes_ && thresholds_.batting > 0) {
        nonQualifierPass(
            "BAT", [&] { printBatting(style, true, request_.landscape); }, true);
      }
    }
  }

  void bowling() {
    const int styles = params_.dotBallsBowledRecorded ? 9 : 8;
    for (int style = 1; style <= styles; ++style) {
      if (style == 2) afterTheAverages();
      ave_.setOrder(kBowlingOrders[static_cast<std::size_t>(style - 1)]);
      analysis::setAveFilter("BOWL", false, qualification());
      next();
      // The hundred-ball note closes the last block printed.
      const bool pass = passes_ && thresholds_.bowling > 0;
      printBowling(style, false, request_.landscape, !pass);
      if (pass) {
        nonQualifierPass(
            "BOWL", [&] { printBowling(style, true, request_.landscape, true); }, true);
      }
    }
    mvp(3, 30);
    restoreQualification();
    ave_.setFilter("");
    ave_.setOrder(1);
  }

  // One MVP ranking with its non-qualifiers, on the MVP filter of the order.
  void mvp(int method, int order) {
    ave_.setOrder(order);
    analysis::setAveFilter("MVP", false, qualification());
    next();
    const bool pass = passes_ && thresholds_.played > 1;
    printMvp(false, false, method, !pass);
    if (pass)
      nonQualifierPass(
          "MVP", [&] { printMvp(false, true, method, true); }, true);
  }

  void teamReports() {
    next();
    printPerformance();
    next();
    printResults();
    next();
    printOverview();
    next();
    printRunScores();
    next();
    printDismiss();
    next(true);
    printRuns();
    next(true);
    printTurnout();
  }

  // Appearances, fielding and keeping, each on its own filter with its
  // non-qualifiers when any miss the threshold; the filter is cleared after
  // each.
  void fielding() {
    const bool playedPass = passes_ && thresholds_.played > 1;

    analysis::setAveFilter("APPEAR", false, qualification());
    next();
    printAppearances(false);
    if (playedPass) nonQualifierPass("APPEAR", [] { printAppearances(true); });
    ave_.setFilter("");

    analysis::setAveFilter("CATCH", false, qualification());
    // The note about keepers' catches closes the last block printed.
    const bool catchPass = playedPass && nonQualifierCount("CATCH") > 0;
    next();
    printFielding(false, !catchPass);
    if (catchPass) nonQualifierPass("CATCH", [] { printFielding(true, true); });
    ave_.setFilter("");

    analysis::setAveFilter("WKEEPER", false, qualification());
    next();
    printWkeeper(false);
    if (passes_ && thresholds_.keeper > 1) {
      nonQualifierPass("WKEEPER", [] { printWkeeper(true); });
    }
    ave_.setFilter("");
  }

  // The players' ages by match, only when enough players have a date of
  // birth for the ages to mean something: more than 80% of the players (the
  // reserved rows of extras, "Sub" and "Unknown" never have one).
  void ages() {
    analysis::setAveFilter("RESULTS");
    int players = 0;
    const int born = analysis::countAveRows([&players](const WorkArea& row) {
      if (row.get("CODE").asNumber() <= 0) return false;
      ++players;
      return !row.get("DOB").asDate().isEmpty();
    });
    if (players > 0 && born * 10 > players * 8) {
      next();
      printAgeAnalysis();
    }
  }

  void mvpRankings() {
    const int orderBefore = ave_.order();
    for (const MvpRanking& ranking : kMvpRankings) {
      if (ranking.order == 32 && !params_.ballsFacedRecorded) continue;
      mvp(ranking.method, ranking.order);
    }
    ave_.setFilter("");
    ave_.setOrder(orderBefore);
  }

  static int teamRecordRows() {
    WorkArea* teamRecs = workspace().find("TEAMRECS");
    return teamRecs == nullptr ? 0 : static_cast<int>(teamRecs->countVisible());
  }

  const output::PrintRequest& request_;
  WorkArea& ave_;
  const AnalysisParams& params_;
  const analysis::Thresholds thresholds_;
  const bool qualified_;
  const bool averagesOnly_;
  bool passes_ = request_.nonQualifiers;
  bool first_ = true;
};

}  // namespace

void printCompleteReport(const output::PrintRequest& request) {
  TLR_OP("PRINTALL");
  WorkArea* ave = workspace().find("AVE");
  if (ave == nullptr) return;
  const AveKept kept(*ave);
  const TeamResFilterKept teamResFilter;
  CompleteReport(request, *ave).print();
}

}  // namespace tlr::reports
