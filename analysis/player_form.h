// The player form analysis: each club player's recent form over the 28
// days up to an effective date, rated from every innings of the period.
// An innings earns batting points for the player's share of his side's
// total and bowling points for his share of the wickets that fell and for
// his runs per over, each scaled down by the age of the match (the weight
// grows with the days back from the effective date, so an older share
// counts for less).
//
// The weights and team figures are shared with the recent form screen and
// the form report: there the current row is the TEAMRECS form row and
// FIXTURES its match (TEAMRECS's relation puts it there); called with the
// row's own match date they give the plain figures of that match.
#pragma once

#include <string_view>

#include "data/analysis_params.h"
#include "platform/xbase/date.h"

namespace tlr::analysis {

// PLAYERFORM: the INDIV rows for which `filter` is true, read in match-key
// order from `start` to the effective date `end` (both included), copied
// into TEAMRECS (form rows) and rated into AVE (form layout); see
// analysis/form_tables.h. `job` and `wholeHistory` are part of every
// extraction's call and change nothing here. Sets selection slot 11 false
// (the list's print-details flag) and element 1 true when rows were found;
// with none, "ERROR:  No data found for dates entered!" stays on screen and
// the result is false. AVE is left selected in name order.
bool playerForm(std::string_view job, std::string_view filter, AnalysisParams& params,
                bool wholeHistory, xbase::Date start, xbase::Date end);

// MULTIPLYER: the weight of the current FIXTURES row's match, by the days
// from it to `effective`: 4 above 21 days, 3 above 14, 2 above 7, else 1.
int multiplyer(xbase::Date effective);

// InningsTotal: a team figure of the current row's match (the selected
// table's row: its INNINGS, 1 to 4; FIXTURES: the match) x the weight.
// "BatScore": the total of the row's own innings; "BowlScore": the total
// of the other innings of its pair (1 and 2, 3 and 4); "Overs": the overs
// of that other innings. Another innings number gives 9999 x the weight.
// Without a kind (or with another text) the caller's fault is shown and
// "BatScore" is given.
double inningsTotal(xbase::Date effective, std::string_view kind = {});

// BOWLRANKSCORE: the wickets that fell in the other innings of the current
// row's pair x the weight.
double bowlRankScore(xbase::Date effective);

}  // namespace tlr::analysis
