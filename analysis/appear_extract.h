// One player's appearances: a row per match (per innings pair) of the
// selected matches in AVE's appearances layout (analysis/request_tables.h),
// the match's details with compact texts of his batting, bowling and
// fielding, for the matches list over the appearances and its report.
#pragma once

#include <string>
#include <string_view>

#include "data/analysis_params.h"
#include "platform/dbf/workarea.h"
#include "platform/xbase/date.h"

namespace tlr::analysis {

// APPEAREXTRACT: fills AVE (created, or emptied when open in this layout)
// from the INDIV rows of `start` to `end` that pass `filter` (the request's:
// the chosen player and the criteria), one row per kept INDIV row with its
// FIXTURES row copied field by field; for the job "A" the row of a second
// innings pair gets its team type + 0.5. `wholeHistory` only chooses the
// gauge's total. Element 1 of `params` (also the result) is true when rows
// were found: AVE is then selected on its first row, and INDIV on the last
// kept row (its relations bring the player's register row). No row:
// "ERROR:  No matching records found for criteria selected!". An Esc abort
// also gives false.
bool appearExtract(std::string_view filter, AnalysisParams& params, xbase::Date start,
                   xbase::Date end, bool wholeHistory, std::string_view job);

// The 34-character texts of an INDIV row, as the appearances keep them.
// BATTING: position, score, balls, dot balls, fours, sixes (blank when 0),
// strike rate and the dismissal's abbreviation; " - " for a player who did
// not bat or was absent. BOWLING (for a row with a bowling position):
// position, overs, maidens, runs and wickets in the score style's order,
// dot balls, average and economy. FIELDING: run-outs, catches, stumpings,
// the keeper's and the captain's marks.
std::string battingText(const dbf::WorkArea& row);
std::string bowlingText(const dbf::WorkArea& row, bool wicketsFirst, int ballsPerOver);
std::string fieldingText(const dbf::WorkArea& row);

// Registers APPEAREXTRACT, called by name with (filter, start, end,
// whole-history flag, job code) and the request's array on hand
// (callForRequest()); it answers element 1.
void registerAppearExtract();

}  // namespace tlr::analysis
