// The captaincy and toss request: per club captain the matches captained
// with their results and tosses (CAPT), and every captained match with its
// toss, batting order and result (TOSS), shown from a small menu as a
// summary or in detail. The tables live only while the menu does.
#pragma once

#include <string_view>

#include "data/analysis_params.h"
#include "platform/xbase/date.h"

namespace tlr::analysis {

// CAPTAIN: builds CAPT and TOSS (analysis/request_tables.h) from the INDIV
// rows of `start` to `end` that pass `filter` (the request's: club captains
// of the first innings pair and the criteria), then runs the "CAPTAINCY AND
// TOSS MENU" until Quit or Esc, and erases the tables. `wholeHistory` only
// chooses the gauge's total, shown as the criteria box's "Matches Found:".
// Element 1 of `params` is true once the tables were set up (an Esc during
// the walk still leads to the menu), false when they could not be.
void captain(std::string_view filter, AnalysisParams& params, bool wholeHistory, xbase::Date start,
             xbase::Date end);

// POPULATECAPTAIN: counts the current INDIV row, a captain's row of the
// match FIXTURES stands on, in CAPT (the captain's row added with his
// register names when missing) and appends the match's TOSS row.
void populateCaptain();

// Registers CAPTAIN, called by name with (filter, whole-history flag, start,
// end) and the request's array on hand (callForRequest()); it answers
// element 1.
void registerCaptain();

}  // namespace tlr::analysis
