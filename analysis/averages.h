// The analysis entry behind every action of the Analysis menu: a job's
// selection criteria asked in the "SELECTION CRITERIA" box (player, period
// or seasons, opponent, team types, venue), the record filter and the
// analysis parameter array built from the answers, the job run and its
// result shown, and another search offered. Leaving by any way erases the
// analysis work tables.
#pragma once

#include <string>
#include <string_view>

#include "analysis/selection.h"
#include "kit/screen_frame.h"
#include "platform/xbase/date.h"
#include "data/analysis_params.h"

namespace tlr::analysis {

// One search as the criteria entry leaves it for the job.
struct Request {
  AnalysisParams params;
  std::string filter;
  xbase::Date start;
  xbase::Date end;
  xbase::Date baseline;       // "PR": the baseline season's first day
  bool wholeHistory = false;  // from the oldest to the newest stored match
};

enum class CriteriaOutcome {
  Chosen,
  Left,   // Esc at a question, or the search was refused: the entry ends
  Again,  // the criteria are asked again
};

// The criteria of one search, asked on the request's screen (restored
// first): the box, the player (job "A"), the period, the opponent, the team
// types and the venue; the remembered period stored; the refusal of a
// cumulative players' search over everything, whose figures the register
// already holds.
CriteriaOutcome enterCriteria(const AnalysisJob& job, const kit::ScreenImage& requestScreen,
                              Request& request);

// Averages: the entry for a job code ("CI", "SI", "T", "ST", "E",
// "CAPTAIN", "A", "FORM", "PS", "PR").
void averages(std::string_view jobCode);

}  // namespace tlr::analysis
