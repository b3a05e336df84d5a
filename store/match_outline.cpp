// The outline reads one match record, stored or in work; the innings lines
// come from the innings summary, which takes its match record from the
// selected table (FIXTURES for a stored match), so that table is selected
// while the lines are built.

#include "store/match_outline.h"

#include <array>

#include "entry/innings_summary.h"
#include "entry/match_details.h"
#include "entry/match_fields.h"
#include "entry/work_tables.h"
#include "kit/dialogs.h"
#include "kit/network.h"
#include "kit/operation_frame.h"
#include "kit/screen_frame.h"
#include "kit/title.h"

namespace tlr::store {
namespace {

constexpr std::string_view kOverview = "OVERVIEW";
constexpr std::string_view kFixtures = "FIXTURES";

// Puts the caller's selected table back.
class SelectionKept {
 public:
  explicit SelectionKept(dbf::Workspace& tables) : tables_(tables), area_(tables.selected()) {}
  ~SelectionKept() {
    if (area_ != nullptr) tables_.select(area_);
  }
  SelectionKept(const SelectionKept&) = delete;
  SelectionKept& operator=(const SelectionKept&) = delete;

 private:
  dbf::Workspace& tables_;
  dbf::WorkArea* area_;
};

// Whether an innings is shown: the first always, a later one once it or an
// innings after it has runs.
bool inningsShown(const entry::MatchFields& match, int innings) {
  double later = 0;
  for (int n = innings; n <= 4; ++n) later += match.total(n);
  return innings == 1 || later > 0;
}

}  // namespace

std::string_view inningsSheet(int innings, bool clubBattedFirst, bool followOn) {
  switch (innings) {
    case 1:
      return clubBattedFirst ? entry::kClub1 : entry::kOpps1;
    case 2:
      return clubBattedFirst ? entry::kOpps1 : entry::kClub1;
    case 3:
      return clubBattedFirst != followOn ? entry::kClub2 : entry::kOpps2;
    default:
      return clubBattedFirst != followOn ? entry::kOpps2 : entry::kClub2;
  }
}

std::string displayOutline(std::string_view mode, bool showPoints) {
  TLR_OP("DISPLAYOUTLINE");
  kit::resetScreen(titleText());
  kit::centreTop("MATCH SUMMARY", kit::kTextColour);

  dbf::Workspace& tables = workspace();
  const bool overview = mode == kOverview;
  dbf::WorkArea* record = tables.find(overview ? kFixtures : entry::kMatchAlias);
  if (record == nullptr) return {};
  const SelectionKept selection(tables);
  tables.select(record);

  const entry::MatchFields match = entry::readMatchFields(*record);
  const bool abandoned = !match.result.empty() && match.result.front() == 'A';
  std::string outline = entry::getMatchSummary(overview ? kOverview : entry::kMatchAlias);
  for (int innings = 1; innings <= 4; ++innings) {
    if (!inningsShown(match, innings)) continue;
    const std::size_t i = static_cast<std::size_t>(innings - 1);
    // The summary reads the selected record, so the match is selected again
    // in case the positioning of its team type and opponent moved that.
    tables.select(record);
    outline += entry::inningsSummary(match.allOut[i], static_cast<int>(match.wickets[i]),
                                     static_cast<int>(match.totals[i]), match.overs[i],
                                     inningsSheet(innings, match.batFirst, match.followOn), innings,
                                     abandoned, showPoints, match.elevenBats, tables) +
               ";";
  }
  return outline + ";RESULT: " + match.result;
}

}  // namespace tlr::store
